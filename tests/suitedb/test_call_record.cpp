// The record of the stand-ins' calls: nothing of it reaches the database, and only a test that asks keeps one.
#include "RewritingSqliteConnection.h"

#include "suitedb/suitedb.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using suitedbtest::DemoFolder;
using suitedbtest::RewritingSqliteConnection;

namespace {

QStringList column(RewritingSqliteConnection& c, const QString& sql)
{
    QStringList out;
    QSqlQuery q(c.db());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// What the host runs as it starts, then a function read in a statement.
void someCalls(RewritingSqliteConnection& c)
{
    c.execBlock(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
    c.execBlock(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
    c.value(QStringLiteral("SELECT TORVA.PKG_TORVA.GET_EMPRESA FROM DUAL"));
}

} // namespace

TEST(CallRecord, CallsWriteNothingToTheDatabaseAndAreKeptOnlyWhereATestAsks)
{
    DemoFolder folder;
    DemoFolder other;
    RewritingSqliteConnection c(folder.path, QStringLiteral("teste"), QStringLiteral("segredo"));
    const quint32 before = suitedb::mainFileChanges(folder.path);
    someCalls(c);
    EXPECT_EQ(suitedb::mainFileChanges(folder.path), before);
    EXPECT_TRUE(column(c, QStringLiteral("SELECT ROUTINE FROM main.SUITEDB_CALL_LOG")).isEmpty());
    EXPECT_TRUE(
        column(c, QStringLiteral("SELECT name FROM main.sqlite_master WHERE name = 'SUITEDB_CALL_LOG'")).isEmpty());

    // Asked for, the record keeps the calls in order, with their user and arguments, and still writes nothing.
    suitedb::recordCalls(folder.path);
    someCalls(c);
    EXPECT_EQ(suitedb::mainFileChanges(folder.path), before);
    EXPECT_EQ(column(c, QStringLiteral("SELECT ROUTINE || ' ' || USERNAME || ' ' || NVL(ARGS, '-') "
                                       "FROM main.SUITEDB_CALL_LOG ORDER BY ID")),
              (QStringList{QStringLiteral("TORVA.SET_NLS_PARAMETERS TESTE {}"),
                           QStringLiteral("TORVA.PKG_TORVA.SET_EMPRESA TESTE {\"P_EMPRESA\":1}")}));
    // Another connection on the database reads the same record; one on another database has none.
    RewritingSqliteConnection second(folder.path, QStringLiteral("teste"), QStringLiteral("segredo"));
    EXPECT_EQ(column(second, QStringLiteral("SELECT COUNT(*) FROM SUITEDB_CALL_LOG")), QStringList{"2"});
    RewritingSqliteConnection elsewhere(other.path, QStringLiteral("teste"), QStringLiteral("segredo"));
    someCalls(elsewhere);
    EXPECT_EQ(column(elsewhere, QStringLiteral("SELECT COUNT(*) FROM SUITEDB_CALL_LOG")), QStringList{"0"});

    // A failed call leaves nothing; a DELETE forgets the record, and its IDs are not given again.
    EXPECT_FALSE(c.error(QStringLiteral("SELECT ORA_CALLP('TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO', 1, 99) "
                                        "FROM DUAL"))
                     .isEmpty());
    const QString last = column(c, QStringLiteral("SELECT MAX(ID) FROM SUITEDB_CALL_LOG")).value(0);
    EXPECT_EQ(column(c, QStringLiteral("SELECT COUNT(*) FROM SUITEDB_CALL_LOG")), QStringList{"2"});
    QSqlQuery q(c.db());
    EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM SUITEDB_CALL_LOG")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO SUITEDB_CALL_LOG (ROUTINE) VALUES ('X')")));
    someCalls(c);
    EXPECT_EQ(column(c, QStringLiteral("SELECT MIN(ID) > ") + last + QStringLiteral(" FROM SUITEDB_CALL_LOG")),
              QStringList{"1"});
    EXPECT_EQ(suitedb::mainFileChanges(folder.path), before);
}
