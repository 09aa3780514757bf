#pragma once
// The lines of a return file, read and converted once as one text. Each line refers to its part of that
// text without a copy of its own, so the lines are good only while this object lives: a reader copies the
// fields it keeps (LeitorRegistro does).
#include <QString>
#include <QStringList>

namespace boleto::arquivos {

class LinhasRetorno {
public:
    // CR LF or LF ended; a last line end adds no empty line. Throws std::runtime_error when unreadable.
    explicit LinhasRetorno(const QString& caminho);
    LinhasRetorno(const LinhasRetorno&) = delete;
    LinhasRetorno& operator=(const LinhasRetorno&) = delete;

    QStringList& linhas() { return linhas_; }

private:
    QString texto_;
    QStringList linhas_;
};

} // namespace boleto::arquivos
