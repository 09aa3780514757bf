// The order editor's re-invoicing of a return bulletin, driven through its panel's buttons with the suite's
// two outside forms played by the test: the bulletin's products still to re-invoice become items of an
// order put on the bulletin's manifest, with the traceability, credit and registry rules, and an item is
// replaced by its composition.
#include "EditorFieldsFixture.h"

#include "manifests/RomaneioRefaturamento.h"
#include "orders/BoletimRefaturamento.h"
#include "orders/RomaneioRefaturamentoLink.h"
#include "support/BoletimRefaturamentoTeste.h"

#include <QPlainTextEdit>
#include <QToolButton>

#include <stdexcept>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// The re-invoicing form, which is also the bulletin list here.
class BoletimTeste : public test::BoletimRefaturamentoTeste, public orders::BoletimOcorrencia {
public:
    // The list interface returns the same dataset the re-invoicing form carries, so both outside
    // forms always agree on the current bulletin.
    platform::data::Dataset& Boletim() override { return boletim; }
};

// The manifest routines themselves, or the failure of the server's manifest step.
class RotinasTeste : public orders::RomaneioRefaturamento {
public:
    // With falha set it throws before delegating, so the real routine never runs and no manifest
    // comes from it. Otherwise it is a plain pass-through, and the tests exercise the real
    // manifest code.
    void gerarRomaneioRefaturamento(orders::BoletimRefaturamento& form, double boletim, double pedido) override
    {
        if (falha)
            throw std::runtime_error("Problemas ao Gerar o Romaneio! \r\nORA-01400: valor nulo");
        manifests::gerarRomaneioRefaturamento(form, boletim, pedido);
    }
    // Passes through even when falha is set: the failure test relies on the real undo to clean up
    // after the simulated error.
    void desfazerPedidoRefaturado(orders::BoletimRefaturamento& form, double pedido) override
    {
        manifests::desfazerPedidoRefaturado(form, pedido);
    }
    // Must be set before the import button is clicked. Each test gets its own fixture object, so
    // the value does not carry over to the next one.
    bool falha = false;
};

} // namespace

