// The order editor's item list: the rounding routines, the computed columns and totals, the display of a
// foreign-currency order, which item commands an order allows, a new item's refusals and defaults, the
// commands' header save, the commission update and the commission tab.
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "orders/editor/CasasDecimais.h"
#include "platform/Abort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QTabWidget>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

TEST(CasasDecimais, RoundingHalfToEvenOnTheBinaryProductAndTruncation)
{
    // The value is scaled first and a tie goes to the even neighbour: 0.125 gives 12.5 and so
    // 0.12, 0.375 gives 37.5 and so 0.38. 2.345 ends as 2.35 and not as the even 2.34, because in
    // binary its product with 100 lies just above 234.5 and is no tie.
    struct Caso {
        int casas;
        double valor, arredondado;
    } arredonda[] = {{2, 0.125, 0.12}, {2, 0.375, 0.38}, {4, 1.23455, 1.2346}, {2, 2.345, 2.35}, {2, -0.125, -0.12}};
    for (const Caso& c : arredonda)
        EXPECT_DOUBLE_EQ(ArredondaCasasDecimais(c.casas, c.valor), c.arredondado) << c.valor;
    // Cuts towards zero: -12345.6 becomes -12345, hence -1.2345 and not -1.2346. In the same way
    // 9.999 stays below 10.
    EXPECT_DOUBLE_EQ(TruncaCasasDecimais(4, -1.23456), -1.2345);
    EXPECT_DOUBLE_EQ(TruncaCasasDecimais(2, 9.999), 9.99);
    // In spite of its name this is no plain cut. The three results fit adding half a cent and then
    // cutting towards zero: 123.5 becomes 124, -123.7 becomes -123.2 and then -123, and 223.4
    // becomes 223.9 and then 223.
    EXPECT_DOUBLE_EQ(Truncar(1.235), 1.24);
    EXPECT_DOUBLE_EQ(Truncar(-1.237), -1.23);
    EXPECT_DOUBLE_EQ(Truncar(2.234), 2.23);
}

class ItensTest : public EditorFieldsTest {
protected:
    // The item list's values of one column, in the list's order.
    QStringList lista(const char* campo) { return coluna(itens(), campo); }
    // The text goes into the SET clause as it stands, so several settings can be given at once,
    // separated by commas. The tests call it before opening the editor that is to work with them.
    void config(const QString& atribuicoes) { fx.execScript("UPDATE TORVA.CONFIG_TORVA SET " + atribuicoes + ";"); }
    // Qt reports a control as disabled when one of its parents is, so this tells whether the user
    // can reach the control, not just its own setting.
    bool ligado(const char* nome) { return c(nome)->isEnabled(); }
};

