// torva_ven.pkg_tabela_preco.preco_minimo gives the lowest price at which a product may be sold under a table,
// condition, client and region; the stand-in answers the lowest TORVA_VEN.ITEM_PRECO price of the table and
// product for that condition (or without one), else of any condition, null when the table lacks the product.
// VALOR_UNITARIO_TABELA answers the price of the product's row for the condition (else without one).
// PPL_TABELA_PRECO is the price row of an order item: the stand-in reads the ITEM_PRECO row of the condition
// (else without one, else the first), adds the quantity tier of a table whose price varies with the quantity
// sold, the customer's price release valid on the date (the item's own first), and the FIFO campaign price;
// it knows no base tables. No price row: no row.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgTabelaPreco()
{
    const std::vector<Param> params{{QStringLiteral("P_SEQUENCIAL_TABELA_PRECO")},
                                    {QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                                    {QStringLiteral("P_CODIGO_EMPRESA")},
                                    {QStringLiteral("P_CODIGO_CLIENTE")},
                                    {QStringLiteral("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                    {QStringLiteral("P_DATA")},
                                    {QStringLiteral("P_SEQUENCIAL_LINHA")},
                                    {QStringLiteral("P_SEQUENCIAL_REGIAO_VENDA")},
                                    {QStringLiteral("P_CODIGO_REPRESENTANTE"), Mode::In, true}};
    registerFunction(QStringLiteral("TORVA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO"), params, "NUMBER",
                     [](Connection& c, const Args& a) -> QVariant {
                         const QVariant paraCondicao =
                             c.value("SELECT MIN(PRECO) FROM TORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ? "
                                     "AND SEQUENCIAL_PRODUTO = ? AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL "
                                     "OR SEQUENCIAL_CONDICAO_PAGAMENTO = ?)",
                                     {a[0], a[1], a[4]});
                         if (!paraCondicao.isNull())
                             return paraCondicao;
                         return c.value("SELECT MIN(PRECO) FROM TORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = ? "
                                        "AND SEQUENCIAL_PRODUTO = ?",
                                        {a[0], a[1]});
                     });
}

namespace {

const char* const kLinhaPreco =
    R"(SELECT NVL(I.VENDA_LIBERADA, 0), NVL(I.PRECO, 0), NVL(I.PRECO_MINIMO_TABELA, NVL(I.PRECO, 0)),
       NVL(I.PRECO_MAXIMO, 0), NVL(I.PRECO_ACORDO, 0), NVL(I.PRECO_PROMOCAO, 0), NVL(I.PESO_MINIMO_NEGOCIADO, 0),
       CASE WHEN NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) = 1 AND V.SEQUENCIAL_PRODUTO IS NOT NULL THEN
            CASE WHEN ?3 <= V.FAIXA1 OR V.FAIXA2 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA, 0)
                 WHEN ?3 <= V.FAIXA2 OR V.FAIXA3 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA2, 0)
                 WHEN ?3 <= V.FAIXA3 OR V.FAIXA4 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA3, 0)
                 WHEN ?3 <= V.FAIXA4 OR V.FAIXA5 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA4, 0)
                 WHEN ?3 <= V.FAIXA5 OR V.FAIXA6 IS NULL THEN NVL(V.VLR_DESCONTO_FAIXA5, 0)
                 ELSE NVL(V.VLR_DESCONTO_FAIXA6, 0) END
       ELSE 0 END
  FROM TORVA_VEN.ITEM_PRECO I
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO
  LEFT JOIN TORVA_VEN.TABELA_PRECO_VARIACAO V ON V.SEQUENCIAL_TABELA_PRECO = I.SEQUENCIAL_TABELA_PRECO
                                             AND V.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_TABELA_PRECO = ?1 AND I.SEQUENCIAL_PRODUTO = ?2
 ORDER BY CASE WHEN I.SEQUENCIAL_CONDICAO_PAGAMENTO = ?4 THEN 0 WHEN I.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL THEN 1
          ELSE 2 END, I.SEQUENCIAL_ITEM_PRECO)";

const char* const kPrecoLiberado = R"(SELECT L.PRECO_LIBERADO FROM TORVA_VEN.LIBERACAO_PRECO L
 WHERE L.SEQUENCIAL_PRODUTO = ?2 AND NVL(L.VENDA_LIBERADA, 1) = 1
   AND ((?5 IS NOT NULL AND L.SEQUENCIAL_ITEM_PEDIDO = ?5)
        OR (L.SEQUENCIAL_ITEM_PEDIDO IS NULL AND L.CODIGO_CLIENTE = ?3 AND L.SEQUENCIAL_TABELA_PRECO = ?1
            AND TRUNC(?4) >= TRUNC(L.DATA_VENCIMENTO) AND TRUNC(?4) <= TRUNC(NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO))))
 ORDER BY CASE WHEN L.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END, L.ID_LIBERACAO_PRECO DESC)";

