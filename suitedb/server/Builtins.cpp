/*
 * Gives SQLite the Oracle functions that the suite's statements call, such as NVL, DECODE, TO_CHAR
 * and SYS_CONTEXT. registerOracleBuiltins walks the kBuiltins table and registers each row with
 * the Connection as user data, which conn hands back to the functions that need session settings.
 * Dates travel as floating-point day numbers, so functions that serve both dates and numbers tell
 * them apart by the mask or unit, not by the value. Results mostly leave through resultText, which
 * turns empty text into null as Oracle does, and resultNumber, which returns whole values as
 * integers. Bodies that raise an OraError do so inside guarded.
 */
#include "suitedb/server/Builtins.h"

#include "suitedb/server/Connection.h"
#include "suitedb/server/OraDates.h"
#include "suitedb/server/OraLike.h"
#include "suitedb/server/OraNumbers.h"
#include "suitedb/server/Values.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <cmath>

namespace suitedb::server {

namespace {

// The pointer is the one given to registerOracleBuiltins, so the Connection must live as long as
// statements can run on the database.
Connection& conn(sqlite3_context* ctx) { return *static_cast<Connection*>(sqlite3_user_data(ctx)); }

// Oracle has no empty text apart from null, so an empty result becomes null here and callers need
// not test for it. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the byte
// array dies on return.
void resultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Whole values go out as integers, so 3.0 becomes 3. The limit stays just under 2^53, up to which
// a double holds every whole number exactly; larger values and fractions stay floating.
void resultNumber(sqlite3_context* ctx, double v)
{
    if (std::abs(v) < 9.0e15 && v == std::trunc(v))
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

// Looks at the storage class only: the text '12' is not numeric here.
bool isNumeric(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Oracle's comparison for DECODE/GREATEST/LEAST: numbers as numbers when the first one is a number.
int compareValues(sqlite3_value* a, sqlite3_value* b, bool numeric)
{
    if (numeric) {
        const double x = number(a), y = number(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Case counts and the order is by character code, so 'B' comes before 'a' and the text '10'
    // before '9'.
    return text(a).compare(text(b));
}

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, isNull(v[0]) ? v[1] : v[0]); }

void fnNvl2(sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, isNull(v[0]) ? v[2] : v[1]); }

// Walks the search and result pairs from v[1] on and returns the first match. The type of the
// expression, not of the search value, decides whether a pair is compared as numbers or as text.
void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (argc < 3)
            throw OraError(938, QStringLiteral("not enough arguments for function"));
        const bool exprNull = isNull(v[0]);
        int i = 1;
        // Needs a whole pair, so a last argument without a partner is left over as the default.
        // DECODE(x, 1, 'a', 2, 'b', 'c') has six arguments: i takes 1 and 3, stops at 5, and v[5]
        // is the default. With five arguments i also stops at 5 and the result is null.
        for (; i + 1 < argc; i += 2) {
            const bool searchNull = isNull(v[i]);
            bool match;
            if (exprNull || searchNull)
                match = exprNull && searchNull; // DECODE matches null with null
            else
                match = compareValues(v[0], v[i], isNumeric(v[0])) == 0;
            if (match) {
                sqlite3_result_value(ctx, v[i + 1]);
                return;
            }
        }
        if (i < argc)
            sqlite3_result_value(ctx, v[i]);
        else
            sqlite3_result_null(ctx);
    });
}

