// Sessions on the embedded database: log-on, parameters, two sessions side by side, adoption of the
// host's connection, transactions, anonymous blocks and stored-routine calls.
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/dialect/DialectError.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace platform::data;

namespace {

// Runs Session and Query against the database that DbFixture sets up, with statements in Oracle's
// dialect. Whether work was committed is read through another session, since a session also sees
// its own uncommitted rows. Errors are told apart by exception type and, where Oracle has a number
// for them, by oraCode. A fixture is declared before the sessions that use it and so outlives
// them.
QVariant value(Session& s, const QString& sql, const Params& p = {}) { return s.selectValue(sql, p); }

} // namespace

TEST(SessionParams, LinesAreReplacedAsAWholeAndTheFirstOfEqualNamesWins)
{
    Session s;
    // Names match without regard to case, so LANGUAGE and language are one name: the earlier line
    // answers, giving 3 and not 1.
    s.setParams({QStringLiteral("SERVER NAME=a"), QStringLiteral("LANGUAGE=3"), QStringLiteral("language=1")});
    EXPECT_EQ(s.param(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
    EXPECT_EQ(s.param(QStringLiteral("Server Name")), QStringLiteral("a"));
    // The new text replaces the whole list, so SERVER NAME is gone. Only the first = of a line
    // divides name from value, which keeps "a=b" whole, and the closing line break adds no third
    // entry.
    s.setParamsText(QStringLiteral("USER NAME=x\r\nPASSWORD=a=b\r\n"));
    EXPECT_FALSE(s.hasParam(QStringLiteral("SERVER NAME")));
    EXPECT_EQ(s.param(QStringLiteral("PASSWORD")), QStringLiteral("a=b"));
    EXPECT_EQ(s.params().size(), 2);
}

TEST(SessionLogon, WrongPasswordFailsAsOraclesLogOnAndLeavesNothingOpen)
{
    test::DbFixture fx;
    Session s(QStringLiteral("Database_Login"));
    // The user exists and only the password is wrong; the unknown user is tried further down.
    s.setParams(fx.params(test::DbFixture::defaultUser(), QStringLiteral("wrong")));
    try {
        s.open();
        // FAIL returns from the test at once, so an accepted log-on never reaches the checks
        // below.
        FAIL() << "log-on accepted";
    } catch (const DatabaseError& e) {
        // ORA-01017 is Oracle's code for an invalid user name or password; oraCode gives it as a
        // plain number, without the leading zero.
        EXPECT_EQ(e.oraCode(), 1017);
        EXPECT_FALSE(e.message().contains(QStringLiteral("wrong"))); // never the password
    }
    EXPECT_FALSE(s.isOpen());
    // checkCredentials answers a refused log-on with false where open throws, and an unknown user
    // is refused like a wrong password.
    EXPECT_FALSE(Session::checkCredentials(fx.params(QStringLiteral("NOBODY"), QStringLiteral("x"))));
    EXPECT_TRUE(Session::checkCredentials(fx.params()));
}

TEST(SessionLogon, AMissingDatabaseIsAnErrorNotARefusedLogOn)
{
    // False is kept for a refused log-on. A database that cannot be reached throws, so a caller
    // does not report a bad path as a wrong password.
    EXPECT_THROW(Session::checkCredentials({QStringLiteral("SERVER NAME=/nonexistent/db")}), DatabaseError);
}

TEST(TwoSessions, WorkTableAndUserArePrivateToEachSession)
{
    test::DbFixture fx;
    fx.addUser(QStringLiteral("OUTRO"), QStringLiteral("senha2"));
    auto other = fx.openSession(QStringLiteral("OUTRO"), QStringLiteral("senha2"));
    Session& mine = fx.session();

    // USER is also a keyword, so the quoted alias checks that the translation keeps it as a column
    // name.
    EXPECT_EQ(value(mine, QStringLiteral("select user \"USER\" from dual")).toString(), test::DbFixture::defaultUser());
    EXPECT_EQ(value(*other, QStringLiteral("select user from dual")).toString(), QStringLiteral("OUTRO"));

    Params p;
    // Parameter names ignore case too: this one value serves both :CHAVE in the insert and :Chave
    // in the count.
    p.add(QStringLiteral("Chave")).setAsInteger(55);
    p.add(QStringLiteral("DADOS")).setAsString(QStringLiteral("10"));
    mine.execSql(QStringLiteral("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"), p);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    // The list still holds DADOS, which the count does not mention; a parameter without a
    // placeholder is no error.
    EXPECT_EQ(value(mine, count, p).toInt(), 1);
    // No transaction is open, so the insert is not merely waiting for a commit: 0 here means that
    // the other session has its own rows under the same table name.
    EXPECT_EQ(value(*other, count, p).toInt(), 0);
    // Oracle allows DELETE without FROM and SQLite does not, so this also passes through the
    // translation.
    mine.execSql(QStringLiteral("DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave"), p);
    EXPECT_EQ(value(mine, count, p).toInt(), 0);
}

TEST(TwoSessions, AutocommitOutsideATransactionAndIsolationInside)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_TX (ID NUMBER(10));"));
    auto other = fx.openSession();
    Session& s = fx.session();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM TORVA.T_TX");

    s.execSql(QStringLiteral("INSERT INTO TORVA.T_TX (ID) VALUES (1)"));
    EXPECT_EQ(value(*other, count).toInt(), 1); // autocommitted

    s.startTransaction();
    EXPECT_TRUE(s.inTransaction());
    // Transactions do not nest at this level. The refused second start leaves the first one open,
    // as the insert and rollback below rely on.
    EXPECT_THROW(s.startTransaction(), DatabaseError);
    s.execSql(QStringLiteral("INSERT INTO TORVA.T_TX (ID) VALUES (2)"));
    // The reader is not blocked by the open transaction; it goes on seeing the committed row 1
    // only.
    EXPECT_EQ(value(*other, count).toInt(), 1);
    s.rollback();
    EXPECT_FALSE(s.inTransaction());
    // Row 2 is undone, while row 1 was committed before the transaction began and stays.
    EXPECT_EQ(value(s, count).toInt(), 1);

    s.startTransaction();
    s.execSql(QStringLiteral("INSERT INTO TORVA.T_TX (ID) VALUES (3)"));
    s.commit();
    // Rows 1 and 3.
    EXPECT_EQ(value(*other, count).toInt(), 2);
}

TEST(Adoption, SharesTheHostsConnectionAndTransactionAndNeverClosesIt)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_HOST (ID NUMBER(10));"));
    auto host = fx.openSession(test::DbFixture::defaultUser(), test::DbFixture::defaultPassword(),
                               QStringLiteral("HostSession"));
    // A QSqlDatabase copy refers to the same connection, so what is done through hostDb is done to
    // the host session's connection.
    QSqlDatabase hostDb = host->database();

    int afterConnect = 0;
    {
        // The inner block makes the module's destructor run before the checks at the end, so they
        // cover its destruction as well as close.
        Session module;
        // Added before adopt, so the count of 0 at the end shows that adoption does not run the
        // callbacks: the host's connection has already been set up by its owner.
        module.afterConnect.add([&](Session&) { ++afterConnect; });
        module.adopt(&hostDb);
        EXPECT_TRUE(module.isAdopted());

        QSqlQuery begin(hostDb);
        // BEGIN goes straight to the connection, past both sessions. The module can only know of
        // this transaction from the connection, not from a startTransaction of its own.
        ASSERT_TRUE(begin.exec(QStringLiteral("BEGIN")));
        EXPECT_TRUE(module.inTransaction()); // the host's transaction
        module.execSql(QStringLiteral("INSERT INTO TORVA.T_HOST (ID) VALUES (7)"));
        EXPECT_EQ(value(module, QStringLiteral("SELECT USER FROM DUAL")).toString(), test::DbFixture::defaultUser());
        // The transaction is shared in both directions: the module's rollback ends the one the
        // host began, and row 7 is gone for the host as well.
        module.rollback();
        EXPECT_EQ(value(*host, QStringLiteral("SELECT COUNT(*) FROM TORVA.T_HOST")).toInt(), 0);
        Query q(&module);
        q.sql() << QStringLiteral("SELECT ID FROM TORVA.T_HOST");
        q.open();
        module.closeDatasets(); // as before the session is put on another handle
        EXPECT_FALSE(q.isActive());
        // For an adopted connection close only lets go of it; hostDb must still be open
        // afterwards.
        module.close();
    }
    EXPECT_EQ(afterConnect, 0);
    EXPECT_TRUE(hostDb.isOpen());
    EXPECT_EQ(value(*host, QStringLiteral("SELECT COUNT(*) FROM TORVA.T_HOST")).toInt(), 0);
}

