// Product cuts, driven from the order editor's buttons: the cut dialog's refusals and what a cut writes, the
// expedition check, and the cut list's filters, discard and reclaim with the credit checks.
#include "EditorFieldsFixture.h"

#include "base/TNumEdit.h"
#include "orders/cortes/TF_DigitacaoPedidoCorteProduto.h"
#include "orders/cortes/TF_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// The cut list's turn in a script: `corpo` runs on the list while it is shown, which then closes.
platform::ui::DialogScript::ModalRun naLista(std::function<void(TF_DigitacaoPedidoListaCortesProdutos&)> corpo)
{
    // The cast is unchecked, so an entry built here has to be queued where the cut list is the
    // next dialog to open; the cut dialog needs its own lambda. The body is moved into the
    // returned closure and outlives this call, but what the body captures by reference must still
    // be alive when the button is clicked.
    return [corpo = std::move(corpo)](QDialog& dialogo) {
        corpo(static_cast<TF_DigitacaoPedidoListaCortesProdutos&>(dialogo));
        return 0;
    };
}

} // namespace

// Fixture for cuts made on orders of company 1. A test writes orders, items and stock straight to
// the database, opens the editor, queues what the script should do with each coming dialog, and
// then clicks a toolbar button. Results are read back from ITEM_PEDIDO with coluna, or from the
// list's own datasets and grids while it is shown.
class CortesTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // The call log is what the replication check later reads. In the script below the product
        // update comes after the insert, so product 3 is renumbered with the others: codes become
        // 101, 102 and 103, and material codes 71, 72 and 73. The stock rows depend on those
        // material codes.
        fx.recordCalls();
        // Product 3 has no stock rows; codes are numbers, as the list sorts them.
        fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1;"
                      "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
                      "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (3, 'P3', 'Costela', 'KG', 1);"
                      "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '10' || SEQUENCIAL_PRODUTO, "
                      "DESCRICAO = DESCRICAO_FATURAMENTO, CODIGO_MATERIAL = 70 + SEQUENCIAL_PRODUTO;");
    }
    // Gives a product its balance in warehouse 1 of company 1, in boxes and in kilos: estoque(1,
    // 30, 300) is 30 boxes of 10 kg. The material code must follow the 70 + product rule of SetUp.
    // A product with a zero balance is not the same as one with no row: the first is still listed,
    // the second is left out.
    void estoque(int produto, double caixas, double peso)
    {
        fx.insert("TORVA_MAT.SALDO_DISPONIVEL_PRODUCAO", {{"CODIGO_EMPRESA", 1},
                                                          {"CODIGO_ALMOXARIFADO", 1},
                                                          {"CODIGO_MATERIAL", 70 + produto},
                                                          {"SEQUENCIAL_PRODUTO", produto},
                                                          {"QTDE_DISPONIVEL_PRODUCAO", caixas},
                                                          {"PESO_DISPONIVEL_PRODUCAO", peso}});
    }
    // A pending cut of an item: weight items of product 1 with 10 kg boxes, unit items of product 2.
    void cortado(int seq, int pedido, double corte, const otest::Valores& extra = {})
    {
        // Defaults first, then the caller's values over them, so a test names only what differs.
        // The quantity left on the item is worked out from the argument, 100 - corte: a cut of 25
        // leaves 75. Overriding QUANTIDADE_ORIGINAL or QUANTIDADE_CORTE through extra would not
        // move that quantity, and the three would no longer add up.
        otest::Valores v{{"QUANTIDADE_CORTE", corte},     {"QUANTIDADE_RESGATADA", 0}, {"PESO_MEDIO_ESTOQUE", 10},
                         {"QUANTIDADE_ORIGINAL", 100},    {"DATA_CORTE", hoje},        {"USUARIO_CORTE", "TESTE"},
                         {"JUSTIFICATIVA_CORTE", "Falta"}};
        otest::sobrepoe(v, extra);
        item(seq, pedido, 100 - corte, 10, v);
    }
    // Reads the stored item, not the editor's dataset, so it shows what was really written. The
    // name goes into the SELECT as it is, which lets a caller pass an expression such as
    // TRUNC(DATA_CORTE).
    QVariant coluna(int item, const char* nome)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                         .arg(QLatin1String(nome))
                         .arg(item));
    }
    // A modal dialog opens and closes inside this click, so the script's entries must be queued
    // before it, and the checks after it see the finished operation.
    void clica(const char* botao) { screentest::click(c<QToolButton>(botao)); }
    // The cut dialog: the quantity and the reason typed, then "&Cortar Produto".
    static void corta(TF_DigitacaoPedidoCorteProduto& d, const QString& quantidade, const QString& justificativa)
    {
        // The refusal test calls this several times on one dialog, so the old text has to go each
        // time: selecting all makes the typed quantity replace the previous one, and the memo is
        // cleared. Without that, "25" typed after "0" would be added to it.
        d.nedtQtdeCortar->setFocus();
        d.nedtQtdeCortar->selectAll();
        screentest::type(d.nedtQtdeCortar, quantidade);
        d.mmJustificativa->clear();
        screentest::type(d.mmJustificativa, justificativa);
        screentest::click(d.btnCortarProduto);
    }
    QStringList pendentes(TF_DigitacaoPedidoListaCortesProdutos& d, const char* campo)
    {
        // Values come in the order of the list, by product code, not by item number. The
        // using-declaration below is needed for this call: the fixture's own coluna(int, ...)
        // hides the inherited overload that reads a dataset.
        return coluna(*d.Q_Pendentes, campo);
    }
    using OrdersTest::coluna;
    // Ticks a row through the grid's model with the check-state role, as its check box would. The
    // row is a zero-based position in the sorted list, so a test has to know the order: with items
    // of products 1 and 2, row 1 is the one of product 2.
    static void marca(TF_DigitacaoPedidoListaCortesProdutos& d, int row)
    {
        platform::ui::DatasetModel* m = d.cxGridPendentes->datasetModel();
        m->setData(m->index(row, m->columnOf("FLAG")), Qt::Checked, Qt::CheckStateRole);
    }
};

