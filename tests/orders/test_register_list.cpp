// The register shown as a list: the search panel builds the header statement, the boxes narrow it, the
// buttons follow the focused order.
#include "OrdersFixture.h"

#include "base/U_TORVA_Controles.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgKind;
using screentest::Script;

// Fills the search panel as a user would and reads back three things: the rows listed, the
// statement behind them and its bound parameters. Changes in the panel show in the list only after
// a search, so most checks come after procura().
class RegisterListTest : public OrdersTest {
protected:
    // The list as a user opens it.
    TF_DigitacaoPedido& mostra()
    {
        TF_DigitacaoPedido& r = registro();
        screentest::activate(r);
        return r;
    }
    void procura() { screentest::click(controle<QToolButton>("B_Localiza")); }
    // Fills the three parts of the search but does not run it. The text is typed key by key into
    // the focused box and not set, so that what the screen does on each key takes place, such as
    // turning letters to upper case.
    void pesquisa(int campo, const char* operador, const QString& texto)
    {
        screentest::chooseComboEntry(controle<QComboBox>("ComboCampo"), campo);
        controle<QComboBox>("ComboOperador")->setCurrentText(QString::fromUtf8(operador));
        QLineEdit* busca = controle<QLineEdit>("Word_Search");
        busca->setFocus();
        screentest::type(busca, texto);
    }
    QStringList numeros() { return coluna(*registro().MainTable, "NUMERO_PEDIDO"); }
    // The date a period was turned into, read from the parameter bound to the statement; the time
    // of day is dropped.
    QDate parametro(const char* nome)
    {
        return registro().MainTable->paramByName(QString::fromUtf8(nome)).value().toDateTime().date();
    }
    QString sql() { return registro().MainTable->sqlText(); }
};

TEST_F(RegisterListTest, ThePeriodsOnAFixedServerDate)
{
    // Fixed before the list is shown, because the periods are worked out from the server's date. A
    // Monday tests the edge of the week: "Esta Semana" is that one day, and "Semana Passada" ends
    // the day before.
    servidorEm(QDate(2026, 6, 15)); // a Monday
    TF_DigitacaoPedido& r = mostra();
    struct Caso {
        const char* periodo;
        QDate de, ate;
    };
    // The current week and month stop at the server's day and not at their own end, while past
    // ones run to their last day. On 15 June "Este Mês" is 1 to 15 June and "Mês Passado" 1 to 31
    // May.
    const Caso casos[] = {
        {"Hoje", {2026, 6, 15}, {2026, 6, 15}},        {"Ontem", {2026, 6, 14}, {2026, 6, 14}},
        {"Esta Semana", {2026, 6, 15}, {2026, 6, 15}}, {"Semana Passada", {2026, 6, 8}, {2026, 6, 14}},
        {"Este Mês", {2026, 6, 1}, {2026, 6, 15}},     {"Mês Passado", {2026, 5, 1}, {2026, 5, 31}},
    };
    for (const Caso& c : casos) {
        controle<QComboBox>("ComboPeriodo")->setCurrentText(QString::fromUtf8(c.periodo));
        procura();
        EXPECT_EQ(parametro("DATA"), c.de) << c.periodo;
        EXPECT_EQ(parametro("DATA_FINAL"), c.ate) << c.periodo;
    }
    // The entry after the six named periods opens the panel with the two date fields, and the
    // dates entered there are bound as they stand.
    screentest::chooseComboEntry(controle<QComboBox>("ComboPeriodo"), 6);
    EXPECT_TRUE(controle<QWidget>("pnlPeriodo")->isVisible());
    r.Data->setDate(QDate(2026, 3, 2));
    r.DataFinal->setDate(QDate(2026, 3, 9));
    procura();
    EXPECT_EQ(parametro("DATA"), QDate(2026, 3, 2));
    EXPECT_EQ(parametro("DATA_FINAL"), QDate(2026, 3, 9));
}

