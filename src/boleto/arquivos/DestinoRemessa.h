#pragma once
// Where a remittance's records go: the collection writes them straight into its file as they are built;
// a caller of the bank's operation itself gets them as lines.
#include <QLatin1StringView>
#include <QStringList>

namespace platform::net {
class AnsiLineFile;
}

namespace boleto::arquivos {

class DestinoRemessa {
public:
    DestinoRemessa(QStringList& linhas) : linhas_(&linhas) {} // NOLINT: a list is taken as it is
    explicit DestinoRemessa(platform::net::AnsiLineFile& arquivo) : arquivo_(&arquivo) {}

    // Starts the remittance: a list is emptied (a file starts empty).
    void limpar();
    // One record: plain ASCII, blank to "~".
    void gravar(QLatin1StringView registro);
    // The records so far.
    int linhas() const;

private:
    QStringList* linhas_ = nullptr;
    platform::net::AnsiLineFile* arquivo_ = nullptr;
};

} // namespace boleto::arquivos
