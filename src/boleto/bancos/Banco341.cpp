// Itaú: portfolio, our-number with its check digit, agency and account with theirs.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("341"); }
QString nome() { return QStringLiteral("Banco Itaú S.A."); }

// These nine characters serve three times: in the free field, as the base of their own Modulo 10
// digit, and at the head of the base in digito. A change of width here shifts them all.
QString agenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 5);
}

// The base is agency, account, portfolio and our-number, 20 positions, an order different from
// that of the free field. Modulo 10 weighs digits by position, so putting the parts in barcode
// order could give another digit.
QString digito(const TgbTitulo& t) { return Modulo10(agenciaConta(t) + F(t.Carteira, 3) + F(t.NossoNumero, 8)); }

} // namespace

OperacoesBanco banco341()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // The widths 3 + 8 + 1 + 9 + 1 + 3 make 25. The first digit covers the our-number together
        // with portfolio, agency and account; the second covers agency and account alone.
        return F(t.Carteira, 3) + nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo()) + digito(t) + agenciaConta(t)
               + Modulo10(agenciaConta(t)) + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The slip shows the payee code and its digit, while the barcode carries the account
        // number, so the title needs both filled in.
        return textosDuplicata(
            std::move(s), F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 5) + u'-' + ced.DigitoCodigoCedente,
            F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 8) + u'-' + digito(t), F(t.Carteira, 3),
            conta.UsoBanco.trimmed());
    };
    arquivos400Itau(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
