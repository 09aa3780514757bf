// C6 Bank: payee code, our-number and portfolio; the last digit tells how the slip was printed.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// The base is 13 positions, with the portfolio in 3, although the free field carries the portfolio
// in 2. The digit is printed and returned to callers but is not part of the barcode.
QString digito(const TgbTitulo& t) { return regraP(F(t.Carteira, 3) + F(t.NossoNumero, 10)); }

} // namespace

OperacoesBanco banco336()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("C6 BANK"); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // The widths 12 + 10 + 2 + 1 fill the 25 positions of the free field. A
        // TipoImpressaoBoleto of 0 ends it in 3, and any other value ends it in 4.
        return F(t.Cedente.CodigoCedente, 12) + nossoNumeroNoCampo(t.NossoNumero, 10, t, QStringLiteral("336"))
               + F(t.Carteira, 2) + (t.TipoImpressaoBoleto != 0 ? u'4' : u'3');
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        return textosDuplicata(std::move(s), agenciaCedente(ced, larguraCedente(ced)),
                               F(t.Carteira, 3) + F(t.NossoNumero, 10) + digito(t), F(t.Carteira, 3),
                               ced.ContaBancaria.UsoBanco);
    };
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
