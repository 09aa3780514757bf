#pragma once
// The lines of a return file. Read from the file, a line is the file's own bytes in the Windows code page
// (one byte, one character), found once and read in place: only the fields that a title keeps are ever
// converted to text. Given as a list of texts, a line is its text. Either way the lines are good only
// while this object and the list it was given live: a reader copies the fields it keeps (LeitorRegistro
// does).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace boleto::arquivos {

// One line, either bytes of the code page or text; LeitorRegistro reads its fields.
class LinhaRetorno {
public:
    LinhaRetorno() = default;
    LinhaRetorno(const char* bytes, qsizetype tamanho) : bytes_(bytes), tamanho_(tamanho) {}
    explicit LinhaRetorno(QStringView texto) : texto_(texto.utf16()), tamanho_(texto.size()) {}

    qsizetype size() const { return tamanho_; }
    // Null for a line of text.
    const char* bytes() const { return bytes_; }
    // Null for a line of bytes.
    const char16_t* texto() const { return texto_; }

private:
    const char* bytes_ = nullptr;
    const char16_t* texto_ = nullptr;
    qsizetype tamanho_ = 0;
};

class LinhasRetorno {
public:
    // The file's lines, CR LF or LF ended; a last line end adds no empty line. Throws std::runtime_error
    // when unreadable.
    explicit LinhasRetorno(const QString& caminho);
    // The lines of the list as they stand.
    LinhasRetorno(const QStringList& linhas); // NOLINT: a list of lines reads as the lines
    LinhasRetorno(const LinhasRetorno&) = delete;
    LinhasRetorno& operator=(const LinhasRetorno&) = delete;

    qsizetype size() const { return qsizetype(linhas_.size()); }
    bool isEmpty() const { return linhas_.empty(); }
    const LinhaRetorno& operator[](qsizetype i) const { return linhas_[std::size_t(i)]; }
    const LinhaRetorno& first() const { return linhas_.front(); }

private:
    QByteArray bytes_;
    std::vector<LinhaRetorno> linhas_;
};

} // namespace boleto::arquivos