TEST_F(RegisterListTest, ThePeriodAndDateKindChooseTheOrders)
{
    pedido(8750);
    // Issued yesterday and invoiced today, so it falls outside "Hoje" by issue date and inside it
    // by invoice date. The same period thus gives a different order for each kind of date.
    pedido(8751, {{"DATA_EMISSAO", hoje.addDays(-1)}, {"DATA_FATURAMENTO", hoje}});
    mostra(); // "Hoje", issued
    EXPECT_EQ(numeros(), QStringList{"8750"});
    controle<QComboBox>("ComboTipoData")->setCurrentIndex(1);
    procura();
    EXPECT_EQ(numeros(), QStringList{"8751"});
}

TEST_F(RegisterListTest, SearchByNumberOpensTheOneOrder)
{
    // The customer may pay by the order's species: the editor opens without a warning.
    fx.execScript(
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (1, 1);");
    pedido(8750);
    pedido(8751);
    // Issued 30 days ago, outside the period the list opens with, so it can only be found if the
    // number sets the period aside.
    pedido(8760, {{"DATA_EMISSAO", hoje.addDays(-30)}});
    mostra();
    {
        Script script;
        // One dialog is queued because a search by number that finds a single order goes straight
        // on to its editor.
        script.modal(2);
        pesquisa(0, "=", QStringLiteral("8760"));
        screentest::press(controle<QLineEdit>("Word_Search"), Qt::Key_Return);
        EXPECT_EQ(numeros(), QStringList{"8760"}); // the period does not count
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().text, QStringLiteral("TF_DigitacaoPedidoDetalhe"));
    }
    EXPECT_FALSE(sql().contains(QStringLiteral("8760"))); // bound, never spliced
    // With a number in the box these filters have no say in the result, so they are switched off
    // for as long as it is there.
    for (const char* nome :
         {"ComboPeriodo", "ComboTipoData", "cbPendentes", "cbSituacoes", "cb_somente_aguardando_liberacao"})
        EXPECT_FALSE(controle<QWidget>(nome)->isEnabled()) << nome;

    // Has no answers queued; it only records. Two orders match here, so no editor may open.
    Script nada;
    pesquisa(0, "Contendo", QStringLiteral("875"));
    screentest::press(controle<QLineEdit>("Word_Search"), Qt::Key_Return);
    // "875" is contained in 8750 and 8751 but not in 8760. The newer order comes first.
    EXPECT_EQ(numeros(), (QStringList{"8751", "8750"}));
    EXPECT_TRUE(nada.shown().isEmpty());
    // Clearing the text gives the period back.
    controle<QLineEdit>("Word_Search")->clear();
    // clear() does not press a key, so a blank is typed to set the screen's reaction going. A text
    // of blanks counts as empty and the period is offered again.
    screentest::type(controle<QLineEdit>("Word_Search"), QStringLiteral(" "));
    EXPECT_TRUE(controle<QWidget>("ComboPeriodo")->isEnabled());
}

TEST_F(RegisterListTest, TheSalesTeamComparesOnlyTheDigits)
{
    // The user is made a member of the team with the right to see its orders.
    fx.execScript(
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (7, 12, 'Equipe Doze');"
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) VALUES (7, 'TESTE', 1);");
    pedido(8750, {{"ID_EQUIPE_VENDA", 7}});
    pedido(8751);
    mostra();
    // The letters are dropped for the comparison: "e1q2" leaves 12, the team's code. EqpVenda()
    // still returns the text with its letters.
    pesquisa(5, "=", QStringLiteral("e1q2"));
    procura();
    EXPECT_EQ(numeros(), QStringList{"8750"});
    EXPECT_EQ(registro().EqpVenda(), QStringLiteral("E1Q2")); // the box's text as typed (in upper case)
}

