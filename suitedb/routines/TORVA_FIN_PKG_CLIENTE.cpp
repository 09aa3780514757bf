// TORVA_FIN.PKG_CLIENTE computes a customer's credit figures (limit, open debt, pending orders) from its
// receivables and orders; the stand-in reads them from main.SUITEDB_CREDITO_CLIENTE, 0 for a customer
// without a row.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

namespace {

QVariant figura(Connection& c, const char* sql, const QVariant& cliente)
{
    const QVariant v = c.value(sql, {cliente});
    return v.isNull() ? QVariant(0.0) : v;
}

} // namespace

void registerTorvaFinPkgCliente()
{
    const std::vector<Param> cliente{{QStringLiteral("P_CODIGO_CLIENTE")}};
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO"), cliente, [](Connection& c, const Args& a) {
        return figura(c, "SELECT LIMITE_CREDITO FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?", a[0]);
    });
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.VALOR_DEBITO"), cliente, [](Connection& c, const Args& a) {
        return figura(c, "SELECT VALOR_DEBITO FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?", a[0]);
    });
    // The two further arguments narrow the orders in the suite (0, 0: all of them); the stand-in ignores them.
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES"),
                     {{QStringLiteral("P_CODIGO_CLIENTE")},
                      {QStringLiteral("P_SEQUENCIAL_PEDIDO"), Mode::In, true},
                      {QStringLiteral("P_CODIGO_EMPRESA"), Mode::In, true}},
                     [](Connection& c, const Args& a) {
                         return figura(c, "SELECT PEDIDOS_PENDENTES FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?",
                                       a[0]);
                     });
}

} // namespace suitedb::routines
