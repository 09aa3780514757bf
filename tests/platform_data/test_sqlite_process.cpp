// The server side of the embedded database reaches every connection through sqlite3_auto_extension.
// That only works while Qt's SQLite driver uses the process's one libsqlite3; this guards it.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
void probeFunction(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 42); }

int registerProbe(sqlite3* db, const char**, const struct sqlite3_api_routines*)
{
    return sqlite3_create_function(db, "ROMANEIO_PROBE", 0, SQLITE_UTF8, nullptr, probeFunction, nullptr, nullptr);
}
} // namespace

TEST(SqliteProcess, QtConnectionsGetTheAutoExtension)
{
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(registerProbe)), SQLITE_OK);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ROMANEIO_PROBE()"))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 42);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(registerProbe));
}
