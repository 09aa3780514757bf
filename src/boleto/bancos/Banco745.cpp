// Citibank: portfolio, agreement and an 11-digit our-number with its check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("745"); }
QString nome() { return QStringLiteral("CITIBANK"); }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 11)); }

// The spaces are trimmed before the width is set; otherwise they would count among the nine
// positions. Barcode and slip both take the agreement from here.
QString convenio(const TgbTitulo& t) { return F(t.Cedente.CodigoConvenio.trimmed(), 9); }

} // namespace

OperacoesBanco banco745()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // The widths 1 + 3 + 9 + 11 + 1 make 25, and the check digit is taken over the our-number
        // at the same 11 positions.
        return u'3' + F(t.Carteira, 3) + convenio(t) + nossoNumeroNoCampo(t.NossoNumero, 11, t, codigo()) + digito(t);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        s.AgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + u'/' + convenio(t);
        s.NossoNumero = F(t.NossoNumero, 10) + u'-' + digito(t);
        // Two kinds of document have a text of their own. For another kind neither branch runs and
        // the slip keeps the text it came in with, as it does for the portfolio, which is not
        // assigned here.
        if (t.EspecieDocumento == edDuplicataMercantil)
            s.EspecieDocumento = QStringLiteral("DM");
        else if (t.EspecieDocumento == edDuplicataMercantialIndicacao)
            s.EspecieDocumento = QStringLiteral("DMI");
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
