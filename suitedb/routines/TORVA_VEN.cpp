// TORVA_VEN's loose order functions: the order's item weight and its value and value still to invoice before
// percentage discounts; the stand-in sums the order's TORVA_VEN.ITEM_PEDIDO rows (QUANTIDADE_PESO;
// QUANTIDADE x VALOR_UNITARIO; QUANTIDADE_FATURAR x VALOR_UNITARIO), null weight when no item has one.
// PESO_BRUTO_PRODUTO gives a product's gross weight for a net weight and a number of units; the stand-in adds
// to the net weight each unit's difference between the product's gross and net weights (none without a
// gross weight).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVen()
{
    const std::vector<Param> order{{QStringLiteral("P_SEQUENCIAL_PEDIDO")}};
    registerFunction(
        QStringLiteral("TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO"), order, "NUMBER", [](Connection& c, const Args& a) {
            return c.value("SELECT SUM(QUANTIDADE_PESO) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?",
                           {a[0]});
        });
    registerFunction(QStringLiteral("TORVA_VEN.VALOR_PEDIDO"), order, "NUMBER", [](Connection& c, const Args& a) {
        return c.value("SELECT NVL(SUM(NVL(QUANTIDADE, 0) * NVL(VALOR_UNITARIO, 0)), 0) FROM TORVA_VEN.ITEM_PEDIDO "
                       "WHERE SEQUENCIAL_PEDIDO = ?",
                       {a[0]});
    });
    registerFunction(QStringLiteral("TORVA_VEN.VALOR_PEDIDO_FATURAR"), order, "NUMBER",
                     [](Connection& c, const Args& a) {
                         return c.value("SELECT NVL(SUM(NVL(QUANTIDADE_FATURAR, 0) * NVL(VALOR_UNITARIO, 0)), 0) "
                                        "FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?",
                                        {a[0]});
                     });
    registerFunction(QStringLiteral("TORVA_VEN.PESO_BRUTO_PRODUTO"),
                     {{QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                      {QStringLiteral("P_PESO")},
                      {QStringLiteral("P_TARA"), Mode::In, true},
                      {QStringLiteral("P_QUANTIDADE"), Mode::In, true}},
                     "NUMBER", [](Connection& c, const Args& a) {
                         return c.value("SELECT NVL(?, 0) + NVL(?, 0) * NVL(MAX(PESO_BRUTO - NVL(PESO_LIQUIDO, 0)), 0) "
                                        "FROM TORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = ?",
                                        {a[1], a[3], a[0]});
                     });
}

} // namespace suitedb::routines
