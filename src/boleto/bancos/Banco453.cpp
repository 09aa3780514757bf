// Banco Rural: agency, contract and our-number; the check digit weighs the digits by a fixed string.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("453"); }
QString nome() { return QStringLiteral("BANCO RURAL"); }

// The contract's type, number and digit come to 10 positions, used alike by the check digit and
// the free field.
QString contrato(const TgbContaBancaria& conta)
{
    return F(conta.TipoContrato, 2) + F(conta.NumeroContrato, 7) + F(conta.DigitoContrato, 1);
}

QString digito(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    // The weights are tied to positions, so the base must keep its 21 positions: agency 4,
    // contract 10, our-number 7. A wider or narrower part would move the digits after it onto
    // other weights.
    return regraPesosFixos(F(conta.CodigoAgencia, 4) + contrato(conta) + F(t.NossoNumero, 7));
}

} // namespace

OperacoesBanco banco453()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // The agency has 3 positions here after a fixed zero, but 4 in the check digit's base;
        // agency 0123 reads 0123 in both. The whole is 1 + 3 + 10 + 7 + 1 + 3 = 25 positions.
        return u'0' + F(conta.CodigoAgencia, 3) + contrato(conta) + nossoNumeroNoCampo(t.NossoNumero, 7, t, codigo())
               + digito(t) + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // The slip identifies the payee by account type, number and digit; the contract that the
        // barcode carries is not printed.
        const QString agencia = F(conta.CodigoAgencia, 4) + u' ' + F(conta.TipoConta, 2) + u'.'
                                + F(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
        return textosDuplicata(std::move(s), agencia, F(t.NossoNumero, 7) + u'-' + digito(t), QStringLiteral("CV"),
                               F(conta.UsoBanco, 10));
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
