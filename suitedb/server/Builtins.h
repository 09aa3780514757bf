#pragma once
// Registration of the server's SQL functions on one connection.
#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace suitedb {
class Connection;
}

namespace suitedb::server {

int registerOracleBuiltins(sqlite3* db, Connection* connection);   // NVL, DECODE, TO_CHAR, LIKE, ...
int registerSessionFunctions(sqlite3* db, Connection* connection); // ORA_LOGON, ORA_USER, sequences, ...
int createPrivateTables(sqlite3* db);                              // the session-private work tables in temp

// Salted SHA-256 of a password.
QByteArray passwordHash(const QByteArray& salt, const QString& password);

} // namespace suitedb::server
