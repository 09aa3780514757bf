// The register's day planning: the sectors, waiting orders and planned manifests with their filters, the
// notes edited in place, one manifest per ticked sector, orders onto and off a manifest with their guards,
// the loading-order moves, and the register positioned on a planned manifest.
#include "support/ManifestsFixture.h"
#include "support/FieldInput.h"

#include "base/TNumEdit.h"
#include "manifests/RomaneioPlanejamento.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>

using mtest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Turns each row into one string of display texts, such as "Centro|2|2|150,0", so a comparison
// covers row order and on-screen formatting, decimal comma included. Rows are read by number,
// without a call that moves the dataset's current row.
QStringList linhas(platform::data::Dataset& ds, const QStringList& campos)
{
    QStringList out;
    for (int row = 0; row < ds.viewRowCount(); ++row) {
        QStringList celulas;
        for (const QString& c : campos)
            celulas << ds.displayTextAt(row, ds.fieldByName(c)->index());
        out << celulas.join(u'|');
    }
    return out;
}

// A tick in the list's selection column, as a click on its check box.
void marca(platform::ui::DataGrid* grade, int linha)
{
    const QModelIndex i = grade->model()->index(linha, grade->columnOf(QStringLiteral("SELECIONADO")));
    // A failed ASSERT leaves this helper but not the test that called it: the failure is recorded
    // and the test runs on without the tick.
    ASSERT_TRUE(grade->model()->setData(i, Qt::Checked, Qt::CheckStateRole));
}

void escolhe(platform::ui::RadioGroup* grupo, int item)
{
    // item is the button's position among the group's children, counted from 0. The button is
    // clicked, not set, so that the form reacts as it does to a user.
    screentest::click(grupo->findChildren<QRadioButton*>().at(item));
}

} // namespace

