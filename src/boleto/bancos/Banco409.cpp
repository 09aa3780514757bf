// Unibanco: the due date, agency and our-number, closed by a Modulo 11 digit over "1", the our-number and
// its check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("409"); }
QString nome() { return QStringLiteral("UNIBANCO"); }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 10)); }

// The first digit is part of this base, which has 12 positions: the fixed 1, the our-number in 10
// and its digit. A change to digito therefore changes both closing digits of the barcode.
QString digitoFinal(const TgbTitulo& t) { return Modulo11(u'1' + F(t.NossoNumero, 10) + digito(t)); }

} // namespace

OperacoesBanco banco409()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // The widths 2 + 6 + 4 + 1 + 10 + 1 + 1 make 25. A due date of 5 March 2031 is written as
        // 310305. The date must be valid, because QDate turns an invalid one into an empty string
        // and the field would come out six positions short.
        return QStringLiteral("04") + t.DataVencimento.date().toString(QStringLiteral("yyMMdd"))
               + F(conta.CodigoAgencia, 4) + F(conta.DigitoAgencia, 1)
               + nossoNumeroNoCampo(t.NossoNumero, 10, t, codigo()) + digito(t) + digitoFinal(t);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const QString agencia = Formatar(conta.CodigoAgencia, 4, kDireita, u' ') + u'-' + F(conta.DigitoAgencia, 1)
                                + u'/' + F(ced.CodigoCedente, 6) + u'-' + F(ced.DigitoCodigoCedente, 1);
        // The leading 1 printed here is the same one digitoFinal puts at the head of its base.
        // Our-number 1234567890 prints as 1/1234567890, then its digit, a slash and the final
        // digit.
        return textosDuplicata(std::move(s), agencia,
                               QStringLiteral("1/") + F(t.NossoNumero, 10) + digito(t) + u'/' + digitoFinal(t),
                               FL(t.Carteira, 3, u' '), conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
