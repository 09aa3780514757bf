/*
 * Asks SQLite how it would run a statement, and runs single native statements for their first
 * value. queryPlan() takes the program's own SQL and sends it through the connection's rewrite
 * first, while nativeValue() expects text already in SQLite's dialect. Both prepare a statement of
 * their own, bind it with bindAll() and must finalize it themselves.
 */
#include "platform/data/QueryPlan.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/data/SqlParams.h"
#include "platform/data/detail/Connection.h"

#include <sqlite3.h>

namespace platform::data {

namespace {

void bindAll(sqlite3_stmt* st, const ParsedSql& parsed, const PlanValues& values)
{
    // SQLite counts parameters from 1 and names from 0, hence i - 1. The lookup is by upper-case
    // name to match the keys of PlanValues; a missing name yields an invalid value, bound as NULL.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        detail::bindValue(st, i, i <= parsed.names.size() ? values.value(parsed.names[i - 1].toUpper()) : QVariant());
}

} // namespace

std::vector<StatementPlan> queryPlan(Session& session, const QString& oracleSql, const PlanValues& values)
{
    detail::Connection& conn = session.connection();
    if (!conn.isSqlite())
        throw DatabaseError(QStringLiteral("Query plans are read on SQLite only"), oracleSql);
    std::vector<StatementPlan> plans;
    for (const QString& text : conn.rewrite(oracleSql)) {
        // EXPLAIN QUERY PLAN has nothing to show for these, so they get no entry in the result.
        if (text.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0)
            continue;
        // Numbered placeholders make parameter i stand for name i, which bindAll() relies on.
        const ParsedSql parsed = parseSqlParams(text, PlaceholderStyle::Numbered);
        sqlite3_stmt* st = conn.prepareFresh(QStringLiteral("EXPLAIN QUERY PLAN ") + parsed.text);
        StatementPlan plan;
        plan.sqliteText = text;
        // A text with no statement in it still gets an entry, with no rows.
        if (st) {
            bindAll(st, parsed, values);
            int rc;
            // Columns 0, 1 and 3 of the output are the id, the parent and the description; column
            // 2 is not used.
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                plan.rows.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))});
            // Finalized before the failure is raised, so the handle is not left behind.
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                conn.raise(text);
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

QVariant nativeValue(Session& session, const QString& sqliteText, const PlanValues& values)
{
    detail::Connection& conn = session.connection();
    if (!conn.isSqlite())
        throw DatabaseError(QStringLiteral("Native statements run on SQLite only"), sqliteText);
    const ParsedSql parsed = parseSqlParams(sqliteText, PlaceholderStyle::Numbered);
    sqlite3_stmt* st = conn.prepareFresh(parsed.text);
    if (!st)
        return {};
    bindAll(st, parsed, values);
    QVariant value;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER: value = qlonglong(sqlite3_column_int64(st, 0)); break;
        case SQLITE_FLOAT: value = sqlite3_column_double(st, 0); break;
        case SQLITE_NULL: break;
        // Blobs land here too and are read as text up to the first zero byte.
        default: value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
    }
    // The value was copied out above, since column pointers die with the statement.
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        conn.raise(sqliteText);
    return value;
}

} // namespace platform::data
