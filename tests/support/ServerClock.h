#pragma once
// Sets the server clock that SYSDATE and the module's "today" read (the machine's clock is left alone): it
// shows `when` now and runs on from there, so a test that prints or stores that date knows it.
#include "suitedb/suitedb.h"

#include <QDate>
#include <QDateTime>

namespace testsupport {

inline void serverClockAt(const QDateTime& when)
{
    const double days = QDate(1899, 12, 30).daysTo(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
    suitedb::setClockOffset(0);
    suitedb::setClockOffset(days - suitedb::serverNow());
}

} // namespace testsupport
