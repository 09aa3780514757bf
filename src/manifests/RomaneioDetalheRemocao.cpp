// Removing orders from the manifest open in the detail: one by one (the ticked rows), or all together for
// a manifest routed automatically; each removal leaves a history row.
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_InformarMotivoRemocaoPedido.h"
#include "manifests/TF_Login_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"

namespace {

using platform::data::Query;
using platform::data::TransactionScope;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

using frame::execQuery;
using frame::openQuery;
using platform::lit;
using platform::ui::refuse;

// USER is the Oracle session's user, so the right is looked up by database login and company. The
// selected 1 carries no data: a row grants the right and no row denies it.
const char* const kPermissao = R"(SELECT 1
  FROM TORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND USUARIO = USER)";

// Counts the lot rows of every order on the manifest. It guards the removal of all orders, where
// one such row is enough to refuse the whole operation.
const char* const kItensExpedidos = R"(SELECT COUNT(*) EXPEDIDOS
  FROM TORVA_VEN.ITEM_PEDIDO_LOTE L
  JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
  JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The same count for a single order. NVL treats an empty REENTREGA as 0, and an order with
// REENTREGA = 1 matches no row, so its count is 0 and the check lets it through.
const char* const kItemSelecionado = R"(SELECT COUNT(*) EXPEDIDOS
  FROM TORVA_VEN.ITEM_PEDIDO_LOTE L
  JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO
  JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND NVL(P.REENTREGA, 0) = 0)";

// RemoveTodosPedidosRomaneio walks this list twice: first to fill the key list, then to write the
// history.
const char* const kRemocaoPedidos = R"(SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Whether any order is left on the manifest (every order counts, so that the loaded items are never
// dropped while orders remain).
const char* const kPedidoCancelamento = R"(SELECT SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ORDEM_CARREGAMENTO)";

const char* const kDesanexa =
    R"(UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The 55 here must stay equal to the key that RemoveTodosPedidosRomaneio clears and fills. The
// statement has no manifest condition of its own, so whatever stands under that key is detached.
const char* const kDesanexaTodos = R"(UPDATE TORVA_VEN.PEDIDO
   SET SEQUENCIAL_ROMANEIO = NULL
 WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TORVA.CLAUSULA_IN WHERE CHAVE = 55))";

const char* const kHistorico = R"(INSERT INTO TORVA_VEN.HISTORICO_REMOCAO_PEDIDOS
       (ID_HISTORICO_REMOCAO_PEDIDOS, SEQUENCIAL_PEDIDO, ROMANEIO, ID_MOTIVO_REMOCAO_ROM, USUARIO, DATA)
VALUES (:ID, :SEQUENCIAL_PEDIDO, :ROMANEIO, :ID_MOTIVO_REMOCAO_ROM, USER, SYSDATE))";

// Run only once restamPedidos finds no order left, since these rows belong to the manifest as a
// whole and not to one order.
const char* const kApagaItensRomaneio =
    R"(DELETE FROM TORVA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

const QString kItensExpedidosMsg =
    QStringLiteral("Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!");

// Reads the first column by position, so the statement must select its count first. An empty
// result counts as 0.
int conta(const char* sql, frame::QueryParams parametros)
{
    const auto q = openQuery(lit(sql), parametros);
    return q->isEmpty() ? 0 : int(q->field(0)->asInteger());
}

// Must be asked after the detach and inside the same transaction; asked earlier, the order being
// removed would still count and the loaded items would never be dropped.
bool restamPedidos(const QVariant& romaneio)
{
    return frame::hasRows(lit(kPedidoCancelamento), {{"SEQUENCIAL_ROMANEIO", romaneio}});
}

// Takes a new ID from the sequence for each row; user and time come from the database through USER
// and SYSDATE. Callers run it inside their transaction, so a rolled back removal leaves no history
// row.
void historico(const QVariant& pedido, const QVariant& romaneio, double motivo)
{
    execQuery(lit(kHistorico), {{"ID", ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_HISTORICO_REMOCAO_PED"))},
                                {"SEQUENCIAL_PEDIDO", pedido},
                                {"ROMANEIO", romaneio},
                                {"ID_MOTIVO_REMOCAO_ROM", motivo}});
}

} // namespace

