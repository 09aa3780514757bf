// The item editor's stock side as a user meets it: the commercial stock and the sales quota of the product
// typed or of the item opened, their refresh buttons, the company's default warehouse, the products an order
// against a return note may take, and the customer's own product code taken from its earlier orders.
#include "EditorDemoFixture.h"
#include "ItemChecagensFixture.h"
#include "ItemEditorScript.h"
#include "ItemSideFixture.h"

#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QToolButton>

namespace {

// What a control of the item editor shows.
QString texto(const char* nome) { return screentest::control<QLabel>(*F_DigitacaoPedidoDetalheProduto, nome)->text(); }
// isHidden tells whether the control itself was hidden, whatever the state of its parents. Like
// texto above, it goes through the global pointer and needs the item editor to be open.
bool escondido(const char* nome)
{
    return screentest::control<QWidget>(*F_DigitacaoPedidoDetalheProduto, nome)->isHidden();
}

// Gives products 1 and 2 stock rows whose figures differ by source, day and warehouse, so a number
// read off the screen tells which rows were counted. novoItemCom is the usual way in: it opens a
// new item, types a product and runs the test's step on the open editor.
class ItemEstoqueTest : public ItemChecagensTest {
protected:
    void SetUp() override
    {
        // Runs first because the script below updates product rows and parameters that must
        // already be there.
        ItemChecagensTest::SetUp();
        // Products 1 (material 1) and 2 (material 2) by their codes of digits. Material 1 has production
        // stock, and commercial stock for today and for tomorrow.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_PRODUTO = SEQUENCIAL_PRODUTO, DESCRICAO = DESCRICAO_FATURAMENTO,"
            " CODIGO_UNIDADE_PESO = 'KG';"
            "INSERT INTO TORVA_MAT.SALDO_DISPONIVEL_PRODUCAO (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL,"
            " SEQUENCIAL_PRODUTO, QTDE_DISPONIVEL_PRODUCAO, PESO_DISPONIVEL_PRODUCAO) VALUES (1, 70, 1, 1, 12, 1234.5);"
            "INSERT INTO TORVA_MAT.SALDO_COMERCIAL_DISPONIVEL (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, SEQUENCIAL_PRODUTO,"
            " DATA_DISPONIVEL, QUANTIDADE_DISPONIVEL, PESO_DISPONIVEL) VALUES"
            " (70, 1, 1, TRUNC(ORA_SYSDATE()), 7, 17.25), (71, 1, 1, TRUNC(ORA_SYSDATE()) + 1, 100, 250);"
            "UPDATE TORVA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 5;"));
        // Version 2, the dated commercial stock, is the starting point; a test that needs another
        // version sets it again before opening the editor.
        config(QStringLiteral("VERSAO_ESTOQUE_COMERCIAL = 2"));
    }

    // What the two stock boxes show: units, weight, unit.
    static QStringList estoqueComercial()
    {
        // The labels are compared as text, so the expected values carry three decimals, a comma
        // for the decimals and a point for the thousands, as in 1.234,500.
        return {texto("gbEstoqueVirtual_DISPONIVEL_CAIXA"), texto("gbEstoqueVirtual_DISPONIVEL_PESO"),
                texto("gbEstoqueVirtual_UNIDADE_MEDIDA")};
    }
    static QStringList cota()
    {
        // The quota has its own box and labels. An order shows either this one or the commercial
        // stock, depending on its category.
        return {texto("gbEstoqueDisponibilidade_DISPONIVEL"), texto("gbEstoqueDisponibilidade_DISPONIVEL_PESO"),
                texto("gbEstoqueDisponibilidade_UNIDADE_MEDIDA")};
    }
    static void clica(const char* botao)
    {
        screentest::click(screentest::control<QToolButton>(*F_DigitacaoPedidoDetalheProduto, botao));
    }
    // A new item on the order, the product typed, then the step; the item is dropped.
    void novoItemCom(basetest::Script& script, const QString& produto, std::function<void()> passo)
    {
        // The step runs inside the callback, after the product is typed and before the cancel, the
        // only time when the labels and the item's fields can be read. The click below starts it
        // all and returns when the editor has closed.
        otest::noItem(script, [&, produto, passo](TF_DigitacaoPedidoDetalheProduto& f) {
            otest::digita(f.Codigo_Produto, produto);
            passo();
            // Because the item is dropped, a test can call this several times on one order without
            // leaving rows behind.
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
    }
};

} // namespace

