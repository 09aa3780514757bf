/*
 * Cuts a return into line views without copying characters: they point into bytes_ for a file, or
 * into the caller's strings for a list.
 */
#include "boleto/arquivos/LinhasRetorno.h"

#include "platform/net/CodePage.h"

#include <cstring>

namespace boleto::arquivos {

LinhasRetorno::LinhasRetorno(const QString& caminho) : bytes_(platform::net::readBytes(caminho))
{
    const char* const inicio = bytes_.constData();
    const char* const fimArquivo = inicio + bytes_.size();
    // A record is 240 or 400 bytes and its line end.
    linhas_.reserve(std::size_t(bytes_.size() / 242 + 1));
    // An empty line in the middle is kept as a line of size 0, so indexes still match the file's
    // line numbers. Without a further LF, the rest is the last line.
    for (const char* p = inicio; p < fimArquivo;) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fimArquivo - p)));
        const char* fim = lf ? lf : fimArquivo;
        const char* ultimo = fim > p && fim[-1] == '\r' ? fim - 1 : fim; // CR LF is one line end
        linhas_.emplace_back(p, ultimo - p);
        p = lf ? lf + 1 : fimArquivo;
    }
}

LinhasRetorno::LinhasRetorno(const QStringList& linhas)
{
    linhas_.reserve(std::size_t(linhas.size()));
    for (const QString& linha : linhas)
        linhas_.emplace_back(QStringView(linha));
}

} // namespace boleto::arquivos
