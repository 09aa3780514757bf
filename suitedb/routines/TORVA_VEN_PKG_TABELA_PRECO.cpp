// torva_ven.pkg_tabela_preco.preco_minimo gives the lowest price at which a product may be sold under a table,
// condition, client and region; the stand-in answers the lowest TORVA_VEN.ITEM_PRECO price of the table and
// product for that condition (or without one), else of any condition, null when the table lacks the product.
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
    registerFunction(QStringLiteral("TORVA_VEN.PKG_TABELA_PRECO.PRECO_MINIMO"), params,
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

} // namespace suitedb::routines
