/*
 * Formats dates as text under Oracle's format masks, parses them back, and truncates or shifts
 * them by calendar units. A date travels as one double: whole days since 30 December 1899, with
 * the time of day as the fraction. formatDate and parseDate both cut the mask with splitMask and
 * walk its elements in order, one appending to its result, the other moving a position through the
 * text. formatDate, truncDate, addMonths and lastDay start with fromDays, which refuses a number
 * outside Oracle's calendar, and toDays turns calendar fields back into the double. What cannot be
 * read or is out of range is thrown as an OraError with Oracle's number.
 */
#include "suitedb/server/OraDates.h"

#include "suitedb/suitedb.h"

#include <algorithm>
#include <cmath>

namespace suitedb::server {

namespace {

// Day 0 of the scale. Julian day numbers make the conversion a plain subtraction, so 1 January
// 1900 is 2 and earlier dates are negative.
const qint64 kEpochJd = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 kMsPerDay = 86400000;

// The suite's sessions speak Brazilian Portuguese.
const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Accepted when parsing only: FEB and FEV both read as February, while formatDate writes the
// Portuguese names.
const char* const kMonthsShortEn[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Sunday first (day 1), as the Brazilian territory counts.
const char* const kDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

int dayOfWeekSundayFirst(const QDate& d) { return d.dayOfWeek() % 7; } // 0 = Sunday

// splitMask takes the first entry that matches, so an element must stand before any shorter one it
// begins with: with DD ahead of DDD, a day of the year would be cut into DD and D. A new element
// has to be placed by the same rule.
const char* const kElements[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.", "MON", "DAY",
                                 "DDD",   "YYY",   "YY",   "RR",   "MM",   "DD",   "DY",   "HH",   "MI",  "SS",
                                 "AM",    "PM",    "FM",   "FX",   "Y",    "D",    "Q",    "J"};

// Splits a mask into elements; literal text comes back quoted-free with isLiteral set.
struct Element {
    QString name; // upper-case element, or the literal text
    bool literal = false;
    QString original; // as written, for the case of names
};

// Scans from left to right without separators being needed: "YYYYMMDD" gives YYYY, MM, DD. An
// element is matched in upper case but keeps its spelling in original, which caseLike needs later.
std::vector<Element> splitMask(const QString& mask)
{
    std::vector<Element> out;
    const QString u = mask.toUpper();
    int i = 0;
    const int n = int(mask.size());
    while (i < n) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"')) {
            const int end = int(mask.indexOf(QLatin1Char('"'), i + 1));
            if (end < 0)
                throw OraError(1861, QStringLiteral("literal does not match format string"));
            // A quoted stretch becomes one literal without its quotes, so its letters are not
            // taken for elements.
            out.push_back({mask.mid(i + 1, end - i - 1), true, {}});
            i = end + 1;
            continue;
        }
        // Each other character that is no letter becomes a literal of its own. The dots of A.M. do
        // not come here, because the element is matched whole from its first letter.
        if (!c.isLetter()) {
            out.push_back({QString(c), true, {}});
            ++i;
            continue;
        }
        bool found = false;
        for (const char* e : kElements) {
            const QString el = QLatin1String(e);
            if (u.mid(i, el.size()) == el) {
                out.push_back({el, false, mask.mid(i, el.size())});
                i += int(el.size());
                found = true;
                break;
            }
        }
        if (!found)
            throw OraError(1821, QStringLiteral("date format not recognized"));
    }
    return out;
}

// Only the first two letters of the element as written decide: "Mon" gives "Jan", "mon" gives
// "jan", and "MON" or "MOn" gives "JAN".
QString caseLike(const QString& upperName, const QString& original)
{
    if (original.size() >= 2 && original[0].isUpper() && original[1].isLower()) {
        return upperName.left(1) + upperName.mid(1).toLower();
    }
    if (!original.isEmpty() && original[0].isLower())
        return upperName.toLower();
    return upperName;
}

// With fm the leading zeros go: 5 at width 2 is "05", or "5" under fm. The width is a minimum, and
// a longer number is not cut.
QString num(int v, int width, bool fm)
{
    return fm ? QString::number(v) : QString::number(v).rightJustified(width, QLatin1Char('0'));
}

} // namespace

double toDays(const QDate& d) { return double(d.toJulianDay() - kEpochJd); }

// Takes the date and time fields as they stand, with no time zone conversion: noon on 31 December
// 1899 is 1.5.
double toDays(const QDateTime& dt)
{
    const QTime t = dt.time();
    return toDays(dt.date()) + double(t.msecsSinceStartOfDay()) / double(kMsPerDay);
}

