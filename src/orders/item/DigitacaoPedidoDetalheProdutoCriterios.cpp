// The item's shipping criteria, export notes and box and pallet reservations: the two tabs take their
// contents from CriteriosExpedicaoItem, ExportacaoItem and ReservasItemPedido.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/CriteriosExpedicaoItem.h"
#include "orders/item/ExportacaoItem.h"
#include "orders/item/ReservasItemPedido.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The form's placeholder gives way to the tab's own control under the same name.
template <class T>
void troca(T*& controle, T* proprio)
{
    // After the swap the form's member and the tab's member name the same control, so code that
    // uses the form's name reaches the tab's control. The old control must go before its pointer
    // is overwritten, or nothing here could delete it.
    delete controle;
    controle = proprio;
}

} // namespace

// Must run before the other methods here, which use Criterios, Reservas and Exportacao without a
// null test.
void TF_DigitacaoPedidoDetalheProduto::montaAbasCriterioExportacao()
{
    platform::data::Dataset* itemPedido = Itens.Q_Item_Pedido;

    Criterios = new CriteriosExpedicaoItem(pnlCriterioExpedicao);
    Criterios->ligaItem(itemPedido);
    Criterios->GravaItem = [this] { gravaItemEmEdicao(); };
    troca(pnlDesativarValidacaoOrdemVenda, Criterios->pnlDesativarValidacaoOrdemVenda);
    troca(Label28, Criterios->Label28);
    troca(dbedtDestinoAbate, Criterios->dbedtDestinoAbate);
    troca(btnDestinoAbate, Criterios->btnDestinoAbate);
    troca(DBText15, Criterios->DBText15);
    auto* criterio = new QVBoxLayout(pnlCriterioExpedicao);
    criterio->setContentsMargins(0, 0, 0, 0);
    criterio->addWidget(Criterios);

    Reservas = new ReservasItemPedido(TabSheet2);
    Reservas->Item = itemPedido;
    auto* aba = new QVBoxLayout(TabSheet2);
    // Adding the criteria panel to this layout makes TabSheet2 its parent; the equal stretch of 1
    // shares the height between it and the reservations.
    aba->addWidget(pnlCriterioExpedicao, 1);
    aba->addWidget(Reservas, 1);

    Exportacao = new ExportacaoItem(TabSheetExport);
    Exportacao->ligaItem(itemPedido);
    Exportacao->GravaItem = [this] { gravaItemEmEdicao(); };
    Exportacao->FocaEditAposMensagem = [this] { FocaEditAposMensagem(); };
    // Deleted before troca() deletes the group: in the other order Qt would destroy the panel with
    // its parent, and this line would delete it a second time.
    delete Panel5expindireta; // a child of the group it gives way to
    Panel5expindireta = Exportacao->Panel5expindireta;
    troca(gbNotaReferenciada, Exportacao->gbNotaReferenciada);
    auto* exportacao = new QVBoxLayout(TabSheetExport);
    exportacao->addWidget(Exportacao);

    platform::ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (exportacaoVisivel())
            Exportacao->AtualizaRotulos();
    });
}

// Handed to the criteria and export tabs as their GravaItem callback; with no table, or one that
// is not being edited, it does nothing.
void TF_DigitacaoPedidoDetalheProduto::gravaItemEmEdicao()
{
    if (!MainTable || !MainTable->isEditing())
        return;
    // The class name in the call picks the base's Grava(), even where this form has its own.
    TF_DetailGrid5::Grava();
    Altera();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterios() { Criterios->AtualizaCriterios(); }

void TF_DigitacaoPedidoDetalheProduto::AjustaCriterioFifo() { Criterios->AjustaCriterioFifo(); }

// An indirect export is shipped by hand: the shipping mode is "Manual" and stays so.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao()
{
    const ExportacaoItem::Configuracao c = Exportacao->ConfiguraExportacao(
        Cabecalho.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->value());
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetExport), c.aba);
    if (!c.indireta)
        return;
    // The field is written only while the item is being edited, but the choice below is locked
    // either way.
    if (Itens.Q_Item_Pedido->isEditing())
        Itens.Q_Item_Pedido->fieldByName(QStringLiteral("MODO_EMBARQUE"))->setValue(QStringLiteral("B"));
    AdrockDBRadioGroup2->setEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta()
{
    // With the referenced note out of sight there is nothing to check, so B_NovoClick,
    // B_GravaClick and FormClose can call this for an ordinary item too.
    if (!notaReferenciadaVisivel())
        return;
    // The argument is true for an order whose FECHADO is not 0.
    Exportacao->validaQuantidadeExpIndireta(Cabecalho.MainTable->fieldByName(QStringLiteral("FECHADO"))->asInteger()
                                            != 0);
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() { Reservas->AtualizaDadosReserva(); }
