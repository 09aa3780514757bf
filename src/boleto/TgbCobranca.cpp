#include "boleto/TgbCobranca.h"

#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"
#include "boleto/arquivos/LinhasRetorno.h"

#include "platform/net/CodePage.h"

#include <QFileInfo>

namespace boleto {

bool TgbCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        raise(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;

    const QString banco = Formatar(Titulos.GetItem(0).Cedente.ContaBancaria.Banco.Codigo(), 3, kDireita, u'0');
    // Written as the bank builds it; the file replaces the old one only when the bank answers true.
    platform::net::AnsiLineFile arquivo(NomeArquivo);
    if (!despacho::GerarRemessa(banco, *this, arquivos::DestinoRemessa(arquivo)))
        return false;
    arquivo.commit();
    return true;
}

bool TgbCobranca::LerRetorno()
{
    Titulos.Clear();
    if (!QFileInfo(NomeArquivo).isFile())
        raise(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    arquivos::LinhasRetorno linhas(NomeArquivo); // outlives every use of its lines
    QStringList& retorno = linhas.linhas();
    if (retorno.size() < 3)
        return false;

    const QString& cabecalho = retorno.first();
    QString banco;
    if (cabecalho.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (cabecalho.mid(142, 1) != QLatin1String("2"))
            raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        banco = QStringView(cabecalho).left(3).toString();
    } else if (cabecalho.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        banco = QStringView(cabecalho).mid(76, 3).toString();
    } else {
        LayoutArquivo = laOutro;
        raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    despacho::LerRetorno(banco, *this, retorno);
    return true;
}

} // namespace boleto
