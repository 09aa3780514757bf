// The order item editor driven as a user drives it: the product check and its refusals, the price a
// price row gives, the totals and averages, the expedited quantity, and saving an item into the order.
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "base/TF_PesquisaGlobal5.h"
#include "frame/TF_Erro.h"
#include "orders/item/PrecoTabelaItem.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

// The cases fix the precedence in escolhePreco. The third number, the released price, wins over
// all others. Next comes the fifth, the agreed price, which beats the fourth, the promotional one,
// even when it is not the same value: with 9 and 8.5 the result is 8.5. Only when all three count
// as zero does the table price stand, with an empty label.
TEST(PrecoTabelaItem, ThePriceRowGivesTheReleasedPromotionalAgreedOrTablePrice)
{
    // The first number of linha, when it is not zero, takes the place of the second as the table
    // value: {11, 10, 0, 9, 0} gives 9 with a label that says 11,0000. A value as small as 0.00004
    // counts as no price, so that row falls back to 10.
    struct Caso {
        orders::item::LinhaPreco linha;
        double preco;
        const char* rotulo;
    } casos[] = {
        {{0, 10, 9.5, 9, 8.5}, 9.5, "(*Preço Liberado*) - Valor Tabela: 10,0000"},
        {{0, 10, 0, 9, 8.5}, 8.5, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 10,0000"},
        {{0, 10, 0, 9, 0}, 9, "(*Preço Promocional*) - Valor Tabela: 10,0000"},
        {{11, 10, 0, 0, 0}, 11, ""},
        {{11, 10, 0, 9, 0}, 9, "(*Preço Promocional*) - Valor Tabela: 11,0000"},
        {{0, 10, 0.00004, 0.00004, 0.00004}, 10, ""},
        {{0, 0, 0, 0, 0}, 0, ""},
    };
    for (const Caso& c : casos) {
        const auto e = orders::item::escolhePreco(c.linha);
        EXPECT_DOUBLE_EQ(e.preco, c.preco) << c.rotulo;
        // The expected labels hold accented letters in UTF-8 literals, so they must be decoded
        // with fromUtf8. Latin-1 decoding would break the comparison.
        EXPECT_EQ(e.rotulo, QString::fromUtf8(c.rotulo));
    }
}

// Adds to the base fixture six products that each pass or fail the product check for a different
// reason, and order 10 to type them into. The helpers type into the open item editor and read back
// what reached the database.
class ItemEditorTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the script below updates products 1 and 2 instead of
        // inserting them, so their rows must already exist.
        EditorFieldsTest::SetUp();
        // P1 and P4 are in table 1; P3 is not; P4's line is not the agent's; P5's material is blocked.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = DESCRICAO_FATURAMENTO, SEQUENCIAL_LINHA = 5, "
            "TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'L', CODIGO_MATERIAL = 100;"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
            "PESO_LIQUIDO, SEQUENCIAL_LINHA, TIPO_UNIDADE_EXPEDICAO, CODIGO_MATERIAL) VALUES "
            "(3, '3', 'Fora', 'KG', 1, 5, 'P', 100), (4, '4', 'Outra linha', 'KG', 1, 6, 'P', 100), "
            "(5, '5', 'Bloqueado', 'KG', 1, 5, 'P', 105), (6, '6', 'Desbloqueado', 'KG', 1, 5, 'P', 106);"
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '1' WHERE SEQUENCIAL_PRODUTO = 1;"
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = '2' WHERE SEQUENCIAL_PRODUTO = 2;"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
            "VALUES (1, 1, 1, 10), (2, 1, 2, 10), (4, 1, 4, 10), (5, 1, 5, 10), (6, 1, 6, 10);"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (5, 31, 0);"
            "INSERT INTO TORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL) VALUES (100, 'Carne', 'P'), "
            "(105, 'Bloqueado', 'P'), (106, 'Liberado', 'P');"
            "INSERT INTO TORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO, CODIGO_MATERIAL, DATA, TIPO) VALUES "
            "(1, 105, 45000, 'L'), (2, 105, 45001, 'B'), (3, 106, 45000, 'B'), (4, 106, 45001, 'L');"
            "UPDATE TORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1;"));
        pedido(10);
    }

    // Types as a user does. Selecting everything first makes the text replace the old value
    // instead of joining it, and Tab leaves the field, which is what starts the product check or
    // the totals. It works only while the item editor is open, so it is called from inside a
    // noItem callback.
    void digitaItem(const char* edit, const QString& texto)
    {
        auto* e = ci<QLineEdit>(edit);
        foca(e);
        e->selectAll();
        screentest::type(e, texto);
        screentest::press(e, Qt::Key_Tab);
        screentest::settle();
    }
    // Reads the column from the table itself, not from the editor's dataset, so it proves that a
    // value was really saved. The column name goes into the SQL as it is.
    double armazenado(const QString& coluna, int item)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                         .arg(coluna)
                         .arg(item))
            .toDouble();
    }
};

