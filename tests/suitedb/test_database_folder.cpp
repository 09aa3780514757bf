// A database folder knows which scripts made it, so a demo of another version can be made again.
#include "suitedb/suitedb.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

TEST(DatabaseFolder, KnowsWhetherTheBuiltInScriptsMadeIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    EXPECT_FALSE(suitedb::isCurrent(folder));  // nothing there yet
    suitedb::createDatabase(folder);
    EXPECT_TRUE(suitedb::isCurrent(folder));

    // As if another version had made it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath(QStringLiteral("main.db")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(suitedb::isCurrent(folder));

    suitedb::removeDatabase(folder);
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("main.db")));
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("TORVA_VEN.db")));
    suitedb::createDatabase(folder);  // would refuse while main.db was there
    EXPECT_TRUE(suitedb::isCurrent(folder));
}