std::vector<std::vector<QVariant>> pplTabelaPreco(Connection& c, const Args& a)
{
    // a: 0 table, 1 product, 2 company, 3 customer, 4 condition, 5 date, ..., 12 quantity, 13 item, 14 campaign
    const auto linhas = c.rows(kLinhaPreco, {a[0], a[1], a[12].isNull() ? QVariant(0) : a[12], a[4]});
    if (linhas.empty())
        return {};
    const auto& l = linhas.front();
    const double minimoTabela = l[2].toDouble();
    const QVariant liberado = c.value(kPrecoLiberado, {a[0], a[1], a[3], a[5], a[13]});
    const QVariant fifo = a[14].isNull() ? QVariant()
                                         : c.value("SELECT PRECO FROM TORVA_VEN.ITEM_CAMPANHA_FIFO "
                                                   "WHERE ID_CAMPANHA_FIFO = ?1 AND SEQUENCIAL_PRODUTO = ?2",
                                                   {a[14], a[1]});
    const double faixa = l[7].toDouble();
    return {{
        l[0],                                         // VENDA_LIBERADA
        fifo.isNull() ? QVariant(0.0) : fifo,         // PRECO_FIFO
        minimoTabela,                                 // PRECO_MINIMO_TABELA
        l[1].toDouble() + faixa,                      // PRECO_TABELA
        liberado.isNull() ? QVariant(0.0) : liberado, // PRECO_LIBERADO
        l[4],                                         // PRECO_ACORDO
        l[3],                                         // PRECO_MAXIMO
        l[6],                                         // PESO_MINIMO_NEGOCIADO
        0,                                            // TABELA_PRECO_BASE
        QVariant(),                                   // SEQUENCIAL_PRODUTO_BASE
        QVariant(),                                   // NUMERO_TABELA_BASE
        0.0,                                          // PRECO_BASE
        l[5],                                         // PRECO_PROMOCAO
        minimoTabela + faixa,                         // PRECO_MINIMO
    }};
}

} // namespace

void registerTorvaVenPkgTabelaPrecoItem()
{
    registerFunction(QStringLiteral("TORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"),
                     {{QStringLiteral("P_SEQUENCIAL_TABELA_PRECO")},
                      {QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                      {QStringLiteral("P_SEQUENCIAL_LINHA")},
                      {QStringLiteral("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
                      {QStringLiteral("P_CODIGO_CLIENTE")},
                      {QStringLiteral("P_SEQUENCIAL_REGIAO_VENDA")}},
                     "NUMBER", [](Connection& c, const Args& a) -> QVariant {
                         return c.value(
                             "SELECT I.PRECO FROM TORVA_VEN.ITEM_PRECO I "
                             "WHERE I.SEQUENCIAL_TABELA_PRECO = ?1 AND I.SEQUENCIAL_PRODUTO = ?2 "
                             "AND (I.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR I.SEQUENCIAL_CONDICAO_PAGAMENTO = ?3) "
                             "ORDER BY I.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL, I.SEQUENCIAL_ITEM_PRECO",
                             {a[0], a[1], a[3]});
                     });
    std::vector<Param> ppl;
    for (const char* p : {"P_SEQ_TABELA_PRECO", "P_SEQ_PRODUTO", "P_CODIGO_EMPRESA", "P_CODIGO_CLIENTE",
                          "P_SEQ_CONDICAO_PAGAMENTO", "P_DATA", "P_SEQUENCIAL_LINHA", "P_SEQUENCIAL_REGIAO_VENDA",
                          "P_CODIGO_REPRESENTANTE", "P_SEQ_ESPECIE_COBRANCA", "P_ID_SECAO_COMERCIAL", "P_PESO",
                          "P_QUANTIDADE_PREVISTA", "P_SEQUENCIAL_ITEM_PEDIDO", "P_ID_CAMPANHA_FIFO"})
        ppl.push_back({QLatin1String(p)});
    registerTableFunction(
        QStringLiteral("TORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO"), std::move(ppl),
        {QStringLiteral("VENDA_LIBERADA"), QStringLiteral("PRECO_FIFO"), QStringLiteral("PRECO_MINIMO_TABELA"),
         QStringLiteral("PRECO_TABELA"), QStringLiteral("PRECO_LIBERADO"), QStringLiteral("PRECO_ACORDO"),
         QStringLiteral("PRECO_MAXIMO"), QStringLiteral("PESO_MINIMO_NEGOCIADO"), QStringLiteral("TABELA_PRECO_BASE"),
         QStringLiteral("SEQUENCIAL_PRODUTO_BASE"), QStringLiteral("NUMERO_TABELA_BASE"), QStringLiteral("PRECO_BASE"),
         QStringLiteral("PRECO_PROMOCAO"), QStringLiteral("PRECO_MINIMO")},
        pplTabelaPreco);
    // The gross weight of a quantity: the product's gross weight per unit times the units, else the weight.
    registerFunction(QStringLiteral("TORVA_VEN.PESO_BRUTO_PRODUTO"),
                     {{QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                      {QStringLiteral("P_PESO")},
                      {QStringLiteral("P_TARA")},
                      {QStringLiteral("P_QUANTIDADE")}},
                     "NUMBER", [](Connection& c, const Args& a) -> QVariant {
                         const QVariant bruto =
                             c.value("SELECT PESO_BRUTO FROM TORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?1", {a[0]});
                         if (bruto.toDouble() > 0 && a[3].toDouble() > 0)
                             return bruto.toDouble() * a[3].toDouble();
                         return a[1];
                     });
}

} // namespace suitedb::routines
