/*
 * Keeps, for each database asked for, a list of calls in process memory and shows it to SQL as an
 * eponymous virtual table. recordCalls opens a record for a folder; from then on recordCall
 * appends to it, finding it by the canonical path of the connection's main file, so that
 * connections of the process on one file share one record. A scan copies the list in xFilter and
 * walks the copy, while DELETE edits the list itself through xUpdate. One mutex guards the map and
 * its lists; the flag anyRecord is read without it.
 */
#include "suitedb/server/CallRecord.h"

#include "suitedb/server/Values.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace suitedb::server {

namespace {

struct Call {
    qint64 id = 0;
    QString routine;
    QString user;
    QString args;
    double calledAt = 0;
};

struct Record {
    qint64 lastId = 0; // an ID is never given again, as AUTOINCREMENT has it
    std::vector<Call> calls;
};

std::mutex& recordMutex()
{
    static std::mutex m;
    return m;
}

// By the canonical path of the database's main file.
std::map<QString, Record>& records()
{
    static std::map<QString, Record> r;
    return r;
}

// Goes from false to true and does not go back. It is only a cheap first test: recordCall still
// looks its database up under the lock, so relaxed order is enough.
std::atomic<bool> anyRecord{false};

QString recordKey(const QString& mainFile)
{
    // canonicalFilePath resolves symbolic links, and gives an empty string for a file that does
    // not exist; recordCalls takes the empty key as its sign that there is no database.
    return mainFile.isEmpty() ? QString() : QFileInfo(mainFile).canonicalFilePath();
}

QString recordKey(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    return recordKey(QString::fromUtf8(file ? file : ""));
}

// The calls of the connection's database, as they stand now.
std::vector<Call> callsOf(sqlite3* db)
{
    const QString key = recordKey(db);
    std::lock_guard lock(recordMutex());
    const auto it = records().find(key);
    return it == records().end() ? std::vector<Call>() : it->second.calls;
}

struct Table {
    sqlite3_vtab base{};
    sqlite3* db = nullptr;
};

struct Cursor {
    // SQLite hands back the address of base, and the reinterpret_casts rely on it being the first
    // member, here and in Table.
    sqlite3_vtab_cursor base{};
    std::vector<Call> calls;
    size_t row = 0;
};

// The order must match the columns declared in xConnect, as SQLite asks for them by position.
enum Column { Id, Routine, Username, Args, CalledAt };

int xConnect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**)
{
    const int rc = sqlite3_declare_vtab(
        db, "CREATE TABLE x(ID INTEGER PRIMARY KEY, ROUTINE VARCHAR2(100), USERNAME VARCHAR2(30), ARGS CLOB, "
            "CALLED_AT DATE)");
    if (rc != SQLITE_OK)
        return rc;
    auto* t = new Table;
    t->db = db;
    *out = &t->base;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<Table*>(vtab);
    return SQLITE_OK;
}

// Every call is read; they come in the order of their IDs.
int xBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    // Calls are appended with rising IDs and erased without reordering, so ORDER BY ID ascending
    // needs no sort. A negative column is the rowid, which is the same ID.
    if (info->nOrderBy == 1 && (info->aOrderBy[0].iColumn == Id || info->aOrderBy[0].iColumn < 0)
        && !info->aOrderBy[0].desc)
        info->orderByConsumed = 1;
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = &(new Cursor)->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cur)
{
    delete reinterpret_cast<Cursor*>(cur);
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor* cur, int, const char*, int, sqlite3_value**)
{
    auto* c = reinterpret_cast<Cursor*>(cur);
    // A fresh copy for each scan: a DELETE that runs over this cursor erases from the record,
    // while the cursor's rows and its index stay as they were.
    c->calls = callsOf(reinterpret_cast<Table*>(cur->pVtab)->db);
    c->row = 0;
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* cur)
{
    ++reinterpret_cast<Cursor*>(cur)->row;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* cur)
{
    const auto* c = reinterpret_cast<Cursor*>(cur);
    return c->row >= c->calls.size() ? 1 : 0;
}

int xColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column)
{
    const Call& call = reinterpret_cast<Cursor*>(cur)->calls[reinterpret_cast<Cursor*>(cur)->row];
    switch (column) {
    case Id: sqlite3_result_int64(ctx, call.id); break;
    case Routine: setResult(ctx, call.routine); break;
    case Username: setResult(ctx, call.user); break;
    case Args: setResult(ctx, call.args); break;
    case CalledAt: sqlite3_result_double(ctx, call.calledAt); break;
    default: sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid)
{
    const auto* c = reinterpret_cast<Cursor*>(cur);
    *rowid = c->calls[c->row].id;
    return SQLITE_OK;
}

// A DELETE forgets the calls it names; the record is written by the calls alone.
int xUpdate(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64*)
{
    // One argument means a plain DELETE, with the rowid in argv[0]; an INSERT or UPDATE passes
    // more.
    if (argc != 1) {
        sqlite3_free(vtab->zErrMsg);
        vtab->zErrMsg = sqlite3_mprintf("SUITEDB_CALL_LOG is written by the stand-ins' calls alone");
        return SQLITE_READONLY;
    }
    const qint64 id = sqlite3_value_int64(argv[0]);
    const QString key = recordKey(reinterpret_cast<Table*>(vtab)->db);
    std::lock_guard lock(recordMutex());
    const auto it = records().find(key);
    if (it != records().end())
        std::erase_if(it->second.calls, [id](const Call& c) { return c.id == id; });
    return SQLITE_OK;
}

sqlite3_module callRecordModule()
{
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = nullptr; // eponymous only
    m.xConnect = xConnect;
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xDestroy = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    m.xUpdate = xUpdate;
    return m;
}

} // namespace

bool recordingCalls() { return anyRecord.load(std::memory_order_relaxed); }

void recordCall(sqlite3* db, const QString& routine, const QString& user, const QString& argsJson)
{
    const QString key = recordKey(db);
    std::lock_guard lock(recordMutex());
    const auto it = records().find(key);
    if (it == records().end())
        return;
    Record& r = it->second;
    r.calls.push_back({++r.lastId, routine, user, argsJson, serverNow()});
}

int registerCallRecord(sqlite3* db)
{
    // Static because SQLite keeps the pointer, not a copy, for as long as the module is
    // registered.
    static const sqlite3_module module = callRecordModule();
    return sqlite3_create_module_v2(db, "SUITEDB_CALL_LOG", &module, nullptr, nullptr);
}

} // namespace suitedb::server

namespace suitedb {

void recordCalls(const QString& folder)
{
    const QString key = server::recordKey(QDir(folder).filePath(QStringLiteral("main.db")));
    if (key.isEmpty())
        throw Error(QStringLiteral("suitedb: no database in %1 to record calls of").arg(folder).toStdString());
    std::lock_guard lock(server::recordMutex());
    // Asking twice for the same folder keeps the calls and the ID count already there.
    server::records().try_emplace(key);
    server::anyRecord = true;
}

} // namespace suitedb
