/*
 * Runs Oracle texts on a live database: as they are through a Qt query on other engines,
 * translated on SQLite. There exec passes the text to rewrite, and a Statement then borrows a
 * prepared entry, binds parameters by name and steps to the end; a block does this for each of its
 * statements inside a savepoint. Translations depend on the catalog read from the database, so
 * reading it again empties those caches. SQLite failures surface as DatabaseError with a text
 * built from the handle's current error, which must be read before the handle is used again.
 */
#include "platform/data/detail/Connection.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/data/VariantKind.h"
#include "platform/data/dialect/EngineErrors.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace platform::data::detail {

namespace {
// The clean-up in execBlock spells this name out in its own SQL, so both must change together.
const QString kSavepoint = QStringLiteral("ORA_BLOCK");
} // namespace

bool startsWithWord(const QString& sql, const char* word)
{
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const int e = sql.indexOf(u'\n', i);
            i = e < 0 ? n : e + 1;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    const QLatin1String w(word);
    if (i + w.size() > n || QStringView(sql).mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0)
        return false;
    const int after = i + int(w.size());
    return after == n || !(sql.at(after).isLetterOrNumber() || sql.at(after) == u'_');
}

Connection::Connection(QSqlDatabase database, bool isAdopted, QString name)
    : db(std::move(database)), adopted(isAdopted), qtName(std::move(name))
{
    if (db.driverName() == QLatin1String("QSQLITE") && db.driver()) {
        // Qt wraps the native handle in a QVariant, and the type name must match before the cast.
        // Otherwise sqlite stays null and isSqlite answers false.
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            sqlite = *static_cast<sqlite3* const*>(h.constData());
    }
}

Connection::~Connection() { finalizeAll(); }

// Busy entries go too, so no Statement may outlive this call: its destructor still resets the
// handle and writes to the entry.
void Connection::finalizeAll()
{
    for (PreparedEntry* e : std::as_const(prepared_)) {
        if (e->stmt)
            sqlite3_finalize(e->stmt);
        delete e;
    }
    prepared_.clear();
}

const dialect::SqliteCatalog& Connection::catalog()
{
    if (!catalogRead_)
        readCatalog();
    return catalog_;
}

void Connection::readCatalog()
{
    catalog_ = {};
    auto collect = [this](const char* sql, QSet<QString>& into) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(sqlite, sql, -1, &st, nullptr) != SQLITE_OK)
            raise(QString::fromLatin1(sql));
        // SQLite's built-in upper() folds ASCII letters only; toUpper also covers names with
        // accented letters.
        while (sqlite3_step(st) == SQLITE_ROW)
            into.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper());
        sqlite3_finalize(st);
    };
    collect("SELECT DISTINCT upper(name) FROM pragma_function_list", catalog_.functions);
    collect("SELECT DISTINCT upper(name) FROM pragma_module_list", catalog_.functions); // table functions
    collect("SELECT upper(name) FROM temp.sqlite_master WHERE type = 'table'", catalog_.privateTables);
    collect("SELECT upper(name) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')", catalog_.schemas);
    collect("SELECT upper(name) FROM main.sqlite_master WHERE type = 'table' AND instr(name, '@') > 0",
            catalog_.linkedTables);
    catalogRead_ = true;
    // These results were worked out from the old catalog. Prepared statements stay, being keyed by
    // the finished SQLite text.
    rewritten_.clear();
    blocks_.clear();
    resultTypes_.clear();
    tableKinds_.clear();
    functionKinds_.clear();
}

// Translates a text on first use and keeps its block flag in a second hash under the same key. The
// two are cleared together, so a cached text has its flag.
QStringList Connection::rewrite(const QString& oracleText, bool* isBlock)
{
    auto it = rewritten_.constFind(oracleText);
    if (it == rewritten_.constEnd()) {
        if (rewritten_.size() >= 2000) { // texts built at run time must not grow it without end
            rewritten_.clear();
            blocks_.clear();
        }
        const bool block = startsWithWord(oracleText, "BEGIN") || startsWithWord(oracleText, "DECLARE");
        // A text the adapter cannot translate fails with its DialectError (the message holds the text).
        const auto translate = [&] {
            return block ? dialect::rewriteBlockForSqlite(oracleText, catalog())
                         : QStringList{dialect::rewriteForSqlite(oracleText, catalog())};
        };
        QStringList out;
        try {
            out = translate();
        } catch (const DialectError&) {
            // Without an '@' no link can be the cause and the error stands. With one, the text
            // gets a single second try, whose failure reaches the caller.
            if (!oracleText.contains(QLatin1Char('@')))
                throw;
            // A database link made after this connection opened: read again what the database holds.
            readCatalog();
            out = translate();
        }
        // Insert only now: translating may have read the catalog and cleared this hash, so an
        // iterator taken before would be stale.
        it = rewritten_.insert(oracleText, out);
        blocks_.insert(oracleText, block);
    }
    if (isBlock)
        *isBlock = blocks_.value(oracleText);
    return it.value();
}

