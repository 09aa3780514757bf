/*
 * Keeps one process-wide table of routines and opens them to SQL on each connection. The register
 * functions of the suitedb namespace fill the table through addRoutine; registerRoutines then
 * gives a connection ORA_CALL, ORA_CALLP and ORA_FUNCTION_RETURN, and a flat SQL function for each
 * routine with a function body. The generic calls look a name up each time, while a flat function
 * holds the routine found when the connection was set up. A function therefore has to be in the
 * table before registerRoutines runs to get its flat name there.
 */
#include "suitedb/server/Registry.h"

#include "suitedb/server/Connection.h"
#include "suitedb/server/OraDates.h"
#include "suitedb/server/Values.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <mutex>
#include <nlohmann/json.hpp>

namespace suitedb::server {

namespace {

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

// Built on first use, so routines can be added from static initialisers in whatever order these
// run. Hold registryMutex() whenever the table is touched.
QHash<QString, std::shared_ptr<const Routine>>& registry()
{
    static QHash<QString, std::shared_ptr<const Routine>> r;
    return r;
}

[[noreturn]] void unknownRoutine(const QString& name)
{
    throw OraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

[[noreturn]] void wrongArguments(const QString& name)
{
    throw OraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name));
}

// Dates leave as day numbers and byte arrays as an object with a "base64" member. fromJson
// restores the bytes, but a date comes back as a plain number.
nlohmann::ordered_json toJson(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return nullptr;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDate: return toDays(v.toDate());
    case QMetaType::QDateTime: return toDays(v.toDateTime());
    case QMetaType::QByteArray: return nlohmann::ordered_json{{"base64", v.toByteArray().toBase64().toStdString()}};
    default: {
        const QString s = v.toString();
        // An empty string is NULL in Oracle, so it becomes null here, and fromJson does the same
        // on the way in.
        if (s.isEmpty())
            return nullptr;
        return s.toStdString();
    }
    }
}

QVariant fromJson(const nlohmann::json& j)
{
    if (j.is_null())
        return {};
    if (j.is_boolean())
        return qint64(j.get<bool>() ? 1 : 0);
    if (j.is_number_integer())
        return qint64(j.get<std::int64_t>());
    if (j.is_number())
        return j.get<double>();
    if (j.is_string()) {
        const QString s = QString::fromStdString(j.get<std::string>());
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (j.is_object() && j.contains("base64"))
        return QByteArray::fromBase64(QByteArray::fromStdString(j.at("base64").get<std::string>()));
    // Arrays, and objects without "base64", have no SQL value to stand for them.
    throw OraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
}

QString argsJson(const Routine& r, const Args& args)
{
    // The ordered type keeps the parameters in their declared order in the text. OUT parameters
    // are left out, as they carry nothing in.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (size_t i = 0; i < r.params.size() && i < args.size(); ++i)
        if (r.params[i].mode != Mode::Out)
            j[r.params[i].name.toStdString()] = toJson(args[i]);
    return QString::fromStdString(j.dump());
}

size_t requiredCount(const Routine& r)
{
    // Only defaults at the end lower the count, because a positional call cannot skip a parameter:
    // (a, b default) needs 1, but (a, b default, c) needs 3.
    size_t n = r.params.size();
    while (n > 0 && r.params[n - 1].hasDefault)
        --n;
    return n;
}

// What a flat function finds as its user data. The shared pointer keeps the routine alive even
// when addRoutine later replaces it in the table; the connection is only borrowed.
struct FunctionData {
    Connection* connection;
    std::shared_ptr<const Routine> routine;
};

void flatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto* data = static_cast<FunctionData*>(sqlite3_user_data(ctx));
        const Routine& r = *data->routine;
        if (size_t(argc) > r.params.size() || size_t(argc) < requiredCount(r))
            wrongArguments(r.name);
        // Sized by the declaration, not by argc, so the body can index each parameter; those
        // omitted stay default constructed.
        Args args(r.params.size());
        for (int i = 0; i < argc; ++i)
            args[size_t(i)] = toVariant(argv[i]);
        setResult(ctx, r.function(*data->connection, args));
    });
}

