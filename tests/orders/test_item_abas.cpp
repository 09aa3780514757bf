// The item editor's criteria and export tabs and its reservations, reached as a user reaches them: the
// demo order open in the order editor as the register's list opens it, "Altera" on its item.
#include "EditorDemoFixture.h"
#include "ItemEditorScript.h"
#include "ItemSideFixture.h"

#include "orders/item/CriteriosExpedicaoItem.h"
#include "orders/item/ExportacaoItem.h"
#include "orders/item/ReservasItemPedido.h"
#include "orders/item/TF_DigitacaoPedidoDetalheReservaCaixa.h"
#include "platform/Abort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using platform::ui::Answer;

namespace {

// Opens a demo order in the order editor and runs checks inside the modal item editor that
// "Altera" brings up. The order of calls matters: noItem, the dialogs and the message answers are
// queued on the script first, and alteraItem comes last, because its click sets the queued steps
// going. What a step sees is copied into local variables of the test and checked after the click
// returns. The step and the helpers reach the open order through the global
// F_DigitacaoPedidoDetalhe.
class ItemAbasTest : public EditorDemoTest {
protected:
    TF_DigitacaoPedidoDetalhe& abre(int seq) { return abreNoEditor(seq, hoje(), false, true); }
    // The item editor's run: its tabs open as on opening, then this; the item is left unchanged.
    static void noItem(basetest::Script& script, std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passo)
    {
        // passo is captured by value because the script runs this after noItem has returned, when
        // a reference to the parameter would dangle.
        otest::noItem(script, [passo](TF_DigitacaoPedidoDetalheProduto& f) {
            f.ConfiguraExportacao();
            f.AtualizaCriterios();
            f.AjustaCriterioFifo();
            f.AtualizaDadosReserva();
            passo(f);
            // Cancelled after the step, so the step itself can still read the item's record, as
            // the export test does with MODO_EMBARQUE.
            F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->cancel();
        });
    }
    static void alteraItem(TF_DigitacaoPedidoDetalhe& ed)
    {
        auto* altera = ed.findChild<QToolButton*>(QStringLiteral("B_Altera"));
        screentest::click(altera);
    }
};

} // namespace

TEST_F(ItemAbasTest, AUnitItemShowsItsCriteriaAndReservesBoxes)
{
    // The user sees the criteria tab, where the reserves are.
    fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1;"));
    TF_DigitacaoPedidoDetalhe& ed = abre(8962);
    basetest::Script script;
    QString faltamAntes, faltamDepois;
    int criterios = 0;
    // Starts at the opposite of the expected value, so the check below fails if the editor's step
    // never ran.
    bool abaExportacao = true;
    noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        abaExportacao = f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetExport));
        criterios = f.Criterios->Q_CriterioExpedicao->recordCount();
        EXPECT_TRUE(f.Criterios->rbDataProducao->isChecked());
        // The editor's own pointer and the criteria part's must be the same control, not two
        // alike.
        EXPECT_EQ(f.dbedtDestinoAbate, f.Criterios->dbedtDestinoAbate);
        EXPECT_TRUE(f.TabSheet2->isAncestorOf(f.Reservas));
        faltamAntes = f.Reservas->lblFaltamValor->text();
        // Opens the box dialog, so the click returns after the dialog queued below has selected
        // the boxes and closed. That is why the label can be read again on the next line.
        otest::clica(f.Reservas->B_AdicionaCaixa);
        faltamDepois = f.Reservas->lblFaltamValor->text();
    });
    // Queued after the item editor's step and still before the click on "Altera": the dialogs are
    // met in this order, the second from inside the first.
    script.modal([](QDialog& dialog) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheReservaCaixa&>(dialog);
        screentest::chooseContextMenuItem(d.GridSelecao, d.SelecionarTodos);
        screentest::click(d.B_Grava);
        return 1;
    });
    script.answer(Answer::Yes);
    alteraItem(ed);
    EXPECT_EQ(otest::itensMostrados(script), 1);
    EXPECT_FALSE(abaExportacao);
    EXPECT_EQ(criterios, 1);
    EXPECT_EQ(faltamAntes, "10");
    // 10 wanted less 6 reserved leaves 4, shown with two digits.
    EXPECT_EQ(faltamDepois, "04"); // six boxes in stock, each one unit
}

TEST_F(ItemAbasTest, AnIndirectExportItemShowsItsNotesAndIsShippedByHand)
{
    TF_DigitacaoPedidoDetalhe& ed = abre(8963);
    basetest::Script script;
    // Each flag starts at the value that would fail, so a step that did not run cannot pass.
    bool aba = false, notas = false, formaExpedicao = true;
    QString modo, recusa;
    noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        aba = f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheetExport));
        // Asks isHidden and not isVisible, because the export tab is not yet the current page and
        // a widget on a page not shown counts as invisible.
        notas = !f.gbNotaReferenciada->isHidden() && f.gbNotaReferenciada == f.Exportacao->gbNotaReferenciada;
        formaExpedicao = f.AdrockDBRadioGroup2->isEnabled();
        modo = F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName("MODO_EMBARQUE")->asString();
        f.PageControl1->setCurrentWidget(f.TabSheetExport);
        EXPECT_EQ(f.Exportacao->lblQuantExpt->text(), "100");
        EXPECT_EQ(f.Exportacao->Q_ItemPedidoExportacao->recordCount(), 1);
        // The refusal arrives as an Abort. It is caught here so that the step goes on to correct
        // the notes; otherwise it would leave the step before that.
        try {
            f.validaQuantidadeExpIndireta();
        } catch (const platform::Abort&) {
            recusa = "recusado";
        }
        // The notes are corrected, so that the editor may close.
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 100 "
                                     "WHERE ID_ITEM_PEDIDO_EXPORTACAO = 5901;"));
    });
    script.answer(Answer::Ok);
    alteraItem(ed);
    EXPECT_TRUE(aba);
    EXPECT_TRUE(notas);
    EXPECT_FALSE(formaExpedicao);
    EXPECT_EQ(modo, "B");
    EXPECT_EQ(recusa, "recusado");
    // The notes add up to 70 against the 100 of the item, so the check refuses; the UPDATE in the
    // step raises the exported quantity to 100.
    EXPECT_TRUE(script.last().text.contains("menor que a quantidade do item do Pedido! Quantidade exportada:70,"));
}
