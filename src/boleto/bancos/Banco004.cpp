// Banco do Nordeste: agency, account and a 7-digit our-number with its check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("004"); }
QString nome() { return QStringLiteral("BANCO DO NORDESTE"); }

QString digito(const TgbTitulo& t)
{
    return Modulo11(F(t.NossoNumero, 7));
}

} // namespace

OperacoesBanco banco004()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1)
            + nossoNumeroNoCampo(t.NossoNumero, 7, t, codigo()) + digito(t) + F(t.Carteira, 2) + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, QString& agCed, QString& nn, QString& cart, QString& esp, QString& uso) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        agCed = agenciaCedente(ced, 7);
        nn = F(t.NossoNumero, 7) + u'-' + digito(t);
        cart = F(t.Carteira, 2);
        esp = QStringLiteral("DM");
        uso = conta.UsoBanco.trimmed();
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
