/*
 * Does the rounding and date conversion behind the money and date types, leaving day counts to
 * platform::data, and throws the engine's errors with their text in UTF-8.
 */
#include "boleto/Tipos.h"

#include "platform/data/DateConv.h"
#include "platform/data/WholeNumber.h"

#include <cmath>

namespace boleto {

Currency Currency::fromDouble(double value)
{
    // Scaled and rounded before it becomes an integer: 1.23456 gives 12345.6, then 12346, that is
    // 1.2346.
    return Currency(platform::data::wholeNumber<std::int64_t>(std::round(value * 10000.0), QStringLiteral("Valor")));
}

std::int64_t Currency::cents() const
{
    // Division cuts toward zero and the remainder keeps the sign, hence the two tests: raw 12350
    // gives 124 cents, -12350 gives -124.
    std::int64_t whole = raw_ / 100;
    const std::int64_t rest = raw_ % 100;
    if (rest >= 50)
        ++whole;
    else if (rest <= -50)
        --whole;
    return whole;
}

TDateTime TDateTime::fromDate(const QDate& date) { return TDateTime(platform::data::toDays(date)); }

TDateTime TDateTime::fromDateTime(const QDateTime& value) { return TDateTime(platform::data::toDays(value)); }

QDate TDateTime::date() const { return platform::data::dateFromDays(days_); }

void raise(const QString& message) { throw std::runtime_error(message.toStdString()); }

ConversionError::ConversionError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' não é um valor inteiro válido").arg(text).toStdString())
{}

} // namespace boleto
