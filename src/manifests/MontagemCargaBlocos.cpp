/*
 * Makes the database changes that put orders on a load, take them off or change their loading
 * position. Public functions do their work inside bloco, so what one block holds is kept or undone
 * together; renumeraOrdemCarregamento alone opens a block for each order it renumbers. Some
 * functions call stored procedures of PKG_PEDIDO, others run the UPDATE texts kept here, and
 * several attaching ones add the user and date through carimba in the same block. A caller that
 * handles many orders calls once per order, so an error keeps the earlier ones.
 */
#include "manifests/MontagemCargaBlocos.h"

#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "manifests/Statements.h"
#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"

#include <functional>
#include <stdexcept>

namespace manifests::montagem {

namespace {

using platform::data::CallArg;
using platform::data::Params;

const char* const kCarimbo = R"(UPDATE TORVA_VEN.PEDIDO
   SET USUARIO_INCLUSAO_ROMANEIO = :USUARIO, DATA_INCLUSAO_ROMANEIO = :DATA
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Finds the orders of a sector and city that are already on the given manifest.
// atribuiRomaneioSetor runs it before and after the attach and works with the difference.
const char* const kPedidosSetor = R"(SELECT /*PRG #4712*/ P.SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO P, TORVA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA
   AND C.CODIGO_CIDADE = :ID_CIDADE
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Takes the orders at or after the given position in their present sequence, so renumbering keeps
// their relative order. Orders that share a position have no fixed order between them.
const char* const kRenumera = R"(SELECT /*PRG # 6076*/ SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio
   AND SITUACAO = 'A'
   AND ORDEM_CARREGAMENTO >= :p_ordem_carregamento
 ORDER BY ORDEM_CARREGAMENTO)";

const char* const kOrdem = R"(UPDATE /*PRG # 6076*/ TORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The IS NULL condition is the check that the order is free. It is part of the UPDATE itself, so
// two users cannot both attach the same order: the second one changes no row.
const char* const kAtribuiPlanejado = R"(UPDATE /*PRG# 6190*/ TORVA_VEN.PEDIDO
   SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_ROMANEIO IS NULL)";

// Detaches only from the manifest named in the condition and clears the stamp and the position
// with it, so no trace of the old load stays on the order.
const char* const kRetiraPlanejado = R"(UPDATE /*PRG# 6190*/ TORVA_VEN.PEDIDO
   SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0,
       DATA_INCLUSAO_ROMANEIO = NULL
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Unlike the planned attach, this replaces whatever manifest the order has.
const char* const kPedidoRomaneio = R"(UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

const char* const kNotaRomaneio = R"(UPDATE TORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA)";

// Returns one row when at least one line of the order has a lot, and no row otherwise.
const char* const kItensExpedidos = R"(SELECT 1 FROM DUAL
 WHERE EXISTS (SELECT 1
                 FROM TORVA_VEN.ITEM_PEDIDO I
                 JOIN TORVA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))";

// One block: its statements in one transaction, committed at the end; rolled back and raised on error.
void bloco(const std::function<void(platform::data::Session&)>& corpo)
{
    // The body gets this session as its argument and must use it for its statements, or they would
    // not belong to the transaction.
    platform::data::Session& s = Data_Base();
    platform::data::TransactionScope tx(s);
    corpo(s);
    tx.commit();
}

// Meant to run inside a caller's block: it opens no transaction, so the stamp is kept or undone
// together with the attach.
void carimba(platform::data::Session& s, const QVariant& pedido, const QString& usuario, const QDateTime& data)
{
    Params p;
    p.add(QStringLiteral("USUARIO")).setAsString(usuario);
    p.add(QStringLiteral("DATA")).setAsDateTime(data);
    p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    s.execSql(QString::fromUtf8(kCarimbo), p);
}

// Reads through the session of the running block, so the second reading also sees the orders that
// the procedure has attached but that are not yet committed.
QList<QVariant> pedidosSetor(platform::data::Session& s, const QVariant& empresa, const QVariant& setor,
                             const QVariant& cidade, const QVariant& romaneio)
{
    platform::data::Query q(&s);
    q.setSqlText(QString::fromUtf8(kPedidosSetor));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.paramByName(QStringLiteral("ID_SETOR_ENTREGA")).setValue(setor);
    q.paramByName(QStringLiteral("ID_CIDADE")).setValue(cidade);
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    q.open();
    QList<QVariant> out;
    for (q.first(); !q.eof(); q.next())
        out << q.field(0)->value();
    return out;
}

} // namespace

