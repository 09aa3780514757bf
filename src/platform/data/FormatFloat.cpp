/*
 * Renders numbers and dates by display masks and reads typed numbers back. For a number, the mask
 * is split into sections, one is chosen by sign, its placeholders are counted, the value is
 * rounded to bare digit strings, and these are laid into the section. Rounding needs the section's
 * decimals, so the choice comes first and is made again when the result rounds to zero. A date
 * mask is written in a single pass from left to right. Separators and default date formats come
 * from the shared formatSettings().
 */
#include "platform/data/FormatFloat.h"

#include "platform/data/DatabaseError.h"
#include "platform/i18n/ConversionTexts.h"

#include <QLocale>

#include <cmath>

namespace platform::data {

// Built on first use and handed out by reference, so a change made by one caller shows in every
// later call that reads these settings.
FormatSettings& formatSettings()
{
    static FormatSettings settings;
    return settings;
}

namespace {

// The sections of a mask, split at ';' outside quotes.
QStringList splitSections(const QString& mask)
{
    // Quotes stay in the sections because scan and render interpret them again. Only the same
    // quote character closes a literal, so "it's" in double quotes stays in one piece.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last section has no ';' behind it. Adding it here also means the list is never empty,
    // which formatFloat relies on when it reads section 0.
    out << cur;
    return out;
}

// What one section asks of the digits. "#,##0.0#" gives 4 integer placeholders, at least 1 integer
// digit, 2 decimals of which at least 1 is shown, and grouping.
struct SectionShape {
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool grouping = false;
};

SectionShape scan(const QString& s)
{
    SectionShape r;
    bool afterPoint = false;
    int firstZero = -1;
    QChar quote;
    for (const QChar c : s) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++r.decimals;
                // The last '0' sets the minimum, so in "0.#0" both decimals are always shown.
                if (c == u'0')
                    r.minDecimals = r.decimals;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = r.intPlaceholders;
                ++r.intPlaceholders;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            r.grouping = true;
        }
    }
    // The first '0' makes every integer place to its right obligatory: "0##" needs three digits
    // and shows 5 as 005.
    r.minIntDigits = firstZero < 0 ? 0 : r.intPlaceholders - firstZero;
    return r;
}

// |value| rounded half away from zero to `decimals` places, from its 15 significant digits (so that
// 2.675 gives 2.68, as the original shows it). Returns integer digits (no leading zeros) and exactly
// `decimals` fraction digits.
void roundDigits(double value, int decimals, QString& intPart, QString& fracPart)
{
    // The binary 2.675 lies slightly below its decimal form, but 15 digits read 2.67500000000000.
    // With two decimals keep is 3, the digit there is 5, and 267 becomes 268.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    QString digits = e.left(1) + e.mid(2, 14);
    int pointPos = e.mid(e.indexOf(u'e') + 1).toInt() + 1;
    const int keep = pointPos + decimals;
    // The value is too small for its first digit to decide the rounding: 0.004 with one decimal
    // has pointPos -2 and keep -1, and becomes zero.
    if (keep < 0) {
        digits.clear();
        pointPos = 0;
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                // The carry ran past the first digit. 9.99 with one decimal goes from 99 to 00 and
                // then 100, with the point moved one place, which reads 10.0.
                digits.prepend(u'1');
                ++pointPos;
            }
        }
    }
    if (pointPos > 0) {
        intPart = digits.left(pointPos);
        // Only 15 digits are known, so larger numbers are filled up with zeros: 1e20 has pointPos
        // 21 and gets six more.
        if (intPart.size() < pointPos)
            intPart += QString(pointPos - intPart.size(), u'0');
        fracPart = digits.mid(pointPos);
    } else {
        intPart.clear();
        fracPart = QString(-pointPos, u'0') + digits;
    }
    if (fracPart.size() < decimals)
        fracPart += QString(decimals - fracPart.size(), u'0');
    fracPart.truncate(decimals);
    // Zero and values below one end up with an empty integer part. The mask then decides about the
    // leading zero: by default 0.5 shows as ",50" in "#.00" and as "0,50" in "0.00".
    int lead = 0;
    while (lead < intPart.size() && intPart.at(lead) == u'0')
        ++lead;
    intPart.remove(0, lead);
}

