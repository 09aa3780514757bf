#pragma once
// An XML Schema decimal kept as its exact text, never as a binary double.
#include <QMetaType>
#include <QString>

namespace platform::soap {

class TXSDecimal {
public:
    TXSDecimal() : m_text(QStringLiteral("0")) {}
    // Throws SoapError when the text is no XML Schema decimal.
    explicit TXSDecimal(const QString& text);
    static TXSDecimal fromInt(qint64 value);
    // Rounded to the given places; always written with "." whatever the locale.
    static TXSDecimal fromDouble(double value, int decimals);
    static bool isValid(const QString& text);

    const QString& text() const { return m_text; }
    double toDouble() const;
    bool operator==(const TXSDecimal& o) const { return m_text == o.m_text; }

private:
    QString m_text;
};

} // namespace platform::soap

// A Variant member or item carries a decimal as this type, so that it travels as xsd:decimal.
Q_DECLARE_METATYPE(platform::soap::TXSDecimal)
