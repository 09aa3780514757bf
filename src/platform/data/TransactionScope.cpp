#include "platform/data/TransactionScope.h"

#include "platform/data/Session.h"

#include <QtGlobal>

#include <atomic>
#include <exception>

namespace platform::data {

namespace {

QString nextSavepointName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("SP_SCOPE_%1").arg(++counter);
}

} // namespace

TransactionScope::TransactionScope(Session& session, Nested nested, Lock lock) : session_(session)
{
    if (!session_.inTransaction()) {
        session_.startTransaction(lock == Lock::AtStart ? Session::Lock::AtStart : Session::Lock::AtFirstWrite);
        started_ = owns_ = true;
        return;
    }
    switch (nested) {
    case Nested::Join: break;
    case Nested::TakeOver: owns_ = true; break;
    case Nested::Savepoint:
        savepoint_ = nextSavepointName();
        session_.execSql(QStringLiteral("SAVEPOINT ") + savepoint_);
        owns_ = true;
        break;
    }
}

TransactionScope::~TransactionScope()
{
    if (done_ || !owns_)
        return;
    try {
        rollback();
    } catch (const std::exception& e) {
        // The error that ends the scope is the one the caller sees; this one can only be logged.
        qWarning("TransactionScope: rollback failed: %s", e.what());
    }
}

void TransactionScope::commit()
{
    if (done_)
        return;
    if (!owns_) {
        done_ = true;
        return;
    }
    if (!session_.inTransaction()) {
        done_ = true; // ended inside the scope (a block that commits, a hook that rolled back)
        return;
    }
    if (!savepoint_.isEmpty()) {
        // Oracle keeps a savepoint until its transaction ends; SQLite wants it released.
        if (session_.isSqlite())
            session_.execSql(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        done_ = true;
        return;
    }
    try {
        session_.commit();
    } catch (...) {
        rollback();
        throw;
    }
    done_ = true;
}

void TransactionScope::rollback()
{
    if (done_)
        return;
    done_ = true;
    if (!owns_ || !session_.inTransaction())
        return;
    if (savepoint_.isEmpty()) {
        session_.rollback();
        return;
    }
    session_.execSql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
    if (session_.isSqlite())
        session_.execSql(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
}

} // namespace platform::data