// Sets up one sold order (50), its bulletin (700) and an empty order 10 to import into, and plugs
// the test's form and routines into the globals the editor looks them up through.
class RefaturamentoTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // Sold order 50 of customer 1: product 1 by weight, loaded by scanner; product 2 by unit, by hand.
        // Bulletin 700 brings back some of each for customer 1 (product 1 for anyone), and product 3 for
        // customer 2.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
            "PESO_LIQUIDO, PESO_BRUTO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (3, 'P3', 'Costela', 'KG', 1, 1, 1), "
            "(4, 'P4', 'Fraldinha', 'KG', 1, 1, 0), (5, 'P5', 'Cupim', 'KG', 1, 1, 1);"
            "UPDATE TORVA_VEN.PRODUTO SET PERMITE_CARREGAR_PRODUCAO_DIA = 1, PESO_BRUTO = 22 WHERE SEQUENCIAL_PRODUTO = 2;"
            "INSERT INTO TORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (1, 'Avaria');"
            "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
            "REFATURAMENTO, PENDENTE_REFATURAMENTO, TIPO_REFATURAMENTO) VALUES (700, 50, 1, 1, 1, 'T');"
            "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
            "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, "
            "CODIGO_MOTIVO_DEVOLUCAO_VENDA, CLIENTE_DESTINO_REFATURAMENTO) VALUES "
            "(1, 700, 5001, 1, 4, 40, 18, 'KG', 1, NULL), (2, 700, 5002, 2, 3, 60, 30, 'CX', 1, 1), "
            "(3, 700, NULL, 3, 2, 20, 25, 'KG', 1, 2);"));
        // Bulletin 700 refers to this order, and its lines to items 5001 and 5002 below. The sold
        // prices (20 and 35) differ on purpose from the bulletin's (18 and 30), so an expected
        // item shows which one was taken: the sold one.
        pedido(50, {{"SITUACAO", "F"}});
        item(5001, 50, 40, 20,
             {{"MODO_EMBARQUE", "L"},
              {"QUANTIDADE_FATURAMENTO", 40},
              {"UNIDADE_MEDIDA_FATURAMENTO", "KG"},
              {"VALOR_UNITARIO_TABELA", 21}});
        item(5002, 50, 3, 35, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"MODO_EMBARQUE", "B"}});
        pedido(10);
        // One object fills both roles, hence the same address in both globals. They are raw
        // pointers to a fixture member, and TearDown has to clear them.
        FormRefaturamentoBoletim = &form;
        FormBoletimOcorrencia = &form;
        // The accessor returns a reference to the pointer, so this assignment installs the
        // routines for the code under test.
        orders::romaneioRefaturamento() = &rotinas;
    }
    void TearDown() override
    {
        // The globals are cleared before the fixture's members are destroyed; otherwise they would
        // dangle into the next test.
        FormRefaturamentoBoletim = nullptr;
        FormBoletimOcorrencia = nullptr;
        orders::romaneioRefaturamento() = nullptr;
        EditorFieldsTest::TearDown();
    }

    void rastreabilidade(int valor)
    {
        fx.execScript(
            QStringLiteral(
                "UPDATE TORVA_VEN.PARAMETROS SET RASTREABILIDADE_REFATURAMENTO = %1 WHERE CODIGO_EMPRESA = 1;")
                .arg(valor));
    }
    // Order 10 as before the import: open, on no manifest, without items.
    void reabre()
    {
        // Run after fecha(), so no open editor holds the rows being deleted. Links and manifests
        // are wiped for every order, not just order 10: a link left behind would make the next
        // case find the products already re-invoiced. The bulletin's own row is not reset.
        fx.execScript(
            QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10;"
                           "DELETE FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO;"
                           "DELETE FROM TORVA_VEN.ROMANEIO;"
                           "UPDATE TORVA_VEN.PEDIDO SET EXPEDIDO = 0, FECHADO = 0, SEQUENCIAL_ROMANEIO = NULL "
                           "WHERE SEQUENCIAL_PEDIDO = 10;"));
    }
    void clica(const char* botao)
    {
        screentest::click(c<QToolButton>(botao));
        screentest::settle();
    }
    // A NULL column comes back as an empty string, which is how the manifest check below tells
    // that the order has none.
    QString texto(const QString& sql) { return valor(sql).toString(); }
    // The order's items as "product:quantity:price:mode:expedited:weight:lock:shipped", by product.
    QStringList itens(int pedido = 10)
    {
        // NVL turns NULL into -1 so that a column never filled differs from a stored 0: a scanner
        // item shows 0:0, a fresh component -1:-1. The mode has no NVL, so a NULL mode leaves two
        // colons together, as in "1:7:9::-1:-1:-1:0". The item number as second sort key keeps
        // repeated products in a fixed order.
        QStringList out;
        platform::data::Query q(&fx.session());
        q.setSqlText(
            QStringLiteral(
                "SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO || ':' || MODO_EMBARQUE "
                "|| ':' || NVL(QUANTIDADE_EXPEDIDO, -1) || ':' || NVL(QUANTIDADE_PESO, -1) || ':' || "
                "NVL(TRAVA_QTDE_ITEM_REFATURADO, -1) || ':' || EXPEDIDO FROM TORVA_VEN.ITEM_PEDIDO "
                "WHERE SEQUENCIAL_PEDIDO = %1 ORDER BY SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO")
                .arg(pedido));
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << q.field(0)->asString();
        return out;
    }

    // Members rather than locals of a test, because the globals point at them from SetUp until
    // TearDown.
    BoletimTeste form;
    RotinasTeste rotinas;
};