TEST_F(ItensTest, TheListComputesUnitsWeightsAndTotalsLeavingCancelledItemsOut)
{
    // The four items are meant to differ in one respect each: two by weight, one by unit whose
    // original quantity, 5, differs from its present 4, and one cancelled whose large amount would
    // stand out in a total.
    pedido(10);
    // by weight: 0.6 kg and 2.5 kg of 1 kg pieces; by unit: 4 boxes of 20 kg; one cancelled item
    item(501, 10, 0.6, 10, {{"PESO_MEDIO_ESTOQUE", 1.0}});
    item(502, 10, 2.5, 10, {{"PESO_MEDIO_ESTOQUE", 1.0}});
    item(503, 10, 4, 50, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}, {"QUANTIDADE_ORIGINAL", 5}});
    item(504, 10, 7, 100, {{"ROTULO", "CANCELADO"}});
    // Two batches for item 503 are what the EXPEDIDO column shows as 2 below; the other items have
    // none and show 0.
    fx.execScript(
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 503), (2, 503);");
    fx.execScript("UPDATE TORVA_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 2 WHERE SEQUENCIAL_PRODUTO = 2;");
    abreEditor(10);
    EXPECT_EQ(lista("NUM_LINHA"), QStringList({"0", "1", "2", "3"}));
    // Items by weight are counted in pieces of the average weight and rounded up: 0.6 kg in pieces
    // of 1 kg is 1, and 2.5 kg is 3, where rounding to even would give 2.
    EXPECT_EQ(lista("QUANTIDADE_ITEM"), QStringList({"1", "3", "4", "7"}));
    // The list translates the stored unit for display: the item stored with U reads UN and the
    // others read KG.
    EXPECT_EQ(lista("TIPO_UNIDADE_MEDIDA"), QStringList({"KG", "KG", "UN", "KG"}));
    EXPECT_EQ(lista("DESC_UNIDADE"), QStringList({"QUILOS", "QUILOS", "UNIDADE", "QUILOS"}));
    EXPECT_EQ(lista("PESO_ITEM"), QStringList({"0.6", "2.5", "80", "7"}));
    EXPECT_EQ(lista("EXPEDIDO"), QStringList({"0", "0", "2", "0"}));
    // Quantity times price for each row: 0.6 by 10 is 6, and 4 by 50 is 200, taken from the
    // present quantity and not from the original 5. The cancelled row still shows its own 700.
    EXPECT_EQ(lista("VALOR_TOTAL"), QStringList({"6", "25", "200", "700"}));
    // 6 + 25 + 200 make 231; the 700 of the cancelled item is left out, as its 7 is in the
    // quantity below.
    EXPECT_DOUBLE_EQ(itens().fieldByName("VALOR_TOTAL_GERAL_PEDIDO")->asFloat(), 231);
    EXPECT_DOUBLE_EQ(itens().fieldByName("TOTAL_QUANTIDADE_ITEM")->asFloat(), 0.6 + 2.5 + 4);
    EXPECT_EQ(itens().fieldByName("VALOR_TOTAL_GERAL_PEDIDO")->displayText(), "231,00");
    // 0.6 + 2.5 kg and four boxes of two 10 kg pieces; the cancelled 7 kg are not carried
    EXPECT_DOUBLE_EQ(editor().Itens.Q_Peso->fieldByName("PESO_BRUTO")->asFloat(), 43.1);
    EXPECT_EQ(editor().Itens.Q_Peso->fieldByName("PESO_BRUTO")->displayText(), "43,100");

    // A cancelled row is drawn red, an item cut to nothing green, the others black.
    fx.execScript(
        "UPDATE TORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 0, QUANTIDADE_CORTE = 2.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 502;");
    // The row was changed directly in the database, so the open list does not know of it until it
    // is closed and opened again.
    editor().Itens.Q_Item_Pedido->close();
    editor().Itens.Q_Item_Pedido->open();
    // As the grid paints them: the first row is the current one, in the selection's colours (the grid takes no
    // click in this order); each other row in its own colour.
    auto* grade = c<platform::ui::DataGrid>("cxGridItens");
    // The grid's page is brought to the front first, since the colours are taken from the cells as
    // they are painted.
    screentest::showPageOf(grade);
    const int codigo = grade->columnOf(QStringLiteral("CODIGO_PRODUTO"));
    // In list order: item 501 is the current row and has the selection's white text, 502 was cut
    // to nothing, 503 is an ordinary item and 504 is cancelled.
    const QColor esperadas[] = {Qt::white, QColor(0, 128, 0), Qt::black, Qt::red};
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(screentest::sameColour(screentest::cellColours(grade, row, codigo).text, esperadas[row])) << row;
    EXPECT_EQ(screentest::cellColours(grade, 0, codigo).background, platform::ui::selectedRowBackground());
    // The unit count column explains itself at the mouse; the others say nothing.
    platform::ui::DatasetModel* modelo = grade->datasetModel();
    EXPECT_EQ(modelo->data(modelo->index(1, modelo->columnOf("QUANTIDADE_ITEM_FATOR")), Qt::ToolTipRole).toString(),
              "Base de calculo para variação de preços por unidade vendida");
    EXPECT_FALSE(modelo->data(modelo->index(1, modelo->columnOf("NOME")), Qt::ToolTipRole).isValid());
}

