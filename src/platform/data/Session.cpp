/*
 * Owns one database connection at a time, SQLite files in a folder or a server reached through a
 * Qt driver, and runs transactions, statements and stored routines on it. open() builds the
 * connection and then announces it through runAfterConnect(); adopt() takes one the host already
 * has. Later work fetches it through connection(), which throws when there is none. Queries
 * register themselves in queries_, and the destructor cuts that link. Stored routines go to SQLite
 * as a JSON call and to the server as an anonymous block.
 */
#include "platform/data/Session.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/data/VariantKind.h"
#include "platform/data/detail/Connection.h"
#include "platform/data/dialect/EngineErrors.h"
#include "platform/i18n/DatabaseFileTexts.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

#include <sqlite3.h>

namespace platform::data {

namespace {

// Qt keeps connections by name and replaces one that is added again under the same name, so two
// sessions with equal names need different Qt names. The first call for Main gives Main#1. The
// counter is atomic because sessions may be opened on several threads.
QString uniqueQtName(const QString& name)
{
    static QAtomicInt counter;
    return QStringLiteral("%1#%2").arg(name).arg(counter.fetchAndAddRelaxed(1) + 1);
}

// A test for names that are written into statement text, where no parameter can stand. ORDERS$1
// passes; 1ORDERS and A-B do not.
bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(s).hasMatch();
}

// A Qt connection of our own that is gone from Qt's registry when the object goes.
void removeQtConnection(std::unique_ptr<detail::Connection>& conn)
{
    if (!conn)
        return;
    const bool own = !conn->adopted;
    // Copied now because the name is needed after conn is gone.
    const QString qtName = conn->qtName;
    // SQLite does not close a connection that still has prepared statements, so they go first.
    conn->finalizeAll();
    if (own)
        conn->db.close();
    // Releases our QSqlDatabase handle; removeDatabase() complains while a handle is still in use.
    // An adopted connection stays open and registered for the host.
    conn.reset();
    if (own)
        QSqlDatabase::removeDatabase(qtName);
}

// JSON has no dates and no bytes: dates travel as day numbers and bytes as an object, so the two
// bytes AB become {"base64":"QUI="}. Empty text and empty bytes are sent as null.
QJsonValue toJson(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (variantKind(v.typeId())) {
    case VariantKind::DateTime: return toDays(v.toDateTime());
    case VariantKind::Date: return toDays(v.toDate());
    case VariantKind::Bytes: {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty())
            return QJsonValue::Null;
        return QJsonObject{{QStringLiteral("base64"), QString::fromLatin1(b.toBase64())}};
    }
    case VariantKind::Decimal: return v.toDouble();
    case VariantKind::WholeNumber: return v.toLongLong();
    case VariantKind::Text: {
        const QString s = v.toString();
        return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
    }
    }
    return QJsonValue::Null;
}

QVariant fromJson(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QVariant();
    case QJsonValue::Bool: return qint64(v.toBool());
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // JSON has one number type, so whole values are turned back into integers: 3.0 becomes 3
        // and 2.5 stays a double. The limit lies just under 2 to the power 53 (about 9.007e15), up
        // to which a double holds every whole number exactly.
        if (d == std::floor(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
        return d;
    }
    case QJsonValue::String: return v.toString();
    case QJsonValue::Object:
        // Undoes the form toJson() gives to bytes. Other objects, and arrays, are passed on as
        // compact JSON text.
        if (v.toObject().contains(QStringLiteral("base64")))
            return QByteArray::fromBase64(v.toObject().value(QStringLiteral("base64")).toString().toLatin1());
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    }
    return QVariant();
}

// Gives a routine's result the type its parameter declares. It is needed above all for dates,
// which arrive as plain day numbers; with an undeclared type the value is passed on as it came.
QVariant typedOut(const QVariant& raw, ParamType type)
{
    if (raw.isNull())
        return raw;
    switch (type) {
    case ParamType::Date: return dateFromDays(raw.toDouble());
    case ParamType::DateTime: return fromDays(raw.toDouble());
    case ParamType::Float: return raw.toDouble();
    case ParamType::Integer: return raw.toLongLong();
    case ParamType::String:
    case ParamType::Clob: return raw.toString();
    default: return raw;
    }
}

} // namespace

Session::Session(QString name) : name_(std::move(name)) {}

Session::~Session()
{
    // Queries may outlive the session. With a null pointer their destructor leaves queries_ alone,
    // and using them throws "no session".
    for (Query* q : queries_)
        q->session_ = nullptr;
    removeQtConnection(conn_);
}