TEST_F(CortesTest, TheCutDialogRefusesThenCutsTheCurrentItemInReplicationMode)
{
    pedido(10);
    item(501, 10, 100, 10,
         {{"QUANTIDADE_ORIGINAL", 100},
          {"QUANTIDADE_CORTE", 0},
          {"SEQUENCIAL_PRODUTO", 2},
          {"TIPO_UNIDADE_MEDIDA", "U"}});
    abreEditor(10, "CA");
    // Each row breaks one rule and keeps the others, so the message shows which check refused it:
    // zero quantity with a reason, a good quantity without a reason, and 101 against an original
    // of 100.
    struct Recusa {
        const char* quantidade;
        const char* justificativa;
        const char* mensagem;
        MsgKind tipo;
    } recusas[] = {
        {"0", "Sem estoque", "A quantidade à cortar deve ser maior que zero!", MsgKind::Information},
        {"25", "", "A Justificativa deve ser preenchida!", MsgKind::Information},
        {"101", "Sem estoque",
         "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!",
         MsgKind::Warning},
    };
    screentest::Script script;
    // The whole conversation happens in one showing of the dialog: three refusals leave it open,
    // and the fourth try, 25 with a reason, closes it. The unit item accepts no decimals, unlike
    // the weight item of the next test, which takes three.
    script.modal([&](QDialog& dialogo) {
        auto& d = static_cast<TF_DigitacaoPedidoCorteProduto&>(dialogo);
        EXPECT_EQ(d.windowTitle(), "Cortar Produto do Pedido");
        EXPECT_EQ(d.lblProduto->text(), "102 - Caixa");
        EXPECT_EQ(d.lblQuantidadeOriginal->text(), "100 UNIDADE");
        EXPECT_EQ(d.nedtQtdeCortar->Decimals(), 0);
        for (const Recusa& r : recusas) {
            corta(d, QString::fromUtf8(r.quantidade), QString::fromUtf8(r.justificativa));
            EXPECT_EQ(script.last().text, QString::fromUtf8(r.mensagem));
            EXPECT_EQ(script.last().kind, r.tipo);
            EXPECT_TRUE(d.isVisible()) << r.quantidade;
        }
        corta(d, "25", "Cliente reduziu");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    // One OK for each refusal message. They are queued after the modal entry because the messages
    // appear while the cut dialog is already open, and the count comes from the table, so a new
    // row needs no change here.
    for (size_t i = 0; i < std::size(recusas); ++i)
        script.answer(Answer::Ok);
    // Emptied just before the click, so that the routines found later were called by the cut and
    // not by the set-up or by opening the editor. The check expects one pair: replication mode
    // switched on and off again.
    fx.session().execSql(QStringLiteral("DELETE FROM SUITEDB_CALL_LOG"));
    clica("btnCortarProdutoPedido");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(F_DigitacaoPedidoCorteProduto);

    // 100 - 25 leaves 75 to ship, so the item is not marked as shipped; only a quantity that
    // reaches zero does that.
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE").toDouble(), 75);
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE_CORTE").toDouble(), 25);
    EXPECT_EQ(coluna(501, "QUANTIDADE_RESGATADA").toInt(), 0);
    EXPECT_EQ(coluna(501, "EXPEDIDO").toInt(), 0);
    EXPECT_EQ(coluna(501, "USUARIO_CORTE").toString(), "TESTE");
    EXPECT_EQ(coluna(501, "JUSTIFICATIVA_CORTE").toString(), "Cliente reduziu");
    // Both sides are cut to the day and both come from the database clock, so neither the time of
    // day nor the test machine's date matters.
    EXPECT_EQ(coluna(501, "TRUNC(DATA_CORTE)").toDouble(), valor("SELECT TRUNC(SYSDATE) FROM DUAL").toDouble());
    EXPECT_EQ(
        valor("SELECT GROUP_CONCAT(ROUTINE, ' ') FROM SUITEDB_CALL_LOG WHERE ROUTINE LIKE 'TORVA.PKG_RPL%'").toString(),
        "TORVA.PKG_RPL.ENABLE_REPLICATION_MODE TORVA.PKG_RPL.DISABLE_REPLICATION_MODE");
    // Committed, and the editor shows the cut item.
    EXPECT_FALSE(fx.session().inTransaction());
    EXPECT_EQ(coluna(*F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido, "QUANTIDADE"), QStringList({"75"}));
}

TEST_F(CortesTest, ExactlyWhatIsLeftOfTheOriginalMayBeCutAndAQuantityLoweredByHandEndsAtZeroShipped)
{
    // The limit is what remains of the original, not the quantity now on the item: 100.3 - 40.1 =
    // 60.2 may be cut although only 30 is left. Taking 60.2 from 30 would give -30.2, so the
    // quantity stops at 0 and the item counts as shipped.
    pedido(10);
    // The original 100.3 kg, 40.1 already cut, and the quantity lowered by hand to 30.
    item(501, 10, 30, 10, {{"QUANTIDADE_ORIGINAL", 100.3}, {"QUANTIDADE_CORTE", 40.1}, {"QUANTIDADE_RESGATADA", 12}});
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal([&](QDialog& dialogo) {
        auto& d = static_cast<TF_DigitacaoPedidoCorteProduto&>(dialogo);
        EXPECT_EQ(d.nedtQtdeCortar->Decimals(), 3);
        EXPECT_EQ(d.lblQuantidade->text(), "30,000 QUILOS");
        // Typed here without corta, which would click the button, because this test cuts with
        // Enter. The comma is the decimal separator.
        screentest::type(d.nedtQtdeCortar, "60,2");
        screentest::type(d.mmJustificativa, "Pedido reduzido");
        // Enter in the memo cuts once both are given.
        screentest::press(d.mmJustificativa, Qt::Key_Return);
        return 0;
    });
    clica("btnCortarProdutoPedido");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE").toDouble(), 0);
    // 40.1 + 60.2 has no exact binary form, so the sum is compared within a tolerance.
    EXPECT_NEAR(coluna(501, "QUANTIDADE_CORTE").toDouble(), 100.3, 1e-9);
    EXPECT_EQ(coluna(501, "QUANTIDADE_RESGATADA").toInt(), 12); // what was reclaimed stays counted
    EXPECT_EQ(coluna(501, "EXPEDIDO").toInt(), 1);
}

TEST_F(CortesTest, AnItemInExpeditionIsRefusedBeforeTheDialog)
{
    pedido(10);
    item(501, 10, 4, 50, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE_ORIGINAL", 4}});
    abreEditor(10, "CA");
    // Expedition starts while the order is on the screen.
    fx.execScript(
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 501);");
    // No modal entry is queued, only an OK. Exactly one dialog shown, the warning, means the cut
    // dialog did not open. As the lot row was written after the editor had loaded, the check has
    // to ask the database at the click and cannot rely on the loaded item.
    screentest::Script script;
    script.answer(Answer::Ok);
    clica("btnCortarProdutoPedido");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("ATENÇÃO: O produto 102 - Caixa encontra-se em expedição! Não será "
                                                 "possível realizar o corte de produtos."));
}

// Of the six cuts, only 501 and 511 are pending. 512 drops out for having no stock row, 513
// because all 6 were reclaimed, 514 because it was discarded, and 521 because it belongs to
// customer 2. The list covers the customer's other orders too, until the filter narrows it to the
// open one.
TEST_F(CortesTest, TheListShowsTheCustomersPendingCutsWithStockAndTheDiscardedOnes)
{
    pedido(10);
    pedido(11);
    pedido(12, {{"CODIGO_CLIENTE", 2}});
    cortado(501, 10, 25);                                                           // 25 kg = 3 boxes
    cortado(511, 11, 4, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}}); // another order
    cortado(512, 11, 5, {{"SEQUENCIAL_PRODUTO", 3}});                               // no stock rows
    cortado(513, 11, 6, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE_RESGATADA", 6}});
    cortado(514, 11, 2,
            {{"SEQUENCIAL_PRODUTO", 2},
             {"TIPO_UNIDADE_MEDIDA", "U"},
             {"DATA_DESCARTE", hoje},
             {"USUARIO_DESCARTE", "TESTE"}});
    cortado(521, 12, 7); // another customer
    estoque(1, 30, 300);
    estoque(2, 8, 160);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        EXPECT_EQ(d.windowTitle(), "Lista de Cortes de Produtos");
        EXPECT_EQ(d.pgcCortes->currentWidget(), d.tsPendentes);
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"501", "511"}));
        // Boxes are rounded up: 25 kg in boxes of 10 kg is 2.5, shown as 3, while the weight stays
        // at the 25 kg cut. The unit item goes the other way, 4 boxes at its own average of 10 kg
        // giving 40; the stock's average, 160 kg over 8 boxes, would have given 80.
        EXPECT_EQ(pendentes(d, "QTDE_CORTE"), QStringList({"3", "4"}));
        EXPECT_EQ(pendentes(d, "PESO_CORTE"), QStringList({"25", "40"}));
        EXPECT_EQ(pendentes(d, "CODIGO_UNIDADE_MEDIDO"), QStringList({"KG", "UN"}));
        EXPECT_EQ(pendentes(d, "NUMERO_PEDIDO"), QStringList({"10", "11"}));
        // Product 1 is sold by the kilo: 25 kg at 10; product 2 by its unit: 4 boxes at 10.
        EXPECT_EQ(pendentes(d, "VALOR_TOTAL_ITEM"), QStringList({"250", "40"}));
        EXPECT_EQ(d.cxGridPendentes->cellText(0, "PESO_CORTE"), "25,000");
        // The footer adds the boxes of both rows, 3 + 4.
        EXPECT_EQ(d.cxGridPendentes->summaryText(0), "7");
        EXPECT_EQ(coluna(*d.Q_Descartados, "QTDE_CORTE"), QStringList({"2"}));
        EXPECT_TRUE(d.btnRecuperar->isEnabled());

        // The second option keeps the open order's cuts only. It applies to both tabs: the
        // discarded cut 514 is of order 11, so that list becomes empty as well.
        auto* meuPedido = d.rdgTipoFiltro->findChildren<QRadioButton*>().at(1);
        screentest::clickAt(meuPedido, QPoint(8, meuPedido->height() / 2)); // on its circle
        EXPECT_EQ(d.rdgTipoFiltro->itemIndex(), 1);
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"501"}));
        EXPECT_TRUE(d.Q_Descartados->isEmpty());
    }));
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(CortesTest, DiscardingWritesWhoAndWhenAfterTheQuestionAndTheCutNeverReturns)
{
    pedido(10);
    cortado(501, 10, 25);
    cortado(502, 10, 4, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    estoque(1, 30, 300);
    estoque(2, 8, 160);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        screentest::click(d.btnDescartar);
        EXPECT_EQ(script.last().text, "Não há itens selecionados para realizar o descarte!");
        marca(d, 1);
        screentest::click(d.btnDescartar); // No: nothing changes
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"501", "502"}));
        // The tick survives the No, so the same row is discarded without being ticked again.
        screentest::click(d.btnDescartar); // Yes
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"501"}));
        EXPECT_EQ(coluna(*d.Q_Descartados, "QTDE_CORTE"), QStringList({"4"}));
    }));
    script.answer(Answer::Ok).answer(Answer::No).answer(Answer::Yes);
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[2].text, "Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                                      "resgatado. Confirma Operação?");
    EXPECT_EQ(coluna(502, "USUARIO_DESCARTE").toString(), "TESTE");
    EXPECT_FALSE(coluna(502, "DATA_DESCARTE").isNull());
    // The row that was not ticked must keep its cut pending.
    EXPECT_TRUE(coluna(501, "DATA_DESCARTE").isNull());
}

