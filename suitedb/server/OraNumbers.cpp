/*
 * Turns doubles into Oracle-style text, reads them back and rounds them to decimal places.
 * formatNumber parses the mask on each call, rounds the value to the mask's fraction digits with
 * roundHalfAway and lays the digits over the mask's positions from right to left; a TM mask goes
 * to numberText instead. Both rounding functions share atPlaces, which deals with scales beyond
 * the double range.
 */
#include "suitedb/server/OraNumbers.h"

#include "suitedb/suitedb.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace suitedb::server {

namespace {

[[noreturn]] void badMask() { throw OraError(1481, QStringLiteral("invalid number format model")); }

// A mask taken apart by parseMask. Group and decimal characters are already resolved against the
// session's settings here, so the layout code needs only this struct and the value.
struct Mask {
    bool fm = false;
    bool blankZero = false;
    bool tm = false;
    enum Sign { Default, SPrefix, SSuffix, MiSuffix, Pr } sign = Default;
    QString currency; // "" none, else the symbol (L or $)
    // Columns held for the symbol when the output is padded: 10 for L and 1 for $, whatever the
    // symbol's own length.
    int currencyWidth = 0;
    // Integer part: a digit ('9' or '0') or a group separator (any other char).
    std::vector<QChar> intPart;
    bool hasDecimal = false;
    QChar decimal;
    std::vector<QChar> fracPart; // '9' or '0'
    int width = 0;               // mask length without FM
};

Mask parseMask(const QString& text, const NumberNls& nls)
{
    Mask m;
    QString s = text;
    if (s.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        m.fm = true;
        s = s.mid(2);
    }
    m.width = int(s.size());
    const QString u = s.toUpper();
    if (u == QLatin1String("TM") || u == QLatin1String("TM9") || u == QLatin1String("TME")) {
        m.tm = true;
        return m;
    }
    int i = 0;
    const int n = int(u.size());
    bool afterDecimal = false;
    bool anyDigit = false;
    while (i < n) {
        const QChar c = u[i];
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            (afterDecimal ? m.fracPart : m.intPart).push_back(c);
            anyDigit = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
            // A group separator needs a digit somewhere before it and must stand left of the
            // decimal point, so ",999" and "9.9,9" are refused.
            if (afterDecimal || !anyDigit)
                badMask();
            m.intPart.push_back(c == QLatin1Char('G') ? nls.group : QLatin1Char(','));
        } else if (c == QLatin1Char('.') || c == QLatin1Char('D')) {
            if (afterDecimal)
                badMask();
            afterDecimal = true;
            m.hasDecimal = true;
            m.decimal = c == QLatin1Char('D') ? nls.decimal : QLatin1Char('.');
        } else if (c == QLatin1Char('L') || c == QLatin1Char('$')) {
            if (!m.currency.isEmpty() || anyDigit)
                badMask();
            m.currency = c == QLatin1Char('L') ? nls.currency : QStringLiteral("$");
            m.currencyWidth = c == QLatin1Char('L') ? 10 : 1;
        } else if (c == QLatin1Char('B') && !anyDigit) {
            m.blankZero = true;
        } else if (c == QLatin1Char('S') && i == 0) {
            m.sign = Mask::SPrefix;
        } else if (c == QLatin1Char('S') && i == n - 1) {
            m.sign = Mask::SSuffix;
        } else if (u.mid(i) == QLatin1String("MI")) {
            // The comparison with the whole rest of the mask accepts MI at its end only; the extra
            // step skips the second letter. PR works the same way.
            m.sign = Mask::MiSuffix;
            ++i;
        } else if (u.mid(i) == QLatin1String("PR")) {
            m.sign = Mask::Pr;
            ++i;
        } else {
            badMask();
        }
        ++i;
    }
    if (!anyDigit)
        badMask();
    return m;
}

} // namespace

namespace {

// Rounds or truncates value * 10^places with op; where that product leaves the double range, the
// position lies beyond the value's precision (or above its magnitude) and the answer is plain.
double atPlaces(double value, int places, double (*op)(double))
{
    if (!std::isfinite(value))
        return value;
    // Within this clamp the power can still reach zero or infinity, and the two checks below catch
    // both. Zero times infinity gives NaN, which also returns the value unchanged.
    const double scale = std::pow(10.0, std::clamp(places, -400, 400));
    if (scale == 0)
        return std::copysign(0.0, value);
    const double x = value * scale;
    if (!std::isfinite(x))
        return value;
    // The nudge gives decimal answers for values such as 2.675 that binary doubles hold as 2.67499...; it
    // stays well below the unit, or a value of 15 digits (99999999999.9999 to 4 places) would move a unit.
    const double r = op(x + std::copysign(std::min(std::abs(x) * 1e-13, 1e-3), x)) / scale;
    return std::isfinite(r) ? r : value;
}

} // namespace

double roundHalfAway(double value, int places)
{
    // Halves go away from zero, so -2.5 to 0 places gives -3. Negative places round left of the
    // point: 1250 to -2 places scales to 12.5, rounds to 13 and gives 1300.
    return atPlaces(value, places, [](double x) { return std::round(x); });
}

double truncNumber(double value, int places)
{
    return atPlaces(value, places, [](double x) { return std::trunc(x); });
}

