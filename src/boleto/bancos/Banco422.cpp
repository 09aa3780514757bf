// Safra: agency, account, payee digit and our-number with its zero-one check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("422"); }
QString nome() { return QStringLiteral("Banco Safra"); }

// The our-number is cut to eight positions before the rule is applied, the same width the barcode
// and the slip give it. Bradesco applies the same zero-one rule to titles whose correspondent is
// 422.
QString digito(const TgbTitulo& t) { return regraZeroUm(F(t.NossoNumero, 8)); }

} // namespace

OperacoesBanco banco422()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The widths 1 + 5 + 8 + 1 + 8 + 1 + 1 make 25, between a fixed 7 and a fixed 2. The payee
        // digit goes through F to hold it to one position; added as it stands, an empty or longer
        // one would shift the our-number behind it.
        return u'7' + F(conta.CodigoAgencia, 5) + F(conta.NumeroConta, 8) + F(ced.DigitoCodigoCedente, 1)
               + nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo()) + digito(t) + u'2';
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The slip shows the payee code in eight positions where the barcode has the account
        // number, though both carry the payee digit after it.
        return textosDuplicata(std::move(s),
                               F(conta.CodigoAgencia, 5) + u'/' + F(ced.CodigoCedente, 8) + u'-'
                                   + F(ced.DigitoCodigoCedente, 1),
                               F(t.NossoNumero, 8) + u'-' + digito(t), F(t.Carteira, 2), conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
