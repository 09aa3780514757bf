/*
 * Runs one SQLite statement many times: a constructor builds or takes the SQL, prepare() compiles
 * it and learns its parameter count, and row() then checks the number of values, binds them from
 * index 1 and steps. Bindings outlive a reset, so the width check keeps a short row from reusing a
 * value of the row before.
 */
#include "suitedb/generator/Statement.h"

#include "suitedb/suitedb.h"

#include <sqlite3.h>

namespace suitedb::generator {

// Only the table pointer is kept, so its text must outlive the statement; columns is read just
// here.
Statement::Statement(sqlite3* db, const char* table, const char* columns, bool orIgnore) : db_(db), table_(table)
{
    std::string sql =
        std::string(orIgnore ? "INSERT OR IGNORE INTO " : "INSERT INTO ") + table + " (" + columns + ") VALUES (";
    int width = 1;
    // One placeholder per comma-separated name: "A,B,C" has two commas, so width is 3 and the list
    // "?,?,?".
    for (const char* c = columns; *c; ++c)
        width += *c == ',';
    for (int i = 0; i < width; ++i)
        sql += i ? ",?" : "?";
    prepare(sql + ")");
}

Statement::Statement(sqlite3* db, const char* name, Sql sql) : db_(db), table_(name) { prepare(sql.text); }

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::prepare(const std::string& sql)
{
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
        fail("prepare");
    width_ = sqlite3_bind_parameter_count(stmt_);
}

void Statement::checkWidth(int n)
{
    if (n != width_)
        throw Error(std::string("suitedb-demo: ") + table_ + ": " + std::to_string(n) + " values for "
                    + std::to_string(width_) + " parameters");
}

void Statement::bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }

void Statement::bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }

void Statement::bind(int i, std::string_view v)
{
    // Stepped before the caller's text goes away; an empty text is stored as NULL, as Oracle would.
    if (v.empty())
        sqlite3_bind_null(stmt_, i);
    else
        sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_STATIC);
}

void Statement::bind(int i, Null) { sqlite3_bind_null(stmt_, i); }

void Statement::step()
{
    if (sqlite3_step(stmt_) != SQLITE_DONE) {
        // Copied before the reset, which may replace the connection's message.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt_);
        throw Error(std::string("suitedb-demo: write ") + table_ + ": " + message);
    }
    sqlite3_reset(stmt_);
    // A row skipped by INSERT OR IGNORE also steps to SQLITE_DONE and is counted.
    ++rows_;
}

void Statement::fail(const char* what)
{
    throw Error(std::string("suitedb-demo: ") + what + " " + table_ + ": " + sqlite3_errmsg(db_));
}

} // namespace suitedb::generator
