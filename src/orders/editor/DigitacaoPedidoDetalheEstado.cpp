// What the user may change in the order editor, by how it was reached and the order's state; the order's
// situation text and its colour; the child orders of a distribution.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

#include <utility>

using orders::OrigemPedido;

namespace {

using platform::lit;
using platform::ui::clMenu;
using platform::ui::clWindow;
using platform::ui::setControlColor;

// The fifty distribution quantities editable or not.
void distribuicaoEditavel(platform::ui::DataGrid& grade, bool editavel)
{
    // The column numbers start at 1, from QUANTIDADE_1 to QUANTIDADE_50. The flag is inverted
    // because the grid asks for read-only, not editable.
    for (int n = 1; n <= 50; ++n)
        grade.setColumnReadOnly(QStringLiteral("QUANTIDADE_%1").arg(n), !editavel);
}

} // namespace

// ---- edit state ----

void TF_DigitacaoPedidoDetalhe::AtualizaEstadoEdicao()
{
    // The controls are first switched as a whole and then one by one, so the order of steps
    // matters: a later HabilitaControles would undo the single settings made before it.
    try {
        const OrigemPedido origem = Cabecalho.origem;
        // 1: a manifest's order is shown, not edited
        if (!editaPedidoInteiro(origem)) {
            // Everything is disabled, then the exit and payment situation buttons are given back.
            // The return skips all later steps, including the observations of a child order.
            HabilitaControles(this, false);
            B_Sair->setEnabled(true);
            btnSituacaoPagamento->setEnabled(true);
            return;
        }
        // 2
        const bool fechado = campo("FECHADO")->asInteger() == 1;
        const QString condicao = campo("CONDICAO_PEDIDO")->asString();
        const bool distribui =
            campo("DISTRIBUICAO_REDE")->asInteger() == 1 || campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
        const bool filho = !campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
        // An order is open only if all the tests pass. With FECHADO 0 and condition FATURADO it is
        // not open. One with PEDIDO_REFATURADO 1 is open only when the origin is Boletim.
        const bool aberto = !fechado && condicao != u"FATURADO" && condicao != u"CANCELADO"
                            && (campo("PEDIDO_REFATURADO")->asInteger() != 1 || origem == OrigemPedido::Boletim);
        if (!aberto) {
            // 3
            if (fechado) {
                // This caption is more than a label: B_FecharPedidoClick compares it with
                // "&Fechar" to decide between closing and reopening.
                B_FecharPedido->setText(QStringLiteral("&Reabrir"));
                HabilitaControles(this, false);
                // Enabled again after the blanket disabling, so the items of a closed order can
                // still be reached.
                cxGridItens->setEnabled(true);
                btnSituacaoPagamento->setEnabled(true);
            }
            B_Sair->setEnabled(true);
            // An invoiced order always loses the button. A cancelled one loses it too, unless it
            // is a distribution order.
            B_FecharPedido->setEnabled(!(condicao == u"FATURADO" || (condicao == u"CANCELADO" && !distribui)));
            exibeMensagem = false;
            // A denied invoice's order may still have its observations corrected and saved.
            if (Cabecalho.NotaDenegada()) {
                // This has to follow the blanket disabling above, which would otherwise switch
                // both controls off again.
                DBMemo5->setEnabled(true);
                B_Grava->setEnabled(true);
                exibeMensagem = true;
            }
            if (distribui)
                distribuicaoEditavel(*distribuicao_->cxGridDistribuicaoRede, false);
            Q_Item_PedidoAfterScroll(*Itens.Q_Item_Pedido);
        } else {
            // 4; a transfer order stays read-only (single controls aside)
            B_FecharPedido->setText(QStringLiteral("&Fechar"));
            if (!filho && !v_gerado_automatico_ordem_transferencia)
                HabilitaControles(this, true);
            // A child order cannot start a network distribution of its own. For other orders the
            // box is enabled if the customer query is closed or CGC_MATRIZ has a value.
            if (filho)
                distribuicao_->ckbDistribuicaoRede->setEnabled(false);
            else
                distribuicao_->ckbDistribuicaoRede->setEnabled(
                    !Q_Cliente->isActive() || !Q_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->isNull());
            // The section can be chosen only while the order is being inserted. The colour follows
            // the enabled state.
            const bool secao = inserindo();
            entrega_->DBEdit9->setEnabled(secao);
            entrega_->b_secao->setEnabled(secao);
            setControlColor(entrega_->DBEdit9, secao ? clWindow() : clMenu());
            // The price table can change only while the order has no items: a count of 0 leaves it
            // enabled, a count of 1 locks it. The payment condition below keeps the same rule.
            const bool semItens = Itens.QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->asFloat()) <= 0;
            DBEdit5->setEnabled(semItens);
            B_TabelaPreco->setEnabled(semItens);
            setControlColor(DBEdit5, semItens ? clWindow() : clMenu());
            orders::editor::editavel(DBEdit6, B_CondicaoPagamento,
                                     Itens.QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->asFloat()) <= 0);
            if (distribui)
                distribuicaoEditavel(*distribuicao_->cxGridDistribuicaoRede, true);
        }
        // 5
        if (!campo("ID_ESPECIE_COBRANCA")->isNull() && campo("FECHADO")->asInteger() == 0) {
            Cabecalho.ContaEspeciesCliente();
            // A value of 1, or a child order, locks the species. With a value of 2 on an order
            // that is not a child, the field is editable only if the parameter is 0.
            if (Cabecalho.especie_pagamento_cliente != 1 && !filho)
                orders::editor::editavel(DBEdit11, B_EspeciePagamento,
                                         Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 0);
            else
                orders::editor::editavel(DBEdit11, B_EspeciePagamento, false);
        }
        if (filho) {
            // This comes after the open and closed branches, so it overrides whatever they set for
            // the button.
            B_FecharPedido->setEnabled(false);
            if (condicao != u"FATURADO") {
                // The box must mirror the date, because FecharPedido clears DATA_ENTREGA when the
                // box is not ticked.
                entrega_->CheckBox1->setChecked(!campo("DATA_ENTREGA")->isNull());
                entrega_->pnlDataEntrega->setEnabled(true);
                entrega_->AdrockDBDateTimeEdit1->setEnabled(true);
            }
        }
        // Runs last, since the blanket disabling for a closed order would switch the observations
        // off again.
        HabilitaObservacoesPedidoFilho();
    } catch (...) {
        // An error leaves nothing half enabled: the editor falls back to what a locked order allows.
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        btnSituacaoPagamento->setEnabled(true);
        // The error is passed on after the controls are locked, so the caller still learns of it.
        throw;
    }
}

// ---- situation ----

void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    // Closing, binding and opening again makes the query read the situation afresh for the current
    // order.
    Q_BuscaSituacao->close();
    Q_BuscaSituacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_BuscaSituacao->open();
    // The fresh values are copied only while the record is being edited. Otherwise the text colour
    // and the edit state below work from the values the record already holds.
    if (MainTable->isEditing())
        for (const char* c : {"SITUACAO_PED", "CONDICAO_PEDIDO"})
            campo(c)->setAsString(Q_BuscaSituacao->fieldByName(lit(c))->asString());
    orders::editor::corSituacaoPedido(txtSituacaoPedido, campo("SITUACAO_PED")->asString());
    // Called after the copy, because AtualizaEstadoEdicao reads CONDICAO_PEDIDO from the record.
    AtualizaEstadoEdicao();
}

// ---- child orders of a distribution ----

void TF_DigitacaoPedidoDetalhe::HabilitaObservacoesPedidoFilho()
{
    // Any other order keeps the state the earlier steps gave its observations.
    if (!Cabecalho.PedidoFilhoDistribuicao())
        return;
    for (platform::ui::DBMemo* m : {DBMemo1, DBMemo2, DBMemo3, DBMemo5})
        m->setEnabled(true);
}
