// The transaction scope: owned, joined, atomic inside a caller's transaction, taken over; what an error
// inside, a failing commit hook and a commit the database refuses leave behind.
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "support/DbFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::data::Session;
using platform::data::TransactionScope;
using Nested = TransactionScope::Nested;

namespace {

class Scope : public ::testing::Test {
protected:
    void SetUp() override { fx.execScript(QStringLiteral("CREATE TABLE TORVA.T_SCOPE (ID NUMBER(10) NOT NULL);")); }

    void add(int id) { s().execSql(QStringLiteral("INSERT INTO TORVA.T_SCOPE (ID) VALUES (%1)").arg(id)); }
    // What another session sees: only what was committed.
    QStringList committed()
    {
        auto other =
            fx.openSession(test::DbFixture::defaultUser(), test::DbFixture::defaultPassword(), QStringLiteral("Other"));
        return ids(*other);
    }
    QStringList ids(Session& on)
    {
        platform::data::Query q(&on);
        q.setSqlText(QStringLiteral("SELECT ID FROM TORVA.T_SCOPE ORDER BY ID"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0)->asString();
        return out;
    }
    Session& s() { return fx.session(); }

    test::DbFixture fx;
};

} // namespace

TEST_F(Scope, StartsCommitsAndRollsBackWhatItStarted)
{
    {
        TransactionScope tx(s());
        EXPECT_TRUE(tx.started());
        add(1);
        EXPECT_TRUE(committed().isEmpty());
        tx.commit();
    }
    EXPECT_FALSE(s().inTransaction());
    EXPECT_EQ(committed(), QStringList{"1"});

    // An exception inside: nothing of the scope stays, the error goes on.
    EXPECT_THROW(
        {
            TransactionScope tx(s());
            add(2);
            add(-1);
            throw std::runtime_error("inside");
        },
        std::runtime_error);
    EXPECT_FALSE(s().inTransaction());
    EXPECT_EQ(committed(), QStringList{"1"});
}

TEST_F(Scope, NestedScopesFollowTheirKind)
{
    struct Case {
        Nested nested;
        bool innerFails;
        QStringList afterInner; // what the caller's transaction holds once the inner scope ended
        bool callerStillOpen;
    };
    const Case cases[] = {
        {Nested::Join, false, {"1", "2"}, true},
        {Nested::Join, true, {"1", "2"}, true}, // the caller decides what to undo
        {Nested::Savepoint, false, {"1", "2"}, true},
        {Nested::Savepoint, true, {"1"}, true}, // atomic on its own
        {Nested::TakeOver, false, {"1", "2"}, false},
        {Nested::TakeOver, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.nested) << " fails " << c.innerFails);
        s().execSql(QStringLiteral("DELETE FROM TORVA.T_SCOPE"));
        TransactionScope outer(s());
        add(1);
        try {
            TransactionScope inner(s(), c.nested);
            EXPECT_FALSE(inner.started());
            add(2);
            if (c.innerFails)
                throw std::runtime_error("inner");
            inner.commit();
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(s().inTransaction(), c.callerStillOpen);
        EXPECT_EQ(ids(s()), c.afterInner);
        outer.commit();
        EXPECT_FALSE(s().inTransaction());
        EXPECT_EQ(committed(), c.afterInner);
    }
}

// The record editors' save: the hook runs after the writes and before the commit.
TEST_F(Scope, AFailingCommitHookUndoesTheWrites)
{
    const auto save = [this](const std::function<void()>& hook) {
        TransactionScope tx(s(), Nested::TakeOver);
        add(7);
        hook();
        tx.commit();
    };
    EXPECT_THROW(save([] { throw platform::data::DatabaseError(QStringLiteral("ORA-20001: hook")); }),
                 platform::data::DatabaseError);
    EXPECT_FALSE(s().inTransaction());
    EXPECT_TRUE(committed().isEmpty());

    // A hook that commits by itself leaves nothing to commit.
    save([this] { s().commit(); });
    EXPECT_FALSE(s().inTransaction());
    EXPECT_EQ(committed(), QStringList{"7"});
}

TEST_F(Scope, ACommitTheDatabaseRefusesIsRolledBack)
{
    fx.execScript(QStringLiteral(
        "CREATE TABLE TORVA.T_PAI (ID INTEGER PRIMARY KEY);"
        "CREATE TABLE TORVA.T_FILHO (ID INTEGER, PAI INTEGER REFERENCES T_PAI (ID) DEFERRABLE INITIALLY DEFERRED);"));
    QSqlQuery pragma(s().database());
    ASSERT_TRUE(pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON")));
    {
        TransactionScope tx(s());
        s().execSql(QStringLiteral("INSERT INTO TORVA.T_FILHO (ID, PAI) VALUES (1, 99)")); // checked at commit
        EXPECT_THROW(tx.commit(), platform::data::DatabaseError);
        EXPECT_FALSE(s().inTransaction());
    }
    EXPECT_EQ(s().selectValue(QStringLiteral("SELECT COUNT(*) FROM TORVA.T_FILHO")).toInt(), 0);
}
