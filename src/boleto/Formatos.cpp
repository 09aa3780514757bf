#include "boleto/Formatos.h"

namespace boleto {

const platform::data::FormatSettings& formatoBoleto()
{
    static const platform::data::FormatSettings settings{
        u',', u'.', QString::fromLatin1(kMascaraData), QStringLiteral("hh:nn:ss")};
    return settings;
}

QString formatarValor(Currency value, const QString& mask)
{
    return platform::data::formatFloat(mask, value.toDouble(), formatoBoleto());
}

QString formatarData(TDateTime value)
{
    if (!value.isSet())
        return {};
    return platform::data::formatDateTime(QString::fromLatin1(kMascaraData), QDateTime(value.date(), QTime(0, 0)));
}

} // namespace boleto