TEST_F(ItensTest, ForeignCurrencyTotalsOfACountry5860CompanyShowThreeDecimals)
{
    // The price table is tied to currency 7, so the cases below turn on whether the company's
    // foreign currency is that one.
    fx.execScript("INSERT INTO TORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'Dólar');"
                  "UPDATE TORVA_VEN.TABELA_PRECO SET CODIGO_INDICE = 7, CODIGO_EMPRESA = 1;");
    pedido(10);
    item(501, 10, 1, 10);
    struct Caso {
        int pais;
        int moeda;
        const char* total;
    } casos[] = {{1058, 7, "#,###,###,##0.00"}, {5860, 7, "###,###0.000"}, {5860, 8, "#,###,###,##0.00"}};
    // Country and currency both have to match: 1058 with currency 7 and 5860 with currency 8 keep
    // two decimals, and 5860 with 7 gets three.
    for (const Caso& caso : casos) {
        config(QStringLiteral("CODIGO_PAIS_EMPRESA = %1, MOEDA_ESTRANGEIRA1 = %2").arg(caso.pais).arg(caso.moeda));
        abreEditor(10);
        EXPECT_EQ(itens().fieldByName("VALOR_TOTAL")->displayFormat(), caso.total) << caso.pais << " " << caso.moeda;
        // The grand total follows the row total in its number of decimals but has a format of its
        // own, so the expected text is chosen from the case and not copied from it.
        EXPECT_EQ(itens().fieldByName("VALOR_TOTAL_GERAL_PEDIDO")->displayFormat(),
                  caso.total == QLatin1String("###,###0.000") ? "###,##0.000" : "###,##0.00");
        // This depends on the country alone: it is 7 for 5860 even in the last case, where the
        // configured currency is 8.
        EXPECT_DOUBLE_EQ(editor().Cabecalho.vIndiceDolar, caso.pais == 5860 ? 7 : 0);
        fecha();
    }
}