void Session::closeDatasets()
{
    // Works on a copy, so that a query which changes its session during a close does not upset the
    // loop.
    const std::vector<Query*> queries = queries_;
    for (Query* q : queries)
        q->close();
}

// ---- parameters ----

void Session::setParams(const QStringList& lines) { params_ = lines; }

void Session::setParamsText(const QString& text)
{
    // The two-character break stands first in the pattern, so that CR LF counts as one break and
    // not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    params_ = lines;
}

// The first line with the name wins, and its value is everything after the first equals sign:
// PASSWORD=a=b gives a=b. Spaces around the name are not trimmed, so they would prevent a match.
QString Session::param(const QString& name) const
{
    for (const QString& line : params_) {
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// Tells a line such as X= with an empty value from a missing one; param() returns an empty text
// for both.
bool Session::hasParam(const QString& name) const
{
    for (const QString& line : params_) {
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// ---- connecting ----

void Session::open()
{
    // A second open() does nothing, so the work after connecting is not repeated.
    if (isOpen())
        return;
    if (driverName_ == QLatin1String("QSQLITE"))
        openSqlite();
    else
        openOracle();
    // If that work throws, the connection is taken down again, so open() leaves either a usable
    // session or a closed one.
    try {
        runAfterConnect();
    } catch (...) {
        removeQtConnection(conn_);
        throw;
    }
}

// Opens main.db, attaches the folder's other database files as schemas, logs the user on and reads
// the catalogue, in this order. A failure at any of these steps leaves the session without a
// connection.
void Session::openSqlite()
{
    using i18n::DatabaseFileText;
    const QString folder = param(QStringLiteral("SERVER NAME"));
    const QString mainFile = QDir(folder).filePath(QStringLiteral("main.db"));
    // With an empty folder the path would point into the current directory.
    if (folder.isEmpty())
        throw DatabaseError(QStringLiteral("Session %1: the database named by SERVER NAME does not exist").arg(name_));
    // Checked beforehand because SQLite would create a missing file and carry on with an empty
    // database.
    if (!QFileInfo::exists(mainFile))
        throw DatabaseError(i18n::databaseFileError(DatabaseFileText::Missing, mainFile));
    // A file that is damaged or no database is named, and said so in the user's language.
    const auto fileFailure = [](const QString& file, int code, const QString& statement = {}) {
        return DatabaseError(dialect::fileFailureText(code, file), statement);
    };

    const QString qtName = uniqueQtName(name_);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), qtName);
        db.setDatabaseName(mainFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            // The error is copied and the handle released before the name is removed from Qt's
            // registry, which expects no handle in use.
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName);
            const int code = error.nativeErrorCode().toInt();
            if (dialect::isFileFailure(code))
                throw fileFailure(mainFile, code);
            throw DatabaseError(dialect::oracleErrorText(code, error.text()));
        }
        conn_ = std::make_unique<detail::Connection>(db, false, qtName);
    }
    try {
        detail::Connection& c = *conn_;
        // Runs one step on behalf of one file. If SQLite's code says the file itself is at fault,
        // the error is replaced by one that names the file; other errors pass unchanged.
        const auto onFile = [&](const QString& file, const std::function<void()>& step) {
            try {
                step();
            } catch (const DatabaseError& e) {
                if (!dialect::isFileFailure(c.lastFailure))
                    throw;
                throw fileFailure(file, c.lastFailure, e.statement());
            }
        };
        onFile(mainFile, [&] {
            // The rollback journal, not WAL: SQLite commits a transaction over several attached files in all
            // of them or in none only through the rollback journal's super-journal.
            c.execNative(QStringLiteral("PRAGMA journal_mode=DELETE"));
            // Deleted rows (the host's hand-over of the password) are overwritten, not left in free space;
            // attached files take the setting of main.
            c.execNative(QStringLiteral("PRAGMA secure_delete=ON"));
            // SQLite ignores this setting inside a transaction, so it belongs here, before one can
            // begin.
            c.execNative(QStringLiteral("PRAGMA foreign_keys=OFF"));
        });
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        for (const QFileInfo& f : files) {
            // The file name up to its last dot becomes the schema name: stock.db is attached as
            // STOCK, while a.b.db gives A.B, which is no identifier and is skipped.
            const QString schema = f.completeBaseName().toUpper();
            // A file whose name is no identifier is none of the schemas (the server's main-sequences.db).
            if (schema == QLatin1String("MAIN") || !isIdentifier(schema))
                continue;
            onFile(f.absoluteFilePath(), [&] {
                Params p;
                // The path is bound as a parameter, so quotes in it need no escaping. The schema
                // name cannot be bound and is put into the text, which is why it had to pass
                // isIdentifier().
                p.add(QStringLiteral("F")).setAsString(f.absoluteFilePath());
                detail::Statement st(c, QStringLiteral("ATTACH DATABASE :F AS \"%1\"").arg(schema));
                st.bindParams(p);
                st.step();
                c.execNative(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE").arg(schema));
            });
        }
        // Log on: the server checks the password hash and makes the user the connection's USER.
        {
            detail::Statement st(c, QStringLiteral("SELECT ORA_LOGON(:U, :P)"));
            // Bound by position: 1 is :U and 2 is :P, in the order they stand in the text.
            st.bind(1, param(QStringLiteral("USER NAME")));
            st.bind(2, param(QStringLiteral("PASSWORD")));
            st.step();
        }
        // Comes last, when the schema files are attached and the user is logged on.
        c.readCatalog();
    } catch (...) {
        removeQtConnection(conn_);
        throw;
    }
}

void Session::openOracle()
{
    const QString qtName = uniqueQtName(name_);
    QSqlDatabase db = QSqlDatabase::addDatabase(driverName_, qtName);
    db.setDatabaseName(param(QStringLiteral("SERVER NAME")));
    db.setUserName(param(QStringLiteral("USER NAME")));
    db.setPassword(param(QStringLiteral("PASSWORD")));
    if (!db.open()) {
        // Some failures come from the driver and not the server and carry no database text; the
        // general text is used for those.
        const QString msg =
            db.lastError().databaseText().isEmpty() ? db.lastError().text() : db.lastError().databaseText();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName);
        throw DatabaseError(msg);
    }
    conn_ = std::make_unique<detail::Connection>(db, false, qtName);
}

