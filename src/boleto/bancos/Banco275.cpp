// Banco Real (275): agency, account and a 13-digit our-number; its check digit is printed, not barcoded.
// Its file refusals name the bank as 356, the code Banco Real uses for its files.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString nome() { return QStringLiteral("Banco Real S.A."); }

QString digito(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return Modulo10(F(t.NossoNumero, 15) + F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7));
}

} // namespace

OperacoesBanco banco275()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1)
               + nossoNumeroNoCampo(t.NossoNumero, 13, t, QStringLiteral("275"));
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        s.AgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + u'/' + F(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
        s.NossoNumero = F(t.NossoNumero, 15) + u'-' + digito(t);
        s.Carteira = F(t.Carteira, 1);
        s.EspecieDocumento.clear();
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    recusaArquivos(b, QStringLiteral("356"), nome());
    return b;
}

} // namespace boleto::bancos
