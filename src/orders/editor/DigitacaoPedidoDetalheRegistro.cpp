// The editor and the order header record it works on: what the editor tells the header before each save,
// what it shows when the header has posted or consulted the registry, and the control it focuses when the
// header refuses one of its fields.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "orders/editor/ControlesEditor.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FocusRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

using platform::ui::setFocusIfCan;

// Three codes have their own text. Any other, an empty one and N included, falls to the last line.
// N is also the code that enables the manual release.
QString textoSituacaoSefaz(const QString& codigo)
{
    if (codigo == u"F")
        return QStringLiteral("HABILITADO PELO USUÁRIO");
    if (codigo == u"H")
        return QStringLiteral("HABILITADO");
    if (codigo == u"B")
        return QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!");
    return QStringLiteral("Não foi possível consultar...");
}

} // namespace

// Gives the header record the editor's item and delivery queries and its credit record, so the
// header's checks read the same rows the user sees. The delivery panel must already exist, since
// its query is taken here.
void TF_DigitacaoPedidoDetalhe::wireCabecalho()
{
    orders::PedidoCabecalho& c = Cabecalho;
    c.EditorAberto = true;
    c.Itens = Itens.Q_Item_Pedido;
    c.LocaisEntrega = entrega_->Q_LocalEntrega;
    c.Limites = &Credito;
    connect(&c, &orders::PedidoCabecalho::gravado, this, [this] { cabecalhoGravado(); });
    connect(&c, &orders::PedidoCabecalho::situacaoSefazConsultada, this, [this](const QString& codigo) {
        txtSituacaoConsultaSefaz->setText(textoSituacaoSefaz(codigo));
        // Only N opens the manual release. Each consultation sets the button again, so another
        // code also takes back a release offered earlier.
        btnHabilitaPedido->setEnabled(codigo == u"N");
    });
    connect(&c, &orders::PedidoCabecalho::remessaInativaSefaz, this,
            [this](bool inativa) { entrega_->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(inativa); });
}

// Copies the state of the screen into plain flags, so the header record can check itself without
// knowing the controls. The flags are true only for the moment of the call.
void TF_DigitacaoPedidoDetalhe::informaCabecalho()
{
    orders::PedidoCabecalho& c = Cabecalho;
    // isVisibleTo asks whether the panel would show within the editor, so the answer does not
    // depend on the editor window itself being on screen.
    c.ExibindoNumeroReservado = pnlNumeroReservado->isVisibleTo(this);
    c.TabelaPrecoHabilitada = B_TabelaPreco->isEnabled();
    c.ExibindoAbaExportacao = PageControl1->isTabVisible(PageControl1->indexOf(entrega_->Tab_Exp));
    c.ExibindoNotaDevolucao = entrega_->pnlNotaDevolucao->isVisibleTo(this);
    c.DataEntregaMarcada = entrega_->CheckBox1->isChecked();
}

void TF_DigitacaoPedidoDetalhe::Grava()
{
    // Must come before the inherited save, whose checks would otherwise use the flags of the
    // previous one. The release and the mix repricing also save through this method.
    informaCabecalho();
    TF_DetailGrid5::Grava();
}

// A saved header keeps its price table; without a delivery date to check the focus moves on.
void TF_DigitacaoPedidoDetalhe::cabecalhoGravado()
{
    DBEdit5->setEnabled(false);
    platform::ui::setControlColor(DBEdit5, platform::ui::clBtnFace());
    // The next informaCabecalho reads this button, so from here on the header is told that the
    // price table is not open to change.
    B_TabelaPreco->setEnabled(false);
    if (entrega_->CheckBox1->isChecked())
        return;
    // Each control is tried only when the one before could not take the focus, with the tab
    // control as the last resort.
    if (!setFocusIfCan(DBEdit1) && !setFocusIfCan(dbEquipeVenda) && !setFocusIfCan(Panel_AgenteCliente))
        setFocusIfCan(PageControl1);
}

// The header names the refused field by its column, and a column not listed here leaves the focus
// where it is.
void TF_DigitacaoPedidoDetalhe::focusRefusedField(const QString& field)
{
    if (field == u"SEQUENCIAL_CATEGORIA_PEDIDO") {
        setFocusIfCan(DBEdit3);
    } else if (field == u"CODIGO_EQUIPE_VENDA") {
        setFocusIfCan(dbEquipeVenda);
    } else if (field == u"CODIGO_ENTIDADE_REPRESENTANTE") {
        if (!setFocusIfCan(DBEdit1))
            setFocusIfCan(PageControl1);
    } else if (field == u"ID_ESPECIE_COBRANCA") {
        // A disabled control cannot take the focus, so the field is enabled and recoloured first.
        DBEdit11->setEnabled(true);
        platform::ui::setControlColor(DBEdit11, platform::ui::clWindow());
        setFocusIfCan(DBEdit11);
    } else if (field == u"SEQUENCIAL_PORTO") {
        // The page is brought to the front first, because a control on a hidden page cannot take
        // the focus.
        PageControl1->setCurrentWidget(entrega_->Tab_Exp);
        setFocusIfCan(entrega_->DBEdit14);
    } else if (field == u"NOTA_DEVOLUCAO") {
        setFocusIfCan(entrega_->DBNotaDevolucao);
    } else if (field == u"DATA_ENTREGA") {
        // The box is ticked through its click handler before the focus moves, since the date
        // belongs to a ticked box.
        orders::editor::marca(entrega_->CheckBox1, true, [this] { entrega_->CheckBox1Click(); });
        setFocusIfCan(entrega_->AdrockDBDateTimeEdit1);
    }
}
