// The assembly's lists: which orders each form lists, the holiday and preference colours, the routing lock,
// the loading-order mode, the sector totals, the criteria filter and the two small dialogs.
#include "LoadAssemblyFixture.h"

#include "manifests/TF_Romaneio_Detalhe_Itens_Pedido.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using platform::ui::Answer;
using screentest::click;

namespace {

// The colour of the row's cell in the column as the grid paints it, another row chosen first with a click in the
// other column.
QColor corDaLinha(platform::ui::DataGrid* g, int row, const char* coluna = "NUMERO_PEDIDO",
                  const char* clique = "RAZAO_SOCIAL")
{
    // The text colour is read from the painted cell, so the chosen row's highlight must not lie on
    // the measured row. Row 0 is measured with row 1 chosen, and another row with row 0 chosen, so
    // a list measured at row 0 needs at least two rows.
    screentest::showPageOf(g);
    screentest::clickRow(g, row == 0 ? 1 : 0, g->columnOf(QString::fromUtf8(clique)));
    return screentest::cellColours(g, row, g->columnOf(QString::fromUtf8(coluna))).text;
}

} // namespace

// The same seven orders pass through four states of the list: first showing, second showing,
// another invoicing method and the page of orders on other manifests. An order that appears or
// disappears between two assertions shows what that state admits.
TEST_F(LoadAssemblyTest, OpeningFormFirstThenThePageForm)
{
    fx.execScript(
        "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (2, 'Troca', 'T');");
    // Order 1 is the plain case and the others differ from it by one trait: 2 has no items, 3 is
    // on manifest 9 both as its manifest and as its advance one, 4 has SITUACAO_SINTEGRA 'N', 5 is
    // an exchange, 6 comes from a platform and 7 is on manifest 9 without the advance column.
    pedidoAberto(1, 1);
    pedidoAberto(2, 1, {}, /*comItem=*/false);
    pedidoAberto(3, 1, {{"SEQUENCIAL_ROMANEIO", 9}, {"SEQUENCIAL_ROMANEIO_ANTECIPADO", 9}});
    pedidoAberto(4, 1, {{"SITUACAO_SINTEGRA", "N"}});
    pedidoAberto(5, 1, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});
    pedidoAberto(6, 1, {{"PEDIDO_PLATAFORMA", 1}});
    pedidoAberto(7, 1, {{"SEQUENCIAL_ROMANEIO", 9}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"1"});

    // Closing and showing the same form object again is what moves the list from its opening form
    // to its page form. Orders 3 and 4 come in then, while 2, 5, 6 and 7 stay out.
    f.close();
    settle();
    f.show();
    settle();
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "3", "4"}));

    // Under METODO_D an order without items may be listed, which brings in order 2. The filter
    // button is enough to apply the changed setting; the form need not be shown again.
    fx.execScript("UPDATE TORVA.CONFIG_TORVA SET CALCULO_FATURAMENTO = 'METODO_D';");
    screentest::activate(f);
    click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2", "3", "4"}));

    // Orders on other manifests: none of an exchange or platform order, none without items.
    f.PageControl2->setCurrentWidget(f.TabMontados);
    // Order 3 is in this list and in the available one, because its advance manifest is filled.
    // Order 7 has the same manifest but no advance one, so it appears here alone.
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), (QStringList{"3", "7"}));
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "ROMANEIO"), (QStringList{"9", "9"}));
}