// Serves both numbers and dates. A second argument that is a number, or text that reads as one,
// gives the decimal places; other text is a date unit for truncDate.
void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || (argc > 1 && isNull(v[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const double x = number(v[0]);
        if (argc > 1 && sqlite3_value_type(v[1]) == SQLITE_TEXT) {
            double places = 0;
            if (!parseNumber(text(v[1]), places)) {
                sqlite3_result_double(ctx, truncDate(x, text(v[1])));
                return;
            }
            resultNumber(ctx, truncNumber(x, wholeArgument(places)));
            return;
        }
        const int places = argc > 1 ? wholeArgument(number(v[1])) : 0;
        // A lone float may be a date or a plain number and nothing tells which, so the result
        // stays a float: TRUNC(3.7) gives 3.0, while TRUNC(3.7, 0) goes through resultNumber and
        // gives the integer 3.
        if (argc == 1 && sqlite3_value_type(v[0]) == SQLITE_FLOAT)
            sqlite3_result_double(ctx, truncNumber(x, 0)); // keeps a date a date
        else
            resultNumber(ctx, truncNumber(x, places));
    });
}

// Chooses between number and date as fnTrunc does, but of the date units it takes only those that
// round to the day; another unit raises error 1898.
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || (argc > 1 && isNull(v[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const double x = number(v[0]);
        if (argc > 1 && sqlite3_value_type(v[1]) == SQLITE_TEXT) {
            double places = 0;
            if (!parseNumber(text(v[1]), places)) {
                const QString unit = text(v[1]).trimmed().toUpper();
                if (unit != QLatin1String("DD") && unit != QLatin1String("DDD") && unit != QLatin1String("J"))
                    throw OraError(1898, QStringLiteral("too many precision specifiers"));
                // A day is a whole number, so adding half a day and flooring moves noon and later
                // to the next day: 100.5 gives 101, 100.4 gives 100.
                sqlite3_result_double(ctx, std::floor(x + 0.5));
                return;
            }
            resultNumber(ctx, roundHalfAway(x, wholeArgument(places)));
            return;
        }
        resultNumber(ctx, roundHalfAway(x, argc > 1 ? wholeArgument(number(v[1])) : 0));
    });
}

// The longest text a VARCHAR2 holds.
constexpr int kMaxTextLength = 32767;

// Does the work of LPAD and RPAD. A null argument or a length of zero or less gives null; a length
// over the VARCHAR2 limit raises an error before any text is built.
void pad(sqlite3_context* ctx, int argc, sqlite3_value** v, bool left)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNull(v[1]) || (argc > 2 && isNull(v[2]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString s = text(v[0]);
        const int n = wholeArgument(number(v[1]));
        const QString fill = argc > 2 ? text(v[2]) : QStringLiteral(" ");
        if (n <= 0) {
            sqlite3_result_null(ctx);
            return;
        }
        if (n > kMaxTextLength)
            throw OraError(1489, QStringLiteral("result of string concatenation is too long"));
        // Text that is already long enough is cut to its first n characters on both sides'
        // variants: LPAD('abcd', 2) gives 'ab', not 'cd'.
        if (s.size() >= n) {
            resultText(ctx, s.left(n));
            return;
        }
        // The fill is repeated until it covers the gap and then cut to fit: LPAD('7', 6, 'ab')
        // needs five characters, builds 'ababab', keeps 'ababa' and returns 'ababa7'. The loop
        // needs a fill of at least one character to end.
        QString padding;
        while (padding.size() < n - s.size())
            padding += fill;
        padding.truncate(n - s.size());
        resultText(ctx, left ? padding + s : s + padding);
    });
}

void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** v) { pad(ctx, argc, v, true); }
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** v) { pad(ctx, argc, v, false); }

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNull(v[1]) || (argc > 2 && isNull(v[2]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString s = text(v[0]);
        // Positions count from 1, and 0 is taken as 1. A negative one counts from the end: for
        // 'ABCDE', -2 becomes 5 - 2 + 1 = 4 and yields 'DE', while -6 becomes 0 and falls out of
        // range, which gives null.
        qsizetype pos = wholeArgument(number(v[1]));
        if (pos == 0)
            pos = 1;
        if (pos < 0)
            pos = s.size() + pos + 1;
        if (pos < 1 || pos > s.size()) {
            sqlite3_result_null(ctx);
            return;
        }
        if (argc > 2) {
            // Tested before conversion to a whole number, so a length such as 0.5 gives null too.
            // A length past the end just returns the rest of the text.
            const double len = number(v[2]);
            if (len < 1) {
                sqlite3_result_null(ctx);
                return;
            }
            resultText(ctx, s.mid(pos - 1, wholeArgument(len)));
        } else {
            resultText(ctx, s.mid(pos - 1));
        }
    });
}

