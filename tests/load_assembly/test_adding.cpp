// Adding orders to the load and taking them off through the assembly screen: the checks, the stamp, the
// re-delivery and sector-group paths, the expedition question and the renumbering of loading positions.
#include "LoadAssemblyFixture.h"

#include "base/TF_Login_Confirmacao.h"
#include "manifests/TF_Romaneio_Detalhe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using screentest::click;
using screentest::control;
using platform::ui::Answer;
using platform::ui::MsgKind;

class AddingTest : public LoadAssemblyTest {
protected:
    void SetUp() override
    {
        LoadAssemblyTest::SetUp();
        // Turns on the log that some tests read from main.SUITEDB_CALL_LOG to see which routines
        // were called and with what arguments.
        fx.recordCalls();
    }
    // Counts the runs of the atualizaTotais callback. It starts at zero in each test, since
    // GoogleTest builds a new fixture object every time.
    int totaisLidos = 0;
    manifests::MontagemCargaContexto contexto()
    {
        manifests::MontagemCargaContexto c;
        // The callback holds `this`, so the screen must not outlive the fixture; the base TearDown
        // frees it while the fixture still stands.
        c.atualizaTotais = [this] { ++totaisLidos; };
        return c;
    }
    // Reads the load as "order:position" pairs, such as "5:1,1:2" for order 5 loaded first and
    // order 1 second. The sorted subquery hands the rows to GROUP_CONCAT in position order. An
    // empty load yields NULL, which becomes an empty string, and an order without a position drops
    // out because its pair is NULL.
    QString ordens()
    {
        return valor("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO || ':' || ORDEM_CARREGAMENTO) FROM (SELECT * FROM "
                     "TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 1 ORDER BY ORDEM_CARREGAMENTO)")
            .toString();
    }
};

TEST_F(AddingTest, NothingSelectedWarnsAndFocusesTheList)
{
    pedidoAberto(1, 1);
    // One order is free and one is already on manifest 1, so both lists have a row and the
    // warnings are about the selection, not about an empty list.
    pedidoAberto(2, 1, {{"SEQUENCIAL_ROMANEIO", 1}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    const QString ctrl =
        "\rCaso deseje selecionar vários pedidos, mantenha a tecla \"Ctrl\" pressionada e clique nos pedidos desejados.";
    mtest::Script script;
    // The answer is queued before the click, because the message box runs inside the click and
    // would otherwise find no reply.
    script.answer(Answer::Ok);
    click(f.b_adiciona);
    EXPECT_EQ(script.last().text, "Selecione pelo menos 1 Pedido Disponível para ser adicionado a carga!" + ctrl);
    EXPECT_EQ(script.last().caption, ".:: ATENÇÃO ::.");
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabDisponiveis);

    script.answer(Answer::Ok);
    click(f.b_remove);
    EXPECT_EQ(script.last().text, "Selecione pelo menos 1 pedido para ser removido da carga!" + ctrl);
    EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
}

TEST_F(AddingTest, OrderInProductionIsRefusedTheOthersAttachedAndStamped)
{
    // The production check applies to companies with this parameter on; without the row, order 2
    // would not be expected to be refused.
    fx.execScript("INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1);");
    // Three production states side by side: "FI" passes, "PR" is refused, and order 3, which sets
    // none, passes too.
    pedidoAberto(1, 1, {{"SITUACAO_PRODUCAO", "FI"}});
    pedidoAberto(2, 1, {{"SITUACAO_PRODUCAO", "PR"}});
    pedidoAberto(3, 2);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    seleciona(f.View_Disponiveis,
              {linha(f.Q_Pedido_Disponivel, 1), linha(f.Q_Pedido_Disponivel, 2), linha(f.Q_Pedido_Disponivel, 3)});
    mtest::Script script;
    // One answer is enough, as only order 2 raises a message; the refusal must not stop order 3,
    // which comes after it in the selection.
    script.answer(Answer::Ok);
    click(f.b_adiciona);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, "Atenção! Pedido 2 está em produção! É necessário fazer a Liberação para Expedição "
                                  "antes de incluir no Romaneio.");
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    for (int p : {1, 3}) {
        EXPECT_EQ(pedidoCol(p, "SEQUENCIAL_ROMANEIO").toInt(), 1) << p;
        EXPECT_EQ(pedidoCol(p, "USUARIO_INCLUSAO_ROMANEIO").toString(), test::DbFixture::defaultUser());
        // Compared with a tolerance, since the server clock moves on between the stamp and this
        // read.
        EXPECT_NEAR(pedidoCol(p, "DATA_INCLUSAO_ROMANEIO").toDouble(), suitedb::serverNow(), 0.01);
    }
    EXPECT_TRUE(pedidoCol(2, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"2"}); // still there to choose
    EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "3"}));
    EXPECT_EQ(f.Q_Carga->fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 3); // on the last attached
    // Two orders were attached but the totals are refreshed once, for the whole batch.
    EXPECT_EQ(totaisLidos, 1);
    // The label names the order by its number, 1000 + 2, while the message above names it by its
    // sequence, 2.
    EXPECT_TRUE(f.LabelRecusados->text().contains("1002: em produção"));
}