// A holiday counts by its day and month, placed in the year of the departure, whatever year its
// row was stored with. The first half checks the FERIADO_CIDADE count for several departures, the
// second that a count above zero paints the row red.
TEST_F(LoadAssemblyTest, HolidaysInTheDeliveryWindowOfTheDepartureYearMakeRowsRed)
{
    pedidoAberto(1, 1); // city 10
    pedidoAberto(2, 3); // city 20
    // Dates are stored as days since 30 December 1899, so 29 February 2020 becomes 43890. The
    // three rows carry years other than the departures tested, so a comparison of full dates would
    // find nothing.
    fx.execScript("INSERT INTO TORVA_VEN.FERIADO_CIDADE (ID_FERIADO_CIDADE, ID_CIDADE, DATA, DESCRICAO) VALUES "
                  "(1, 10, julianday('2019-01-02') - julianday('1899-12-30'), 'Ano Novo tardio'),"
                  "(2, 20, julianday('2019-12-31') - julianday('1899-12-30'), 'Véspera'),"
                  "(3, 10, julianday('2020-02-29') - julianday('1899-12-30'), 'Bissexto');");
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    struct Caso {
        QDate saida;
        const char* feriados; // FERIADO_CIDADE of orders 1 and 2
    };
    // For 30 December 2024 the holiday of 2 January is placed on 2 January 2024, already past,
    // while 31 December is one day ahead: "0,1". For 27 February 2023 the leap day becomes 28
    // February, giving "1,0", and for 1 March 2024 it lies one day back, giving "0,0".
    const Caso casos[] = {
        {QDate(2024, 12, 30), "0,1"},                              // 2 January falls in the next year: not counted
        {QDate(2024, 12, 28), "0,1"}, {QDate(2023, 2, 27), "1,0"}, // 29 February counts as 28 February
        {QDate(2024, 2, 27), "1,0"},  {QDate(2024, 3, 1), "0,0"},
    };
    for (const Caso& c : casos) {
        // The departure date is a query parameter, so the list is closed, given the new date and
        // opened again for the count to be worked out afresh.
        f.Q_Pedido_Disponivel->close();
        f.Q_Pedido_Disponivel->paramByName("data_saida").setAsDateTime(QDateTime(c.saida, QTime(0, 0)));
        f.Q_Pedido_Disponivel->open();
        QStringList v;
        // Looking the orders up by number keeps the expected text in the sequence order 1, order
        // 2, whatever way the list is sorted.
        for (int p : {1, 2})
            v << f.Q_Pedido_Disponivel->lookup("SEQUENCIAL_PEDIDO", p, "FERIADO_CIDADE").toString();
        EXPECT_EQ(v.join(','), c.feriados) << c.saida.toString().toStdString();
    }
    // The last case of the loop left no holiday in the window, so a departure with a known one is
    // set again before the colours are read: order 1 in city 10 has a count of 1, order 2 in city
    // 20 has 0.
    f.Q_Pedido_Disponivel->close();
    f.Q_Pedido_Disponivel->paramByName("data_saida").setAsDateTime(QDateTime(QDate(2023, 2, 27), QTime(0, 0)));
    f.Q_Pedido_Disponivel->open();
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Disponiveis, linha(f.Q_Pedido_Disponivel, 1)), Qt::red));
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Disponiveis, linha(f.Q_Pedido_Disponivel, 2)), Qt::black));
}

// The available list and the load are compared on the same category: an advance-invoicing order is
// blue in the first and black in the second. Preference dates lie on both sides of today, so only
// the later one may turn green.
TEST_F(LoadAssemblyTest, PreferenceAfterTodayIsGreenAndAdvanceInvoicingBlue)
{
    fx.execScript("INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, "
                  "FATURAMENTO_ANTECIPADO) VALUES (3, 'Antecipado', 'V', 1);");
    pedidoAberto(1, 1, {{"PREFERENCIA_FATURAMENTO", hoje.addDays(3)}});
    pedidoAberto(2, 1, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
    pedidoAberto(3, 1, {{"PREFERENCIA_FATURAMENTO", hoje.addDays(-1)}});
    // On the load: an advance-invoicing order and another one.
    pedidoAberto(4, 1, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SEQUENCIAL_ROMANEIO", 1}});
    // The second order on the load is needed by the colour helper, which must have another row to
    // choose while it measures order 4.
    pedidoAberto(5, 1, {{"SEQUENCIAL_ROMANEIO", 1}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    screentest::activate(f);
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Disponiveis, linha(f.Q_Pedido_Disponivel, 1)), QColor(0, 128, 0)));
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Disponiveis, linha(f.Q_Pedido_Disponivel, 2)), Qt::blue));
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Disponiveis, linha(f.Q_Pedido_Disponivel, 3)), Qt::black));
    // The count stops the test if it is wrong, since the colour check that follows clicks in a
    // second row of the load.
    ASSERT_EQ(f.Q_Carga->recordCount(), 2);
    EXPECT_TRUE(screentest::sameColour(corDaLinha(f.View_Carga, linha(f.Q_Carga, 4)), Qt::black)); // the load has no blue
}

