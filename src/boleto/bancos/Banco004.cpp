// Banco do Nordeste: agency, account and a 7-digit our-number with its check digit.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// Supplies bank 004's barcode free field, our-number check digit and slip texts. The barcode and
// the slip both take the digit from digito, over the our-number at 7 positions, so the two agree.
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
        // The widths must add up to the 25 positions of the free field: 4 + 7 + 1 + 7 + 1 + 2 + 3.
        // Widening one part means narrowing another.
        return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7) + F(conta.DigitoConta, 1)
               + nossoNumeroNoCampo(t.NossoNumero, 7, t, codigo()) + digito(t) + F(t.Carteira, 2)
               + QStringLiteral("000");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        return textosDuplicata(std::move(s), agenciaCedente(t.Cedente, 7), F(t.NossoNumero, 7) + u'-' + digito(t),
                               F(t.Carteira, 2), t.Cedente.ContaBancaria.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
