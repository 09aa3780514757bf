#include "platform/data/QueryPlan.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/data/SqlParams.h"
#include "platform/data/detail/Connection.h"

#include <sqlite3.h>

namespace platform::data {

std::vector<StatementPlan> queryPlan(Session& session, const QString& oracleSql)
{
    detail::Connection& conn = session.connection();
    if (!conn.isSqlite())
        throw DatabaseError(QStringLiteral("Query plans are read on SQLite only"), oracleSql);
    std::vector<StatementPlan> plans;
    for (const QString& text : conn.rewrite(oracleSql)) {
        if (text.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
            continue;
        const ParsedSql parsed = parseSqlParams(text, PlaceholderStyle::Numbered);
        sqlite3_stmt* st = conn.prepareFresh(QStringLiteral("EXPLAIN QUERY PLAN ") + parsed.text);
        StatementPlan plan;
        plan.sqliteText = text;
        if (st) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
                sqlite3_bind_null(st, i);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                plan.rows.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))});
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                conn.raise(text);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

} // namespace platform::data