// The caller owns the result and must finalize it. A text of blanks or comments compiles to a null
// statement without an error, which Statement treats as nothing to run.
sqlite3_stmt* Connection::prepareFresh(const QString& sqliteText) const
{
    const QByteArray utf8 = sqliteText.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(sqlite, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail)
        != SQLITE_OK)
        raise(sqliteText);
    // SQLite compiles the first statement and points tail behind it. "SELECT 1; " leaves a blank
    // and passes; "SELECT 1; SELECT 2" leaves a second statement, which would be silently dropped
    // if it were not refused here.
    if (tail && *tail) {
        const QString rest = QString::fromUtf8(tail).trimmed();
        if (!rest.isEmpty() && rest != QLatin1String(";")) {
            sqlite3_finalize(st);
            throw DatabaseError(QStringLiteral("One statement at a time: %1").arg(sqliteText), sqliteText);
        }
    }
    return st;
}

PreparedEntry* Connection::prepared(const QString& sqliteText)
{
    if (PreparedEntry* e = prepared_.value(sqliteText))
        return e;
    if (prepared_.size() >= 500) // a bound on memory; statements are cheap to prepare again
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            // A running Statement still points to a busy entry, so it survives, and the cache may
            // stay above its bound meanwhile.
            if (!it.value()->busy) {
                if (it.value()->stmt)
                    sqlite3_finalize(it.value()->stmt);
                delete it.value();
                it = prepared_.erase(it);
            } else {
                ++it;
            }
        }
    auto* e = new PreparedEntry;
    // Numbered placeholders tie SQLite's parameter i + 1 to names[i], which bindParams relies on.
    e->parsed = parseSqlParams(sqliteText, PlaceholderStyle::Numbered);
    // An entry joins the cache only once it has compiled; a text that fails is freed and compiled
    // anew the next time.
    try {
        e->stmt = prepareFresh(e->parsed.text);
    } catch (...) {
        delete e;
        throw;
    }
    prepared_.insert(sqliteText, e);
    return e;
}

QString Connection::errorText(sqlite3_stmt* failing) const
{
    // Code and message are copied first because failedFile runs statements of its own on this
    // handle, which replace its error state.
    const int code = sqlite3_extended_errcode(sqlite);
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite));
    lastFailure = code;
    if (message.startsWith(QLatin1String("ORA-")) || !dialect::isFileFailure(code))
        return dialect::oracleErrorText(code, message);
    return dialect::fileFailureText(code, failedFile(code, failing));
}

void Connection::raise(const QString& statement) const { throw DatabaseError(errorText(), statement); }

