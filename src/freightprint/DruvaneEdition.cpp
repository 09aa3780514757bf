// The Druvane edition: 48 lines in the normal pitch, the long or wide cells compressed, the emission date
// in three boxes and the carrier, driver and plates at the foot.
#include "freightprint/FreightEditions.h"
#include "freightprint/FreightListForm.h"
#include "freightprint/FreightParties.h"

namespace freightprint {

// Prints the row on which Q_Fretes stands. The session has no name because this page reads nothing
// through it; it stays in the signature so that both editions fit the same function pointer in
// imprimeSelecionados.
void imprimePaginaDruvane(FreightListForm& form, platform::data::Session&)
{
    using platform::report::TextAttribute;
    platform::report::TextPrinter& rd = form.RDprint1();
    // The attribute defaults to Normal, so only the cells that need compressed print name one.
    auto esq = [&rd](int l, int c, const QString& t, TextAttribute a = TextAttribute::Normal) { rd.ImpF(l, c, t, a); };
    auto dir = [&rd](int l, int c, const QString& t, TextAttribute a = TextAttribute::Normal) { rd.ImpD(l, c, t, a); };
    constexpr TextAttribute comp17 = TextAttribute::Comp17;

    esq(6, 86, texto(form, "CODIGO_NATUREZA_OPERACAO"));
    const QString emissao = texto(form, "DATA_EMISSAO"); // dd/mm/yyyy
    // The cuts rely on the fixed dd/mm/yyyy form: 05/03/2024 gives 05, 03 and 2024. An empty date
    // gives three empty texts.
    esq(8, 83, emissao.mid(0, 2));
    esq(8, 90, emissao.mid(3, 2));
    esq(8, 97, emissao.mid(6, 4));

    // Document and registration have a line each here, the document first.
    const BillParty rem = remetente(form);
    esq(10, 11, texto(form, "NOME_REMETENTE"));
    esq(12, 11, rem.endereco);
    esq(13, 11, rem.cidade);
    esq(13, 76, rem.uf);
    esq(14, 11, rem.documento);
    esq(15, 11, rem.inscricao);

    // The sender's strings are already copied and printed, so it does no harm that this call may
    // reopen the shared rural property query.
    const BillParty dest = destinatario(form);
    esq(17, 11, texto(form, "NOME_DESTINATARIO"));
    esq(19, 11, dest.endereco);
    esq(20, 11, dest.cidade);
    esq(20, 76, dest.uf);
    esq(21, 11, dest.documento);
    esq(22, 11, dest.inscricao);

    const qint64 quemPaga = form.Q_Fretes().fieldByName(QStringLiteral("QUEMPAGA"))->asInteger();
    // The cross depends on the payer alone: column 12 for 0, column 24 for any other value.
    esq(24, quemPaga == 0 ? 12 : 24, QStringLiteral("X"));
    // The city here is the bill's own or else that of the recipient's entity; the rural property
    // is not consulted. The test is for empty text, whereas destinatario tests for null.
    const QString cidadeBill = texto(form, "CIDADE_DESTINATARIO");
    esq(24, 63, cidadeBill.isEmpty() ? texto(form, "CID_DESTIN") : cidadeBill);

    esq(28, 1, texto(form, "DESCRICAO_NATUREZA"), comp17);
    esq(28, 29, numero(form, "QTDE_VOLUMES", "0"));
    esq(28, 42, texto(form, "ESPECIE"));
    dir(28, 71, numero(form, "PESO_FATURA", "0.00"));
    // This cell prints the field's text as it is, without a number mask.
    dir(28, 83, texto(form, "M3_LITROS"));
    esq(28, 86, numero(form, "NOTA_SAIDA_TRANSPORTADA", "000000"));
    dir(28, 130, numero(form, "TOTAL_FATURA", "0.00"));

    // Freight weight, the SEC_CAT value, expenses, toll and other charges are compressed to fit
    // their narrow boxes; the subtotal, the total and the tax figures keep the normal width.
    dir(32, 16, numero(form, "PESO_FRETE", "0.00"), comp17);
    dir(32, 35, numero(form, "VALOR_SUBTOTAL", "0.00"));
    dir(32, 47, numero(form, "VALOR_SEC_CAT", "0.00"), comp17);
    dir(32, 58, numero(form, "VALOR_DESPESAS", "0.00"), comp17);
    dir(32, 67, numero(form, "VALOR_PEDAGIO", "0.00"), comp17);
    dir(32, 76, numero(form, "VALOR_OUTROS", "0.00"), comp17);
    dir(32, 94, numero(form, "VALOR_TOTAL", "0.00"));
    dir(32, 110, numero(form, "BASE_CALCULO", "0.00"));
    dir(32, 119, numero(form, "ALIQUOTA", "0.0"));
    dir(32, 130, numero(form, "VALOR_ICMS", "0.00"));

    // The remarks start at column 82 of a 140-column page, which leaves 59 columns on the line. No
    // cut is made here, so a longer text is passed on whole.
    esq(34, 82, FreightListForm::RemoveQuebrasLinha(texto(form, "OBSERVACAO").trimmed()), comp17);

    // The foot is printed line by line across two blocks: the carrier from column 10, the driver
    // and vehicle from column 78. All of it comes from the current row of the list.
    esq(36, 10, texto(form, "RAZAO_SOCIAL_TRANSPORTADORA"));
    esq(36, 78, texto(form, "NOME_MOTORISTA"));
    esq(37, 10, texto(form, "ENDERECO_TRANSPORTADORA"));
    esq(37, 78, texto(form, "CNH_MOTORISTA"));
    esq(37, 105, texto(form, "RG_MOTORISTA"));
    esq(38, 10, texto(form, "CIDADE_TRANSPORTADORA"));
    esq(38, 78, texto(form, "PLACA"));
    esq(38, 112, texto(form, "PLACA_CARRETA"));
    esq(39, 10, texto(form, "CGC_TRANSPORTADORA"));
    esq(39, 47, texto(form, "TELEFONE_TRANSPORTADORA"));
    esq(39, 78, texto(form, "CIDADE_PLACA"));
    esq(40, 78, texto(form, "FONE_MOTORISTA"));
    esq(40, 105, texto(form, "CPF_MOTORISTA"));
}

} // namespace freightprint
