// Sicredi: kind of collection, portfolio, our-number with its digit, agency, post and payee, closed by a
// Modulo 11 digit over the 24 positions before it.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// The payee code, or the account when the payee code is all zeros.
QString cedente5(const TgbTitulo& t)
{
    const QString cedente = F(t.Cedente.CodigoCedente, 5);
    return cedente == QLatin1String("00000") ? F(t.Cedente.ContaBancaria.NumeroConta, 5) : cedente;
}

QString agenciaPosto(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return F(conta.CodigoAgencia, 4) + F(conta.PostoAgencia, 2);
}

QString digito(const TgbTitulo& t) { return Modulo11(agenciaPosto(t) + cedente5(t) + F(t.NossoNumero, 8)); }

} // namespace

OperacoesBanco banco748()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("SICREDI"); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const QString campo = (t.CobrancaRegistrada == 1 ? u'1' : u'3') + F(t.Carteira, 1)
                              + nossoNumeroNoCampo(t.NossoNumero + digito(t), 9, t, QStringLiteral("748"))
                              + agenciaPosto(t) + cedente5(t) + QStringLiteral("10");
        return campo + Modulo11(campo);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const QString usoBanco = usoQuandoInformado(conta, 7, s.UsoBanco);
        return textosDuplicata(std::move(s),
                               F(conta.CodigoAgencia, 4) + u'.' + conta.PostoAgencia + u'.' + F(ced.CodigoCedente, 5),
                               F(t.NossoNumero.mid(0, 2), 2) + u'/' + F(t.NossoNumero.mid(2, 6), 6) + u'-' + digito(t),
                               F(t.Carteira, 3), usoBanco);
    };
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