// Returns the 1-based position of the requested occurrence, or 0 when there is none; a null
// argument gives null. A negative start searches backwards from that many characters before the
// end.
void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(v[i])) {
                sqlite3_result_null(ctx);
                return;
            }
        const QString s = text(v[0]);
        const QString sub = text(v[1]);
        const int pos = argc > 2 ? wholeArgument(number(v[2])) : 1;
        const int occ = argc > 3 ? wholeArgument(number(v[3])) : 1;
        if (pos == 0 || occ < 1) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        qsizetype found = -1;
        if (pos > 0) {
            // Each search resumes one character after the last hit, so overlapping occurrences
            // count: INSTR('banana', 'ana', 1, 2) finds index 1, goes on from 2, finds index 3 and
            // returns 4.
            qsizetype from = pos - 1;
            for (int k = 0; k < occ; ++k) {
                found = s.indexOf(sub, from);
                if (found < 0)
                    break;
                from = found + 1;
            }
        } else {
            // A start of -1 is the last character, index size - 1.
            qsizetype from = s.size() + pos;
            for (int k = 0; k < occ; ++k) {
                // The guard matters because Qt reads a negative start as counted from the end.
                // After a hit at index 0 the next start is -1, and without the test the search
                // would begin again at the end of the text.
                found = from < 0 ? -1 : s.lastIndexOf(sub, from);
                if (found < 0)
                    break;
                from = found - 1;
            }
        }
        // Turns Qt's 0-based index into a position, and its -1 into 0.
        sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
    });
}

// The second argument is a set of single characters, not a word: TRIM('xyAyx', 'xy') gives 'A'.
// Without it only spaces go, not tabs or line breaks. Text trimmed away completely becomes null in
// resultText.
void trimSide(sqlite3_context* ctx, int argc, sqlite3_value** v, bool leftSide, bool rightSide)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || (argc > 1 && isNull(v[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        const QString s = text(v[0]);
        const QString set = argc > 1 ? text(v[1]) : QStringLiteral(" ");
        // The bounds b and e close in on the part to keep; neither loop lets them cross, so text
        // made only of set characters ends as an empty range.
        qsizetype b = 0, e = s.size();
        if (leftSide)
            while (b < e && set.contains(s[b]))
                ++b;
        if (rightSide)
            while (e > b && set.contains(s[e - 1]))
                --e;
        resultText(ctx, s.mid(b, e - b));
    });
}

void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** v) { trimSide(ctx, argc, v, true, true); }
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** v) { trimSide(ctx, argc, v, true, false); }
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** v) { trimSide(ctx, argc, v, false, true); }

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(v[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text(v[0]).toLower());
}

