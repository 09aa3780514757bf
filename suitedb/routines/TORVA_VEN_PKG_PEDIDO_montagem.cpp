// TORVA_VEN.PKG_PEDIDO attaches orders to a manifest and detaches them (singly, by delivery sector and city,
// and re-deliveries under their return bulletin); the stand-in sets the order's manifest and next loading
// position, keeps the re-delivery's previous manifest and its pending delivery-control row, and refuses an
// order that is not there.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

namespace {

// Called before the writes below because an UPDATE on a missing order changes no row and raises
// nothing; this check turns that silence into error 20001 with the order's number in the text.
void existe(Connection& c, const QVariant& pedido)
{
    if (c.value("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?", {pedido}).toLongLong() == 0)
        throw OraError(20001, QStringLiteral("Pedido %1 não encontrado!").arg(pedido.toString()));
}

// Takes the highest position on the manifest plus one; COALESCE makes an empty manifest start at
// 1. Gaps are not refilled: positions 1, 2 and 5 give 6. An order already on the manifest counts
// too, so assigning it there again moves it to the end.
qint64 proximaOrdem(Connection& c, const QVariant& romaneio)
{
    return c
        .value("SELECT COALESCE(MAX(ORDEM_CARREGAMENTO), 0) + 1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = ?",
               {romaneio})
        .toLongLong();
}

// Shared by the single and the sector assignment. The position is worked out before the UPDATE
// runs, so it reflects the manifest as it stood without this change. An order that sits on another
// manifest is simply moved, and SEQUENCIAL_ROMANEIO_ANTERIOR is left as it was.
void atribui(Connection& c, const QVariant& pedido, const QVariant& romaneio)
{
    existe(c, pedido);
    c.exec("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = ?, ORDEM_CARREGAMENTO = ? WHERE SEQUENCIAL_PEDIDO = ?",
           {romaneio, proximaOrdem(c, romaneio), pedido});
}

} // namespace

void registerTorvaVenPkgPedidoMontagem()
{
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO"),
                      {{QStringLiteral("P_SEQUENCIAL_PEDIDO")}, {QStringLiteral("P_SEQUENCIAL_ROMANEIO")}},
                      [](Connection& c, Args& a) { atribui(c, a[0], a[1]); });

    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO_SETOR"),
                      {{QStringLiteral("P_CODIGO_EMPRESA")},
                       {QStringLiteral("P_ID_SETOR_ENTREGA")},
                       {QStringLiteral("P_ID_CIDADE")},
                       {QStringLiteral("P_SEQUENCIAL_ROMANEIO")}},
                      [](Connection& c, Args& a) {
                          // Picks only orders in situation 'A' with no manifest, so a second call
                          // skips those already placed. The sort fixes the loading sequence:
                          // orders 10, 12 and 15 on an empty manifest get positions 1, 2 and 3. No
                          // match means nothing is done and no error is raised.
                          const auto pedidos =
                              c.rows("SELECT P.SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO P "
                                     "JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                                     "WHERE P.CODIGO_EMPRESA = ? AND C.ID_SETOR_ENTREGA = ? AND C.CODIGO_CIDADE = ? "
                                     "AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.SITUACAO = 'A' "
                                     "ORDER BY P.SEQUENCIAL_PEDIDO",
                                     {a[0], a[1], a[2]});
                          // One order at a time, since each position comes from the MAX that the
                          // previous update has just raised.
                          for (const auto& p : pedidos)
                              atribui(c, p[0], a[3]);
                      });

    registerProcedure(
        QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO_REENTREGA"),
        {{QStringLiteral("P_SEQUENCIAL_PEDIDO")},
         {QStringLiteral("P_SEQUENCIAL_ROMANEIO")},
         {QStringLiteral("P_ID_BOLETIM_OCORRENCIA_DEV")},
         {QStringLiteral("P_USUARIO")},
         {QStringLiteral("P_DATA")}},
        [](Connection& c, Args& a) {
            existe(c, a[0]);
            // Must be read before the UPDATE below overwrites the manifest. A previous manifest
            // already stored wins over the current one: an order first on 7 and re-delivered on 9
            // keeps 7 when it is re-delivered again on 12.
            const QVariant anterior =
                c.value("SELECT COALESCE(SEQUENCIAL_ROMANEIO_ANTERIOR, SEQUENCIAL_ROMANEIO) FROM TORVA_VEN.PEDIDO "
                        "WHERE SEQUENCIAL_PEDIDO = ?",
                        {a[0]});
            const QVariant id = c.value("SELECT ORA_NEXTVAL('TORVA_VEN.SQ_CONTROLE_PEDIDO_ENTREGAS')");
            // The row keeps both manifests, the earlier one and the re-delivery's.
            // DESFAZ_ROMANEIO_REENTREGA finds it again by order, re-delivery manifest and
            // bulletin, so these three must be stored as they were passed.
            c.exec("INSERT INTO TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGA, "
                   "SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, "
                   "SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (?, ?, ?, ?, ?, 'P')",
                   {id, a[0], a[2], anterior, a[1]});
            c.exec("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO_ANTERIOR = ?, SEQUENCIAL_ROMANEIO = ?, "
                   "ORDEM_CARREGAMENTO = ?, USUARIO_INCLUSAO_ROMANEIO = ?, DATA_INCLUSAO_ROMANEIO = ? "
                   "WHERE SEQUENCIAL_PEDIDO = ?",
                   {anterior, a[1], proximaOrdem(c, a[1]), a[3], a[4], a[0]});
        });

    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_ATRIBUI_ROMANEIO"),
                      {{QStringLiteral("P_SEQUENCIAL_PEDIDO")}}, [](Connection& c, Args& a) {
                          existe(c, a[0]);
                          // Position 0 means no place in a loading sequence, as proximaOrdem
                          // starts at 1. With the manifest null, an order in situation 'A' can be
                          // picked again by the sector assignment.
                          c.exec("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 "
                                 "WHERE SEQUENCIAL_PEDIDO = ?",
                                 {a[0]});
                      });

    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_ROMANEIO_REENTREGA"),
                      {{QStringLiteral("P_SEQUENCIAL_PEDIDO")},
                       {QStringLiteral("P_SEQUENCIAL_ROMANEIO")},
                       {QStringLiteral("P_ID_BOLETIM_OCORRENCIA_DEV")}},
                      [](Connection& c, Args& a) {
                          existe(c, a[0]);
                          c.exec("DELETE FROM TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE SEQUENCIAL_PEDIDO = ? "
                                 "AND SEQUENCIAL_ROMANEIO_REENTREGA = ? AND ID_BOLETIM_OCORRENCIA_DEV = ?",
                                 {a[0], a[1], a[2]});
                          // The right-hand sides read the row as it was before the statement, so
                          // the previous manifest can be copied back and cleared in one UPDATE.
                          // The conditions leave the order untouched, without an error, when it is
                          // no longer on the given manifest or has no previous one. The old
                          // loading position is not restored; it becomes 0.
                          c.exec("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = SEQUENCIAL_ROMANEIO_ANTERIOR, "
                                 "SEQUENCIAL_ROMANEIO_ANTERIOR = NULL, ORDEM_CARREGAMENTO = 0 "
                                 "WHERE SEQUENCIAL_PEDIDO = ? AND SEQUENCIAL_ROMANEIO = ? "
                                 "AND SEQUENCIAL_ROMANEIO_ANTERIOR IS NOT NULL",
                                 {a[0], a[1]});
                      });
}

} // namespace suitedb::routines