// Three outcomes in one pass. The unit cut of 4 is covered by stock and goes onto the first item
// of that product, 20 + 4 = 24, leaving the second at 7. The weight cut needs 3 boxes but finds 2.
// The third finds none and stays as it was, without stopping the others.
TEST_F(CortesTest, ReclaimingRaisesTheOpenOrderByWhatTheStockCoversAndLeavesRowsWithoutStockOut)
{
    pedido(10);
    pedido(11);
    item(501, 10, 20, 10, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}}); // raised by 4
    item(502, 10, 7, 10, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});  // a second one: not
    cortado(511, 11, 4, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});   // stock covers it
    cortado(512, 11, 25, {{"MODO_EMBARQUE", "B"}, {"VALOR_UNITARIO_TABELA", 11}});    // 3 boxes, 2 in stock
    cortado(513, 11, 5, {{"SEQUENCIAL_PRODUTO", 3}});                                 // none in stock
    estoque(1, 2, 20);
    estoque(2, 10, 200);
    // A row with zero stock is needed here: with no row at all, the cut would not be listed and
    // could not be ticked.
    estoque(3, 0, 0);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        screentest::click(d.btnRecuperar);
        EXPECT_EQ(script.last().text, "Não há itens selecionados para recuperar!");
        screentest::click(d.btnSelecionarTodos);
        EXPECT_EQ(pendentes(d, "FLAG"), QStringList({"1", "1", "1"}));
        screentest::click(d.btnRecuperar);
        EXPECT_FALSE(d.isVisible());
    }));
    script.answer(Answer::Ok);
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);

    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE").toDouble(), 24);
    EXPECT_DOUBLE_EQ(coluna(502, "QUANTIDADE").toDouble(), 7);
    EXPECT_DOUBLE_EQ(coluna(511, "QUANTIDADE_RESGATADA").toDouble(), 4);
    EXPECT_DOUBLE_EQ(coluna(512, "QUANTIDADE_RESGATADA").toDouble(), 2);
    EXPECT_DOUBLE_EQ(coluna(513, "QUANTIDADE_RESGATADA").toDouble(), 0);
    // The weight item comes in as a new item: two of its three boxes' share of the 25 kg.
    const auto novo = fx.session().selectValue(
        "SELECT QUANTIDADE || ' ' || TIPO_UNIDADE_MEDIDA || ' ' || MODO_EMBARQUE || ' ' || VALOR_UNITARIO_TABELA "
        "FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10 AND SEQUENCIAL_PRODUTO = 1");
    EXPECT_TRUE(novo.toString().startsWith("16.66")) << novo.toString().toStdString();
    EXPECT_TRUE(novo.toString().endsWith(" P B 11")) << novo.toString().toStdString();
    // The two items the order had plus the new one, in the editor's own dataset, which shows that
    // it was reloaded after the reclaim.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->recordCount(), 3);

    // The unit cut reclaimed in full leaves the list; the partial one stays.
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"512", "513"}));
    }));
    clica("btnListaCortesProdutos");
}

