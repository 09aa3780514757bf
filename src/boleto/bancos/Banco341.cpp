// Itaú: portfolio, our-number with its check digit, agency and account with theirs.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

#include "boleto/arquivos/Arquivos.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("341"); }
QString nome() { return QStringLiteral("Banco Itaú S.A."); }

QString agenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 5);
}

QString digito(const TgbTitulo& t) { return Modulo10(agenciaConta(t) + F(t.Carteira, 3) + F(t.NossoNumero, 8)); }

} // namespace

OperacoesBanco banco341()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        return F(t.Carteira, 3) + nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo()) + digito(t) + agenciaConta(t)
               + Modulo10(agenciaConta(t)) + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        s.AgenciaCodigoCedente =
            F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 5) + u'-' + ced.DigitoCodigoCedente;
        s.NossoNumero = F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 8) + u'-' + digito(t);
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