// Adds to the manifests fixture the sectors, delivery windows, customers and products that
// planning works with. A test stores its manifests and orders first, opens the tab with
// abrePlanejamento, then acts on the form and checks either the lists or the database.
class PlanningTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        // Has to come first: the script below updates TORVA_VEN.PARAMETROS, and an UPDATE that
        // finds no row changes nothing and reports nothing.
        ManifestsTest::SetUp();
        // The tests' figures rest on these rows. Customers 1 and 2 belong to Centro, 3 to Norte
        // and 4 to no sector; 1 and 3 are served in window 1, 2 and 4 in window 2. Sector 40 is
        // inactive. Product 1 weighs 1 kg; products 2 and 3 share a material, as a box of four and
        // as a single unit of 6.25 kg gross.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES "
            "(1, 'Venda', 'V'), (2, 'Troca', 'T');"
            "UPDATE TORVA_VEN.PARAMETROS SET PEDIDO_TROCA_ROMANEIO = 0;"
            "INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1);"
            "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO, ATIVO) VALUES "
            "(1, 10, 'Centro', 1), (2, 20, 'Norte', 1), (3, 30, 'Sul', 1), (4, 40, 'Antigo', 0);"
            "INSERT INTO TORVA_VEN.JANELA_ENTREGA (ID_JANELA_ENTREGA, DESCRICAO, ATIVO) VALUES (1, 'Manhã', 1), (2, 'Tarde', 1);"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA) VALUES (101, 'Casa de Carnes Um Ltda', 'Um'), "
            "(102, 'Mercado Dois Ltda', 'Dois'), (103, 'Açougue Três ME', 'Três'), (104, 'Padaria Quatro Ltda', 'Quatro');"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, ID_SETOR_ENTREGA, ID_JANELA_ENTREGA) VALUES "
            "(1, 101, 1, 1), (2, 102, 1, 2), (3, 103, 2, 1), (4, 104, NULL, 2);"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO, PESO_BRUTO, "
            "QUANTIDADE_EMBALAGEM, QUANTIDADE_CAIXA, CODIGO_MATERIAL, VOLUME) VALUES "
            "(1, 'KG', 1, 1, 1, 1, 1, 0), (2, 'CX', 24, 25, 4, 4, 2, 0), (3, 'UN', 6, 6.25, 1, 1, 2, 0);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 1, 'Boleto');"
            "INSERT INTO TORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CAPACIDADE_CARGA) VALUES (901, 14000);"
            "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, CAPACIDADE_CARGA) "
            "VALUES (2, 2, 12000);"));
    }

    // An order of company 1 ready to travel (closed, typed, with every header column the list asks for),
    // with one item of `peso` kg of product 1, on the manifest given (0: waiting).
    void pedido(int numero, int cliente, double peso, int romaneio = 0, const mtest::Valores& extra = {})
    {
        // These are defaults: whatever a test passes in extra is laid over them, so each test
        // names just the columns that matter to it.
        mtest::Valores v{{QStringLiteral("SEQUENCIAL_PEDIDO"), numero},
                         {QStringLiteral("CODIGO_EMPRESA"), 1},
                         {QStringLiteral("NUMERO_PEDIDO"), numero},
                         {QStringLiteral("DATA_EMISSAO"), hoje},
                         {QStringLiteral("CODIGO_CLIENTE"), cliente},
                         {QStringLiteral("SITUACAO"), QStringLiteral("A")},
                         {QStringLiteral("FECHADO"), 1},
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1},
                         {QStringLiteral("CODIGO_REPRESENTANTE"), 1},
                         {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 1},
                         {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), 1},
                         {QStringLiteral("ID_ESPECIE_COBRANCA"), 1},
                         {QStringLiteral("USUARIO_DIGITACAO"), QStringLiteral("TESTE")},
                         {QStringLiteral("ORDEM_CARREGAMENTO"), 0}};
        // A waiting order is stored without the column, hence with NULL and not 0, which is what
        // the tests look for when an order is off a manifest.
        if (romaneio)
            v.emplace_back(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), test::overlaid(std::move(v), extra));
        // The item's key is the order's number times ten, so order 52 has item 520. Tests that add
        // or refer to items by key depend on this.
        item(numero * 10, numero, 1, peso);
    }

    // Type P counts the quantity as kilos. For other types the stored weight is 0, so the planning
    // has to work the weight out from the product. The unit price is always 10, which makes an
    // item's value ten times its quantity.
    void item(int chave, int pedido, int produto, double quantidade, const QString& tipo = QStringLiteral("P"))
    {
        fx.insert(QStringLiteral("TORVA_VEN.ITEM_PEDIDO"),
                  {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave},
                   {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                   {QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                   {QStringLiteral("QUANTIDADE"), quantidade},
                   {QStringLiteral("QUANTIDADE_PESO"), tipo == u"P" ? quantidade : 0},
                   {QStringLiteral("QUANTIDADE_FATURAR"), quantidade},
                   {QStringLiteral("VALOR_UNITARIO"), 10},
                   {QStringLiteral("TIPO_UNIDADE_MEDIDA"), tipo},
                   {QStringLiteral("EXPEDIDO"), 0}});
    }

    // The register shown, on its planning tab.
    RomaneioPlanejamento& abrePlanejamento()
    {
        // The lists are read when the tab is shown, so rows stored after this call need a fresh
        // search to appear. The panel belongs to the register form.
        TF_Romaneio& f = abreCadastro();
        f.PageControl1->setCurrentWidget(f.Planejamento);
        settle();
        return *f.Planejamento;
    }

    // Reads the table itself and not the form's datasets, so the checks see what was really saved.
    // The column is pasted into the statement because a name cannot be bound as a parameter.
    QVariant pedidoColuna(int pedido, const char* coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QString::fromLatin1(coluna))
                         .arg(pedido));
    }
};

