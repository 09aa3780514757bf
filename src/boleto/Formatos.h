#pragma once
// The engine's fixed Brazilian formats. Slips, files and messages never follow the process's settings.
#include "boleto/Tipos.h"

#include "platform/data/FormatFloat.h"

#include <QString>

namespace boleto {

inline constexpr const char* kMascaraValor = "#,##0.00";
inline constexpr const char* kMascaraMoeda = "R$ #,##0.00";
inline constexpr const char* kMascaraData = "dd/mm/yyyy";

// Decimal comma, thousands point, "dd/mm/yyyy"; an empty mask in formatFloat gives the general format.
const platform::data::FormatSettings& formatoBoleto();

// An amount through a number mask of the engine ("#,##0.00" unless another is given).
QString formatarValor(Currency value, const QString& mask = QString::fromLatin1(kMascaraValor));
// A number written with the engine's decimal comma ("1,5"); raises for a text that is not one.
double lerNumero(const QString& texto);

// A date as "dd/mm/yyyy"; a date that is not set gives "".
QString formatarData(TDateTime value);

} // namespace boleto
