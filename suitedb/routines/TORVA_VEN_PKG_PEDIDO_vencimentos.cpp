// TORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS lists the due dates that a payment condition's instalments give
// from a delivery date; the stand-in reads the instalments' days from the condition's code ("30/60/90",
// "28") and answers the dates as "dd/mm/yyyy - dd/mm/yyyy" (null without a date or days).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace suitedb::routines {

void registerTorvaVenPkgPedidoVencimentos()
{
    registerFunction(QStringLiteral("TORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS"),
                     {{QStringLiteral("P_DATA_ENTREGA")},
                      {QStringLiteral("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
                      {QStringLiteral("P_CODIGO_EMPRESA"), Mode::In, true}},
                     "VARCHAR2", [](Connection& c, const Args& a) -> QVariant {
                         if (a[0].isNull() || a[1].isNull())
                             return {};
                         const QString codigo =
                             c.value("SELECT CODIGO_CONDICAO_PAGAMENTO FROM TORVA_VEN.CONDICAO_PAGAMENTO "
                                     "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = ?",
                                     {a[1]})
                                 .toString();
                         QStringList datas;
                         static const QRegularExpression dias(QStringLiteral("\\d+"));
                         for (auto it = dias.globalMatch(codigo); it.hasNext();)
                             datas << c.value("SELECT TO_CHAR(TRUNC(?) + ?, 'DD/MM/YYYY') FROM DUAL",
                                              {a[0], it.next().captured().toInt()})
                                          .toString();
                         return datas.isEmpty() ? QVariant() : QVariant(datas.join(QStringLiteral(" - ")));
                     });
}

} // namespace suitedb::routines
