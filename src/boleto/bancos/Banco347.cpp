// Sudameris: agency, payee code, a Modulo 10 digit over them with the our-number, and the our-number.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("347"); }
QString nome() { return QStringLiteral("SUDAMERIS"); }

// The base is 24 positions with the our-number first, although the free field puts it last.
// Barcode and slip both print this digit, so they agree on it.
QString digitoCampo(const TgbTitulo& t)
{
    return Modulo10(F(t.NossoNumero, 13) + F(t.Cedente.ContaBancaria.CodigoAgencia, 4) + F(t.Cedente.CodigoCedente, 7));
}

// The kinds "by indication" share the code of the plain kind. A kind without a case gives an empty
// string, and since the slip text is assigned without a test, that blank replaces whatever text
// came in.
QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    default: return {};
    }
}

} // namespace

OperacoesBanco banco347()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const QString nn = nossoNumeroNoCampo(t.NossoNumero, 13, t, codigo());
        // The widths 4 + 7 + 1 + 13 fill the 25 positions of the free field.
        return F(t.Cedente.ContaBancaria.CodigoAgencia, 4) + F(t.Cedente.CodigoCedente, 7) + digitoCampo(t) + nn;
    };
    // This is a different digit from digitoCampo: Modulo 11 over the portfolio in 2 positions and
    // the our-number in 6. Neither barcode nor slip shows it, so the two must not be swapped for
    // one another.
    b.CalcularDigitoNossoNumero = [](const TgbTitulo& t) { return Modulo11(F(t.Carteira, 2) + F(t.NossoNumero, 6)); };
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        s.AgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + u'.' + F(ced.CodigoCedente, 7) + u'.' + digitoCampo(t);
        s.NossoNumero = F(t.NossoNumero, 13);
        s.Carteira = FL(t.Carteira, 2, u' ');
        s.EspecieDocumento = especie(t.EspecieDocumento);
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    recusaArquivos(b, codigo(), nome(), TextoRetorno::Remessa);
    return b;
}

} // namespace boleto::bancos
