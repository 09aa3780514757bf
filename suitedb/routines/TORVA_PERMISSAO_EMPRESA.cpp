// TORVA.PERMISSAO_EMPRESA tells whether the session user may work on a company (1 yes, 0 no); the stand-in
// answers 1 for every company of TORVA_FIS.EMPRESA and 0 for an unknown code.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaPermissaoEmpresa()
{
    registerFunction(QStringLiteral("TORVA.PERMISSAO_EMPRESA"), {{QStringLiteral("P_CODIGO_EMPRESA")}}, "INTEGER",
                     [](Connection& c, const Args& a) -> QVariant {
                         const QVariant found =
                             c.value("SELECT 1 FROM TORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?", {a[0]});
                         return qint64(found.isNull() ? 0 : 1);
                     });
}

} // namespace suitedb::routines