QDateTime fromDays(double days)
{
    // Oracle's calendar: 1 January 4712 BC to 31 December 9999 (written so that NaN fails too).
    static const double first = toDays(QDate(-4712, 1, 1));
    // The limit is the midnight after the last day and is itself excluded, so any time on 31
    // December 9999 before it passes.
    static const double end = toDays(QDate(9999, 12, 31)) + 1;
    if (!(days >= first && days < end))
        throw OraError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    // Floor, not a cast, so that the time counts forward from midnight before day 0 too: -0.25 is
    // day -1 plus 0.75, which is 18:00 on 29 December 1899.
    double whole = std::floor(days);
    // Rounded to the millisecond, because most times are not exact in a double: a time stored a
    // hair below 10:00:00 would otherwise show as 09:59:59.
    qint64 ms = qint64(std::llround((days - whole) * double(kMsPerDay)));
    // Rounding can reach a full 86400000 ms, which is no valid QTime, so it is carried over as
    // midnight of the next day.
    if (ms >= kMsPerDay) {
        whole += 1;
        ms -= kMsPerDay;
    }
    const QDate d = QDate::fromJulianDay(qint64(whole) + kEpochJd);
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

// Tells a number mask from a date mask by a 9 or 0 outside quotes: "999.00" is one, while
// "DD/MM/YYYY HH24" is not, its digits being only 2 and 4. The TM forms are compared by name
// because TM and TME hold no such digit.
bool isNumberMask(const QString& mask)
{
    bool quoted = false;
    for (const QChar c : mask) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('9') || c == QLatin1Char('0')))
            return true;
    }
    const QString u = mask.trimmed().toUpper();
    return u == QLatin1String("TM") || u == QLatin1String("TM9") || u == QLatin1String("TME");
}