// A call is atomic, as an Oracle statement is: a stand-in that fails leaves nothing behind, in a test's record
// of the calls neither.
void callProcedure(Connection& c, const Routine& r, Args& args)
{
    // A savepoint rather than BEGIN, since the call may already be inside a transaction and calls
    // can nest.
    c.exec("SAVEPOINT SUITEDB_CALL");
    try {
        // The arguments as they came in, before the procedure sets its out parameters.
        const QString in = c.recordsCalls() ? argsJson(r, args) : QString();
        r.procedure(c, args);
        c.recordCall(r.name, in);
    } catch (...) {
        // A full disk or a failed write makes SQLite roll the whole transaction back itself, the savepoint
        // with it; the error that ended the call is the one to report.
        if (!sqlite3_get_autocommit(c.db())) {
            // ROLLBACK TO undoes the work but leaves the savepoint open; the RELEASE removes it.
            c.exec("ROLLBACK TO SUITEDB_CALL");
            c.exec("RELEASE SUITEDB_CALL");
        }
        throw;
    }
    c.exec("RELEASE SUITEDB_CALL");
}

// ORA_CALL(name, json_in): named arguments; returns the OUT and IN OUT values (a function's as "RESULT").
void oraCall(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        const QString name = text(argv[0]).trimmed();
        const auto routine = findRoutine(name);
        if (!routine)
            unknownRoutine(name.toUpper());
        const Routine& r = *routine;
        nlohmann::json in = nlohmann::json::object();
        if (argc > 1 && !isNull(argv[1])) {
            in = nlohmann::json::parse(text(argv[1]).toStdString(), nullptr, false);
            // Parsing runs with exceptions off, so malformed text yields a discarded value, which
            // is no object and ends here like an array does.
            if (!in.is_object())
                wrongArguments(r.name);
        }
        Args args(r.params.size());
        // Tells a parameter passed as null from one left out: the first is accepted, the second is
        // an error unless the parameter is OUT or has a default.
        std::vector<bool> given(r.params.size(), false);
        for (auto it = in.begin(); it != in.end(); ++it) {
            // addRoutine stores parameter names in upper case, so callers may write the keys in
            // either case.
            const QString key = QString::fromStdString(it.key()).toUpper();
            size_t i = 0;
            while (i < r.params.size() && r.params[i].name != key)
                ++i;
            if (i == r.params.size())
                wrongArguments(r.name);
            args[i] = fromJson(it.value());
            given[i] = true;
        }
        for (size_t i = 0; i < r.params.size(); ++i)
            if (!given[i] && r.params[i].mode != Mode::Out && !r.params[i].hasDefault)
                wrongArguments(r.name);

        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        if (r.function) {
            out["RESULT"] = toJson(r.function(*c, args));
            if (c->recordsCalls())
                c->recordCall(r.name, argsJson(r, args));
        } else {
            callProcedure(*c, r, args);
            for (size_t i = 0; i < r.params.size(); ++i)
                if (r.params[i].mode != Mode::In)
                    out[r.params[i].name.toStdString()] = toJson(args[i]);
        }
        const std::string s = out.dump();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because s ends with this
        // lambda.
        sqlite3_result_text(ctx, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    });
}

// ORA_CALLP(name, arg1, ...): positional arguments over the declared parameters; returns null.
void oraCallP(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
        if (argc < 1)
            wrongArguments(QStringLiteral("ORA_CALLP"));
        const QString name = text(argv[0]).trimmed();
        const auto routine = findRoutine(name);
        // A function is refused as unknown too, since this call has no way to hand back its
        // result.
        if (!routine || !routine->procedure)
            unknownRoutine(name.toUpper());
        const Routine& r = *routine;
        const size_t given = size_t(argc - 1);
        if (given > r.params.size() || given < requiredCount(r))
            wrongArguments(r.name);
        Args args(r.params.size());
        for (size_t i = 0; i < given; ++i)
            args[i] = toVariant(argv[i + 1]);
        // Values set in OUT parameters are dropped with args; a caller that needs them uses
        // ORA_CALL.
        callProcedure(*c, r, args);
        sqlite3_result_null(ctx);
    });
}

} // namespace