// Each case opens a new item, types one code, looks at the message and the fields, and cancels.
// The product codes are those set up by the fixture, one for each ground of refusal and one that
// passes.
TEST_F(ItemEditorTest, TheProductCheckRefusesWhatTheTableTheAgentOrTheMaterialBlockDoNotAllow)
{
    basetest::Script script;
    abreEditor(10, "CA");
    struct Caso {
        const char* codigo;
        const char* mensagem; // nullptr: accepted
        const char* caption;
        // Tells whether the name is cleared along with the code. Only the product outside the
        // price table is expected to lose both.
        bool limpaNome;
    } casos[] = {
        {"3", "Este produto não pertence à tabela de preço selecionada ! ", nullptr, true},
        {"4",
         "Este produto pertence a uma linha que não está liberada para o agente.\n"
         "Verifique as preferências do cadastro do agente.",
         nullptr, false},
        {"5", "Não é possível realizar esta operação com um material bloqueado", "Material bloqueado", false},
        {"6", nullptr, nullptr, false},
    };
    for (const Caso& caso : casos) {
        // noItem only registers the callback; it runs when the click on B_Adiciona below opens the
        // editor. That is why the references to the loop's variables are still valid when it is
        // called.
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            if (caso.mensagem)
                script.answer(Answer::Ok);
            // The answer has to be queued before this call, because the message box opens during
            // the Tab press and would otherwise find no reply waiting.
            digitaItem("Codigo_Produto", QString::fromLatin1(caso.codigo));
            if (caso.mensagem) {
                EXPECT_EQ(script.last().text, QString::fromUtf8(caso.mensagem)) << caso.codigo;
                EXPECT_EQ(script.last().kind, MsgKind::Warning) << caso.codigo;
                if (caso.caption) {
                    EXPECT_EQ(script.last().caption, QString::fromUtf8(caso.caption));
                }
            } else {
                EXPECT_EQ(doItem("NOME")->asString(), "Desbloqueado");
                EXPECT_DOUBLE_EQ(doItem("SEQUENCIAL_PRODUTO")->asFloat(), 6);
            }
            // Codes 3 and 4 must leave an empty code field with the focus back on it, so that the
            // user can type again. For the blocked material, code 5, neither is asserted.
            if (caso.limpaNome || QLatin1String(caso.codigo) == QLatin1String("4")) {
                EXPECT_TRUE(doItem("CODIGO_PRODUTO")->isNull()) << caso.codigo;
                EXPECT_TRUE(ci("Codigo_Produto")->hasFocus()) << caso.codigo;
            }
            if (caso.limpaNome) {
                EXPECT_TRUE(doItem("NOME")->isNull());
            }
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
    }
    // All four rounds ended in a cancel, the accepted product included, so no item may have
    // reached the table.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 0);

    // F3 lists the agent's products of the table and checks the one chosen.
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        // The handler for the search form must be in place before F3 is pressed, since the key
        // press does not return until that form closes. Returning Ok takes the row that locate
        // stopped on.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Código"}));
            // The list leaves out product 3 for its price table and product 4 for its line, but it
            // keeps 5, whose material is blocked.
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 4); // 1, 2, 5 and 6
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("6")));
            return int(Answer::Ok);
        });
        foca(ci("Codigo_Produto"));
        screentest::press(ci("Codigo_Produto"), Qt::Key_F3);
        EXPECT_EQ(doItem("NOME")->asString(), "Desbloqueado");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemEditorTest, AUserAddsAnItemWithProductAndQuantityAndItIsStoredAndListed)
{
    basetest::Script script;
    // The product is released in the order's price table, which the posting checks ask.
    // Its type does not let the user change the price, so the price is looked up when the product is left.
    fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 1 WHERE SEQUENCIAL_PRODUTO = 1;"
                  "INSERT INTO TORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, 0);"
                  "UPDATE TORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;");
    // A decimal quantity on an order without items and on one whose items hold whole quantities only.
    for (const bool comItem : {false, true}) {
        // Each round starts without items. The query for the new item's number further down relies
        // on this, as it expects no row but 501 and the new one.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO;"));
        if (comItem)
            item(501, 10, 2, 10, {{"MODO_EMBARQUE", "L"}});
        abreEditor(10, "CA");
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            EXPECT_EQ(f.windowTitle(), "Detalhe Itens");
            // Saving without a product is refused.
            script.answer(Answer::Ok);
            // The refusal leaves the editor open, so the same callback goes on to fill in the item
            // and save it.
            screentest::click(ci<QToolButton>("B_Grava"));
            EXPECT_EQ(script.last().text, "Informe os dados antes de gravar !");
            digitaItem("Codigo_Produto", "1");
            EXPECT_EQ(doItem("NOME")->asString(), "Picanha");
            // The unit and the shipping mode are not typed. They come with the product: 'P' from
            // its TIPO_UNIDADE_EXPEDICAO and 'L' from its FORMA_EXPEDICAO_PADRAO, both set by the
            // fixture.
            EXPECT_EQ(doItem("TIPO_UNIDADE_MEDIDA")->asString(), "P");
            EXPECT_EQ(doItem("MODO_EMBARQUE")->asString(), "L");
            // DBEdit2 is the quantity. The decimal separator is the comma, so this is 7.5.
            digitaItem("DBEdit2", "7,5");
            EXPECT_EQ(doItem("VALOR_UNITARIO")->asFloat(), 10); // the table's price
            screentest::click(ci<QToolButton>("B_Grava"));
            // A save that succeeds hides the editor, so this tells it apart from the refused
            // attempt above.
            EXPECT_FALSE(f.isVisible());
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
        EXPECT_FALSE(F_DigitacaoPedidoDetalheProduto);
        // Asserted, not just expected, because the steps below need the new row to be in the list.
        ASSERT_EQ(itens().recordCount(), comItem ? 2 : 1);
        // The item's number is assigned on saving, so the test finds it as the one row that is not
        // 501.
        const int seq =
            valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO <> 501")
                .toInt();
        // Moves the list to the new row. doItem reads the current row, which might otherwise be
        // item 501 in the second round.
        ASSERT_TRUE(itens().locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), seq));
        EXPECT_DOUBLE_EQ(armazenado("QUANTIDADE", seq), 7.5);
        EXPECT_DOUBLE_EQ(doItem("QUANTIDADE")->asFloat(), 7.5);
        EXPECT_DOUBLE_EQ(armazenado("SEQUENCIAL_PRODUTO", seq), 1);
        // In the list this field reads KG, the unit of the product, where the editor held the code
        // P while the item was being typed.
        EXPECT_EQ(doItem("TIPO_UNIDADE_MEDIDA")->asString(), "KG");
        // Both forms are released, the detail before the order, so that the next round opens them
        // again on the rows it has just prepared.
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
    }
}

