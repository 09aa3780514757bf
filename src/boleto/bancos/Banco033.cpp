// Santander: a stored our-number of eight characters or more takes the 12-digit layout.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

// Supplies bank 033's barcode free field, check digit and slip texts. All three ask
// nossoNumeroLongo for the width, so they stay in the same layout for a given title.
QString codigo() { return QStringLiteral("033"); }
QString nome() { return QStringLiteral("Santander"); }

bool nossoNumeroLongo(const TgbTitulo& t) { return t.NossoNumero.size() > 7; }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, nossoNumeroLongo(t) ? 12 : 7)); }

} // namespace

OperacoesBanco banco033()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // Five zeros before the 7-digit number fill the same 12 positions as the long one. The
        // digit is still computed over 7.
        const QString numero = nossoNumeroLongo(t)
                                   ? nossoNumeroNoCampo(t.NossoNumero, 12, t, codigo())
                                   : QStringLiteral("00000") + nossoNumeroNoCampo(t.NossoNumero, 7, t, codigo());
        // 1 + 7 + 12 + 1 + 1 + 3 makes the 25 positions of the free field.
        return u'9' + F(t.Cedente.CodigoCedente, 7) + numero + digito(t) + u'0' + F(t.Carteira, 3);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // A payee code longer than 7 characters is printed with 9 positions, though the barcode
        // gives it 7.
        return textosDuplicata(
            std::move(s), F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, ced.CodigoCedente.size() > 7 ? 9 : 7),
            F(t.NossoNumero, nossoNumeroLongo(t) ? 12 : 7) + u'-' + digito(t), F(t.Carteira, 3),
            conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
