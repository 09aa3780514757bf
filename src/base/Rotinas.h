#pragma once
// Small numeric, text and date routines.
#include <QDateTime>
#include <QString>

// The value rounded to a number of decimals, a half going to the even neighbour (as the processor
// rounds the binary value: 2.345 gives 2.34).
double ArredondaDecimais(double valor, int decimais);
// The digits of the text, in order.
QString SoNumeros(const QString& texto);
// The first day of the date's month, at midnight.
QDateTime PrimeiroDiaMes(const QDateTime& data);
