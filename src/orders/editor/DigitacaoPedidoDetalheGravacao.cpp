// Saving the order, leaving the editor and changing tabs.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/OrigemPedido.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

using orders::OrigemPedido;

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

} // namespace

// ---- saving ----

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(int Flag)
{
    // Any flag other than 0 makes the call do nothing.
    if (Flag != 0)
        return;
    platform::data::Query& obs = *Cabecalho.Q_Observacoes;
    // Only an edit under way is posted; in any other dataset state the call leaves the
    // observations alone.
    if (obs.state() == platform::data::DatasetState::Edit)
        obs.post();
}

// The order of steps matters: the distribution row still being edited is posted first, then the
// checks run, then the question about closing the order, and the base's save comes last. A check
// that refuses throws, so nothing after it runs and the header is not saved.
void TF_DigitacaoPedidoDetalhe::B_GravaClick()
{
    if (distribuicao_->Q_ItemDistribuicaoRede->state() == platform::data::DatasetState::Edit)
        distribuicao_->Q_ItemDistribuicaoRede->post();
    // The flag returns to its earlier value on every way out, including the abort of a refused
    // check.
    const QScopedValueRollback<bool> gravando(GravandoPedido, true);
    ValidaValorMinimoEspecie();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    perguntaFecharPedido();
    // The base's save: the typed field first, then header and observations in one transaction; the
    // editor is then asked to close.
    TF_DetailGrid5::B_GravaClick();
}

// ---- leaving ----

void TF_DigitacaoPedidoDetalhe::B_SairClick()
{
    platform::data::Query& obs = *Cabecalho.Q_Observacoes;
    if (Cabecalho.PedidoFilhoDistribuicao() && obs.isEditing())
        obs.post();
    // Both flags are set before the base is called, because its exit may lead into the closing
    // handlers below, which work with the same flags.
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick();
}

// Two stages decide. FormCloseQuery may veto first, and only then does FormClose run, which can
// still keep the editor open. A false from either stage means the editor stays.
bool TF_DigitacaoPedidoDetalhe::onCloseQuery()
{
    bool podeFechar = true;
    FormCloseQuery(podeFechar);
    if (!podeFechar)
        return false;
    bool fecha = true;
    FormClose(fecha);
    return fecha;
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(bool& CanClose)
{
    sair = true;
    const QScopedValueRollback<bool> gravando(GravandoPedido, true);
    // A closed order skips the checks below. Its answer is permiteFechar, which
    // ValidaPedidoCliente sets to true when it accepts a number and to false when it refuses one.
    if (campo("FECHADO")->asInteger() == 1) {
        CanClose = permiteFechar;
        return;
    }
    // A refusal of either check aborts (the editor stays open); a check that passes lets the next run.
    ValidaValorMinimoEspecie();
    ValidaPedidoCliente();
    if (Cabecalho.origem == OrigemPedido::Boletim && Itens.Q_Item_Pedido->isActive()
        && !Itens.Q_Item_Pedido->isEmpty()) {
        // An unsaved edit of the current item is dropped before the scan moves the cursor off it.
        Itens.Q_Item_Pedido->cancel();
        for (Itens.Q_Item_Pedido->first(); !Itens.Q_Item_Pedido->eof(); Itens.Q_Item_Pedido->next()) {
            if (Itens.Q_Item_Pedido->fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat() > 0)
                continue;
            // The question comes at most once: the first item without a positive unit value
            // triggers it, and both answers leave the method. If all items have a price, the loop
            // ends and CanClose keeps the value it came with.
            const platform::ui::Answer resposta = platform::ui::messageBox(
                QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                               "Deseja continuar?"),
                platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo);
            if (resposta != platform::ui::Answer::Yes) {
                CanClose = false;
                return;
            }
            const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
            // The three deletions share one transaction and are committed together after the last.
            // An error in one of them skips the commit and leaves this method as an exception.
            platform::data::TransactionScope tx(Data_Base(), platform::data::TransactionScope::Nested::TakeOver);
            for (const char* sql :
                 {orders::editor::kExcluiRefaturamentoBoletim, orders::editor::kExcluiRefaturamentoItens,
                  orders::editor::kExcluiRefaturamentoPedido})
                frame::execQuery(lit(sql), {{"SEQUENCIAL_PEDIDO", pedido}});
            tx.commit();
            return;
        }
    }
}