TEST_F(PlanningTest, SectorsFollowTheirScopeAndTheDeliveryWindow)
{
    pedido(1, 1, 100);                                                         // Centro, morning
    pedido(2, 2, 50);                                                          // Centro, afternoon
    pedido(3, 3, 30);                                                          // Norte, morning
    pedido(4, 4, 20);                                                          // no sector, afternoon
    pedido(5, 1, 70, 0, {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 2}}); // an exchange: listed, not counted
    pedido(6, 1, 80, 0, {{QStringLiteral("FECHADO"), 0}});                     // still open
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    const QStringList campos{"DESCRICAO_SETOR", "QTDE_PEDIDO", "TOTAL_ENTREGAS", "PESO_BRUTO"};
    // Centro counts orders 1 and 2, 100 + 50 = 150 kg. The exchange, order 5, adds nothing to the
    // count or the weight, and the open order 6 appears in neither list.
    EXPECT_EQ(linhas(*p.Q_SetorEntrega, campos),
              (QStringList{"Centro|2|2|150,0", "Norte|1|1|30,0", "Sem Setor Definido|1|1|20,0"}));
    // These are the orders of Centro, the sector on the current row. The exchange is listed here
    // although the sector's count of 2 leaves it out.
    EXPECT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO", "FANTASIA"}), (QStringList{"1|Um", "2|Dois", "5|Um"}));

    // "Todos" adds the active sectors without orders.
    escolhe(p.rgdplanFiltroSetorEntrega, 1);
    EXPECT_EQ(linhas(*p.Q_SetorEntrega, campos),
              (QStringList{"Centro|2|2|150,0", "Norte|1|1|30,0", "Sem Setor Definido|1|1|20,0", "Sul|0|0|0,0"}));

    // The morning window: the afternoon customer leaves Centro and its orders, not "Sem Setor Definido".
    screentest::click(p.cbJanela);
    // Leaving the field is what looks up the window's name, so the label is checked after the
    // focus has moved on.
    EXPECT_TRUE(screentest::typeAndLeave(p.edtJanela, QStringLiteral("1")));
    EXPECT_EQ(p.lblJanela->text(), QStringLiteral("Manhã"));
    screentest::click(F_Romaneio->B_Localiza);
    EXPECT_EQ(linhas(*p.Q_SetorEntrega, campos),
              (QStringList{"Centro|1|1|100,0", "Norte|1|1|30,0", "Sem Setor Definido|1|1|20,0", "Sul|0|0|0,0"}));
    // Order 2 belongs to the afternoon customer and goes, which also takes Centro from 150 to 100
    // kg; the exchange is a morning customer's and stays.
    EXPECT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO"}), (QStringList{"1", "5"}));

    // Unchecked, the window is "<Todas>" again; "Com Pedidos" drops the empty sector.
    screentest::click(p.cbJanela);
    EXPECT_EQ(p.lblJanela->text(), QStringLiteral("<Todas>"));
    escolhe(p.rgdplanFiltroSetorEntrega, 0);
    // No search is clicked this time: changing the choice re-reads the sectors, now without a
    // window, and Centro is back at 150 kg.
    EXPECT_EQ(linhas(*p.Q_SetorEntrega, campos),
              (QStringList{"Centro|2|2|150,0", "Norte|1|1|30,0", "Sem Setor Definido|1|1|20,0"}));

    // Moving to another sector lists its waiting orders.
    p.Q_SetorEntrega->setCurrentRow(1);
    EXPECT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO", "SETOR_ENTREGA"}), QStringList{"3|Norte"});
}

