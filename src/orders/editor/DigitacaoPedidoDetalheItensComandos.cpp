// The order editor's item commands and its "&Novo": each item command stores the header first, so an item is
// always posted against a stored order, then runs the item editor and reads the list again.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/U_TORVA_Controles.h"
#include "orders/FechamentoPedido.h"
#include "orders/OrigemPedido.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/editor/PainelRefaturamento.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

using platform::ui::clMenu;
using platform::ui::clWindow;
using platform::ui::setControlColor;

} // namespace

// The item editor exists only while one command runs; it is freed (its global cleared first) also on an error.
void TF_DigitacaoPedidoDetalhe::editaItem(EdicaoItem edicao)
{
    // The guard is declared after the creation, so it frees only an editor that was really
    // created. From then on its destructor runs on a normal return and on an exception alike.
    F_DigitacaoPedidoDetalheProduto.create(*this);
    struct Libera {
        ~Libera() { F_DigitacaoPedidoDetalheProduto.free(); }
    } libera;
    switch (edicao) {
    case EdicaoItem::Novo: F_DigitacaoPedidoDetalheProduto->NovoRegistro(Itens.Q_Item_Pedido); break;
    case EdicaoItem::Altera: F_DigitacaoPedidoDetalheProduto->AlteraRegistro(Itens.Q_Item_Pedido); break;
    case EdicaoItem::Exclui: F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(Itens.Q_Item_Pedido); break;
    }
}

// After the item editor saves: back to the header.
void TF_DigitacaoPedidoDetalhe::FocaCabecalhoAposItem()
{
    // The controls are tried in order and the loop stops at the first that accepts the focus. A
    // disabled DBEdit1, as on an order with items, passes the turn to the sales team.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(dbEquipeVenda),
                       static_cast<QWidget*>(Panel_Agente_Cliente), static_cast<QWidget*>(PageControl1)})
        if (platform::ui::setFocusIfCan(w))
            break;
}

