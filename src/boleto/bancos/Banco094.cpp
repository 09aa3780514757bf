// Finaxis: payee code, our-number and portfolio; the check digit may be "P".
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// Supplies bank 094's barcode free field, check digit and slip texts.
QString codigo() { return QStringLiteral("094"); }
QString nome() { return QStringLiteral("Banco FINAXIS"); }

// The portfolio is part of the input, so the same our-number has another digit base in another
// portfolio.
QString digito(const TgbTitulo& t) { return regraP(F(t.Carteira, 2) + F(t.NossoNumero, 10)); }

} // namespace

OperacoesBanco banco094()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // 12 + 10 + 2 + 1 makes 25 positions; the check digit appears on the slip only.
        return F(t.Cedente.CodigoCedente, 12) + nossoNumeroNoCampo(t.NossoNumero, 10, t, codigo()) + F(t.Carteira, 2)
               + u'3';
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        // Worked out before the call below moves s, because the order in which arguments are
        // evaluated is not fixed.
        const QString usoBanco = usoQuandoInformado(ced.ContaBancaria, 7, s.UsoBanco);
        return textosDuplicata(std::move(s), agenciaCedente(ced, larguraCedente(ced)),
                               F(t.NossoNumero.left(10), 10) + u'-' + digito(t), F(t.Carteira, 2), usoBanco);
    };
    ignoraArquivos(b);
    return b;
}

} // namespace boleto::bancos