TEST_F(RefaturamentoTest, TheBulletinsProductsBecomeItemsOfAnOrderOnTheBulletinsManifest)
{
    struct Caso {
        int rastreabilidade;
        // Product 1 is sold by weight, so its quantity is the 40 returned and the 4 units go to
        // the expedited column; product 2 is sold by unit, so its quantity is 3 and the 60 is only
        // the weight. Product 3 is absent in both cases because its line is destined for customer
        // 2, while product 1's line, with no destination, is open to customer 1.
        QStringList itens;
        // The order's own shipped flag. With traceability it stays 0 although both items carry 1,
        // since product 1 still has to be scanned. The closed flag is 1 either way.
        const char* expedido;
    } casos[] = {
        // Without traceability every item is shipped by hand, expedited as returned, and so is the order.
        {0, {"1:40:20:B:4:40:0:1", "2:3:35:B:3:60:0:1"}, "1"},
        // With it, the item the scanner loaded comes back to be scanned again, its quantity locked.
        {1, {"1:40:20:L:0:0:1:1", "2:3:35:B:3:60:0:1"}, "0"},
    };
    for (const Caso& caso : casos) {
        rastreabilidade(caso.rastreabilidade);
        abreEditor(10, "BO");
        ASSERT_TRUE(c("B_AdicionaItens")->isEnabled());
        clica("B_AdicionaItens");
        EXPECT_EQ(itens(), caso.itens) << caso.rastreabilidade;
        EXPECT_EQ(texto(QStringLiteral(
                      "SELECT NVL(EXPEDIDO, 0) || '|' || FECHADO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")),
                  QStringLiteral("%1|1").arg(QLatin1String(caso.expedido)));
        // The manifest's number is generated, so it is read from the order and then compared with
        // the link row: both must name the same manifest.
        const QString romaneio =
            texto(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"));
        EXPECT_FALSE(romaneio.isEmpty());
        EXPECT_EQ(texto(QStringLiteral("SELECT ID_BOLETIM_OCORRENCIA_DEV || '|' || SEQUENCIAL_ROMANEIO FROM "
                                       "TORVA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 10")),
                  QStringLiteral("700|") + romaneio);
        // The item the unit weighs, the billing columns of the sold item, the product's day-production flag.
        EXPECT_EQ(
            texto(QStringLiteral("SELECT QUANTIDADE_PESO_BRUTO || '|' || UNIDADE_MEDIDA_FATURAMENTO || '|' || "
                                 "QUANTIDADE_FATURAMENTO || '|' || VALOR_UNITARIO_TABELA FROM TORVA_VEN.ITEM_PEDIDO "
                                 "WHERE SEQUENCIAL_PEDIDO = 10 AND SEQUENCIAL_PRODUTO = 1")),
            "40|KG|40|21");
        // Gross weight here is units times the product's gross weight, 3 x 22 = 66, not the 60
        // returned. Product 1, sold by weight, keeps its 40 as gross.
        EXPECT_EQ(
            texto(QStringLiteral("SELECT QUANTIDADE_PESO_BRUTO || '|' || PERMITE_CARREGAR_PRODUCAO_DIA FROM "
                                 "TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10 AND SEQUENCIAL_PRODUTO = 2")),
            "66|1");
        // The open editor's dataset must already show the new items, without the test reopening
        // it.
        EXPECT_EQ(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->recordCount(), 2);

        // A second click adds no product the order already has.
        clica("B_AdicionaItens");
        EXPECT_EQ(itens().size(), 2);
        fecha();
        reabre();
    }
}

// What is left is the bulletin's line less what linked orders already carry. Product 1: 40 - 20 =
// 20 of weight and 4 - 1.5 = 2.5 units, written as 3. Product 2: 3 - 3 = 0, so it gets no item at
// all.
TEST_F(RefaturamentoTest, WhatOtherReinvoicedOrdersCarryIsNotReinvoicedAgain)
{
    // Order 60 of customer 1 already took product 2 whole and half of product 1.
    pedido(60);
    item(6001, 60, 3, 35, {{"SEQUENCIAL_PRODUTO", 2}, {"QUANTIDADE_EXPEDIDO", 3}, {"QUANTIDADE_PESO", 60}});
    // The fraction of 1.5 units is deliberate: it leaves a half, the case that shows the rounding.
    item(6002, 60, 20, 20, {{"QUANTIDADE_EXPEDIDO", 1.5}, {"QUANTIDADE_PESO", 20}});
    // This link is the only thing that ties order 60 to bulletin 700.
    fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
                                 "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (90, 700, 60);"));
    abreEditor(10, "BO");
    clica("B_AdicionaItens");
    // 2.5 units left: expedited units are whole, halves up.
    EXPECT_EQ(itens(), QStringList{"1:20:20:B:3:20:0:1"});
}

