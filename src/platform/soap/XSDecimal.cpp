/*
 * Guards the text of a decimal: the factories format their number and go through the public
 * constructor, which trims it and throws SoapError unless isValid accepts it.
 */
#include "platform/soap/XSDecimal.h"
#include "platform/soap/SoapError.h"

#include <QRegularExpression>

namespace platform::soap {

bool TXSDecimal::isValid(const QString& text)
{
    // Takes "5." and ".5", but neither a lone point nor an exponent.
    static const QRegularExpression re(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return re.match(text).hasMatch();
}

TXSDecimal::TXSDecimal(const QString& text) : m_text(text.trimmed())
{
    if (!isValid(m_text))
        throw SoapError(QStringLiteral("Invalid decimal value \"%1\"").arg(text.left(64)));
}

TXSDecimal TXSDecimal::fromInt(qint64 value) { return TXSDecimal(QString::number(value)); }

// NaN and infinity are formatted as words, so they fail the pattern and throw.
TXSDecimal TXSDecimal::fromDouble(double value, int decimals)
{
    // QString::number ignores the locale, so the separator is always ".".
    return TXSDecimal(QString::number(value, 'f', decimals));
}

double TXSDecimal::toDouble() const { return m_text.toDouble(); }

} // namespace platform::soap
