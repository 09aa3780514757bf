// The item editor's keys as a user presses them: Enter walks the fields passing over radio groups, stays in
// the memo, walks a grid's columns and records, and on an empty product leaves the editor.
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// Item and grid keys are sent to whatever holds the focus, so the tests follow the path of a
// user's Enter and not a fixed list of controls.
class ItemTeclasTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // The product codes are made equal to their sequence numbers, so typing 1 finds product 1,
        // which is the one given a price here, 20.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = DESCRICAO_FATURAMENTO, CODIGO_PRODUTO = SEQUENCIAL_PRODUTO, "
            "SEQUENCIAL_LINHA = 5, TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'L';"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
            "VALUES (1, 1, 1, 20);"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (5, 31, 0);"));
        pedido(10);
    }

    static QString focado()
    {
        // Climbs from the focused widget to the nearest ancestor with a name, because the focus
        // may sit on an inner part of a composite control. Names starting with qt_ are Qt's own
        // for such parts and are passed over. With no usable name the class name is returned, and
        // without any focus a fixed text.
        QWidget* w = QApplication::focusWidget();
        for (QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                return p->objectName();
        return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("(nothing)");
    }
    static void enter()
    {
        // The target is looked up at each call, so repeated calls walk on from wherever the
        // previous Enter led.
        screentest::press(QApplication::focusWidget(), Qt::Key_Return);
        screentest::settle();
    }
};

TEST_F(ItemTeclasTest, EnterWalksTheGeneralTabPassingOverRadioGroups)
{
    basetest::Script script;
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        foca(ci("Codigo_Produto"));
        // Typed without leaving the field: the Enter that follows has to be what moves the focus
        // and has the product looked up.
        screentest::type(ci("Codigo_Produto"), QStringLiteral("1"));
        enter();
        EXPECT_EQ(focado(), "B_Produto");
        EXPECT_EQ(itens().fieldByName("NOME")->asString(), "Picanha"); // the product was checked on the way
        // Tab goes on to the unit type's radio group; Enter passes over it and the shipping mode's.
        screentest::press(QApplication::focusWidget(), Qt::Key_Tab);
        screentest::settle();
        EXPECT_EQ(focado(), "dbRgTipoUnidadeMedida");
        // Back to the same starting point, so that Tab and Enter are compared from one control:
        // Tab reached the radio group, Enter has to reach DBEdit2.
        foca(ci("B_Produto"));
        enter();
        EXPECT_EQ(focado(), "DBEdit2");
        screentest::type(ci("DBEdit2"), QStringLiteral("3"));
        enter();
        // The typed 3 is in the item's field once Enter has left the control.
        EXPECT_EQ(itens().fieldByName("QUANTIDADE")->asFloat(), 3);
        EXPECT_NE(focado(), "DBEdit2");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemTeclasTest, EnterStaysInTheMemoAndOnAnEmptyProductLeavesTheEditor)
{
    basetest::Script script;
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        auto* memo = ci<platform::ui::DBMemo>("DBMemo1");
        foca(memo);
        screentest::type(memo, QStringLiteral("a"));
        enter();
        screentest::type(memo, QStringLiteral("b"));
        EXPECT_EQ(focado(), "DBMemo1");
        // The line break between the two letters shows that Enter was taken as text by the memo
        // and not as a move to the next field.
        EXPECT_EQ(memo->toPlainText(), "a\nb");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));

    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        foca(ci("Codigo_Produto"));
        // Enter on the empty product starts to close the editor, which asks about the new item at
        // once, so the answer is queued beforehand.
        script.answer(platform::ui::Answer::No); // the new item is not kept
        enter();
        EXPECT_EQ(script.last().text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_FALSE(f.isVisible());
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
    // Covers both halves: the first item was cancelled and the second one declined.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 0);
}

TEST_F(ItemTeclasTest, EnterInAGridWalksItsColumnsThenItsRecordsThenLeavesIt)
{
    basetest::Script script;
    // Both records belong to item 501 and have the ids 1 and 2, so the id expected in a grid row
    // is the row's index plus one.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1;"
        "INSERT INTO TORVA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, DATA_FINAL, "
        "QUANTIDADE, CRITERIO) VALUES (1, 501, 46000, 46010, 2, 'P'), (2, 501, 46011, 46020, 3, 'P');"));
    item(501, 10, 5, 20, {{"MODO_EMBARQUE", "L"}});
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        auto* grade = ci<platform::ui::DataGrid>("DBGrid1");
        foca(grade);
        grade->setCurrentIndex(grade->model()->index(0, 0));
        // The walk is expected to skip hidden columns, so just the visible ones are collected, in
        // model order.
        QList<int> colunas;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                colunas << c;
        // With a single column the walk could not show the difference between moving to the next
        // column and moving to the next record.
        ASSERT_GE(colunas.size(), 2);
        for (int linha = 0; linha < 2; ++linha)
            for (int c : colunas) {
                // Checked before each Enter: the position runs through the columns of row 0, then
                // those of row 1, and the dataset's current record has to follow the row. With n
                // visible columns that takes 2n presses, the last of which leaves the grid.
                EXPECT_EQ(grade->currentIndex().row(), linha);
                EXPECT_EQ(grade->currentIndex().column(), c);
                EXPECT_EQ(grade->dataset()->fieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))->asInteger(),
                          linha + 1);
                enter();
            }
        // Past the last record the focus moves on.
        EXPECT_NE(focado(), "DBGrid1");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
}
