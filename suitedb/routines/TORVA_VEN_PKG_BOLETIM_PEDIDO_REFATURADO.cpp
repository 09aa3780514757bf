// TORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO keeps what a return bulletin still has to re-invoice. The stand-in
// keeps QUANTIDADEREFATURAMENTO: the units and kilograms of the bulletin's product on its lines for the
// destination customer (a line without one counts for any), less the expedited units and kilograms that the
// bulletin's re-invoiced orders of that customer (of any, without one) already carry, the order asked about
// left out; and the gross weight of what is left (TORVA_VEN.PESO_BRUTO_PRODUTO).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

void registerTorvaVenPkgBoletimPedidoRefaturado()
{
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO"),
                      {{QStringLiteral("P_ID_BOLETIM_OCORRENCIA")},
                       {QStringLiteral("P_SEQUENCIAL_PRODUTO")},
                       {QStringLiteral("P_SEQUENCIAL_PEDIDO_REFATURA")},
                       {QStringLiteral("P_CLIENTE_DESTINO")},
                       {QStringLiteral("P_QUANTIDADE_REFATURAR"), Mode::Out},
                       {QStringLiteral("P_PESO_REFATURAR"), Mode::Out},
                       {QStringLiteral("P_QTDE_PESO_BRUTO_REFATURA"), Mode::Out}},
                      [](Connection& c, Args& a) {
                          const auto linhas =
                              c.rows("SELECT NVL(SUM(QUANTIDADE), 0), NVL(SUM(PESO), 0) "
                                     "FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM "
                                     "WHERE ID_BOLETIM_OCORRENCIA_DEV = ? AND SEQUENCIAL_PRODUTO = ? "
                                     "AND (CLIENTE_DESTINO_REFATURAMENTO = ? OR CLIENTE_DESTINO_REFATURAMENTO IS NULL)",
                                     {a[0], a[1], a[3]});
                          const auto pedidos =
                              c.rows("SELECT NVL(SUM(I.QUANTIDADE_EXPEDIDO), 0), NVL(SUM(I.QUANTIDADE_PESO), 0) "
                                     "FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO B "
                                     "JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO "
                                     "JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO "
                                     "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = ? AND I.SEQUENCIAL_PRODUTO = ? "
                                     "AND B.SEQUENCIAL_PEDIDO <> NVL(?, 0) AND (? IS NULL OR P.CODIGO_CLIENTE = ?)",
                                     {a[0], a[1], a[2], a[3], a[3]});
                          const double quantidade = linhas[0][0].toDouble() - pedidos[0][0].toDouble();
                          const double peso = linhas[0][1].toDouble() - pedidos[0][1].toDouble();
                          a[4] = quantidade;
                          a[5] = peso;
                          a[6] = c.value("SELECT TORVA_VEN__PESO_BRUTO_PRODUTO(?, ?, 0, ?)", {a[1], peso, quantidade});
                      });
}

} // namespace suitedb::routines
