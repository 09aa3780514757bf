#pragma once
// The stand-ins' pipelined table functions in a connection (registerTableFunction in suitedb.h).
#include "suitedb/suitedb.h"

#include <sqlite3.h>

namespace suitedb::server {

// Makes every registered table function readable on one connection.
int registerTableFunctions(sqlite3* db, Connection* connection);

} // namespace suitedb::server
