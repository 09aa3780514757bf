#include "platform/data/DateConv.h"

#include <cmath>

namespace platform::data {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDays(const QDate& value)
{
    return value.isValid() ? double(kEpoch.daysTo(value)) : 0.0;
}

double toDays(const QDateTime& value)
{
    // Wall-clock parts, so that a day is always 1.0 whatever the time zone rules.
    const double day = double(kEpoch.daysTo(value.date()));
    const double frac = value.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the original's date type does.
    return day >= 0 ? day + frac : day - frac;
}

QDateTime fromDays(double days)
{
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    if (ms >= qint64(kMsPerDay)) {
        ms -= qint64(kMsPerDay);
        whole += days >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate dateFromDays(double days)
{
    return fromDays(days).date();
}

} // namespace platform::data
