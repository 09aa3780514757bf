#pragma once
// The server's state of one SQLite connection (an Oracle session): who is logged on, the session company,
// the screen whose rights are asked, the sequences' CURRVAL, the NLS settings. Owned by the connection's
// function registrations and freed when the connection closes. Stand-ins also run their SQL through it.
#include "suitedb/server/OraNumbers.h"
#include "suitedb/suitedb.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

#include <vector>

namespace suitedb {

class Connection {
public:
    explicit Connection(sqlite3* db) : db_(db) {}
    sqlite3* db() const { return db_; }

    QString user; // empty until ORA_LOGON succeeds
    qint64 uid = 0;
    QVariant empresa;               // TORVA.PKG_TORVA.SET_EMPRESA
    QString screen;                 // the screen whose rights get_NO_* answer (ORA_SET_SCREEN)
    QHash<QString, qint64> currval; // by upper-case sequence name
    server::NumberNls nls;
    QString dateFormat = QStringLiteral("DD/MM/YYYY");
    bool replicationMode = false; // TORVA.PKG_RPL

    // Statements of the stand-ins, on this connection (inside the caller's transaction). A routine's error
    // is thrown as its "ORA-NNNNN: text"; SQLite's own failures as server::EngineError with SQLite's code.
    void exec(const char* sql, const Args& args = {});
    QVariant value(const char* sql, const Args& args = {}); // first column of the first row, or null
    std::vector<std::vector<QVariant>> rows(const char* sql, const Args& args = {});
    int changes() const { return sqlite3_changes(db_); }

    // Whether a test asked for a record of the calls (suitedb::recordCalls): only then are a call's
    // arguments written out for it.
    bool recordsCalls() const;
    // Keeps the call in the record of the database when a test asked for one.
    void recordCall(const QString& routine, const QString& argsJson);

private:
    sqlite3* db_;
};

} // namespace suitedb
