// The day planning's actions: one manifest per ticked sector, ticked orders onto and off the chosen
// manifest, an order a step earlier or later in the loading order, and the register positioned on the
// chosen manifest. Every action writes at once and reads the planning lists again.
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "manifests/MontagemCargaBlocos.h"
#include "manifests/RomaneioPlanejamento.h"
#include "manifests/RomaneioPlanejamentoSql.h"
#include "manifests/RomaneioRegistro.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

#include <functional>

using platform::lit;
using platform::data::Dataset;
using platform::data::Query;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace sql = manifests::planejamento::sql;

namespace {

// Tests isActive first, so isEmpty is asked only of an open list. A closed list and an empty one
// count the same, and the handlers call this before they read a current row.
bool temLinhas(const Dataset& ds) { return ds.isActive() && !ds.isEmpty(); }

// Reads the row the cursor stands on, so the result changes with every move or reload. The
// handlers therefore copy the keys they need before any list is opened again.
QVariant valor(const Dataset& ds, const char* campo) { return ds.fieldByName(lit(campo))->value(); }

// Walks the ticked rows of a list with its display frozen and its scroll handlers quiet; the current row
// is restored afterwards, whatever happens.
void percorreSelecionados(Dataset& lista, bool& selecionando, const std::function<void()>& passo)
{
    if (!temLinhas(lista))
        return;
    const int atual = lista.currentRow();
    selecionando = true;
    lista.disableControls();
    // The destructor also runs when passo throws. It puts the row back while the flag is still set
    // and the display still frozen, so the jump back is as quiet as the walk; releasing either one
    // earlier would break that.
    struct Restaura {
        Dataset& lista;
        bool& selecionando;
        int atual;
        ~Restaura()
        {
            // The saved position is an index, not a key, and is used only if it still exists. With
            // 5 rows the valid values are 0 to 4; a saved 4 is skipped if the list has shrunk to 4
            // rows.
            if (lista.isActive() && atual >= 0 && atual < lista.recordCount())
                lista.setCurrentRow(atual);
            lista.enableControls();
            selecionando = false;
        }
    } restaura{lista, selecionando, atual};
    platform::data::Field* selecionado = lista.fieldByName(QStringLiteral("SELECIONADO"));
    // passo works on the current row of this same list, so it must neither close the list nor move
    // its cursor.
    for (lista.first(); !lista.eof(); lista.next())
        if (selecionado->asInteger() == 1)
            passo();
}

// An order's failure is shown on its own and the walk goes on with the next one.
void porPedido(const std::function<void()>& passo)
{
    // Abort has its own branch ahead of std::exception so that it is never shown as an order's
    // error: it leaves the walk, and the remaining ticked orders are not handled.
    try {
        passo();
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        platform::ui::messageBox(QString::fromUtf8(e.what()), MsgKind::Error, MsgButtons::Ok);
    }
}

} // namespace

void RomaneioPlanejamento::verificaRomaneioIntegrado(const QVariant& romaneio)
{
    // Callers test nothing after this call and go straight on to write, so they rely on refuse
    // leaving by exception.
    if (!PermiteAlterarRomaneioIntegrado(romaneio.toDouble()))
        platform::ui::refuse(QStringLiteral("Operação não permitida para Romaneios Roteirizados Automaticamente!"));
}

// ---- "+": one manifest per ticked sector ----