// A null search text leaves the input as it is, and a missing or null replacement deletes the
// matches: REPLACE('a-b', '-') gives 'ab'.
void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    if (isNull(v[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = text(v[0]);
    if (!isNull(v[1]))
        s.replace(text(v[1]), argc > 2 && !isNull(v[2]) ? text(v[2]) : QString());
    resultText(ctx, s);
}

// A null side counts as empty text, so the result is null only when both sides bring no
// characters.
void fnConcat(sqlite3_context* ctx, int, sqlite3_value** v)
{
    resultText(ctx, (isNull(v[0]) ? QString() : text(v[0])) + (isNull(v[1]) ? QString() : text(v[1])));
}

// CHR(n): the character of the code (control characters in texts built by statements).
void fnChr(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (isNull(v[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, QString(QChar(char16_t(sqlite3_value_int(v[0])))));
}

// Oracle's ||: nulls count as empty texts, numbers print as TO_CHAR prints them, an empty result is null.
void fnOraConcat(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    QString s;
    for (int i = 0; i < argc; ++i) {
        if (isNull(v[i]))
            continue;
        s += sqlite3_value_type(v[i]) == SQLITE_FLOAT ? numberText(sqlite3_value_double(v[i])) : text(v[i]);
    }
    resultText(ctx, s);
}

// Without a mask a number is printed through numberText, and that includes a date, which is stored
// as a number; text comes back unchanged. With a mask, the mask alone decides between number and
// date formatting, since the value cannot tell.
void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || (argc > 1 && isNull(v[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        if (argc == 1) {
            if (isNumeric(v[0]))
                resultText(ctx, numberText(number(v[0])));
            else
                sqlite3_result_value(ctx, v[0]);
            return;
        }
        const QString mask = text(v[1]);
        if (isNumberMask(mask))
            resultText(ctx, formatNumber(number(v[0]), mask, conn(ctx).nls));
        else
            resultText(ctx, formatDate(number(v[0]), mask));
    });
}

// EMPTY_BLOB(): a binary large object of no bytes, which is not NULL.
void fnEmptyBlob(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_zeroblob(ctx, 0); }

// A numeric argument already is a date and only gets the float storage class. Text is read with
// the given mask, or else with the connection's date format.
void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || (argc > 1 && isNull(v[1]))) {
            sqlite3_result_null(ctx);
            return;
        }
        if (isNumeric(v[0])) {
            sqlite3_result_double(ctx, number(v[0]));
            return;
        }
        const QString t = text(v[0]);
        QString mask = argc > 1 ? text(v[1]) : conn(ctx).dateFormat;
        // A date written as DD/MM/YYYY takes ten characters, so longer text is expected to carry a
        // time, and the mask is extended to read it. A mask given by the caller is not touched.
        if (argc == 1 && t.trimmed().size() > 10)
            mask += QStringLiteral(" HH24:MI:SS");
        sqlite3_result_double(ctx, parseDate(t, mask));
    });
}

// Numbers pass through unchanged; text that does not read as a number raises error 1722.
void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (isNumeric(v[0])) {
            sqlite3_result_value(ctx, v[0]);
            return;
        }
        QString t = text(v[0]);
        // Only the presence of a mask counts; its content is not read. Group marks must go before
        // the decimal mark is replaced: with '.' for groups and ',' for decimals, '1.234,5'
        // becomes '1234,5' and then '1234.5'. In the other order the new decimal point would be
        // removed as a group mark.
        if (argc > 1) {
            const NumberNls& nls = conn(ctx).nls;
            t.remove(nls.currency).remove(nls.group);
            t.replace(nls.decimal, QLatin1Char('.'));
        }
        double d = 0;
        if (!parseNumber(t, d))
            throw OraError(1722, QStringLiteral("invalid number"));
        resultNumber(ctx, d);
    });
}

// The result goes out as a float even when whole, as the date functions here do, instead of
// through resultNumber.
void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]) || isNull(v[1]))
            sqlite3_result_null(ctx);
        else
            sqlite3_result_double(ctx, addMonths(number(v[0]), wholeArgument(number(v[1]))));
    });
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** v)
{
    guarded(ctx, [&] {
        if (isNull(v[0]))
            sqlite3_result_null(ctx);
        else
            sqlite3_result_double(ctx, lastDay(number(v[0])));
    });
}

// Does the work of GREATEST and LEAST: sign -1 reverses each comparison, so the smallest value
// wins. One null among the arguments makes the result null.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** v, int sign)
{
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(v[i])) {
                sqlite3_result_null(ctx);
                return;
            }
        // The first argument sets the kind of comparison for all of them. Equal values keep the
        // earlier one, and the winner is returned with its own type.
        const bool numeric = isNumeric(v[0]);
        int best = 0;
        for (int i = 1; i < argc; ++i)
            if (compareValues(v[i], v[best], numeric) * sign > 0)
                best = i;
        sqlite3_result_value(ctx, v[best]);
    });
}

