// The order editor's distribution: the two mode boxes, the distribution grid (layout, captions, the
// quantity check at the cell and the row written at once), the store picker and the deliveries dialog,
// driven as a user does.
#include "EditorFieldsFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/editor/TF_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

namespace {

using basetest::Script;
using platform::ui::Answer;
using platform::ui::DataGrid;

// Drives the order's distribution from the editor down to the stored rows. Distribution rows
// belong to items, and their columns 1 to 50 pair a destination with a quantity. In chain mode the
// destinations are stores chosen in the picker, in child-order mode they are delivery dates, and
// the editor's grid shows a quantity column for each one in use. The tests store an order, open
// the editor, bring the tab forward and type or click; the results are mostly read back from the
// database. Dialog handlers and answers are queued on the Script before the click that needs them.
const QString kExcede = QStringLiteral(
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.");

// The grid's open cell editor (closed ones linger hidden until deleted); null when none is open.
QLineEdit* editorAberto(DataGrid& g)
{
    // Item views create their cell editors as children of the viewport, which is why the search
    // starts there.
    for (auto* e : g.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types a value into a grid cell and accepts it with Enter.
void celula(DataGrid& g, int row, const QString& campo, const QString& texto)
{
    const QModelIndex cell = g.model()->index(row, g.columnOf(campo));
    g.setFocus();
    g.setCurrentIndex(cell);
    g.edit(cell);
    auto* editor = editorAberto(g);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_NE(editor, nullptr) << campo.toStdString();
    // setText replaces the whole content, so an empty text clears the cell.
    editor->setText(texto);
    screentest::press(editor, Qt::Key_Return);
    screentest::settle();
}

// Ticks or unticks a row's check box as a click on it does.
void marca(DataGrid& g, int row, bool marcado)
{
    // Sets the check state through the model, as Qt's delegate does for a click. A refused tick
    // shows in the query's value afterwards, not here.
    g.model()->setData(g.model()->index(row, g.columnOf(QStringLiteral("SELECIONADO"))),
                       marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    screentest::settle();
}

} // namespace

class DistribuicaoTest : public EditorFieldsTest {
protected:
    // Stores 1 to 7 share one CGC_MATRIZ; customer 8 has none and must stay out of the picker.
    // Store 3 was blocked and then unblocked at a later date. Store 7 has both entries on the same
    // date, and the picker test expects the one with the higher id, the block, to decide.
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // Customer 1 is the chain's head office and a store of it; 2 to 7 its other stores, 7 blocked on its latest history date.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_FIN.CLIENTE SET CGC = '11.111.111/0001-11', CGC_MATRIZ = '11.111.111/0001-11' WHERE CODIGO_CLIENTE = 1;"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, TIPO_PESSOA, UF) VALUES "
            "(2, 'Loja Dois Ltda', 'Supermercado Dois', '11.111.111/0002-02', '11.111.111/0001-11', 'J', 'SP'),"
            "(3, 'Loja Tres Ltda', 'Supermercado Tres', '11.111.111/0003-03', '11.111.111/0001-11', 'J', 'SP'),"
            "(4, 'Loja Quatro Ltda', 'Quatro', '11.111.111/0004-04', '11.111.111/0001-11', 'J', 'SP'),"
            "(5, 'Loja Cinco Ltda', 'Cinco', '11.111.111/0005-05', '11.111.111/0001-11', 'J', 'SP'),"
            "(6, 'Loja Seis Ltda', 'Seis', '11.111.111/0006-06', '11.111.111/0001-11', 'J', 'SP'),"
            "(7, 'Loja Sete Ltda', 'Sete', '11.111.111/0007-07', '11.111.111/0001-11', 'J', 'SP'),"
            "(8, 'Outra Rede', 'Outra', '22.222.222/0001-22', NULL, 'J', 'SP');"
            "INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
            "(1, 46000, 'B', 3), (2, 46001, 'D', 3), (3, 46001, 'D', 7), (4, 46001, 'B', 7);"));
    }

    // An order of customer 1 with items 101 (100 kg) and 102 (50 kg); item 101 distributed over stores 2
    // (60) and 3 (40), item 102 without a distribution row.
    void distribuido(int seq, const otest::Valores& extra = {})
    {
        // The values in extra replace these defaults, as when order 11 is stored as cancelled.
        // Item numbers derive from the order: 10 gives 101 and 102.
        otest::Valores v{{"DISTRIBUICAO_REDE", 1}, {"FECHADO", 0}};
        otest::sobrepoe(v, extra);
        pedido(seq, v);
        item(seq * 10 + 1, seq, 100, 10);
        item(seq * 10 + 2, seq, 50, 10);
        // Only the first item gets a row; opening the grid is expected to add the second item's.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                           "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
                           "VALUES (%1, %2, 2, 60, 3, 40);")
                .arg(seq)
                .arg(seq * 10 + 1));
    }

    TF_DigitacaoPedidoDetalhe& editor(int seq)
    {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(seq, "CA");
        return ed;
    }
    // Brings the distribution tab to the front, which lays out its grid.
    DataGrid& grade()
    {
        auto* abas = c<QTabWidget>("PageControl1");
        abas->setCurrentWidget(c("tabDistribuicaoRede"));
        screentest::settle();
        return *c<DataGrid>("cxGridDistribuicaoRede");
    }
    QStringList colunasVisiveis(DataGrid& g)
    {
        // Lists the columns by number and not by their place on screen, so the tests can compare
        // with a plain list.
        QStringList out;
        for (int n = 1; n <= 50; ++n)
            if (g.isColumnVisible(QStringLiteral("QUANTIDADE_%1").arg(n)))
                out << QStringLiteral("QUANTIDADE_%1").arg(n);
        return out;
    }
    QVariant distribuicao(int item, const QString& coluna)
    {
        // Reads the stored row, so a value still being edited in the grid does not show here.
        return valor(
            QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                .arg(coluna)
                .arg(item));
    }
    int linhas(int seq)
    {
        // Distribution rows are counted through their items, which carry the order's number.
        return valor(QStringLiteral(
                         "SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN TORVA_VEN.ITEM_PEDIDO I "
                         "ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1")
                         .arg(seq))
            .toInt();
    }
};

