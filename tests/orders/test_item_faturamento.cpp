// The item editor's billing criterion (billing product and unit, their searches and the unit's check) and
// the lock of a re-invoiced item's quantity, driven as a user does.
#include "EditorDemoFixture.h"
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "base/TF_PesquisaGlobal5.h"
#include "platform/ui/DBEdit.h"

#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// The refusal is compared whole with the message shown, so any change to the editor's wording has
// to be repeated here. It holds accented letters in UTF-8, which is why it is read with fromUtf8
// and not fromLatin1 like the plain codes.
const char* const kRecusa =
    "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões "
    "de unidade do cadastro de produto.";

} // namespace

// Gives the tests order 10 with item 501 and two products whose allowed billing units do not
// overlap, so that a unit accepted for one product is refused for the other.
class ItemFaturamentoTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the UPDATEs below change product and parameter rows
        // that must already exist. CODIGO_MATERIAL becomes 100 for product 1 and 200 for product
        // 2, which are the keys of the two conversion rows. UN gets a unit row but no conversion
        // row here.
        EditorFieldsTest::SetUp();
        // Picanha (product 1, material 100) is invoiced by the kilogram only; the box (2, material 200) by the box.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = DESCRICAO_FATURAMENTO, CODIGO_PRODUTO = SEQUENCIAL_PRODUTO, "
            "CODIGO_MATERIAL = 100 * SEQUENCIAL_PRODUTO;"
            "INSERT INTO TORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma'), "
            "('CX', 'Caixa'), ('UN', 'Unidade');"
            "INSERT INTO TORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) VALUES (100, 'KG'), (200, 'CX');"
            "UPDATE TORVA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1;"
            // the item's product passes the product check when its field is left
            "UPDATE TORVA_VEN.PRODUTO SET SEQUENCIAL_LINHA = 5;"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
            "VALUES (1, 1, 1, 20);"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (5, 31, 0);"));
        // Order 10 is stored before item 501, which belongs to it. Both must be in the database
        // before a test opens the editor on that order.
        pedido(10);
        item(501, 10, 5, 20, {{"MODO_EMBARQUE", "L"}});
    }

    // Replaces the whole content of an item field and leaves it, so the check made on leaving the
    // field has run when this returns.
    void digitaItem(const char* edit, const QString& texto)
    {
        auto* e = ci<QLineEdit>(edit);
        foca(e);
        // With the old text selected, the first key replaces it. Without this the new text would
        // be added to what the field already shows.
        e->selectAll();
        // An empty text has no keys to type, so Backspace deletes the selection instead.
        if (texto.isEmpty())
            screentest::press(e, Qt::Key_Backspace);
        else
            screentest::type(e, texto);
        // Tab is what sets off the check, and settle lets the resulting events finish before the
        // caller looks at fields, focus or messages.
        screentest::press(e, Qt::Key_Tab);
        screentest::settle();
    }
    // The stored item, changed in the item editor by this step.
    void alteraItem(basetest::Script& script, const std::function<void()>& passo)
    {
        // The step is registered before the click on B_Altera because that click opens the item
        // editor. The step's edit is then cancelled rather than posted, so the next case starts
        // again from the stored item.
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            passo();
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Altera"));
    }
};

// Product 1 (material 100) converts to KG alone and product 2 (material 200) to CX alone. So "CX"
// is refused while the item's own product is billed and accepted once the billing product is 2,
// and "KG" is refused for product 2.
TEST_F(ItemFaturamentoTest, TheBillingUnitMustBeAConversionUnitOfTheBillingProductsMaterial)
{
    basetest::Script script;
    abreEditor(10, "CA");
    struct Caso {
        const char* produtoFaturamento; // "" : the item's own product
        const char* digitado;
        const char* descricao; // nullptr: refused
    } casos[] = {
        {"", "kg", "Quilograma"}, // typed in lower case, read in upper
        {"", "CX", nullptr},      {"2", "CX", "Caixa"},
        {"2", "KG", nullptr},     {"", "", ""}, // an empty unit clears the description
    };
    for (const Caso& caso : casos) {
        alteraItem(script, [&] {
            // An empty string leaves the billing product as stored. The cancel at the end of a
            // step keeps product 2 from leaking into the last case, which relies on the item's own
            // product.
            if (*caso.produtoFaturamento)
                doItem("CODIGO_PRODUTO_FATURAMENTO")->setAsString(QString::fromLatin1(caso.produtoFaturamento));
            // A made-up earlier description shows whether the check really rewrites the field: it
            // must be replaced on success, emptied for an empty unit and null after a refusal.
            doItem("DESC_UNIDADE_MEDIDA_FAT")->setAsString(QStringLiteral("anterior"));
            // The script keeps its messages across the cases, so an accepted unit is judged by an
            // unchanged count and not by an empty list.
            const int antes = int(script.shown().size());
            // The answer has to be waiting before the unit is typed, since the warning appears
            // while the field is being left.
            if (!caso.descricao)
                script.answer(Answer::Ok);
            digitaItem("DBEdit6", QString::fromLatin1(caso.digitado));
            if (caso.descricao) {
                EXPECT_EQ(int(script.shown().size()), antes) << caso.digitado;
                EXPECT_EQ(doItem("UNIDADE_MEDIDA_FATURAMENTO")->asString(),
                          QString::fromLatin1(caso.digitado).toUpper());
                EXPECT_EQ(doItem("DESC_UNIDADE_MEDIDA_FAT")->asString(), QString::fromUtf8(caso.descricao))
                    << caso.digitado;
            } else {
                EXPECT_EQ(script.last().text, QString::fromUtf8(kRecusa)) << caso.digitado;
                EXPECT_EQ(script.last().kind, MsgKind::Warning);
                // A refusal clears the old description and holds the focus in the unit field even
                // though Tab was pressed.
                EXPECT_TRUE(doItem("DESC_UNIDADE_MEDIDA_FAT")->isNull()) << caso.digitado;
                EXPECT_TRUE(ci("DBEdit6")->hasFocus()) << caso.digitado;
            }
        });
    }
}

