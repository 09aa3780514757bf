#pragma once
// The original's number and date texts beyond the FormatFloat masks (which live with the data layer,
// platform/data/FormatFloat.h, and are re-exported here): FloatToStr, Format('%.nF'),
// FloatToStrF(ffCurrency), dates "dd/mm/yyyy", and the CPF/CNPJ edit masks. Separators come from the
// process's format settings (Brazilian: "." thousands, "," decimals).
#include "platform/data/FormatFloat.h"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::ui {

using platform::data::formatFloat;

QChar decimalSeparator();
QChar thousandSeparator();

// FloatToStr: up to 15 significant digits, no thousands separator ("1234,5", "0,1", "-3").
QString floatToStr(double value);
// Format('%.<decimals>F'): fixed decimals, no thousands separator ("1234,5000").
QString formatFixed(double value, int decimals);
// FloatToStrF(ffCurrency, precision, digits): "R$ 1.234,5000", negative "-R$ 1.234,5000".
QString floatToStrCurrency(double value, int digits);

// "dd/mm/yyyy" (the module's short date) and "dd/mm/yyyy hh:nn".
QString formatDate(const QDate& date);
QString formatDateTimeShort(const QDateTime& value);

// Edit masks for QLineEdit::setInputMask, and the masked texts of a digits-only value.
QString cpfInputMask();  // 000.000.000-00
QString cnpjInputMask(); // 00.000.000/0000-00
QString formatCpf(const QString& digits);
QString formatCnpj(const QString& digits);

} // namespace platform::ui