TEST_F(DistribuicaoTest, TheModeBoxesExcludeEachOtherAndShowOrHideTheTab)
{
    Script script;
    // The category lets its orders be split, or the child-order box stays hidden.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET PERMITE_DISTRIBUIR_PEDIDO = 1;"));
    pedido(10, {{"DISTRIBUIR_PEDIDO_FILHO", 1}});
    item(101, 10, 100, 10);
    TF_DigitacaoPedidoDetalhe& ed = editor(10);
    auto* abas = c<QTabWidget>("PageControl1");
    // The index is kept for the whole test and used again on the second editor, where the tab
    // stands at the same place.
    const int aba = abas->indexOf(c("tabDistribuicaoRede"));
    EXPECT_TRUE(abas->isTabVisible(aba));
    EXPECT_EQ(abas->tabText(aba), "Distribuição Pedido");

    // The warning waits for an answer inside the click, so the answer is queued first.
    script.answer(Answer::Ok);
    screentest::click(c<QCheckBox>("ckbDistribuicaoRede"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Operação não permitida! Para ativar a Distribuição de Rede o parâmetro Dividir em pedidos filhos para o "
              "mesmo cliente deverá estar desmarcado. Verifique!");
    // The refusal has to undo both sides: the record's flag stays 0 and the box goes back to
    // unticked.
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->asInteger(), 0);
    EXPECT_FALSE(c<QCheckBox>("ckbDistribuicaoRede")->isChecked());

    // Unticking the child-order box: the flag off, the tab hidden and its list closed.
    screentest::click(c<QCheckBox>("ckbDistribuirPedidoFilho"));
    EXPECT_EQ(campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger(), 0);
    EXPECT_FALSE(abas->isTabVisible(aba));
    EXPECT_FALSE(ed.findChild<platform::data::Query*>("Q_ItemDistribuicaoRede")->isActive());

    // The same click as before, now accepted because the other mode is off; the tab returns under
    // the chain's caption with its list open.
    screentest::click(c<QCheckBox>("ckbDistribuicaoRede"));
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->asInteger(), 1);
    EXPECT_TRUE(abas->isTabVisible(aba));
    EXPECT_EQ(abas->tabText(aba), "Distribuição Rede");
    EXPECT_TRUE(ed.findChild<platform::data::Query*>("Q_ItemDistribuicaoRede")->isActive());

    // The ticked chain box hides the child-order panel, so no person reaches the box now; its handler still
    // guards the order when the editor sets the boxes from the stored flags: an order stored in both modes opens
    // with the warning, in the chain's mode, the child-order box unticked and the flag as it was.
    fecha();
    pedido(11, {{"DISTRIBUICAO_REDE", 1}, {"DISTRIBUIR_PEDIDO_FILHO", 1}});
    item(111, 11, 100, 10);
    script.answer(Answer::Ok);
    editor(11);
    // The Script keeps the messages of the whole test, so this one is the second.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text,
              "Operação não permitida! Para ativar a Dividir em pedidos filhos para o mesmo cliente o parâmetro "
              "Distribuição de Rede deverá estar desmarcado. Verifique!");
    EXPECT_EQ(campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger(), 1);
    EXPECT_FALSE(c<QCheckBox>("ckbDistribuirPedidoFilho")->isChecked());
    EXPECT_EQ(c<QTabWidget>("PageControl1")->tabText(aba), "Distribuição Rede");
}