void fnGreatest(sqlite3_context* ctx, int argc, sqlite3_value** v) { extreme(ctx, argc, v, 1); }
void fnLeast(sqlite3_context* ctx, int argc, sqlite3_value** v) { extreme(ctx, argc, v, -1); }

// SQLite turns the LIKE operator into a call of the function named LIKE, so registering this one
// changes how the operator itself matches.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        // like(pattern, string[, escape])
        if (isNull(v[0]) || isNull(v[1]) || (argc > 2 && isNull(v[2]))) {
            sqlite3_result_null(ctx);
            return;
        }
        QChar esc;
        if (argc > 2) {
            const QString e = text(v[2]);
            if (e.size() != 1)
                throw OraError(1425, QStringLiteral("escape character must be character string of length 1"));
            esc = e[0];
        }
        // SQLite passes the pattern first, while likeMatches takes the text first, hence the
        // swapped arguments. The last flag says whether esc holds a real escape character.
        sqlite3_result_int(ctx, likeMatches(text(v[1]), text(v[0]), esc, argc > 2) ? 1 : 0);
    });
}

// Answers the USERENV parameters from the connection, the operating system or fixed values.
// Parameters without a value here, such as MODULE, end as null through resultText; an unknown name
// raises error 2003.
void fnSysContext(sqlite3_context* ctx, int argc, sqlite3_value** v)
{
    guarded(ctx, [&] {
        Connection& c = conn(ctx);
        if (isNull(v[0]) || isNull(v[1])) {
            sqlite3_result_null(ctx);
            return;
        }
        if (text(v[0]).trimmed().toUpper() != QLatin1String("USERENV")) {
            sqlite3_result_null(ctx); // an application context nobody set
            return;
        }
        const QString p = text(v[1]).trimmed().toUpper();
        QString result;
        // The database name is the upper-case name of the folder that holds the main file: a file
        // in /data/loja gives LOJA. SQLite reports no file name for an in-memory database, which
        // then answers SUITEDB.
        const QString file = QString::fromUtf8(sqlite3_db_filename(c.db(), "main"));
        const QString dbName =
            file.isEmpty() ? QStringLiteral("SUITEDB") : QFileInfo(file).absoluteDir().dirName().toUpper();
        if (p == QLatin1String("SESSION_USER") || p == QLatin1String("CURRENT_USER")
            || p == QLatin1String("CURRENT_SCHEMA") || p == QLatin1String("AUTHENTICATED_IDENTITY"))
            result = c.user;
        else if (p == QLatin1String("SESSION_USERID") || p == QLatin1String("CURRENT_USERID"))
            result = c.user.isEmpty() ? QString() : QString::number(c.uid);
        else if (p == QLatin1String("OS_USER"))
            result = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
        else if (p == QLatin1String("HOST") || p == QLatin1String("TERMINAL") || p == QLatin1String("SERVER_HOST"))
            result = QSysInfo::machineHostName();
        else if (p == QLatin1String("DB_NAME") || p == QLatin1String("INSTANCE_NAME")
                 || p == QLatin1String("DB_UNIQUE_NAME") || p == QLatin1String("SERVICE_NAME"))
            result = dbName;
        else if (p == QLatin1String("IP_ADDRESS"))
            result = QStringLiteral("127.0.0.1");
        else if (p == QLatin1String("SESSIONID") || p == QLatin1String("SID"))
            result = QString::number(quintptr(c.db()) % 1000000);
        else if (p == QLatin1String("LANGUAGE"))
            result = QStringLiteral("BRAZILIAN PORTUGUESE_BRAZIL.WE8MSWIN1252");
        else if (p == QLatin1String("MODULE") || p == QLatin1String("CLIENT_IDENTIFIER") || p == QLatin1String("ACTION")
                 || p == QLatin1String("CLIENT_INFO"))
            result = QString();
        else
            throw OraError(2003, QStringLiteral("invalid USERENV parameter"));
        // The optional third argument is a maximum length; a shorter result is left as it is.
        if (argc > 2 && !isNull(v[2]))
            result.truncate(qsizetype(number(v[2])));
        resultText(ctx, result);
    });
}

