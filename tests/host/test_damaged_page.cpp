// The host on a demo database one of whose tables has its data pages overwritten: whichever query on the way
// to a screen meets them, the host stops with exit 1 and the user's text naming the damaged file.
#include "HostProcess.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace {

// Zeroes the pages of the file that hold the table's rows (its b-tree's leaves), as a disk that lost them.
void zeroRowsOf(const QString& file, const char* table)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    qint64 pageSize = 0;
    std::vector<qint64> pages;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    st = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf'", -1, &st, nullptr);
    const std::string error = sqlite3_errmsg(db);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << "SQLite without its dbstat table: " << error;
    ASSERT_GT(pageSize, 0);
    ASSERT_FALSE(pages.empty()) << table << " has no rows in " << file.toStdString();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const qint64 page : pages) {
        ASSERT_TRUE(f.seek((page - 1) * pageSize));
        ASSERT_EQ(f.write(QByteArray(int(pageSize), '\0')), pageSize);
    }
}

} // namespace

// The register's own query of the manifest (ROMANEIO), then the list it searches (PEDIDO), each on the way to
// the three screens past the register.
TEST(DamagedPage, StopsTheWayToAScreenWithTheUsersTextNamingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clean = dir.filePath(QStringLiteral("limpo"));
    suitedb::makeDemoDatabase(clean);
    for (const char* table : {"ROMANEIO", "PEDIDO"}) {
        const QString folder = dir.filePath(QLatin1String(table));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& f : QDir(clean).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(clean).filePath(f), QDir(folder).filePath(f)));
        const QString file = QDir(folder).filePath(QStringLiteral("TORVA_VEN.db"));
        zeroRowsOf(file, table);
        for (const char* screen : {"detalhe:1001", "pedido:1001", "montagem:1001"}) {
            SCOPED_TRACE(std::string(table) + " damaged, " + screen);
            const HostRun run = runHost({QStringLiteral("--db"), folder, QStringLiteral("--language"),
                                         QStringLiteral("2"), QStringLiteral("--open"), QLatin1String(screen),
                                         QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("tela.png"))},
                                        QStringLiteral("offscreen"));
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("quillora-host: the screen was not reached: El archivo de "
                                                        "base de datos %1 está dañado.\n")
                                             .arg(file)))
                << run.err.toStdString();
        }
    }
}