void RomaneioPlanejamento::btnAdicionarRomaneioClick()
{
    if (!btnAdicionarRomaneio->isEnabled())
        return;
    if (platform::ui::messageBox(
            QStringLiteral("Confirma a geração do(s) romaneio(s) para o(s) Setor(es) Selecionado(s)? "),
            MsgKind::Confirmation, MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    // The manifests created before a failure stay; the manifest list is read again either way.
    const auto fim = [this] { AbreRomaneiosPlanejados(); };
    try {
        // There is no porPedido here: the first sector that fails ends the walk.
        percorreSelecionados(*Q_SetorEntrega, Selecionando, [this] {
            CriaRomaneioSetor(Q_SetorEntrega->fieldByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))->asString()
                                  + QStringLiteral(" - ")
                                  + Q_SetorEntrega->fieldByName(QStringLiteral("DESCRICAO_SETOR"))->asString(),
                              valor(*Q_SetorEntrega, "ID_SETOR_ENTREGA"));
            // The tick goes only once the manifest has been created. If sectors A, B and C are
            // ticked and B fails, A is already cleared while B and C stay ticked, so a second
            // click does not create A's manifest twice.
            Q_SetorEntrega->edit();
            Q_SetorEntrega->fieldByName(QStringLiteral("SELECIONADO"))->setAsInteger(0);
            Q_SetorEntrega->post();
        });
    } catch (...) {
        // By now the walk has unwound, so the flag is down and the display is live again before
        // the manifests are reopened.
        fim();
        throw;
    }
    fim();
}

void RomaneioPlanejamento::CriaRomaneioSetor(const QString& observacoes, const QVariant& setor)
{
    Query q(&Data_Base());
    q.setSqlText(lit(sql::kCriaRomaneioSetor));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(registro_.EmpresaSelecionada);
    q.paramByName(QStringLiteral("DATA_SAIDA")).setAsDate(DataHoraServidor().date());
    q.paramByName(QStringLiteral("USUARIO_VISTO")).setAsString(UsuarioAtual());
    auto& idSetor = q.paramByName(QStringLiteral("ID_SETOR_ENTREGA"));
    idSetor.setAsInteger(setor.toLongLong());
    // A null or zero sector is sent as null, not as 0; sector 7 goes as 7. The clear has to follow
    // the assignment, or the 0 would stand.
    if (setor.isNull() || setor.toLongLong() == 0)
        idSetor.clear();
    q.paramByName(QStringLiteral("OBSERVACOES")).setAsString(observacoes);
    q.execSql();
}

// ---- ">" and "<": ticked orders onto and off the chosen manifest ----

