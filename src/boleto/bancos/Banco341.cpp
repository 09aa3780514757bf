// Itaú: portfolio, our-number with its check digit, agency and account with theirs.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString agenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 5);
}

QString digito(const TgbTitulo& t)
{
    return Modulo10(agenciaConta(t) + F(t.Carteira, 3) + F(t.NossoNumero, 8));
}

} // namespace

OperacoesBanco banco341()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("Banco Itaú S.A."); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        return F(t.Carteira, 3) + nossoNumeroNoCampo(t.NossoNumero, 8, t, QStringLiteral("341")) + digito(t)
            + agenciaConta(t) + Modulo10(agenciaConta(t)) + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, QString& agCed, QString& nn, QString& cart, QString& esp, QString& uso) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        agCed = F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 5) + u'-' + ced.DigitoCodigoCedente;
        nn = F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 8) + u'-' + digito(t);
        cart = F(t.Carteira, 3);
        esp = QStringLiteral("DM");
        uso = conta.UsoBanco.trimmed();
    };
    // Remittance and return files come with the collection's file layouts.
    return b;
}

} // namespace boleto::bancos