// The lock is checked in three stages: set when the form opens, lifted by a filter click once the
// user has the right, and enforced again at the click itself after the right is withdrawn. The
// lock thus depends on the database at each moment and not just on the buttons' state.
TEST_F(LoadAssemblyTest, ManifestInRoutingIntegrationLocksTheLoadForAUserWithoutTheRight)
{
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 2;"
                  "INSERT INTO TORVA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) VALUES (8, 'E');");
    // Order 8 is on manifest 1 and has the integration row in situation 'E', so it is the one that
    // locks the load. Order 1 is merely available and has no such row.
    pedidoAberto(1, 1);
    pedidoAberto(8, 2, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 1}});
    manifests::MontagemCargaContexto detalhe;
    detalhe.numeroRomaneio = [] { return QVariant(1); }; // the detail's current order is on manifest 1
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, detalhe);
    EXPECT_FALSE(f.b_adiciona->isEnabled());
    EXPECT_FALSE(f.b_remove->isEnabled());
    EXPECT_FALSE(f.B_Itens->isEnabled());
    EXPECT_EQ(f.windowTitle(), "Montagem do Romaneio 1- Integrado pelo Roteirizador Visilog");

    // With the right, nothing is locked.
    fx.insert("TORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                       {"USERNAME", test::DbFixture::defaultUser()},
                                       {"PERMITE_ALTERAR_ROM_INTEGRADO", 1}});
    // The user's row was inserted after the form had opened, so the buttons are still disabled
    // here. The filter click reads the right again and enables them.
    screentest::activate(f);
    click(f.b_executa);
    EXPECT_TRUE(f.b_adiciona->isEnabled());
    EXPECT_TRUE(f.b_remove->isEnabled());

    // The right taken away while the screen is open: each click is refused when it comes.
    fx.execScript("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 0;");
    // No refresh follows the update, so both buttons remain enabled from the stage before. The
    // refusal has to come from the click handlers reading the right again.
    const QString aviso = "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
                          "Roteirizador Visilog! Verifique!";
    for (QPushButton* botao : {f.b_adiciona, f.b_remove}) {
        // The answer is laid ready before the click, because the message box holds the click until
        // it is answered. A new script for each button makes the last message belong to that
        // button's click.
        mtest::Script script;
        script.answer(Answer::Ok);
        click(botao);
        EXPECT_EQ(script.last().text, aviso);
    }
    // The order is read back from the table: it is still on manifest 1, so the refused removal
    // changed nothing.
    EXPECT_EQ(pedidoCol(8, "SEQUENCIAL_ROMANEIO").toInt(), 1);
}

// The mode comes from the detail's context and decides three things together: the column title,
// its width and the sort direction. A new form is made for each mode because the context is handed
// over at creation.
TEST_F(LoadAssemblyTest, LoadingOrderModeSortsAndTitlesTheLoad)
{
    // The loading order equals the order number, so the joined list of order numbers shows the
    // sort direction directly: "1,2,3" rises and "3,2,1" falls.
    for (int p : {1, 2, 3})
        pedidoAberto(p, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", p}});
    struct Caso {
        double modo;
        const char* titulo;
        int largura;
        const char* ordem;
    };
    // Modes 1 and 2 both sort downwards, but just mode 1 changes the title and the width. Title
    // and direction therefore can't be derived from one another.
    const Caso casos[] = {{0, "Ordem Embarque", 70, "1,2,3"},
                          {1, "Ordem Carregamento", 100, "3,2,1"},
                          {2, "Ordem Embarque", 70, "3,2,1"}};
    // The form is created by hand below, so manifest 1 must exist and be the register's current
    // record before the first pass.
    romaneio(1, {{QStringLiteral("DATA_SAIDA"), hoje}});
    abreCadastro();
    F_Romaneio->Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 1);
    for (const Caso& c : casos) {
        manifests::MontagemCargaContexto ctx;
        // The mode is copied into the callback, which then keeps its own value and does not refer
        // to the loop's variable.
        ctx.ordemCarregamentoRomaneio = [m = c.modo] { return m; };
        // The order matters: the form is created with its context, told that creation is complete
        // and then shown, and only after that are the column and the list read.
        F_Romaneio_Detalhe_Pedido_Romaneio.create(F_Romaneio->Registro, ctx);
        F_Romaneio_Detalhe_Pedido_Romaneio->created();
        TF_Romaneio_Detalhe_Pedido_Romaneio& f = *F_Romaneio_Detalhe_Pedido_Romaneio;
        f.show();
        settle();
        const int col = f.View_Carga->columnOf("ORDEM_CARREGAMENTO");
        EXPECT_EQ(f.View_Carga->model()->headerData(col, Qt::Horizontal).toString(), c.titulo);
        // The width the loading order gives, as wide as its title needs.
        EXPECT_EQ(f.View_Carga->columnWidth(col), std::max(c.largura, screentest::titleWidthNeeded(f.View_Carga, col)));
        EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO").join(','), c.ordem) << c.modo;
        // The form is held in a global holder, so it is released before the next pass creates
        // another with a different mode.
        F_Romaneio_Detalhe_Pedido_Romaneio.free();
    }
}

