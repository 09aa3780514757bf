// TORVA_FIN.PKG_ESPECIE_COBRANCA decides from the species' and the payment condition's rules whether a payment
// species may be used with a condition; the stand-in allows every pair but those listed in
// main.SUITEDB_ESPECIE_RECUSADA (1 allowed, 0 refused).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaFinPkgEspecieCobranca()
{
    registerFunction(QStringLiteral("TORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA"),
                     {{QStringLiteral("P_ID_ESPECIE_COBRANCA")}, {QStringLiteral("P_SEQUENCIAL_CONDICAO_PAGAMENTO")}},
                     "INTEGER", [](Connection& c, const Args& a) {
                         const QVariant recusada =
                             c.value("SELECT 1 FROM main.SUITEDB_ESPECIE_RECUSADA "
                                     "WHERE ID_ESPECIE_COBRANCA = ? AND SEQUENCIAL_CONDICAO_PAGAMENTO = ?",
                                     {a[0], a[1]});
                         return QVariant(recusada.isNull() ? 1 : 0);
                     });
}

} // namespace suitedb::routines
