#pragma once
// Oracle number rules: TO_CHAR number masks, TO_CHAR without mask, TO_NUMBER, ROUND and TRUNC.
#include <QString>

namespace suitedb::server {

struct NumberNls {
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
    QString currency = QStringLiteral("R$");
};

// Throws OraError("ORA-01481: invalid number format model") for a mask it does not know.
QString formatNumber(double value, const QString& mask, const NumberNls& nls);
QString numberText(double value);                   // TO_CHAR(n): shortest text, ".5" for 0.5
bool parseNumber(const QString& text, double& out); // TO_NUMBER's reading: blanks, sign, '.', exponent
double roundHalfAway(double value, int places);
double truncNumber(double value, int places);
// A number that a function takes as a whole (places, positions, lengths, months): truncated toward zero
// and held within int; ORA-01722 for NaN.
int wholeArgument(double value);

} // namespace suitedb::server
