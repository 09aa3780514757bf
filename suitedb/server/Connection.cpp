#include "suitedb/server/Connection.h"

#include "suitedb/server/Values.h"

namespace suitedb {

namespace {
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void raise(sqlite3* db, int rc)
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    if (msg.startsWith(QLatin1String("ORA-")))
        throw std::runtime_error(msg.toStdString());
    switch (sqlite3_extended_errcode(db)) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: throw OraError(1, QStringLiteral("unique constraint violated (%1)").arg(msg));
    case SQLITE_CONSTRAINT_NOTNULL: throw OraError(1400, QStringLiteral("cannot insert NULL (%1)").arg(msg));
    default: break;
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw OraError(54, QStringLiteral("resource busy (%1)").arg(msg));
    throw std::runtime_error(msg.toStdString());
}

void prepare(sqlite3* db, const char* sql, const Args& args, Statement& s)
{
    const int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        raise(db, rc);
    for (size_t i = 0; i < args.size(); ++i)
        server::bindValue(s.stmt, int(i) + 1, args[i]);
}
} // namespace

void Connection::exec(const char* sql, const Args& args)
{
    Statement s;
    prepare(db_, sql, args, s);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(db_, rc);
}

QVariant Connection::value(const char* sql, const Args& args)
{
    Statement s;
    prepare(db_, sql, args, s);
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW)
        return server::columnValue(s.stmt, 0);
    if (rc != SQLITE_DONE)
        raise(db_, rc);
    return {};
}

std::vector<std::vector<QVariant>> Connection::rows(const char* sql, const Args& args)
{
    Statement s;
    prepare(db_, sql, args, s);
    std::vector<std::vector<QVariant>> out;
    int rc;
    const int n = sqlite3_column_count(s.stmt);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int c = 0; c < n; ++c)
            row.push_back(server::columnValue(s.stmt, c));
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        raise(db_, rc);
    return out;
}

void Connection::recordCall(const QString& routine, const QString& argsJson)
{
    // A connection on a file that is no suite database (no log table) simply keeps no record.
    if (sqlite3_table_column_metadata(db_, "main", "SUITEDB_CALL_LOG", "ROUTINE", nullptr, nullptr, nullptr, nullptr,
                                      nullptr)
        != SQLITE_OK)
        return;
    exec("INSERT INTO main.SUITEDB_CALL_LOG (ROUTINE, USERNAME, ARGS, CALLED_AT) VALUES (?, ?, ?, ?)",
         {routine, user.isEmpty() ? QVariant() : QVariant(user), argsJson, serverNow()});
}

} // namespace suitedb