// Version 1 reads the production balance, 12 units and 1234.5 kg. Version 2 adds up the commercial
// stock available up to the day in question: 7 and 17.25 today, and with tomorrow's rows 7 + 100 =
// 107 and 17.25 + 250 = 267.25.
TEST_F(ItemEstoqueTest, TheCommercialStockComesFromTheConfiguredFunctionForTheShippingDay)
{
    basetest::Script script;
    struct Caso {
        int versao;
        // When both dates are given the shipping day decides: with shipping today and delivery
        // tomorrow, tomorrow's 100 units stay out and the box shows 7.
        int embarque, entrega; // days from today; -1: none
        QStringList mostra;
    } casos[] = {
        {1, -1, -1, {"12,000", "1.234,500", "KG"}},
        {2, -1, -1, {"7,000", "17,250", "KG"}}, // no date: the server's day
        {2, -1, 1, {"107,000", "267,250", "KG"}},
        {2, 0, 1, {"7,000", "17,250", "KG"}}, // the shipping day before the delivery day
    };
    for (const Caso& caso : casos) {
        config(QStringLiteral("VERSAO_ESTOQUE_COMERCIAL = %1").arg(caso.versao));
        // The order of the round before has to go first, as each round stores order 10 again with
        // other dates.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PEDIDO;"));
        otest::Valores datas;
        // A date of -1 is not passed to pedido at all, which is how the cases without a shipping
        // or delivery day are made.
        if (caso.embarque >= 0)
            datas.push_back({"DATA_EMBARQUE", hoje.addDays(caso.embarque)});
        if (caso.entrega >= 0)
            datas.push_back({"DATA_ENTREGA", hoje.addDays(caso.entrega)});
        pedido(10, datas);
        abreEditor(10, "CA");
        novoItemCom(script, "1", [&] {
            // Exactly one of the two boxes is on display; this order's category does not use
            // quotas.
            EXPECT_FALSE(escondido("gbEstoqueVirtual"));
            EXPECT_TRUE(escondido("gbEstoqueDisponibilidade"));
            EXPECT_EQ(estoqueComercial(), caso.mostra) << caso.versao << " " << caso.embarque << " " << caso.entrega;
        });
        // The forms are closed so that the next round opens on its own version and order.
        fecha();
    }
}

TEST_F(ItemEstoqueTest, AnItemOpenedShowsItsStockANewOneShowsNoneAndTheButtonsReadItAgain)
{
    basetest::Script script;
    item(501, 10, 2, 10, {{"MODO_EMBARQUE", "L"}});
    pedido(10);
    abreEditor(10, "CA");
    // With an empty product code there is nothing to look up, so the three labels stay blank
    // instead of showing zeros.
    novoItemCom(script, "", [&] { EXPECT_EQ(estoqueComercial(), (QStringList{"", "", ""})); });

    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        // The figures are there as soon as the item opens, without the product being typed again.
        EXPECT_EQ(estoqueComercial(), (QStringList{"7,000", "17,250", "KG"}));
        // The balance is changed behind the open editor, so only a new read through the button can
        // turn 7,000 into 5,000.
        fx.execScript(QStringLiteral("UPDATE TORVA_MAT.SALDO_COMERCIAL_DISPONIVEL SET QUANTIDADE_DISPONIVEL = 5 "
                                     "WHERE CODIGO_ALMOXARIFADO = 70;"));
        clica("btnAtualizaEstoque");
        EXPECT_EQ(estoqueComercial().front(), "5,000");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));

    // A category on quotas shows the quota box instead: today's quota of region 1, weighed by the product.
    fecha();
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1;"
        "UPDATE TORVA_VEN.PRODUTO SET PESO_LIQUIDO = 2.5 WHERE SEQUENCIAL_PRODUTO = 1;"
        "INSERT INTO TORVA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES "
        "(1, 1, TRUNC(ORA_SYSDATE())), (2, 1, TRUNC(ORA_SYSDATE()) - 1);"
        "INSERT INTO TORVA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, "
        "SEQUENCIAL_PRODUTO) VALUES (1, 1, 1), (2, 2, 1);"
        "INSERT INTO TORVA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, "
        "QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, VENDIDO) VALUES (1, 1, 100, 20, 30), (1, 2, 900, 0, 0), (2, 1, 900, 0, 0);"));
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        EXPECT_TRUE(escondido("gbEstoqueVirtual"));
        EXPECT_FALSE(escondido("gbEstoqueDisponibilidade"));
        // Initial 100 plus 20 reallocated less 30 sold leaves 90 units, and 90 x 2.5 kg = 225 kg.
        // The rows with 900, for region 2 and for yesterday, would show at once if the region or
        // the day were ignored.
        EXPECT_EQ(cota(), (QStringList{"90,000", "225,000", "KG"}));
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.DISPONIBILIDADE_REGIAO SET VENDIDO = 60 "
                                     "WHERE ID_DISPONIBILIDADE_PRODUTO = 1 AND SEQUENCIAL_REGIAO_VENDA = 1;"));
        // This is the refresh button of the quota box. With 60 sold the rest is 100 + 20 - 60 =
        // 60.
        clica("SpeedButton1");
        EXPECT_EQ(cota().front(), "60,000");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
}

