// A database folder knows which scripts made it, so a demo of another version can be made again.
#include "RewritingSqliteConnection.h"

#include "suitedb/suitedb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(DatabaseFolder, KnowsWhetherTheBuiltInScriptsMadeIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    EXPECT_FALSE(suitedb::isCurrent(folder)); // nothing there yet
    suitedb::createDatabase(folder);
    EXPECT_TRUE(suitedb::isCurrent(folder));

    // As if another version had made it.
    sqlite3* db = nullptr;
    // Changing user_version in main.db is all it takes to turn isCurrent from true to false; the
    // tables stay as they were.
    ASSERT_EQ(sqlite3_open(QDir(folder).filePath(QStringLiteral("main.db")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(suitedb::isCurrent(folder));

    suitedb::removeDatabase(folder);
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("main.db")));
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("TORVA_VEN.db")));
    suitedb::createDatabase(folder); // would refuse while main.db was there
    EXPECT_TRUE(suitedb::isCurrent(folder));
}

namespace {

// What the host does on a start: keeps a current demo database, makes it otherwise; then logs on.
void startAsTheHostDoes(const QString& folder)
{
    // A start killed midway can leave some files behind, so isCurrent has to say no to a half-made
    // folder and makeDemoDatabase has to cope with what lies in it.
    if (!suitedb::isCurrent(folder))
        suitedb::makeDemoDatabase(folder);
    suitedbtest::RewritingSqliteConnection c(folder, suitedb::demoUser(), suitedb::demoPassword());
    EXPECT_GT(c.value(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO")).toInt(), 0) << folder.toStdString();
}

} // namespace

TEST(DatabaseFolder, AFirstStartKilledAtAnyPointStartsCleanlyTheNextTime)
{
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    suitedb::makeDemoDatabase(dir.filePath(QStringLiteral("whole")));
    // The floor of 20 ms keeps the ten steps at least 2 ms apart, however fast the first build
    // was.
    const qint64 whole = std::max<qint64>(clock.elapsed(), 20);
    constexpr int kPoints = 10;
    for (int point = 0; point <= kPoints; ++point) {
        const QString folder = dir.filePath(QStringLiteral("db%1").arg(point));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            suitedb::makeDemoDatabase(folder);
            // The child must not return into the loop, where it would run the rest of the test as
            // a second copy.
            _exit(0);
        }
        // Point 0 kills almost at once and point 10 after the full measured time: with whole at
        // 500, point 3 waits 150000 microseconds.
        usleep(useconds_t(whole * 1000 * point / kPoints));
        kill(child, SIGKILL);
        // Waits until the child is gone, so that it holds no file or lock when the next start
        // opens the folder.
        waitpid(child, nullptr, 0);
        startAsTheHostDoes(folder);
    }
}

TEST(DatabaseFolder, DatabaseFilesAreReadableByTheirOwnerOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    suitedb::makeDemoDatabase(folder);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    // One file for each schema and one for main.db; a journal left over would make the count
    // wrong.
    ASSERT_EQ(files.size(), suitedb::schemas().size() + 1);
    for (const QFileInfo& f : files) {
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(f.absoluteFilePath()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.fileName().toStdString();
    }
}