TEST_F(PlanningTest, PlannedManifestsShowCapacityWeightAndCounts)
{
    // The three listed manifests cover the sources of the capacity. 10 takes the 14000 of vehicle
    // 901; 11 names a vehicle missing from the fleet and falls back on its carrier's 12000; 12 has
    // another transport type and uses the carrier's figure even though vehicle 901 exists.
    romaneio(10, {{QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("PR")},
                  {QStringLiteral("CODIGO_VEICULO"), 901},
                  {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2}});
    romaneio(11, {{QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("PR")},
                  {QStringLiteral("CODIGO_VEICULO"), 999},
                  {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2}}); // a vehicle with no fleet row
    romaneio(12, {{QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("TE")},
                  {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2},
                  {QStringLiteral("CODIGO_VEICULO"), 901}});
    romaneio(13);
    // Neither of these two may be listed: 14 because of its status, 15 because it is dated the day
    // before the base day.
    romaneio(14, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    romaneio(15, {{QStringLiteral("DATA"), hoje.addDays(-1)}});
    pedido(20, 1, 120, 10, {{QStringLiteral("ORDEM_CARREGAMENTO"), 3}});
    item(201, 20, 2, 6, QStringLiteral("U")); // six units of a box of four: one box and two units
    pedido(21, 3, 40, 10);
    pedido(22, 2, 50, 11);                                                      // the afternoon customer
    pedido(23, 1, 10, 13, {{QStringLiteral("SITUACAO"), QStringLiteral("F")}}); // invoiced: 13 is left out
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    // Six units make 1.5 boxes, weighed at 6.25 each: 9.375 kg. With 120 and 40 that is 169.375,
    // shown as 169,4, and 14000 less that leaves 13.830,6. The last column is the highest loading
    // position on the manifest, here 3.
    const QStringList campos{"SEQUENCIAL_ROMANEIO", "CAPACIDADE_CARGA",    "PESO_BRUTO",        "CAPACIDADE_DISPONIVEL",
                             "QUANTIDADE_TOTAL",    "QUANTIDADE_ENTREGAS", "ORDEM_CARREGAMENTO"};
    // 10: 120 + 40 kg, and one box plus two units weighed as the 6.25 kg single unit.
    EXPECT_EQ(linhas(*p.Q_RomaneioPlanejado, campos),
              (QStringList{"10|14.000,0|169,4|13.830,6|2|2|3", "11|12.000,0|50,0|11.950,0|1|1|0",
                           "12|12.000,0|0,0|12.000,0|0|0|0"}));
    // Every unit costs 10, so the three quantities 120, 6 and 40 give 1200, 60 and 400.
    EXPECT_DOUBLE_EQ(p.Q_RomaneioPlanejado->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat(), 1200 + 60 + 400);

    // The morning window leaves the afternoon customer out of the totals.
    screentest::click(p.cbJanela);
    p.edtJanela->setValue(1);
    screentest::click(F_Romaneio->B_Localiza);
    // Manifest 11 carries nothing but the afternoon customer's order. It stays in the list with
    // zero totals, so the window narrows what is added up and not which manifests are shown.
    EXPECT_EQ(linhas(*p.Q_RomaneioPlanejado, {"SEQUENCIAL_ROMANEIO", "PESO_BRUTO", "QUANTIDADE_TOTAL"}),
              (QStringList{"10|169,4|2", "11|0,0|0", "12|0,0|0"}));

    // A double click shows the manifest's orders in loading order, without a position last.
    screentest::doubleClickRow(p.cxGridPlanRomaneio, 0);
    EXPECT_EQ(p.cxPageControl1->currentWidget(), p.cxTabSheetPedidos);
    // Position 0 means that none has been given, which is why order 21 comes after position 3.
    EXPECT_EQ(linhas(*p.Q_PedidoRomaneioPlanejado, {"ORDEM_CARREGAMENTO", "NUMERO_PEDIDO"}),
              (QStringList{"3|20", "0|21"}));
    EXPECT_EQ(p.lblRomaneio->text(), QStringLiteral("10"));
    // Steps to the next manifest without going back to the manifests page.
    screentest::click(p.SpeedButton3);
    EXPECT_EQ(p.lblRomaneio->text(), QStringLiteral("11"));
}

TEST_F(PlanningTest, NameChoiceAndNotesEditedInPlace)
{
    romaneio(30, {{QStringLiteral("OBSERVACOES"), QStringLiteral("antes")}});
    pedido(31, 1, 10);
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    // The waiting orders and the manifest's orders must switch together, trade name in one
    // position and company name in the other, with one of the two columns hidden each time.
    for (auto* g : {p.cxGridPlanPedidos, p.cxGridPlanPedidosRomaneio}) {
        EXPECT_TRUE(g->isColumnVisible(QStringLiteral("FANTASIA")));
        EXPECT_FALSE(g->isColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE")));
    }
    escolhe(p.rgdFiltroIdentificarClientes, 1);
    for (auto* g : {p.cxGridPlanPedidos, p.cxGridPlanPedidosRomaneio}) {
        EXPECT_FALSE(g->isColumnVisible(QStringLiteral("FANTASIA")));
        EXPECT_TRUE(g->isColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE")));
    }

    auto* modelo = p.cxGridPlanRomaneio->model();
    const QModelIndex obs = modelo->index(0, p.cxGridPlanRomaneio->columnOf(QStringLiteral("OBSERVACOES")));
    ASSERT_TRUE(modelo->flags(obs) & Qt::ItemIsEditable);
    // The edit reaches the table as soon as the cell is set, with no separate save; the check
    // therefore reads the row directly.
    ASSERT_TRUE(modelo->setData(obs, QStringLiteral("Sair às 6h"), Qt::EditRole));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 30")).toString(),
        QStringLiteral("Sair às 6h"));
}

TEST_F(PlanningTest, NotesAreReadOnlyWithoutTheChangeRight)
{
    romaneio(30);
    // The rights and the session's current screen are both set before the form opens, so that the
    // planning tab is opened under them.
    suitedb::setRights(fx.folder(), test::DbFixture::defaultUser(), QStringLiteral("TELA_TESTE"), false, true, false);
    fx.session().selectValue(QStringLiteral("SELECT ORA_SET_SCREEN('TELA_TESTE') FROM DUAL"));
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    auto* modelo = p.cxGridPlanRomaneio->model();
    EXPECT_FALSE(modelo->flags(modelo->index(0, p.cxGridPlanRomaneio->columnOf(QStringLiteral("OBSERVACOES"))))
                 & Qt::ItemIsEditable);
}

TEST_F(PlanningTest, PlusCreatesOneManifestPerTickedSector)
{
    pedido(1, 1, 100);
    pedido(3, 3, 30);
    pedido(4, 4, 20);
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    ASSERT_EQ(linhas(*p.Q_SetorEntrega, {"DESCRICAO_SETOR"}), (QStringList{"Centro", "Norte", "Sem Setor Definido"}));
    // Rows 0 and 2 are Centro and the group without a sector. Norte stays unticked and must not
    // get a manifest.
    marca(p.cxGridPlanSetorEntrega, 0);
    marca(p.cxGridPlanSetorEntrega, 2);
    const QString criados = QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO");

    // The answer is queued before the click because the question opens while the click is still
    // being handled.
    script.answer(Answer::No);
    screentest::click(p.btnAdicionarRomaneio);
    EXPECT_EQ(script.last().text,
              QStringLiteral("Confirma a geração do(s) romaneio(s) para o(s) Setor(es) Selecionado(s)? "));
    EXPECT_EQ(valor(criados).toInt(), 0);

    // Another base day: the manifests are dated today all the same.
    p.edtplanDataBase->setDate(hoje.date().addDays(-3));
    script.answer(Answer::Yes);
    // The ticks are not set again: they have survived the refusal, and the two manifests come from
    // them.
    screentest::click(p.btnAdicionarRomaneio);
    ASSERT_EQ(valor(criados).toInt(), 2);
    QSqlQuery q(host);
    // The cast drops the time from DATA before comparing days. DATA_SAIDA is compared as it
    // stands, so it must hold the bare day with no time in it.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT OBSERVACOES, ID_SETOR_ENTREGA, CAST(DATA AS INTEGER) = CAST(ORA_SYSDATE() AS INTEGER), "
        "DATA_SAIDA = CAST(ORA_SYSDATE() AS INTEGER), USUARIO_VISTO, LIBERADO, CODIGO_MODALIDADE_FRETE, CODIGO_EMPRESA "
        "FROM TORVA_VEN.ROMANEIO ORDER BY SEQUENCIAL_ROMANEIO")));
    QStringList criadas;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < 8; ++i)
            c << q.value(i).toString();
        criadas << c.join(u'|');
    }
    // The note is the sector's code, a dash and its description. Without a sector the code is
    // empty, which leaves the leading blank, and the sector id stays NULL.
    EXPECT_EQ(criadas, (QStringList{"10 - Centro|1|1|1|TESTE|1|0|1", " - Sem Setor Definido||1|1|TESTE|1|0|1"}));
    // The ticks are gone once the manifests exist, so a second click would not create them again.
    EXPECT_EQ(linhas(*p.Q_SetorEntrega, {"SELECIONADO"}), (QStringList{"0", "0", "0"}));
}

