// TORVA's loose routines. SET_NLS_PARAMETERS sets the session's language settings (the stand-in: date
// format "DD/MM/YYYY", decimal ".", group ",", currency "R$"); SO_NUMERO keeps the digits of a text.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorva()
{
    registerProcedure(QStringLiteral("TORVA.SET_NLS_PARAMETERS"), {}, [](Connection& c, Args&) {
        c.dateFormat = QStringLiteral("DD/MM/YYYY");
        c.nls = server::NumberNls{};
    });
    registerFunction(QStringLiteral("TORVA.SO_NUMERO"), {{QStringLiteral("P_TEXTO")}}, "VARCHAR2",
                     [](Connection&, const Args& a) -> QVariant {
                         QString digits;
                         for (const QChar ch : a[0].toString())
                             if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                                 digits += ch;
                         return digits.isEmpty() ? QVariant() : QVariant(digits);
                     });
}

} // namespace suitedb::routines
