// The Colmisto edition: 36 lines, every text in the job's default pitch; the payer cross moves with the
// type of the receivables of the invoice that bills the freight.
#include "freightprint/FreightEditions.h"
#include "freightprint/FreightListForm.h"
#include "freightprint/FreightParties.h"
#include "freightprint/Statements.h"
#include "platform/data/Query.h"

namespace freightprint {

namespace {

// Goes from the invoice to its receivables and from each of those to its kind of collection.
// Several receivables of one type give a single row; mixed types give one row for each type.
const char* const kTipoEspecieCobranca = R"(
SELECT DISTINCT E.TIPO
  FROM TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,
       TORVA_FIN.TITULO_RECEBER T,
       TORVA_FIN.ESPECIE_COBRANCA E
 WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO = R.SEQUENCIAL_TITULO
   AND E.CODIGO_ESPECIE = T.CODIGO_ESPECIE
)";

// The type of the first row (the query has no order), "AV" when the invoice has no receivables.
QString tipoEspecieCobranca(FreightListForm& form, platform::data::Session& db)
{
    platform::data::Query q(&db);
    q.setSqlText(QString::fromLatin1(kTipoEspecieCobranca));
    platform::data::Field* nota = form.Q_Fretes().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA_FRETE"));
    platform::data::Param& p = q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    // The number is set first and then cleared when the bill has no freight invoice, leaving a
    // null parameter. In SQL nothing equals null, so the query finds no row and the answer is
    // "AV".
    p.setAsFloat(nota->asFloat());
    if (nota->isNull())
        p.clear();
    q.open();
    return q.eof() ? QStringLiteral("AV") : q.field(0)->asString();
}

// The type picks a pair of columns and the payer picks one of the two. "AV" with payer 0 gives
// column 24 and with payer 1 column 30; any other type, an empty one included, gives 50 or 57.
int colunaPagador(const QString& tipo, qint64 quemPaga)
{
    if (tipo == QLatin1String("AV"))
        return quemPaga == 0 ? 24 : 30;
    return quemPaga == 0 ? 50 : 57;
}

} // namespace

// Prints the row on which Q_Fretes stands, so the caller must have moved to the bill first. The
// positions are those of the pre-printed paper: changing a line or column moves the text out of
// its box.
void imprimePaginaColmisto(FreightListForm& form, platform::data::Session& db)
{
    const QString tipo = tipoEspecieCobranca(form, db);
    platform::report::TextPrinter& rd = form.RDprint1();
    // Both shorthands take the line before the column.
    auto esq = [&rd](int l, int c, const QString& t) { rd.ImpF(l, c, t); };
    auto dir = [&rd](int l, int c, const QString& t) { rd.ImpD(l, c, t); };

    esq(2, 120, texto(form, "CODIGO_NATUREZA_OPERACAO"));
    esq(3, 120, numero(form, "NUMERO_CTRC", "000000"));
    esq(4, 120, texto(form, "DATA_EMISSAO"));

    // The party is copied into plain strings, so it stays valid when destinatario reopens the
    // rural property query that both may use.
    const BillParty rem = remetente(form);
    esq(8, 12, texto(form, "NOME_REMETENTE"));
    esq(9, 12, rem.endereco);
    esq(10, 12, rem.cidade);
    esq(10, 60, rem.uf);
    esq(11, 12, rem.inscricao);
    esq(11, 41, rem.documento);

    const BillParty dest = destinatario(form);
    esq(8, 81, texto(form, "NOME_DESTINATARIO"));
    esq(9, 81, dest.endereco);
    esq(10, 81, dest.cidade);
    esq(10, 130, dest.uf);
    // The registration of a rural recipient starts one column further left, at 80 instead of 81.
    esq(11, dest.rural ? 80 : 81, dest.inscricao);
    esq(11, 110, dest.documento);

    esq(13, 12, texto(form, "NOME_CONSIGNATARIO"));
    esq(14, 12, texto(form, "ENDERECO_CONSIGNATARIO"));
    esq(15, 12, texto(form, "CIDADE_CONSIGNATARIO"));
    esq(15, 60, texto(form, "UF_CONSIGNATARIO"));

    // Only 0 selects the first column of the pair; every other value selects the second.
    const qint64 quemPaga = form.Q_Fretes().fieldByName(QStringLiteral("QUEMPAGA"))->asInteger();
    esq(17, colunaPagador(tipo, quemPaga), QStringLiteral("X"));

    dir(20, 11, numero(form, "PESO_FRETE", "0.00"));
    dir(20, 29, numero(form, "VALOR_SUBTOTAL", "0.00"));
    // These two cells have no field behind them and print a fixed zero, already written with the
    // Brazilian decimal comma.
    dir(20, 43, QStringLiteral("0,00"));
    dir(20, 56, QStringLiteral("0,00"));
    dir(20, 66, numero(form, "VALOR_DESPESAS", "0.00"));
    dir(20, 76, numero(form, "VALOR_OUTROS", "0.00"));
    dir(20, 94, numero(form, "VALOR_TOTAL", "0.00"));
    dir(20, 110, numero(form, "BASE_CALCULO", "0.00"));
    dir(20, 119, numero(form, "ALIQUOTA", "0.0"));
    dir(20, 132, numero(form, "VALOR_ICMS", "0.00"));

    esq(23, 3, texto(form, "DESCRICAO_NATUREZA"));
    esq(23, 25, numero(form, "QTDE_VOLUMES", "0"));
    esq(23, 37, texto(form, "ESPECIE"));
    dir(23, 63, numero(form, "PESO_FATURA", "0.00"));
    dir(23, 84, numero(form, "TOTAL_FATURA", "0.00"));

    esq(25, 3, numero(form, "NOTA_SAIDA_TRANSPORTADA", "000000"));
    // Trimming comes before the line breaks are replaced, so breaks at either end vanish instead
    // of turning into blanks. Inside the text a carriage return with a line feed becomes two
    // blanks.
    esq(28, 6, FreightListForm::RemoveQuebrasLinha(texto(form, "OBSERVACAO").trimmed()));
}

} // namespace freightprint

platform::data::StatementList freightprint::catalogue::ColmistoEdition()
{
    // The only statement of this edition; the other values on the page come from the form's own
    // queries.
    return {{"ColmistoEdition.TipoEspecieCobranca", kTipoEspecieCobranca}};
}
