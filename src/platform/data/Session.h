#pragma once
// A named database session (the module's is "Data_Base"): its connection parameters (lines NAME=VALUE),
// a connection of its own or one adopted from the host, transactions, statements and stored-routine calls.
// On the SQLite driver the Oracle dialect is adapted here: schemas attached, statements rewritten (each
// distinct text once per connection), anonymous blocks split into statements.
//
// The parameter list holds the password: it is never logged, shown or put into an error text.
#include "platform/data/EventList.h"
#include "platform/data/Params.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace platform::data {

class Query;

namespace detail {
class Connection;
}

// One argument of a stored-routine call: session.call("SCHEMA.PKG.PROC", {{"P_X", 1}, {"P_Y", {}, ParamDirection::Out}}).
struct CallArg {
    QString name;
    QVariant value;
    ParamDirection direction = ParamDirection::In;
};

class Session {
public:
    explicit Session(QString name = QStringLiteral("Data_Base"));
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& name() const { return name_; }

    // ---- connection parameters ----
    void setParams(const QStringList& lines); // replaced as a whole
    void setParamsText(const QString& text);  // lines separated by line breaks
    const QStringList& params() const { return params_; }
    QString param(const QString& name) const; // value of the first line of that name (case-insensitive), "" if none
    bool hasParam(const QString& name) const;

    // "QSQLITE" (default) or "QOCI". Used by open().
    void setDriverName(const QString& driver) { driverName_ = driver; }
    const QString& driverName() const { return driverName_; }

    // ---- connecting ----
    // Opens a connection of its own from "SERVER NAME" (the database folder on SQLite, the TNS name on
    // Oracle), "USER NAME" and "PASSWORD", then runs afterConnect. A wrong user or password throws
    // DatabaseError "ORA-01017: invalid username/password; logon denied"; the connection is then closed.
    void open();
    // Shares the host's connection (a copy of its connection object): never closed or removed by us, and
    // afterConnect does not run. Release it (close()) before the host closes its connection: the session
    // keeps prepared statements on it.
    void adopt(const QSqlDatabase* hostConnection);
    void close(); // own connection: closed and removed; adopted: released
    bool isOpen() const;
    bool isAdopted() const;
    QSqlDatabase database() const; // the Qt connection (invalid when closed)
    bool isSqlite() const;

    // Runs after each connection of its own is opened (SET ROLE, NLS parameters, session company...).
    EventList<Session&> afterConnect;

    // The credential check: connects with these parameters and disconnects. False on a refused log-on;
    // any other failure (a missing database, ...) throws.
    static bool checkCredentials(const QStringList& params, const QString& driverName = QStringLiteral("QSQLITE"));

    // ---- transactions (autocommit outside an explicit one) ----
    bool inTransaction() const;
    enum class Lock {
        AtFirstWrite, // taken by the transaction's first write (until then another session may write)
        AtStart,      // a transaction that will write: another writer is waited for as it starts
    };
    void startTransaction(Lock lock = Lock::AtFirstWrite); // throws when one is already open
    void commit();
    void rollback();

    // ---- statements ----
    // Runs one statement or a simple anonymous block ("BEGIN ...; ...; END;") with parameters bound by
    // name; returns the rows affected (of the last statement of a block).
    int execSql(const QString& sql, const Params& params = {});
    // The first column of the first row, an invalid QVariant when there is no row.
    QVariant selectValue(const QString& sql, const Params& params = {});

    // ---- stored routines, by their Oracle name ----
    // A procedure with IN, OUT and IN OUT arguments by name; returns the OUT and IN OUT values by
    // upper-case name.
    QVariantMap call(const QString& procedure, const std::vector<CallArg>& args);
    // The same, reading IN values from params and writing OUT and IN OUT values back into them.
    void call(const QString& procedure, Params& params);
    // A function, with its arguments in order.
    QVariant callFunction(const QString& function, const QVariantList& args = {});

    // Closes every query on this session (before the session changes its connection).
    void closeDatasets();

    // Internal: the live connection (prepared statements, rewrite cache). Throws when closed.
    detail::Connection& connection() const;

private:
    friend class Query;
    void openSqlite();
    void openOracle();
    void runAfterConnect();

    QString name_;
    QString driverName_ = QStringLiteral("QSQLITE");
    QStringList params_;
    std::unique_ptr<detail::Connection> conn_;
    std::vector<Query*> queries_;
};

} // namespace platform::data