// Orders are grouped by delivery sector and city, and each total is checked as a column with Norte
// first and Sul second. Orders 1 and 2 form the first group, 3 and 5 the second, and order 4 is
// left out because its preference date is still to come.
TEST_F(LoadAssemblyTest, SectorTotalsPerSectorAndCity)
{
    // Only sector 1 with city 10 receives a position, 3. Sector 2 with city 20 has no such row and
    // must still be listed, with an empty ORDEM.
    fx.execScript(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, PESO_BRUTO, QUANTIDADE_CAIXA, CODIGO_MATERIAL) "
        "VALUES (2, 'P1C4', 40, 4, 1);"
        "INSERT INTO TORVA_VEN.SETOR_ENTREGA_CIDADE (ID_SETOR_ENTREGA, ID_CIDADE, ORDEM) VALUES (1, 10, 3);");
    pedidoAberto(1, 1, {{"DESCONTO_PROMOCIONAL", 10}}); // 10 x 5.00 less 10% = 45.00; 100 kg
    pedidoAberto(2, 2);                                 // 50.00; 100 kg
    fx.insert("TORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 21},
                                        {"SEQUENCIAL_PEDIDO", 2},
                                        {"SEQUENCIAL_PRODUTO", 2},
                                        {"QUANTIDADE", 10},
                                        {"VALOR_UNITARIO", 1.0 / 3}});  // 3.33; 2 boxes + 2 units = 25 kg
    pedidoAberto(3, 3);                                                 // sector 2
    pedidoAberto(4, 3, {{"PREFERENCIA_FATURAMENTO", hoje.addDays(2)}}); // not yet
    pedidoAberto(5, 3, {}, false);                                      // no items: counted, no value
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    f.PageControl1->setCurrentWidget(f.TabSetorEntrega);
    platform::data::Query* q = f.Q_Pedido_Setor;
    EXPECT_EQ(coluna(q, "NOME_SETOR"), (QStringList{"Norte", "Sul"}));
    EXPECT_EQ(coluna(q, "ORDEM"), (QStringList{"3", ""}));
    EXPECT_EQ(coluna(q, "QUANTIDADE"), (QStringList{"2", "2"}));
    // Deliveries are counted by customer and not by order: orders 3 and 5 are both for customer 3,
    // so Sul has two orders but one delivery.
    EXPECT_EQ(coluna(q, "TOTAL_ENTREGAS"), (QStringList{"2", "1"}));
    // Norte adds up 45.00 + 50.00 + 3.33 = 98.33, and its weight 100 + 100 + 25 = 225. Order 5
    // adds nothing to Sul, which keeps the 50 and 100 of order 3.
    EXPECT_EQ(coluna(q, "VALOR_TOTAL"), (QStringList{"98.33", "50"}));
    EXPECT_EQ(coluna(q, "PESO"), (QStringList{"225", "100"}));
    // The key reads as the sector followed by the city: 1 and 10 give 110, 2 and 20 give 220.
    EXPECT_EQ(coluna(q, "CHAVE"), (QStringList{"110", "220"}));
}

// Products with null or zero weight and pack size must neither drop the order from the list nor
// leave its totals null. Both items are on one order, so a bad value in one would also spoil the
// sum of the other.
TEST_F(LoadAssemblyTest, BadProductDataDoesNotBreakTheList)
{
    // Product 3 has no weight and a pack of 0, product 4 a weight of 0 and no pack. Each field is
    // thus tried once as null and once as zero.
    fx.execScript(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, "
        "QUANTIDADE_EMBALAGEM) VALUES (3, 'RUIM', 'CX', NULL, 0), (4, 'ZERO', 'CX', 0, NULL);");
    pedidoAberto(1, 1, {}, false);
    fx.insert("TORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                        {"SEQUENCIAL_PEDIDO", 1},
                                        {"SEQUENCIAL_PRODUTO", 3},
                                        {"QUANTIDADE", 4},
                                        {"QUANTIDADE_FATURAR", 4},
                                        {"VALOR_UNITARIO", 2.0},
                                        {"TIPO_UNIDADE_MEDIDA", "U"}});
    fx.insert("TORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 2},
                                        {"SEQUENCIAL_PEDIDO", 1},
                                        {"SEQUENCIAL_PRODUTO", 4},
                                        {"QUANTIDADE", 6},
                                        {"QUANTIDADE_FATURAR", 6},
                                        {"VALOR_UNITARIO", 1.0},
                                        {"TIPO_UNIDADE_MEDIDA", "P"}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    ASSERT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
    // 4 x 2.00 + 6 x 1.00 = 14: the value does not depend on the missing weight or pack size.
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "VALOR_TOTAL"), QStringList{"14"});
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "PESO_BRUTO"), QStringList{"6"});   // weight-priced: the quantity
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "TOTAL_VOLUME"), QStringList{"4"}); // pack 0 as 1; no gross weight: 0
}