// Two empty strings count as zero too, which is what 0.3 gives in the mask "#".
bool allZero(const QString& a, const QString& b)
{
    for (const QChar c : a)
        if (c != u'0')
            return false;
    for (const QChar c : b)
        if (c != u'0')
            return false;
    return true;
}

QString render(const QString& section, const SectionShape& shape, QString intPart, QString fracPart, bool minus,
               const FormatSettings& fs)
{
    if (intPart.size() < shape.minIntDigits)
        intPart.prepend(QString(shape.minIntDigits - intPart.size(), u'0'));
    // Optional decimals lose their trailing zeros: 1.5 in "0.00#" arrives as 500 and is cut to 50.
    while (fracPart.size() > shape.minDecimals && fracPart.endsWith(u'0'))
        fracPart.chop(1);

    QString out;
    if (minus)
        out += u'-';
    const int n = int(intPart.size());
    auto emitDigit = [&](int pos) {
        out += intPart.at(pos);
        // A separator follows a digit when the digits still to come are a multiple of three, so
        // 1234567 gets one after the 1 and one after the 4.
        const int rest = n - 1 - pos;
        if (shape.grouping && rest > 0 && rest % 3 == 0)
            out += fs.thousandSeparator;
    };
    bool afterPoint = false;
    int k = 0; // integer placeholder index
    int j = 0; // decimal placeholder index
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (j < fracPart.size())
                    out += fracPart.at(j);
                ++j;
            } else {
                // Digits beyond the placeholders are all written at the first one, so 1234 in
                // "0.00" loses nothing. With too few digits extra is negative, and the leading
                // placeholders write nothing until pos reaches 0.
                const int extra = n - shape.intPlaceholders;
                if (k == 0)
                    for (int p = 0; p < extra; ++p)
                        emitDigit(p);
                const int pos = extra + k;
                if (pos >= 0)
                    emitDigit(pos);
                ++k;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            // With no decimals left the separator is dropped as well: 5 in "0.##" shows as "5".
            if (!fracPart.isEmpty())
                out += fs.decimalSeparator;
        } else if (c == u',' && !afterPoint) {
            // grouping only
        } else {
            // A second point, or a comma after the point, lands here and is written as it stands.
            out += c;
        }
    }
    return out;
}

} // namespace

QString formatFloat(const QString& mask, double value) { return formatFloat(mask, value, formatSettings()); }

QString formatFloat(const QString& mask, double value, const FormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (mask.isEmpty()) {
        QString s = QString::number(value, 'g', 15);
        s.replace(u'.', fs.decimalSeparator);
        return s;
    }
    const QStringList sections = splitSections(mask);
    // An empty section counts as absent: -5 in "0.00;;-" uses the first section with a minus in
    // front.
    auto has = [&](int i) { return i < sections.size() && !sections.at(i).isEmpty(); };
    int idx = 0;
    if (value < 0 && has(1))
        idx = 1;
    else if (value == 0 && has(2))
        idx = 2;
    SectionShape shape = scan(sections.at(idx));
    QString intPart, fracPart;
    roundDigits(value, shape.decimals, intPart, fracPart);
    // By default -0.001 in ",0.00;(,0.00)" first picks the negative section, rounds to zero and
    // starts over with the first, giving "0,00" and not "(0,00)". The digits are made anew because
    // the new section may have other decimals.
    if (value != 0 && allZero(intPart, fracPart)) {
        // Rounds to zero: the zero section when there is one, and never "-0".
        idx = has(2) ? 2 : 0;
        shape = scan(sections.at(idx));
        roundDigits(0.0, shape.decimals, intPart, fracPart);
        return render(sections.at(idx), shape, intPart, fracPart, false, fs);
    }
    // The minus is added only in the first section; a negative section brings its own sign, such
    // as the brackets.
    return render(sections.at(idx), shape, intPart, fracPart, value < 0 && idx == 0, fs);
}