TEST_F(DistribuicaoTest, TheGridShowsOneColumnPerDestinationAndCopiesThemToNewItemsUnlessCancelled)
{
    Script script;
    distribuido(10);
    distribuido(11, {{"SITUACAO", "C"}});
    // Both orders have the same distribution; they differ in that 11 is cancelled.
    for (const int seq : {10, 11}) {
        editor(seq);
        DataGrid& g = grade();
        EXPECT_EQ(colunasVisiveis(g), QStringList({"QUANTIDADE_1", "QUANTIDADE_2"}));
        // The caption is the store's code, a line break and the first 11 characters of its trade
        // name, here cut from "Supermercado Dois".
        EXPECT_EQ(g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_1")), Qt::Horizontal).toString(),
                  "2\nSupermercad");
        EXPECT_EQ(g.bandWidth(0), 531);
        EXPECT_EQ(g.bandWidth(1), 160);
        EXPECT_TRUE(g.isBandVisible(1));
        EXPECT_EQ(g.rowCountInView(), 2);
        // The new item's row: inserted in both, the destinations copied only when the order is not cancelled.
        EXPECT_EQ(linhas(seq), 2);
        const QVariant copiado = distribuicao(seq * 10 + 2, QStringLiteral("CODIGO_CLIENTE_2"));
        if (seq == 10) {
            EXPECT_EQ(copiado.toInt(), 3);
        } else {
            EXPECT_TRUE(copiado.isNull());
        }
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(DistribuicaoTest, ACellThatWouldDistributeMoreThanTheItemIsRefusedAndEachAcceptedCellIsWrittenAtOnce)
{
    Script script;
    distribuido(10);
    editor(10);
    DataGrid& g = grade();
    // The cases run on one row and build on each other. From 60 and 40, the refused value leaves
    // 40; 59.5 + 40 fits; 59.5 + 40.5 is exactly 100; emptying the first column then makes room
    // for 100 in the second. Changing their order changes the outcomes.
    const struct {
        const char* coluna;
        const char* texto;
        bool recusa;
        QVariant gravado;
    } casos[] = {
        {"QUANTIDADE_2", "40,001", true, 40.0},                                         // 60 + 40.001 > 100
        {"QUANTIDADE_1", "59,5", false, 59.5},   {"QUANTIDADE_2", "40,5", false, 40.5}, // exactly 100
        {"QUANTIDADE_1", "", false, QVariant()},                                        // emptied: counts 0
        {"QUANTIDADE_2", "100", false, 100.0},
    };
    for (const auto& caso : casos) {
        // Messages add up over the loop, so each case is measured against the count before it.
        const qsizetype antes = script.shown().size();
        if (caso.recusa)
            script.answer(Answer::Ok);
        celula(g, 0, QString::fromLatin1(caso.coluna), QString::fromLatin1(caso.texto));
        ASSERT_EQ(script.shown().size(), antes + (caso.recusa ? 1 : 0)) << caso.texto;
        if (caso.recusa) {
            EXPECT_EQ(script.shown().back().text, kExcede);
        }
        const QVariant gravado = distribuicao(101, QString::fromLatin1(caso.coluna));
        // Null is compared separately, since a null converts to 0 and would pass for a stored
        // zero.
        EXPECT_EQ(gravado.isNull(), caso.gravado.isNull()) << caso.texto;
        EXPECT_DOUBLE_EQ(gravado.toDouble(), caso.gravado.toDouble()) << caso.texto;
    }
}

TEST_F(DistribuicaoTest, EnterAcceptsTheCellAndMovesToTheNextQuantityThenToTheNextRowsFirst)
{
    Script script;
    distribuido(10);
    editor(10);
    DataGrid& g = grade();
    const auto em = [&g](int row, int n) {
        return g.model()->index(row, g.columnOf(QStringLiteral("QUANTIDADE_%1").arg(n)));
    };
    // Unlike celula, this opens no editor: it types into the one the previous Enter should have
    // left open, so a failed move to the next cell is noticed here. Selecting first makes the keys
    // replace the old content.
    const auto digita = [&g](const char* texto) {
        QLineEdit* e = editorAberto(g);
        ASSERT_NE(e, nullptr) << texto;
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(texto));
        QTest::keyClick(e, Qt::Key_Return);
        screentest::settle();
    };
    g.setFocus();
    g.setCurrentIndex(em(0, 1));
    g.edit(em(0, 1));
    // 30 + 40 fits in 100, and the 70 typed next fills the row exactly.
    digita("30");
    EXPECT_DOUBLE_EQ(distribuicao(101, QStringLiteral("QUANTIDADE_1")).toDouble(), 30);
    EXPECT_EQ(g.currentIndex(), em(0, 2));
    EXPECT_NE(g.indexWidget(em(0, 2)), nullptr); // in edit

    // The row's last shown column: on to the next row's first quantity, past the fixed band's columns.
    digita("70");
    EXPECT_DOUBLE_EQ(distribuicao(101, QStringLiteral("QUANTIDADE_2")).toDouble(), 70);
    EXPECT_EQ(g.currentIndex(), em(1, 1));
    EXPECT_NE(g.indexWidget(em(1, 1)), nullptr);

    // A refused value keeps the cell; an untouched cell left with Enter writes nothing.
    script.answer(Answer::Ok);
    // The second row is item 102 with 50 kg, so this exceeds it by a thousandth.
    digita("50,001");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, kExcede);
    EXPECT_EQ(g.currentIndex(), em(1, 1));
    EXPECT_TRUE(distribuicao(102, QStringLiteral("QUANTIDADE_1")).isNull());
    // This Enter goes to the grid itself and not to a cell editor; the refused text has not been
    // stored, and the current cell moves on to the second quantity.
    QTest::keyClick(&g, Qt::Key_Return);
    screentest::settle();
    EXPECT_EQ(g.currentIndex(), em(1, 2));
    QTest::keyClick(editorAberto(g), Qt::Key_Return);
    screentest::settle();
    EXPECT_TRUE(distribuicao(102, QStringLiteral("QUANTIDADE_2")).isNull());
    // Still the one message from the refused value: passing through empty cells raises none.
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(DistribuicaoTest, ARowPostRefusedForTooMuchKeepsTheRowInEditWithTheFocusOnIt)
{
    Script script;
    distribuido(10);
    TF_DigitacaoPedidoDetalhe& ed = editor(10);
    DataGrid& g = grade();
    g.setFocus();
    g.setCurrentIndex(g.model()->index(0, g.columnOf(QStringLiteral("QUANTIDADE_1"))));
    // The row edited past the item's quantity (60 + 40 were distributed, the item has 100).
    platform::data::Query& linhas = *ed.findChild<platform::data::Query*>("Q_ItemDistribuicaoRede");
    // Editing through the query goes round the check made at the cell, which leaves the refusal to
    // the row's post: 70 + 40 = 110 against 100.
    linhas.edit();
    linhas.fieldByName(QStringLiteral("QUANTIDADE_1"))->setValue(70);
    script.answer(Answer::Ok);
    // Moving down is what posts the edited row.
    QTest::keyClick(&g, Qt::Key_Down);
    screentest::settle();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, kExcede);
    EXPECT_EQ(script.shown()[0].kind, platform::ui::MsgKind::Error);
    // Grid and query have to agree after the refusal: current cell, selection and the query's row
    // all stay on the first row, still in edit, while the table keeps 60.
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_TRUE(g.selectionModel()->isRowSelected(0, {}));
    EXPECT_FALSE(g.selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(linhas.state(), platform::data::DatasetState::Edit);
    EXPECT_EQ(linhas.currentRow(), 0);
    EXPECT_DOUBLE_EQ(distribuicao(101, QStringLiteral("QUANTIDADE_1")).toDouble(), 60);
}

TEST_F(DistribuicaoTest, InChildOrderModeTheColumnsCarryTheDeliveryDatesInDateOrder)
{
    Script script;
    pedido(12, {{"DISTRIBUIR_PEDIDO_FILHO", 1}});
    item(121, 12, 100, 10);
    // In this mode the destination in both columns is the order's own customer; the columns differ
    // by delivery.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                       "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_2) VALUES (12, 121, 1, 1);"));
    const QDate d = hoje.date();
    // The deliveries are stored with the later date first, so taking them by id would swap the two
    // captions expected below.
    fx.insert("TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA",
              {{"ID_PEDIDO_DISTR_REDE_ENTREGA", 1}, {"SEQUENCIAL_PEDIDO", 12}, {"DATA_ENTREGA", d.addDays(5)}});
    fx.insert("TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA",
              {{"ID_PEDIDO_DISTR_REDE_ENTREGA", 2}, {"SEQUENCIAL_PEDIDO", 12}, {"DATA_ENTREGA", d.addDays(2)}});
    editor(12);
    DataGrid& g = grade();
    EXPECT_TRUE(c<QToolButton>("btnEntregas")->isVisible());
    EXPECT_FALSE(c<QToolButton>("btnDestinos")->isVisible());
    const auto titulo = [&g](int n) {
        return g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_%1").arg(n)), Qt::Horizontal).toString();
    };
    EXPECT_EQ(titulo(1), platform::ui::formatDate(d.addDays(2)));
    EXPECT_EQ(titulo(2), platform::ui::formatDate(d.addDays(5)));
}

TEST_F(DistribuicaoTest, TheStorePickerRefusesBlockedStoresAndGivesEachNewStoreAFreeColumn)
{
    Script script;
    distribuido(10);
    editor(10);
    // Called for its effect: it brings the tab forward, where the button clicked below is.
    grade();
    QStringList situacoes;
    // The handler runs inside the click on btnDestinos, while the dialog is open. What it collects
    // in situacoes is compared after the dialog has closed.
    script.modal([&](QDialog& d) {
        auto& p = static_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(d);
        EXPECT_EQ(p.windowTitle(), "Redes Lojas");
        DataGrid& g = *p.cxGridRedesLojas;
        platform::data::Query& q = *p.Q_RedesLojas;
        // Finds a store's row by its code each time it is needed, and gives -1 when the list does
        // not hold it.
        const auto linha = [&q](int codigo) {
            for (int r = 0; r < q.viewRowCount(); ++r)
                if (q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->index()).toInt() == codigo)
                    return r;
            return -1;
        };
        // The chain only, the placed stores first by their column; 3's latest history unblocks it.
        EXPECT_EQ(q.viewRowCount(), 7);
        // Rows 0 and 1 are the stores already in columns 1 and 2, and the counter starts at those
        // two.
        EXPECT_EQ(linha(2), 0);
        EXPECT_EQ(linha(3), 1);
        EXPECT_EQ(p.qtdeAdicionada, 2);
        for (const int codigo : {1, 3, 7})
            situacoes << g.cellText(linha(codigo), QStringLiteral("DESCRICAO_SIT_CLIENTE"));
        // The blocked store's row painted red.
        screentest::activate(p);
        // The red is measured on a row that is not the current one, as selection colours could
        // cover it.
        EXPECT_NE(g.currentIndex().row(), linha(7));
        EXPECT_TRUE(screentest::sameColour(
            screentest::cellColours(&g, linha(7), g.columnOf(QStringLiteral("NOME_FANTAZIA"))).text, Qt::red));

        script.answer(Answer::Ok);
        marca(g, linha(7), true);
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
        // The refused tick is taken back in the record, so adding the stores later does not pick
        // up store 7.
        EXPECT_EQ(q.valueAt(linha(7), q.fieldByName(QStringLiteral("SELECIONADO"))->index()).toInt(), 0);
        marca(g, linha(2), false);
        for (const int codigo : {4, 5, 6})
            marca(g, linha(codigo), true);
        // Two placed, less store 2, plus stores 4, 5 and 6 makes 4; the refused store 7 was not
        // counted.
        EXPECT_EQ(p.qtdeAdicionada, 4);
        // The 51st store.
        p.qtdeAdicionada = 50;
        // The counter was put at its limit by hand, which spares the test fifty stores; store 1 is
        // free to be ticked otherwise.
        script.answer(Answer::Ok);
        marca(g, linha(1), true);
        EXPECT_EQ(script.shown().back().text,
                  QStringLiteral(
                      "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        EXPECT_EQ(q.valueAt(linha(1), q.fieldByName(QStringLiteral("SELECIONADO"))->index()).toInt(), 0);
        // Puts back the true count before the stores are added.
        p.qtdeAdicionada = 4;
        screentest::click(screentest::control<QToolButton>(p, "B_Adicionar"));
        return int(Answer::Ok);
    });
    screentest::click(c<QToolButton>("btnDestinos"));
    screentest::settle();
    EXPECT_EQ(situacoes, QStringList({"Desbloqueado", "Desbloqueado", "Bloqueado"}));
    // 2 left column 1 with its quantities; 3 kept column 2; the new ones, in list order (Cinco, Quatro,
    // Seis), took 1, 3 and 4.
    for (const int item : {101, 102}) {
        // An empty column converts to 0, which is how the fifth one is expected below.
        const auto destino = [&](int n) {
            return distribuicao(item, QStringLiteral("CODIGO_CLIENTE_%1").arg(n)).toInt();
        };
        EXPECT_EQ(QList<int>({destino(1), destino(2), destino(3), destino(4), destino(5)}),
                  QList<int>({5, 3, 4, 6, 0}));
    }
    // Column 1 now belongs to store 5, so the 60 meant for store 2 must not stay in it; store 3
    // keeps its 40 in column 2.
    EXPECT_TRUE(distribuicao(101, QStringLiteral("QUANTIDADE_1")).isNull());
    EXPECT_EQ(distribuicao(101, QStringLiteral("QUANTIDADE_2")).toDouble(), 40);
    EXPECT_EQ(colunasVisiveis(*c<DataGrid>("cxGridDistribuicaoRede")),
              QStringList({"QUANTIDADE_1", "QUANTIDADE_2", "QUANTIDADE_3", "QUANTIDADE_4"}));
}

TEST_F(DistribuicaoTest, LeavingThePickerWritesNothingAndUntickingEveryStoreDeletesTheRows)
{
    Script script;
    distribuido(10);
    editor(10);
    grade();
    // Unticks both placed stores and leaves by the given button. The handler returns Cancel in
    // both runs, so the button clicked is the only difference between them.
    const auto escolhe = [&](bool confirma) {
        script.modal([&, confirma](QDialog& d) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(d);
            // The two placed stores come first.
            marca(*p.cxGridRedesLojas, 0, false);
            marca(*p.cxGridRedesLojas, 1, false);
            screentest::click(screentest::control<QToolButton>(p, confirma ? "B_Adicionar" : "B_Sair"));
            return int(Answer::Cancel);
        });
        screentest::click(c<QToolButton>("btnDestinos"));
        screentest::settle();
    };
    escolhe(false);
    // Leaving by B_Sair keeps both rows and their destinations, although the ticks were removed.
    EXPECT_EQ(linhas(10), 2);
    EXPECT_EQ(distribuicao(101, QStringLiteral("CODIGO_CLIENTE_1")).toInt(), 2);
    // The rows go with their quantities; the grid's rebuild then gives each item an empty row again.
    escolhe(true);
    for (const char* coluna : {"CODIGO_CLIENTE_1", "QUANTIDADE_1", "CODIGO_CLIENTE_2", "QUANTIDADE_2"}) {
        EXPECT_TRUE(distribuicao(101, QString::fromLatin1(coluna)).isNull()) << coluna;
    }
    // With no destination left the grid has no quantity column to show.
    EXPECT_TRUE(colunasVisiveis(*c<DataGrid>("cxGridDistribuicaoRede")).isEmpty());
    EXPECT_TRUE(script.shown().size() == 2); // the two dialogs, no message
}

class EntregasTest : public DistribuicaoTest {
protected:
    // Order 12 of customer 1 in child-order mode, issued today, item 121 with 30 kg in column 1.
    void SetUp() override
    {
        DistribuicaoTest::SetUp();
        pedido(12, {{"DISTRIBUIR_PEDIDO_FILHO", 1}, {"FECHADO", 0}});
        item(121, 12, 100, 10);
        // Quantities sit in columns 1 and 7 with a gap between, so a clearing that stopped at the
        // columns in use would leave the 5 behind.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                           "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_7, QUANTIDADE_7) "
                           "VALUES (12, 121, 1, 30, 1, 5);"));
    }
    int entregas()
    {
        return valor(QStringLiteral(
                         "SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE SEQUENCIAL_PEDIDO = 12"))
            .toInt();
    }
    // Adds a delivery and types its date.
    static void adiciona(TF_DigitacaoPedidoDetalheDistribuicaoFilho& d, const QDate& data)
    {
        // The row typed into is the query's current one after the click, so this relies on the new
        // delivery being current.
        screentest::click(screentest::control<QToolButton>(d, "B_Adiciona"));
        celula(*d.cxGridEntregas, d.Q_Entregas->currentRow(), QStringLiteral("DATA_ENTREGA"),
               platform::ui::formatDate(data));
    }
    // Registers the handler and then clicks the button that opens the dialog; run is copied into
    // the handler and carries the test's own steps.
    void abre(const std::function<void(TF_DigitacaoPedidoDetalheDistribuicaoFilho&)>& run)
    {
        script.modal([run](QDialog& d) {
            run(static_cast<TF_DigitacaoPedidoDetalheDistribuicaoFilho&>(d));
            return int(Answer::Cancel);
        });
        screentest::click(c<QToolButton>("btnEntregas"));
        screentest::settle();
    }
    Script script;
};