TEST(SessionOwnConnection, AfterConnectRunsAndItsFailureClosesTheConnection)
{
    test::DbFixture fx;
    Session s(QStringLiteral("SafeTrace"));
    s.setParams(fx.params());
    QStringList seen;
    // The callback receives a session that is already logged on, so it can run statements, blocks
    // and queries before open returns.
    s.afterConnect.add([&](Session& db) {
        db.execSql(QStringLiteral("SET ROLE TORVA_USER IDENTIFIED BY x"));
        db.execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        Params p;
        p.add(QStringLiteral("empresa")).setAsFloat(5);
        // The value belongs to the session: set here during open, it is read back as 5 by the
        // select after open.
        db.execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"), p);
        seen << db.selectValue(QStringLiteral("SELECT USER FROM DUAL")).toString();
    });
    s.open();
    EXPECT_EQ(seen, QStringList{test::DbFixture::defaultUser()});
    EXPECT_EQ(s.selectValue(QStringLiteral("select TORVA.PKG_TORVA.Get_Empresa EMPRESA from dual")).toInt(), 5);
    s.close();

    s.afterConnect.set([](Session&) { throw DatabaseError(QStringLiteral("ORA-20001: falhou")); });
    // The log-on itself succeeds and only the callback throws. open passes the error on and closes
    // the connection, so no session stays open with half of its setup done.
    EXPECT_THROW(s.open(), DatabaseError);
    EXPECT_FALSE(s.isOpen());
}

