// TORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO moves a due date past the company's non-working days; the
// stand-in knows no holidays: the date itself on a weekday, else the following Monday.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <cmath>

namespace suitedb::routines {

void registerTorvaFinPkgFinanceiro()
{
    registerFunction(QStringLiteral("TORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO"),
                     {{QStringLiteral("P_CODIGO_EMPRESA")}, {QStringLiteral("P_DATA")}}, "DATE",
                     [](Connection&, const Args& a) -> QVariant {
                         if (a[1].isNull())
                             return {};
                         // Day 0 (1899-12-30) was a Saturday.
                         const double dia = std::floor(a[1].toDouble());
                         const int semana = int(std::fmod(std::fmod(dia, 7.0) + 7.0, 7.0));
                         return QVariant(dia + (semana == 0 ? 2 : semana == 1 ? 1 : 0));
                     });
}

} // namespace suitedb::routines