TEST_F(CortesTest, ReclaimingTakesOnlyWhatIsLeftOfACutSoTheSameGoodsNeverComeTwice)
{
    pedido(10);
    pedido(11);
    item(501, 10, 20, 10, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    cortado(511, 11, 5, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}}); // 5 boxes, 3 in stock
    cortado(512, 11, 25);                                                           // 25 kg = 3 boxes
    estoque(1, 10, 100);
    estoque(2, 3, 60);
    abreEditor(10, "CA");
    screentest::Script script;
    const auto recupera = [&](const QStringList& listados, const QStringList& caixas) {
        // One round: check what is listed, tick everything and reclaim. Capturing the expected
        // lists by reference is fine because the dialog runs inside the click below, before this
        // helper returns.
        script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
            EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), listados);
            EXPECT_EQ(pendentes(d, "QTDE_CORTE"), caixas);
            screentest::click(d.btnSelecionarTodos);
            screentest::click(d.btnRecuperar);
        }));
        clica("btnListaCortesProdutos");
        EXPECT_EQ(script.pending(), 0);
    };
    // First round: the unit cut gets the 3 boxes in stock, 20 + 3 = 23, and 2 stay pending. The
    // weight cut is covered in full, so the item receives the exact 25 kg and not 3 boxes of 10.
    // QUANTIDADE_RESGATADA counts boxes even for a weight item, so it reads 3.
    recupera({"512", "511"}, {"3", "5"}); // by product code
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE").toDouble(), 23);
    EXPECT_DOUBLE_EQ(coluna(511, "QUANTIDADE_RESGATADA").toDouble(), 3);
    EXPECT_DOUBLE_EQ(coluna(512, "QUANTIDADE_RESGATADA").toDouble(), 3);
    EXPECT_DOUBLE_EQ(valor("SELECT QUANTIDADE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10 "
                           "AND SEQUENCIAL_PRODUTO = 1")
                         .toDouble(),
                     25);

    // The weight cut reclaimed in full has left the list; the unit cut shows the 2 boxes left of it, which
    // are all that a larger stock brings.
    fx.execScript(
        "UPDATE TORVA_MAT.SALDO_DISPONIVEL_PRODUCAO SET QTDE_DISPONIVEL_PRODUCAO = 5 WHERE SEQUENCIAL_PRODUTO = 2;");
    // Stock is now 5, but only 5 - 3 = 2 are left of the cut, so the item ends at 23 + 2 = 25.
    // Offering the whole cut again would have brought it to 28.
    recupera({"511"}, {"2"});
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE").toDouble(), 25);
    EXPECT_DOUBLE_EQ(coluna(511, "QUANTIDADE_RESGATADA").toDouble(), 5);

    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        // With nothing pending the list still opens, but there is nothing to reclaim and the
        // button is disabled.
        EXPECT_TRUE(d.Q_Pendentes->isEmpty());
        EXPECT_FALSE(d.btnRecuperar->isEnabled());
    }));
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(CortesTest, AFurtherCutAfterAReclaimMakesOnlyTheNewPartPending)
{
    // Item 501 starts with 5 cut and 5 reclaimed, so nothing of it is pending. Cutting 2 more
    // makes 7 - 5 = 2 pending, worth 2 * 10 = 20. The reclaimed count must not be reset by the new
    // cut, or all 7 would be offered again.
    pedido(10);
    cortado(501, 10, 5, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE_RESGATADA", 5}});
    cortado(502, 10, 4,
            {{"SEQUENCIAL_PRODUTO", 2},
             {"TIPO_UNIDADE_MEDIDA", "U"},
             {"QUANTIDADE_RESGATADA", 1},
             {"DATA_DESCARTE", hoje},
             {"USUARIO_DESCARTE", "TESTE"}});
    estoque(2, 10, 200);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal([&](QDialog& dialogo) {
        corta(static_cast<TF_DigitacaoPedidoCorteProduto&>(dialogo), "2", "Falta de novo");
        return 0;
    });
    clica("btnCortarProdutoPedido");
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE_CORTE").toDouble(), 7);
    EXPECT_DOUBLE_EQ(coluna(501, "QUANTIDADE_RESGATADA").toDouble(), 5);

    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        EXPECT_EQ(pendentes(d, "SEQUENCIAL_ITEM_PEDIDO"), QStringList({"501"}));
        EXPECT_EQ(pendentes(d, "QTDE_CORTE"), QStringList({"2"}));
        EXPECT_EQ(pendentes(d, "VALOR_TOTAL_ITEM"), QStringList({"20"}));
        EXPECT_EQ(d.cxGridPendentes->summaryText(0), "2");
        // The discarded cut counts what was left of it when it was discarded.
        EXPECT_EQ(coluna(*d.Q_Descartados, "QTDE_CORTE"), QStringList({"3"}));
        EXPECT_EQ(d.cxGridDescartados->summaryText(0), "3");
    }));
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
}