TEST_F(LoadAssemblyTest, CriterionListsFollowTheOrderEntryFilter)
{
    struct Caso {
        const char* filtro;
        int textos;
    };
    // 'R' adds one entry, "Setor de Venda" at position 9, and pushes "< Nenhum >" from position 9
    // to 10. 'X' matches neither known letter and gives the same list as 'E'.
    for (const Caso& c : {Caso{"R", 11}, Caso{"E", 10}, Caso{"X", 10}}) {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1';").arg(c.filtro));
        // The setting is written before the form is first opened. Later passes keep that form and
        // rely on the close and show below to rebuild the lists.
        if (!F_Romaneio)
            abreMontagem();
        TF_Romaneio_Detalhe_Pedido_Romaneio& f = *F_Romaneio_Detalhe_Pedido_Romaneio;
        f.close();
        settle();
        f.show();
        settle();
        EXPECT_EQ(f.Criterio1->count(), c.textos) << c.filtro;
        EXPECT_EQ(f.Criterio1->currentText(), "< Nenhum >");
        EXPECT_EQ(f.Criterio2->itemText(c.textos - 1), "< Nenhum >");
        if (c.textos == 11) {
            EXPECT_EQ(f.Criterio1->itemText(9), "Setor de Venda");
        }
    }
}

// Two criteria are applied together, dropped by the filter box and finally ignored under another
// order entry setting. The stages share one form, and the choice left in the first criterion takes
// part in the later results.
TEST_F(LoadAssemblyTest, CriteriaCombineWithAndAndResetWithTheFilterBox)
{
    pedidoAberto(1, 1);
    pedidoAberto(2, 2);
    pedidoAberto(3, 3);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    screentest::activate(f);
    // "Cliente" (position 3), value list ordered by name: Cliente 1, Cliente 2, Cliente 3.
    screentest::chooseComboEntry(f.Criterio1, 3);
    // The positions start at 0, so 1 is Cliente 2, whose only order is number 2.
    screentest::chooseComboEntry(f.LookupValor1, 1);
    click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"2"});
    // Customer 2 and customer 3 at once match no order. Joined by "or", the two criteria would
    // list orders 2 and 3, so the empty list proves the "and".
    screentest::chooseComboEntry(f.Criterio2, 3);
    screentest::chooseComboEntry(f.LookupValor2, 2);
    click(f.b_executa);
    EXPECT_TRUE(f.Q_Pedido_Disponivel->isEmpty());

    // Leaving the value box without a choice filters on the list's first value.
    screentest::chooseComboEntry(f.Criterio2, 8); // "Setor de Entrega": Norte first
    // Focus enters the value box and the click on the button takes it away again, with nothing
    // chosen. Norte then applies and covers orders 1 and 2, and the first criterion, still on
    // Cliente 2, leaves order 2.
    f.LookupValor2->setFocus();
    click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"2"});

    ASSERT_TRUE(f.CheckBox1->isChecked());
    // Unticking the box lists the three orders again and disables the filter button. Ticking it
    // does not bring the old criteria back: both return to "< Nenhum >" and their filter texts are
    // empty.
    click(f.CheckBox1);
    EXPECT_EQ(f.Q_Pedido_Disponivel->recordCount(), 3);
    EXPECT_FALSE(f.b_executa->isEnabled());
    click(f.CheckBox1);
    EXPECT_EQ(f.Criterio1->currentText(), "< Nenhum >");
    EXPECT_EQ(f.Criterio2->currentText(), "< Nenhum >");
    EXPECT_TRUE(f.filtro1.isEmpty() && f.filtro2.isEmpty());

    // With an order entry filter other than 'E' or 'R' the criteria never restrict the list (read at each showing).
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X';");
    // The setting is read when the form is shown, so the form is closed and activated again before
    // the criterion is tried.
    f.close();
    settle();
    screentest::activate(f);
    screentest::chooseComboEntry(f.Criterio1, 3);
    screentest::chooseComboEntry(f.LookupValor1, 0);
    click(f.b_executa);
    EXPECT_EQ(f.Q_Pedido_Disponivel->recordCount(), 3);
}

// With the filter on, the default choice lists orders whose preference date has passed or is
// missing, here 1 and 2. The other choice lists those still to come, here 3.
TEST_F(LoadAssemblyTest, PreferenceFilterAgainstTheManifestDate)
{
    pedidoAberto(1, 1, {{"PREFERENCIA_FATURAMENTO", hoje.addDays(-1)}});
    pedidoAberto(2, 1);
    pedidoAberto(3, 1, {{"PREFERENCIA_FATURAMENTO", hoje.addDays(2)}});
    romaneio(3);
    // Order 4 is invoiced, on manifest 3 and has an 'R' bulletin, which makes it a re-delivery.
    // Its preference date lies nine days ahead, on the side that the second choice selects.
    pedidoAberto(4, 2, {{"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO", 3}, {"PREFERENCIA_FATURAMENTO", hoje.addDays(9)}});
    fx.insert("TORVA_VEN.BOLETIM_OCORRENCIA_DEV",
              {{"ID_BOLETIM_OCORRENCIA_DEV", 40}, {"SEQUENCIAL_PEDIDO", 4}, {"CODIGO_EMPRESA", 1}, {"OPERACAO", "R"}});
    fx.execScript("UPDATE TORVA.CONFIG_TORVA SET FILTRO_PREFERENCIA_FAT_CARGA = 1;");
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    // The box is ticked by the configuration when the form opens; the test does not click it.
    EXPECT_TRUE(f.CheckBox2->isChecked());
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2"}));
    // "A Vencer" sits hidden on the screen, so no input reaches it: the test leaves the choice as its click
    // would (the other one unticked), and the filter reads it.
    f.RadioButton2->setChecked(true);
    f.RadioButton1->setChecked(false);
    screentest::activate(f);
    click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"3"});
    f.PageControl2->setCurrentWidget(f.TabReentregas);
    EXPECT_EQ(coluna(f.Q_Reentregas, "SEQUENCIAL_PEDIDO"), QStringList{"4"});
}

