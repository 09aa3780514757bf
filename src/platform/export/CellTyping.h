#pragma once
// Typing a cell from its text, for exports that only have texts: a number when the text reads as a
// decimal number, else a date-time when it reads as a date, else the text.
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <variant>

namespace platform::exporting {

using CellValue = std::variant<std::monostate, double, qint64, QDateTime, QString>;

struct CellTextFormat {
    QChar decimalSeparator = QLatin1Char(','); // no thousands separators, as the old conversion read them
    QStringList dateTimeFormats = {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                   QStringLiteral("dd/MM/yyyy")};
};

CellValue typedCell(const QString& text, const CellTextFormat& format = {});

} // namespace platform::exporting