TEST_F(RefaturamentoTest, AManifestFailureUndoesTheOrderAndSaysWhy)
{
    basetest::Script script;
    rotinas.falha = true;
    abreEditor(10, "BO");
    // The answer is queued before the click because the message box is modal and would otherwise
    // wait inside it.
    script.answer(Answer::Ok);
    clica("B_AdicionaItens");
    // The text is a fixed opening followed by the exception's own message, line breaks included.
    EXPECT_EQ(script.last().text,
              "Não foi possível incluir o pedido. \r\nProblemas ao Gerar o Romaneio! \r\nORA-01400: valor nulo");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    // The whole order goes, not only its items, unlike the credit refusals, where the order and
    // the items already accepted remain.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")).toInt(), 0);
    // SetUp leaves this flag at 1, so the 0 shows that the bulletin was updated as well. No WHERE
    // is needed, as 700 is the only bulletin here.
    EXPECT_EQ(valor(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV")).toInt(), 0);
}

// Each limit comes to 500. Product 1 is worth 40 x 2.5 = 100 and passes; product 2 adds 3 x 200 =
// 600, and 700 is over. The available credit is 1000 - 300 - 200 = 500. Prices are changed on sold
// order 50 because the import takes them from there, and the order is moved back a day to keep it
// out of the daily sum.
TEST_F(RefaturamentoTest, TheSecondItemOverALimitStopsTheImportWithOneWarning)
{
    // Product 1 comes to 100, product 2 to 600; the sold order 50 is of yesterday.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PEDIDO SET DATA_EMISSAO = DATA_EMISSAO - 1 WHERE SEQUENCIAL_PEDIDO = 50;"
        "UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 2.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5001;"
        "UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 200 WHERE SEQUENCIAL_ITEM_PEDIDO = 5002;"
        "INSERT INTO main.SUITEDB_CREDITO_CLIENTE (CODIGO_CLIENTE, LIMITE_CREDITO, VALOR_DEBITO, PEDIDOS_PENDENTES) "
        "VALUES (1, 1000, 300, 200);"
        "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 0, BLOQUEIO_POR_LIMITE = 1;"));
    struct Caso {
        const char* cliente; // the customer's limits
        const char* aviso;
    } casos[] = {
        // 500 of credit available.
        {"BLOQUEIO_LIMITE = 1", "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"},
        // 500 per order: the order's 100 and the next 600.
        {"BLOQUEIO_LIMITE = 0, LIMITE_PEDIDO = 500", "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"BLOQUEIO_LIMITE = 0, LIMITE_PEDIDO = 500, TIPO_LIMITE_PEDIDO = 'D'",
         "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
    };
    for (const Caso& caso : casos) {
        // A new script for each case, so the count of messages shown starts from zero.
        basetest::Script script;
        // These settings pile up from case to case, as reabre() does not touch the customer. That
        // is why the later cases switch BLOQUEIO_LIMITE off explicitly.
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET %1 WHERE CODIGO_CLIENTE = 1;")
                          .arg(QLatin1String(caso.cliente)));
        abreEditor(10, "BO");
        const double antes = campo("VALOR_TOTAL")->asFloat();
        script.answer(Answer::Ok);
        clica("B_AdicionaItens");
        // Exactly one message: the import stops at the first refused item instead of warning
        // again.
        ASSERT_EQ(script.shown().size(), 1) << caso.cliente;
        EXPECT_EQ(script.last().text, caso.aviso);
        EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_EQ(itens(), QStringList{"1:40:2.5:B:4:40:0:1"}) << caso.cliente;
        // Only the accepted item's 100 reaches the header total; the refused 600 must leave no
        // trace in it.
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->asFloat(), antes + 100);
        fecha();
        reabre();
    }
}

