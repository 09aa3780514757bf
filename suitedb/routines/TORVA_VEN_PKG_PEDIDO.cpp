// TORVA_VEN.PKG_PEDIDO moves an order one place earlier or later in its manifest's loading order; the
// stand-in numbers the manifest's placed orders (ORDEM_CARREGAMENTO > 0) 1..n in their current order and
// swaps the order with its neighbour (nothing at either end; ORA-20001 when the order is not placed there).
// For card payments it gives the amount to pre-authorise (the stand-in: the order's item total), refreshes
// the pre-authorisation percentage (the stand-in: nothing beyond the call log) and notifies the customer of a
// payment link (the stand-in: a row of TORVA.NOTIFICACAO).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

namespace {

void move(Connection& c, const Args& a, int step)
{
    const auto rows = c.rows("SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO "
                             "WHERE SEQUENCIAL_ROMANEIO = ? AND NVL(ORDEM_CARREGAMENTO, 0) > 0 "
                             "ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO",
                             {a[0]});
    std::vector<QVariant> orders;
    for (const auto& r : rows)
        orders.push_back(r[0]);
    const auto same = [&](const QVariant& v) { return v.toDouble() == a[1].toDouble(); };
    const auto it = std::find_if(orders.begin(), orders.end(), same);
    if (it == orders.end())
        throw OraError(20001, QStringLiteral("Pedido sem ordem de carregamento neste romaneio!"));
    const long index = long(it - orders.begin());
    const long target = index + step;
    if (target < 0 || target >= long(orders.size()))
        return;
    std::swap(orders[size_t(index)], orders[size_t(target)]);
    for (size_t i = 0; i < orders.size(); ++i)
        c.exec("UPDATE TORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = ? WHERE SEQUENCIAL_PEDIDO = ?",
               {qint64(i + 1), orders[i]});
}

} // namespace

void registerTorvaVenPkgPedido()
{
    const std::vector<Param> params{{QStringLiteral("P_SEQUENCIAL_ROMANEIO")}, {QStringLiteral("P_SEQUENCIAL_PEDIDO")}};
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO"), params,
                      [](Connection& c, Args& a) { move(c, a, -1); });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"), params,
                      [](Connection& c, Args& a) { move(c, a, +1); });

    const std::vector<Param> pedido{{QStringLiteral("P_SEQUENCIAL_PEDIDO")}};
    registerFunction(QStringLiteral("TORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO"), pedido, "NUMBER",
                     [](Connection& c, const Args& a) {
                         return c.value(
                             "SELECT SUM(NVL(QUANTIDADE, 0) * NVL(VALOR_UNITARIO, 0)) FROM TORVA_VEN.ITEM_PEDIDO "
                             "WHERE SEQUENCIAL_PEDIDO = ?",
                             {a[0]});
                     });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO"), pedido,
                      [](Connection&, Args&) {});
    registerProcedure(
        QStringLiteral("TORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO"), pedido, [](Connection& c, Args& a) {
            c.exec("INSERT INTO TORVA.NOTIFICACAO (TIPO, SEQUENCIAL_PEDIDO, MENSAGEM, USUARIO, DATA) "
                   "VALUES ('LINK_PAGAMENTO', ?, 'Link de pagamento do pedido disponível.', ?, ORA_SYSDATE())",
                   {a[0], c.user});
        });
}

} // namespace suitedb::routines
