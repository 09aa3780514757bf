#include "boleto/TgbCobranca.h"

#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"
#include "boleto/arquivos/LinhasRetorno.h"
#include "boleto/arquivos/Registro.h"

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
    if (!QFileInfo(NomeArquivo).isFile()) {
        Titulos.Clear();
        raise(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    }
    // The file is read before the last read's titles are freed: their small blocks are then still free
    // when the new titles are built, instead of merged by the heap for the file's large one.
    const arquivos::LinhasRetorno retorno = [&] { // outlives every use of its lines
        try {
            return arquivos::LinhasRetorno(NomeArquivo);
        } catch (...) {
            Titulos.Clear();
            throw;
        }
    }();
    Titulos.Clear();
    if (retorno.size() < 3)
        return false;

    const arquivos::LeitorRegistro cabecalho(retorno.first(), 1);
    const qsizetype tamanho = retorno.first().size();
    QString banco;
    if (tamanho == 240) {
        LayoutArquivo = laCNAB240;
        if (!cabecalho.igual(143, 143, QLatin1StringView("2")))
            raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        banco = cabecalho.texto(1, 3);
    } else if (tamanho == 400) {
        LayoutArquivo = laCNAB400;
        if (!cabecalho.igual(1, 19, QLatin1StringView("02RETORNO01COBRANCA")))
            raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        banco = cabecalho.texto(77, 79);
    } else {
        LayoutArquivo = laOutro;
        raise(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = tmRetorno;
    despacho::LerRetorno(banco, *this, retorno);
    return true;
}

} // namespace boleto
