#include "platform/data/DateConv.h"

#include <cmath>
#include <utility>

namespace platform::data {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDays(const QDate& value) { return value.isValid() ? double(kEpoch.daysTo(value)) : 0.0; }

double toDays(const QDateTime& value)
{
    // Wall-clock parts, so that a day is always 1.0 whatever the time zone rules.
    const double day = double(kEpoch.daysTo(value.date()));
    const double frac = value.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight, as the original's date type does.
    return day >= 0 ? day + frac : day - frac;
}

namespace {

// The whole days and the milliseconds of the time of day, rounded to the millisecond.
std::pair<qint64, int> split(double days)
{
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    if (ms >= qint64(kMsPerDay)) {
        ms -= qint64(kMsPerDay);
        whole += days >= 0 ? 1 : -1;
    }
    return {qint64(whole), int(ms)};
}

} // namespace

QDateTime fromDays(double days)
{
    const auto [whole, ms] = split(days);
    return QDateTime(kEpoch.addDays(whole), QTime::fromMSecsSinceStartOfDay(ms));
}

QDate dateFromDays(double days)
{
    // Without a QDateTime, which asks the system for the local time zone on every call.
    return kEpoch.addDays(split(days).first);
}

QTime timeFromDays(double days) { return QTime::fromMSecsSinceStartOfDay(split(days).second); }

} // namespace platform::data
