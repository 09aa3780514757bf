// TORVA_VEN.PKG_PEDIDO.COMISSAO gives the agent's commission percentage for a product of an order priced
// from a table; the stand-in reads TORVA_VEN.COMISSAO_TABELA_PRODUTO: the row of the table (the order's
// when none is given) and product, else the order agent's default row, else null.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgPedidoComissao()
{
    registerFunction(
        QStringLiteral("TORVA_VEN.PKG_PEDIDO.COMISSAO"),
        {{QStringLiteral("P_SEQUENCIAL_PEDIDO")},
         {QStringLiteral("P_SEQUENCIAL_PRODUTO")},
         {QStringLiteral("P_SEQUENCIAL_TABELA_PRECO")}},
        "NUMBER", [](Connection& c, const Args& a) -> QVariant {
            const QVariant tabela = a[2].isNull() ? c.value("SELECT SEQUENCIAL_TABELA_PRECO FROM TORVA_VEN.PEDIDO "
                                                            "WHERE SEQUENCIAL_PEDIDO = ?",
                                                            {a[0]})
                                                  : a[2];
            const QVariant doItem = c.value("SELECT PERCENTUAL FROM TORVA_VEN.COMISSAO_TABELA_PRODUTO "
                                            "WHERE SEQUENCIAL_TABELA_PRECO = ? AND SEQUENCIAL_PRODUTO = ?",
                                            {tabela, a[1]});
            if (!doItem.isNull())
                return doItem;
            return c.value("SELECT C.PERCENTUAL FROM TORVA_VEN.COMISSAO_TABELA_PRODUTO C "
                           "INNER JOIN TORVA_VEN.PEDIDO P ON P.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE "
                           "WHERE P.SEQUENCIAL_PEDIDO = ? AND C.SEQUENCIAL_TABELA_PRECO IS NULL "
                           "AND C.SEQUENCIAL_PRODUTO IS NULL",
                           {a[0]});
        });
}

} // namespace suitedb::routines