TEST_F(PlanningTest, GreaterThanPutsTickedOrdersAfterTheHighestPosition)
{
    // This manifest is the first row and so the one that receives the orders; 49 is there for the
    // second half of the test.
    romaneio(40);
    pedido(41, 1, 10, 40, {{QStringLiteral("ORDEM_CARREGAMENTO"), 5}});
    pedido(42, 1, 10);
    pedido(43, 1, 10, 0, {{QStringLiteral("SITUACAO_PRODUCAO"), QStringLiteral("PR")}});
    pedido(44, 1, 10, 0, {{QStringLiteral("SITUACAO_PRODUCAO"), QStringLiteral("ES")}});
    pedido(45, 1, 10);
    romaneio(49);
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    ASSERT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO"}), (QStringList{"42", "43", "44", "45"}));
    // Ticks 42, 43 and 44. Order 45 stays unticked and must still be waiting at the end of the
    // first pass.
    for (int linha = 0; linha < 3; ++linha)
        marca(p.cxGridPlanPedidos, linha);
    script.answer(Answer::Ok);
    screentest::click(p.btnAdicionarPedidosRomaneio);
    EXPECT_EQ(script.last().text,
              QStringLiteral("Atenção! Pedido 43 está em produção! É necessário fazer a Liberação para "
                             "Expedição antes de incluir no Romaneio."));
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_EQ(pedidoColuna(42, "ORDEM_CARREGAMENTO").toInt(), 6);
    EXPECT_TRUE(pedidoColuna(43, "SEQUENCIAL_ROMANEIO").isNull());
    // The count starts at the highest position, 5, and goes up for each ticked order, refused or
    // not: 42 gets 6, 43 uses up 7 although it stays off, and 44 gets 8. Gaps in the positions are
    // therefore normal.
    EXPECT_EQ(pedidoColuna(44, "ORDEM_CARREGAMENTO").toInt(), 8);
    EXPECT_EQ(pedidoColuna(44, "SEQUENCIAL_ROMANEIO").toInt(), 40);
    EXPECT_EQ(pedidoColuna(44, "USUARIO_INCLUSAO_ROMANEIO").toString(), QStringLiteral("TESTE"));
    EXPECT_FALSE(pedidoColuna(44, "DATA_INCLUSAO_ROMANEIO").isNull());
    EXPECT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO"}), (QStringList{"43", "45"}));
    // Manifest 40 now holds 41, 42 and 44, and its row shows the new count and highest position
    // without another search.
    EXPECT_EQ(linhas(*p.Q_RomaneioPlanejado, {"SEQUENCIAL_ROMANEIO", "QUANTIDADE_TOTAL", "ORDEM_CARREGAMENTO"}),
              (QStringList{"40|3|8", "49|0|0"}));

    // An order another user put on a manifest meanwhile keeps it and is reported; the walk goes on.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO_PRODUCAO = 'FI' WHERE SEQUENCIAL_PEDIDO = 43;"));
    // Reads the list again so that order 43 is ticked with its new production status.
    screentest::click(F_Romaneio->B_Localiza);
    marca(p.cxGridPlanPedidos, 0);
    marca(p.cxGridPlanPedidos, 1);
    // Done after the ticks and without a new search, so the screen still shows order 45 as
    // waiting. The refusal has to come from the state of the row in the database at the moment of
    // saving.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 49 WHERE SEQUENCIAL_PEDIDO = 45;"));
    script.answer(Answer::Ok);
    screentest::click(p.btnAdicionarPedidosRomaneio);
    EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Pedido 45 já está em outro Romaneio!"));
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    EXPECT_EQ(pedidoColuna(43, "SEQUENCIAL_ROMANEIO").toInt(), 40);
    // The next position after the highest, 8. Order 43 comes before 45 in the list, and the
    // refusal of 45 does not undo it.
    EXPECT_EQ(pedidoColuna(43, "ORDEM_CARREGAMENTO").toInt(), 9);
    EXPECT_EQ(pedidoColuna(45, "SEQUENCIAL_ROMANEIO").toInt(), 49);
    // Nothing at all may be written to the refused order, the user who includes it being the trace
    // to look for.
    EXPECT_TRUE(pedidoColuna(45, "USUARIO_INCLUSAO_ROMANEIO").isNull());
}

