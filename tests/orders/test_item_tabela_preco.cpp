// The item's own price table, driven as a user does: the list the combo offers, the table a new item
// takes, another table chosen and its three refusals, the posting check on a stored item's table, and
// the discount field.
#include "EditorDemoFixture.h"
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"
#include "ItemSideFixture.h"

#include "frame/TempQuery.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

#include <QToolButton>

using platform::ui::Answer;
using platform::ui::DBLookupCombo;
using platform::ui::MsgKind;

namespace {

// Texts are compared whole against what the message box showed, so a change of wording, accent or
// the space before the exclamation mark fails the tests. They hold UTF-8 and go through
// QString::fromUtf8 where they are compared.
const char* const kCondicao =
    "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste Item !";
const char* const kBloqueada = "Não é possível realizar esta operação com uma Tabela Bloqueada!";
const char* const kNaoPertence = "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!";

// The message boxes a script showed, by text.
QStringList mensagens(const platform::ui::DialogScript& script)
{
    // Reads everything the script has recorded so far, not just the latest step, so an empty
    // result at the end of a test says that no message box came up since the script was created.
    QStringList out;
    for (const auto& d : script.shown())
        if (d.type == platform::ui::DialogType::Message)
            out << d.text;
    return out;
}

QStringList itensDoCombo(const QComboBox& combo)
{
    // Takes the entries in display order, which lets the tests compare both the content and the
    // sequence of the list.
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

} // namespace

// Order 10 is on table 1, and the tests move its items to other tables or open orders on other
// ones. The price tells which table was used: 10 for product 1 in table 1, 12 in table 2.
class TabelaItemTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        // The products and table 1 updated below are not inserted here, so the base set-up has to
        // come first. Tables 2 and 4 carry the same two occurrences in opposite order: table 4
        // goes from L on 45000 to B on 45001 and is refused, table 2 goes from B to L and can be
        // chosen. The later occurrence therefore decides.
        EditorFieldsTest::SetUp();
        // Product 1 is priced in every table of agent 31: 10 in table 1, 12 in table 2. Table 3 is priced per
        // condition and lists none; table 4 is blocked; table 5 varies with the unit sold; table 6 is
        // another agent's.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA.CONFIG_TORVA SET MULTI_TABELA_APP_PEDIDO = 1;"
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = DESCRICAO_FATURAMENTO, SEQUENCIAL_LINHA = 5, "
            "TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'L', CODIGO_MATERIAL = 100;"
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '1' WHERE SEQUENCIAL_PRODUTO = 1;"
            "INSERT INTO TORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL) VALUES (100, 'Carne', 'P');"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (5, 31, 5);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
            "VARIACAO_UNIDADE_VENDIDA, TIPO_QTDE_NEGOCIADA, CODIGO_EMPRESA) VALUES "
            "(2, '20', 'Tabela Vinte', 'UN', 0, NULL, 1), (3, '30', 'Por Condição', 'CA', 0, NULL, 1), "
            "(4, '40', 'Bloqueada', 'UN', 0, NULL, 1), (5, '50', 'Mix Peso', 'UN', 1, 'P', 1), "
            "(8, '80', 'Mix Item', 'UN', 1, 'I', 1), (6, '60', 'Outro Agente', 'UN', 0, NULL, 1);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) VALUES "
            "(31, 1), (31, 2), (31, 3), (31, 4), (31, 5), (31, 8), (32, 6);"
            "INSERT INTO TORVA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_OCORRENCIA_TABELA, SEQUENCIAL_TABELA_PRECO, DATA, "
            "SITUACAO) VALUES (1, 4, 45000, 'L'), (2, 4, 45001, 'B'), (3, 2, 45000, 'B'), (4, 2, 45001, 'L');"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
            "VENDA_LIBERADA) VALUES (1, 1, 1, 10, 1), (2, 2, 1, 12, 1), (3, 3, 1, 11, 1), (4, 4, 1, 13, 1);"
            // The tables' type does not let the user change the price: a product left is priced.
            "INSERT INTO TORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, 0);"
            "UPDATE TORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1;"));
        pedido(10);
    }

    // Used inside the noItem callbacks, while the item editor is open, because the control is
    // looked up there by name.
    void digitaItem(const char* edit, const QString& texto) { otest::digita(ci(edit), texto); }
    // The user opens the list and picks the table by its description.
    void escolheTabela(const QString& descricao)
    {
        // The combo takes the focus before the choice, as it would from a user, so the field typed
        // in before it is left first.
        auto* combo = ci<DBLookupCombo>("cmbTabelaPreco");
        foca(combo);
        screentest::chooseComboEntry(combo, descricao);
    }
};

