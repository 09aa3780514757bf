/*
 * Opens a private QSQLITE connection on a database folder, attaches one file per schema, logs on
 * through an SQL function and records the names the rewriter needs. Every Oracle text is then
 * rewritten with that catalog and handed to one helper that prepares, binds and runs it, turning a
 * driver error into std::runtime_error. The constructor's order matters: the schemas are attached
 * before the log-on, and functions and temporary tables are listed after it.
 */
#include "RewritingSqliteConnection.h"

#include "suitedb/suitedb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace suitedbtest {

namespace {

[[noreturn]] void fail(const QSqlQuery& q) { throw std::runtime_error(q.lastError().text().toStdString()); }

void run(QSqlQuery& q, const QString& sql, const QVariantMap& params)
{
    if (!q.prepare(sql))
        fail(q);
    // The keys carry no colon: an entry named V fills the placeholder :V.
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!q.exec())
        fail(q);
}

} // namespace

RewritingSqliteConnection::RewritingSqliteConnection(const QString& folder, const QString& user,
                                                     const QString& password)
    : name_(QUuid::createUuid().toString())
{
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(folder + QStringLiteral("/main.db"));
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db_.open())
        throw std::runtime_error(db_.lastError().text().toStdString());
    QSqlQuery q(db_);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    for (const QString& schema : suitedb::schemas()) {
        if (!q.exec(QStringLiteral("ATTACH DATABASE '%1/%2.db' AS %2").arg(folder, schema)))
            fail(q);
        catalog_.schemas.insert(schema);
    }
    q.prepare(QStringLiteral("SELECT ORA_LOGON(?, ?)"));
    q.addBindValue(user);
    q.addBindValue(password);
    if (!q.exec()) {
        const std::string message = q.lastError().databaseText().toStdString();
        // The message is copied before this, since a new query drops the old error. The query is
        // released before the close because it still holds on to the connection.
        q = QSqlQuery();
        db_.close();
        throw std::runtime_error(message);
    }
    // SQLite lists a function once per argument count, hence DISTINCT.
    q.exec(QStringLiteral("SELECT DISTINCT upper(name) FROM pragma_function_list"));
    while (q.next())
        catalog_.functions.insert(q.value(0).toString());
    q.exec(QStringLiteral("SELECT upper(name) FROM temp.sqlite_master WHERE type = 'table'"));
    while (q.next())
        catalog_.privateTables.insert(q.value(0).toString());
}

RewritingSqliteConnection::~RewritingSqliteConnection()
{
    db_.close();
    // Qt wants no QSqlDatabase object left on a connection when its name is removed, so the member
    // is emptied first.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QVariant RewritingSqliteConnection::value(const QString& oracleSql, const QVariantMap& params)
{
    QSqlQuery q(db_);
    run(q, platform::data::dialect::rewriteForSqlite(oracleSql, catalog_), params);
    return q.next() ? q.value(0) : QVariant();
}

void RewritingSqliteConnection::exec(const QString& oracleSql, const QVariantMap& params)
{
    QSqlQuery q(db_);
    run(q, platform::data::dialect::rewriteForSqlite(oracleSql, catalog_), params);
}

void RewritingSqliteConnection::execBlock(const QString& block)
{
    // Each statement gets its own query. The first one that fails throws, and the rest of the
    // block is not run.
    for (const QString& statement : platform::data::dialect::rewriteBlockForSqlite(block, catalog_)) {
        QSqlQuery q(db_);
        run(q, statement, {});
    }
}

QString RewritingSqliteConnection::error(const QString& oracleSql, const QVariantMap& params)
{
    try {
        QSqlQuery q(db_);
        run(q, platform::data::dialect::rewriteForSqlite(oracleSql, catalog_), params);
        // SQLite works out rows as they are fetched, so an error in a later row shows only when
        // the result is read to its end.
        while (q.next()) {
        }
        if (q.lastError().isValid())
            return q.lastError().text();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

DemoFolder::DemoFolder()
{
    path = dir.path() + QStringLiteral("/db");
    suitedb::createDatabase(path);
    suitedb::loadDemoData(path);
    suitedb::addUser(path, QStringLiteral("teste"), QStringLiteral("segredo"));
}

} // namespace suitedbtest