// The company's parameter names warehouse 70 in every case; what varies is whether a warehouse row
// backs it up. If it does, only that warehouse's 7 units count. If not, the default is dropped and
// all the stock is added up, 7 + 100 = 107.
TEST_F(ItemEstoqueTest, TheDefaultWarehouseCountsOnlyWhenItIsOneOfTheCompanysWarehouses)
{
    basetest::Script script;
    config(QStringLiteral("VERSAO_ESTOQUE_COMERCIAL = 2"));
    // Both stock rows are moved to today, so the warehouse alone decides whether the 100 units of
    // number 71 are counted.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 70 WHERE CODIGO_EMPRESA = 1;"
                       "UPDATE TORVA_MAT.SALDO_COMERCIAL_DISPONIVEL SET DATA_DISPONIVEL = TRUNC(ORA_SYSDATE());"));
    pedido(10);
    struct Caso {
        const char* almoxarifado; // the warehouse row, or none
        // Zero is the value the editor holds when no default warehouse applies.
        double codigo;
        const char* disponivel;
    } casos[] = {
        {"(70, 1)", 70, "7,000"},
        {"(70, 2)", 0, "107,000"}, // another company's
        {nullptr, 0, "107,000"},
    };
    for (const Caso& caso : casos) {
        // Clears the row left by the previous case, so that the last one really runs without a
        // warehouse.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_MAT.ALMOXARIFADO;"));
        if (caso.almoxarifado)
            fx.execScript(
                QStringLiteral("INSERT INTO TORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, CODIGO_EMPRESA) VALUES %1;")
                    .arg(QLatin1String(caso.almoxarifado)));
        abreEditor(10, "CA");
        novoItemCom(script, "1", [&] {
            EXPECT_DOUBLE_EQ(F_DigitacaoPedidoDetalheProduto->Codigo_Almoxarifado, caso.codigo);
            EXPECT_EQ(estoqueComercial().front(), caso.disponivel);
        });
        fecha();
    }
}

// Note 555 brought back material 1 and note 556 material 2, so an order against 555 may take
// product 1 but not product 2.
TEST_F(ItemEstoqueTest, AnOrderAgainstAReturnNoteTakesOnlyTheProductsOfTheNotesMaterials)
{
    basetest::Script script;
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                       "CODIGO_MATERIAL) VALUES (1, 555, 1), (2, 556, 2);"));
    pedido(10, {{"NOTA_DEVOLUCAO", 555}});
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // Queued before the code is typed, since the refusal opens its message while the field is
        // being handled.
        script.answer(Answer::Ok);
        otest::digita(f.Codigo_Produto, QStringLiteral("2"));
        // The refusal uses the same text as a product outside the price table, and it clears the
        // code and the name in the same way.
        EXPECT_EQ(script.last().text, "Este produto não pertence à tabela de preço selecionada ! ");
        EXPECT_TRUE(itens().fieldByName("CODIGO_PRODUTO")->isNull());
        EXPECT_TRUE(itens().fieldByName("NOME")->isNull());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
    novoItemCom(script, "1", [&] { EXPECT_EQ(itens().fieldByName("NOME")->asString(), "Picanha"); });

    // F3 lists the note's products only.
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        script.modal([&](QDialog&) {
            // One row proves that the search is limited as well: product 2 is missing although it
            // is a registered product.
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 1);
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldByName(QStringLiteral("Código"))->asString(), "1");
            return int(Answer::Ok);
        });
        foca(f.Codigo_Produto);
        screentest::press(f.Codigo_Produto, Qt::Key_F3);
        EXPECT_EQ(itens().fieldByName("NOME")->asString(), "Picanha");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