TEST_F(AddingTest, OverdueCustomerAttachedOnlyAfterTheReloginOfAUserWithTheRight)
{
    // The login alone is not enough: the right comes from the FUNCIONARIO row below, tied to this
    // user by USERNAME.
    fx.addUser("CHEFE", "Chefe123");
    fx.execScript(
        "UPDATE TORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1;"
        "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (1, 'CHEFE', 1);"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 1, 'CA');");
    // Five days past due, with no settlement date and in company 1, so it counts as overdue debt
    // of customer 1.
    fx.insert("TORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO", 1},
                                           {"CODIGO_CLIENTE", 1},
                                           {"ID_ESPECIE_COBRANCA", 1},
                                           {"DATA_VENCIMENTO", hoje.addDays(-5)},
                                           {"CODIGO_EMPRESA_LOCAL", 1}});
    // Both orders belong to the overdue customer, which shows that the question is put for each
    // order: a No to the first does not decide the second.
    pedidoAberto(1, 1);
    pedidoAberto(2, 1);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    seleciona(f.View_Disponiveis, {linha(f.Q_Pedido_Disponivel, 1), linha(f.Q_Pedido_Disponivel, 2)});
    mtest::Script script;
    // The replies are used up in the order the dialogs appear, which follows the selection above:
    // the question for order 1, the question for order 2, then the re-login.
    script.answer(Answer::No);  // order 1 skipped
    script.answer(Answer::Yes); // order 2 confirmed by CHEFE
    script.modal([](QDialog&) {
        F_Login_Confirmacao->Usuario->setText("CHEFE");
        F_Login_Confirmacao->Senha->setText("Chefe123");
        click(F_Login_Confirmacao->B_OK);
        return 0;
    });
    click(f.b_adiciona);
    EXPECT_TRUE(pedidoCol(1, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(pedidoCol(2, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    // The stamp names the user who confirmed, not the one of the session.
    EXPECT_EQ(pedidoCol(2, "USUARIO_INCLUSAO_ROMANEIO").toString(), "CHEFE");
}

TEST_F(AddingTest, AttachedOrdersAreTakenOffAgainAndPositionsRenumbered)
{
    for (int p = 1; p <= 5; ++p)
        pedidoAberto(p, 1);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    // Order 5 is selected first on purpose: a load numbered by order id or by list row would then
    // differ from one numbered by selection.
    seleciona(f.View_Disponiveis,
              {linha(f.Q_Pedido_Disponivel, 5), linha(f.Q_Pedido_Disponivel, 1), linha(f.Q_Pedido_Disponivel, 2),
               linha(f.Q_Pedido_Disponivel, 3), linha(f.Q_Pedido_Disponivel, 4)});
    {
        // No reply is queued, as none of these orders should raise a question.
        mtest::Script script;
        click(f.b_adiciona);
    }
    EXPECT_EQ(ordens(), "5:1,1:2,2:3,3:4,4:5"); // in selection order
    EXPECT_TRUE(f.Q_Pedido_Disponivel->isEmpty());
    // The routine is called once for each attached order, hence five.
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM main.SUITEDB_CALL_LOG WHERE ROUTINE = 'TORVA_VEN.PKG_PEDIDO.ATRIBUI_ROMANEIO'")
            .toInt(),
        5);

    // Position 3 of 5 leaves: 4 and 5 close the gap.
    seleciona(f.View_Carga, {linha(f.Q_Carga, 2)});
    {
        mtest::Script script;
        click(f.b_remove);
    }
    // Orders 5 and 1 stood before the gap and keep their positions; order 3 moves from 4 to 3 and
    // order 4 from 5 to 4.
    EXPECT_EQ(ordens(), "5:1,1:2,3:3,4:4");
    EXPECT_TRUE(pedidoCol(2, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"2"});

    // Everything leaves: no renumbering is needed.
    f.View_Carga->selectAll();
    {
        mtest::Script script;
        click(f.b_remove);
    }
    // With no order left on manifest 1 there is nothing to concatenate, so the text is empty.
    EXPECT_EQ(ordens(), "");
    EXPECT_TRUE(f.Q_Carga->isEmpty());
    EXPECT_EQ(f.Q_Pedido_Disponivel->recordCount(), 5);
}

TEST_F(AddingTest, ExpeditedOrdersAreRemovedOnlyOnYes)
{
    pedidoAberto(1, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 1}});
    pedidoAberto(2, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 2}});
    // Item 10 is the one pedidoAberto gave to order 1. This lot row is what makes order 1 count as
    // expedited; order 2 has none.
    fx.insert("TORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 10}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    seleciona(f.View_Carga, {linha(f.Q_Carga, 1)});
    mtest::Script script;
    script.answer(Answer::No);
    click(f.b_remove);
    // The text carries the count and the order number, 1001, not the sequence. The \r characters
    // are part of the expected text.
    EXPECT_EQ(script.last().text.toStdString(),
              "Existem 1 pedidos selecionados com situação \"expedido/em expedição\".\rPedidos => 1001\r"
              "Deseja remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não anulará a "
              "expedição dos mesmos que já se encontra baixado no estoque.");
    EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA.CLAUSULA_IN WHERE CHAVE = 99").toInt(), 1); // kept until the next run

    // Nothing is selected again, so the selection has to survive the refusal. This run also starts
    // with the CLAUSULA_IN row that the first one left behind.
    script.answer(Answer::Yes);
    click(f.b_remove);
    EXPECT_TRUE(pedidoCol(1, "SEQUENCIAL_ROMANEIO").isNull());
    // Order 2 was at position 2 and moves up to 1 once order 1 has gone.
    EXPECT_EQ(pedidoCol(2, "ORDEM_CARREGAMENTO").toInt(), 1);
}

