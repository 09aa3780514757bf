// TORVA_VEN.PKG_ITEM_PRECO converts quantities by a price table's sale units; the stand-in's CALCULA_FATOR
// answers the quantity itself (one sale unit per unit).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgItemPreco()
{
    registerFunction(QStringLiteral("TORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR"),
                     {{QStringLiteral("P_SEQUENCIAL_TABELA_PRECO")},
                      {QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                      {QStringLiteral("P_QUANTIDADE")}},
                     "NUMBER", [](Connection&, const Args& a) { return a[2]; });
}

} // namespace suitedb::routines
