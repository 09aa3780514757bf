// Sicoob: portfolio, agency, payee code with its digit, our-number with its 3197-weighted digit and the
// instalment.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// Weights 3, 1, 9, 7 repeated from the first digit on; 11 minus the sum modulo 11, 0 for remainders 0 and 1.
QString digito(const TgbTitulo& t)
{
    const TgbCedente& ced = t.Cedente;
    // The fixed widths 4 + 9 + 1 + 7 keep each part on the same weights, since these are counted
    // from the first of the 21 positions.
    const QString numero = F(ced.ContaBancaria.CodigoAgencia, 4) + F(ced.CodigoCedente, 9)
                           + F(ced.DigitoCodigoCedente, 1) + F(t.NossoNumero, 7);
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < numero.size(); ++i)
        soma += digitoEm(numero, i) * pesos[i % 4];
    // With agency 0001, payee 123456, digit 7 and our-number 2, the sum is 125, the remainder 4
    // and the digit 7. Our-number 1 gives 122 and remainder 1, where 11 - 1 would be 10 and need
    // two positions, so the digit is 0.
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

// The payee code has six positions in the barcode and on the slip, but nine in the base of digito,
// so this helper cannot be used there.
QString cedente6(const TgbCedente& ced) { return F(RemoverZerosEsquerda(ced.CodigoCedente), 6); }

} // namespace

OperacoesBanco banco756()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("SICOOB"); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbCedente& ced = t.Cedente;
        // The portfolio appears twice, in 1 position and again in 2 after the agency. The widths 1
        // + 4 + 2 + 6 + 1 + 7 + 1 + 3 make 25.
        return F(t.Carteira, 1) + F(ced.ContaBancaria.CodigoAgencia, 4) + F(t.Carteira, 2) + cedente6(ced)
               + F(ced.DigitoCodigoCedente, 1) + nossoNumeroNoCampo(t.NossoNumero, 7, t, QStringLiteral("756"))
               + digito(t) + FL(t.Parcela, 3);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        QString nossoNumero = F(t.NossoNumero, 7);
        // The digit is printed when the setting is exactly 1; another value leaves the bare number
        // on the slip. The barcode carries the digit either way.
        if (conta.ImprimirDigitoBoleto == 1)
            nossoNumero += u'-' + digito(t);
        return textosDuplicata(std::move(s), F(conta.CodigoAgencia, 4) + u'/' + cedente6(ced) + ced.DigitoCodigoCedente,
                               nossoNumero, F(t.Carteira, 1), conta.UsoBanco.trimmed());
    };
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
