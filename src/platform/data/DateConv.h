#pragma once
// Dates travel and are stored as REAL days since 1899-12-30 (the fraction is the time of day), so that
// Oracle date arithmetic (SYSDATE - 1, TRUNC(d)) works unchanged on the embedded database.
#include <QDate>
#include <QDateTime>

namespace platform::data {

double toDays(const QDateTime& value); // local wall-clock date and time
double toDays(const QDate& value);
QDateTime fromDays(double days); // rounded to the millisecond
QDate dateFromDays(double days);
QTime timeFromDays(double days); // the time of day of fromDays, without its QDateTime

} // namespace platform::data