TEST_F(PlanningTest, GreaterThanWithoutAManifestIsRefused)
{
    pedido(42, 1, 10);
    Script script;
    // No manifest was stored for the day, so the list of planned ones is empty and there is no
    // current one to receive the order.
    RomaneioPlanejamento& p = abrePlanejamento();
    marca(p.cxGridPlanPedidos, 0);
    script.answer(Answer::Ok);
    screentest::click(p.btnAdicionarPedidosRomaneio);
    EXPECT_EQ(script.last().text, QStringLiteral("Selecione um romaneio para antes de adicionar o pedido!"));
    EXPECT_TRUE(pedidoColuna(42, "SEQUENCIAL_ROMANEIO").isNull());
}

TEST_F(PlanningTest, LessThanTakesTickedOrdersOffButNotShippedOnes)
{
    romaneio(50);
    pedido(51, 1, 10, 50,
           {{QStringLiteral("ORDEM_CARREGAMENTO"), 1},
            {QStringLiteral("USUARIO_INCLUSAO_ROMANEIO"), QStringLiteral("TESTE")},
            {QStringLiteral("DATA_INCLUSAO_ROMANEIO"), hoje}});
    pedido(52, 1, 10, 50, {{QStringLiteral("ORDEM_CARREGAMENTO"), 2}});
    // 520 is the item of order 52. A lot row for it is enough to count the order as shipped,
    // although the item's own EXPEDIDO is 0.
    fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
                                 "VALUES (1, 520);"));
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    // The buttons follow the page: with the manifest's orders in front, taking off is enabled and
    // adding is not.
    p.cxPageControl1->setCurrentWidget(p.cxTabSheetPedidos);
    EXPECT_TRUE(p.btnRemoverPedidosRomaneio->isEnabled());
    EXPECT_FALSE(p.btnAdicionarPedidosRomaneio->isEnabled());
    EXPECT_EQ(linhas(*p.Q_PedidoRomaneioPlanejado, {"NUMERO_PEDIDO", "ITEM_EXPEDIDO", "QDTE_EXPEDIDO"}),
              (QStringList{"51|0|1", "52|1|1"}));
    marca(p.cxGridPlanPedidosRomaneio, 0);
    marca(p.cxGridPlanPedidosRomaneio, 1);
    script.answer(Answer::Ok);
    screentest::click(p.btnRemoverPedidosRomaneio);
    EXPECT_EQ(script.last().text,
              QStringLiteral(
                  "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!"));
    // The refusal is per order. The shipped one stays on the manifest while 51, ticked together
    // with it, is taken off.
    EXPECT_EQ(pedidoColuna(52, "SEQUENCIAL_ROMANEIO").toInt(), 50);
    EXPECT_TRUE(pedidoColuna(51, "SEQUENCIAL_ROMANEIO").isNull());
    // Taking an order off also clears who included it and when, and sets its position back to 0,
    // so that it waits like one that was never planned.
    EXPECT_TRUE(pedidoColuna(51, "USUARIO_INCLUSAO_ROMANEIO").isNull());
    EXPECT_TRUE(pedidoColuna(51, "DATA_INCLUSAO_ROMANEIO").isNull());
    EXPECT_EQ(pedidoColuna(51, "ORDEM_CARREGAMENTO").toInt(), 0);
    EXPECT_EQ(linhas(*p.Q_PedidoRomaneioPlanejado, {"NUMERO_PEDIDO"}), QStringList{"52"});
    // Both lists are refreshed by the removal itself: the order leaves one and turns up in the
    // other without a search.
    EXPECT_EQ(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO"}), QStringList{"51"});
}