TEST_F(RegisterListTest, SituationAndProductionBoxes)
{
    pedido(8750);                      // Incompleto: no items
    pedido(8751, {{"SITUACAO", "C"}}); // Cancelado
    // Company 1 produces to order, company 2 does not.
    fx.execScript(
        "DELETE FROM TORVA_PCP.PARAMETROS;"
        "INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1), (2, 0);");
    TF_DigitacaoPedido& r = mostra();
    const QString marcador = QStringLiteral("SITUACAO_PED IN (");
    EXPECT_FALSE(sql().contains(marcador)); // all eight

    // Unticking one box also takes the tick off the box for all situations, without touching the
    // other seven.
    screentest::click(controle<QCheckBox>("cbCancelados"));
    EXPECT_FALSE(controle<QCheckBox>("cbSituacoes")->isChecked());
    procura();
    // The seven situations left are named one by one, and 'Cancelado' is the one missing. That is
    // why 8751 drops out of the list below.
    EXPECT_TRUE(sql().contains(QStringLiteral(
        " AND (SITUACAO_PED IN ( 'Incompleto','Pendente','Expedido','Em Expedição','Aprovado','Faturado','Reprovado' ) ) ")));
    EXPECT_EQ(numeros(), QStringList{"8750"});

    screentest::click(controle<QCheckBox>("cbSituacoes")); // all again
    EXPECT_TRUE(controle<QCheckBox>("cbCancelados")->isChecked());
    // The second click on the box for all finds it ticked again and clears the whole group.
    screentest::click(controle<QCheckBox>("cbSituacoes")); // none
    EXPECT_FALSE(controle<QCheckBox>("cbPendentes")->isChecked());
    // No box ticked means no condition, the same as all of them ticked: the list shows both orders
    // and is not empty.
    procura();
    EXPECT_FALSE(sql().contains(marcador));
    EXPECT_EQ(numeros(), (QStringList{"8751", "8750"}));

    // A box unticked, then a company without production to order: its panel hidden, no condition.
    screentest::click(controle<QCheckBox>("ckbProducaoSobEncomendaEstoque"));
    // The box is still unticked when the company changes. Its condition must be left out all the
    // same, or boxes the user can no longer see would go on narrowing the list.
    screentest::chooseComboEntry(r.ComboEmpresa, r.ComboEmpresa->findData(2));
    procura();
    EXPECT_FALSE(sql().contains(QStringLiteral("DESCRICAO_SITUACAO_PRODUCAO IN")));
}

TEST_F(RegisterListTest, TheLastProductionBoxStaysChecked)
{
    // Only a company that produces to order shows the production boxes.
    fx.execScript("DELETE FROM TORVA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 1;"
                  "INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1);");
    mostra();
    // In the order in which one box hands over to the next; the steps below rely on these
    // positions.
    const char* caixas[] = {"ckbProducaoSobEncomendaPlanejamento", "ckbProducaoSobEncomendaProduzindo",
                            "ckbProducaoSobEncomendaFinalizado", "ckbProducaoSobEncomendaEstoque"};
    // The rule that one box stays ticked does not apply to the master box: it may clear all four
    // at once.
    screentest::click(controle<QCheckBox>("ckbProducaoSobEncomenda")); // the master clears them all
    for (const char* c : caixas)
        EXPECT_FALSE(controle<QCheckBox>(c)->isChecked()) << c;
    screentest::click(controle<QCheckBox>("ckbProducaoSobEncomenda"));
    // Clearing them one by one: the last one cleared brings the next one back.
    for (const char* c : {caixas[0], caixas[1], caixas[3]})
        screentest::click(controle<QCheckBox>(c));
    // Planejamento, Produzindo and Estoque are clear by now, so Finalizado is the last one ticked.
    // Clearing it succeeds, but its successor Estoque is ticked in its place and the group does
    // not end up empty.
    screentest::click(controle<QCheckBox>(caixas[2]));
    EXPECT_FALSE(controle<QCheckBox>(caixas[2])->isChecked());
    EXPECT_TRUE(controle<QCheckBox>(caixas[3])->isChecked());
    screentest::click(controle<QCheckBox>(caixas[3]));
    EXPECT_TRUE(controle<QCheckBox>(caixas[0])->isChecked()); // Estoque comes round to Planejamento
}

