// Banco do Nordeste: agency, account and a 7-digit our-number with its check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("004"); }
QString nome() { return QStringLiteral("BANCO DO NORDESTE"); }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 7)); }

} // namespace

OperacoesBanco banco004()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1)
               + nossoNumeroNoCampo(t.NossoNumero, 7, t, codigo()) + digito(t) + F(t.Carteira, 2)
               + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        s.AgenciaCodigoCedente = agenciaCedente(ced, 7);
        s.NossoNumero = F(t.NossoNumero, 7) + u'-' + digito(t);
        s.Carteira = F(t.Carteira, 2);
        s.EspecieDocumento = QStringLiteral("DM");
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
