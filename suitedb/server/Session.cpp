// The session functions: logging on, USER/UID, the server clock, sequences and the current screen.
#include "suitedb/server/Builtins.h"
#include "suitedb/server/Connection.h"
#include "suitedb/server/Sequences.h"
#include "suitedb/server/Values.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <atomic>
#include <cmath>

namespace suitedb::server {

namespace {

// Days added to the clock, shared by the connections of the process; atomic because they may run
// on different threads.
std::atomic<double> g_clockOffset{0.0};

Connection& conn(sqlite3_context* ctx) { return *static_cast<Connection*>(sqlite3_user_data(ctx)); }

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, serverNow()); }

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) { setResult(ctx, conn(ctx).user); }

void fnUid(sqlite3_context* ctx, int, sqlite3_value**)
{
    Connection& c = conn(ctx);
    if (c.user.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, c.uid);
}

// Checks a user name and password against main.SUITEDB_USER and makes that user the connection's.
// A null argument, an absent table, an unknown name and a wrong password all raise the same error
// 1017, so the message doesn't tell which it was.
void fnLogon(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        Connection& c = conn(ctx);
        const auto denied = [] { return OraError(1017, QStringLiteral("invalid username/password; logon denied")); };
        if (isNull(v[0]) || isNull(v[1]))
            throw denied();
        const QString user = text(v[0]).trimmed().toUpper();
        if (sqlite3_table_column_metadata(c.db(), "main", "SUITEDB_USER", "SALT", nullptr, nullptr, nullptr, nullptr,
                                          nullptr)
            != SQLITE_OK)
            throw denied();
        const auto rows =
            c.rows("SELECT USER_ID, SALT, PASSWORD_HASH FROM main.SUITEDB_USER WHERE USERNAME = ?", {user});
        if (rows.empty())
            throw denied();
        const QByteArray expected = rows[0][2].toByteArray();
        const QByteArray actual = passwordHash(rows[0][1].toByteArray(), text(v[1]));
        // Compared without an early exit, so the time taken tells nothing about the hash.
        unsigned char diff = expected.size() == actual.size() ? 0 : 1;
        for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
            diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
        if (diff != 0)
            throw denied();
        // Set only after the check, so a failed logon leaves the previous user in place. The
        // screen, empresa and CURRVAL values belong to the former user and start empty.
        c.user = user;
        c.uid = rows[0][0].toLongLong();
        c.empresa = QVariant();
        c.screen.clear();
        c.currval.clear();
        sqlite3_result_int(ctx, 1);
    });
}

// A null argument puts the clock back to real time. The offset applies to the whole process, not
// just to this connection; 0.5 moves it twelve hours ahead.
void fnSetClockOffset(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        setClockOffset(isNull(v[0]) ? 0.0 : number(v[0]));
        sqlite3_result_double(ctx, clockOffset());
    });
}

void fnSetScreen(sqlite3_context* ctx, int, sqlite3_value** v)
{
    conn(ctx).screen = isNull(v[0]) ? QString() : text(v[0]).trimmed();
    sqlite3_result_null(ctx);
}

// Finds the stored name of a sequence: schema-qualified names match as they are (without regard to case);
// a bare name matches the one sequence of that name in any schema.
QString sequenceName(Connection& c, const QString& given)
{
    const QString name = given.trimmed().toUpper();
    const auto notFound = [] { return OraError(2289, QStringLiteral("sequence does not exist")); };
    if (sqlite3_table_column_metadata(c.db(), "main", "SUITEDB_SEQUENCE", "SEQUENCE_NAME", nullptr, nullptr, nullptr,
                                      nullptr, nullptr)
        != SQLITE_OK)
        throw notFound();
    QVariant found;
    if (name.contains(QLatin1Char('.'))) {
        found = c.value("SELECT SEQUENCE_NAME FROM main.SUITEDB_SEQUENCE WHERE SEQUENCE_NAME = ?", {name});
    } else {
        // ORDERS finds SALES.ORDERS through the pattern %.ORDERS. With the same name in two
        // schemas there are two rows, and the name is refused as not existing rather than one
        // being picked.
        const auto rows = c.rows("SELECT SEQUENCE_NAME FROM main.SUITEDB_SEQUENCE WHERE SEQUENCE_NAME LIKE ?",
                                 {QStringLiteral("%.") + name});
        if (rows.size() == 1)
            found = rows[0][0];
    }
    if (found.isNull())
        throw notFound();
    // Upper case, since the result is the key of currval: a NEXTVAL and a CURRVAL that spell the
    // name differently must meet there.
    return found.toString().toUpper();
}