TEST(AnonymousBlocks, RunInOrderAndAFailureUndoesTheWholeBlock)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_BLK (ID NUMBER(10) PRIMARY KEY, TXT VARCHAR2(10));"));
    Session& s = fx.session();
    Params p;
    p.add(QStringLiteral("ID")).setAsInteger(1);
    // :ID occurs in both statements and is bound from one parameter. The update finds its row only
    // because the insert ran first; in the other order TXT would stay NULL.
    s.execSql(QStringLiteral("begin insert into TORVA.T_BLK (ID) values (:ID); "
                             "update TORVA.T_BLK set TXT = 'x' where ID = :ID; end;"),
              p);
    EXPECT_EQ(value(s, QStringLiteral("SELECT TXT FROM TORVA.T_BLK WHERE ID = 1")).toString(), QStringLiteral("x"));

    // The second insert breaks the key: the first one is undone with it.
    p.paramByName(QStringLiteral("ID")).setAsInteger(2);
    // Row 2 goes in, then the second insert repeats key 1 and fails. A count of 1 shows that row 2
    // did not stay.
    EXPECT_THROW(s.execSql(QStringLiteral("BEGIN INSERT INTO TORVA.T_BLK (ID) VALUES (:ID);"
                                          "INSERT INTO TORVA.T_BLK (ID) VALUES (1);END;"),
                           p),
                 DatabaseError);
    EXPECT_EQ(value(s, QStringLiteral("SELECT COUNT(*) FROM TORVA.T_BLK")).toInt(), 1);
    // The failed block must not leave a transaction behind, or later statements would no longer be
    // autocommitted.
    EXPECT_FALSE(s.inTransaction());
}

TEST(AnonymousBlocks, ACommitInsideCommitsTheSessionsOpenWork)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_CMT (ID NUMBER(10));"));
    auto other = fx.openSession();
    Session& s = fx.session();
    s.startTransaction();
    s.execSql(QStringLiteral("INSERT INTO TORVA.T_CMT (ID) VALUES (1)"));
    // The COMMIT covers row 1, inserted before the block, as well as row 2, so the other session
    // counts 2 although s.commit is never called.
    s.execSql(QStringLiteral("BEGIN INSERT INTO TORVA.T_CMT (ID) VALUES (2); COMMIT; END;"));
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(value(*other, QStringLiteral("SELECT COUNT(*) FROM TORVA.T_CMT")).toInt(), 2);
}

