#pragma once
// The number and date display masks of the original (Delphi FormatFloat / FormatDateTime notation),
// rendered with the process's format settings (Brazilian by default: thousands ".", decimals ",").
#include <QChar>
#include <QDateTime>
#include <QString>

namespace platform::data {

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // mask notation of formatDateTime
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The application-wide settings (one per process, as the original's global format settings).
FormatSettings& formatSettings();

// Masks "0", "#", ".", ",", quoted literals, sections "positive;negative;zero" (",0.00;(,0.00)").
// An empty mask gives the general format (up to 15 significant digits).
QString formatFloat(const QString& mask, double value);
QString formatFloat(const QString& mask, double value, const FormatSettings& settings);

// Masks "d dd m mm yy yyyy h hh n nn s ss zzz" and literals ("/" and ":" as written, "quoted" text);
// "mm" right after an hour means minutes. An empty mask gives the short date, plus the time when not 0:00.
QString formatDateTime(const QString& mask, const QDateTime& value);
// The same of a wall-clock date and time of day, with no time zone asked.
QString formatDateTime(const QString& mask, const QDate& date, const QTime& time);

// The original's StrToFloat: the decimal separator of the settings; throws DatabaseError when invalid.
double parseFloat(const QString& text);

} // namespace platform::data
