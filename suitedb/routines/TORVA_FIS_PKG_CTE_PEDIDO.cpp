// TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE gives the balance still open on a transport-bill order; the
// stand-in answers the SALDO column of TORVA_FIS.CTE_PEDIDO (0 for an unknown order).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaFisPkgCtePedido()
{
    registerFunction(QStringLiteral("TORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE"), {{QStringLiteral("P_ID_CTE_PEDIDO")}},
                     "NUMBER", [](Connection& c, const Args& a) -> QVariant {
                         const QVariant saldo =
                             c.value("SELECT NVL(SALDO, 0) FROM TORVA_FIS.CTE_PEDIDO WHERE ID_CTE_PEDIDO = ?", {a[0]});
                         return saldo.isNull() ? QVariant(qint64(0)) : saldo;
                     });
}

} // namespace suitedb::routines
