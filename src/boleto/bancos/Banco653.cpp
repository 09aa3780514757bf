// Indusval (Voiter): our-number and the company's code at the bank.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

#include "boleto/arquivos/Arquivos.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("653"); }
QString nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

} // namespace

OperacoesBanco banco653()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        return QStringLiteral("30000") + nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo())
               + F(t.Cedente.CodigoEmpresaBanco, 8) + QStringLiteral("0000");
    };
    b.CalcularDigitoNossoNumero = [](const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 8)); };
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        s.AgenciaCodigoCedente =
            F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 9) + u'-' + ced.DigitoCodigoCedente;
        s.NossoNumero = F(t.NossoNumero, 8);
        s.Carteira = F(t.Carteira, 3);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    b.GerarRemessa = [](TgbCobranca& c, arquivos::DestinoRemessa r) {
        return arquivos::remessa400Itau(codigo(), nome(), c, r);
    };
    b.LerRetorno = [](TgbCobranca& c, const arquivos::LinhasRetorno& r) {
        return arquivos::retorno400Itau(codigo(), nome(), c, r);
    };
    return b;
}

} // namespace boleto::bancos