TEST_F(EntregasTest, EachDeliveryNeedsADateFromTheEmissionOnNotYetUsedAndExitDiscardsThem)
{
    editor(12);
    grade();
    const QDate d = hoje.date();
    const QString emissao = platform::ui::formatDate(d);
    abre([&](TF_DigitacaoPedidoDetalheDistribuicaoFilho& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Distribuição Pedidos Filhos - Entregas");
        EXPECT_EQ(dlg.DataEmissaoPedidoOrigem(), d);
        // True because item 121 already has quantities; the same condition brings up the question
        // when confirming.
        EXPECT_TRUE(dlg.PossuiDistribuicao());
        // The order matters: the issue date is accepted once, and that makes the next case a
        // duplicate. The day before it is too early, and two days on is free.
        const struct {
            QDate data;
            QString recusa;
        } casos[] = {
            {d.addDays(-1), "Atenção! A Data de Entrega " + platform::ui::formatDate(d.addDays(-1))
                                + " não pode ser menor que a data de Emissão " + emissao + "."},
            {d, QString()},
            {d, "Atenção! A Data de Entrega " + emissao + " já foi cadastrada. Por favor verifique."},
            {d.addDays(2), QString()},
        };
        for (const auto& caso : casos) {
            // An answer is queued only where a refusal is expected, so that no unused one is left
            // for a later message.
            if (!caso.recusa.isEmpty())
                script.answer(Answer::Ok);
            const qsizetype antes = script.shown().size();
            adiciona(dlg, caso.data);
            ASSERT_EQ(script.shown().size(), antes + (caso.recusa.isEmpty() ? 0 : 1))
                << caso.data.toString().toStdString();
            if (!caso.recusa.isEmpty()) {
                EXPECT_EQ(script.shown().back().text, caso.recusa);
                // A refused date leaves its row in edit. Cancelling it keeps it out of the count
                // of two below and lets the next case add its own.
                EXPECT_TRUE(dlg.Q_Entregas->isEditing());
                dlg.Q_Entregas->cancel();
            }
        }
        EXPECT_EQ(dlg.Q_Entregas->recordCount(), 2);
        // A delivery without a date is refused when confirming.
        script.answer(Answer::Ok);
        screentest::click(screentest::control<QToolButton>(dlg, "B_Adiciona"));
        // The date is still empty here, so the dialog refuses and stays open for correction.
        screentest::click(screentest::control<QToolButton>(dlg, "B_Confirma"));
        EXPECT_EQ(script.shown().back().text, "Atenção é obrigatório informar a Data de Entrega");
        EXPECT_TRUE(dlg.isVisible());
        dlg.Q_Entregas->cancel();
        screentest::click(screentest::control<QToolButton>(dlg, "B_Sair"));
    });
    // The two accepted deliveries were never confirmed, so none is stored and the distributed 30
    // is untouched.
    EXPECT_EQ(entregas(), 0);
    EXPECT_EQ(distribuicao(121, QStringLiteral("QUANTIDADE_1")).toDouble(), 30);
}

