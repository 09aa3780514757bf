// BankBoston: payee code and a 14-digit our-number; the check digit reads the last eight digits only.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("479"); }
QString nome() { return QStringLiteral("Bank Boston"); }

// Barcode and slip show the our-number in 14 positions, so two numbers that differ only in the
// first six of them get the same check digit.
QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 8)); }

} // namespace

OperacoesBanco banco479()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // The widths 9 + 14 + 1 + 1 fill the 25 positions of the free field.
        return F(t.Cedente.CodigoCedente, 9) + nossoNumeroNoCampo(t.NossoNumero, 14, t, codigo()) + digito(t) + u'8';
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // Agency and payee code are printed at the length they were entered, without F: agency 12
        // and payee 345 give 12/345, although the barcode gives the payee code nine positions.
        return textosDuplicata(std::move(s), conta.CodigoAgencia + u'/' + ced.CodigoCedente,
                               Formatar(t.NossoNumero, 14, kDireita, u' ') + u'-' + digito(t), FL(t.Carteira, 3, u' '),
                               conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
