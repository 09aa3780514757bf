// TORVA.PKG_TORVA keeps the session's company and answers the screen rights of the session user; the
// stand-in keeps the company per connection and reads the rights of (user, current screen) from
// main.SUITEDB_RIGHT (no row: nothing denied).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"
#include "suitedb/server/Values.h"

namespace suitedb::routines {

namespace {

QVariant denied(Connection& c, const char* column)
{
    if (c.user.isEmpty() || c.screen.isEmpty())
        return qint64(0);
    const QString sql = QStringLiteral("SELECT NVL(%1, 0) FROM main.SUITEDB_RIGHT WHERE USERNAME = ? AND SCREEN = ?")
                            .arg(QLatin1String(column));
    const QVariant v = c.value(sql.toUtf8().constData(), {c.user, c.screen});
    return qint64(v.isNull() ? 0 : v.toLongLong());
}

} // namespace

void registerTorvaPkgTorva()
{
    registerProcedure(QStringLiteral("TORVA.PKG_TORVA.SET_EMPRESA"), {{QStringLiteral("P_EMPRESA")}},
                      [](Connection& c, Args& a) {
                          c.empresa = a[0].isNull() ? QVariant() : QVariant(qint64(server::toNumber(a[0])));
                      });
    registerFunction(QStringLiteral("TORVA.PKG_TORVA.GET_EMPRESA"), {}, "INTEGER",
                     [](Connection& c, const Args&) { return c.empresa; });
    registerFunction(QStringLiteral("TORVA.PKG_TORVA.GET_NO_INSERT"), {}, "INTEGER",
                     [](Connection& c, const Args&) { return denied(c, "NO_INSERT"); });
    registerFunction(QStringLiteral("TORVA.PKG_TORVA.GET_NO_UPDATE"), {}, "INTEGER",
                     [](Connection& c, const Args&) { return denied(c, "NO_UPDATE"); });
    registerFunction(QStringLiteral("TORVA.PKG_TORVA.GET_NO_DELETE"), {}, "INTEGER",
                     [](Connection& c, const Args&) { return denied(c, "NO_DELETE"); });
}

} // namespace suitedb::routines