TEST_F(RefaturamentoTest, TheRegistryBlockRefusesAndAnUnconsultedCustomerNeedsAYes)
{
    // A blocked customer is refused outright. An unconsulted one leads to a question: No leaves
    // the situation and the order as they were, Yes changes the situation to F and lets both items
    // in.
    struct Caso {
        const char* situacao;
        Answer resposta; // None: no question
        const char* depois;
        int itens;
    } casos[] = {{"B", Answer::None, "B", 0}, {"N", Answer::No, "N", 0}, {"N", Answer::Yes, "F", 2}};
    for (const Caso& caso : casos) {
        basetest::Script script;
        // Written before the editor opens, so that the editor loads the order with this situation.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = '%1' WHERE SEQUENCIAL_PEDIDO = 10;")
                .arg(QLatin1String(caso.situacao)));
        abreEditor(10, "BO");
        // The refusal is a message box too and needs an Ok, even though it asks nothing.
        script.answer(caso.resposta == Answer::None ? Answer::Ok : caso.resposta);
        clica("B_AdicionaItens");
        if (caso.resposta == Answer::None) {
            EXPECT_EQ(script.last().text, "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz.");
            EXPECT_EQ(script.last().kind, MsgKind::Error);
        } else {
            EXPECT_EQ(script.last().text,
                      "Não foi possível consultar o Cliente na Sefaz.\r\nDeseja continuar a digitação do pedido?\r\n"
                      "Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição.");
            EXPECT_EQ(script.last().caption, "");
            EXPECT_EQ(script.last().kind, MsgKind::Question);
        }
        // Read from the editor's field, while the items below are read from the database.
        EXPECT_EQ(campo("SITUACAO_SINTEGRA")->asString(), QLatin1String(caso.depois)) << caso.situacao;
        EXPECT_EQ(itens().size(), caso.itens) << caso.situacao;
        fecha();
        reabre();
    }
}

TEST_F(RefaturamentoTest, AnItemIsReplacedByItsComponentsAtZero)
{
    basetest::Script script;
    // The composition's quantities (2, 5, 1) are all different from 0, so items at 0 prove that
    // they are not copied. Products 3, 4 and 5 come from SetUp, where only product 4 has the
    // day-production flag at 0; that makes the flag's copy visible in the last check.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) "
                       "VALUES (1, 3, 2), (1, 4, 5), (1, 5, 1);"));
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "BO");

    // Before any import the bulletin's lines are unknown: an error, and the item stays.
    item(1001, 10, 7, 9);
    // The item was inserted behind the editor's back; reopening the dataset is what makes it
    // visible there.
    ed.Itens.Q_Item_Pedido->close();
    ed.Itens.Q_Item_Pedido->open();
    // The error appears as a dialog form rather than a message box, so the script closes it with
    // result 1 and records the form's name as its text.
    script.modal(1);
    clica("b_Composicao");
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_EQ(itens(), QStringList{"1:7:9::-1:-1:-1:0"});
    // Product 1 has to leave the order first, because the import skips products the order already
    // has.
    fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10;"));

    clica("B_AdicionaItens");
    // A product without a composition keeps its item.
    ASSERT_TRUE(ed.Itens.Q_Item_Pedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 2));
    script.answer(Answer::Ok);
    // The command works on the dataset's current row, which the locate just before has put on
    // product 2.
    clica("b_Composicao");
    EXPECT_EQ(script.last().text, "Este produto não possui composição!");
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_EQ(itens().size(), 2);

    ASSERT_TRUE(ed.Itens.Q_Item_Pedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 1));
    clica("b_Composicao");
    // Product 1's item is gone and its three components stand in its place with no quantity, price
    // or weight, by hand and not shipped. Product 2's item is unchanged.
    EXPECT_EQ(itens(),
              (QStringList{"2:3:35:B:3:60:0:1", "3:0:0:B:-1:-1:-1:0", "4:0:0:B:-1:-1:-1:0", "5:0:0:B:-1:-1:-1:0"}));
    // The unit of the bulletin's first line, the component's day-production flag.
    for (int componente : {3, 4, 5})
        EXPECT_EQ(texto(QStringLiteral(
                            "SELECT TIPO_UNIDADE_MEDIDA || PERMITE_CARREGAR_PRODUCAO_DIA FROM TORVA_VEN.ITEM_PEDIDO "
                            "WHERE SEQUENCIAL_PEDIDO = 10 AND SEQUENCIAL_PRODUTO = %1")
                            .arg(componente)),
                  componente == 4 ? "P0" : "P1");
    // Product 2 plus the three components, again seen without reopening the dataset.
    EXPECT_EQ(ed.Itens.Q_Item_Pedido->recordCount(), 4);
}