// One registration: an nArg of -1 lets SQLite pass any number of arguments, and flags are added to
// the UTF-8 encoding flag.
struct Builtin {
    const char* name;
    int nArg;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    int flags = 0;
};

// A function with optional arguments has one row for each count it takes, so SQLite refuses other
// counts before the function runs. Rows with -1 leave that to the function, as fnDecode does.
// Names that SQLite also has, such as ROUND, SUBSTR or REPLACE, are replaced for the listed
// counts, so a new variant needs its own row.
const Builtin kBuiltins[] = {
    // The condition of a partial index calls it (TORVA_VEN.IX_PEDIDO_EMPRESA_ROMANEIO_SIT).
    {"NVL", 2, fnNvl, SQLITE_DETERMINISTIC},
    {"NVL2", 3, fnNvl2},
    {"DECODE", -1, fnDecode},
    {"TRUNC", 1, fnTrunc},
    {"TRUNC", 2, fnTrunc},
    {"ROUND", 1, fnRound},
    {"ROUND", 2, fnRound},
    {"LPAD", 2, fnLpad},
    {"LPAD", 3, fnLpad},
    {"RPAD", 2, fnRpad},
    {"RPAD", 3, fnRpad},
    {"SUBSTR", 2, fnSubstr},
    {"SUBSTR", 3, fnSubstr},
    {"INSTR", 2, fnInstr},
    {"INSTR", 3, fnInstr},
    {"INSTR", 4, fnInstr},
    {"TRIM", 1, fnTrim},
    {"TRIM", 2, fnTrim},
    {"LTRIM", 1, fnLtrim},
    {"LTRIM", 2, fnLtrim},
    {"RTRIM", 1, fnRtrim},
    {"RTRIM", 2, fnRtrim},
    {"UPPER", 1, fnUpper},
    {"LOWER", 1, fnLower},
    {"REPLACE", 2, fnReplace},
    {"REPLACE", 3, fnReplace},
    {"CONCAT", 2, fnConcat},
    {"ORA_CONCAT", -1, fnOraConcat},
    {"CHR", 1, fnChr},
    {"TO_CHAR", 1, fnToChar},
    {"TO_CHAR", 2, fnToChar},
    {"TO_DATE", 1, fnToDate},
    {"TO_DATE", 2, fnToDate},
    {"EMPTY_BLOB", 0, fnEmptyBlob},
    {"TO_NUMBER", 1, fnToNumber},
    {"TO_NUMBER", 2, fnToNumber},
    {"ADD_MONTHS", 2, fnAddMonths},
    {"LAST_DAY", 1, fnLastDay},
    {"GREATEST", -1, fnGreatest},
    {"LEAST", -1, fnLeast},
    {"LIKE", 2, fnLike},
    {"LIKE", 3, fnLike},
    {"SYS_CONTEXT", 2, fnSysContext},
    {"SYS_CONTEXT", 3, fnSysContext},
};

} // namespace

// Must run on a database before statements that use these functions are prepared. The Connection
// is only borrowed, as no destructor is passed to SQLite.
int registerOracleBuiltins(sqlite3* db, Connection* connection)
{
    for (const Builtin& b : kBuiltins) {
        const int rc =
            sqlite3_create_function(db, b.name, b.nArg, SQLITE_UTF8 | b.flags, connection, b.fn, nullptr, nullptr);
        // Stops at the first refusal and returns SQLite's code; the functions registered up to
        // then stay in place.
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace suitedb::server
