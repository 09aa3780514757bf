#pragma once
// A group of statements that commits or rolls back as one: the scope starts a transaction unless the
// session already has one, commits what it started, and rolls back when it ends without commit() (an
// exception on its way out). Inside a caller's transaction it joins it and leaves commit and rollback to
// the caller, unless it is asked to be atomic there (a savepoint) or to take the caller's over. A transaction
// it starts takes the write lock as it starts, so another session's write is waited for, not refused.
//
//     platform::data::TransactionScope tx(session);
//     ...statements...
//     tx.commit();
#include <QString>

namespace platform::data {

class Session;

class TransactionScope {
public:
    enum class Nested {
        Join,      // inside a caller's transaction: its statements are the caller's to commit or undo
        Savepoint, // inside a caller's transaction: atomic on its own (undone to a savepoint on error)
        TakeOver,  // inside a caller's transaction: commits or rolls back the caller's too
    };

    enum class Lock {
        AtStart,      // a transaction it starts waits for another writer as it starts
        AtFirstWrite, // held open while a dialog is shown: other sessions write freely until it writes
    };

    explicit TransactionScope(Session& session, Nested nested = Nested::Join, Lock lock = Lock::AtStart);
    // Without commit(): rolls back what it started (to its savepoint, or the taken-over transaction).
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Commits what the scope owns (a joined scope: nothing). A commit the database refuses is rolled
    // back and raised. A transaction that something inside already ended is left alone.
    void commit();
    // Undoes what the scope owns now (a joined scope: nothing) and ends it.
    void rollback();

    // Whether the scope began the transaction itself (false when the session had one).
    bool started() const { return started_; }

private:
    Session& session_;
    bool started_ = false;
    bool owns_ = false; // started or took over the transaction, or holds a savepoint
    bool done_ = false;
    QString savepoint_;
};

} // namespace platform::data
