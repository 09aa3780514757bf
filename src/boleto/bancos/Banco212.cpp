// Banco Original and the banks that share its free field (224, 246, 594, 604, 637, 643, 707): agency,
// portfolio, agreement and a 10-digit our-number with its Modulo 10 digit. Their slip texts differ.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// The base is 17 positions: agency 4, portfolio 3, our-number 10. The agreement goes into the free
// field but not into this digit. The barcode, CalcularDigitoNossoNumero and the slip texts share
// this function, so a change of width here changes the three together.
QString digito(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return Modulo10(F(conta.CodigoAgencia, 4) + F(t.Carteira, 3) + F(t.NossoNumero, 10));
}

// The texts come in by value and go back with the bank's own layout written over them; a member
// not assigned here returns as the caller set it. The check digit is worked out once, before the
// switch, because it does not depend on the bank code.
TextosBoleto textos(const QString& codigo, const TgbTitulo& t, TextosBoleto s)
{
    const TgbCedente& ced = t.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const QString dv = digito(t);
    const QString ag4 = F(conta.CodigoAgencia, 4);
    const QString carteiraNumero = F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 10);
    // toInt gives 0 for text that is not a number, and 0 has no case of its own, so such a code
    // would take the layout of 707, as would a code missing from the cases.
    const int banco = codigo.toInt();
    switch (banco) {
    case 212:
    case 246:
        s.AgenciaCodigoCedente = F(conta.CodigoAgencia, 5) + u'/' + F(ced.CodigoCedente, 8) + ced.DigitoCodigoCedente;
        s.NossoNumero = ag4 + F(conta.DigitoAgencia, 1) + u'/' + carteiraNumero + u'-' + dv;
        s.UsoBanco = conta.UsoBanco.trimmed();
        break;
    case 224:
        s.AgenciaCodigoCedente = ag4 + u'/' + F(ced.CodigoCedente, 9) + ced.DigitoCodigoCedente;
        s.NossoNumero = ag4 + u'/' + carteiraNumero + u'-' + dv;
        s.UsoBanco = conta.UsoBanco;
        break;
    case 594:
        s.AgenciaCodigoCedente =
            ag4 + u'/' + F(ced.CodigoCedente, larguraCedente(ced)) + u'-' + ced.DigitoCodigoCedente;
        // left(11) takes the first 11 characters of a longer our-number before F sets the width.
        // Agency and portfolio are not printed, unlike in the other cases.
        s.NossoNumero = F(t.NossoNumero.left(11), 11) + u'-' + dv;
        // The third argument is the bank-use text as it came in, so nothing may assign s.UsoBanco
        // before this call.
        s.UsoBanco = usoQuandoInformado(conta, 7, s.UsoBanco);
        break;
    case 604:
        s.AgenciaCodigoCedente =
            ag4 + F(conta.DigitoAgencia, 1) + u'/' + F(ced.CodigoCedente, 8) + F(ced.DigitoCodigoCedente, 1);
        s.NossoNumero = ag4 + F(conta.DigitoAgencia, 1) + u'/' + carteiraNumero + u'-' + dv;
        s.UsoBanco = conta.UsoBanco.trimmed();
        break;
    case 637:
        s.AgenciaCodigoCedente = ag4 + u'/' + F(ced.CodigoCedente, larguraCedente(ced)) + ced.DigitoCodigoCedente;
        s.NossoNumero = ag4 + u'/' + F(t.Carteira, 3) + u'/' + F(t.NossoNumero.left(10), 10) + u'-' + dv;
        s.UsoBanco = usoQuandoInformado(conta, 7, s.UsoBanco);
        break;
    case 643:
        s.AgenciaCodigoCedente = ag4 + u'/' + F(ced.CodigoCedente, 7);
        s.NossoNumero = ag4 + u'/' + carteiraNumero + dv;
        s.UsoBanco = conta.UsoBanco;
        break;
    default: // 707
        s.AgenciaCodigoCedente = agenciaCedente(ced, 7);
        s.NossoNumero = ag4 + conta.DigitoAgencia + u'/' + carteiraNumero + u'-' + dv;
        s.UsoBanco = conta.UsoBanco;
        break;
    }
    s.Carteira = F(t.Carteira, 3);
    s.EspecieDocumento = QStringLiteral("DM");
    return s;
}

} // namespace

// The lambdas capture the code and the name by value because they live on in the returned object
// after these reference parameters are gone.
OperacoesBanco banco212(const QString& codigo, const QString& nome)
{
    OperacoesBanco b;
    b.GetNomeBanco = [nome] { return nome; };
    b.GetCampoLivreCodigoBarra = [codigo](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // The widths 4 + 3 + 7 + 10 + 1 make the 25 positions of a boleto's free field, so one
        // part can grow only if another shrinks.
        return F(conta.CodigoAgencia, 4) + F(t.Carteira, 3) + F(t.Cedente.CodigoConvenio, 7)
               + nossoNumeroNoCampo(t.NossoNumero, 10, t, codigo) + digito(t);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [codigo](const TgbTitulo& t, TextosBoleto s) { return textos(codigo, t, s); };
    // A code added to the family falls into the refusal branch with TextoRetorno::Retorno unless
    // it is named here.
    if (codigo == QLatin1String("224") || codigo == QLatin1String("707"))
        ignoraArquivos(b);
    else
        recusaArquivos(b, codigo, nome, codigo == QLatin1String("604") ? TextoRetorno::Remessa : TextoRetorno::Retorno);
    return b;
}

} // namespace boleto::bancos
