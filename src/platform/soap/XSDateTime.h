#pragma once
// An XML Schema dateTime that keeps its text and its time zone, so it round-trips unchanged.
#include <QDateTime>
#include <QString>

namespace platform::soap {

class TXSDateTime {
public:
    // Throws SoapError when the text is no XML Schema dateTime.
    explicit TXSDateTime(const QString& text);
    // Written with milliseconds; "Z" for UTC, else the value's offset.
    static TXSDateTime fromDateTime(const QDateTime& value);

    const QString& text() const { return m_text; }
    // The instant, with the offset of the text (local time when the text has no zone).
    QDateTime toDateTime() const { return m_value; }
    bool hasTimeZone() const { return m_hasZone; }

private:
    TXSDateTime() = default;
    QString m_text;
    QDateTime m_value;
    bool m_hasZone = false;
};

} // namespace platform::soap
