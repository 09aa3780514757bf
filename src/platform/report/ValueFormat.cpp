#include "platform/report/ValueFormat.h"

#include "platform/data/FormatFloat.h"
#include "platform/report/RowSource.h"

#include <QDateTime>

namespace platform::report {

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return data::formatDateTime(displayFormat, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return data::formatDateTime(displayFormat, value.toDateTime());
    case QMetaType::QTime:
        return data::formatDateTime(displayFormat, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return data::formatFloat(displayFormat, value.toDouble());
    default:
        return defaultDisplayText(value);
    }
}

namespace {
bool isPlaceholder(QChar c)
{
    switch (c.unicode()) {
    case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        return true;
    default:
        return false;
    }
}
} // namespace

QString formatMaskText(const QString& editMask, const QString& value)
{
    const QStringList sections = editMask.split(QLatin1Char(';'));
    const QString mask = sections.value(0);
    // Literals are part of the value unless the second section says "0".
    const bool valueHasLiterals = !(sections.size() > 1 && sections[1].trimmed() == QLatin1String("0"));
    const QChar blank = sections.size() > 2 && !sections[2].isEmpty() ? sections[2][0] : QLatin1Char(' ');

    QString out;
    int v = 0;
    int caseMode = 0;  // 1 upper, -1 lower
    for (int i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        if (m == QLatin1Char('>')) {
            caseMode = (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('<')) ? (++i, 0) : 1;
            continue;
        }
        if (m == QLatin1Char('<')) { caseMode = -1; continue; }
        if (m == QLatin1Char('!')) continue;
        if (m == QLatin1Char('\\') && i + 1 < mask.size()) {
            out += mask[++i];
            if (valueHasLiterals && v < value.size()) ++v;
            continue;
        }
        if (isPlaceholder(m)) {
            QChar c = v < value.size() ? value[v++] : blank;
            if (caseMode > 0) c = c.toUpper();
            if (caseMode < 0) c = c.toLower();
            out += c;
            continue;
        }
        // A literal of the mask ("." "/" "-" "(" ...).
        out += m;
        if (valueHasLiterals && v < value.size()) ++v;
    }
    return out;
}

} // namespace platform::report