// Tables 5 and 8 both vary with the unit sold but negotiate differently, P against I, so order 11
// on table 5 is offered table 5 and not table 8. Order 10 is offered the four tables without
// variation, and table 6 stays out because it belongs to agent 32.
TEST_F(TabelaItemTest, TheComboListsTheOrdersTablesOfItsVariationAndANewItemTakesTheOrdersTable)
{
    basetest::Script script;
    // Order 11 is on a table that varies with the unit sold, negotiated by weight.
    pedido(11, {{"SEQUENCIAL_TABELA_PRECO", 5}, {"QUANTIDADE_PREVISTA", 100}});
    struct Caso {
        int pedido;
        QStringList lista;
        double tabela;
    } casos[] = {
        {10, {"Tabela Dez", "Tabela Vinte", "Por Condição", "Bloqueada"}, 1},
        {11, {"Mix Peso"}, 5},
    };
    // The order's own table comes first in both expected lists, so lista.front() also serves as
    // the text a new item must start with.
    for (const Caso& caso : casos) {
        abreEditor(caso.pedido, "CA");
        // The callback is handed over before the click that opens the item editor: the checks have
        // to run while that window is open.
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            auto* combo = ci<DBLookupCombo>("cmbTabelaPreco");
            EXPECT_TRUE(ci("pnlTabelaPreco")->isVisible());
            EXPECT_TRUE(combo->isEnabled());
            EXPECT_EQ(itensDoCombo(*combo), caso.lista) << caso.pedido;
            EXPECT_DOUBLE_EQ(doItem("SEQUENCIAL_TABELA_PRECO")->asFloat(), caso.tabela);
            EXPECT_EQ(combo->currentText(), caso.lista.front());
            EXPECT_DOUBLE_EQ(f.vSequencialTabelaPreco, caso.tabela);
            // Takes the item out of editing before the window goes, as no answer is scripted here
            // for a question about saving.
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
        // The next case opens another order, so the editor of this one is closed first.
        fecha();
    }

    // A stored item of table 2: the combo is shut and the item is priced from its own table.
    item(501, 10, 2, 12, {{"SEQUENCIAL_TABELA_PRECO", 2}, {"MODO_EMBARQUE", "L"}});
    // The order is on table 1 and its item on table 2, so the expected 2 can come from the item
    // alone and not from the order.
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(ci("cmbTabelaPreco")->isEnabled());
        EXPECT_EQ(ci<DBLookupCombo>("cmbTabelaPreco")->currentText(), "Tabela Vinte");
        EXPECT_DOUBLE_EQ(f.vSequencialTabelaPreco, 2);
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
    // Covers the three openings above together, since they share one script.
    EXPECT_TRUE(mensagens(script).isEmpty());
}

