// Indusval (Voiter): our-number and the company's code at the bank.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("653"); }
QString nome() { return QStringLiteral("Banco Indusval S. A. - Voiter"); }

} // namespace

OperacoesBanco banco653()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        // The widths 5 + 8 + 8 + 4 make 25, which leaves no position for the our-number's check
        // digit.
        return QStringLiteral("30000") + nossoNumeroNoCampo(t.NossoNumero, 8, t, codigo())
               + F(t.Cedente.CodigoEmpresaBanco, 8) + QStringLiteral("0000");
    };
    // This digit goes to callers that ask for it; the slip prints the our-number without it.
    b.CalcularDigitoNossoNumero = [](const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 8)); };
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The slip prints CodigoCedente while the barcode reads CodigoEmpresaBanco. They are
        // separate members, so filling in one does not supply the other.
        return textosDuplicata(
            std::move(s), F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 9) + u'-' + ced.DigitoCodigoCedente,
            F(t.NossoNumero, 8), F(t.Carteira, 3), conta.UsoBanco.trimmed());
    };
    arquivos400Itau(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