TEST_F(ItemFaturamentoTest, TheSearchesPickTheBillingProductAndOneOfItsUnits)
{
    basetest::Script script;
    abreEditor(10, "CA");
    // All three searches run in one editing step because they build on each other: the product
    // picked first decides which units the second search lists.
    alteraItem(script, [&] {
        // F3 in the billing product lists every product.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Cod. Produto"}));
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
            // locate moves the search to product 2, and closing with Ok takes the current row.
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Cod. Produto"), QStringLiteral("2")));
            return int(Answer::Ok);
        });
        foca(ci("DBEdit4"));
        screentest::press(ci("DBEdit4"), Qt::Key_F3);
        screentest::settle();
        EXPECT_EQ(doItem("CODIGO_PRODUTO_FATURAMENTO")->asString(), "2");
        EXPECT_EQ(doItem("NOME_PRODUTO_FATURAMENTO")->asString(), "Caixa");

        // The unit button lists the billing product's conversion units only.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Código"}));
            // Product 2 has material 200, whose one conversion is CX, so KG and UN must not
            // appear.
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 1);
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("CX")));
            return int(Answer::Ok);
        });
        screentest::click(ci<QToolButton>("btnUnidade"));
        EXPECT_EQ(doItem("UNIDADE_MEDIDA_FATURAMENTO")->asString(), "CX");
        EXPECT_EQ(doItem("DESC_UNIDADE_MEDIDA_FAT")->asString(), "Caixa");

        // A search left without a choice changes nothing.
        script.modal([](QDialog&) { return int(Answer::Cancel); });
        screentest::click(ci<QToolButton>("b_DescFaturamento"));
        EXPECT_EQ(doItem("CODIGO_PRODUTO_FATURAMENTO")->asString(), "2");
    });
}

// The quantity is locked when both conditions hold: the order re-invoices a returned one and the
// item carries the lock flag. The cases drop one condition at a time.
TEST_F(ItemFaturamentoTest, AReInvoicedItemKeepsItsProductAndALockedOneItsQuantity)
{
    basetest::Script script;
    struct Caso {
        bool refaturamento; // the order re-invoices a returned one
        int trava;
        bool quantidade; // the quantity may be changed
    } casos[] = {
        {true, 1, false},
        {true, 0, true},
        {false, 1, true},
    };
    for (const Caso& caso : casos) {
        // The link left by the previous case is removed first. Without that, the third case would
        // still find order 10 re-invoiced and its quantity locked.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO;"
                                     "UPDATE TORVA_VEN.ITEM_PEDIDO SET TRAVA_QTDE_ITEM_REFATURADO = %1;")
                          .arg(caso.trava));
        // The return of order 9 is not deleted between cases, so it is inserted once, guarded by
        // NOT EXISTS. The row linking it to order 10 is deleted above and can be inserted again.
        if (caso.refaturamento)
            fx.execScript(
                QStringLiteral("INSERT INTO TORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) "
                               "SELECT 1, 9 WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.DEVOLUCAO_PEDIDO);"
                               "INSERT INTO TORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, "
                               "SEQUENCIAL_PEDIDO) VALUES (1, 10);"));
        abreEditor(10, "CA");
        alteraItem(script, [&] {
            EXPECT_EQ(ci("DBEdit2")->isEnabled(), caso.quantidade) << caso.refaturamento << caso.trava;
            // A re-invoiced weight item shows its expedited quantity, locked with the quantity.
            EXPECT_EQ(!ci<QFrame>("pnlRefaturamento")->isHidden(), caso.refaturamento);
            if (caso.refaturamento) {
                EXPECT_EQ(ci("edtQtdeExpedido")->isEnabled(), caso.quantidade);
            }
        });
        // The editor is closed so that the next case opens it anew on the rows its own script has
        // written.
        fecha();
    }
}

// Demo order 8912 re-invoices a returned order; its item keeps the quantity it was returned with.
class ItemFaturamentoDemoTest : public EditorDemoTest {};

TEST_F(ItemFaturamentoDemoTest, TheReInvoicingOrdersLockedItemOpensWithItsQuantityDisabled)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = abreNoEditor(8912, hoje(), true, false);
    // The expectations sit in a callback, so this flag proves that the item editor opened.
    // Otherwise the test would pass without checking anything.
    bool aberto = false;
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        aberto = true;
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("DBEdit2"))->isEnabled());
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("edtQtdeExpedido"))->isEnabled());
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Codigo_Produto"))->isEnabled());
        // The billing criterion is shown; the beef is invoiced by the piece.
        auto* abas = f.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(f.findChild<QWidget*>(QStringLiteral("TabSheet3")))));
        // The list holds a single unit, so Ok takes it without a locate.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 1);
            return int(Answer::Ok);
        });
        otest::clica(f.findChild<QToolButton*>(QStringLiteral("btnUnidade")));
        // Read before the cancel below, which throws the chosen unit away.
        EXPECT_EQ(ed.Itens.Q_Item_Pedido->fieldByName("DESC_UNIDADE_MEDIDA_FAT")->asString(), "Unidade");
        ed.Itens.Q_Item_Pedido->cancel();
    });
    screentest::click(ed.findChild<QToolButton*>(QStringLiteral("B_Altera")));
    EXPECT_TRUE(aberto);
}
