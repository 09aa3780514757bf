// TORVA.PKG_RPL switches the session's replication mode on and off around writes that the suite's
// replication must not echo; the stand-in keeps the mode on the session (the call log records both calls).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaPkgRpl()
{
    registerProcedure(QStringLiteral("TORVA.PKG_RPL.ENABLE_REPLICATION_MODE"), {},
                      [](Connection& c, Args&) { c.replicationMode = true; });
    registerProcedure(QStringLiteral("TORVA.PKG_RPL.DISABLE_REPLICATION_MODE"), {},
                      [](Connection& c, Args&) { c.replicationMode = false; });
}

} // namespace suitedb::routines