void RomaneioPlanejamento::btnAdicionarPedidosRomaneioClick()
{
    if (!btnAdicionarPedidosRomaneio->isEnabled())
        return;
    if (!temLinhas(*Q_RomaneioPlanejado))
        platform::ui::refuse(QStringLiteral("Selecione um romaneio para antes de adicionar o pedido!"));
    const QVariant romaneio = valor(*Q_RomaneioPlanejado, "SEQUENCIAL_ROMANEIO");
    verificaRomaneioIntegrado(romaneio);
    // Numbering continues from the manifest's own value. Starting at 4 with three ticked orders,
    // they get 5, 6 and 7; if the second is refused, the third still gets 7.
    double ordem = Q_RomaneioPlanejado->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->asFloat();
    const bool encomenda =
        registro_.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->asInteger() == 1;
    // Stays an invalid QVariant when no order is waiting, which fim tests before it tries to find
    // the row again.
    const QVariant pedidoAtual =
        temLinhas(*Q_PedidoDisponivel) ? valor(*Q_PedidoDisponivel, "SEQUENCIAL_PEDIDO") : QVariant();

    const auto fim = [&] {
        AbreSetoresEntrega();
        AbrePedidosDisponiveis();
        AbreRomaneiosPlanejados();
        Q_RomaneioPlanejado->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
        if (pedidoAtual.isValid())
            Q_PedidoDisponivel->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedidoAtual);
        // Comes last, after the manifest has been located, so that the page handler runs with the
        // chosen manifest as the current row.
        cxPageControl1Change();
    };
    try {
        percorreSelecionados(*Q_PedidoDisponivel, Selecionando, [&] {
            ordem += 1; // a refused order keeps its place in the numbering
            const QString producao = Q_PedidoDisponivel->fieldByName(QStringLiteral("SITUACAO_PRODUCAO"))->asString();
            const QVariant pedido = valor(*Q_PedidoDisponivel, "SEQUENCIAL_PEDIDO");
            // Blocks only when the company's flag is 1 and the status is filled in but is neither
            // ES nor FI. An empty status passes, and with the flag at 0 every status does.
            if (!producao.isEmpty() && encomenda && producao != u"ES" && producao != u"FI") {
                platform::ui::messageBox(
                    QStringLiteral("Atenção! Pedido ")
                        + Q_PedidoDisponivel->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asString()
                        + QStringLiteral(" está em produção! É necessário fazer a Liberação para "
                                         "Expedição antes de incluir no Romaneio."),
                    MsgKind::Information, MsgButtons::Ok);
                // Leaves only this step; the walk goes on to the next ticked order.
                return;
            }
            porPedido([&] { AtribuiPedidoRomaneio(ordem, pedido, romaneio); });
        });
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void RomaneioPlanejamento::btnRemoverPedidosRomaneioClick()
{
    if (!btnRemoverPedidosRomaneio->isEnabled() || !temLinhas(*Q_PedidoRomaneioPlanejado))
        return;
    // The manifest comes from the current row of the order list, not from the manifest list, and
    // that one value serves for all ticked rows.
    const QVariant romaneio = valor(*Q_PedidoRomaneioPlanejado, "SEQUENCIAL_ROMANEIO");
    verificaRomaneioIntegrado(romaneio);
    const auto fim = [&] {
        AbreSetoresEntrega();
        AbrePedidosDisponiveis();
        AbreRomaneiosPlanejados();
        Q_RomaneioPlanejado->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
        cxPageControl1Change();
    };
    try {
        percorreSelecionados(*Q_PedidoRomaneioPlanejado, Selecionando, [&] {
            const QVariant pedido = valor(*Q_PedidoRomaneioPlanejado, "SEQUENCIAL_PEDIDO");
            porPedido([&] { RetiraPedidoRomaneio(pedido, romaneio); });
        });
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

void RomaneioPlanejamento::AtribuiPedidoRomaneio(double ordem, const QVariant& pedido, const QVariant& romaneio)
{
    // The order number comes first in this method but last in the called function. Order and
    // manifest are both QVariant, so swapping them would still compile.
    manifests::montagem::atribuiPedidoPlanejado(pedido, romaneio, ordem);
}

void RomaneioPlanejamento::RetiraPedidoRomaneio(const QVariant& pedido, const QVariant& romaneio)
{
    manifests::montagem::retiraPedidoPlanejado(pedido, romaneio);
}

// ---- the loading order ----

void RomaneioPlanejamento::moveOrdem(const char* rotina)
{
    // Acts on the current row and ignores the ticks. The two buttons differ only in the routine
    // name they pass.
    if (!temLinhas(*Q_PedidoRomaneioPlanejado))
        return;
    const QVariant romaneio = valor(*Q_PedidoRomaneioPlanejado, "SEQUENCIAL_ROMANEIO");
    verificaRomaneioIntegrado(romaneio);
    manifests::montagem::moveOrdemCarregamento(lit(rotina), romaneio,
                                               valor(*Q_PedidoRomaneioPlanejado, "SEQUENCIAL_PEDIDO"));
    // Only the manifest's order list is read again, unlike the moves on and off a manifest, which
    // reopen the sectors, waiting orders and manifests too.
    AtualizaPedidosRomaneioPlanejado();
}

void RomaneioPlanejamento::btnAdiantaOrdemPedidoClick()
{
    moveOrdem("TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO");
}

void RomaneioPlanejamento::btnAtrasaOrdemPedidoClick() { moveOrdem("TORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO"); }

// ---- the register on the chosen manifest ----

RomaneioPlanejamento::RomaneioPlanejado RomaneioPlanejamento::RomaneioPlanejadoEscolhido()
{
    // The current row is read right after this, so refuse must not return here either.
    if (!temLinhas(*Q_RomaneioPlanejado))
        platform::ui::refuse(QStringLiteral("Selecione um romaneio para realizar esta operação!"));
    return {valor(*Q_RomaneioPlanejado, "SEQUENCIAL_ROMANEIO"),
            Q_RomaneioPlanejado->fieldByName(QStringLiteral("DATA"))->asDateTime().date()};
}
