// Sequence numbers drawn by sessions: never given twice (other sessions, a rollback, a restart), without a
// commit of the database per number, and while another connection holds the database's write lock.
#include "support/DbFixture.h"

#include "platform/data/Session.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QSet>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

qint64 next(platform::data::Session& s)
{
    return s.selectValue(QStringLiteral("SELECT TORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL")).toLongLong();
}

sqlite3* handle(platform::data::Session& s)
{
    return *static_cast<sqlite3* const*>(s.database().driver()->handle().constData());
}

TEST(Sequences, NumbersAreUniqueAcrossSessionsAndRestartsAndCommitNoDatabaseFile)
{
    test::DbFixture fx;
    auto other = fx.openSession();
    const quint32 writes = suitedb::mainFileChanges(fx.folder());
    QList<qint64> drawn;
    for (int restart = 0; restart < 3; ++restart) {
        for (int i = 0; i < 25; ++i) // more than one block of each session's process
            drawn << next(fx.session()) << next(*other);
        suitedb::forgetReservedNumbers(); // as a new process has none
    }
    EXPECT_EQ(QSet<qint64>(drawn.begin(), drawn.end()).size(), drawn.size());
    EXPECT_EQ(drawn.first(), 1);
    EXPECT_EQ(suitedb::mainFileChanges(fx.folder()), writes);
    // CURRVAL stays the session's own.
    EXPECT_EQ(fx.session().selectValue(QStringLiteral("SELECT TORVA_VEN.SQ_ROMANEIO.CURRVAL FROM DUAL")).toLongLong(),
              drawn.at(drawn.size() - 2));
}

TEST(Sequences, ANumberDrawnInARolledBackTransactionIsNotGivenAgain)
{
    test::DbFixture fx;
    platform::data::Session& s = fx.session();
    s.startTransaction(platform::data::Session::Lock::AtStart); // as a save holds the database's files
    sqlite3_busy_timeout(handle(s), 1);
    const qint64 undone = next(s);
    s.rollback();
    suitedb::forgetReservedNumbers();
    EXPECT_GT(next(s), undone);
}

// Another program's write lock on the database's files (main's too) does not hold up a number.
TEST(Sequences, ANumberIsDrawnWhileAnotherConnectionHoldsTheWriteLock)
{
    test::DbFixture fx;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(fx.folder()).filePath(QStringLiteral("main.db")).toUtf8().constData(), &other),
              SQLITE_OK);
    for (const char* schema : {"TORVA_VEN", "TORVA"}) {
        const QString file = QDir(fx.folder()).filePath(QString::fromLatin1(schema) + QStringLiteral(".db"));
        ASSERT_EQ(sqlite3_exec(
                      other, QStringLiteral("ATTACH '%1' AS %2").arg(file, QLatin1String(schema)).toUtf8().constData(),
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(handle(fx.session()), 1);
    EXPECT_EQ(next(fx.session()), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A value set anew in the sequence's row starts it again after that value, lower or higher.
TEST(Sequences, AValueSetInTheSequencesRowStartsItAgain)
{
    test::DbFixture fx;
    EXPECT_EQ(next(fx.session()), 1);
    for (const int last : {700, 5000, 20}) {
        fx.execScript(QStringLiteral("UPDATE main.SUITEDB_SEQUENCE SET LAST_VALUE = %1 "
                                     "WHERE SEQUENCE_NAME = 'TORVA_VEN.SQ_ROMANEIO';")
                          .arg(last));
        EXPECT_EQ(next(fx.session()), last + 1) << last;
        EXPECT_EQ(next(fx.session()), last + 2) << last;
    }
}

} // namespace