TEST_F(RefaturamentoTest, WithoutTheSuitesFormsTheCommandSaysWhichIsMissing)
{
    basetest::Script script;
    // Only the bulletin list is removed; the re-invoicing form stays set, so the error must name
    // the one that is really missing.
    FormBoletimOcorrencia = nullptr;
    abreEditor(10, "BO");
    // The callback inspects the dialog while it is open, and the value it returns closes it.
    script.modal([](QDialog& d) {
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>()->toPlainText().contains("FormBoletimOcorrencia"));
        return 1;
    });
    clica("B_AdicionaItens");
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_TRUE(itens().isEmpty());
    // NVL makes "no manifest" read as 0: the command has to fail before it writes either items or
    // a manifest.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"))
            .toInt(),
        0);
}

// ---- on the demo database ----

class RefaturamentoDemoTest : public OrdersDemoTest {
protected:
    void SetUp() override
    {
        OrdersDemoTest::SetUp();
        // Pairs with Pesquisa_LiberaGlobais in TearDown.
        Pesquisa_CriaGlobais();
        FormRefaturamentoBoletim = &form;
        FormBoletimOcorrencia = &form;
        orders::romaneioRefaturamento() = &rotinas;
    }
    void TearDown() override
    {
        // The editor is freed first, while the search globals and the outside forms it may use
        // still exist.
        F_DigitacaoPedidoDetalhe.free();
        Pesquisa_LiberaGlobais();
        FormRefaturamentoBoletim = nullptr;
        FormBoletimOcorrencia = nullptr;
        orders::romaneioRefaturamento() = nullptr;
        OrdersDemoTest::TearDown();
    }
    BoletimTeste form;
    RotinasTeste rotinas;
};

// The header is copied through a temporary table, so the new order 8995 has every column of 8310
// without listing them. Only its numbers, open state and manifest are overwritten. Items are not
// copied, so whatever the order ends up with came from the import.
TEST_F(RefaturamentoDemoTest, ANewOrderOfTheInvoicedCustomerTakesItsLinesOfBulletin702)
{
    // Moves the form's current record to bulletin 702; the import takes the bulletin from this
    // dataset.
    form.boletim.edit();
    form.boletim.fieldByName(QStringLiteral("id_boletim_ocorrencia_dev"))->setAsInteger(702);
    form.boletim.post();
    // A copy of the invoiced order 8310's header, open and on no manifest.
    fx.execScript(QStringLiteral(
        "CREATE TEMP TABLE NOVO_PEDIDO AS SELECT * FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8310;"
        "UPDATE NOVO_PEDIDO SET SEQUENCIAL_PEDIDO = 8995, NUMERO_PEDIDO = 8995, SITUACAO = 'A', FECHADO = 0, "
        "SEQUENCIAL_ROMANEIO = NULL, SEQUENCIAL_ROMANEIO_ANTERIOR = NULL;"
        "INSERT INTO TORVA_VEN.PEDIDO SELECT * FROM NOVO_PEDIDO;"));
    const auto coluna = [&](const char* sql) { return fx.session().selectValue(QString::fromUtf8(sql)); };
    F_DigitacaoPedido.create();
    TF_DigitacaoPedido& r = *F_DigitacaoPedido;
    // The region and issue date are read back from the copied row, so the search that follows
    // matches the new order whatever the demo data holds.
    platform::data::Query novo(&fx.session());
    novo.setSqlText(
        "SELECT SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8995");
    novo.open();
    platform::data::Query& q =
        otest::abreComoManifesto(r, 8995, 1, novo.field(0)->value(), novo.field(1)->asDateTime());
    ASSERT_EQ(q.recordCount(), 1);
    // Set before the item editor is created from this header, so that it opens as a bulletin
    // order.
    r.Cabecalho.origem = orders::OrigemPedido::Boletim;
    TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
    // The editor shares the manifest form's query, already on order 8995 and put in edit mode
    // before the form is activated.
    ed.MainTable = &q;
    q.edit();
    screentest::activate(ed);
    screentest::click(screentest::control<QToolButton>(ed, "B_AdicionaItens"));
    screentest::settle();
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8995").toInt(), 2);
    EXPECT_EQ(
        coluna("SELECT SUM(QUANTIDADE_PESO) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8995").toDouble(), 60);
    // A NULL manifest would read as 0, so this fails unless the order was really put on one.
    EXPECT_GT(coluna("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8995").toInt(), 0);
}