// The order is worth 20 * 10 = 200 against a limit of 1. No row is ticked, yet the message is the
// credit one and not the one about having nothing selected, so the credit checks come first and
// end the operation. The cut is left untouched.
TEST_F(CortesTest, ReclaimingRunsTheCreditChecksFirstEvenWithNothingTicked)
{
    fx.execScript("UPDATE TORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 1, TIPO_LIMITE_PEDIDO = 'P';");
    pedido(10);
    item(501, 10, 20, 10);
    cortado(511, 10, 4, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    estoque(2, 10, 200);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal(naLista([](TF_DigitacaoPedidoListaCortesProdutos& d) { screentest::click(d.btnRecuperar); }));
    script.answer(Answer::Ok);
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.last().text, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
    EXPECT_DOUBLE_EQ(coluna(511, "QUANTIDADE_RESGATADA").toDouble(), 0);
}

// There is no item of the product to raise here, so the cut of order 11 has to be inserted as a
// new item of order 10, and the editor, which opened with an empty list, has to show it.
TEST_F(CortesTest, AnOrderWithoutItemsTakesTheReclaimedCutAsItsFirstItem)
{
    pedido(10);
    pedido(11);
    cortado(511, 11, 4, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    estoque(2, 10, 200);
    abreEditor(10, "CA");
    screentest::Script script;
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        marca(d, 0);
        screentest::click(d.btnRecuperar);
    }));
    clica("btnListaCortesProdutos");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(coluna(*F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido, "QUANTIDADE"), QStringList({"4"}));
}

