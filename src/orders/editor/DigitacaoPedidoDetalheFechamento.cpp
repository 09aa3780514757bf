// Closing an order: the species minimum, the card payment link, the server's validation and the closing
// block; automatic closing of an open order that is already on a manifest.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheFechamentoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/editor/PainelRefaturamento.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <stdexcept>

namespace {

using platform::lit;
using platform::data::CallArg;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The button's text carries the state, so this must match the caption set in AtualizaEstadoEdicao
// to the letter, ampersand included. If they differed, a click on an open order would go to the
// reopening branch.
const QString kFechar = QStringLiteral("&Fechar");

} // namespace

void TF_DigitacaoPedidoDetalhe::wireFechamento()
{
    using platform::ui::connectGuarded;
    // Lets the closing object save through the form. The record is put back into edit after the
    // save, so the steps that follow can still write to its fields.
    Fechamento.GravaPedido = [this] {
        Grava();
        MainTable->edit();
    };
    Q_LiberacaoPreco = new platform::data::Query(&Data_Base(), this);
    Q_LiberacaoPreco->setObjectName(QStringLiteral("Q_LiberacaoPreco"));
    // The query only receives its text here; it is not opened.
    Q_LiberacaoPreco->setSqlText(lit(orders::editor::kLiberacaoPreco));
    // The clicks are connected through the guard, as the methods behind them can throw: closing
    // below the species minimum, for one, ends in an Abort.
    connectGuarded(B_FecharPedido, &QToolButton::clicked, this, [this] { B_FecharPedidoClick(); });
    connectGuarded(btnLiberarPrecoVenda, &QToolButton::clicked, this, [this] { btnLiberarPrecoVendaClick(); });
    connectGuarded(btnSituacaoPagamento, &QToolButton::clicked, this, [this] { btnSituacaoPagamentoClick(); });
}

