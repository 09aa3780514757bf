/*
 * Formats amounts and dates, and reads numbers back, with one settings object that is built on
 * first use and shared by the callers.
 */
#include "boleto/Formatos.h"

#include "boleto/Rotinas.h"

#include <QLocale>

namespace boleto {

const platform::data::FormatSettings& formatoBoleto()
{
    static const platform::data::FormatSettings settings{u',', u'.', QString::fromLatin1(kMascaraData),
                                                         QStringLiteral("hh:nn:ss")};
    return settings;
}

QString formatarValor(Currency value, const QString& mask)
{
    return platform::data::formatFloat(mask, value.toDouble(), formatoBoleto());
}

double lerNumero(const QString& texto)
{
    QString s = texto.trimmed();
    // A point is refused before the comma becomes one: "1,5" turns into "1.5" and is read, while
    // "1.234" raises instead of passing for 1.234.
    bool ok = !s.isEmpty() && !s.contains(u'.');
    double valor = 0;
    if (ok) {
        s.replace(formatoBoleto().decimalSeparator, u'.');
        valor = QLocale::c().toDouble(s, &ok);
    }
    if (!ok)
        raise(QStringLiteral("'%1' não é um valor numérico válido").arg(TextoVisivel(texto)));
    return valor;
}

QString formatarData(TDateTime value)
{
    if (!value.isSet())
        return {};
    return platform::data::formatDateTime(QString::fromLatin1(kMascaraData), QDateTime(value.date(), QTime(0, 0)));
}

} // namespace boleto
