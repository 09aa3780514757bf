// Banestes: a two-digit our-number check and a free field that ends in the ASBACE key digits.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("021"); }
QString nome() { return QStringLiteral("BANESTES"); }

// Modulo 11 of the our-number, then Modulo 11 base 10 of the our-number followed by the first digit.
QString digito(const TgbTitulo& t)
{
    const QString nn = F(t.NossoNumero, 8);
    const QString d1 = Modulo11(nn);
    return d1 + Modulo11(nn + d1, 10);
}

// The two key digits of 23 digits: a Modulo 10 digit, raised while the base-7 remainder with it is 1,
// then 11 minus that remainder (0 for remainder 0).
QString digitosChave(const QString& x)
{
    int a = Modulo10(x).toInt();
    int r = Modulo11(x + QString::number(a), 7, true).toInt();
    while (r == 1) {
        a = (a + 1) % 10;
        r = Modulo11(x + QString::number(a), 7, true).toInt();
    }
    return QString::number(a) + QString::number(r == 0 ? 0 : 11 - r);
}

} // namespace

OperacoesBanco banco021()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        const QString x = nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo())
                          + F((conta.NumeroConta + conta.DigitoConta).left(11), 11) + u'4' + codigo();
        return x + digitosChave(x);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        return textosDuplicata(
            std::move(s), F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 11) + u'-' + ced.DigitoCodigoCedente,
            F(t.NossoNumero, 8) + u'-' + digito(t), F(t.Carteira, 2), conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