// ---- the toolbar command ----

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick()
{
    // The caption picks the branch. Closing posts the distribution, checks the minimum, creates
    // the card link and closes, in that order. Both branches then meet at the refresh at the end.
    if (B_FecharPedido->text() == kFechar) {
        const bool distribui =
            campo("DISTRIBUICAO_REDE")->asInteger() == 1 || campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
        // Quantities still being typed in the distribution grid are posted first, so the later
        // steps do not miss them.
        if (distribui && distribuicao_->Q_ItemDistribuicaoRede->isEditing())
            distribuicao_->Q_ItemDistribuicaoRede->post();
        // Must be set before the check, which treats a value below the minimum as a failure only
        // while the order is being saved or closed.
        FechandoPedido = true;
        // An Abort from here ends the whole command, so neither the card link nor the closing
        // runs.
        ValidaValorMinimoEspecie();
        Fechamento.GeraSuperLinkCartao();
        FecharPedido();
        // The field, not the mere return of FecharPedido, tells whether the order was closed. If
        // it was not, the form stays open.
        if (campo("FECHADO")->asInteger() == 1) {
            if (distribui) {
                // The situation is read again because closing may have changed it. Pendente and
                // Cancelado each have a message; any other situation shows none.
                Q_BuscaSituacao->close();
                Q_BuscaSituacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                    .setValue(Cabecalho.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
                Q_BuscaSituacao->open();
                const QString situacao = Q_BuscaSituacao->fieldByName(QStringLiteral("SITUACAO_PED"))->asString();
                if (situacao == u"Pendente")
                    platform::ui::messageBox(
                        QStringLiteral(
                            "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                            "momento da aprovação a distribuição será gerada automativamente!"),
                        MsgKind::Warning, MsgButtons::Ok);
                else if (situacao == u"Cancelado")
                    platform::ui::messageBox(
                        QStringLiteral(
                            "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."),
                        MsgKind::Information, MsgButtons::Ok);
            }
            // Closes once the command is over, as a modal result does.
            postClose();
        }
        // In Qt, isHidden tells whether the box itself was hidden. A box on a tab that is not in
        // front therefore still counts as shown, which isVisible would deny.
        if (!refaturamento_->gbAdicionaItensBO->isHidden())
            Fechamento.MarcaPendenteRefaturamento();
    } else {
        // A closed order is shown with its header out of edit: it goes into edit, as automatic closing does,
        // so that the server opens the order too.
        if (!editando() && !inserindo())
            MainTable->edit();
        // A false result gives the controls back. An order without a parent gets the whole form, a
        // child order only its delivery date panel.
        if (!Fechamento.ReabrePedido(!refaturamento_->gbAdicionaItensBO->isHidden())) {
            if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull()) {
                HabilitaControles(this, true);
                HabilitaControles(cxGridItens, true);
                HabilitaControles(Panel2, true);
            } else {
                HabilitaControles(entrega_->pnlDataEntrega, true);
            }
            if (!editando() && !inserindo())
                MainTable->edit();
        }
        btnCalcular->setEnabled(false);
        B_FecharPedido->setText(kFechar);
        exibeMensagem = true;
    }
    AtualizaQuantidadeNegociada();
    Q_Item_PedidoAfterScroll(*Itens.Q_Item_Pedido);
    // Prices can be released only on an order that can be closed and has no parent. The caption
    // read here is the one set by the branch above.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == kFechar && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull());
    // Comes after the enabling above, as it ends in AtualizaEstadoEdicao, whose rules for the
    // order's state then have the last word.
    atualizaSituacao();
    dblkModalidadeFreteCloseUp();
}

// ---- the species minimum ----

bool TF_DigitacaoPedidoDetalhe::ValidaValorMinimoEspecie()
{
    // The result is true on every normal return, so callers learn of a refusal only through Abort.
    // The check also saves the order when it passes, and it sets permiteFechar.
    exibeMensagem = true;
    const orders::FechamentoPedido::MinimoEspecie especie = Fechamento.VerificaMinimoEspecie();
    // Where no minimum applies, the method returns without saving, and permiteFechar keeps its
    // earlier value.
    if (!especie.aplica) {
        exibeMensagem = true;
        return true;
    }
    const double pedidoMinimo = especie.minimo;
    // Being below the minimum is not enough: outside saving and closing, such an order takes the
    // passing branch.
    const bool falha = especie.abaixo && (GravandoPedido || FechandoPedido);
    if (falha) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ")
                              + platform::data::formatFloat(QStringLiteral("##,###,##0.00"), pedidoMinimo)
                              + QStringLiteral(" ) para a Espécie Pagamento ( ")
                              + campo("ID_ESPECIE_COBRANCA")->asString() + QStringLiteral(" )!");
        if (!sair) {
            platform::ui::messageBox(texto, MsgKind::Error, MsgButtons::Ok);
            // The flags are reset before the throw, otherwise a later check would still believe a
            // closing was under way.
            permiteFechar = FechandoPedido = false;
            throw platform::Abort();
        }
        // The question is whether to go on typing, so any answer but Cancel stays in the editor
        // and takes back the wish to leave. Only Cancel gives the order up.
        if (platform::ui::messageBox(texto + u'\r' + QStringLiteral("Deseja continuar digitando o pedido?"),
                                     MsgKind::Error, MsgButtons::OkCancel)
            != platform::ui::Answer::Cancel) {
            sair = permiteFechar = FechandoPedido = false;
            throw platform::Abort();
        }
        // The order leaves unsaved.
        Fechamento.AbandonaAbaixoDoMinimo();
        permiteFechar = true;
        FechandoPedido = false;
    } else {
        // The order is saved and put back into edit, because FecharPedido closes only a record in
        // edit or insert. While the user is leaving, nothing is saved here.
        if ((editando() || inserindo()) && !sair) {
            Grava();
            MainTable->edit();
        }
        permiteFechar = true;
    }
    exibeMensagem = false;
    return true;
}

// ---- the closing steps ----

