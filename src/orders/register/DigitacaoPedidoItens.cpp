// The list's item level: the items of every order the list shows, under their order.
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/MasterDetailGrid.h"

namespace {

using platform::lit;

// The orders listed are the work-table rows of this key.
constexpr int kChaveItens = 38;

// Unit 'U' means QUANTIDADE counts pieces, otherwise it is weight. With a net weight of 2.5, 10
// pieces give QUANTIDADE_PESO_PEDIDO 25, and a weight of 25 gives QUANTIDADE_UND_PEDIDO 10. NULLIF
// turns a zero divisor into an empty result instead of an error. PESO_LIQUIDO prefers the weighed
// quantity once the item is expedited, and before that estimates from the average stock weight or
// the product's own. CONFIG_TORVA is joined without a key, so it must hold one row: a second would
// double the items, and an empty table would hide them.
const char* const kItemPedido =
    R"(SELECT /*PRG# 0263*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,
       PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,
       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN 0 WHEN PR.PERMITE_PESO_PADRAO = 1 THEN 0 ELSE PR.PESO_BRUTO END FAIXA_LIMITE,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE, I.TIPO_UNIDADE_MEDIDA, I.EXPEDIDO,
       I.QUANTIDADE, I.QUANTIDADE_ORIGINAL, NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0)) QUANTIDADE_UND_PEDIDO,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * PR.PESO_LIQUIDO, I.QUANTIDADE) QUANTIDADE_PESO_PEDIDO,
       I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_EXPEDIDO PESADO_UND, I.QUANTIDADE_PESO PESADO_PESO,
       NVL(CASE WHEN P.TIPO_FRETE = 'F' THEN I.QUANTIDADE_PESO_BRUTO
                WHEN P.TIPO_FRETE = 'C' AND NVL(I.QUANTIDADE_PESO_BRUTO, 0) <> 0 THEN I.QUANTIDADE_PESO_BRUTO
                WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
                ELSE I.QUANTIDADE END, I.QUANTIDADE_PESO) PESO,
       CASE WHEN I.EXPEDIDO = 1 AND I.QUANTIDADE_PESO > 0 THEN I.QUANTIDADE_PESO
            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)
            ELSE I.QUANTIDADE END PESO_LIQUIDO,
       I.VALOR_UNITARIO,
       TORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO, I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_PESO, I.VALOR_UNITARIO,
           I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE, I.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA,
           PR.PESO_LIQUIDO, CFG.CODIGO_PAIS_EMPRESA, :CODIGO_INDICE, CFG.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,
       (SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO_LOG L
         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND L.LIBERACAO = 1) LIBERADO,
       (SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO_LOTE LT
         WHERE LT.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE,
       PR.ROMANEIO_COMPOSICAO COMPOSICAO,
       CASE WHEN PR.ROMANEIO_COMPOSICAO = 0
                 AND EXISTS (SELECT 1 FROM TORVA_VEN.COMPOSICAO C
                              INNER JOIN TORVA_MAT.ALMOXARIFADO A ON A.ID_ALMOXARIFADO = C.ID_ALMOXARIFADO
                              WHERE C.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
                                AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA) THEN 1 ELSE 0 END CAPOTE,
       PR.PESO_MINIMO_EXPEDICAO, PR.CODIGO_MATERIAL,
       CASE WHEN I.TIPO_UNIDADE_MEDIDA <> 'U' THEN I.QUANTIDADE
            WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO
            ELSE I.QUANTIDADE * PR.PESO_BRUTO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END PESO_BRUTO
  FROM TORVA_VEN.ITEM_PEDIDO I
 INNER JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
 INNER JOIN TORVA.CONFIG_TORVA CFG ON 1 = 1
 WHERE I.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM TORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)
/*FILTRO*/
 ORDER BY I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO)";

} // namespace

// Pairs each field with its caption, in display order. The names must match columns or aliases of
// kItemPedido, so renaming an alias there means changing it here too. The statement returns more
// fields than are shown.
std::vector<platform::ui::GridColumn> TF_DigitacaoPedido::colunasItens()
{
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_PRODUTO", "Produto"}, {"NOME", "Descrição"},
        {"QUANTIDADE", "Quantidade"},  {"PESO_LIQUIDO", "Peso"},
        {"TIPO_UNIDADE", "Und."},      {"VALOR_UNITARIO", "Unitário"},
        {"VALOR_TOTAL", "Total"},      {"QUANTIDADE_ORIGINAL", "Qtde Original"},
    };
    std::vector<platform::ui::GridColumn> out;
    for (const auto& [campo, titulo] : colunas) {
        platform::ui::GridColumn c(lit(campo));
        c.caption = QString::fromUtf8(titulo);
        out.push_back(c);
    }
    return out;
}

// Reloads the items of the whole list with one query: the listed orders go to the work table, and
// the statement selects by that key. The grid then attaches the items to their orders through
// SEQUENCIAL_PEDIDO.
void TF_DigitacaoPedido::AtualizaItensPedido()
{
    // Closing comes before the empty test, so a search without results also removes the items of
    // the previous one.
    Q_ItemPedido->close();
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    // The current row is remembered here and set again at the end, so the reload leaves the user
    // on the same order.
    const int atual = MainTable->currentRow();
    const int f = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    // Without this, orders of the previous search would stay under the key and their items would
    // be fetched as well.
    LimpaClausulaIn(kChaveItens);
    for (int row = 0; row < MainTable->viewRowCount(); ++row)
        InsereClausulaIn(kChaveItens, MainTable->valueAt(row, f));
    // SqlItemPedido may hold a changed form of the statement; empty, it falls back to kItemPedido.
    // A replacement must keep the CHAVE, CODIGO_INDICE and CODIGO_EMPRESA parameters, which are
    // bound next.
    Q_ItemPedido->setSqlText(SqlItemPedido.isEmpty() ? lit(kItemPedido) : SqlItemPedido);
    Q_ItemPedido->paramByName(QStringLiteral("CHAVE")).setAsInteger(kChaveItens);
    // Index and company are taken from the current order and serve the items of the whole list,
    // since the statement runs once.
    Q_ItemPedido->paramByName(QStringLiteral("CODIGO_INDICE"))
        .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_INDICE"))->value());
    Q_ItemPedido->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_ItemPedido->open();
    // The formats are set after the opening, when the result's fields are there to be found. The
    // part after the semicolon is for negatives, which appear in parentheses: three decimals for
    // quantities and weights, two for values.
    for (const char* campo : {"QUANTIDADE", "PESO_LIQUIDO", "QUANTIDADE_ORIGINAL"})
        Q_ItemPedido->fieldByName(lit(campo))->setDisplayFormat(QStringLiteral(",0.000;(,0.000)"));
    for (const char* campo : {"VALOR_UNITARIO", "VALOR_TOTAL"})
        Q_ItemPedido->fieldByName(lit(campo))->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    MainTable->setCurrentRow(atual);
}

// Gives FormShow the unchanged statement, with which it resets SqlItemPedido each time the screen
// is shown.
QString TF_DigitacaoPedido::sqlItemPedidoOriginal() { return lit(kItemPedido); }

// Lists the same constant that the screen runs, so an edit of the statement reaches the catalogue
// too.
platform::data::StatementList orders::catalogue::DigitacaoPedidoItens()
{
    return {{"TF_DigitacaoPedido.Q_ItemPedido", kItemPedido, platform::data::Runs::EveryOpening}};
}