TEST(StoredRoutines, InOutAndInOutArgumentsAndOracleErrors)
{
    suitedb::install();
    // The routine reads its arguments by position in this declared order: a[0] is P_VALOR, a[1]
    // P_DOBRO and a[2] P_CONTADOR.
    suitedb::registerProcedure(QStringLiteral("TORVA.PKG_TESTE_DADOS.DOBRA"),
                               {{QStringLiteral("P_VALOR"), suitedb::Mode::In},
                                {QStringLiteral("P_DOBRO"), suitedb::Mode::Out},
                                {QStringLiteral("P_CONTADOR"), suitedb::Mode::InOut}},
                               [](suitedb::Connection&, suitedb::Args& a) {
                                   // An OraError thrown in a routine reaches the caller as a
                                   // DatabaseError with the same number and the text "ORA-20001:
                                   // Valor negativo".
                                   if (a[0].toDouble() < 0)
                                       throw suitedb::OraError(20001, QStringLiteral("Valor negativo"));
                                   // Out and InOut results are handed back by writing into the
                                   // argument list; the InOut one is read first, so 4 becomes 5.
                                   a[1] = a[0].toDouble() * 2;
                                   a[2] = a[2].toLongLong() + 1;
                               });
    suitedb::registerFunction(
        QStringLiteral("TORVA.PKG_TESTE_DADOS.SOMA"),
        {{QStringLiteral("P_A"), suitedb::Mode::In}, {QStringLiteral("P_B"), suitedb::Mode::In}}, "NUMBER",
        [](suitedb::Connection&, const suitedb::Args& a) { return QVariant(a[0].toDouble() + a[1].toDouble()); });
    test::DbFixture fx;
    Session& s = fx.session();

    // The results come back keyed by parameter name: 2.5 doubled gives 5.0, and the counter goes
    // from 4 to 5.
    const QVariantMap out = s.call(QStringLiteral("TORVA.PKG_TESTE_DADOS.DOBRA"),
                                   {{QStringLiteral("P_VALOR"), 2.5},
                                    {QStringLiteral("P_DOBRO"), {}, ParamDirection::Out},
                                    {QStringLiteral("P_CONTADOR"), 4, ParamDirection::InOut}});
    EXPECT_DOUBLE_EQ(out.value(QStringLiteral("P_DOBRO")).toDouble(), 5.0);
    EXPECT_EQ(out.value(QStringLiteral("P_CONTADOR")).toInt(), 5);

    Params p;
    p.add(QStringLiteral("P_VALOR")).setAsFloat(-1);
    // An Out parameter carries no value in, so only its type and direction are given.
    p.add(QStringLiteral("P_DOBRO"), ParamType::Float, ParamDirection::Out);
    p.add(QStringLiteral("P_CONTADOR"), ParamType::Integer, ParamDirection::InOut).setAsInteger(0);
    try {
        // The routine is found although it was registered in capitals.
        s.call(QStringLiteral("torva.pkg_teste_dados.dobra"), p);
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.oraCode(), 20001);
        EXPECT_TRUE(e.message().contains(QStringLiteral("ORA-20001: Valor negativo")));
    }

    // Function arguments are given by position, without names: 1 + 2.5 = 3.5.
    EXPECT_DOUBLE_EQ(s.callFunction(QStringLiteral("TORVA.PKG_TESTE_DADOS.SOMA"), {1, 2.5}).toDouble(), 3.5);
    Query q(&s);
    // :a and :A are one parameter, so the single assignment fills both arguments and the sum is 2
    // + 2 = 4.
    q.sql() << QStringLiteral("select torva.pkg_teste_dados.soma(:a, :A) S from dual");
    q.paramByName(QStringLiteral("a")).setAsInteger(2);
    q.open();
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("s"))->asFloat(), 4.0);
}

TEST(SessionStatements, WhatTheAdapterCannotTranslateFailsWithTheStatementAndRowsAffectedAreCounted)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_RA (ID NUMBER(10), PAI NUMBER(10));"
                                 "INSERT INTO TORVA.T_RA VALUES (1, NULL); INSERT INTO TORVA.T_RA VALUES (2, 1);"));
    Query q(&fx.session());
    // Oracle's (+) outer join is a form the adapter does not translate.
    q.sql() << QStringLiteral("SELECT A.ID FROM TORVA.T_RA A, TORVA.T_RA B WHERE A.PAI = B.ID(+)");
    try {
        // Setting the text raises nothing; the statement is translated, and refused, when the
        // query is opened.
        q.open();
        FAIL() << "translated";
    } catch (const DialectError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("B.ID(+)")));
    }
    EXPECT_FALSE(q.isActive());

    // The same Query is used again after the failure. Assigning the list replaces the old text,
    // and the parameters are those of the new one.
    q.sql() = QStringList{QStringLiteral("UPDATE TORVA.T_RA SET PAI = :PAI WHERE ID > :DESDE")};
    q.paramByName(QStringLiteral("PAI")).setAsInteger(9);
    q.paramByName(QStringLiteral("DESDE")).setAsInteger(0);
    // Both rows have an ID above 0, so execSql returns 2.
    EXPECT_EQ(q.execSql(), 2);
}