TEST_F(RegisterListTest, ButtonsFollowTheFocusedOrder)
{
    pedido(8750, {{"SITUACAO", "C"}});
    mostra();
    EXPECT_FALSE(controle<QToolButton>("B_Cancela")->isEnabled()); // first order cancelled
    EXPECT_FALSE(controle<QToolButton>("B_Carregamento")->isEnabled());
    pedido(8751, {{"ID_CONTRATO", 5}});
    procura(); // 8751 first
    // An order from a contract may be cancelled but not changed, so the two buttons must not be
    // switched together.
    EXPECT_TRUE(controle<QToolButton>("B_Cancela")->isEnabled());
    EXPECT_FALSE(controle<QToolButton>("B_Altera")->isEnabled());
    // The order is the same as before; only the employee's right is gone, and the button follows
    // it with the next search.
    fx.execScript("UPDATE TORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 0;");
    procura();
    EXPECT_FALSE(controle<QToolButton>("B_Cancela")->isEnabled());

    // An empty result.
    pesquisa(0, "=", QStringLiteral("1"));
    // No order has the number 1. With no focused order there is nothing to cancel, so the button
    // has to go off even though no row tells it to.
    procura();
    EXPECT_FALSE(controle<QToolButton>("B_Cancela")->isEnabled());
}

TEST_F(RegisterListTest, RowsInTheColourOfTheirSituation)
{
    pedido(8750);                      // Incompleto
    pedido(8751, {{"SITUACAO", "C"}}); // Cancelado
    TF_DigitacaoPedido& r = mostra();
    auto* grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    ASSERT_TRUE(grade->onCustomDraw);
    ASSERT_EQ(r.MainTable->viewRowCount(), 2);
    // By row, newest first: row 0 is 8751, cancelled, and row 1 is 8750, incomplete.
    const QColor esperadas[] = {QColor(0x8C, 0, 0x8C), QColor(0xFF, 0, 0)};
    // Each order as the grid paints it while the other one is focused.
    for (int row = 0; row < 2; ++row) {
        // 1 - row focuses the other order, because a focused row is painted white on navy and
        // would hide the colour of its situation.
        screentest::clickRow(grade, 1 - row, 2);
        EXPECT_TRUE(screentest::sameColour(screentest::cellColours(grade, row, 2).text, esperadas[row])) << row;
    }
    // The focused order is drawn white on navy, whatever its situation (clicked beside the cell looked at, which
    // would draw the focus frame).
    screentest::clickRow(grade, 0, 1);
    // Lets pending events run, so that the picture taken next shows the row already painted as
    // focused.
    screentest::settle();
    const QImage imagem = grade->viewport()->grab().toImage();
    const QRect focada = grade->visualRect(grade->model()->index(0, 2));
    // A point close to the lower right corner of the cell, away from the text, so that the
    // background is what is measured.
    EXPECT_EQ(imagem.pixelColor(focada.right() - 2, focada.bottom() - 1), QColor(0x0A, 0x24, 0x6A));
    EXPECT_TRUE(screentest::sameColour(screentest::cellColours(grade, 0, 2).text, Qt::white));
}

