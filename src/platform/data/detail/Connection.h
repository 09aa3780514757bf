#pragma once
// The live connection behind a Session: on SQLite the native handle, the per-connection rewrite cache
// (each distinct Oracle text rewritten once) and prepared statements kept for reuse.
#include "platform/data/Params.h"
#include "platform/data/SqlParams.h"
#include "platform/data/dialect/DateColumns.h"
#include "platform/data/dialect/OracleSqlite.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace platform::data::detail {

struct PreparedEntry {
    ParsedSql parsed;
    sqlite3_stmt* stmt = nullptr; // nullptr for a text with nothing to run
    bool busy = false;
};

class Connection {
public:
    Connection(QSqlDatabase db, bool adopted, QString qtName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase db;
    const bool adopted;
    const QString qtName;
    sqlite3* sqlite = nullptr; // set on the SQLite driver
    bool oracleInTransaction = false;

    bool isSqlite() const { return sqlite != nullptr; }
    const dialect::SqliteCatalog& catalog();
    void readCatalog();

    // The SQLite statements of an Oracle text: one, or the statements of an anonymous block (then
    // isBlock is set). Cached per distinct text.
    QStringList rewrite(const QString& oracleText, bool* isBlock = nullptr);
    PreparedEntry* prepared(const QString& sqliteText); // cached; may be busy
    sqlite3_stmt* prepareFresh(const QString& sqliteText) const;

    // A statement with no parameters and no rows (BEGIN, SAVEPOINT...).
    void execNative(const QString& sqliteText);
    [[noreturn]] void raise(const QString& statement) const;
    // The last failure's text, SQLite's constraint and lock failures as the server's Oracle errors and a
    // failure of a database file as the user's text naming the file; keeps SQLite's code of it in lastFailure.
    // `failing` is the statement that failed, when there is one.
    QString errorText(sqlite3_stmt* failing = nullptr) const;
    mutable int lastFailure = 0;

    // Runs an Oracle statement or simple block with parameters bound by name; rows affected.
    int exec(const QString& oracleText, const Params& params);

    void finalizeAll();

    // The result columns of an Oracle query that give dates or decimals (cached per text): SQLite
    // declares no type for an expression, and a date is a day count there.
    const dialect::ResultTypes& resultTypes(const QString& oracleText);

    // The file whose write lock another connection holds (the main file when none does any more).
    QString heldFile() const;

private:
    QString failedFile(int code, sqlite3_stmt* failing) const;
    dialect::DeclaredKind declaredKind(const QString& table, const QString& column);
    dialect::DeclaredKind functionKind(const QString& function);

    int execBlock(const QString& oracleText, const QStringList& statements, const Params& params);
    int execOne(const QString& sqliteText, const Params& params);

    dialect::SqliteCatalog catalog_;
    bool catalogRead_ = false;
    QHash<QString, QStringList> rewritten_;
    QHash<QString, bool> blocks_;
    QHash<QString, PreparedEntry*> prepared_;
    QHash<QString, dialect::ResultTypes> resultTypes_;
    // The DATE and decimal columns of each table, by its name as written
    QHash<QString, QHash<QString, dialect::DeclaredKind>> tableKinds_;
    QHash<QString, dialect::DeclaredKind> functionKinds_; // what each stored function returns
};

// A prepared SQLite statement in use: bound, stepped, and reset when it goes.
class Statement {
public:
    Statement(Connection& conn, const QString& sqliteText);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isEmpty() const { return stmt_ == nullptr; }
    sqlite3_stmt* handle() const { return stmt_; }
    const ParsedSql& parsed() const { return *parsed_; }
    const QString& text() const { return text_; }

    void bind(int index, const QVariant& value); // 1-based, index into parsed().names
    void bindParams(const Params& params);       // by name; absent or unassigned ones bind NULL
    bool step();                                 // true while a row is there; throws DatabaseError
    void reset();
    int changes() const;

private:
    Connection& conn_;
    QString text_;
    PreparedEntry* entry_ = nullptr;
    ParsedSql ownParsed_;
    const ParsedSql* parsed_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool owned_ = false;
};

// Binding of one value the way the database expects it ('' and empty blobs as NULL, dates as days).
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// Runs the Oracle text on the query (of a driver other than SQLite), its parameters bound by position, one
// value per occurrence; an error raises DatabaseError with the text.
void execByPosition(QSqlQuery& q, const QString& oracleText, const Params& params);

bool startsWithWord(const QString& sql, const char* word); // after blanks and comments, case-insensitive

} // namespace platform::data::detail