TEST_F(ItensTest, AClosedOrderAllowsOnlyAlteraAndTheInvoicingMethodCKeepsTheButtonsAsTheyAre)
{
    config("CALCULO_FATURAMENTO = 'METODO_A', FORMA_FATURAMENTO = 'N'");
    pedido(10, {{"FECHADO", 1}});
    item(501, 10, 1, 10);
    abreEditor(10, "CA");
    // The commands are set for the current item, so the list is placed on a definite row before
    // they are read.
    itens().first();
    EXPECT_FALSE(ligado("B_Adiciona"));
    EXPECT_FALSE(ligado("B_Exclui"));
    EXPECT_TRUE(ligado("B_Altera"));
    EXPECT_FALSE(ligado("cxGridItens"));
    fecha();

    // An open order: with method C the scroll leaves the commands alone, otherwise it switches them on.
    pedido(11);
    // Two items are needed, because the check below relies on next() moving to another row.
    item(511, 11, 1, 10);
    item(512, 11, 1, 10);
    for (const char* metodo : {"METODO_C", "METODO_A"}) {
        config(QStringLiteral("CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(metodo)));
        abreEditor(11, "CA");
        // Both buttons are switched off by hand so that the scroll has something to change: with
        // METODO_A they come back on, with METODO_C they stay as they were put.
        c<QToolButton>("B_Exclui")->setEnabled(false);
        c<QToolButton>("B_Adiciona")->setEnabled(false);
        itens().next();
        EXPECT_EQ(ligado("B_Exclui"), metodo == QLatin1String("METODO_A")) << metodo;
        EXPECT_EQ(ligado("B_Adiciona"), metodo == QLatin1String("METODO_A")) << metodo;
        fecha();
    }
}

TEST_F(ItensTest, ANewItemIsRefusedForACustomerBlockedAtTheRegistryAndOtherwiseTakesItsDefaults)
{
    basetest::Script script;
    // Order 10 belongs to the blocked case and order 11 to the defaults, so the refusal of the one
    // does not affect the other.
    pedido(10, {{"SITUACAO_SINTEGRA", "B"}});
    pedido(11);
    abreEditor(10, "CA");
    script.answer(Answer::Ok);
    // The refusal is a message followed by an Abort that leaves append(), so a caller does not get
    // past it with a half-started item. The answer is queued first because the message comes up
    // inside the call.
    EXPECT_THROW(itens().append(), platform::Abort);
    EXPECT_EQ(script.last().text, "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    // The aborted append must leave the list out of editing; otherwise closing the editor would
    // meet an unfinished item.
    EXPECT_FALSE(itens().isEditing());
    fecha();

    struct Caso {
        int manual;
        const char* calculo;
        const char* embarque;
        int producaoDia;
    } casos[] = {{0, "METODO_C", "L", 0}, {1, "METODO_J", "B", 1}};
    for (const Caso& caso : casos) {
        // Parameter and configuration are both written before the editor is opened for the case,
        // and the header's own flag is set after the opening to agree with them.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = %1;").arg(caso.manual));
        config(QStringLiteral("CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(caso.calculo)));
        abreEditor(11, "CA");
        F_DigitacaoPedido->Cabecalho.ProcessoSimplificadoExpedicaoManual = caso.manual;
        // Reading NEXTVAL uses up a number itself, so the item appended next receives the
        // following one. If this reads 40, the item gets 41.
        const double proximo = valor("SELECT TORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL FROM DUAL").toDouble() + 1;
        itens().append();
        EXPECT_DOUBLE_EQ(itens().fieldByName("SEQUENCIAL_ITEM_PEDIDO")->asFloat(), proximo);
        // The item is tied to its order as soon as it is appended, before the user has typed
        // anything.
        EXPECT_EQ(itens().fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 11);
        EXPECT_EQ(itens().fieldByName("TIPO_UNIDADE_MEDIDA")->asString(), "U");
        // The first case keeps L and 0, the second expects B and 1, so both defaults are seen with
        // each of their two values.
        EXPECT_EQ(itens().fieldByName("MODO_EMBARQUE")->asString(), caso.embarque);
        EXPECT_EQ(itens().fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")->asInteger(), caso.producaoDia);
        for (const char* zero : {"DESCONTO", "PRODUTO_ENCOMENDA", "PRECO_CUSTO", "DESATIVAR_CONTRATO"})
            EXPECT_EQ(itens().fieldByName(zero)->value(), QVariant(0.0)) << zero;
        EXPECT_TRUE(editor().Credito.Q_Credito_Cliente->isActive());
        itens().cancel();
        fecha();
    }
}

TEST_F(ItensTest, AddingStoresTheNewOrderFirstAndAMixOrderNeedsItsPlannedQuantity)
{
    basetest::Script script;
    vinculosDoPedido();
    // The species is not what this test is about: the company derives it, so the editor does not check it
    // again when the item editor gives the focus back.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1;"));
    abreNovo(1, test::cadastrosPedido({{"NUMERO_TABELA", "10"}, {"CODIGO_CONDICAO_PAGAMENTO", "30"}}));
    // The user's agent, as the agent field would take it.
    campo("CODIGO_REPRESENTANTE")->setValue(31);
    // The number is there before the order has been saved, which makes it possible to ask the
    // database for the order both before and after the command.
    const QVariant numero = campo("SEQUENCIAL_PEDIDO")->value();
    // Counts in the database and not in the form, because the form holds the order from the start
    // while it is still being inserted.
    const auto armazenados = [&] {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(numero.toString()))
            .toInt();
    };
    // A mix table without its planned quantity creates nothing.
    F_DigitacaoPedido->Cabecalho.vExibirQtdeNegociadaMixProduto = true;
    script.answer(Answer::Ok);
    screentest::click(c<QToolButton>("B_Adiciona"));
    EXPECT_EQ(script.last().text, "Por favor Informe a Quantidade Prevista, não pode ser 0");
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_EQ(armazenados(), 0);
    // The header is still being inserted, so the user can fill in the quantity and try again on
    // the same order.
    EXPECT_TRUE(F_DigitacaoPedido->MainTable->state() == platform::data::DatasetState::Insert);

    // With the requirement lifted, the same click now goes through; nothing else about the order
    // has been changed.
    F_DigitacaoPedido->Cabecalho.vExibirQtdeNegociadaMixProduto = false;
    // The item editor opens on the click and has to be left by the script, so its way out is
    // arranged beforehand.
    otest::saiDoItem(script);
    screentest::click(c<QToolButton>("B_Adiciona"));
    // The order is stored although no item was kept: an item refers to its order, so the header
    // goes in first and then continues in Edit.
    EXPECT_EQ(armazenados(), 1);
    EXPECT_TRUE(F_DigitacaoPedido->MainTable->state() == platform::data::DatasetState::Edit);
    // Still without items: agent and customer stay open.
    for (const char* nome : {"DBEdit1", "DBEdit4", "B_Cliente"})
        EXPECT_TRUE(ligado(nome)) << nome;

    // With an item the agent and customer are kept.
    item(701, numero.toInt(), 1, 10);
    otest::saiDoItem(script);
    screentest::click(c<QToolButton>("B_Adiciona"));
    // The item was put into the database from outside the editor, so a count of 1 shows that it
    // has reached the list by the end of the command.
    EXPECT_EQ(itens().recordCount(), 1);
    // Once an item exists the agent and the customer can no longer be changed; the button
    // b_representante is checked here in addition to the three of the earlier list.
    for (const char* nome : {"DBEdit1", "DBEdit4", "B_Cliente", "b_representante"})
        EXPECT_FALSE(ligado(nome)) << nome;
}

TEST_F(ItensTest, TheCommissionUpdateWritesTheCommissionAndOriginalQuantityOnlyWhenTheCompanyAsks)
{
    // The item passes the posting checks: the agent's line, the product's material, a released price.
    fx.execScript(
        "INSERT INTO TORVA_MAT.MATERIAL (CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (1, 'P');"
        "UPDATE TORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 1, SEQUENCIAL_LINHA = 7;"
        "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (7, 31);"
        "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "PRECO, VENDA_LIBERADA) VALUES (1, 1, 1, 10, 1);");
    pedido(10);
    for (int altera : {1, 0}) {
        // Each round starts from a fresh item with quantity 2, commission 1 and original quantity
        // 2, so the result of the first round cannot pass for that of the second.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO;"
                                     "UPDATE TORVA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = %1;")
                          .arg(altera));
        item(501, 10, 2, 10, {{"COMISSAO", 1}, {"QUANTIDADE_ORIGINAL", 2}});
        abreEditor(10, "CA");
        itens().edit();
        itens().fieldByName("QUANTIDADE")->setAsFloat(3);
        itens().fieldByName("COMISSAO")->setAsFloat(2.5);
        itens().fieldByName("TIPO_UNIDADE_MEDIDA")->setAsString("P");
        // The three calls go together: post() closes the editing, applyUpdates() sends the pending
        // change to the database and commitUpdates() then clears it from the list of pending
        // changes.
        itens().post();
        itens().applyUpdates();
        itens().commitUpdates();
        // Read from the database in one text. With the parameter on, the original quantity follows
        // the new 3 although the test never sets it, and the commission becomes 2.5. With it off
        // both stay at 1 and 2, while quantity and unit are written in either case.
        EXPECT_EQ(
            valor("SELECT QUANTIDADE || '|' || COMISSAO || '|' || QUANTIDADE_ORIGINAL || '|' || TIPO_UNIDADE_MEDIDA "
                  "FROM TORVA_VEN.ITEM_PEDIDO")
                .toString(),
            altera ? "3|2.5|3|P" : "3|1|2|P")
            << altera;
        fecha();
    }
}

TEST_F(ItensTest, TheCommissionTabListsTheOrdersEntriesWithTheirBalance)
{
    // Order 10 has a credit of 100 and a debit of 30, and order 11 a credit of 5 but no item, so
    // its entry shows whether the list depends on items.
    fx.execScript("INSERT INTO TORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) "
                  "VALUES (1, 'Comissão', 'C'), (2, 'Estorno', 'D');"
                  "INSERT INTO TORVA_FIN.CONTA_CORRENTE_AGENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_REPRESENTANTE, "
                  "SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR) "
                  "VALUES (1, 31, 10, 1, 2000, 5, 100), (2, 31, 10, 2, 600, 5, 30), (3, 31, 11, 1, 100, 5, 5);");
    pedido(10);
    pedido(11);
    item(501, 10, 1, 10);
    for (int p : {10, 11}) {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(p);
        auto* abas = c<QTabWidget>("PageControl1");
        // The tab is brought to the front before its query is read, as a user would come to it.
        abas->setCurrentWidget(c("tabComissao"));
        screentest::settle();
        if (p == 10) {
            // The debit is listed as a positive 30; its direction counts in the balance, 100 - 30
            // = 70.
            EXPECT_EQ(coluna(*ed.Q_ItemComissao, "VALOR_COMISSAO"), QStringList({"100", "30"}));
            EXPECT_DOUBLE_EQ(ed.Q_ItemComissao->fieldByName("VALOR_COMISSAO_TOTAL")->asFloat(), 70);
            EXPECT_EQ(ed.Q_ItemComissao->fieldByName("VALOR_BASE")->displayText(), "2.000,00");
        } else {
            // An order without items lists nothing, whatever its entries.
            EXPECT_TRUE(ed.Q_ItemComissao->isEmpty());
        }
        fecha();
    }
}

TEST_F(ItensTest, TheCommandsFollowTheCurrentItemsBatches)
{
    config("CALCULO_FATURAMENTO = 'METODO_A', FORMA_FATURAMENTO = 'R'");
    pedido(10);
    // Item 501 has no batch and item 502 has one, so a single step through the list shows the
    // commands in both states.
    item(501, 10, 1, 10);
    item(502, 10, 1, 10, {{"EXPEDIDO", 1}});
    fx.execScript(
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 502);");
    abreEditor(10, "CA");
    itens().first();
    EXPECT_TRUE(ligado("B_Exclui"));
    EXPECT_TRUE(ligado("cxGridItens"));
    // With a batch the item can no longer be deleted and the grid is disabled, but adding and
    // changing stay possible. The step is made on the dataset, which does not depend on the grid
    // being enabled.
    itens().next();
    EXPECT_FALSE(ligado("B_Exclui"));
    EXPECT_TRUE(ligado("B_Adiciona"));
    EXPECT_TRUE(ligado("B_Altera"));
    EXPECT_FALSE(ligado("cxGridItens"));
}

TEST_F(ItensTest, LeavingAReinvoicedOrderWithAnItemPricedZeroDeletesItOnlyWhenTheUserAgrees)
{
    basetest::Script script;
    pedido(10);
    item(501, 10, 1, 10);
    item(502, 10, 1, 0);
    // This row makes order 10 a reinvoiced one, and the item 502 above, priced 0, gives the reason
    // for the question on leaving.
    fx.insert("TORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 700}, {"SEQUENCIAL_PEDIDO", 10}});
    // Adds up the order, its two items and the reinvoicing row: 4 while everything is there, 0
    // when the three tables are empty for this order.
    const auto linhas = [&] {
        return valor(
                   "SELECT (SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10) + "
                   "(SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10) + "
                   "(SELECT COUNT(*) FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 10) FROM DUAL")
            .toInt();
    };
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "BO");
    // Declining comes first, because agreeing deletes the data. The editor must stay open with the
    // 4 rows untouched before the same click is answered with Yes.
    script.answer(Answer::No);
    screentest::click(c<QToolButton>("B_Sair"));
    screentest::settle();
    EXPECT_EQ(script.last().text,
              "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
              "Deseja continuar?");
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(linhas(), 4);
    script.answer(Answer::Yes);
    screentest::click(c<QToolButton>("B_Sair"));
    screentest::settle();
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ItensTest, NovoAsksToCloseAnOrderOnNoManifestThenStartsTheNextOrder)
{
    basetest::Script script;
    pedido(10);
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    // This flag and altera are set to the opposite of what is expected afterwards, so the checks
    // below prove that the command resets them.
    ed.Cabecalho.vExecutouAtualizacaoLimiteCredCliente = true;
    F_DigitacaoPedido->Cabecalho.altera = true;
    script.answer(Answer::No);
    screentest::click(c<QToolButton>("B_Novo"));
    screentest::settle();
    // Ends the test if nothing was shown, since front() must not be called on an empty list.
    ASSERT_FALSE(script.shown().isEmpty());
    // The first dialog is checked and not the last, so the question has to come before anything
    // else the command may show.
    EXPECT_EQ(script.shown().front().text, "Fechar o pedido?");
    EXPECT_EQ(script.shown().front().buttons, platform::ui::MsgButtons::YesNo);
    // After the answer No the header is in the state of a new order: novo on, altera off, the main
    // table inserting, and the agent and customer fields open again.
    EXPECT_TRUE(F_DigitacaoPedido->Cabecalho.novo);
    EXPECT_FALSE(F_DigitacaoPedido->Cabecalho.altera);
    EXPECT_FALSE(ed.gravandoPedido());
    EXPECT_FALSE(ed.Cabecalho.vExecutouAtualizacaoLimiteCredCliente);
    EXPECT_TRUE(F_DigitacaoPedido->MainTable->state() == platform::data::DatasetState::Insert);
    for (const char* nome : {"DBEdit1", "DBEdit4", "B_Cliente"})
        EXPECT_TRUE(ligado(nome)) << nome;
}