QString formatDate(double days, const QString& mask)
{
    const QDateTime dt = fromDays(days);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool fm = false;
    for (const Element& e : splitMask(mask)) {
        if (e.literal) {
            out += e.name;
            continue;
        }
        const QString& n = e.name;
        if (n == QLatin1String("FM")) {
            // A switch for the elements that follow, not for the whole mask: on 5 March "FMDD/MM
            // FMDD" gives "5/3 05".
            fm = !fm;
        } else if (n == QLatin1String("FX")) {
        } else if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR")) {
            out += num(d.year(), 4, false);
        } else if (n == QLatin1String("YYY")) {
            out += num(d.year() % 1000, 3, false);
        } else if (n == QLatin1String("YY") || n == QLatin1String("RR")) {
            out += num(d.year() % 100, 2, false);
        } else if (n == QLatin1String("Y")) {
            out += QString::number(d.year() % 10);
        } else if (n == QLatin1String("MM")) {
            out += num(d.month(), 2, fm);
        } else if (n == QLatin1String("MON")) {
            out += caseLike(QString::fromUtf8(kMonthsShort[d.month() - 1]), e.original);
        } else if (n == QLatin1String("MONTH")) {
            // Padded to the longest name, FEVEREIRO, so that columns line up. The names are
            // decoded from UTF-8 first, so the Ç of MARÇO counts as one character.
            QString name = QString::fromUtf8(kMonths[d.month() - 1]);
            if (!fm)
                name = name.leftJustified(9);
            out += caseLike(name, e.original);
        } else if (n == QLatin1String("DD")) {
            out += num(d.day(), 2, fm);
        } else if (n == QLatin1String("DDD")) {
            out += num(d.dayOfYear(), 3, fm);
        } else if (n == QLatin1String("D")) {
            out += QString::number(dayOfWeekSundayFirst(d) + 1);
        } else if (n == QLatin1String("DAY")) {
            QString name = QString::fromUtf8(kDays[dayOfWeekSundayFirst(d)]);
            // 13 is the length of SEGUNDA-FEIRA, the longest weekday name.
            if (!fm)
                name = name.leftJustified(13);
            out += caseLike(name, e.original);
        } else if (n == QLatin1String("DY")) {
            out += caseLike(QString::fromUtf8(kDaysShort[dayOfWeekSundayFirst(d)]), e.original);
        } else if (n == QLatin1String("HH24")) {
            out += num(t.hour(), 2, fm);
        } else if (n == QLatin1String("HH") || n == QLatin1String("HH12")) {
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += num(h, 2, fm);
        } else if (n == QLatin1String("MI")) {
            out += num(t.minute(), 2, fm);
        } else if (n == QLatin1String("SS")) {
            out += num(t.second(), 2, fm);
        } else if (n == QLatin1String("SSSSS")) {
            out += num(t.msecsSinceStartOfDay() / 1000, 5, fm);
        } else if (n == QLatin1String("AM") || n == QLatin1String("PM")) {
            // The hour decides, not the element written: a mask with AM prints PM at 15:00.
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (n == QLatin1String("A.M.") || n == QLatin1String("P.M.")) {
            out += t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
        } else if (n == QLatin1String("Q")) {
            // Integer division groups the months by three: May is (5 - 1) / 3 + 1 = 2.
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (n == QLatin1String("J")) {
            out += QString::number(d.toJulianDay());
        }
    }
    return out;
}

// Walks the mask's elements while pos moves through the text, collects the fields, then checks
// them together after the loop, since the day's limit depends on a month and year that may come
// later in the mask.
double parseDate(const QString& textIn, const QString& mask)
{
    const QDate today = fromDays(serverNow()).date();
    // What the mask does not name falls back to the first day of the server's current month at
    // midnight, so "HH24:MI" alone yields a time on that day.
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasAmPm = false;
    const QString text = textIn;
    int pos = 0;
    const int n = int(text.size());

    auto fail = [](int code, const char* msg) { throw OraError(code, QString::fromLatin1(msg)); };
    auto skipBlanks = [&] {
        while (pos < n && text[pos] == QLatin1Char(' '))
            ++pos;
    };
    // Reads at most maxDigits digits, so fields may touch: "05032024" under "DDMMYYYY" gives 5, 3
    // and 2024. Fewer digits are accepted, none is ORA-01858.
    auto readInt = [&](int maxDigits) {
        skipBlanks();
        int start = pos;
        bool negative = false;
        if (pos < n && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
            negative = text[pos] == QLatin1Char('-');
            ++pos;
            // The sign is left out of the digit count, and a sign with no digit after it still
            // fails below.
            ++start;
        }
        int v = 0;
        while (pos < n && pos - start < maxDigits && text[pos].isDigit()) {
            v = v * 10 + text[pos].digitValue();
            ++pos;
        }
        if (pos == start)
            fail(1858, "a non-numeric character was found where a numeric was expected");
        return negative ? -v : v;
    };
    // Returns the zero-based place of the longest name the text starts with, so "MARÇO" is
    // consumed whole and not just as "MAR". The lists must run in the same order and hold at least
    // count names, as the index is shared.
    auto readName = [&](std::initializer_list<const char* const*> lists, int count) {
        skipBlanks();
        const QString rest = text.mid(pos).toUpper();
        int best = -1;
        qsizetype bestLen = 0;
        for (int i = 0; i < count; ++i) {
            for (const char* const* list : lists) {
                const QString name = QString::fromUtf8(list[i]);
                if (rest.startsWith(name) && name.size() > bestLen) {
                    best = i;
                    bestLen = name.size();
                }
            }
        }
        if (best < 0)
            fail(1843, "not a valid month");
        pos += int(bestLen);
        return best;
    };

    for (const Element& e : splitMask(mask)) {
        if (e.literal) {
            // Any separator of the text stands for any separator of the mask.
            skipBlanks();
            // The separator may also be absent. A "-" has to be consumed here, or the next readInt
            // would take it as a minus sign.
            if (pos < n && !text[pos].isLetterOrNumber())
                ++pos;
            continue;
        }
        const QString& el = e.name;
        if (el == QLatin1String("FM") || el == QLatin1String("FX")) {
        } else if (el == QLatin1String("YYYY") || el == QLatin1String("RRRR")) {
            const int start = pos;
            year = readInt(4);
            // "24" becomes 2024 and "75" becomes 1975, while "1975" stays as typed.
            if (el == QLatin1String("RRRR") && pos - start <= 2)
                year += year < 50 ? 2000 : 1900;
        } else if (el == QLatin1String("YY")) {
            // YY stays in the server's current century: in 2024, "75" is 2075, where RR below
            // gives 1975.
            year = today.year() / 100 * 100 + readInt(2);
        } else if (el == QLatin1String("RR")) {
            const int y = readInt(2);
            year = y < 50 ? 2000 + y : 1900 + y;
        } else if (el == QLatin1String("MM")) {
            month = readInt(2);
        } else if (el == QLatin1String("MON") || el == QLatin1String("MONTH")) {
            month = readName({kMonths, kMonthsShort, kMonthsShortEn}, 12) + 1;
        } else if (el == QLatin1String("DD")) {
            day = readInt(2);
        } else if (el == QLatin1String("HH24")) {
            hour = readInt(2);
        } else if (el == QLatin1String("HH") || el == QLatin1String("HH12")) {
            hour = readInt(2);
            // Checked at once, because the folding with hour % 12 after the loop would turn 15
            // into a valid hour.
            if (hour < 1 || hour > 12)
                fail(1849, "hour must be between 1 and 12");
        } else if (el == QLatin1String("MI")) {
            minute = readInt(2);
        } else if (el == QLatin1String("SS")) {
            second = readInt(2);
        } else if (el == QLatin1String("AM") || el == QLatin1String("PM") || el == QLatin1String("A.M.")
                   || el == QLatin1String("P.M.")) {
            skipBlanks();
            const QString r = text.mid(pos, 4).toUpper();
            hasAmPm = true;
            pm = r.startsWith(QLatin1Char('P'));
            pos += r.startsWith(QLatin1String("A.M.")) || r.startsWith(QLatin1String("P.M.")) ? 4 : 2;
        } else if (el == QLatin1String("DY") || el == QLatin1String("DAY")) {
            // The name is read to move past it; its index takes no part in the date.
            readName({kDays, kDaysShort}, 7);
        } else {
            fail(1821, "date format not recognized");
        }
    }
    skipBlanks();
    if (pos < n)
        fail(1830, "date format picture ends before converting entire input string");
    // Done after the loop because the marker may stand before the hour in the mask. 12 AM becomes
    // 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hasAmPm)
        hour = hour % 12 + (pm ? 12 : 0);
    if (year == 0)
        fail(1841, "(full) year must be between -4713 and +9999, and not be 0");
    // Must come before the day's check, which builds a QDate from this month and year to learn its
    // length: 29 February 2023 fails there against 28.
    if (month < 1 || month > 12)
        fail(1843, "not a valid month");
    if (day < 1 || day > QDate(year, month, 1).daysInMonth())
        fail(1847, "day of month must be between 1 and last day of month");
    if (hour < 0 || hour > 23)
        fail(1850, "hour must be between 0 and 23");
    if (minute < 0 || minute > 59)
        fail(1851, "minutes must be between 0 and 59");
    if (second < 0 || second > 59)
        fail(1852, "seconds must be between 0 and 59");
    return toDays(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC));
}