// Attach and stamp share one transaction, so an order cannot end up on the manifest through this
// call without its user and date.
void atribuiRomaneio(const QVariant& pedido, const QVariant& romaneio, const QString& usuario, const QDateTime& data)
{
    bloco([&](platform::data::Session& s) {
        s.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO"),
               {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido},
                CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio}});
        carimba(s, pedido, usuario, data);
    });
}

// The call brings back no list of the orders it attached, so they are found by comparing the
// sector's orders before and after it. With 10 and 11 before and 10, 11 and 12 after, only 12 is
// stamped and the result is 1. Orders that were already on the manifest keep their old stamp.
int atribuiRomaneioSetor(const QVariant& empresa, const QVariant& setor, const QVariant& cidade,
                         const QVariant& romaneio, const QString& usuario, const QDateTime& data)
{
    int novos = 0;
    bloco([&](platform::data::Session& s) {
        const QList<QVariant> antes = pedidosSetor(s, empresa, setor, cidade, romaneio);
        s.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO_SETOR"),
               {CallArg{QStringLiteral("P_CODIGO_EMPRESA"), empresa},
                CallArg{QStringLiteral("P_ID_SETOR_ENTREGA"), setor}, CallArg{QStringLiteral("P_ID_CIDADE"), cidade},
                CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio}});
        for (const QVariant& pedido : pedidosSetor(s, empresa, setor, cidade, romaneio))
            if (!antes.contains(pedido)) {
                carimba(s, pedido, usuario, data);
                ++novos;
            }
    });
    return novos;
}

// User and date go to the procedure as arguments here, so carimba is not run for a re-delivery.
void atribuiRomaneioReentrega(const QVariant& pedido, const QVariant& romaneio, const QVariant& boletim,
                              const QString& usuario, const QDateTime& data)
{
    bloco([&](platform::data::Session& s) {
        s.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO_REENTREGA"),
               {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido},
                CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio},
                CallArg{QStringLiteral("P_ID_BOLETIM_OCORRENCIA_DEV"), boletim},
                CallArg{QStringLiteral("P_USUARIO"), usuario}, CallArg{QStringLiteral("P_DATA"), data}});
    });
}

// The order alone is enough here; the undo of a re-delivery below needs the manifest and the
// boletim as well.
void desfazAtribuiRomaneio(const QVariant& pedido)
{
    bloco([&](platform::data::Session& s) {
        s.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_ATRIBUI_ROMANEIO"),
               {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido}});
    });
}

// Takes the same three keys that were given to atribuiRomaneioReentrega.
void desfazRomaneioReentrega(const QVariant& pedido, const QVariant& romaneio, const QVariant& boletim)
{
    bloco([&](platform::data::Session& s) {
        s.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_ROMANEIO_REENTREGA"),
               {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido},
                CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio},
                CallArg{QStringLiteral("P_ID_BOLETIM_OCORRENCIA_DEV"), boletim}});
    });
}

// Gives consecutive positions to the orders from menorOrdem on, which closes the gaps left by
// removed ones. Each order is committed on its own, so an error midway keeps the numbers already
// given and leaves the later orders with their old ones.
void renumeraOrdemCarregamento(double menorOrdem, const QVariant& romaneio)
{
    platform::data::Session& s = Data_Base();
    platform::data::Query q(&s);
    q.setSqlText(QString::fromUtf8(kRenumera));
    q.paramByName(QStringLiteral("p_sequencial_romaneio")).setValue(romaneio);
    q.paramByName(QStringLiteral("p_ordem_carregamento")).setAsFloat(menorOrdem);
    q.open();
    // Starts one below the first number to give, because the loop counts up before it writes: 3
    // starts at 2 and the first order gets 3. The lower limit of 0 makes a smallest position of 0
    // start the numbering at 1.
    qint64 contador = std::max<qint64>(qint64(menorOrdem) - 1, 0);
    for (q.first(); !q.eof(); q.next()) {
        ++contador;
        const QVariant pedido = q.field(0)->value();
        bloco([&](platform::data::Session& b) {
            Params p;
            p.add(QStringLiteral("ORDEM")).setAsInteger(contador);
            p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
            b.execSql(QString::fromUtf8(kOrdem), p);
        });
    }
}