void TF_DigitacaoPedidoDetalhe::FecharPedido()
{
    // B_FecharPedidoClick has already posted the grid of a distribution order, but
    // perguntaFecharPedido comes here without doing so.
    if (distribuicao_->Q_ItemDistribuicaoRede->state() == platform::data::DatasetState::Edit)
        distribuicao_->Q_ItemDistribuicaoRede->post();
    // If the header is in neither edit nor insert, the closing is skipped and only the minimum
    // prices are refreshed. Callers must therefore put the record into edit first.
    if (editando() || inserindo()) {
        // An unticked box means no delivery date, and the date is cleared before FechaPedido so
        // that closing works with the null.
        if (!entrega_->CheckBox1->isChecked())
            campo("DATA_ENTREGA")->clear();
        Fechamento.FechaPedido(PageControl1->isTabVisible(PageControl1->indexOf(entrega_->tabRemessaContaOrdem)));
        btnCalcular->setEnabled(false);
        // From now on a click on the button reopens the order.
        B_FecharPedido->setText(QStringLiteral("&Reabrir"));
    }
    AtualizaPrecoMinimoItens();
    exibeMensagem = false;
}

// ---- automatic closing ----

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    // Nothing happens while the box for added items is shown, when the closing object says no, or
    // when the caption shows the order is already closed.
    if (!refaturamento_->gbAdicionaItensBO->isHidden() || !Fechamento.FechaAutomaticamente()
        || B_FecharPedido->text() != kFechar)
        return;
    // Without this, FecharPedido would find the header out of edit and skip the closing.
    if (!editando() && !inserindo())
        MainTable->edit();
    // The command runs as a click of the button would, also where the manifest's route disabled it.
    B_FecharPedidoClick();
}

void TF_DigitacaoPedidoDetalhe::perguntaFecharPedido()
{
    // An order with a manifest number is not asked about.
    if (!campo("SEQUENCIAL_ROMANEIO")->isNull())
        return;
    if (platform::ui::messageBox(QStringLiteral("Fechar o pedido?"), MsgKind::Confirmation, MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    // The card link comes before the closing, as in B_FecharPedidoClick. The form is not closed
    // afterwards.
    Fechamento.GeraSuperLinkCartao();
    FecharPedido();
}

// ---- the child-order panel ----

void TF_DigitacaoPedidoDetalhe::ExibeDistribuirPedidoFilho()
{
    // The query must be open and have a row before its field is read; a missing category counts as
    // not permitted.
    const bool permite = Q_Categoria->isActive() && !Q_Categoria->isEmpty()
                         && Q_Categoria->fieldByName(QStringLiteral("PERMITE_DISTRIBUIR_PEDIDO"))->asInteger() == 1;
    // A child order cannot be distributed further, and the two kinds of distribution exclude each
    // other: ticking the network box hides this panel.
    distribuicao_->pnlDistribuirPedidoFilho->setVisible(permite && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull()
                                                        && !distribuicao_->ckbDistribuicaoRede->isChecked());
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheFechamento()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // Each catalogue name is paired with its SQL constant, so a constant that is renamed or
    // removed has to be changed here too.
    return {
        {"TF_DigitacaoPedidoDetalhe.ItensExpedidosSemQuantidade", kItensExpedidosSemQuantidade},
        {"TF_DigitacaoPedidoDetalhe.PedidoMinimoEspecie", kPedidoMinimoEspecie},
        {"TF_DigitacaoPedidoDetalhe.Q_EspecieCobranca", kEspecieCobranca},
        {"TF_DigitacaoPedidoDetalhe.LinkPagamento", kLinkPagamento},
        {"TF_DigitacaoPedidoDetalhe.FechaPedido", kFechaPedido},
        {"TF_DigitacaoPedidoDetalhe.PendenteRefaturamento", kPendenteRefaturamento},
        {"TF_DigitacaoPedidoDetalhe.SituacaoServidor", kSituacaoServidor},
    };
}
