#pragma once
// Oracle dates stored as REAL days since 1899-12-30 (the fraction is the time of day), and the date masks
// of TO_CHAR / TO_DATE.
#include <QDateTime>
#include <QString>

namespace suitedb::server {

double toDays(const QDateTime& dt);
double toDays(const QDate& d);
QDateTime fromDays(double days);

// TO_CHAR(date, mask). Throws OraError for an element it does not know.
QString formatDate(double days, const QString& mask);
// TO_DATE(text, mask). Throws OraError when the text does not fit the mask.
double parseDate(const QString& text, const QString& mask);
// A mask holding a 9 or 0 digit (outside quotes) or TM is a number mask.
bool isNumberMask(const QString& mask);

double truncDate(double days, const QString& unit); // TRUNC(d[, 'DD'|'MM'|'YYYY'|...])
double addMonths(double days, int months);
double lastDay(double days);

} // namespace suitedb::server
