/*
 * Sends each record to the list or the file, whichever the constructor was given; the other
 * pointer stays null, and linhas_ decides.
 */
#include "boleto/arquivos/DestinoRemessa.h"

#include "platform/net/CodePage.h"

namespace boleto::arquivos {

void DestinoRemessa::limpar()
{
    if (linhas_)
        linhas_->clear();
}

void DestinoRemessa::gravar(QLatin1StringView registro)
{
    if (linhas_)
        linhas_->append(QString(registro));
    else
        arquivo_->writeAsciiLine(registro);
}

int DestinoRemessa::linhas() const { return int(linhas_ ? linhas_->size() : arquivo_->lineCount()); }

} // namespace boleto::arquivos