// The demo's cuts of Bom Preço, reclaimed into its open order 8985 as the register's list opens it.
TEST_F(OrdersDemoTest, TheDemoCutsAreListedAndReclaimedIntoTheCustomersOpenOrder)
{
    Pesquisa_CriaGlobais();
    F_DigitacaoPedido.create();
    screentest::activate(*F_DigitacaoPedido);
    // The user works on company 2 in the register.
    screentest::chooseComboEntry(F_DigitacaoPedido->ComboEmpresa, F_DigitacaoPedido->ComboEmpresa->findData(2));
    // The demo's open orders are of the server's today.
    const QDateTime hoje(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0));
    platform::data::Query& q = otest::abreComoManifesto(*F_DigitacaoPedido, 8985, 2, 1, hoje);
    ASSERT_EQ(q.recordCount(), 1);
    // Set before the editor is created, since the editor is built on this Cabecalho. Its table is
    // then assigned and put in edit mode before the window is activated.
    F_DigitacaoPedido->Cabecalho.origem = orders::OrigemPedido::Cadastro;
    TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
    ed.MainTable = &q;
    q.edit();
    screentest::activate(ed);
    auto* lista = ed.findChild<QToolButton*>(QStringLiteral("btnListaCortesProdutos"));
    EXPECT_TRUE(lista->isVisible());

    screentest::Script script;
    script.modal(naLista([&](TF_DigitacaoPedidoListaCortesProdutos& d) {
        // Reads the cells as the grid shows them, row by row in view, rather than the dataset
        // behind it.
        const auto textos = [](platform::ui::DataGrid* grade, const char* campo) {
            QStringList out;
            for (int row = 0; row < grade->rowCountInView(); ++row)
                out << grade->cellText(row, QString::fromUtf8(campo));
            return out;
        };
        EXPECT_EQ(textos(d.cxGridPendentes, "CODIGO_PRODUTO"), QStringList({"1001", "1003"}));
        EXPECT_EQ(textos(d.cxGridPendentes, "QTDE_CORTE"), QStringList({"3", "5"}));
        EXPECT_EQ(textos(d.cxGridDescartados, "NUMERO_PEDIDO"), QStringList({"3986"}));
        screentest::click(d.btnSelecionarTodos);
        screentest::click(d.btnRecuperar);
    }));
    screentest::click(lista);
    EXPECT_EQ(script.pending(), 0);
    const auto valor = [&](const char* sql) { return fx.session().selectValue(QString::fromUtf8(sql)).toString(); };
    // Each cut gives back 3 boxes: the one of 3 in full, the one of 5 only in part. Product 3
    // stands in the order with those 3 units.
    EXPECT_EQ(valor("SELECT QUANTIDADE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 89851"), "65");
    EXPECT_EQ(valor("SELECT QUANTIDADE || TIPO_UNIDADE_MEDIDA FROM TORVA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 8985 AND SEQUENCIAL_PRODUTO = 3"),
              "3U");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(QUANTIDADE_RESGATADA, ' ') FROM TORVA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO IN (89841, 89842)"),
              "3 3");
    // The editor is freed before the search forms created at the start, the reverse of the order
    // in which they were made.
    F_DigitacaoPedidoDetalhe.free();
    Pesquisa_LiberaGlobais();
}
