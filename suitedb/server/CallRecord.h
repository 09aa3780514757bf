#pragma once
// The record of the stand-ins' calls that a test asks for (suitedb::recordCalls): kept in the process's memory
// per database, never written to it, and read on each connection as the table main.SUITEDB_CALL_LOG.
#include <QString>
#include <sqlite3.h>

namespace suitedb::server {

// Whether any database of the process keeps a record; a call costs nothing more while none does.
bool recordingCalls();
// One call made on the connection, kept when its database keeps a record.
void recordCall(sqlite3* db, const QString& routine, const QString& user, const QString& argsJson);
// SUITEDB_CALL_LOG on one connection: (ID, ROUTINE, USERNAME, ARGS, CALLED_AT) in the order of the calls;
// DELETE empties it.
int registerCallRecord(sqlite3* db);

} // namespace suitedb::server