void Session::runAfterConnect() { afterConnect(*this); }

void Session::adopt(const QSqlDatabase* hostConnection)
{
    if (!hostConnection || !hostConnection->isOpen())
        throw DatabaseError(QStringLiteral("Session %1: the connection to adopt is not open").arg(name_));
    // Runs after the check above, so a refused adopt() leaves the present connection in place.
    removeQtConnection(conn_);
    // The flag true marks the connection as the host's, which keeps removeQtConnection() from
    // closing it or removing its name.
    conn_ = std::make_unique<detail::Connection>(*hostConnection, true, hostConnection->connectionName());
}

void Session::close() { removeQtConnection(conn_); }

bool Session::isOpen() const { return conn_ && conn_->db.isOpen(); }

bool Session::isAdopted() const { return conn_ && conn_->adopted; }

QSqlDatabase Session::database() const { return conn_ ? conn_->db : QSqlDatabase(); }

// Without a connection the configured driver answers. With one, the connection itself decides,
// since an adopted one need not match driverName_.
bool Session::isSqlite() const { return conn_ ? conn_->isSqlite() : driverName_ == QLatin1String("QSQLITE"); }

detail::Connection& Session::connection() const
{
    if (!conn_ || !conn_->db.isOpen())
        throw DatabaseError(QStringLiteral("Session %1 is not connected").arg(name_));
    return *conn_;
}

// Tries the logon on a session of its own, so the caller's sessions are not touched.
bool Session::checkCredentials(const QStringList& params, const QString& driverName)
{
    Session probe(QStringLiteral("CredentialCheck"));
    probe.setDriverName(driverName);
    probe.setParams(params);
    try {
        probe.open();
    } catch (const DatabaseError& e) {
        // ORA-01017 is Oracle's code for a wrong user name or password. Other failures, such as a
        // missing file, are passed on, so that they are not taken for a wrong password.
        if (e.oraCode() == 1017)
            return false;
        throw;
    }
    probe.close();
    return true;
}

// ---- transactions ----

bool Session::inTransaction() const
{
    detail::Connection& c = connection();
    // SQLite leaves autocommit mode between BEGIN and the end of a transaction, so the engine's
    // own state is asked. On the server a flag is kept by startTransaction(), commit() and
    // rollback().
    if (c.isSqlite())
        return sqlite3_get_autocommit(c.sqlite) == 0;
    return c.oracleInTransaction;
}

