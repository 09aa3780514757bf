#include "boleto/arquivos/LinhasRetorno.h"

#include "platform/net/CodePage.h"

namespace boleto::arquivos {

LinhasRetorno::LinhasRetorno(const QString& caminho) : texto_(platform::net::readAnsiText(caminho))
{
    const QChar* const inicio = texto_.constData();
    const qsizetype tamanho = texto_.size();
    qsizetype p = 0;
    while (p < tamanho) {
        qsizetype fim = texto_.indexOf(u'\n', p);
        if (fim < 0)
            fim = tamanho;
        const qsizetype n = fim - p - (fim > p && inicio[fim - 1] == u'\r' ? 1 : 0); // CR LF is one line end
        linhas_.append(QString::fromRawData(inicio + p, n));
        p = fim + 1;
    }
}

} // namespace boleto::arquivos