TEST_F(EntregasTest, ConfirmingMakesDeliveryKTheDestinationOfColumnKAfterTheClearingQuestion)
{
    editor(12);
    grade();
    const QDate d = hoje.date();
    const QString pergunta =
        QStringLiteral("O Pedido já possui quantidades distribução para algumas datas de entregas. "
                       "Deseja prosseguir? \nEste processo irá limpar as quantidades anteriores.");
    // No comes first because it has to leave the tables as they were; the second run then starts
    // from the same state and meets the same question.
    for (const Answer resposta : {Answer::No, Answer::Yes}) {
        abre([&](TF_DigitacaoPedidoDetalheDistribuicaoFilho& dlg) {
            // Added out of order on purpose of the check below: the first one entered is the
            // latest date and has to end up in column 3.
            for (const int dias : {3, 1, 2})
                adiciona(dlg, d.addDays(dias));
            EXPECT_EQ(dlg.Q_Entregas->fieldByName(QStringLiteral("MAIOR_ENTREGA"))->asInteger(), 3);
            script.answer(resposta);
            screentest::click(screentest::control<QToolButton>(dlg, "B_Confirma"));
            EXPECT_EQ(script.shown().back().text, pergunta);
        });
        // Refusing writes no delivery and keeps the old quantities, column 7 included.
        if (resposta == Answer::No) {
            EXPECT_EQ(entregas(), 0);
            EXPECT_EQ(distribuicao(121, QStringLiteral("QUANTIDADE_7")).toDouble(), 5);
        }
    }
    EXPECT_EQ(entregas(), 3);
    // Goes through the fifty columns: three deliveries give destinations in 1 to 3 and none
    // beyond, so column 7 loses its old one, and no quantity survives, neither the 30 nor the 5.
    for (int n = 1; n <= 50; ++n) {
        const QVariant destino = distribuicao(121, QStringLiteral("CODIGO_CLIENTE_%1").arg(n));
        EXPECT_EQ(destino.isNull(), n > 3) << n;
        EXPECT_TRUE(distribuicao(121, QStringLiteral("QUANTIDADE_%1").arg(n)).isNull()) << n;
    }
    auto& g = *c<DataGrid>("cxGridDistribuicaoRede");
    EXPECT_EQ(g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_3")), Qt::Horizontal).toString(),
              platform::ui::formatDate(d.addDays(3)));
}