void TF_DigitacaoPedidoDetalhe::FormClose(bool& Fecha)
{
    // With exibeMensagem off nothing is asked, and Fecha keeps the value the caller passed in.
    if (exibeMensagem) {
        platform::data::Query& obs = *Cabecalho.Q_Observacoes;
        // The header counts as changed when it has cached updates or when its current record was
        // altered. In both cases the base's own closing handles the question.
        const bool cabecalhoAlterado = MainTable->updatesPending() || RegistroAlterado(MainTable);
        // Observations typed alone (the order of a denied invoice) would otherwise be dropped without a word.
        if (!cabecalhoAlterado && !NO_Update && RegistroAlterado(&obs))
            perguntaAoFechar(siLang_F_DetailGrid5->str(QStringLiteral("IDS_1")), Fecha);
        else
            TF_DetailGrid5::FormClose(Fecha);
    }
    if (!Fecha)
        return;
    // Reached only once the closing is settled, so an editor that stays open does not run the
    // automatic closing of the order.
    ValidaFecharAutomatico();
    const OrigemPedido origem = Cabecalho.origem;
    if (origem == OrigemPedido::Cadastro) {
        sair = true;
        // Ready for the next order shown in the same editor.
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(b_representante),
                           static_cast<QWidget*>(DBEdit4), static_cast<QWidget*>(B_Cliente)})
            w->setEnabled(true);
    } else if (origem == OrigemPedido::Boletim) {
        sair = true;
    }
}

// The customer's order number that the company requires once the order has items.
bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    // When the company does not require the number, or the order has no items yet, the check
    // passes without touching sair or permiteFechar.
    if (Cabecalho.vExigeInfPedidoCompraXML != 1
        || Itens.QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->asFloat()) <= 0)
        return true;
    // Moving the focus out of the edit lets the text just typed reach the field before it is read
    // below.
    if (entrega_->DBEdit12->hasFocus())
        focusNextChild();
    const QString numero = campo("PEDIDO_CLIENTE")->asString().trimmed();
    // Blanks are trimmed first, so " S/N " is refused in the same way as an empty field.
    if (!numero.isEmpty() && numero != u"S/N") {
        sair = true;
        permiteFechar = true;
        return true;
    }
    platform::ui::messageBox(
        QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
        MsgKind::Error, MsgButtons::Ok);
    // The flags are set before the throw, so a later closing attempt finds them. The method either
    // returns true or throws; it has no path that returns false, which is why its callers ignore
    // the result.
    sair = false;
    permiteFechar = false;
    throw platform::Abort();
}

// ---- tabs ----

void TF_DigitacaoPedidoDetalhe::PageControl1Change()
{
    PageControl1->setFocus();
    // A manifest's order keeps its observations as the opening left them.
    const OrigemPedido origem = Cabecalho.origem;
    if (editaPedidoInteiro(origem)) {
        // The two memos stay editable only while the order has no invoicing date.
        const bool naoFaturado = campo("DATA_FATURAMENTO")->isNull();
        DBMemo5->setEnabled(naoFaturado);
        DBMemo2->setEnabled(naoFaturado);
    }
    // The contents of these two tabs are loaded when the tab is shown, so coming back to the
    // commission tab reads its entries again.
    if (PageControl1->currentWidget() == distribuicao_->tabDistribuicaoRede) {
        distribuicao_->abaExibida();
    } else if (PageControl1->currentWidget() == tabComissao) {
        abreComissao();
    }
    HabilitaObservacoesPedidoFilho();
}