// A re-delivery is an invoiced order with a re-delivery bulletin of its company that no delivery has taken
// up yet, on a manifest other than the one in assembly: one row per such bulletin, latest arrival first.
TEST_F(LoadAssemblyTest, ReDeliveriesAreTheOpenBulletinsOfOrdersOfOtherManifests)
{
    romaneio(3);
    // The situation and the manifest are what make an order eligible, so the cases below vary just
    // the manifest and the bulletins.
    const auto faturado = [&](int seq, int manifesto) {
        pedidoAberto(seq, 1, {{"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO", manifesto}});
    };
    // The defaults describe a bulletin that qualifies, operation 'R' of company 1. A call that
    // names another value departs from it in that one respect.
    const auto boletim = [&](int id, int pedido, const char* operacao = "R", int empresa = 1) {
        fx.insert("TORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", id},
                                                       {"SEQUENCIAL_PEDIDO", pedido},
                                                       {"CODIGO_EMPRESA", empresa},
                                                       {"OPERACAO", operacao}});
    };
    faturado(4, 3);
    boletim(40, 4);
    faturado(5, 3); // its bulletin is delivered
    boletim(50, 5);
    fx.insert("TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS",
              {{"ID_CONTROLE_PEDIDO_ENTREGA", 1}, {"SEQUENCIAL_PEDIDO", 5}, {"ID_BOLETIM_OCORRENCIA_DEV", 50}});
    // Of the four bulletins of order 6, 60 and 61 qualify and give one row each. Number 62 fails
    // by its operation and 63 by its company.
    faturado(6, 3); // two open bulletins, one of them of another company, one of another operation
    boletim(60, 6);
    boletim(61, 6);
    boletim(62, 6, "D");
    boletim(63, 6, "R", 2);
    faturado(7, 1); // on the manifest in assembly
    boletim(70, 7);
    faturado(8, 3); // delivered under another bulletin only
    boletim(80, 8);
    // The delivery names bulletin 81, not 80, so 80 is still open. A test by order number alone
    // would wrongly take order 8 as delivered.
    fx.insert("TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS",
              {{"ID_CONTROLE_PEDIDO_ENTREGA", 2}, {"SEQUENCIAL_PEDIDO", 8}, {"ID_BOLETIM_OCORRENCIA_DEV", 81}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    f.PageControl2->setCurrentWidget(f.TabReentregas);
    click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Reentregas, "SEQUENCIAL_PEDIDO"), (QStringList{"4", "6", "6", "8"}));
    QStringList boletins = coluna(f.Q_Reentregas, "ID_BOLETIM_OCORRENCIA_DEV");
    // The two rows of order 6 may come in either sequence, so positions 1 and 2 are sorted before
    // the comparison. The end of the range, position 3, is not included, and the other rows keep
    // the list's own order.
    std::sort(boletins.begin() + 1, boletins.begin() + 3);
    EXPECT_EQ(boletins, (QStringList{"40", "60", "61", "80"}));
}

