// TORVA_FRO.DESCRICAO_EQUIPAMENTO describes a vehicle of the fleet; the stand-in gives the DESCRICAO of
// TORVA_FRO.EQUIPAMENTO (null for an unknown code).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaFro()
{
    registerFunction(QStringLiteral("TORVA_FRO.DESCRICAO_EQUIPAMENTO"), {{QStringLiteral("P_CODIGO_EQUIPAMENTO")}},
                     "VARCHAR2", [](Connection& c, const Args& a) {
                         return c.value("SELECT DESCRICAO FROM TORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = ?",
                                        {a[0]});
                     });
}

} // namespace suitedb::routines