TEST_F(TabelaItemTest, AnotherTableClearsTheProductAndIsCheckedAgainstConditionBlockAndOwner)
{
    basetest::Script script;
    abreEditor(10, "CA");
    // A table the order may use: the product goes and is priced from the new table when typed again.
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // The price of 10 proves that the item starts on table 1, which makes the 12 further down
        // a real change.
        digitaItem("Codigo_Produto", "1");
        EXPECT_DOUBLE_EQ(doItem("VALOR_UNITARIO")->asFloat(), 10);
        escolheTabela("Tabela Vinte");
        // A product priced from the old table must not stay on the item, so code and name are both
        // emptied by the choice.
        EXPECT_TRUE(doItem("CODIGO_PRODUTO")->isNull());
        EXPECT_TRUE(doItem("NOME")->isNull());
        // The form's own variable and the item's field have to move together; checking one would
        // miss a choice that reached just the other.
        EXPECT_DOUBLE_EQ(f.vSequencialTabelaPreco, 2);
        EXPECT_DOUBLE_EQ(doItem("SEQUENCIAL_TABELA_PRECO")->asFloat(), 2);
        digitaItem("Codigo_Produto", "1");
        EXPECT_EQ(doItem("NOME")->asString(), "Picanha");
        // The same product typed again now costs 12, the price in table 2, so the new table is
        // used for pricing and not merely displayed.
        EXPECT_DOUBLE_EQ(doItem("VALOR_UNITARIO")->asFloat(), 12);
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
    EXPECT_TRUE(mensagens(script).isEmpty());

    // The refusals. Table 7 is the customer's but of company 2, which decentralized tables refuse.
    struct Caso {
        // SQL run before the editor is opened for the case. The third one gives customer 1 the
        // tables 1 and 7, and table 7 belongs to company 2.
        const char* preparo;
        const char* tabela;
        const char* mensagem;
    } casos[] = {
        {"", "Por Condição", kCondicao},
        {"", "Bloqueada", kBloqueada},
        {"INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
         "VARIACAO_UNIDADE_VENDIDA, CODIGO_EMPRESA) VALUES (7, '70', 'Do Cliente', 'UN', 0, 2);"
         "INSERT INTO TORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) VALUES (1, 1), (1, 7);"
         "UPDATE TORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1;"
         "UPDATE TORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;",
         "Do Cliente", kNaoPertence},
    };
    // The preparations add up in one database, so the case that gives the customer tables of its
    // own stands last. After it the customer's tables are 1 and 7, and the tables 3 and 4 of the
    // first two cases are not among them.
    for (const Caso& caso : casos) {
        fx.execScript(QString::fromUtf8(caso.preparo));
        // Closes the editor left open by the part above or by the previous case, so that the next
        // opening starts from the data just prepared.
        fecha();
        abreEditor(10, "CA");
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            // A product is entered first so that its disappearance after the refusal can be seen.
            digitaItem("Codigo_Produto", "1");
            // Queued before the choice, because the warning comes up while the choice is still
            // being made and has to find its answer ready.
            script.answer(Answer::Ok);
            escolheTabela(QString::fromUtf8(caso.tabela));
            // A failed ASSERT returns from the callback alone, not from the test. It stands here
            // so that last() is not read when nothing was shown.
            ASSERT_FALSE(mensagens(script).isEmpty());
            EXPECT_EQ(script.last().text, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
            // The refusal clears the product just as an accepted table does, yet the item stays in
            // editing, so the user can go on with another table.
            EXPECT_TRUE(doItem("CODIGO_PRODUTO")->isNull());
            EXPECT_TRUE(itens().isEditing());
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
    }
    // Each item above was cancelled, so neither the accepted table nor the refused ones may have
    // left a row behind.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 0);
}

// The table is not touched here: the item is stored on table 2 first and the customer receives
// table 1 as its own afterwards. Changing the quantity is enough to have the stored table checked
// again when the item is saved.
TEST_F(TabelaItemTest, SavingAnItemOnTheAgentsTableOfACustomerWithTablesOfItsOwnIsRefused)
{
    basetest::Script script;
    item(501, 10, 2, 12, {{"SEQUENCIAL_TABELA_PRECO", 2}, {"MODO_EMBARQUE", "L"}});
    // From here on the customer has a table of its own, and table 2, which the item uses, is not
    // it.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) VALUES (1, 1);"));
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // Something has to be changed for there to be anything to save; the quantity goes from 2
        // to 3.
        digitaItem("DBEdit2", "3");
        script.answer(Answer::Ok);
        screentest::click(ci<QToolButton>("B_Grava"));
        ASSERT_FALSE(mensagens(script).isEmpty());
        EXPECT_EQ(script.last().text, QString::fromUtf8(kNaoPertence));
        EXPECT_TRUE(f.isVisible());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
    // Reads the database and not the editor's dataset: the stored quantity must still be 2 after
    // the refused save.
    EXPECT_DOUBLE_EQ(
        valor("SELECT QUANTIDADE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 501").toDouble(), 2);
}

TEST_F(TabelaItemTest, LeavingTheDiscountOrEnterInItRecomputesTheTotalAndStartsTheNextItem)
{
    basetest::Script script;
    struct Caso {
        Qt::Key tecla;
        bool comissao; // the commission field shown: leaving the discount keeps the item, Enter still advances
        bool avanca;
    } casos[] = {{Qt::Key_Tab, false, true}, {Qt::Key_Return, true, true}, {Qt::Key_Tab, true, false}};
    for (const Caso& caso : casos) {
        // Two of the three cases save their item, and the count at the end of the loop would
        // otherwise include the item of an earlier case.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO;"));
        abreEditor(10, "CA");
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            digitaItem("Codigo_Produto", "1");
            digitaItem("DBEdit2", "10");
            // The layout keeps the discount hidden; the product's line allows one.
            auto* desconto = ci<platform::ui::DBEdit>("DBEdit5");
            desconto->show();
            // Decides what leaving the discount does: with this field hidden Tab saves and
            // advances, with it shown Tab keeps the item.
            ci("DBEdit1")->setVisible(caso.comissao);
            EXPECT_TRUE(desconto->isEnabled());
            foca(desconto);
            // Selected so that the typing replaces the present content and is not added to it.
            desconto->selectAll();
            screentest::type(desconto, QStringLiteral("10"));
            screentest::press(desconto, caso.tecla);
            screentest::settle();
            if (caso.avanca) {
                // Saved, and a new item begins on the product.
                EXPECT_TRUE(doItem("CODIGO_PRODUTO")->isNull()) << caso.tecla;
                EXPECT_TRUE(ci("Codigo_Produto")->hasFocus()) << caso.tecla;
            } else {
                // 10 units at 10 make 100, and the 10 percent discount leaves 90. The item is
                // still the same one, so its total can be read here.
                EXPECT_DOUBLE_EQ(doItem("VALOR_TOTAL")->asFloat(), 90);
            }
            // Where the editor advanced this drops the empty new item, the saved one being stored
            // already. Where it stayed, this drops the item itself, hence the count of 0 below.
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE DESCONTO = 10").toInt(), caso.avanca ? 1 : 0)
            << caso.tecla;
        fecha();
    }
}

// The discount-condition look-up the header checks read: the customer's own rows (open scopes first, as the
// database places nulls in a descending key), then its chain's, with the scope columns.
TEST_F(OrdersTest, TheDiscountConditionLookUpListsOwnThenChainRowsOpenScopesFirst)
{
    // Customer 1 names '11' as its head office and customer 3 has that number, so they form a
    // chain; customer 4 stands outside it. Row 3 is left out as customer 4's, row 5 because its
    // INCLUIR_REDE is 0, and row 6 because it is for agent 99 while the query asks for 31.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_FIN.CLIENTE SET CGC_MATRIZ = '11' WHERE CODIGO_CLIENTE = 1;"
        "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (3, 'Matriz', '11'), (4, 'Outro', '22');"
        "INSERT INTO TORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE, DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO, DESCONTO_INSTRUCAO, "
        "DESCONTO_INSTRUCAO_ACRESCIDO, INCLUIR_REDE) VALUES "
        "(1, 1, 1, NULL, NULL, NULL, 1.5, 1, 0), (2, NULL, 1, NULL, 2, 1, 7, 0, 0), (3, NULL, 4, NULL, 9, 0, 0, 0, 0), "
        "(4, NULL, 3, 31, NULL, NULL, 3, 0, 1), (5, NULL, 3, NULL, 8, 0, 0, 0, 0), (6, 1, 1, 99, 5, 0, 0, 0, 0);"));
    const auto q = frame::openQuery(QString::fromUtf8(orders::pedido::kAcordoComercial), {{"CODIGO_EMPRESA", 1},
                                                                                          {"CODIGO_CLIENTE", 1},
                                                                                          {"CODIGO_REPRESENTANTE", 31},
                                                                                          {"SEQ_ESPECIE_COBRANCA", 1},
                                                                                          {"SEQ_CONDICAO_PAGAMENTO", 1},
                                                                                          {"ID_SECAO_COMERCIAL", 0}});
    // Each record becomes one line with its fields joined by semicolons, a null giving an empty
    // place, so the scope columns are compared along with the values.
    QStringList linhas;
    for (q->first(); !q->eof(); q->next()) {
        QStringList l;
        for (const char* c :
             {"REDE", "CONDICAO_DESCONTO_VALOR", "CONDICAO_DESCONTO_ACRESCER", "CODIGO_EMPRESA", "CODIGO_CLIENTE",
              "CODIGO_REPRESENTANTE", "SEQUENCIAL_ESPECIE_COBRANCA", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            l << q->fieldByName(QString::fromLatin1(c))->asString();
        linhas << l.join(u';');
    }
    // Row 2 has both discounts and gives the financial one, 2, not the instruction's 7. Rows 1 and
    // 4 have no financial discount and fall back to 1.5 and 3. Row 2 precedes row 1 because its
    // company is null, and the chain's row 4 comes last with REDE 1.
    EXPECT_EQ(linhas, (QStringList{"0;2;1;;1;;;", "0;1,5;1;1;1;;;", "1;3;0;;3;31;;"}));
}

// The demo's customer with tables of its own, with the item's own table switched on.
class TabelaItemDemoTest : public EditorDemoTest {
protected:
    void SetUp() override
    {
        // The setting is changed before an order is opened, so the editor under test starts with
        // the item's own table switched on.
        EditorDemoTest::SetUp();
        fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET MULTI_TABELA_APP_PEDIDO = 1;"));
    }
    TF_DigitacaoPedidoDetalhe& abre(int seq) { return abreNoEditor(seq, hoje(), true, false); }
};

TEST_F(TabelaItemDemoTest, TheCustomersOwnTablesAreOfferedAndTheBlockedOneIsRefused)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = abre(8890);
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        auto* combo = screentest::control<DBLookupCombo>(f, "cmbTabelaPreco");
        // A stored item keeps its table here too, but the list can still be read while the combo
        // is disabled.
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->currentText(), "Tabela Preço Único");
        // The suspended table is listed like the others. Being blocked does not hide a table; it
        // is refused when chosen, as the second half shows.
        EXPECT_EQ(itensDoCombo(*combo),
                  (QStringList{"Tabela Preço Único", "Tabela Cliente Especial", "Tabela Suspensa"}));
        ed.Itens.Q_Item_Pedido->cancel();
    });
    screentest::click(screentest::control<QToolButton>(ed, "B_Altera"));
    // On failure the texts are joined into the output, which tells what message came up
    // unexpectedly.
    EXPECT_TRUE(mensagens(script).isEmpty()) << qPrintable(mensagens(script).join(u'|'));

    // A new item: the blocked table of the list is refused.
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        auto* combo = screentest::control<DBLookupCombo>(f, "cmbTabelaPreco");
        EXPECT_TRUE(combo->isEnabled());
        combo->setFocus();
        // The answer is ready before the choice, since the refusal appears during it.
        script.answer(Answer::Ok);
        screentest::chooseComboEntry(combo, QStringLiteral("Tabela Suspensa"));
        EXPECT_EQ(script.last().text, QString::fromUtf8(kBloqueada));
        ed.Itens.Q_Item_Pedido->cancel();
    });
    screentest::click(screentest::control<QToolButton>(ed, "B_Adiciona"));
}