// Orders 8 and 9 are the candidates for order 10, and the later one, 9, gives its code. Orders 11
// and 12 have higher numbers but belong to another customer and another company, and order 10
// itself does not count, so each of their codes would reveal a missing condition.
TEST_F(ItemEstoqueTest, TheCustomersCodeOfTheProductComesFromItsLatestOtherOrderOfTheCompany)
{
    basetest::Script script;
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1;"));
    pedido(10);
    pedido(8);
    pedido(9);
    pedido(11, {{"CODIGO_CLIENTE", 2}});
    pedido(12, {{"CODIGO_EMPRESA", 2}});
    item(81, 8, 1, 10, {{"CODIGO_PRODUTO_CLIENTE", "CLI-8"}});
    item(91, 9, 1, 10, {{"CODIGO_PRODUTO_CLIENTE", "CLI-9"}});
    // Product 2 was ordered before, but without a customer's code, so a new item of it must stay
    // empty and not borrow the code of product 1.
    item(92, 9, 1, 10, {{"SEQUENCIAL_PRODUTO", 2}});
    item(111, 11, 1, 10, {{"CODIGO_PRODUTO_CLIENTE", "OUTRO-CLIENTE"}});
    item(121, 12, 1, 10, {{"CODIGO_PRODUTO_CLIENTE", "OUTRA-EMPRESA"}});
    item(101, 10, 1, 10, {{"CODIGO_PRODUTO_CLIENTE", "ESTE-PEDIDO"}});
    abreEditor(10, "CA");
    // The customer's setting reaches the order header when the editor opens. The test stops here
    // if it did not, because the panel and the code depend on it.
    ASSERT_EQ(editor().Cabecalho.vExigeInfPedidoCompraXML, 1);
    novoItemCom(script, "1", [&] {
        EXPECT_FALSE(escondido("pnlProdutoCliente"));
        EXPECT_EQ(itens().fieldByName("CODIGO_PRODUTO_CLIENTE")->asString(), "CLI-9");
    });
    novoItemCom(script, "2", [&] { EXPECT_TRUE(itens().fieldByName("CODIGO_PRODUTO_CLIENTE")->isNull()); });
}

namespace {

// Uses the orders of the demo data instead of rows written by the test, so the expected figures
// below follow that data and change with it.
class ItemEstoqueDemoTest : public EditorDemoTest {
protected:
    // Today's demo order in the order editor as the register's list opens it, its items listed.
    TF_DigitacaoPedidoDetalhe& abre(int seq) { return abreNoEditor(seq, hoje(), false, true); }
};

} // namespace

// The demo items' stock boxes.
TEST_F(ItemEstoqueDemoTest, TheDemoItemsShowTheDaysCommercialStockOrTheQuota)
{
    // Each case names the labels of the box its order uses: 8884 shows the quota, 8880 the
    // commercial stock.
    struct Caso {
        int pedido;
        const char* caixa;
        const char* peso;
        QStringList mostra;
    } casos[] = {
        {8884,
         "gbEstoqueDisponibilidade_DISPONIVEL",
         "gbEstoqueDisponibilidade_DISPONIVEL_PESO",
         {"490,000", "490,000"}},
        {8880, "gbEstoqueVirtual_DISPONIVEL_CAIXA", "gbEstoqueVirtual_DISPONIVEL_PESO", {"120,000", "1.450,500"}},
    };
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = abre(caso.pedido);
        basetest::Script script;
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            // The demo company has a valid default warehouse, so the editor holds its code and not
            // zero.
            EXPECT_DOUBLE_EQ(f.Codigo_Almoxarifado, 9701);
            EXPECT_EQ((QStringList{texto(caso.caixa), texto(caso.peso)}), caso.mostra) << caso.pedido;
            // The item is only looked at; the cancel keeps the demo row unchanged.
            F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->cancel();
        });
        auto* altera = ed.findChild<QToolButton*>(QStringLiteral("B_Altera"));
        screentest::click(altera);
    }
}

TEST_F(ItemEstoqueDemoTest, TheDemoReturnNoteAndTheCustomersCode)
{
    // 8881 exchanges goods against a note that brought back picanha only.
    TF_DigitacaoPedidoDetalhe* ed = &abre(8881);
    basetest::Script script;
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        // One answer is enough: code 1002 brings up the message, and code 1001, typed next in the
        // same editor, is accepted without any.
        script.answer(Answer::Ok);
        otest::digita(f.Codigo_Produto, QStringLiteral("1002"));
        EXPECT_EQ(script.last().text, "Este produto não pertence à tabela de preço selecionada ! ");
        otest::digita(f.Codigo_Produto, QStringLiteral("1001"));
        EXPECT_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName("NOME")->asString(), "PICANHA BOVINA RESFRIADA");
        F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->cancel();
    });
    screentest::click(ed->findChild<QToolButton*>(QStringLiteral("B_Adiciona")));
    EXPECT_EQ(otest::itensMostrados(script), 1);

    // A new picanha item of customer 562 takes the code the customer gave it before.
    ed = &abre(8883);
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        otest::digita(f.Codigo_Produto, QStringLiteral("1001"));
        EXPECT_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName("CODIGO_PRODUTO_CLIENTE")->asString(),
                  "AP-1001");
        F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->cancel();
    });
    screentest::click(ed->findChild<QToolButton*>(QStringLiteral("B_Adiciona")));
    // The same script covers both orders, so the count goes on from the one above: two item
    // editors in all.
    EXPECT_EQ(otest::itensMostrados(script), 2);
}