TEST_F(RegisterListTest, SavedSituationBoxesComeBack)
{
    TF_DigitacaoPedido& r = mostra();
    screentest::click(controle<QCheckBox>("cbFaturados"));
    // The screen keeps its preferences button hidden, so no person saves the boxes from it: they are stored as
    // its "Yes" stores them, and the list shown again brings them back.
    EXPECT_TRUE(controle<QToolButton>("btnPreferencias")->isHidden());
    GravaPreferenciasUsuario(r.objectName(), controle<QCheckBox>("cbFaturados")->parentWidget());
    F_DigitacaoPedido.free();
    // The old screen has been freed, so the boxes can only get their state from what was stored.
    mostra();
    EXPECT_FALSE(controle<QCheckBox>("cbFaturados")->isChecked());
    EXPECT_TRUE(controle<QCheckBox>("cbPendentes")->isChecked());
    // No search was started here: the restored boxes already narrow the first statement the list
    // runs.
    EXPECT_TRUE(sql().contains(QStringLiteral("SITUACAO_PED IN (")));
}

TEST_F(RegisterListTest, PrintTicks)
{
    pedido(8750);
    pedido(8751);
    pedido(8752);
    TF_DigitacaoPedido& r = mostra();
    auto* grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    // The tick column is the last one. Its title is checked next, so that an added column makes
    // the test stop there instead of pressing Space on the wrong cell.
    const int imprime = grade->model()->columnCount() - 1;
    ASSERT_EQ(grade->model()->headerData(imprime, Qt::Horizontal).toString(), QStringLiteral("Imprime"));
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(1, imprime));
    screentest::press(grade, Qt::Key_Space, QStringLiteral(" "));
    // The tick must not leave the dataset in edit, waiting for the row to be left; otherwise the
    // buttons and counts below would meet a half-finished change.
    EXPECT_EQ(r.MainTable->state(), platform::data::DatasetState::Browse); // posted at once
    EXPECT_FALSE(r.Cabecalho.vSelecao);
    EXPECT_EQ(coluna(*r.MainTable, "SELECIONA"), (QStringList{"0", "1", "0"}));

    screentest::click(controle<QPushButton>("b_InverterSelecao"));
    EXPECT_EQ(coluna(*r.MainTable, "SELECIONA"), (QStringList{"1", "0", "1"}));
    EXPECT_EQ(r.QuantidadeSelecionados(), 2);
    // Inverting has to visit every row, and must then return to the one that was focused, here row
    // 1.
    EXPECT_EQ(r.MainTable->currentRow(), 1); // back on the row it was on
    screentest::click(controle<QPushButton>("b_SelecionarTodos"));
    EXPECT_EQ(r.QuantidadeSelecionados(), 3);
    screentest::click(controle<QPushButton>("b_DesmarcarTodos"));
    EXPECT_EQ(r.QuantidadeSelecionados(), 0);

    screentest::click(controle<QPushButton>("b_SelecionarTodos"));
    procura();
    EXPECT_EQ(r.QuantidadeSelecionados(), 0); // a new search clears them
    // Ticking and clearing go through the list's dataset, and the stored orders must still number
    // three after it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO").toInt(), 3);
}

TEST_F(RegisterListTest, FooterCountsTheOrders)
{
    pedido(8750);
    pedido(8751);
    item(1, 8750, 10, 5);
    mostra();
    auto* grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    // The caption stands under one column and the sum of the totals under another: 10 x 5 = 50,00
    // from the single item, while 8751 has no items and adds nothing.
    EXPECT_EQ(grade->summaryText(3), QStringLiteral("2 Pedidos"));
    EXPECT_EQ(grade->summaryText(2), QStringLiteral("50,00"));
    pesquisa(0, "=", QStringLiteral("1"));
    procura();
    EXPECT_EQ(grade->summaryText(3), QString()); // nothing for an empty result
}

TEST_F(RegisterListTest, ExportsTheListedOrders)
{
    pedido(8750);
    mostra();
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("pedidos.xlsx"));
    Script script;
    // The path answers the file dialog, and Ok closes the message that follows.
    script.file(xlsx).answer(Answer::Ok);
    screentest::click(controle<QPushButton>("btnExportaExcel"));
    EXPECT_EQ(script.last().text, QStringLiteral("Exportação do grid concluída."));
    // QFileInfo gives size 0 for a file that does not exist, so this covers a missing file as well
    // as an empty one.
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
}

