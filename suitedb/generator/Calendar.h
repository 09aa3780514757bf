#pragma once
// The generator's calendar, which its tests count with too. The database keeps dates as days since
// 1899-12-30 (a Saturday).
#include <cstdint>

namespace suitedb::generator {

inline bool isSunday(double day) { return std::int64_t(day) % 7 == 1; }
// The packer loads every day but Sunday, and today whatever day it is.
inline bool isWorkingDay(double day, double today) { return !isSunday(day) || day == today; }
// The working days after `day` up to today: 0 for today, whatever weekend lies between.
inline int workingDaysSince(double day, double today)
{
    int n = 0;
    for (double d = day + 1; d <= today; ++d)
        n += isWorkingDay(d, today) ? 1 : 0;
    return n;
}

} // namespace suitedb::generator
