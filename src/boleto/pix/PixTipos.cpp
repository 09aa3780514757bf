/*
 * Converts charge statuses and charge types to and from the texts of the PIX API. Both tables are
 * indexed by the enumeration value, so their entries must keep the order of the enumerators in
 * PixTipos.h.
 */
#include "boleto/pix/PixTipos.h"

#include <iterator>

namespace boleto {

namespace {

const char* const kStatus[] = {"", "ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"};
const char* const kTipoCob[] = {"", "cob", "cobv"};

} // namespace

QString StatusCobrancaToString(TACBrPIXStatusCobranca status) { return QString::fromLatin1(kStatus[status]); }

TACBrPIXStatusCobranca StringToStatusCobranca(const QString& text)
{
    // The matching position is the result: "concluida" equals entry 2 in any letter case and gives
    // stcCONCLUIDA.
    for (int i = 1; i < int(std::size(kStatus)); ++i)
        if (text.compare(QLatin1String(kStatus[i]), Qt::CaseInsensitive) == 0)
            return TACBrPIXStatusCobranca(i);
    return stcNENHUM;
}

QString TipoCobrancaToString(TACBrPIXTipoCobranca tipo) { return QString::fromLatin1(kTipoCob[tipo]); }

TACBrPIXTipoCobranca StringToTipoCobranca(const QString& text)
{
    for (int i = 1; i < int(std::size(kTipoCob)); ++i)
        if (text.compare(QLatin1String(kTipoCob[i]), Qt::CaseInsensitive) == 0)
            return TACBrPIXTipoCobranca(i);
    return tcoNenhuma;
}

} // namespace boleto