void fnNextval(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        Connection& c = conn(ctx);
        const QString name = sequenceName(c, isNull(v[0]) ? QString() : text(v[0]));
        const char* mainFile = sqlite3_db_filename(c.db(), "main");
        qint64 value = 0;
        // The file name is empty for a database in memory. The other branch then moves LAST_VALUE
        // itself, which this one only reads: START_WITH 5 and INCREMENT_BY 2 give 5, 7, 9.
        if (mainFile && *mainFile) {
            const auto rows =
                c.rows("SELECT START_WITH, INCREMENT_BY, LAST_VALUE FROM main.SUITEDB_SEQUENCE WHERE SEQUENCE_NAME = ?",
                       {name});
            // LAST_VALUE goes on as a QVariant, because null (begin at START_WITH) must stay
            // distinct from 0 (go on after 0).
            value = server::nextSequenceNumber(
                QString::fromUtf8(mainFile),
                {name, rows.at(0).at(0).toLongLong(), rows.at(0).at(1).toLongLong(), rows.at(0).at(2)});
        } else {
            // A database in memory has no folder: its sequences count in their own rows.
            value =
                c.value("UPDATE main.SUITEDB_SEQUENCE SET LAST_VALUE = CASE WHEN LAST_VALUE IS NULL THEN "
                        "START_WITH ELSE LAST_VALUE + INCREMENT_BY END WHERE SEQUENCE_NAME = ? RETURNING LAST_VALUE",
                        {name})
                    .toLongLong();
        }
        c.currval.insert(name, value);
        sqlite3_result_int64(ctx, value);
    });
}

// Reads the connection's own memory, so it raises 8002 until ORA_NEXTVAL has run here for that
// sequence since the last logon; numbers drawn by other connections don't show.
void fnCurrval(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        Connection& c = conn(ctx);
        const QString name = sequenceName(c, isNull(v[0]) ? QString() : text(v[0]));
        if (!c.currval.contains(name))
            throw OraError(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name));
        sqlite3_result_int64(ctx, c.currval.value(name));
    });
}

void fnSessionHolder(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); }

} // namespace

// Salt bytes first, then the password in UTF-8. fnLogon compares the result with the stored
// PASSWORD_HASH, so changing the order or the encoding locks out existing users.
QByteArray passwordHash(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

int registerSessionFunctions(sqlite3* db, Connection* connection)
{
    // This registration owns the connection's state: SQLite frees it when the connection closes.
    int rc = sqlite3_create_function_v2(db, "SUITEDB_SESSION", 0, SQLITE_UTF8, connection, fnSessionHolder, nullptr,
                                        nullptr, [](void* p) { delete static_cast<Connection*>(p); });
    // SQLite runs the destructor on a failed registration too, so connection is already gone here
    // and the caller must not free or use it.
    if (rc != SQLITE_OK)
        return rc;
    struct F {
        const char* name;
        int nArg;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite holds callers to the given argument count, so the functions read v[0] and v[1]
    // without checking. None is flagged deterministic: ORA_NEXTVAL has to run for each call, and
    // the others depend on state that changes.
    const F functions[] = {
        {"ORA_SYSDATE", 0, fnSysdate},
        {"ORA_USER", 0, fnUser},
        {"ORA_UID", 0, fnUid},
        {"ORA_LOGON", 2, fnLogon},
        {"ORA_SET_CLOCK_OFFSET", 1, fnSetClockOffset},
        {"ORA_SET_SCREEN", 1, fnSetScreen},
        {"ORA_NEXTVAL", 1, fnNextval},
        {"ORA_CURRVAL", 1, fnCurrval},
    };
    for (const F& f : functions) {
        rc = sqlite3_create_function(db, f.name, f.nArg, SQLITE_UTF8, connection, f.fn, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace suitedb::server

namespace suitedb {

void setClockOffset(double days) { server::g_clockOffset = days; }
double clockOffset() { return server::g_clockOffset; }

double serverNow()
{
    // Oracle's SYSDATE has whole seconds.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime local(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    // Both parts come from the one reading in now, so midnight can't fall between them. Noon on
    // 1900-01-01 is day 2 plus 43200000 / 86400000, that is 2.5, before the offset is added.
    const qint64 jd = now.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return double(jd) + double(local.time().msecsSinceStartOfDay()) / 86400000.0 + server::g_clockOffset;
}

} // namespace suitedb
