// Bradesco, and BTG Pactual (208), whose free field and check digit are Bradesco's. The layout follows the
// account's correspondent bank: 229 and 707 carry the payee code, 422 the document's year and a second
// check digit, any other the account number.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// The reference points into the title itself, so it must not outlive the title; the callers here
// compare it at once.
const QString& correspondente(const TgbTitulo& t) { return t.Cedente.ContaBancaria.BancoCorrespondente; }

bool correspondente422(const TgbTitulo& t) { return correspondente(t) == QLatin1String("422"); }

// Year, our-number (8 digits) and its zero-one digit, as correspondent 422 numbers its titles.
QString numero422(const TgbTitulo& t, const QString& nossoNumero8)
{
    // Year, eight digits and check digit must come to 11 characters, since they take the place of
    // the ordinary 11-digit our-number both in the free field and in the base of digito. The
    // caller cuts the number to eight positions first, and the zero-one digit is worked out from
    // that cut.
    return anoDocumento(t) + nossoNumero8 + regraZeroUm(nossoNumero8);
}

// The three bases have the same length, 13 positions: the portfolio in 2 and then 11 more, whose
// make-up depends on the correspondent bank. The title's correspondent must therefore be set
// before the digit is asked for.
QString digito(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    // Two positions of the correspondent's agency stand before a 9-digit our-number, which
    // together fill the 11 positions the plain case gives to the our-number alone.
    if (correspondente(t) == QLatin1String("320"))
        return regraP(F(t.Carteira, 2) + F(conta.CodigoAgenciaCorrespondente, 2) + F(t.NossoNumero, 9));
    if (correspondente422(t))
        return regraP(F(t.Carteira, 2) + numero422(t, F(t.NossoNumero, 8)));
    return regraP(F(t.Carteira, 2) + F(t.NossoNumero, 11));
}

// The bank code is used for nothing but the calls to nossoNumeroNoCampo, so 237 and 208 get the
// same layout. Each branch adds up to 25 positions: 4 + 2 for agency and portfolio, 11 for the
// our-number, 7 for payee or account, and a closing zero.
QString campoLivre(const QString& codigo, const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const QString inicio = F(conta.CodigoAgencia, 4) + F(t.Carteira, 2);
    if (correspondente(t) == QLatin1String("229") || correspondente(t) == QLatin1String("707"))
        return inicio + nossoNumeroNoCampo(t.NossoNumero, 11, t, codigo) + F(t.Cedente.CodigoCedente, 7) + u'0';
    // The eight digits placed in the field are also the ones numero422 takes its zero-one digit
    // from, so number and digit cannot disagree within the barcode.
    if (correspondente422(t))
        return inicio + numero422(t, nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo)) + F(conta.NumeroConta, 7) + u'0';
    return inicio + nossoNumeroNoCampo(t.NossoNumero, 11, t, codigo) + F(conta.NumeroConta, 7) + u'0';
}

TextosBoleto textos237(const TgbTitulo& t, TextosBoleto s)
{
    const TgbCedente& ced = t.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    const QString dv = digito(t);
    s.AgenciaCodigoCedente = agenciaCedente(ced, larguraCedente(ced));
    // This layout needs both an empty correspondent and the rule set to 1. With no correspondent
    // and another rule value, the title falls through to the last branch, with the portfolio in 2
    // positions instead of 3.
    if (correspondente(t).isEmpty() && conta.NossoNumeroRegraPadrao == 1) {
        // An 11-digit our-number splits without overlap into its first four and last seven digits:
        // 12345678901 in portfolio 009 prints as 009/1234/5678901 and the check digit.
        s.NossoNumero = F(t.Carteira, 3) + u'/' + F(t.NossoNumero.left(4), 4) + u'/' + F(t.NossoNumero, 7) + u'-' + dv;
        s.Carteira = F(t.Carteira, 3);
        s.UsoBanco = usoQuandoInformado(conta, 7, s.UsoBanco);
    } else if (correspondente422(t)) {
        s.NossoNumero =
            F(t.Carteira, 2) + u'/' + anoDocumento(t) + F(t.NossoNumero, 8) + regraZeroUm(t.NossoNumero) + u'-' + dv;
        s.Carteira = F(t.Carteira, 2);
        s.UsoBanco = conta.UsoBanco.trimmed();
        // The text is trimmed before this test so that one made of blanks also counts as empty and
        // gets the default.
        if (s.UsoBanco.isEmpty())
            s.UsoBanco = QStringLiteral("CIP130");
    } else {
        s.NossoNumero = F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + dv;
        s.Carteira = F(t.Carteira, 2);
        s.UsoBanco = conta.UsoBanco;
    }
    s.EspecieDocumento = QStringLiteral("DM");
    return s;
}

} // namespace

OperacoesBanco banco237()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("BRADESCO S.A."); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) { return campoLivre(QStringLiteral("237"), t); };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = textos237;
    ignoraArquivos(b);
    return b;
}

OperacoesBanco banco208()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("BTG Pactual"); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) { return campoLivre(QStringLiteral("208"), t); };
    b.CalcularDigitoNossoNumero = digito;
    // Barcode and check digit follow the rules above, but the slip has the layout of bank 133.
    // textos133 takes the digit as an argument, which lets this bank hand in its own.
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) { return textos133(t, digito(t), s); };
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
