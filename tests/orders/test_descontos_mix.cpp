// The order editor's discount tab, the minimum-price column and the negotiated mix: the free-trade-zone and
// server discounts, what remains of the planned quantity, and the repricing of every item at the minimum the
// whole mix earns.
#include "ItemChecagensFixture.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

// Tests the editor's price-related parts against stored orders: which discounts opening an order
// writes or shows, and how planned and actual quantities decide the minimum unit price.
// DescontosTest puts the customer in the free trade zone, and MixTest gives product 2 a quantity
// band. Each test stores an order with its items, opens the editor on it and reads the result from
// the editor's fields, its widgets or the database. Rules and prices have to be in the tables
// before the editor opens.
class DescontosTest : public ItemChecagensTest {
protected:
    // The customer's state, AM, belongs to region N, so the rows for N (7 and 12) apply and the 20
    // for SE does not. The tests expect the larger of the two, 12, in the header.
    void SetUp() override
    {
        ItemChecagensTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('AM', 'Amazonas', 'N');"
            "UPDATE TORVA_FIN.CLIENTE SET UF = 'AM', SUFRAMA = '200100300';"
            "INSERT INTO TORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, SEQUENCIAL_GRUPO_ICMS, "
            "DESCONTO_SUFRAMA) VALUES (1, 'N', 1, 7), (1, 'N', 2, 12), (1, 'SE', 3, 20);"));
    }
    bool abaVisivel()
    {
        // The tab is found by its page widget and not by a fixed position.
        auto* abas = c<QTabWidget>("PageControl1");
        return abas->isTabVisible(abas->indexOf(c("TabSheet1")));
    }
};

TEST_F(DescontosTest, TheFreeTradeZoneAndServerDiscountsAreWrittenOnlyWhereTheOrderMayChange)
{
    struct Caso {
        const char* nome;
        int validadeDias; // the registration's expiry, from the issue date
        double promocionalServidor;
        const char* situacao;
        const char* origem;
        bool aba;
        double promocional; // the header's afterwards (3 before)
    } casos[] = {
        {"expiring on the issue date", 0, 0, "A", "CA", true, 12},
        {"expired the day before", -1, 0, "A", "CA", false, 3},
        {"the server's promotion replaces it", 10, 4, "A", "CA", true, 4},
        {"an invoiced order", 10, 0, "F", "CA", true, 3},
        {"a manifest's order", 10, 0, "A", "CO", true, 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Order 10 and rule 1 are inserted anew in each case, so the previous ones go first. The
        // expiry counts from today: 0 is still valid, -1 has expired.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PEDIDO; DELETE FROM TORVA_VEN.REGRA_DESCONTO;"
                                     "UPDATE TORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(ORA_SYSDATE()) + %1;")
                          .arg(caso.validadeDias));
        // Without a server promotion no rule row exists, and the zone's own 12 applies; with 4 the
        // rule wins, although it is the lower value.
        if (caso.promocionalServidor > 0)
            fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.REGRA_DESCONTO (ID_REGRA_DESCONTO, CODIGO_CLIENTE, "
                                         "DESCONTO_PROMOCIONAL) VALUES (1, 1, %1);")
                              .arg(caso.promocionalServidor));
        // The stored 3 and 2 show who wrote last. The special discount drops to 0 in the first and
        // third cases, and stays 2 when the tab is hidden, the order invoiced or the origin "CO".
        pedido(10, {{"SITUACAO", caso.situacao}, {"DESCONTO_PROMOCIONAL", 3}, {"DESCONTO_ESPECIAL", 2}});
        abreEditor(10, caso.origem);
        EXPECT_EQ(abaVisivel(), caso.aba);
        EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->asFloat(), caso.promocional);
        if (caso.aba) {
            // The promotional field is shown but locked in these cases, as the customer's agent
            // has no right to it here.
            EXPECT_FALSE(c("DBEdit2")->isEnabled());
            EXPECT_EQ(!c("Label34")->isHidden(), caso.promocionalServidor == 0 || caso.validadeDias >= 0);
        }
        // No agent right and no rule: the other two are hidden (and zeroed where the order may change).
        EXPECT_DOUBLE_EQ(campo("DESCONTO_ESPECIAL")->asFloat(),
                         caso.aba && QLatin1String(caso.situacao) == u"A" && QLatin1String(caso.origem) == u"CA" ? 0
                                                                                                                 : 2);
        fecha();
    }
}

