/*
 * Turns a cell's text into a typed value by trying a number first, then the date patterns in their
 * order, and hands back the untrimmed text when nothing fits.
 */
#include "platform/export/CellTyping.h"

#include <QRegularExpression>

namespace platform::exporting {

CellValue typedCell(const QString& text, const CellTextFormat& format)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return text;
    // Escaped, since a separator of "." would otherwise match any character.
    const QString separator = QRegularExpression::escape(QString(format.decimalSeparator));
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$").arg(separator));
    if (number.match(trimmed).hasMatch()) {
        QString plain = trimmed;
        plain.replace(format.decimalSeparator, QLatin1Char('.'));
        bool ok = false;
        const double value = plain.toDouble(&ok);
        // A number too large for a double, such as 1e999, fails here and ends up as text.
        if (ok)
            return value;
    }
    for (const QString& pattern : format.dateTimeFormats) {
        const QDateTime value = QDateTime::fromString(trimmed, pattern);
        if (value.isValid())
            return value;
    }
    return text;
}

} // namespace platform::exporting