TEST_F(RegisterListTest, ItemsUnderTheirOrderExpandAndCollapse)
{
    pedido(8750);
    pedido(8751);
    item(1, 8750, 10, 5);
    // The unit 'U' is there for the check below that the grid shows "Und" and not the stored
    // letter.
    item(2, 8750, 2, 3, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    item(3, 8751, 4, 1);
    TF_DigitacaoPedido& r = mostra();
    auto* grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    auto* model = grade->model();
    ASSERT_EQ(model->rowCount(), 2);
    const QModelIndex p8750 = model->index(1, 0); // newest first
    ASSERT_EQ(model->rowCount(p8750), 4);         // the items' titles, two items, their sums
    const QStringList titulos{"Produto", "Descrição", "Quantidade", "Peso",
                              "Und.",    "Unitário",  "Total",      "Qtde Original"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(model->index(0, c, p8750).data().toString(), titulos[c]);
    EXPECT_EQ(model->index(2, 0, p8750).data().toString(), QStringLiteral("P2"));
    EXPECT_EQ(model->index(2, 4, p8750).data().toString(), QStringLiteral("Und"));
    // Sums under "Quantidade", "Total" and "Qtde Original"; nothing under the texts.
    EXPECT_EQ(model->index(3, 2, p8750).data().toString(), QStringLiteral("12,000"));
    // 10 x 5 + 2 x 3 = 56. The quantities 10 and 2 add up to 12 just above, although their units
    // differ.
    EXPECT_EQ(model->index(3, 6, p8750).data().toString(), QStringLiteral("56,00"));
    EXPECT_EQ(model->index(3, 1, p8750).data().toString(), QString());
    // The newer order has one item: the titles, the item and the sums make three rows.
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 3);
    // Reading the items of the second order through the model must not move the dataset away from
    // its first row, since the buttons follow that row.
    EXPECT_EQ(r.MainTable->currentRow(), 0);

    screentest::click(controle<QPushButton>("b_Retrair"));
    EXPECT_FALSE(grade->isExpanded(p8750));
    screentest::click(controle<QPushButton>("b_Expandir"));
    EXPECT_TRUE(grade->isExpanded(p8750));
}

TEST_F(RegisterListTest, NameLabelsOfTheTypedCode)
{
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R';"
                  "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);");
    struct Caso {
        int campo;
        const char* texto;
        const char* label;
        const char* visualizar; // FUNCIONARIO.VISUALIZAR_PEDIDOS
        QString esperado;
    };
    // With VISUALIZAR_PEDIDOS at 1 region 2 is named although the user has only region 1; with 0
    // it stays blank. An unknown customer code gives a blank label too, with no message. "Cliente
    // Um Ltda" is the customer's RAZAO_SOCIAL, chosen by the 'R' set above.
    const Caso casos[] = {
        {3, "1", "lbCliente", "1", "Cliente Um Ltda"},
        {3, "9", "lbCliente", "1", ""},
        {6, "2", "lbRegiaoVenda", "1", "Interior"},
        {6, "2", "lbRegiaoVenda", "0", ""}, // not one of the user's regions
        {6, "1", "lbRegiaoVenda", "0", "Capital"},
        {6, "abc", "lbRegiaoVenda", "0", ""}, // no whole number: no region, no error
    };
    for (const Caso& c : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = %1;")
                          .arg(QString::fromUtf8(c.visualizar)));
        F_DigitacaoPedido.free();
        mostra();
        Script script;
        pesquisa(c.campo, "=", QString::fromUtf8(c.texto));
        // The label is shown as soon as its field is searched, before the name has been looked up.
        EXPECT_TRUE(controle<QWidget>(c.label)->isVisible()) << c.texto;
        // The name is looked up when the search box loses the focus, so without this step the
        // label would not have its text yet.
        controle<QComboBox>("ComboOperador")->setFocus(); // leaves the search box
        EXPECT_EQ(controle<QLabel>(c.label)->text(), c.esperado) << c.campo << " " << c.texto << " " << c.visualizar;
        EXPECT_TRUE(script.shown().isEmpty());
    }
}