TEST_F(DescontosTest, TheAgentsRightsShowTheFieldsAndTheServersCeilingsAreKept)
{
    // Clearing SUFRAMA takes the zone's discount out of play; what remains are the rights of the
    // agent and of the customer, and a rule for agent 31 that carries ceilings.
    fx.execScript(
        "UPDATE TORVA_FIN.CLIENTE SET SUFRAMA = NULL, PERMITIR_DESCONTO_ESPECIAL = 1;"
        "UPDATE TORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1, DESCONTO_ESPECIAL = 1;"
        "INSERT INTO TORVA_VEN.REGRA_DESCONTO (ID_REGRA_DESCONTO, CODIGO_REPRESENTANTE, DESCONTO_FINANCEIRO, "
        "DESCONTO_PROMOCIONAL_ATE, DESCONTO_ESPECIAL_ATE, DESCONTO_FINANCEIRO_ATE) VALUES (1, 31, 1.5, 5, 6, 7);");
    pedido(10, {{"DESCONTO_PROMOCIONAL", 3}, {"DESCONTO_ESPECIAL", 2}});
    abreEditor(10, "CA");
    EXPECT_TRUE(abaVisivel());
    EXPECT_TRUE(c("DBEdit2")->isEnabled());
    // DBEdit8 is visible but locked even though the agent has all three rights.
    EXPECT_FALSE(c("DBEdit8")->isEnabled());
    // isHidden() asks for the widget's own flag, so the check holds even while the tab is not the
    // front page.
    for (const char* nome : {"DBEdit2", "DBEdit7", "DBEdit8", "Label19", "Label21", "Label22"})
        EXPECT_FALSE(c(nome)->isHidden()) << nome;
    EXPECT_TRUE(c("Label34")->isHidden());
    // 3 and 2 lie under the ceilings of 5 and 6 and stay as stored, while the duplicate's discount
    // takes the rule's 1.5.
    EXPECT_DOUBLE_EQ(campo("DESCONTO_PROMOCIONAL")->asFloat(), 3);
    EXPECT_DOUBLE_EQ(campo("DESCONTO_ESPECIAL")->asFloat(), 2);
    EXPECT_DOUBLE_EQ(campo("DESCONTO_DUPLICATA")->asFloat(), 1.5);
    EXPECT_DOUBLE_EQ(editor().Cabecalho.promocional_ate, 5);
    EXPECT_DOUBLE_EQ(editor().Cabecalho.especial_ate, 6);
    EXPECT_DOUBLE_EQ(editor().Cabecalho.financeiro_ate, 7);
}

// Product 2 by unit in a table whose minimum falls from 52 to 50 above 50 units.
class MixTest : public ItemChecagensTest {
protected:
    // The band runs from 50 to 1000 units and takes 2 off the minimum: 52 - 2 = 50. Type 'P' makes
    // the planned quantity of the mix choose the band.
    void SetUp() override
    {
        ItemChecagensTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'P', VARIACAO_UNIDADE_VENDIDA = 1;"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FAIXA1, FAIXA2, "
            "VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2) VALUES (1, 2, 50, 1000, 2, 0);"));
    }
    void itemUnidade(int seq, double quantidade, double unitario)
    {
        item(seq, 10, quantidade, unitario, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    }
    void prevista(const QString& texto) { digita("edtQuantidadePrevista", texto); }
};

TEST_F(MixTest, WhatRemainsOfThePlannedQuantityRoundsTheItemsToAWholeNumber)
{
    // The items are rounded before they are taken from the 100 planned: 98 leaves 2, 99.5 leaves 0
    // and not 0.5, and 100.5 leaves 0 and not a negative rest.
    struct Caso {
        double itens, restante;
    } casos[] = {{98, 2}, {99.5, 0}, {100.5, 0}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.itens);
        fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;");
        // The stored plan of 1 differs from the 100 typed below, so a remainder of 2 can only come
        // from the typed value.
        pedido(10, {{"QUANTIDADE_PREVISTA", 1}});
        itemUnidade(601, caso.itens, 60);
        abreEditor(10, "CA");
        ASSERT_TRUE(F_DigitacaoPedido->Cabecalho.vExibirQtdeNegociadaMixProduto);
        EXPECT_FALSE(c("gbQtdeNegociadaMixProduto")->isHidden());
        prevista("100");
        EXPECT_DOUBLE_EQ(campo("RESTANTE_MIX_PRODUTO")->asFloat(), caso.restante);
        EXPECT_TRUE(editor().Cabecalho.QuantidadePrevista_OK);
        fecha();
    }
}

