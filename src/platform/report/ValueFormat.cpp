/*
 * Produces the text a report item prints for a field or a total. dataFieldText chooses the way: an
 * edit mask first, then a display format, then the row source's own text. formatValue sends dates
 * and numbers to their formatters by the variant's type, and formatMaskText lays a string over a
 * mask. Totals arrive as a double and have their own shorter path, which does not use the edit
 * mask.
 */
#include "platform/report/ValueFormat.h"

#include "platform/data/FormatFloat.h"
#include "platform/report/ReportItems.h"
#include "platform/report/RowSource.h"

#include <QDateTime>
#include <stdexcept>

namespace platform::report {

// Null gives an empty text whatever the format, so it stays distinct from a zero, which is
// formatted as a number.
QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return data::formatDateTime(displayFormat, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: return data::formatDateTime(displayFormat, value.toDateTime());
    // The formatter takes a QDateTime, so a bare time is set on a fixed date.
    case QMetaType::QTime: return data::formatDateTime(displayFormat, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return data::formatFloat(displayFormat, value.toDouble());
    default: return defaultDisplayText(value);
    }
}

namespace {
// Only separates value places from literals. The kind of place is not checked against the
// character that fills it, so a letter can land in a "0" place.
bool isPlaceholder(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case '9':
    case '#':
    case 'L':
    case 'l':
    case 'A':
    case 'a':
    case 'C':
    case 'c': return true;
    default: return false;
    }
}
} // namespace

// The mask has up to three parts divided by semicolons: the places, whether the value contains the
// literals, and the character for missing places. "000.000;0;_" with "12345" gives "123.45_"; with
// "!" in front of the places it gives "_12.345".
QString formatMaskText(const QString& editMask, const QString& value)
{
    const QStringList sections = editMask.split(QLatin1Char(';'));
    const QString mask = sections.value(0);
    // Literals are part of the value unless the second section says "0".
    const bool valueHasLiterals = !(sections.size() > 1 && sections[1].trimmed() == QLatin1String("0"));
    const QChar blank = sections.size() > 2 && !sections[2].isEmpty() ? sections[2][0] : QLatin1Char(' ');

    // The mask as a row of places: a value character (with its case) or a literal.
    struct Place {
        bool placeholder;
        QChar literal;
        int caseMode; // 1 upper, -1 lower
    };
    QList<Place> places;
    bool fromTheEnd = false;
    int caseMode = 0;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        if (m == QLatin1Char('>')) {
            caseMode = (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('<')) ? (++i, 0) : 1;
        } else if (m == QLatin1Char('<')) {
            caseMode = -1;
        } else if (m == QLatin1Char('!')) {
            fromTheEnd = true; // a short value leaves its missing places in front
        } else if (m == QLatin1Char('\\') && i + 1 < mask.size()) {
            // The character after a backslash is a literal even if it would otherwise be a
            // placeholder, and it takes no case change.
            places.append({false, mask[++i], 0});
        } else {
            places.append({isPlaceholder(m), m, caseMode});
        }
    }

    // Fill from the first place or, with "!", from the last one backwards.
    QString out(places.size(), QLatin1Char(' '));
    // k counts the places in filling order, p is the place in the output and v the next character
    // of the value; p and v move in the same direction. Value characters left over when the places
    // run out are dropped.
    const int step = fromTheEnd ? -1 : 1;
    int v = fromTheEnd ? int(value.size()) - 1 : 0;
    const auto valueLeft = [&] { return v >= 0 && v < value.size(); };
    for (int k = 0; k < places.size(); ++k) {
        const int p = fromTheEnd ? int(places.size()) - 1 - k : k;
        const Place& place = places[p];
        if (!place.placeholder) {
            out[p] = place.literal;
            // The value's own literal is stepped over without being compared: under "00/00" the
            // value "12/34" prints its slash from the mask and goes on with the 3.
            if (valueHasLiterals && valueLeft())
                v += step;
            continue;
        }
        QChar c = blank;
        if (valueLeft()) {
            c = value[v];
            v += step;
        }
        if (place.caseMode > 0)
            c = c.toUpper();
        if (place.caseMode < 0)
            c = c.toLower();
        out[p] = c;
    }
    return out;
}

QString dataFieldText(const DataField& field, const RowSource& rows)
{
    // Tested before the field's name, so a source without a current row gives an empty text even
    // for an unknown field.
    if (rows.eof())
        return {};
    if (!rows.hasField(field.field))
        throw std::runtime_error(QStringLiteral("Report item '%1': field '%2' not found")
                                     .arg(field.name(), field.field)
                                     .toStdString());
    if (!field.editMask.isEmpty())
        return formatMaskText(field.editMask, rows.value(field.field).toString());
    if (!field.displayFormat.isEmpty())
        return formatValue(rows.value(field.field), field.displayFormat);
    return rows.displayText(field.field);
}

QString totalText(const DataField& field, double total)
{
    if (!field.displayFormat.isEmpty())
        return data::formatFloat(field.displayFormat, total);
    // A count is a whole number and is printed without decimals; other totals take the default
    // text of a floating-point value.
    return field.aggregate == Aggregate::Count ? QString::number(qint64(total)) : defaultDisplayText(total);
}

} // namespace platform::report