TEST_F(RegisterListTest, TheGridsBandsCaptionsAndShading)
{
    pedido(8750);
    pedido(8751);
    TF_DigitacaoPedido& r = mostra();
    auto* grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    using platform::ui::BandFix;
    ASSERT_EQ(grade->bandCount(), 9);
    // "Emp.", "Nº Pedido", "Situação" (and "Encomenda" where produced to order) stay at the left, "Imprime" at the right.
    EXPECT_FALSE(grade->fixedView(BandFix::Left)->isColumnHidden(grade->columnOf(QStringLiteral("NUMERO_PEDIDO"))));
    EXPECT_FALSE(grade->fixedView(BandFix::Right)->isColumnHidden(grade->columnOf(QStringLiteral("SELECIONA"))));
    EXPECT_TRUE(grade->fixedView(BandFix::Left)->isColumnHidden(grade->columnOf(QStringLiteral("NOME_CLIENTE"))));
    // Noted before scrolling. The fixed columns sit in a view of their own, whose right edge must
    // stay where it was when the middle is scrolled to its end.
    const int esquerda = grade->fixedView(BandFix::Left)->geometry().right();
    grade->horizontalScrollBar()->setValue(grade->horizontalScrollBar()->maximum());
    EXPECT_EQ(grade->fixedView(BandFix::Left)->geometry().right(), esquerda);

    // The creation date and time without seconds (the issue date when the order has none).
    const int criacao = grade->columnOf(QStringLiteral("DATA_CRIACAO_TRATADA"));
    // The order was planted without a creation date, so the issue date stands in, with midnight as
    // its time.
    EXPECT_EQ(grade->model()->index(0, criacao).data().toString(), hoje.toString(QStringLiteral("dd/MM/yyyy 00:00")));

    // The customer's name is titled after the company's choice of name.
    const int nome = grade->columnOf(QStringLiteral("NOME_CLIENTE"));
    EXPECT_EQ(grade->model()->headerData(nome, Qt::Horizontal).toString(), QStringLiteral("Nome Fantasia"));
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R';");
    F_DigitacaoPedido.free();
    mostra();
    // The grid went with the screen that was freed, so the old pointer must not be used and is
    // fetched again. The column number in nome can be kept, since the columns stand in the same
    // order.
    grade = controle<platform::ui::MasterDetailGrid>("grd_Pedido");
    EXPECT_EQ(grade->model()->headerData(nome, Qt::Horizontal).toString(), QStringLiteral("Razão Social"));

    // Printing is offered while the list shows orders, ticked or not.
    EXPECT_TRUE(controle<QToolButton>("B_Print")->isEnabled());
    screentest::click(controle<QPushButton>("b_SelecionarTodos"));
    EXPECT_TRUE(controle<QToolButton>("B_Print")->isEnabled());
    EXPECT_TRUE(controle<QToolButton>("B_Pesquisa_Principal")->isVisible());
    (void)r;
}

TEST_F(RegisterListTest, TheSearchTextIsTypedInUpperCase)
{
    mostra();
    pesquisa(4, "Contendo", QStringLiteral("ab1c"));
    EXPECT_EQ(controle<QLineEdit>("Word_Search")->text(), QStringLiteral("AB1C"));
    procura();
    // "Contendo" puts the wildcards into the bound value, one on each side, and the statement's
    // own text does not carry what was typed. The value is in upper case, like the text in the
    // box.
    EXPECT_EQ(registro().MainTable->paramByName(QStringLiteral("PESQUISA")).value().toString(),
              QStringLiteral("%AB1C%"));
}