TEST_F(PlanningTest, MovesReorderAndRoutedManifestsRefuseEveryChange)
{
    romaneio(60);
    pedido(61, 1, 10, 60, {{QStringLiteral("ORDEM_CARREGAMENTO"), 1}});
    pedido(62, 1, 10, 60, {{QStringLiteral("ORDEM_CARREGAMENTO"), 2}});
    pedido(63, 1, 10);
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    p.cxPageControl1->setCurrentWidget(p.cxTabSheetPedidos);
    // Row 1 is order 62, in position 2. Moving it forward swaps its position with that of order
    // 61.
    p.Q_PedidoRomaneioPlanejado->setCurrentRow(1);
    screentest::click(p.btnAdiantaOrdemPedido);
    EXPECT_EQ(linhas(*p.Q_PedidoRomaneioPlanejado, {"ORDEM_CARREGAMENTO", "NUMERO_PEDIDO"}),
              (QStringList{"1|62", "2|61"}));
    // The current row follows the order that was moved, not the row number, so the click on the
    // opposite button acts on order 62 again and restores the first order.
    EXPECT_EQ(p.Q_PedidoRomaneioPlanejado->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asInteger(), 62);
    screentest::click(p.btnAtrasaOrdemPedido);
    EXPECT_EQ(linhas(*p.Q_PedidoRomaneioPlanejado, {"ORDEM_CARREGAMENTO", "NUMERO_PEDIDO"}),
              (QStringList{"1|61", "2|62"}));

    // Routed automatically, and the user lacks the right: nothing moves.
    fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO) VALUES (61);"));
    const QString recusa = QStringLiteral("Operação não permitida para Romaneios Roteirizados Automaticamente!");
    marca(p.cxGridPlanPedidosRomaneio, 0);
    // Each of the three is refused with the same text, whether it would take an order off or just
    // change its position. One answer is queued per click, as each click shows one message.
    for (QToolButton* b : {p.btnRemoverPedidosRomaneio, p.btnAdiantaOrdemPedido, p.btnAtrasaOrdemPedido}) {
        script.answer(Answer::Ok);
        screentest::click(b);
        EXPECT_EQ(script.last().text, recusa) << b->objectName().toStdString();
    }
    // Adding is disabled while the manifest's orders are in front, so the page has to change
    // before that button can be tried.
    p.cxPageControl1->setCurrentWidget(p.cxTabSheetRomaneios);
    // Order 63 was never routed. It is refused because of the manifest it would join, where one
    // routed order, 61, is enough to close it to changes.
    marca(p.cxGridPlanPedidos, 0);
    script.answer(Answer::Ok);
    screentest::click(p.btnAdicionarPedidosRomaneio);
    EXPECT_EQ(script.last().text, recusa);
    // Still 61 and 62, with 61 in its first position: the refusals came before anything was
    // written.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 60")).toInt(), 2);
    EXPECT_EQ(pedidoColuna(61, "ORDEM_CARREGAMENTO").toInt(), 1);
}