std::shared_ptr<const Routine> findRoutine(const QString& oracleName)
{
    std::lock_guard lock(registryMutex());
    // An unknown name gives a null pointer. The result is a shared copy, so it stays valid after
    // the lock is released.
    return registry().value(oracleName.trimmed().toUpper());
}

std::vector<std::shared_ptr<const Routine>> allRoutines()
{
    std::lock_guard lock(registryMutex());
    // Copied under the lock so that registerRoutines can work through the list without holding it.
    // The order is that of the hash, hence unspecified.
    std::vector<std::shared_ptr<const Routine>> out;
    for (const auto& r : std::as_const(registry()))
        out.push_back(r);
    return out;
}

void addRoutine(Routine routine)
{
    routine.name = routine.name.trimmed().toUpper();
    for (Param& p : routine.params)
        p.name = p.name.toUpper();
    // Copied before the move below: the order in which the arguments of insert are evaluated is
    // not fixed, and the name could be gone already.
    const QString key = routine.name;
    std::lock_guard lock(registryMutex());
    // A second registration under the same name replaces the first. ORA_CALL sees the new one at
    // once, while flat functions already created keep the old one.
    registry().insert(key, std::make_shared<const Routine>(std::move(routine)));
}

// ORA_FUNCTION_RETURN(name): the declared return type of a function, NULL for a name that is none.
void oraFunctionReturn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const auto routine = findRoutine(text(argv[0]).trimmed());
        setResult(ctx, routine && routine->function ? QVariant(routine->returns) : QVariant());
    });
}

int registerRoutines(sqlite3* db, Connection* connection)
{
    int rc = sqlite3_create_function(db, "ORA_CALL", -1, SQLITE_UTF8, connection, oraCall, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "ORA_CALLP", -1, SQLITE_UTF8, connection, oraCallP, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "ORA_FUNCTION_RETURN", 1, SQLITE_UTF8, nullptr, oraFunctionReturn, nullptr,
                                     nullptr);
    for (const auto& r : allRoutines()) {
        if (rc != SQLITE_OK)
            break;
        // Table functions have their own registration. Procedures get no SQL function and are
        // reached through ORA_CALL and ORA_CALLP.
        if (r->table) {
            rc = registerTableFunction(db, connection, r);
            continue;
        }
        if (!r->function)
            continue;
        // SQLite takes over the object and calls the deleter when the function is replaced or the
        // connection closes, and also when this registration fails.
        auto* data = new FunctionData{connection, r};
        rc = sqlite3_create_function_v2(db, flatName(r->name).toUtf8().constData(), -1, SQLITE_UTF8, data, flatFunction,
                                        nullptr, nullptr, [](void* p) { delete static_cast<FunctionData*>(p); });
    }
    return rc;
}

} // namespace suitedb::server

namespace suitedb {

QString flatName(const QString& oracleName)
{
    // A dot cannot stand in an unquoted SQL function name, so "pkg.calc" becomes "PKG__CALC".
    return oracleName.trimmed().toUpper().replace(QLatin1Char('.'), QLatin1String("__"));
}

void registerProcedure(const QString& oracleName, std::vector<Param> params, ProcedureBody body)
{
    // The initialiser follows the order of Routine's fields. Each register function fills just one
    // of the three bodies, and the call paths tell the kinds apart by which one is set.
    server::addRoutine({oracleName, std::move(params), std::move(body), {}, {}, {}, {}});
}

void registerFunction(const QString& oracleName, std::vector<Param> params, const char* returns, FunctionBody body)
{
    server::addRoutine({oracleName, std::move(params), {}, std::move(body), QString::fromLatin1(returns), {}, {}});
}

void registerTableFunction(const QString& oracleName, std::vector<Param> params, QStringList columns, TableBody body)
{
    server::addRoutine({oracleName, std::move(params), {}, {}, {}, std::move(body), std::move(columns)});
}

// The code is padded to five digits as Oracle prints it: 942 gives "ORA-00942".
OraError::OraError(int code, const QString& text)
    : std::runtime_error(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text).toStdString()),
      code_(code)
{}

} // namespace suitedb
