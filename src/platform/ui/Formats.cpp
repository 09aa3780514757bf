/*
 * Turns numbers, dates and digit strings into text. The separators are read from the shared format
 * settings on each call, while the date patterns, the R$ prefix and the CPF and CNPJ layouts are
 * fixed here.
 */
#include "platform/ui/Formats.h"
#include <cmath>

namespace platform::ui {

using platform::data::formatSettings;

QChar decimalSeparator() { return formatSettings().decimalSeparator; }
QChar thousandSeparator() { return formatSettings().thousandSeparator; }

QString floatToStr(double value) { return formatFloat(QString(), value); }

QString formatFixed(double value, int decimals)
{
    // QString::number ignores the locale and groups no thousands, so the only point to replace is
    // the decimal one.
    QString text = QString::number(value, 'f', decimals);
    text.replace(u'.', decimalSeparator());
    return text;
}

QString floatToStrCurrency(double value, int digits)
{
    QString mask = QStringLiteral(",0");
    if (digits > 0)
        mask += u'.' + QString(digits, u'0');
    const QString number = formatFloat(mask, std::fabs(value));
    // The minus is kept only if the digits differ from zero's: -0.001 at two digits shows as plain
    // zero.
    const bool negative = value < 0 && number != formatFloat(mask, 0.0);
    return (negative ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + number;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTimeShort(const QDateTime& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString cpfInputMask() { return QStringLiteral("999.999.999-99;_"); }
QString cnpjInputMask() { return QStringLiteral("99.999.999/9999-99;_"); }

static QString applyPattern(const QString& digits, const QString& pattern)
{
    QString out;
    int next = 0;
    for (const QChar c : pattern) {
        if (c == u'0') {
            // Short input ends the text here, after any punctuation already passed: for a CPF,
            // "1234" gives "123.4" and "123" gives "123."; surplus digits are dropped.
            if (next >= digits.size())
                break;
            out += digits[next++];
        } else {
            out += c;
        }
    }
    return out;
}

QString formatCpf(const QString& digits) { return applyPattern(digits, QStringLiteral("000.000.000-00")); }
QString formatCnpj(const QString& digits) { return applyPattern(digits, QStringLiteral("00.000.000/0000-00")); }

} // namespace platform::ui