TEST_F(MixTest, CalcularRepricesEveryItemAtTheMinimumOfTheWholeMixOnceTheUserAgrees)
{
    pedido(10, {{"QUANTIDADE_PREVISTA", 100}});
    itemUnidade(601, 30, 60);
    itemUnidade(602, 40, 55);
    fx.execScript("UPDATE TORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1;");
    // Reads the stored prices in item order, so an unsaved change in the editor does not count.
    const auto unitarios = [&] {
        return valor("SELECT GROUP_CONCAT(VALOR_UNITARIO, '/') FROM (SELECT VALOR_UNITARIO FROM TORVA_VEN.ITEM_PEDIDO "
                     "ORDER BY SEQUENCIAL_ITEM_PEDIDO)")
            .toString();
    };
    abreEditor(10, "CA");
    // The column shows the minimum of the planned 100 units.
    auto* grade = c<platform::ui::DataGrid>("cxGridItens");
    // Neither item reaches the band alone, with 30 and 40 units; the 50 comes from the plan.
    EXPECT_EQ(grade->cellText(0, "PRECO_MINIMO"), "50,0000");
    prevista("100");
    // 100 planned less 30 + 40 in the items.
    ASSERT_DOUBLE_EQ(campo("RESTANTE_MIX_PRODUTO")->asFloat(), 30);
    ASSERT_TRUE(c("btnCalcular")->isEnabled());

    basetest::Script script;
    script.answer(Answer::No);
    screentest::click(c<QToolButton>("btnCalcular"));
    EXPECT_EQ(script.last().text,
              QStringLiteral("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                             "prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                             "quantidade prevista)."));
    EXPECT_EQ(script.last().kind, MsgKind::Confirmation);
    // After No both items keep their prices.
    EXPECT_EQ(unitarios(), "60/55");

    script.answer(Answer::Yes);
    screentest::click(c<QToolButton>("btnCalcular"));
    // Yes lowers the plan to the 70 units really there. That is still above 50, so the minimum
    // stays 50 and both items are written at it, one down from 60 and one from 55.
    EXPECT_EQ(valor("SELECT QUANTIDADE_PREVISTA FROM TORVA_VEN.PEDIDO").toDouble(), 70);
    EXPECT_EQ(unitarios(), "50/50");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE VALOR_UNITARIO_TABELA = 50 "
                    "AND VALOR_UNITARIO_MINIMO = 50")
                  .toInt(),
              2);
    // The editor's open item list shows the new price too, without being reopened by the test.
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_UNITARIO")->asFloat(), 50);
}

TEST_F(MixTest, CalcularWithoutAnyTablePriceChangesNoItemButStillSavesAndReloads)
{
    fx.execScript("UPDATE TORVA_VEN.ITEM_PRECO SET PRECO = 0, PRECO_MINIMO_TABELA = 0;"
                  "DELETE FROM TORVA_VEN.TABELA_PRECO_VARIACAO;");
    // Plan and items are both 70, so nothing is left to ask about and no answer is queued.
    pedido(10, {{"QUANTIDADE_PREVISTA", 70}});
    itemUnidade(601, 70, 60);
    abreEditor(10, "CA");
    // A header change not yet saved; finding it in the table afterwards proves that the button
    // saved the order.
    campo("PEDIDO_CLIENTE")->setAsString("PC-77");
    screentest::click(c<QToolButton>("btnCalcular"));
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_UNITARIO FROM TORVA_VEN.ITEM_PEDIDO").toDouble(), 60);
    EXPECT_EQ(valor("SELECT PEDIDO_CLIENTE FROM TORVA_VEN.PEDIDO").toString(), "PC-77");
}

TEST_F(MixTest, TheMinimumPriceColumnFollowsEachRowsQuantityAndMarksAPriceBelowIt)
{
    // Type 'I' judges each item by its own quantity: 30 units stay at 52 and 80 units get 50. So
    // 49 is below its minimum and 55 is not.
    fx.execScript("UPDATE TORVA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'I';");
    pedido(10);
    itemUnidade(601, 30, 49);
    itemUnidade(602, 80, 55);
    abreEditor(10, "CA");
    editor().Cabecalho.vPERMITE_LIBERAR_PRECO_VENDA = true;
    auto* grade = c<platform::ui::DataGrid>("cxGridItens");
    EXPECT_EQ(grade->cellText(0, "PRECO_MINIMO"), "52,0000");
    EXPECT_EQ(grade->cellText(1, "PRECO_MINIMO"), "50,0000");
    EXPECT_TRUE(c("pnlMensagemGrid")->isHidden());
    // A row as the grid paints it while the other one is current.
    const auto cor = [&](int row) {
        screentest::showPageOf(grade);
        const int codigo = grade->columnOf(QStringLiteral("CODIGO_PRODUTO"));
        // Clicks the other of the two rows (1 - row), so that the row measured is not painted in
        // the selection's colours.
        screentest::clickRow(grade, 1 - row, codigo);
        return screentest::cellColours(grade, row, codigo).text;
    };
    EXPECT_TRUE(screentest::sameColour(cor(1), Qt::black));
    EXPECT_TRUE(screentest::sameColour(cor(0), Qt::red));
    EXPECT_FALSE(c("pnlMensagemGrid")->isHidden());
    fecha();

    // A closed order keeps the column as it was.
    fx.execScript("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1;");
    abreEditor(10, "CA");
    EXPECT_EQ(c<platform::ui::DataGrid>("cxGridItens")->cellText(0, "PRECO_MINIMO"), "0,0000");
}