// The dialog is loaded for an order with items and then for one without, in the same object. The
// second order has no lines until METODO_D is set, and then a single one made from the order
// itself.
TEST_F(LoadAssemblyTest, ItemsDialogColoursCutsAndListsAnOrderWithoutItems)
{
    pedidoAberto(1, 1, {{"SEQUENCIAL_ROMANEIO", 1}}, false);
    // Item 11 is to be invoiced in full, while item 12 has 8 of its 10 units. The cut is 10 - 8 =
    // 2 and, at 5.00 a unit, is worth 10; that row is the red one.
    item(11, 1, 10, 10);
    item(12, 1, 10, 8);
    pedidoAberto(2, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"OBSERVACAO", QString(60, u'x')}}, false);
    TF_Romaneio_Detalhe_Itens_Pedido d;
    d.abre(1);
    ASSERT_EQ(d.Q_Itens_Pedido->recordCount(), 2);
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "QUANTIDADE_CORTE"), (QStringList{"0", "2"}));
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "VALOR_TOTAL_CORTE"), (QStringList{"0", "10"}));
    screentest::activate(d);
    for (const auto& [row, cor] : {std::pair{0, QColor(Qt::black)}, std::pair{1, QColor(Qt::red)}})
        EXPECT_TRUE(screentest::sameColour(corDaLinha(d.DBGrid1, row, "QUANTIDADE", "DESCRICAO"), cor)) << row;
    // The rows already rise by cut quantity, so the first click, which sorts upwards, must leave
    // them as they are.
    screentest::clickColumnTitle(d.DBGrid1, d.DBGrid1->columnOf("QUANTIDADE_CORTE")); // sorts on its column
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "QUANTIDADE_CORTE"), (QStringList{"0", "2"}));
    d.abre(2);
    EXPECT_TRUE(d.Q_Itens_Pedido->isEmpty());
    fx.execScript("UPDATE TORVA.CONFIG_TORVA SET CALCULO_FATURAMENTO = 'METODO_D';");
    d.abre(2);
    ASSERT_EQ(d.Q_Itens_Pedido->recordCount(), 1);
    // The line takes the order's note as its description, limited to 50 characters, so the 60
    // written above are shortened. Its quantity is 1 and its value 0.
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "DESCRICAO"), QStringList{QString(50, u'x')});
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "QUANTIDADE"), QStringList{"1"});
    EXPECT_EQ(coluna(d.Q_Itens_Pedido, "VALOR_TOTAL"), QStringList{"0"});
}

// The dialog lists the holidays behind the red rows, separately for the available orders and for
// the load. Two holidays on one day show the sort by description, since their numbers run the
// other way.
TEST_F(LoadAssemblyTest, HolidaysDialogListsTheRedCitiesOfTheListInUse)
{
    pedidoAberto(1, 1); // city 10
    pedidoAberto(2, 3); // city 20, not red
    // Departing on 15 June next year: the day after lies in the five days' delivery window, the 5th of July does not.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.FERIADO_CIDADE (ID_FERIADO_CIDADE, ID_CIDADE, DATA, DESCRICAO) VALUES "
                       "(1, 10, julianday('2001-06-16') - julianday('1899-12-30'), 'B'),"
                       "(2, 10, julianday('2001-06-16') - julianday('1899-12-30'), 'A'),"
                       "(3, 10, julianday('2001-07-05') - julianday('1899-12-30'), 'Longe');"));
    // The departure year is reckoned from today, so the expected window holds whenever the test
    // runs. The holidays stored for 2001 must be moved into that year to be found.
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem(QDate(hoje.date().year() + 1, 6, 15));
    mtest::Script script;
    // The dialog is modal and would hold the click, so its closing is arranged beforehand. Its
    // queries are read after the click returns.
    script.modal(0);
    screentest::activate(f);
    click(f.b_Feriados);
    EXPECT_EQ(coluna(f.Q_Feriado, "FERIADO"), (QStringList{"A", "B"}));
    EXPECT_EQ(coluna(f.Q_Feriado, "CIDADE"), (QStringList{"Campinas", "Campinas"}));
    // No order is on the load, so its own holiday list is empty although the available list has
    // red rows.
    EXPECT_TRUE(f.Q_Feriado_Carga->isEmpty());
}

// A departure in another year than today's places each holiday in the departure's year, as the lists'
// colours do.
TEST_F(LoadAssemblyTest, HolidaysDialogPlacesHolidaysInTheDeparturesYear)
{
    pedidoAberto(1, 1); // city 10
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.FERIADO_CIDADE (ID_FERIADO_CIDADE, ID_CIDADE, DATA, DESCRICAO) VALUES "
                       "(1, 10, julianday('2001-01-03') - julianday('1899-12-30'), 'Ano Novo');"));
    // Leaving on 2 January next year puts the holiday of 3 January one day ahead. Placed in
    // today's year it would lie long before the departure and the list would be empty.
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem(QDate(hoje.date().year() + 1, 1, 2));
    mtest::Script script;
    script.modal(0);
    screentest::activate(f);
    click(f.b_Feriados);
    EXPECT_EQ(coluna(f.Q_Feriado, "FERIADO"), QStringList{"Ano Novo"});
    ASSERT_FALSE(f.Q_Feriado->isEmpty());
    // The date shown is the one placed in the departure's year, not the stored one of 2001.
    EXPECT_EQ(f.Q_Feriado->fieldByName(QStringLiteral("DATA"))->asDate(), QDate(hoje.date().year() + 1, 1, 3));
}