// An empty unit means the day. The larger units rebuild the first day of their period at midnight,
// and an unknown unit is ORA-01898.
double truncDate(double days, const QString& unitIn)
{
    const QString unit = unitIn.trimmed().toUpper();
    const QDate d = fromDays(days).date();
    if (unit.isEmpty() || unit == QLatin1String("DD") || unit == QLatin1String("DDD") || unit == QLatin1String("J"))
        return std::floor(days);
    if (unit == QLatin1String("MM") || unit == QLatin1String("MON") || unit == QLatin1String("MONTH"))
        return toDays(QDate(d.year(), d.month(), 1));
    if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR") || unit == QLatin1String("YY")
        || unit == QLatin1String("Y") || unit == QLatin1String("RR") || unit == QLatin1String("RRRR"))
        return toDays(QDate(d.year(), 1, 1));
    if (unit == QLatin1String("Q"))
        return toDays(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    if (unit == QLatin1String("D") || unit == QLatin1String("DY") || unit == QLatin1String("DAY"))
        return std::floor(days) - dayOfWeekSundayFirst(d);
    if (unit == QLatin1String("HH") || unit == QLatin1String("HH24") || unit == QLatin1String("HH12"))
        return std::floor(days * 24 + 1e-9) / 24;
    if (unit == QLatin1String("MI"))
        return std::floor(days * 1440 + 1e-9) / 1440;
    throw OraError(1898, QStringLiteral("too many precision specifiers"));
}

double addMonths(double days, int months)
{
    const QDateTime dt = fromDays(days);
    const QDate d = dt.date();
    // Beyond 20,000 years either way the result is out of the calendar anyway.
    QDate r = d.addMonths(std::clamp(months, -240000, 240000));
    // QDate::addMonths already shortens 31 January to the end of February, but would take 29
    // February 2024 only to 29 March; this moves it to 31 March. The time of day is kept.
    if (d.day() == d.daysInMonth()) // Oracle keeps the last day of the month the last day
        r = QDate(r.year(), r.month(), r.daysInMonth());
    const double result = toDays(QDateTime(r, dt.time(), Qt::UTC));
    fromDays(result); // refuses a result outside the calendar
    return result;
}

// Keeps the time of day: 10 February 2024 15:00 becomes 29 February 2024 15:00.
double lastDay(double days)
{
    const QDateTime dt = fromDays(days);
    const QDate d = dt.date();
    return toDays(QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time(), Qt::UTC));
}

} // namespace suitedb::server