void Session::startTransaction(Lock lock)
{
    detail::Connection& c = connection();
    if (inTransaction())
        throw DatabaseError(QStringLiteral("Session %1: a transaction is already active").arg(name_));
    if (c.isSqlite() && lock == Lock::AtFirstWrite) {
        // A plain BEGIN takes no lock; SQLite takes locks as the transaction first reads and
        // writes.
        c.execNative(QStringLiteral("BEGIN"));
    } else if (c.isSqlite()) {
        // The write lock of every file at the start, as Oracle's row locks wait: once a transaction has read,
        // SQLite refuses its first write at once when another connection writes, without waiting.
        const QString begin = QStringLiteral("BEGIN IMMEDIATE");
        if (sqlite3_exec(c.sqlite, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(c.sqlite);
            // The low byte of an extended code is the primary one: 517 (SQLITE_BUSY_SNAPSHOT)
            // masked with 0xff gives 5, SQLITE_BUSY. So each variety of busy is reported with the
            // held file, and the rest goes the usual way.
            if ((code & 0xff) != SQLITE_BUSY)
                c.raise(begin);
            c.lastFailure = code;
            throw DatabaseError(dialect::fileFailureText(code, c.heldFile()), begin);
        }
    } else {
        if (!c.db.transaction())
            throw DatabaseError(c.db.lastError().databaseText());
        c.oracleInTransaction = true;
    }
}

void Session::commit()
{
    detail::Connection& c = connection();
    if (c.isSqlite()) {
        // SQLite reports an error for COMMIT outside a transaction; with this test commit()
        // without one does nothing. rollback() does the same.
        if (sqlite3_get_autocommit(c.sqlite) == 0)
            c.execNative(QStringLiteral("COMMIT"));
    } else {
        if (!c.db.commit())
            throw DatabaseError(c.db.lastError().databaseText());
        // Reached only after a successful commit, so a failed one leaves the transaction marked as
        // active and it can still be rolled back.
        c.oracleInTransaction = false;
    }
}

void Session::rollback()
{
    detail::Connection& c = connection();
    if (c.isSqlite()) {
        if (sqlite3_get_autocommit(c.sqlite) == 0)
            c.execNative(QStringLiteral("ROLLBACK"));
    } else {
        // Cleared before the attempt, unlike in commit(): even if the rollback fails, the session
        // no longer counts as being in a transaction.
        c.oracleInTransaction = false;
        if (!c.db.rollback())
            throw DatabaseError(c.db.lastError().databaseText());
    }
}

// ---- statements ----

int Session::execSql(const QString& sql, const Params& params) { return connection().exec(sql, params); }

// Returns the first column of the first row. An invalid value means no row, a valid null value
// means a row with NULL; callers that care can tell them apart with isValid().
QVariant Session::selectValue(const QString& sql, const Params& params)
{
    detail::Connection& c = connection();
    if (!c.isSqlite()) {
        QSqlQuery q(c.db);
        q.setForwardOnly(true);
        detail::execByPosition(q, sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
    // If the text becomes several statements, only the first is run.
    detail::Statement st(c, c.rewrite(sql).value(0));
    st.bindParams(params);
    if (!st.step())
        return QVariant();
    sqlite3_stmt* h = st.handle();
    switch (sqlite3_column_type(h, 0)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(h, 0));
    case SQLITE_FLOAT: return sqlite3_column_double(h, 0);
    case SQLITE_TEXT:
        // The byte count is passed along so that text with a zero character inside is not cut
        // short.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(h, 0)), sqlite3_column_bytes(h, 0));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(h, 0)), sqlite3_column_bytes(h, 0));
    default: return QVariant(QMetaType(QMetaType::QString)); // a row with NULL: a null, valid value
    }
}

// ---- stored routines ----

QVariantMap Session::call(const QString& procedure, const std::vector<CallArg>& args)
{
    Params p;
    for (const CallArg& a : args) {
        Param& par = p.add(a.name, ParamType::Unknown, a.direction);
        // Takes the type from the value. An output argument without one stays Unknown, so on
        // SQLite its result is not converted.
        par.setValue(a.value);
    }
    call(procedure, p);
    QVariantMap out;
    // Returns the Out and InOut arguments, keyed by upper-case name whatever spelling the caller
    // used.
    for (int i = 0; i < p.count(); ++i)
        if (p[i].direction() != ParamDirection::In)
            out.insert(p[i].name().toUpper(), p[i].value());
    return out;
}

void Session::call(const QString& procedure, Params& params)
{
    // Dots are taken out for the test, so that a qualified name such as PKG.RUN passes.
    if (!isIdentifier(QString(procedure).remove(u'.')))
        throw DatabaseError(QStringLiteral("Invalid routine name: %1").arg(procedure));
    for (int i = 0; i < params.count(); ++i) // names are placed into the call's text
        if (!isIdentifier(params[i].name()))
            throw DatabaseError(QStringLiteral("Invalid argument name: %1").arg(params[i].name()));
    detail::Connection& c = connection();
    if (c.isSqlite()) {
        QJsonObject in;
        // Out parameters are not sent, since they have no input. The rest go under upper-case
        // names, for example {"P_ID":5}.
        for (int i = 0; i < params.count(); ++i)
            if (params[i].direction() != ParamDirection::Out)
                in.insert(params[i].name().toUpper(), toJson(params[i].bindValue()));
        const QString sql = QStringLiteral("SELECT ORA_CALL(:NAME, :ARGS)");
        detail::Statement st(c, sql);
        st.bind(1, procedure.toUpper());
        st.bind(2, QString::fromUtf8(QJsonDocument(in).toJson(QJsonDocument::Compact)));
        QString result;
        // Without a text result the string stays empty and parses to an object with no members, so
        // the output parameters keep the values they had.
        if (st.step() && sqlite3_column_type(st.handle(), 0) == SQLITE_TEXT)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 0)));
        const QJsonObject out = QJsonDocument::fromJson(result.toUtf8()).object();
        for (int i = 0; i < params.count(); ++i) {
            Param& par = params[i];
            if (par.direction() == ParamDirection::In)
                continue;
            // Walks the members because a lookup by key would be case-sensitive.
            for (auto it = out.begin(); it != out.end(); ++it)
                if (it.key().compare(par.name(), Qt::CaseInsensitive) == 0) {
                    // setValue() would give an Unknown parameter the type of this result. Putting
                    // the old type back lets the next call take whatever type comes then.
                    const ParamType t = par.dataType();
                    par.setValue(typedOut(fromJson(it.value()), t));
                    par.setDataType(t);
                    break;
                }
        }
        return;
    }
    // Oracle: an anonymous block with named notation and bound IN/OUT values.
    QStringList parts;
    // Named notation makes the order of the parameters irrelevant. For PKG.RUN with P_ID the text
    // becomes BEGIN PKG.RUN(P_ID => :P_ID); END;
    for (int i = 0; i < params.count(); ++i)
        parts << QStringLiteral("%1 => :%1").arg(params[i].name());
    const QString block = QStringLiteral("BEGIN %1(%2); END;").arg(procedure, parts.join(QStringLiteral(", ")));
    QSqlQuery q(c.db);
    if (!q.prepare(block))
        throw DatabaseError(q.lastError().databaseText(), block);
    for (int i = 0; i < params.count(); ++i) {
        const Param& par = params[i];
        const QSql::ParamType dir = par.direction() == ParamDirection::In    ? QSql::In
                                    : par.direction() == ParamDirection::Out ? QSql::Out
                                                                             : QSql::InOut;
        q.bindValue(u':' + par.name(), par.bindValue(), dir);
    }
    if (!q.exec())
        throw DatabaseError(q.lastError().databaseText(), block);
    for (int i = 0; i < params.count(); ++i)
        if (params[i].direction() != ParamDirection::In) {
            const ParamType t = params[i].dataType();
            params[i].setValue(q.boundValue(u':' + params[i].name()));
            params[i].setDataType(t);
        }
}

// Runs a function as a query, which lets selectValue() serve both databases. The arguments are
// positional and get made-up names: two of them give SELECT F(:A1, :A2) FROM DUAL.
QVariant Session::callFunction(const QString& function, const QVariantList& args)
{
    if (!isIdentifier(QString(function).remove(u'.')))
        throw DatabaseError(QStringLiteral("Invalid routine name: %1").arg(function));
    Params p;
    QStringList marks;
    for (int i = 0; i < args.size(); ++i) {
        const QString n = QStringLiteral("A%1").arg(i + 1);
        p.add(n).setValue(args.at(i));
        marks << u':' + n;
    }
    const QString sql =
        QStringLiteral("SELECT %1%2 FROM DUAL")
            .arg(function, marks.isEmpty() ? QString() : u'(' + marks.join(QStringLiteral(", ")) + u')');
    const QVariant v = selectValue(sql, p);
    // A NULL result and a missing row both come back as an invalid value here, unlike from
    // selectValue().
    return v.isNull() ? QVariant() : v;
}

} // namespace platform::data
