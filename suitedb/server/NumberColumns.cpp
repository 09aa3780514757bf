#include "suitedb/server/NumberColumns.h"

#include "suitedb/server/OraNumbers.h"
#include "suitedb/suitedb.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <vector>

namespace suitedb::server {

const char* const kNumberTooLarge = "ORA-01438: value larger than specified precision allowed for this column";

const char* numberColumnsVersion() { return "number columns 1"; }

namespace {

struct Declared {
    int precision;
    int scale;
};

struct NumberColumn {
    QString name; // quoted
    Declared type;
};

// SQLite takes at most 127 arguments in a call; the columns' declared types are one of them.
constexpr int kColumnsPerCall = 100;

// One "p,s" of the declared types; false at their end.
bool nextDeclared(const char*& at, Declared& d)
{
    const auto whole = [&at] {
        const bool negative = *at == '-';
        at += negative ? 1 : 0;
        int n = 0;
        while (*at >= '0' && *at <= '9')
            n = n * 10 + (*at++ - '0');
        return negative ? -n : n;
    };
    if (!*at)
        return false;
    d.precision = whole();
    at += *at == ',' ? 1 : 0;
    d.scale = whole();
    at += *at == ';' ? 1 : 0;
    return true;
}

// 10^n, the first value a column with n integer digits refuses.
double powerOfTen(int n)
{
    static const auto table = [] {
        std::array<double, 2 * 160 + 1> t{};
        for (int i = 0; i < int(t.size()); ++i)
            t[size_t(i)] = std::pow(10.0, i - 160);
        return t;
    }();
    return n >= -160 && n <= 160 ? table[size_t(n + 160)] : std::pow(10.0, n);
}

bool wholeTooLarge(qint64 x, int digits)
{
    static const auto limits = [] {
        std::array<qint64, 19> t{};
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    if (digits > 18)
        return false; // int64 ends before 10^19
    if (digits < 0)
        return x != 0;
    const qint64 limit = limits[size_t(digits)];
    return x >= limit || x <= -limit;
}

// Called for every row written: the declared types are read as it goes, with nothing allocated (SQLite
// keeps no data of a call across the rows of a trigger).
void fnNumberColumns(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    const auto* at = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    bool rounds = false;
    Declared d{};
    for (int i = 1; i < argc; ++i) {
        if (!at || !nextDeclared(at, d)) {
            sqlite3_result_error(ctx, "ORA-00600: internal error (number columns)", -1);
            return;
        }
        const int type = sqlite3_value_type(v[i]);
        bool tooLarge = false;
        // A text SQLite could not read as a number is left as it is stored.
        if (type == SQLITE_INTEGER && d.scale >= 0) {
            tooLarge = wholeTooLarge(sqlite3_value_int64(v[i]), d.precision - d.scale);
        } else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            const double x = sqlite3_value_double(v[i]);
            const double r = roundHalfAway(x, d.scale);
            tooLarge = !(std::abs(r) < powerOfTen(d.precision - d.scale));
            rounds = rounds || r != x;
        }
        if (tooLarge) {
            sqlite3_result_error(ctx, kNumberTooLarge, -1);
            return;
        }
    }
    sqlite3_result_int(ctx, rounds ? 1 : 0);
}

QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }

[[noreturn]] void fail(sqlite3* db, const QString& what)
{
    throw Error(("suitedb: " + what + ": " + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

std::vector<std::vector<QString>> rows(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        fail(db, sql);
    std::vector<std::vector<QString>> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        out.push_back(std::move(row));
    }
    if (sqlite3_finalize(st) != SQLITE_OK)
        fail(db, sql);
    return out;
}

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString message = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw Error(("suitedb: " + sql.left(200) + ": " + message).toStdString());
    }
}

std::vector<NumberColumn> numberColumns(sqlite3* db, const QString& schema, const QString& table)
{
    static const QRegularExpression declared(QStringLiteral(R"(^\s*NUMBER\s*\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\)\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::vector<NumberColumn> out;
    // cid, name, type, notnull, dflt_value, pk, hidden (generated columns are not written)
    for (const auto& c : rows(db, QStringLiteral("PRAGMA %1.table_xinfo(%2)").arg(quoted(schema), quoted(table)))) {
        const QRegularExpressionMatch m = declared.match(c[2]);
        if (m.hasMatch() && c[6] == QLatin1String("0"))
            out.push_back({quoted(c[1]), {m.captured(1).toInt(), m.hasCaptured(2) ? m.captured(2).toInt() : 0}});
    }
    return out;
}

QString triggerName(const QString& table, bool update)
{
    return QStringLiteral("SUITEDB_NUMBER_%1_%2")
        .arg(update ? QLatin1String("UPDATE") : QLatin1String("INSERT"), table);
}

// A whole number is rounded only to a negative scale.
QString rounded(const NumberColumn& c)
{
    return QStringLiteral("%1 = CASE WHEN typeof(%1) %2 THEN ROUND(%1, %3) ELSE %1 END")
        .arg(c.name, c.type.scale < 0 ? QLatin1String("IN ('integer', 'real')") : QLatin1String("= 'real'"))
        .arg(c.type.scale);
}

// "ORA_NUMBER_COLUMNS(...) + ..." on the columns as the prefix names them ("NEW." in a trigger).
QString needsWork(const std::vector<NumberColumn>& columns, const QString& prefix)
{
    QStringList calls;
    for (size_t from = 0; from < columns.size(); from += kColumnsPerCall) {
        QStringList declared, values;
        for (size_t i = from; i < std::min(columns.size(), from + kColumnsPerCall); ++i) {
            declared << QStringLiteral("%1,%2").arg(columns[i].type.precision).arg(columns[i].type.scale);
            values << prefix + columns[i].name;
        }
        calls << QStringLiteral("ORA_NUMBER_COLUMNS('%1', %2)")
                     .arg(declared.join(u';'), values.join(QLatin1String(", ")));
    }
    // Every call runs (a sum, not OR), so a value too large is refused even when another is only rounded.
    return calls.join(QLatin1String(" + ")) + QLatin1String(" > 0");
}

QString rounding(const std::vector<NumberColumn>& columns)
{
    QStringList set;
    for (const NumberColumn& c : columns)
        set << rounded(c);
    return set.join(QLatin1String(", "));
}

QString trigger(const QString& schema, const QString& table, const std::vector<NumberColumn>& columns, bool update)
{
    QStringList names;
    for (const NumberColumn& c : columns)
        names << c.name;
    const QString event = update ? QStringLiteral("UPDATE OF ") + names.join(QLatin1String(", ")) : "INSERT";
    // After the write, so that the values are those SQLite stores (its column affinity applied); a refusal
    // undoes the statement, as Oracle's does. The rounding writes the row once more.
    return QStringLiteral("CREATE TRIGGER %1.%2 AFTER %3 ON %4 WHEN %5\nBEGIN\n"
                          "  UPDATE %4 SET %6 WHERE rowid = NEW.rowid;\nEND")
        .arg(quoted(schema), quoted(triggerName(table, update)), event, quoted(table),
             needsWork(columns, QStringLiteral("NEW.")), rounding(columns));
}

std::vector<QString> tablesOf(sqlite3* db, const QString& schema)
{
    std::vector<QString> out;
    for (const auto& t : rows(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND "
                                                 "substr(name, 1, 7) <> 'sqlite_' ORDER BY name")
                                      .arg(quoted(schema))))
        out.push_back(t[0]);
    return out;
}

void dropTriggers(sqlite3* db, const QString& schema, const QString& table)
{
    for (const bool update : {false, true})
        exec(db,
             QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quoted(schema), quoted(triggerName(table, update))));
}

} // namespace

int registerNumberColumns(sqlite3* db)
{
    return sqlite3_create_function(db, "ORA_NUMBER_COLUMNS", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, fnNumberColumns, nullptr, nullptr);
}

void holdNumberColumns(sqlite3* db, const QString& schema)
{
    for (const QString& table : tablesOf(db, schema)) {
        const std::vector<NumberColumn> columns = numberColumns(db, schema, table);
        if (columns.empty())
            continue;
        // The rows written while the table was released, set-based.
        exec(db, QStringLiteral("UPDATE %1.%2 SET %3 WHERE %4")
                     .arg(quoted(schema), quoted(table), rounding(columns), needsWork(columns, QString())));
        dropTriggers(db, schema, table);
        exec(db, trigger(schema, table, columns, false));
        exec(db, trigger(schema, table, columns, true));
    }
}

void releaseNumberColumns(sqlite3* db, const QString& schema)
{
    for (const QString& table : tablesOf(db, schema))
        dropTriggers(db, schema, table);
}

} // namespace suitedb::server