bool TF_DigitacaoPedidoDetalhe::NotaDevolucaoVisivel() const { return entrega_->pnlNotaDevolucao->isVisible(); }

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick()
{
    // Checked before anything is stored: without a planned quantity the command ends here, and
    // neither header nor items change.
    if (Cabecalho.vExibirQtdeNegociadaMixProduto) {
        const QString prevista = edtQuantidadePrevista->text().trimmed();
        if (prevista.isEmpty() || prevista == u"0") {
            platform::ui::messageBox(QStringLiteral("Por favor Informe a Quantidade Prevista, não pode ser 0"),
                                     platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
            return;
        }
    }
    Visualiza_Descontos();
    // A second click while the command runs is ignored.
    const QSignalBlocker umaVez(B_Adiciona);
    try {
        if (B_Adiciona->isEnabled()) {
            // The header is stored only when it is being edited, and is then put back into edit
            // mode so that the user can go on typing. modifica_item is false here and true in
            // B_AlteraClick, which tells the two commands apart while saving.
            if (MainTable->isEditing()) {
                Cabecalho.modifica_item = false;
                Grava();
                MainTable->edit();
            }
            // Changes still cached in the item list are discarded, so the new item starts from the
            // stored rows.
            Itens.Q_Item_Pedido->cancelUpdates();
            editaItem(EdicaoItem::Novo);
        }
        Itens.Q_Peso->close();
        Itens.Q_Peso->open();
    } catch (...) {
        // Also after an error the list is read again, so the grid shows what is stored; the error
        // then goes on to the caller.
        abreItensPedido();
        throw;
    }
    abreItensPedido();
    // Must follow the reopening, because it decides by whether the list is empty.
    habilitaRepresentanteClientePorItens();
}

// An order with items keeps its agent and customer.
void TF_DigitacaoPedidoDetalhe::habilitaRepresentanteClientePorItens()
{
    const bool semItens = Itens.Q_Item_Pedido->isEmpty();
    DBEdit1->setEnabled(semItens);
    DBEdit4->setEnabled(semItens);
    setControlColor(DBEdit1, semItens ? clWindow() : clMenu());
    setControlColor(DBEdit4, semItens ? clWindow() : clMenu());
    B_Cliente->setEnabled(semItens);
    // An agent typing his own orders by sales team changes the agent only as supervisor or manager.
    const bool proprio = vFiltro_digitacao_pedido == u"E" && vRepresentanteDigitando;
    // With the filter "E" and the agent typing, a type other than "S" or "G" keeps the button
    // disabled even on an order without items. Under any other filter only the items decide.
    b_representante->setEnabled(semItens && (!proprio || vTipoRepresentante == u"S" || vTipoRepresentante == u"G"));
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick()
{
    if (!Itens.Q_Item_Pedido->isActive() || Itens.Q_Item_Pedido->isEmpty())
        return;
    const QSignalBlocker umaVez(B_Altera);
    // The handler may be called by a double click on the grid, so the button's state is tested
    // here as well.
    if (B_Altera->isEnabled()) {
        if (MainTable->isEditing()) {
            Cabecalho.modifica_item = true;
            // If the alteration is not confirmed, the header's pending changes are cancelled
            // instead of stored. In both cases the header returns to edit mode and the item editor
            // opens.
            if (Fechamento.alterarPedido())
                Grava();
            else
                MainTable->cancel();
            MainTable->edit();
        }
        editaItem(EdicaoItem::Altera);
        abreItensPedido();
    }
    // The weight is read again even when the button was disabled and no item was edited.
    Itens.Q_Peso->close();
    Itens.Q_Peso->open();
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick()
{
    if (!Itens.Q_Item_Pedido->isActive() || Itens.Q_Item_Pedido->isEmpty())
        return;
    const QSignalBlocker umaVez(B_Exclui);
    if (B_Exclui->isEnabled()) {
        // The header is stored before the deletion. If storing it throws, the item editor is not
        // opened and the item stays.
        if (MainTable->isEditing()) {
            Grava();
            MainTable->edit();
        }
        editaItem(EdicaoItem::Exclui);
        abreItensPedido();
    }
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick()
{
    // The controls are enabled before the focus is set below, since a disabled control cannot take
    // it.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(b_representante),
                       static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(B_Cliente)})
        w->setEnabled(true);
    {
        // The inner block ends the flag's change before the state of the new order is set. If a
        // check refuses, the exception leaves from here, so novo is not set and the current order
        // stays in the editor.
        const QScopedValueRollback<bool> gravando(GravandoPedido, true);
        ValidaValorMinimoEspecie();
        ValidaPedidoCliente();
        Cabecalho.altera = false;
        platform::ui::setFocusIfCan(vFiltro_digitacao_pedido != u"R" ? static_cast<QWidget*>(dbEquipeVenda)
                                                                     : static_cast<QWidget*>(DBEdit1));
        AtualizaQuantidadeNegociada();
        // Both closing steps concern the order still on screen, so they must come before the base
        // starts the new one.
        ValidaFecharAutomatico();
        perguntaFecharPedido();
        TF_DetailGrid5::B_NovoClick();
    }
    Cabecalho.novo = true;
    Cabecalho.altera = false;
    Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
}

// ---- a new order's header complete ----

void TF_DigitacaoPedidoDetalhe::adicionaSeCabecalhoCompleto()
{
    // Only an order being inserted goes on; an existing order does not start an item by itself.
    if (!inserindo())
        return;
    // All nine marks must be set. The first one missing ends the method, so it can be called after
    // each header field and acts only when the last one is complete.
    for (bool ok : {Cabecalho.Agente_OK, Cabecalho.Cliente_OK, Cabecalho.Categoria_OK, Cabecalho.DataEntrega_OK,
                    Cabecalho.TabelaPreco_OK, Cabecalho.CondicaoPagamento_OK, Cabecalho.EspeciePagamento_OK,
                    Cabecalho.NotaDevolucao_Ok, Cabecalho.QuantidadePrevista_OK})
        if (!ok)
            return;
    // Going through the button keeps its rules: a disabled button does nothing, and while
    // B_AdicionaClick blocks its signals no second command starts.
    B_Adiciona->click();
    if (Cabecalho.origem != orders::OrigemPedido::Boletim)
        return;
    refaturamento_->gbAdicionaItensBO->setVisible(true);
    IncluirProdutodoBoletimOcorrncia1->setVisible(true);
    IncluirProdutoComposio1->setVisible(true);
    // The bulletin's group is shown in any case, but its controls are enabled only while the order
    // is not invoiced.
    HabilitaControles(refaturamento_->gbAdicionaItensBO, campo("SITUACAO_PED")->asString() != u"Faturado");
}