TEST_F(AddingTest, ReDeliveryGoesOnAndOffWithItsBulletin)
{
    // Manifest 3 is the one the order was on before; the removal at the end must send it back
    // there.
    romaneio(3);
    // Closed, flagged REENTREGA and still tied to manifest 3, so the order belongs to the
    // re-deliveries list and not to the available one. The bulletin below completes the case.
    pedidoAberto(1, 1, {{"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO", 3}, {"REENTREGA", 1}});
    fx.insert("TORVA_VEN.BOLETIM_OCORRENCIA_DEV",
              {{"ID_BOLETIM_OCORRENCIA_DEV", 40}, {"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}, {"OPERACAO", "R"}});
    pedidoAberto(2, 2); // "Adiciona" is offered while the available list has rows, whatever page is open
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    screentest::activate(f);
    QTabBar* paginas = f.PageControl2->tabBar();
    // The page is changed by a real click on its tab, as a user would do it, and the assertion
    // after it stops the test if the click missed.
    QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(f.PageControl2->indexOf(f.TabReentregas)).center());
    ASSERT_EQ(f.PageControl2->currentWidget(), f.TabReentregas);
    seleciona(f.View_Reentregas, {0});
    mtest::Script script;
    click(f.b_adiciona);
    // Attaching moves the order from manifest 3 to manifest 1, with the same user stamp as an
    // ordinary order.
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(pedidoCol(1, "USUARIO_INCLUSAO_ROMANEIO").toString(), test::DbFixture::defaultUser());
    EXPECT_EQ(coluna(f.Q_Carga, "DESCRICAO_REENTREGA"), QStringList{"Sim"});
    EXPECT_TRUE(f.Q_Reentregas->isEmpty());

    // The order is now a row of the load list, so it is selected there before the removal.
    seleciona(f.View_Carga, {0});
    click(f.b_remove);
    // Unlike an ordinary order, whose manifest becomes null, a re-delivery returns to its earlier
    // manifest.
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 3);
    EXPECT_EQ(coluna(f.Q_Reentregas, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
    // The undo routine must receive the bulletin's id, 40, among its arguments.
    EXPECT_EQ(valor("SELECT ARGS FROM main.SUITEDB_CALL_LOG WHERE ROUTINE = "
                    "'TORVA_VEN.PKG_PEDIDO.DESFAZ_ROMANEIO_REENTREGA'")
                  .toString()
                  .contains("40"),
              true);
}

TEST_F(AddingTest, SectorGroupChecksEachCustomerAndStampsOnlyTheOrdersItAttached)
{
    // The kind has TIPO 'CO' here and 'CA' in the re-login test; both lead to the overdue
    // question.
    fx.execScript(
        "UPDATE TORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1;"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 1, 'CO');");
    fx.insert("TORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO", 1},
                                           {"CODIGO_CLIENTE", 3},
                                           {"ID_ESPECIE_COBRANCA", 1},
                                           {"DATA_VENCIMENTO", hoje.addDays(-5)},
                                           {"CODIGO_EMPRESA_LOCAL", 1}});
    pedidoAberto(1, 1); // sector 1, city 10
    pedidoAberto(2, 2); // sector 1, city 10
    pedidoAberto(3, 3); // sector 2, city 20: overdue customer
    // Already on the load under another user's name, so that a stamp applied to the whole manifest
    // instead of the newly attached orders would show.
    pedidoAberto(9, 1,
                 {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 1}, {"USUARIO_INCLUSAO_ROMANEIO", "ANTIGO"}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    f.PageControl1->setCurrentWidget(f.TabSetorEntrega);
    // Takes both groups at once: sector 1 with orders 1 and 2, sector 2 with order 3.
    f.View_PedidosDisponiveis->selectAll();
    mtest::Script script;
    // One reply is enough, since customers 1 and 2 owe nothing and only customer 3 raises the
    // question.
    script.answer(Answer::No);
    click(f.b_adiciona);
    EXPECT_TRUE(script.last().text.startsWith("O cliente \"3 - Cliente 3\""));
    // Order 9 keeps position 1 and the new orders continue from 2. Order 3 is absent because its
    // customer was refused.
    EXPECT_EQ(ordens(), "9:1,1:2,2:3");
    EXPECT_EQ(pedidoCol(1, "USUARIO_INCLUSAO_ROMANEIO").toString(), test::DbFixture::defaultUser());
    EXPECT_EQ(pedidoCol(9, "USUARIO_INCLUSAO_ROMANEIO").toString(), "ANTIGO");
    EXPECT_TRUE(pedidoCol(3, "SEQUENCIAL_ROMANEIO").isNull());
    // The sector 1 group has no orders left to offer, so the refused customer's sector alone
    // remains.
    EXPECT_EQ(coluna(f.Q_Pedido_Setor, "NOME_SETOR"), QStringList{"Sul"});
    EXPECT_TRUE(f.LabelRecusados->text().contains("Cliente 3"));
}

// The detail's "Montagem" saves the header first; an invoiced manifest takes no new orders.
TEST_F(AddingTest, DetailSavesTheHeaderFirstAndHonoursTheAddRight)
{
    fx.execScript("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');");
    pedidoAberto(1, 1);
    romaneio(1, {{QStringLiteral("DATA_SAIDA"), hoje}});
    romaneio(2, {{QStringLiteral("DATA_SAIDA"), hoje}});
    // This outgoing invoice is the one difference between the two manifests, so it accounts for
    // the disabled button on manifest 2.
    fx.insert("TORVA_MAT.NOTA_SAIDA",
              {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 2}});
    TF_Romaneio& cadastro = abreCadastro();
    for (int numero : {1, 2}) {
        SCOPED_TRACE(numero);
        const bool permite = numero == 1;
        mtest::Script script;
        // The handlers are nested as the dialogs are: this one runs when B_Altera opens the
        // detail, and it queues the next for the assembly screen that B_MontagemCarga opens. Each
        // must be queued before its click, because the click does not return until the dialog
        // ends.
        script.modal([&](QDialog&) {
            TF_Romaneio_Detalhe& d = *F_Romaneio_Detalhe;
            // Changed in the dataset only. The inner handler reads the column by SQL, so it finds
            // the text only if the header was saved before the assembly screen opened.
            cadastro.Registro.Q_Romaneio->fieldByName("OBSERVACOES")->setAsString(QStringLiteral("antes da montagem"));
            script.modal([&](QDialog&) {
                EXPECT_EQ(
                    valor(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                              .arg(numero))
                        .toString(),
                    "antes da montagem");
                EXPECT_EQ(F_Romaneio_Detalhe_Pedido_Romaneio->b_adiciona->isEnabled(), permite);
                // The available orders are listed for both manifests; the invoice takes away the
                // button, not the list.
                EXPECT_EQ(coluna(F_Romaneio_Detalhe_Pedido_Romaneio->Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"),
                          QStringList{"1"});
                return 0;
            });
            auto* paginas = control<QTabWidget>(d, "PageControl1"); // the detail opens on "Geral"
            QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {},
                              paginas->tabBar()->tabRect(paginas->indexOf(control(d, "TabSheetCarga"))).center());
            screentest::click(control<QToolButton>(d, "B_MontagemCarga"));
            // An edit still open is dropped here, so the second round does not start with the
            // register in the middle of a change.
            if (cadastro.Registro.Q_Romaneio->isEditing())
                cadastro.Registro.Q_Romaneio->cancel();
            return 0;
        });
        ASSERT_TRUE(cadastro.Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
        screentest::click(cadastro.B_Altera);
        // Shows that both handlers ran. Had a dialog failed to open, the checks inside its handler
        // would have been skipped without a failure.
        EXPECT_EQ(script.pending(), 0);
    }
}

// A removal made on the "Reentregas" page reads the available list and the sector totals again, as any
// removal does.
TEST_F(AddingTest, RemovingOnTheRedeliveriesPageReadsTheUpperListsAgain)
{
    pedidoAberto(1, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 1}});
    pedidoAberto(2, 2);
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem({}, contexto());
    // The starting point: order 1 is on the load, so only order 2 is offered.
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList{"2"});
    screentest::activate(f);
    QTabBar* paginas = f.PageControl2->tabBar();
    QTest::mouseClick(paginas, Qt::LeftButton, {}, paginas->tabRect(f.PageControl2->indexOf(f.TabReentregas)).center());
    ASSERT_EQ(f.PageControl2->currentWidget(), f.TabReentregas);
    // A click on a cell of the first row selects it; the load holds only order 1.
    QTest::mouseClick(f.View_Carga->viewport(), Qt::LeftButton, {},
                      f.View_Carga->visualRect(f.View_Carga->model()->index(0, 1)).center());
    mtest::Script script;
    screentest::click(f.b_remove);
    EXPECT_TRUE(pedidoCol(1, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2"}));
    // A dataset that was closed and not opened again would fail here, before its rows are read.
    ASSERT_TRUE(f.Q_Pedido_Setor->isActive());
    // Orders 1 and 2 fall into one group, so the list has a single row with quantity 2. A stale
    // read would still show 1.
    EXPECT_EQ(coluna(f.Q_Pedido_Setor, "QUANTIDADE"), QStringList{"2"}); // both customers: Norte, Campinas
}
