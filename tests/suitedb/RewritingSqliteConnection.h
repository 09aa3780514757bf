#pragma once
// A database folder in a temporary directory and plain QSQLITE connections opened on it the way the client
// driver does (attach the schemas, log on, read the catalog), running Oracle texts through the rewriter.
#include "platform/data/dialect/OracleSqlite.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace suitedbtest {

class RewritingSqliteConnection {
public:
    // Throws std::runtime_error with the server's text when the log-on fails.
    RewritingSqliteConnection(const QString& folder, const QString& user, const QString& password);
    ~RewritingSqliteConnection();

    // First column of the first row (invalid QVariant for no row); throws std::runtime_error with the error.
    QVariant value(const QString& oracleSql, const QVariantMap& params = {});
    void exec(const QString& oracleSql, const QVariantMap& params = {});
    void execBlock(const QString& block);
    // The error text of a statement that must fail (empty when it ran).
    QString error(const QString& oracleSql, const QVariantMap& params = {});

    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
    platform::data::dialect::SqliteCatalog catalog_;
};

// A fresh folder with the demo data and a second user TESTE / "segredo".
struct DemoFolder {
    DemoFolder();
    QTemporaryDir dir;
    QString path;
};

} // namespace suitedbtest