bool TF_Romaneio_Detalhe::PermiteRemoverPedidoRomaneio()
{
    return frame::hasRows(lit(kPermissao), {{"CODIGO_EMPRESA", Registro.EmpresaSelecionada}});
}

// Passes a series of gates before anything is written: orders present, the register's change
// check, the permission, the confirmation, the login and the reason. Each gate leaves by an
// exception, so the code below it can rely on its condition.
void TF_Romaneio_Detalhe::B_RemoverPedidoClick()
{
    if (!Q_Pedido->isActive() || Q_Pedido->isEmpty())
        refuse(QStringLiteral("Não existem pedidos para serem removidos!"), MsgKind::Information);
    Registro.VerificaAlteracaoCarga(manifests::RomaneioRegistro::AlteracaoCarga::RemocaoPedidos);
    if (!PermiteRemoverPedidoRomaneio())
        refuse(QStringLiteral("Usuário sem permissão para Remover Pedidos do Romaneios! Por favor, verifique as "
                              "Permissões nos Parâmetros Comerciais!"),
               MsgKind::Error);
    if (platform::ui::messageBox(QStringLiteral("Deseja remover o(s) Pedido do Romaneio selecionado?"),
                                 MsgKind::Confirmation, MsgButtons::YesNo)
        != Answer::Yes)
        throw platform::Abort();

    // The form must outlive showModal, because Connected is read from it afterwards; the guard
    // releases it on every way out, including the abort.
    F_Login_Romaneio.create(this);
    auto liberaLogin = F_Login_Romaneio.releaseAfterUse();
    F_Login_Romaneio->showModal();
    if (!F_Login_Romaneio->Connected)
        throw platform::Abort();

    auto* dialogo = new TF_InformarMotivoRemocaoPedido(this);
    // Declared before atualiza, so it is destroyed after it: the order list is read again first,
    // and the dialog is freed afterwards.
    const std::unique_ptr<TF_InformarMotivoRemocaoPedido> liberaMotivo(dialogo);
    // The list is read again whatever happens once the reason was asked for.
    struct Atualiza {
        TF_Romaneio_Detalhe* d;
        ~Atualiza()
        {
            // A destructor that lets an exception out ends the program, and this one may run while
            // a refusal or a database error is already unwinding.
            try {
                d->AtualizaPedidosRomaneio();
            } catch (const std::exception&) {
                // The removal's own outcome is what the user sees.
            }
        }
    } atualiza{this};
    // Set before MotivoRemocao runs, so the dialog can ask for the manifest of the current order
    // row.
    dialogo->RomaneioDosPedidos = [this] {
        return Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
    };
    const double motivo = dialogo->MotivoRemocao();
    if (dialogo->result() != int(Answer::Ok))
        throw platform::Abort();

    // A routed manifest loses all its orders together, whatever rows are ticked; the ticks are
    // looked at only on the path below.
    if (dialogo->FRoteirizado) {
        RemoveTodosPedidosRomaneio(motivo);
        return;
    }
    // Ticked rows are collected first and removed in a second pass, so the scan has finished
    // moving the cursor before any removal starts. The bookmarks serve until atualiza reads the
    // list again at the end of the method.
    std::vector<platform::data::Bookmark> marcados;
    const platform::data::Field* marcar = Q_Pedido->fieldByName(QStringLiteral("MARCAR"));
    for (Q_Pedido->first(); !Q_Pedido->eof(); Q_Pedido->next())
        if (marcar->asInteger() == 1)
            marcados.push_back(Q_Pedido->bookmark());
    if (marcados.empty())
        refuse(QStringLiteral("Não existe nenhum Pedido Selecionado, verifique!"), MsgKind::Warning);
    // RemovePedidoRomaneio works on the current row, hence the jump before each call. Every order
    // commits by itself: with three ticked and the second refused, the first stays removed and the
    // third is not reached.
    for (const auto& marcado : marcados) {
        Q_Pedido->gotoBookmark(marcado);
        RemovePedidoRomaneio(motivo);
    }
}