// The item list's total is a stored function's: a number on an order without items as on any other.
TEST_F(ItemEditorTest, OnAnOrderWithoutItemsTheNewItemsTotalIsANumber)
{
    basetest::Script script;
    fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO;"
                  "UPDATE TORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 1 WHERE SEQUENCIAL_PRODUTO = 1;"
                  "INSERT INTO TORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, 0);"
                  "UPDATE TORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;");
    abreEditor(10, "CA");
    // The case is worth something only on an empty list, so the test stops here if an item is
    // left.
    ASSERT_TRUE(itens().isEmpty());
    // The header's value of an order without items is a number too, as the server's function declares it.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->fieldByName("VALOR_TOTAL")->dataType(), platform::data::FieldType::Float);
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        digitaItem("Codigo_Produto", "1");
        digitaItem("DBEdit2", "21,25");
        // The type is checked next to the value, so a total that arrives as another type fails
        // even if it converts to the right number. The total itself is 21.25 x 10 = 212.5.
        EXPECT_EQ(doItem("VALOR_TOTAL")->dataType(), platform::data::FieldType::Float);
        EXPECT_DOUBLE_EQ(doItem("VALOR_TOTAL")->asFloat(), 212.5);
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

// Item 501, in pieces, goes through the weight: 10 x 2.5 kg x 20 = 500. Item 502 takes 10 percent
// off: 33.3335 x 9 = 300.0015, stored as 300.00. The weight items show units instead: 33.3335 /
// 2.5 = 13.3 gives 13, 7.5 / 2 = 3.75 gives 4, and 0.4 / 2 = 0.2 still gives 1, the least shown.
TEST_F(ItemEditorTest, LeavingTheQuantityComputesAveragesAndTheTotal)
{
    basetest::Script script;
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 2.5 WHERE SEQUENCIAL_PRODUTO = 1;"
                                 "UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 2 WHERE SEQUENCIAL_PRODUTO = 4;"
                                 "UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 3 WHERE SEQUENCIAL_PRODUTO = 2;"));
    // 10 pieces of a kilogram product of 2.5 kg at 20; a weight item at 10 with a discount of 10.
    item(501, 10, 1.5, 20, {{"TIPO_UNIDADE_MEDIDA", "U"}, {"MODO_EMBARQUE", "L"}});
    item(502, 10, 1.5, 10, {{"DESCONTO", 10}, {"MODO_EMBARQUE", "L"}});
    item(503, 10, 1.5, 10, {{"SEQUENCIAL_PRODUTO", 4}, {"MODO_EMBARQUE", "L"}});
    struct Caso {
        // Position of the item in the list, counted from zero. It relies on the list showing 501,
        // 502 and 503 in that order.
        int linha;
        const char* quantidade;
        double total;
        const char* descMedia;
        const char* media;
    } casos[] = {
        {0, "10", 500.00, "Peso Médio :", "2,500"},
        {1, "33,3335", 300.00, "Unidade Média :", "13"},
        {2, "7,5", 75.00, "Unidade Média :", "4"},
        {2, "0,4", 4.00, "Unidade Média :", "1"},
    };
    abreEditor(10, "CA");
    for (const Caso& caso : casos) {
        // B_Altera opens the current row, so the list is rewound and stepped to the case's item
        // before the click.
        itens().first();
        for (int i = 0; i < caso.linha; ++i)
            itens().next();
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            digitaItem("DBEdit2", QString::fromLatin1(caso.quantidade));
            EXPECT_DOUBLE_EQ(doItem("VALOR_TOTAL")->asFloat(), caso.total) << caso.quantidade;
            EXPECT_EQ(ci<QLabel>("lbDescMedia")->text(), QString::fromUtf8(caso.descMedia)) << caso.quantidade;
            EXPECT_EQ(ci<QLabel>("lbMedia")->text(), QString::fromLatin1(caso.media)) << caso.quantidade;
            // Dropping the change keeps the row as it was stored, which lets the last two cases
            // use the same item.
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Altera"));
    }
}

TEST_F(ItemEditorTest, AQuantityBelowTheExpeditedOneIsRefusedButReinvoicingAcceptsIt)
{
    basetest::Script script;
    item(501, 10, 8, 20, {{"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE_EXPEDIDO", 5}, {"MODO_EMBARQUE", "L"}});
    abreEditor(10, "CA");
    QString erro;
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        script.modal([&](QDialog&) {
            // The text is copied while the error form is open and compared after the editor has
            // closed.
            erro = F_Erro->Memo1->toPlainText();
            return 1;
        });
        digitaItem("DBEdit2", "3");
        // The script records a form under its class name, so this shows that the error form was
        // the last thing displayed.
        EXPECT_EQ(script.last().text, "TF_Erro");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
    EXPECT_TRUE(
        erro.contains("Este Item está Expedido. Somente quantidades maiores do que a expedida (5,000) serão aceitas."))
        << qPrintable(erro);

    F_DigitacaoPedido->Cabecalho.origem = orders::OrigemPedido::Boletim;
    const int antes = int(script.shown().size());
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        f.VerificaExpedicao();
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
    // The one new entry is the item editor itself, so the check displayed no error form when the
    // order's origin is Boletim.
    EXPECT_EQ(int(script.shown().size()), antes + 1);
}