namespace {

// The number with at least `width` digits, zeros in front; written in place, as a cell's date is written
// for every cell painted.
void appendPadded(QString& out, int value, int width)
{
    if (value < 0) {
        out += QString::number(value).rightJustified(width, u'0');
        return;
    }
    // An int has at most ten digits, so the buffer is large enough. The digits come out last one
    // first and are written backwards; 7 with width 2 gives "07".
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QLatin1Char(digits[--n]);
}

} // namespace

QString formatDateTime(const QString& mask, const QDateTime& value)
{
    return formatDateTime(mask, value.date(), value.time());
}

QString formatDateTime(const QString& mask, const QDate& d, const QTime& t)
{
    const FormatSettings& fs = formatSettings();
    // Both formats in the settings must be non-empty, since an empty mask would lead back into
    // this branch.
    if (mask.isEmpty()) {
        QString s = formatDateTime(fs.shortDateFormat, d, t);
        if (t.msecsSinceStartOfDay() != 0) {
            s += u' ';
            s += formatDateTime(fs.longTimeFormat, d, t);
        }
        return s;
    }
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    out.reserve(mask.size() + 8);
    bool lastWasHour = false;
    const int n = int(mask.size());
    for (int i = 0; i < n;) {
        const QChar c = mask.at(i);
        if (c == u'"' || c == u'\'') {
            // A quote that is never closed takes the rest of the mask as literal text.
            const int end = mask.indexOf(c, i + 1);
            out += QStringView(mask).mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && mask.at(i + run).toLower() == lc)
            ++run;
        if (lc == u'd') {
            if (run <= 2)
                appendPadded(out, d.day(), run);
            else
                out += br.dayName(d.dayOfWeek(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == u'm') {
            // In "dd/mm/yyyy hh:mm" the first mm is the month and the second the minutes, because
            // only an hour sets lastWasHour and the next date or time part clears it.
            if (lastWasHour && run <= 2)
                appendPadded(out, t.minute(), run);
            else if (run <= 2)
                appendPadded(out, d.month(), run);
            else
                out += br.monthName(d.month(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            lastWasHour = false;
        } else if (lc == u'y') {
            if (run <= 2)
                appendPadded(out, d.year() % 100, 2);
            else
                appendPadded(out, d.year(), 4);
            lastWasHour = false;
        } else if (lc == u'h') {
            appendPadded(out, t.hour(), run == 1 ? 1 : 2);
            lastWasHour = true;
        } else if (lc == u'n') {
            appendPadded(out, t.minute(), run == 1 ? 1 : 2);
            lastWasHour = false;
        } else if (lc == u's') {
            appendPadded(out, t.second(), run == 1 ? 1 : 2);
            lastWasHour = false;
        } else if (lc == u'z') {
            appendPadded(out, t.msec(), run >= 3 ? 3 : 1);
            lastWasHour = false;
        } else {
            out += QString(run, c);
            // blanks and separators keep "hh:mm" meaning minutes
        }
        i += run;
    }
    return out;
}

double parseFloat(const QString& text)
{
    QString s = text.trimmed();
    const QChar dec = formatSettings().decimalSeparator;
    // With a comma as the decimal separator a point is refused, so "1.234" throws and is not read
    // as 1.234. "1234,5" becomes "1234.5" and is then read in the C locale.
    bool ok = !s.isEmpty() && !(dec != u'.' && s.contains(u'.'));
    if (ok) {
        s.replace(dec, u'.');
        const double v = QLocale::c().toDouble(s, &ok);
        if (ok)
            return v;
    }
    throw DatabaseError(i18n::conversionError(i18n::ConversionText::InvalidFloat, text));
}

} // namespace platform::data
