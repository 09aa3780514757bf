// The server's entry into every SQLite connection of the process (sqlite3_auto_extension).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Builtins.h"
#include "suitedb/server/CallRecord.h"
#include "suitedb/server/Connection.h"
#include "suitedb/server/FolderFiles.h"
#include "suitedb/server/NumberColumns.h"
#include "suitedb/server/Registry.h"
#include "suitedb/suitedb.h"

#include <mutex>

namespace suitedb {

namespace {

int serverEntry(sqlite3* db, const char** errorMessage, const sqlite3_api_routines*)
{
    // As on Oracle, a double-quoted word is a name, never a text: an unknown column must fail.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    auto* connection = new Connection(db);
    int rc = server::registerSessionFunctions(db, connection); // owns connection from here on
    if (rc == SQLITE_OK)
        rc = server::registerOracleBuiltins(db, connection);
    if (rc == SQLITE_OK)
        rc = server::registerRoutines(db, connection);
    if (rc == SQLITE_OK)
        rc = server::registerCallRecord(db);
    if (rc == SQLITE_OK)
        rc = server::registerNumberColumns(db);
    // The private tables read the schema: a file another connection holds is waited for from the opening on,
    // not only once the client sets its own wait.
    sqlite3_busy_timeout(db, server::kBusyTimeoutMs);
    if (rc == SQLITE_OK)
        rc = server::createPrivateTables(db);
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage = sqlite3_mprintf("suitedb: %s", sqlite3_errmsg(db));
    return rc;
}

} // namespace

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        routines::registerAll();
        const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(serverEntry));
        if (rc != SQLITE_OK)
            throw Error("suitedb: cannot register the SQLite auto-extension");
    });
}

} // namespace suitedb