// The caller chooses the movement by passing the procedure's full name; the procedure must accept
// these two parameters.
void moveOrdemCarregamento(const QString& rotina, const QVariant& romaneio, const QVariant& pedido)
{
    bloco([&](platform::data::Session& s) {
        s.call(rotina, {CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio},
                        CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido}});
    });
}

namespace {

// Used by both the planned attach and the planned detach. The conversion makes a key held as a
// double print as a whole number.
QString emOutroRomaneio(const QVariant& pedido)
{
    return QStringLiteral("Atenção! Pedido %1 já está em outro Romaneio!").arg(pedido.toLongLong());
}

} // namespace

void atribuiPedidoPlanejado(const QVariant& pedido, const QVariant& romaneio, double ordem)
{
    bloco([&](platform::data::Session& s) {
        Params p;
        p.add(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
        p.add(QStringLiteral("ORDEM_CARREGAMENTO")).setAsFloat(ordem);
        p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        // No row changed means the order was not free. The exception leaves the block before the
        // stamp and the commit.
        if (s.execSql(QString::fromUtf8(kAtribuiPlanejado), p) == 0)
            throw std::runtime_error(emOutroRomaneio(pedido).toStdString());
        // The stamp takes the current user and the server's time, as this function gets neither
        // from its caller.
        carimba(s, pedido, UsuarioAtual(), DataHoraServidor());
    });
}

void retiraPedidoPlanejado(const QVariant& pedido, const QVariant& romaneio)
{
    bloco([&](platform::data::Session& s) {
        Params expedidos;
        expedidos.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        // Checked before the UPDATE and in the same block: one line with a lot is enough to keep
        // the order on the manifest.
        if (!s.selectValue(QString::fromUtf8(kItensExpedidos), expedidos).isNull())
            throw std::runtime_error(
                "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para "
                "esse Romaneio!");
        Params p;
        p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        p.add(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
        // Here no row changed means that the order is not on the manifest it should leave, so
        // there is nothing to detach from it.
        if (s.execSql(QString::fromUtf8(kRetiraPlanejado), p) == 0)
            throw std::runtime_error(emOutroRomaneio(pedido).toStdString());
    });
}

// Order and invoice move in one transaction, so a failure on the invoice also takes the order back
// to its former manifest.
void transfereNotaRomaneio(const QVariant& pedido, const QVariant& nota, const QVariant& romaneio)
{
    bloco([&](platform::data::Session& s) {
        Params p;
        p.add(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
        p.add(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        s.execSql(QString::fromUtf8(kPedidoRomaneio), p);
        Params n;
        n.add(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
        n.add(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(nota);
        s.execSql(QString::fromUtf8(kNotaRomaneio), n);
    });
}

} // namespace manifests::montagem

// Lists the SQL constants of this file by name. A new constant has to be added here by hand; the
// stored procedure calls are not in the list.
platform::data::StatementList manifests::catalogue::MontagemCargaBlocos()
{
    return {
        {"MontagemCarga blocks (stamp the order)", montagem::kCarimbo},
        {"MontagemCarga blocks (orders of a sector and city)", montagem::kPedidosSetor},
        {"MontagemCarga blocks (renumber)", montagem::kRenumera},
        {"MontagemCarga blocks (loading position)", montagem::kOrdem},
        {"MontagemCarga blocks (planned attach)", montagem::kAtribuiPlanejado},
        {"MontagemCarga blocks (planned detach)", montagem::kRetiraPlanejado},
        {"MontagemCarga blocks (items read at expedition)", montagem::kItensExpedidos},
        {"MontagemCarga blocks (transshipped order)", montagem::kPedidoRomaneio},
        {"MontagemCarga blocks (transshipped invoice)", montagem::kNotaRomaneio},
    };
}
