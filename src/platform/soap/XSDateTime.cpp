/*
 * Converts between XML Schema dateTime text and QDateTime while keeping the text beside the value.
 * The constructor trims the text, matches its shape, builds the date and time and then applies the
 * zone; text that fails the pattern or names an impossible date or time throws SoapError.
 * fromDateTime goes the other way and fills the members directly, without parsing what it wrote.
 */
#include "platform/soap/XSDateTime.h"
#include "platform/soap/SoapError.h"

#include <QRegularExpression>

namespace platform::soap {

TXSDateTime::TXSDateTime(const QString& text) : m_text(text.trimmed())
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4,})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(\\.(\\d+))?(Z|[+-]\\d{2}:\\d{2})?$"));
    const auto m = re.match(m_text);
    if (!m.hasMatch())
        throw SoapError(QStringLiteral("Invalid date-time value \"%1\"").arg(text.left(64)));
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int hour = m.captured(4).toInt();
    // 24:00:00 is the midnight that ends a day, but QTime has no hour 24. It is read as hour 0 and
    // a day is added at the end, so 2024-12-31T24:00:00 becomes 2025-01-01T00:00:00.
    const bool endOfDay = hour == 24 && m.captured(5).toInt() == 0 && m.captured(6).toInt() == 0;
    if (endOfDay)
        hour = 0;
    // Padded or cut to three digits: .5 gives 500 ms, .123456 gives 123.
    const int ms = m.captured(8).isEmpty() ? 0 : m.captured(8).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        throw SoapError(QStringLiteral("Invalid date-time value \"%1\"").arg(text.left(64)));
    const QString zone = m.captured(9);
    m_hasZone = !zone.isEmpty();
    if (zone.isEmpty()) {
        m_value = QDateTime(date, time);
    } else if (zone == QLatin1String("Z")) {
        m_value = QDateTime(date, time, Qt::UTC);
    } else {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // -05:30 gives -(5 * 3600 + 30 * 60) = -19800 seconds.
        const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60);
        m_value = QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    if (endOfDay)
        m_value = m_value.addDays(1);
}

TXSDateTime TXSDateTime::fromDateTime(const QDateTime& value)
{
    TXSDateTime r;
    r.m_value = value;
    r.m_hasZone = true;
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = value.offsetFromUtc();
    // Local time at offset 0 is written +00:00, not Z.
    if (value.timeSpec() == Qt::UTC || (offset == 0 && value.timeSpec() != Qt::LocalTime)) {
        text += QLatin1Char('Z');
    } else {
        const int a = qAbs(offset);
        text += QStringLiteral("%1%2:%3")
                    .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    .arg(a / 3600, 2, 10, QLatin1Char('0'))
                    .arg((a % 3600) / 60, 2, 10, QLatin1Char('0'));
    }
    r.m_text = text;
    return r;
}

} // namespace platform::soap