// Choosing a criterion with the keyboard, entering its value box and leaving it for "&Filtrar" filters on
// the list's first value.
TEST_F(LoadAssemblyTest, LeavingTheValueBoxForFiltrarFiltersOnItsFirstValue)
{
    pedidoAberto(1, 1);
    pedidoAberto(2, 2);
    pedidoAberto(3, 3);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    screentest::activate(f);
    f.Criterio1->setFocus();
    // Home goes to the first entry, so three steps down reach position 3 whatever was chosen
    // before. The text is then checked, since another position would bring another value list.
    QTest::keyClick(f.Criterio1, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.Criterio1, Qt::Key_Down);
    ASSERT_EQ(f.Criterio1->currentText(), "Cliente");
    ASSERT_EQ(f.LookupValor1->count(), 3);
    // Nothing is chosen in the value box: entering it and leaving it by the click must be enough
    // to apply Cliente 1, whose order is number 1.
    f.LookupValor1->setFocus();
    screentest::click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
}

// The date list offers the preference dates of orders that pass the situation test by the assembly's value
// rule: a unit-priced product weighed in kilos counts by its weight.
TEST_F(LoadAssemblyTest, DateValueListJudgesOrdersByTheValueRule)
{
    // The minimum order value is 30 for representative 1 with charge kind 1, which both orders
    // use. Order 1 falls below it only if its weight is taken into account.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, "
        "PESO_BRUTO) VALUES (2, 'P2', 'KG', 0.5, 0.5);"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
        "VALUES (1, 1, 30);"));
    pedidoAberto(
        1, 1, {{"CODIGO_REPRESENTANTE", 1}, {"ID_ESPECIE_COBRANCA", 1}, {"PREFERENCIA_FATURAMENTO", hoje.addDays(1)}},
        false);
    fx.insert("TORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 10},
                                        {"SEQUENCIAL_PEDIDO", 1},
                                        {"SEQUENCIAL_PRODUTO", 2},
                                        {"QUANTIDADE", 10},
                                        {"QUANTIDADE_FATURAR", 10},
                                        {"VALOR_UNITARIO", 5.0},
                                        {"TIPO_UNIDADE_MEDIDA", "U"}}); // 10 x 0.5 kg x 5.00 = 25.00, below 30
    pedidoAberto(2, 2,
                 {{"CODIGO_REPRESENTANTE", 1},
                  {"ID_ESPECIE_COBRANCA", 1},
                  {"PREFERENCIA_FATURAMENTO", hoje.addDays(2)}}); // 10 x 5.00 = 50.00
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    screentest::activate(f);
    f.Criterio1->setFocus();
    QTest::keyClick(f.Criterio1, Qt::Key_Home);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(f.Criterio1, Qt::Key_Down);
    ASSERT_EQ(f.Criterio1->currentText(), "Data Preferência Faturamento");
    // Quantity times price alone would give order 1 a value of 10 x 5.00 = 50.00 and offer its
    // date too. The single entry shows that it was judged at 25.00 and refused.
    ASSERT_EQ(f.LookupValor1->count(), 1);
    EXPECT_TRUE(f.LookupValor1->itemText(0).startsWith(hoje.addDays(2).toString("dd/MM/yyyy")));
}

// "Qtde. Faturar" and "Valor Faturar" are drawn on their own colours.
TEST_F(LoadAssemblyTest, ItemsDialogDrawsTheColumnsToInvoiceOnTheirColours)
{
    pedidoAberto(1, 1, {{"SEQUENCIAL_ROMANEIO", 1}}, false);
    item(11, 1, 10, 10);
    item(12, 1, 10, 8);
    TF_Romaneio_Detalhe_Itens_Pedido d;
    d.abre(1);
    // The dialog is made wide enough for the columns compared to be in view, since a cell outside
    // the visible area has no pixel in the grabbed picture.
    d.resize(1000, 300);
    screentest::activate(d);
    const QImage imagem = d.DBGrid1->viewport()->grab().toImage();
    const auto fundo = [&](const char* campo) {
        // The cell's rectangle is in the viewport's coordinates, the same as those of the grabbed
        // picture. The pixel is taken two points inside the upper right corner, off the grid line
        // and away from the text.
        const QRect celula =
            d.DBGrid1->visualRect(d.DBGrid1->model()->index(1, d.DBGrid1->columnOf(QString::fromUtf8(campo))));
        return QColor(imagem.pixel(celula.right() - 2, celula.top() + 2));
    };
    EXPECT_EQ(fundo("QUANTIDADE_FATURAR"), platform::ui::clInfoBk());
    EXPECT_EQ(fundo("VALOR_TOTAL_FATURAR"), platform::ui::clMoneyGreen());
    // An ordinary column is the control: without it, a colour given to the whole row could pass
    // unnoticed.
    EXPECT_EQ(fundo("QUANTIDADE"), platform::ui::clWindow());
}
