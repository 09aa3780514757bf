// Cresol and the banks that use its layout (274 BMP, 329 QI SCD, 457 UY3): agency, portfolio, an 11-digit
// our-number and the account; the check digit may be "P".
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// Builds the operations for several banks that share one free field and one check digit rule, the
// bank's code and name being parameters of banco133. The digit is taken over portfolio and
// our-number together, 2 + 11 positions. Only the slip texts differ: code 329 gets textos329, the
// others textos133.
QString digito(const TgbTitulo& t) { return regraP(F(t.Carteira, 2) + F(t.NossoNumero, 11)); }

// The slip texts of bank 329.
TextosBoleto textos329(const TgbTitulo& t, TextosBoleto s)
{
    const TgbCedente& ced = t.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    // Read from s before the call below moves it.
    const QString usoBanco = usoQuandoInformado(conta, 7, s.UsoBanco);
    return textosDuplicata(std::move(s),
                           F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, larguraCedente(ced)) + u'-'
                               + ced.DigitoCodigoCedente,
                           F(t.NossoNumero.left(11), 11) + u'-' + digito(t), F(t.Carteira, 3), usoBanco);
}

} // namespace

// The digit comes in as dv, so a caller can print this layout with a digit of its own rule.
TextosBoleto textos133(const TgbTitulo& t, const QString& dv, TextosBoleto s)
{
    const TgbCedente& ced = t.Cedente;
    const TgbContaBancaria& conta = ced.ContaBancaria;
    return textosDuplicata(std::move(s), agenciaCedente(ced, larguraCedente(ced)),
                           F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + dv, F(t.Carteira, 2),
                           conta.UsoBanco);
}

OperacoesBanco banco133(const QString& codigo, const QString& nome)
{
    OperacoesBanco b;
    // Captured by value: the lambdas are stored and run after this call, when the references
    // passed in may be gone.
    b.GetNomeBanco = [nome] { return nome; };
    b.GetCampoLivreCodigoBarra = [codigo](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // 4 + 2 + 11 + 7 + 1 makes 25 positions, with no room for the check digit.
        return F(conta.CodigoAgencia, 4) + F(t.Carteira, 2) + nossoNumeroNoCampo(t.NossoNumero, 11, t, codigo)
               + F(conta.NumeroConta, 7) + u'0';
    };
    b.CalcularDigitoNossoNumero = digito;
    if (codigo == QLatin1String("329")) {
        b.FormatarBoleto = textos329;
    } else {
        b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) { return textos133(t, digito(t), s); };
    }
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