TEST_F(EntregasTest, TheFiftyFirstDeliveryIsRefused)
{
    // The limit is reached with rows stored beforehand, dated from the issue day on, so the dialog
    // opens with fifty deliveries.
    for (int i = 0; i < 50; ++i)
        fx.insert("TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA", {{"ID_PEDIDO_DISTR_REDE_ENTREGA", 100 + i},
                                                            {"SEQUENCIAL_PEDIDO", 12},
                                                            {"DATA_ENTREGA", hoje.date().addDays(i)}});
    editor(12);
    grade();
    abre([&](TF_DigitacaoPedidoDetalheDistribuicaoFilho& dlg) {
        script.answer(Answer::Ok);
        screentest::click(screentest::control<QToolButton>(dlg, "B_Adiciona"));
        EXPECT_EQ(script.shown().back().text, "Atenção! É permitido gerar no máximo 50 entregas por pedido");
        // The refusal comes before a row is begun, which leaves nothing to cancel before leaving.
        EXPECT_FALSE(dlg.Q_Entregas->isEditing());
        screentest::click(screentest::control<QToolButton>(dlg, "B_Sair"));
    });
    EXPECT_EQ(entregas(), 50);
}

// The dialog keeps its changes open until it is confirmed or left; until it writes, another program's save
// is not held off.
TEST_F(EntregasTest, WhileTheDialogIsOpenAnotherProgramWritesWithoutWaiting)
{
    editor(12);
    grade();
    abre([&](TF_DigitacaoPedidoDetalheDistribuicaoFilho& dlg) {
        sqlite3* outro = nullptr;
        // A plain SQLite connection to the same database file stands for the other program; it
        // shares nothing with the editor's session.
        ASSERT_EQ(sqlite3_open_v2(QDir(fx.folder()).filePath(QStringLiteral("TORVA_VEN.db")).toUtf8().constData(),
                                  &outro, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // BEGIN IMMEDIATE asks for the write lock at once. This connection has no busy timeout, so
        // a lock held by the dialog would show as an error straight away and not as a wait.
        EXPECT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(outro);
        // Gives the lock back before the dialog is left, so the second connection cannot hold up
        // the editor.
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        screentest::click(screentest::control<QToolButton>(dlg, "B_Sair"));
    });
    EXPECT_EQ(entregas(), 0);
}