// Removes the order on the current row of Q_Pedido, so the caller must position the cursor first.
// The check for expedited items comes before the transaction opens, so a refusal has nothing to
// roll back.
void TF_Romaneio_Detalhe::RemovePedidoRomaneio(double motivo)
{
    const QVariant pedido = Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    const QVariant romaneio = Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
    const bool reentrega = Q_Pedido->fieldByName(QStringLiteral("REENTREGA"))->asInteger() != 0;
    const QVariant boletim = Q_Pedido->fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->value();
    if (conta(kItemSelecionado, {{"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_ROMANEIO", romaneio}}) > 0)
        refuse(kItensExpedidosMsg, MsgKind::Error);
    // One order's writes together: they commit or roll back as one.
    TransactionScope tx(Data_Base());
    // A redelivery is undone by the database package, which needs the manifest and the occurrence
    // report as well; other orders only have their manifest number set to NULL.
    if (reentrega)
        Data_Base().call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_ROMANEIO_REENTREGA"),
                         {platform::data::CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido},
                          platform::data::CallArg{QStringLiteral("P_SEQUENCIAL_ROMANEIO"), romaneio},
                          platform::data::CallArg{QStringLiteral("P_ID_BOLETIM_OCORRENCIA_DEV"), boletim}});
    else
        execQuery(lit(kDesanexa), {{"SEQUENCIAL_PEDIDO", pedido}});
    historico(pedido, romaneio, motivo);
    // With two ordinary orders on the manifest, removing the first leaves one, so the loaded items
    // stay; removing the second leaves none and deletes them. A redelivery skips this step.
    if (!reentrega && !restamPedidos(romaneio))
        execQuery(lit(kApagaItensRomaneio), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    tx.commit();
}

// Needs only a current row that belongs to the manifest, from which the number is taken. The
// orders come from the database and not from the grid.
void TF_Romaneio_Detalhe::RemoveTodosPedidosRomaneio(double motivo)
{
    const QVariant romaneio = Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value();
    const auto lista = openQuery(lit(kRemocaoPedidos), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    Query& pedidos = *lista;
    const platform::data::Field* pedido = pedidos.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Entries left from an earlier run must go first, or kDesanexaTodos would detach those orders
    // too.
    LimpaClausulaIn(55);
    for (pedidos.first(); !pedidos.eof(); pedidos.next())
        InsereClausulaIn(55, pedido->value());
    // Checked after the key list is filled but before any order is touched. A refusal may leave
    // numbers under key 55, which the next run clears.
    if (conta(kItensExpedidos, {{"SEQUENCIAL_ROMANEIO", romaneio}}) > 0)
        refuse(kItensExpedidosMsg, MsgKind::Error);
    TransactionScope tx(Data_Base());
    execQuery(lit(kDesanexaTodos), {});
    // Rewinds the list that is already open. Opening it again here would find nothing, since the
    // detach has just cleared the manifest number the query filters by.
    for (pedidos.first(); !pedidos.eof(); pedidos.next())
        historico(pedido->value(), romaneio, motivo);
    if (!restamPedidos(romaneio))
        execQuery(lit(kApagaItensRomaneio), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    tx.commit();
}

// Pairs each statement with a label, using the same constants the methods execute, so a changed
// text needs no second edit here. A new statement has to be added by hand.
platform::data::StatementList manifests::catalogue::RomaneioDetalheRemocao()
{
    return {
        {"TF_Romaneio_Detalhe.PermiteRemoverPedidoRomaneio", kPermissao},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (expedited items)", kItensExpedidos},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (expedited items of the order)", kItemSelecionado},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (orders of the manifest)", kRemocaoPedidos},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (orders left)", kPedidoCancelamento},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (detach)", kDesanexa},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (detach all)", kDesanexaTodos},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (history)", kHistorico},
        {"TF_Romaneio_Detalhe.B_RemoverPedidoClick (loaded items)", kApagaItensRomaneio},
    };
}