TEST_F(PlanningTest, RegisterActionsPositionOnThePlannedManifest)
{
    // The extra hour gives the manifest a time of day, which must not keep it from being found by
    // its date.
    romaneio(70, {{QStringLiteral("DATA"), hoje.addDays(-2).addSecs(3600)}});
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    TF_Romaneio& f = *F_Romaneio;

    // No manifest on the base day.
    script.answer(Answer::Ok);
    screentest::click(f.B_Altera);
    EXPECT_EQ(script.last().text, QStringLiteral("Selecione um romaneio para realizar esta operação!"));

    // The date is typed as bare digits, and leaving the field reads the lists for the new day
    // without a search.
    EXPECT_TRUE(screentest::typeAndLeave(p.edtplanDataBase, hoje.date().addDays(-2).toString(QStringLiteral("ddMMyyyy"))));
    ASSERT_EQ(linhas(*p.Q_RomaneioPlanejado, {"SEQUENCIAL_ROMANEIO"}), QStringList{"70"});

    // "&Cancelar" widens the register's period, finds the manifest, then goes on with its own checks.
    script.answer(Answer::Ok);
    screentest::click(f.B_Exclui);
    // The period starts at the manifest's day and still ends today, so it is stretched back and
    // not moved. Otherwise the register would not hold the manifest to position on.
    EXPECT_EQ(f.AdrockDateTimeEdit1->date(), hoje.date().addDays(-2));
    EXPECT_EQ(f.AdrockDateTimeEdit2->date(), hoje.date());
    EXPECT_EQ(f.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asInteger(), 70);
    // This message comes from the register's own check of the right, which shows that the
    // positioning succeeded and the action then went on as usual.
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("Usuário sem premissão para Cancelar Romaneios!")));

    // With the register on the cancelled manifests, the planned one is not there.
    f.RB_Cancelados->setChecked(true);
    script.answer(Answer::Ok);
    screentest::click(f.B_Altera);
    EXPECT_EQ(script.last().text, QStringLiteral("Romaneio não localizado! Por favor abra a aba Romaneios e altere o "
                                                 "romaneio desejado por esta aba."));
    // Every queued answer has been used, so each of the three clicks did show its message.
    EXPECT_EQ(script.pending(), 0);
}

// A window number too large for the field is refused key by key, as a letter is, and the lists still open on
// what was typed.
TEST_F(PlanningTest, AWindowNumberTooLargeForTheFieldIsRefusedKeyByKey)
{
    Script script;
    RomaneioPlanejamento& p = abrePlanejamento();
    // The window has to be active before focus and keys can be given to its controls, which this
    // test drives from the keyboard alone.
    screentest::activate(*F_Romaneio);
    p.cbJanela->setFocus(Qt::TabFocusReason);
    screentest::press(p.cbJanela, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_TRUE(p.cbJanela->isChecked());
    p.edtJanela->setFocus(Qt::TabFocusReason);
    // With the text selected, the first digit replaces what the field held, so the limit is
    // reached by the typed digits alone.
    p.edtJanela->selectAll();
    // Nine digits fit. The tenth would make 7775155118, above 2147483647, the largest 32-bit
    // integer, so that key is dropped with one beep and the text keeps the first nine.
    screentest::type(p.edtJanela, QStringLiteral("7775155118"));
    EXPECT_EQ(p.edtJanela->text(), QStringLiteral("777515511"));
    EXPECT_EQ(script.beeps(), 1);
    // Both keys are refused, the letter and a digit that would again be one too many, which brings
    // the beeps from 1 to 3.
    screentest::type(p.edtJanela, QStringLiteral("x9"));
    EXPECT_EQ(script.beeps(), 3);
    screentest::press(p.edtJanela, Qt::Key_Tab);
    settle();
    screentest::press(F_Romaneio->B_Localiza, Qt::Key_Space, QStringLiteral(" "));
    settle();
    // The number that was kept is the one the query receives. No window has it, so the lists open
    // without an error and no order is shown.
    EXPECT_EQ(p.Q_SetorEntrega->paramByName(QStringLiteral("ID_JANELA_ENTREGA")).value().toInt(), 777515511);
    EXPECT_TRUE(p.Q_SetorEntrega->isActive());
    EXPECT_TRUE(linhas(*p.Q_PedidoDisponivel, {"NUMERO_PEDIDO"}).isEmpty());
}