void Connection::execNative(const QString& sqliteText)
{
    const QByteArray utf8 = sqliteText.toUtf8();
    if (sqlite3_exec(sqlite, utf8.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(sqliteText);
}

int Connection::exec(const QString& oracleText, const Params& params)
{
    if (!isSqlite()) {
        // Oracle runs blocks and statements as they are; parameters bound by position per occurrence.
        QSqlQuery q(db);
        execByPosition(q, oracleText, params);
        return q.numRowsAffected();
    }
    bool block = false;
    // rewrite returns a copy, so a nested call that clears the cache cannot pull the list away
    // during the run.
    const QStringList& statements = rewrite(oracleText, &block);
    if (!block)
        return execOne(statements.value(0), params);
    return execBlock(oracleText, statements, params);
}

int Connection::execOne(const QString& sqliteText, const Params& params)
{
    Statement st(*this, sqliteText);
    if (st.isEmpty())
        return 0;
    st.bindParams(params);
    // Rows are stepped over and dropped; stepping to the end makes the statement take full effect.
    while (st.step()) {
    }
    return st.changes();
}

// Returns the count of the last statement run, not a sum: two updates touching 3 and then 5 rows
// give 5. The flag open tells the handler whether there is a savepoint to undo.
int Connection::execBlock(const QString& oracleText, const QStringList& statements, const Params& params)
{
    // The block is one statement for the server: all of it or nothing, unless it commits itself.
    int affected = 0;
    bool open = false;
    try {
        execNative(QStringLiteral("SAVEPOINT ") + kSavepoint);
        open = true;
        for (const QString& s : statements) {
            if (s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
                || s.compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) {
                const bool commit = s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0;
                open = false;
                // Ending the transaction takes the savepoint with it, so a new one is set for the
                // statements that follow. A later failure then undoes only what came after this
                // point.
                if (sqlite3_get_autocommit(sqlite) == 0)
                    execNative(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
                execNative(QStringLiteral("SAVEPOINT ") + kSavepoint);
                open = true;
                continue;
            }
            affected = execOne(s, params);
        }
        open = false;
        // Releasing a savepoint that itself began the transaction commits it; inside an outer
        // transaction the changes wait for that one to end.
        execNative(QStringLiteral("RELEASE ") + kSavepoint);
    } catch (const DatabaseError& e) {
        if (open) {
            // ROLLBACK TO undoes the work but leaves the savepoint standing, hence the RELEASE.
            // Both bypass execNative, so a failing clean-up cannot throw in place of the first
            // error.
            sqlite3_exec(sqlite, "ROLLBACK TO ORA_BLOCK", nullptr, nullptr, nullptr);
            sqlite3_exec(sqlite, "RELEASE ORA_BLOCK", nullptr, nullptr, nullptr);
        }
        throw DatabaseError(e.message(), e.statement().isEmpty() ? oracleText : e.statement());
    }
    return affected;
}

// ---- Statement ----

Statement::Statement(Connection& conn, const QString& sqliteText) : conn_(conn), text_(sqliteText)
{
    entry_ = conn.prepared(sqliteText);
    if (entry_->busy) {
        // Already running (a nested use of the same text): a statement of its own.
        ownParsed_ = entry_->parsed;
        // A copy, because the cached entry may be evicted as soon as its first user lets go of it.
        parsed_ = &ownParsed_;
        stmt_ = entry_->stmt ? conn.prepareFresh(ownParsed_.text) : nullptr;
        owned_ = true;
        entry_ = nullptr;
    } else {
        entry_->busy = true;
        parsed_ = &entry_->parsed;
        stmt_ = entry_->stmt;
    }
}

Statement::~Statement()
{
    if (stmt_) {
        // The next Statement for this text gets the same compiled statement, so it must find it
        // rewound and without old values; only then is the entry marked free.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (owned_)
            sqlite3_finalize(stmt_);
    }
    if (entry_)
        entry_->busy = false;
}

void execByPosition(QSqlQuery& q, const QString& oracleText, const Params& params)
{
    const ParsedSql p = parseSqlParams(oracleText, PlaceholderStyle::Positional);
    if (!q.prepare(p.text))
        throw DatabaseError(q.lastError().databaseText(), oracleText);
    // For ":A + :B + :A" names holds A and B and occurrences 0, 1, 0, so three values are bound,
    // A's twice. An unknown name binds NULL.
    for (int idx : p.occurrences) {
        const Param* par = params.findParam(p.names.at(idx));
        q.addBindValue(par ? par->bindValue() : QVariant());
    }
    if (!q.exec())
        throw DatabaseError(q.lastError().databaseText(), oracleText);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const int type = v.typeId();
    switch (variantKind(type)) {
    case VariantKind::WholeNumber: sqlite3_bind_int64(stmt, index, v.toLongLong()); return;
    case VariantKind::Decimal: sqlite3_bind_double(stmt, index, v.toDouble()); return;
    case VariantKind::DateTime: sqlite3_bind_double(stmt, index, toDays(v.toDateTime())); return;
    case VariantKind::Date: sqlite3_bind_double(stmt, index, toDays(v.toDate())); return;
    case VariantKind::Bytes: {
        // The array is local to this block; SQLITE_TRANSIENT makes SQLite copy the bytes before it
        // goes.
        const QByteArray b = v.toByteArray();
        if (b.isEmpty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case VariantKind::Text: {
        // variantKind has no case for character types, so they arrive here as Text; a char 'A'
        // binds as 65.
        if (type == QMetaType::Char || type == QMetaType::UChar) { // a character binds as its code
            sqlite3_bind_int64(stmt, index, v.toLongLong());
            return;
        }
        const QString s = v.toString();
        if (s.isEmpty()) {
            sqlite3_bind_null(stmt, index); // Oracle: '' is NULL
            return;
        }
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text64(stmt, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    }
}

void Statement::bind(int index, const QVariant& value)
{
    if (stmt_)
        bindValue(stmt_, index, value);
}

void Statement::bindParams(const Params& params)
{
    if (!stmt_)
        return;
    const QStringList& names = parsed_->names;
    for (int i = 0; i < names.size(); ++i) {
        const Param* p = params.findParam(names.at(i));
        bindValue(stmt_, i + 1, p ? p->bindValue() : QVariant());
    }
}

bool Statement::step()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    // Stop at the first false: SQLite rewinds a finished statement by itself, and another step
    // would run it again.
    if (rc == SQLITE_DONE)
        return false;
    // Build the message before the reset, while the handle still reports this failure.
    const QString msg = conn_.errorText(stmt_);
    sqlite3_reset(stmt_);
    throw DatabaseError(msg, text_);
}

// Bindings survive a reset, so the statement can run again with only the changed values bound
// anew.
void Statement::reset()
{
    if (stmt_)
        sqlite3_reset(stmt_);
}

// SQLite keeps this count per connection, for the last finished INSERT, UPDATE or DELETE, so read
// it before another statement runs.
int Statement::changes() const { return sqlite3_changes(conn_.sqlite); }

} // namespace platform::data::detail
