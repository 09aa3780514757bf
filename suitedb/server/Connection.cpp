/*
 * Runs SQL on the wrapped SQLite connection and turns failures into exceptions. exec, value and
 * rows share one path: prepare compiles the text and binds the arguments, the method steps the
 * statement, and a Statement on the stack finalizes it on return or throw. SQLite's failures to
 * compile or step end in raise, which picks the exception by the message.
 */
#include "suitedb/server/Connection.h"

#include "suitedb/server/CallRecord.h"
#include "suitedb/server/Values.h"

namespace suitedb {

namespace {
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void raise(sqlite3* db)
{
    // Copied before anything is thrown, as unwinding finalizes the caller's statement.
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    if (msg.startsWith(QLatin1String("ORA-")))
        throw std::runtime_error(msg.toStdString());
    // Constraint and lock failures become Oracle's errors in the client driver, as its own statements' do.
    throw server::EngineError(sqlite3_extended_errcode(db), msg.toStdString());
}

void prepare(sqlite3* db, const char* sql, const Args& args, Statement& s)
{
    // Only the first statement of the text is compiled; what follows it is ignored, since no tail
    // pointer is taken.
    const int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        raise(db);
    for (size_t i = 0; i < args.size(); ++i)
        server::bindValue(s.stmt, int(i) + 1, args[i]);
}
} // namespace

void Connection::exec(const char* sql, const Args& args)
{
    Statement s;
    prepare(db_, sql, args, s);
    int rc;
    // Rows are discarded, but stepping to the end lets all of the statement's effects happen.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raise(db_);
}

QVariant Connection::value(const char* sql, const Args& args)
{
    Statement s;
    prepare(db_, sql, args, s);
    const int rc = sqlite3_step(s.stmt);
    // Further rows are not stepped to; the destructor ends the statement.
    if (rc == SQLITE_ROW)
        return server::columnValue(s.stmt, 0);
    if (rc != SQLITE_DONE)
        raise(db_);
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
        raise(db_);
    return out;
}

bool Connection::recordsCalls() const { return server::recordingCalls(); }

void Connection::recordCall(const QString& routine, const QString& argsJson)
{
    if (recordsCalls())
        server::recordCall(db_, routine, user, argsJson);
}

} // namespace suitedb