int wholeArgument(double value)
{
    if (std::isnan(value))
        throw OraError(1722, QStringLiteral("invalid number"));
    // The clamp comes before the cast because converting a double outside int's range is
    // undefined. Infinities end at int's limits; NaN would pass through the clamp, so it is
    // refused first.
    return int(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    int magnitude = int(std::floor(std::log10(std::abs(value))));
    // Just under a power of ten the logarithm rounds up to it, which would cost the last digit.
    if (std::pow(10.0, magnitude) > std::abs(value))
        --magnitude;
    // Leaves 15 significant digits: 2.5 has magnitude 0 and gets 14 places, and the zeros are
    // trimmed below. From 1e15 up no places are left.
    const int precision = std::clamp(14 - magnitude, 0, 40);
    QString s = QString::number(value, 'f', precision);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

bool parseNumber(const QString& text, double& out)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok;
}

QString formatNumber(double value, const QString& maskText, const NumberNls& nls)
{
    const Mask m = parseMask(maskText, nls);
    if (m.tm)
        return numberText(value);

    if (!std::isfinite(value))
        return QString(m.width + 1, QLatin1Char('#')); // fits no mask

    const int nFrac = int(m.fracPart.size());
    const double rounded = roundHalfAway(value, nFrac);
    // The sign is read after rounding, so -0.004 under "0.00" prints as zero without a minus.
    const bool negative = rounded < 0;
    QString digits = QString::number(std::abs(rounded), 'f', nFrac);
    QString ints = digits;
    QString fracs;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        ints = digits.left(dot);
        fracs = digits.mid(dot + 1);
    }
    // A lone zero before the point is dropped, so 0.5 under "9.9" shows ".5"; a '0' in the mask
    // brings it back through firstZero.
    if (ints == QLatin1String("0"))
        ints.clear();

    int nInt = 0;
    int firstZero = -1;
    for (const QChar c : m.intPart) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            if (c == QLatin1Char('0') && firstZero < 0)
                firstZero = nInt;
            ++nInt;
        }
    }
    const int extra = (m.sign == Mask::Default || m.sign == Mask::Pr) ? 1 : 0;
    // Digits that do not fit are never cut off: 1234 under "999" gives "####". Rounding has
    // already happened, so 999.6 overflows the same mask as 1000.
    if (ints.size() > nInt)
        return QString(m.width + 1, QLatin1Char('#'));

    if (m.blankZero && rounded == 0)
        return m.fm ? QString()
                    : QString(m.width + extra + m.currencyWidth - (m.currency.isEmpty() ? 0 : 1), QLatin1Char(' '));

    // Number of integer digits to print. The first '0' in the mask forces every position from
    // there to the units: under "9099" firstZero is 1 and nInt 4, so 7 is padded to "007".
    int shown = int(ints.size());
    if (firstZero >= 0)
        shown = std::max(shown, nInt - firstZero);
    if (shown == 0 && nFrac == 0)
        shown = 1; // zero prints as "0" in the units place
    const QString padded = QString(shown - ints.size(), QLatin1Char('0')) + ints;

    // Integer part, right to left.
    QString body;
    int digitsRight = 0;
    for (auto it = m.intPart.rbegin(); it != m.intPart.rend(); ++it) {
        const QChar c = *it;
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            if (digitsRight < shown)
                body.prepend(padded[shown - 1 - digitsRight]);
            else
                body.prepend(QLatin1Char(' '));
            ++digitsRight;
        } else {
            // A separator prints only when a digit stands to its left: under "9,999", 1234 gives
            // "1,234", while 12 leaves a blank in its place.
            body.prepend(shown > digitsRight ? c : QLatin1Char(' '));
        }
    }
    if (m.hasDecimal) {
        QString f = fracs;
        if (m.fm) {
            // FM drops trailing zeros under '9' positions and stops at the first '0' position: 1.5
            // gives "1.5" under FM9.99 but "1.50" under FM9.90.
            int keep = int(f.size());
            while (keep > 0 && m.fracPart[size_t(keep - 1)] == QLatin1Char('9') && f[keep - 1] == QLatin1Char('0'))
                --keep;
            f.truncate(keep);
        }
        body += m.decimal + f;
    }

    // The leading blanks are taken off the body so that sign and symbol can sit right against the
    // first digit: -12 under "9999" becomes "  -12".
    qsizetype lead = 0;
    while (lead < body.size() && body[lead] == QLatin1Char(' '))
        ++lead;
    const QString core = body.mid(lead);
    QString currency = m.currency;
    // The columns the symbol does not fill become blanks in front; "R$" under L adds 8.
    if (!m.fm && !currency.isEmpty())
        lead += m.currencyWidth - currency.size();
    const QString blanks = m.fm ? QString() : QString(lead, QLatin1Char(' '));

    // Without FM a non-negative number gets a blank where the minus or the angle brackets would
    // be, so both signs take the same width. The S forms write a sign in either case.
    switch (m.sign) {
    case Mask::Default:
        if (m.fm)
            return (negative ? QStringLiteral("-") : QString()) + currency + core;
        return blanks + (negative ? QLatin1Char('-') : QLatin1Char(' ')) + currency + core;
    case Mask::SPrefix: return blanks + (negative ? QLatin1Char('-') : QLatin1Char('+')) + currency + core;
    case Mask::SSuffix: return blanks + currency + core + (negative ? QLatin1Char('-') : QLatin1Char('+'));
    case Mask::MiSuffix:
        if (m.fm)
            return currency + core + (negative ? QStringLiteral("-") : QString());
        return blanks + currency + core + (negative ? QLatin1Char('-') : QLatin1Char(' '));
    case Mask::Pr:
        if (negative)
            return blanks + QLatin1Char('<') + currency + core + QLatin1Char('>');
        return m.fm ? currency + core : blanks + QLatin1Char(' ') + currency + core + QLatin1Char(' ');
    }
    return core;
}

} // namespace suitedb::server
