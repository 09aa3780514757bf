// The assembly of a transshipment sub-manifest: orders attached to and detached from the sub-manifest,
// the routing guard, the assembled list and holidays around the sub-manifest, and the invoice mode that
// moves authorised invoices with their orders.
#include "LoadAssemblyFixture.h"

#include "frame/TF_Erro.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Transbordo.h"
#include "platform/ui/HandlerGuard.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using platform::ui::Answer;

// Rows are seeded first and abreTransbordo() is called last: the tests read the lists straight
// after it returns, and the rows already present decide whether the screen comes up in order mode
// or in invoice mode.
class TransbordoAssemblyTest : public LoadAssemblyTest {
protected:
    void TearDown() override
    {
        // The screen was created from F_Romaneio->Registro and keeps callbacks that capture this
        // fixture, so it is freed before the base class tears down its part.
        F_Romaneio_Detalhe_Pedido_Transbordo.free();
        LoadAssemblyTest::TearDown();
    }

    // Counted by the callbacks handed to the screen. GoogleTest builds a new fixture object for
    // each test, so both start from zero.
    int totaisLidos = 0;
    int ordensAbertas = 0;

    // Manifest 1 in the register with its sub-manifest 2, and the screen shown on the sub-manifest.
    TF_Romaneio_Detalhe_Pedido_Transbordo& abreTransbordo()
    {
        // Both manifests are in the table before the register opens, so that locate() below can
        // find manifest 1. Row 2 names row 1 as its master through SEQUENCIAL_ROMANEIO_MESTRE.
        romaneio(1, {{QStringLiteral("DATA_SAIDA"), hoje}, {QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"), 1}});
        romaneio(2, {{QStringLiteral("DATA_SAIDA"), hoje},
                     {QStringLiteral("TRANSBORDO_CARGA"), 1},
                     {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 1}});
        abreCadastro();
        // The register stays on the master, 1, while the context below answers 2. The tests rely
        // on this difference: attached orders must end up on 2, and invoices sent back must return
        // to 1.
        EXPECT_TRUE(F_Romaneio->Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 1));
        manifests::MontagemCargaContexto ctx;
        ctx.romaneio = [] { return QVariant(2); };
        ctx.numeroRomaneio = [] { return QVariant(2); };
        ctx.atualizaTotais = [this] { ++totaisLidos; };
        ctx.abreOrdemCarregamento = [this] { ++ordensAbertas; };
        // The context is moved into the screen, so its callbacks have to be set by this point.
        // created() runs before show(), and the lists are read after settle().
        F_Romaneio_Detalhe_Pedido_Transbordo.create(F_Romaneio->Registro, std::move(ctx));
        F_Romaneio_Detalhe_Pedido_Transbordo->created();
        F_Romaneio_Detalhe_Pedido_Transbordo->show();
        settle();
        return *F_Romaneio_Detalhe_Pedido_Transbordo;
    }

    // Inserts one invoice of an order; its number is 5000 + seq, so 81 becomes 5081. The manifest
    // is given separately from the order's own, so callers pass the same one to both. Situation
    // "I" gets an invoice into the list of authorised ones, "C" does not.
    void nota(int seq, int pedido, int romaneio, const char* situacao = "I")
    {
        fx.insert(QStringLiteral("TORVA_MAT.NOTA_SAIDA"), {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), seq},
                                                           {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                                                           {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                                                           {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                           {QStringLiteral("NOTA_SAIDA"), 5000 + seq},
                                                           {QStringLiteral("SITUACAO"), QString::fromUtf8(situacao)},
                                                           {QStringLiteral("DATA_EMISSAO"), hoje}});
    }
    // Reads the stored row and not the grid, so a check on it shows what reached the database.
    QVariant notaRomaneio(int seq)
    {
        return valor(
            QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                .arg(seq));
    }
    // Ticks one row of an invoice list as a click on its box does.
    static void marca(platform::ui::DataGrid* grid, int row)
    {
        // Column 0 holds the box. The row counts from 0 in the list as it is currently shown, so
        // it depends on the sort order and on what has already moved.
        grid->model()->setData(grid->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
};

TEST_F(TransbordoAssemblyTest, OrderModeAttachesToTheSubManifestAndDetachesWithoutRenumbering)
{
    // Orders 1 and 2 are free. Orders 4 and 3 sit on the sub-manifest with position and number
    // crossed: 4 has position 2 and number 900, 3 has position 1 and number 950. The expected "4",
    // "3" therefore tells a sort by number from one by position or by key.
    pedidoAberto(1, 1);
    pedidoAberto(2, 2);
    pedidoAberto(4, 1, {{"SEQUENCIAL_ROMANEIO", 2}, {"ORDEM_CARREGAMENTO", 2}, {"NUMERO_PEDIDO", 900}});
    pedidoAberto(3, 1, {{"SEQUENCIAL_ROMANEIO", 2}, {"ORDEM_CARREGAMENTO", 1}, {"NUMERO_PEDIDO", 950}});
    pedidoAberto(5, 1, {{"SEQUENCIAL_ROMANEIO", 1}, {"ORDEM_CARREGAMENTO", 1}}); // the manifest's own load
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();

    // No invoice was seeded, so the screen opens in order mode. indexOf() gives -1 for a page that
    // is not in its tab widget, while for TabNotas the check is that its tab is not shown.
    EXPECT_EQ(f.windowTitle(), "Pedidos");
    EXPECT_EQ(f.PageControl2->indexOf(f.TabReentregas), -1);
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabNotas)));
    EXPECT_EQ(f.LabelRomaneio->text(), "2");
    // The sub-manifest's orders only, by order number.
    EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO"), QStringList({"4", "3"}));
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList({"1", "2"}));

    // Nothing selected: the current row goes on, stamped.
    f.Q_Pedido_Disponivel->first();
    screentest::click(f.b_adiciona);
    settle();
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 2);
    EXPECT_EQ(pedidoCol(1, "USUARIO_INCLUSAO_ROMANEIO").toString(), test::DbFixture::defaultUser());
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList({"2"}));
    EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO"), QStringList({"4", "3", "1"}));
    // One click gives one reading of the totals; the removal below brings the count to 2.
    EXPECT_EQ(totaisLidos, 1);

    // Removing the order at position 1 leaves the others where they are.
    seleciona(f.DBGrid2, {linha(f.Q_Carga, 3)});
    screentest::click(f.b_remove);
    settle();
    // Detaching clears the manifest of order 3, which makes it available again. Order 4 keeps
    // position 2 although position 1 is now vacant, and order 5 on the master is not touched by
    // either click.
    EXPECT_TRUE(pedidoCol(3, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(pedidoCol(4, "ORDEM_CARREGAMENTO").toInt(), 2);
    EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO"), QStringList({"4", "1"}));
    EXPECT_TRUE(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO").contains("3"));
    EXPECT_EQ(pedidoCol(5, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(totaisLidos, 2);

    // The button hands the request to the context's callback, so the counter is what shows that
    // the click arrived.
    screentest::click(f.b_ordem);
    EXPECT_EQ(ordensAbertas, 1);
}

TEST_F(TransbordoAssemblyTest, RoutedSubManifestIsLockedForAUserWithoutTheRight)
{
    // These rows have to be there before the screen is used: with order 3 on sub-manifest 2 and
    // marked 'R', the load counts as already routed and the guard applies to it.
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3;"
                  "INSERT INTO TORVA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) VALUES (3, 'R');");
    pedidoAberto(1, 1);
    pedidoAberto(3, 1, {{"SEQUENCIAL_ROMANEIO", 2}});
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();
    const QString aviso = "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
                          "Pathfind! Verifique!";
    seleciona(f.DBGrid2, {0});
    for (QPushButton* b : {f.b_adiciona, f.b_remove}) {
        // A new script for each button, so that last() holds the message of this click and not the
        // one left by the previous button.
        mtest::Script script;
        script.answer(Answer::Ok);
        // The lock does not grey the buttons out. They stay enabled and the refusal comes as a
        // message on the click, so a disabled button would mean that the guard was never reached.
        ASSERT_TRUE(b->isEnabled());
        screentest::click(b);
        settle();
        EXPECT_EQ(script.last().text, aviso);
    }
    // Both directions were refused: the free order stays free and the attached one stays on 2.
    EXPECT_TRUE(pedidoCol(1, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(pedidoCol(3, "SEQUENCIAL_ROMANEIO").toInt(), 2);
    EXPECT_EQ(f.windowTitle(), "Pedidos");
}

TEST_F(TransbordoAssemblyTest, AssembledListHolidaysAndItemsWorkOnTheSubManifest)
{
    // On the departure day, which lies in the delivery window on any day of the year.
    fx.insert("TORVA_VEN.FERIADO_CIDADE",
              {{"ID_FERIADO_CIDADE", 1}, {"ID_CIDADE", 20}, {"DATA", hoje}, {"DESCRICAO", "Padroeiro"}});
    pedidoAberto(6, 1, {{"SEQUENCIAL_ROMANEIO", 1}}); // assembled on the manifest
    pedidoAberto(7, 3, {{"SEQUENCIAL_ROMANEIO", 2}}); // on the sub-manifest, in a city with a holiday
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();

    f.PageControl2->setCurrentWidget(f.TabMontados);
    settle();
    // Changing the page reloads the same query, Q_Pedido_Disponivel, with other contents. It is
    // bound to sub-manifest 2 yet lists order 6 of manifest 1, and leaves out order 7, which is
    // already on the sub-manifest.
    EXPECT_EQ(coluna(f.Q_Pedido_Disponivel, "SEQUENCIAL_PEDIDO"), QStringList({"6"}));
    EXPECT_EQ(f.Q_Pedido_Disponivel->paramByName("SEQUENCIAL_ROMANEIO").value().toInt(), 2);

    mtest::Script script;
    // The answer is queued before the click, because a modal dialog holds the click until it is
    // closed.
    script.modal(0);
    screentest::activate(f);
    screentest::click(f.b_Feriados);
    // Order 7 goes to city 20, where the holiday was entered, so the load's list has it. The order
    // on offer, 6, goes to another city and leaves Q_Feriado empty.
    EXPECT_EQ(coluna(f.Q_Feriado_Carga, "FERIADO"), QStringList({"Padroeiro"}));
    EXPECT_TRUE(coluna(f.Q_Feriado, "FERIADO").isEmpty());

    // A double-click on the load opens the items of its order.
    script.modal(0);
    f.DBGrid2->setFocus();
    const QPoint celula = f.DBGrid2->visualRect(f.DBGrid2->model()->index(0, 1)).center();
    // Mouse events go to the viewport, which is the widget that receives them in a Qt item view.
    // The plain click comes first, as it does when a person double-clicks.
    QTest::mouseClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, celula);
    settle();
    // Nothing left pending means the queued answer was used up, so a dialog did open.
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(TransbordoAssemblyTest, InvoiceModeMovesTickedInvoicesWithTheirOrdersBothWays)
{
    // Order 8 has two authorised invoices and order 9 has one, plus 92 with situation "C".
    // Authorised invoices on the master are what bring the screen up in invoice mode.
    pedidoAberto(8, 1, {{"SEQUENCIAL_ROMANEIO", 1}});
    pedidoAberto(9, 2, {{"SEQUENCIAL_ROMANEIO", 1}});
    nota(81, 8, 1);
    nota(82, 8, 1);
    nota(91, 9, 1);
    nota(92, 9, 1, "C"); // not authorised: stays out
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();

    EXPECT_EQ(f.windowTitle(), "Transbordo de Notas Autorizadas");
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabNotas);
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabAvulso)));
    EXPECT_FALSE(f.GroupCarga->isVisible());
    EXPECT_EQ(f.GroupNotasFiscaisAutorizadas->title(), " Romaneio 1 - Notas Fiscais Disponíveis ");
    EXPECT_EQ(coluna(f.Q_NotasFiscaisAutorizadas, "SEQUENCIAL_NOTA_SAIDA"), QStringList({"81", "82", "91"}));
    EXPECT_EQ(f.Q_NovoRomaneio->recordCount(), 0);

    // Nothing ticked: nothing moves.
    {
        // The script lives in its own block, so it is gone before the clicks that follow, which
        // are expected to raise no message.
        mtest::Script script;
        script.answer(Answer::Ok);
        screentest::click(f.B_AdicionaNovoRomaneio);
        settle();
        EXPECT_EQ(script.last().text, "Atenção! É ncessário selecionar ao menos um pedido para realizar o Transbordo.");
    }
    // Every invoice of an order changes, not only its first.
    screentest::click(f.b_SelecionarTodosNotasFiscaisAutorizadas);
    // Invoices 81 and 82 share order 8, so a selection applied once per order would leave one of
    // them at 0. Inverting then brings the three back to unticked, which the single tick below
    // needs.
    EXPECT_EQ(coluna(f.Q_NotasFiscaisAutorizadas, "SELECIONA"), QStringList({"1", "1", "1"}));
    screentest::click(f.b_InverterSelecaoNotasFiscaisAutorizadas);
    EXPECT_EQ(coluna(f.Q_NotasFiscaisAutorizadas, "SELECIONA"), QStringList({"0", "0", "0"}));

    // The list reads 81, 82, 91, so row 2 is invoice 91 of order 9.
    marca(f.view_NotasFiscaisAutorizadas, 2);
    screentest::click(f.B_AdicionaNovoRomaneio);
    settle();
    // The order and its invoice carry the manifest separately, so both are checked. Order 8 was
    // not ticked and stays on 1.
    EXPECT_EQ(pedidoCol(9, "SEQUENCIAL_ROMANEIO").toInt(), 2);
    EXPECT_EQ(notaRomaneio(91).toInt(), 2);
    EXPECT_EQ(pedidoCol(8, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(coluna(f.Q_NovoRomaneio, "SEQUENCIAL_NOTA_SAIDA"), QStringList({"91"}));
    EXPECT_EQ(coluna(f.Q_NotasFiscaisAutorizadas, "SEQUENCIAL_NOTA_SAIDA"), QStringList({"81", "82"}));

    {
        mtest::Script script;
        script.answer(Answer::Ok);
        // Invoice 91 arrived in this list unticked: the tick that moved it is not carried over,
        // and the click is answered with the message.
        screentest::click(f.B_RemoveNovoRomaneio);
        settle();
        EXPECT_EQ(script.last().text, "Atenção! É ncessário selecionar ao menos um pedido para Desfazer o Transbordo.");
    }
    screentest::click(f.b_SelecionarTodosNovoRomaneio);
    screentest::click(f.B_RemoveNovoRomaneio);
    settle();
    // Undoing sends the order and the invoice back to 1, the master.
    EXPECT_EQ(pedidoCol(9, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(notaRomaneio(91).toInt(), 1);
    EXPECT_EQ(f.Q_NovoRomaneio->recordCount(), 0);
}

TEST_F(TransbordoAssemblyTest, InvoiceAndOrderMoveTogetherOrNotAtAll)
{
    pedidoAberto(8, 1, {{"SEQUENCIAL_ROMANEIO", 1}});
    pedidoAberto(9, 2, {{"SEQUENCIAL_ROMANEIO", 1}});
    nota(81, 8, 1);
    nota(91, 9, 1);
    // The trigger fails the update of invoice 91 alone. RAISE(ABORT) undoes just the failing
    // statement and leaves earlier ones of the transaction in place, so order 9 staying on 1
    // depends on how the screen itself handles the failure.
    fx.execScript("CREATE TRIGGER TORVA_MAT.T_FALHA_NOTA BEFORE UPDATE OF SEQUENCIAL_ROMANEIO ON NOTA_SAIDA "
                  "WHEN NEW.SEQUENCIAL_NOTA_SAIDA = 91 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;");
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();
    screentest::click(f.b_SelecionarTodosNotasFiscaisAutorizadas);
    mtest::Script script;
    QString erro;
    // The handler runs while the error screen is open, so the text is copied there and checked
    // after the click has returned.
    script.modal([&](QDialog&) {
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    screentest::click(f.B_AdicionaNovoRomaneio);
    settle();
    EXPECT_TRUE(erro.contains("falha simulada")) << qPrintable(erro);
    // The first row moved whole; the failing one left its order where it was; the lists show both.
    EXPECT_EQ(pedidoCol(8, "SEQUENCIAL_ROMANEIO").toInt(), 2);
    // Each row is a unit of its own: 81 comes before 91 in the list, and its move stands although
    // the next one fails.
    EXPECT_EQ(notaRomaneio(81).toInt(), 2);
    EXPECT_EQ(pedidoCol(9, "SEQUENCIAL_ROMANEIO").toInt(), 1);
    EXPECT_EQ(notaRomaneio(91).toInt(), 1);
    EXPECT_EQ(coluna(f.Q_NovoRomaneio, "SEQUENCIAL_NOTA_SAIDA"), QStringList({"81"}));
    EXPECT_EQ(coluna(f.Q_NotasFiscaisAutorizadas, "SEQUENCIAL_NOTA_SAIDA"), QStringList({"91"}));
}

TEST_F(TransbordoAssemblyTest, SectorGroupGoesOnTheSubManifestFromTheCurrentRow)
{
    pedidoAberto(1, 1); // sector 1, city 10
    pedidoAberto(2, 2); // sector 1, city 10
    pedidoAberto(3, 3); // sector 2, city 20
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();
    f.PageControl1->setCurrentWidget(f.TabSetorEntrega);
    settle();
    ASSERT_EQ(coluna(f.Q_Pedido_Setor, "NOME_SETOR"), QStringList({"Norte", "Sul"}));
    // No row is selected, so the current one decides. The first is "Norte", the sector of orders 1
    // and 2, and adding it takes both orders.
    f.Q_Pedido_Setor->first();
    screentest::click(f.b_adiciona);
    settle();
    for (int p : {1, 2}) {
        EXPECT_EQ(pedidoCol(p, "SEQUENCIAL_ROMANEIO").toInt(), 2);
        EXPECT_EQ(pedidoCol(p, "USUARIO_INCLUSAO_ROMANEIO").toString(), test::DbFixture::defaultUser());
    }
    EXPECT_TRUE(pedidoCol(3, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_EQ(coluna(f.Q_Pedido_Setor, "NOME_SETOR"), QStringList({"Sul"}));
    EXPECT_EQ(coluna(f.Q_Carga, "SEQUENCIAL_PEDIDO"), QStringList({"1", "2"}));
    // Two orders moved, but the totals are read once for the click, not once per order.
    EXPECT_EQ(totaisLidos, 1);
}

// A click on a column's title sorts each of the four lists by that column.
TEST_F(TransbordoAssemblyTest, TitleClickSortsEachList)
{
    pedidoAberto(6, 1, {{"SEQUENCIAL_ROMANEIO", 1}});
    pedidoAberto(7, 3, {{"SEQUENCIAL_ROMANEIO", 2}});
    TF_Romaneio_Detalhe_Pedido_Transbordo& f = abreTransbordo();
    // The climb from the grid to the window looks two parents up because QTabWidget keeps its
    // pages in an inner stacked widget. A widget is a page when indexOf() finds it, so nested tab
    // widgets are brought forward as well.
    for (platform::ui::DataGrid* grid : {f.DBGrid1, f.DBGrid2, f.DBGrid3, f.DBGrid4}) {
        // The list's page in front, as a person sees it before clicking.
        for (QWidget* w = grid; w->parentWidget(); w = w->parentWidget())
            if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
                pages && pages->indexOf(w) >= 0)
                pages->setCurrentWidget(w);
        settle();
        auto* q = dynamic_cast<platform::data::Query*>(grid->dataset());
        // The cast gives null for a dataset that is not a Query, and the lines below use q
        // directly, so the test stops here in that case.
        ASSERT_TRUE(q && q->isActive()) << grid->objectName().toStdString();
        // Looks for the first column that is shown and also exists as a field of the query, since
        // a hidden title cannot be clicked. The search relies on the grid having such a column.
        int column = 0;
        while (grid->isColumnHidden(column) || !q->findField(grid->datasetModel()->columns()[size_t(column)].fieldName))
            ++column;
        const QString campo = grid->datasetModel()->columns()[size_t(column)].fieldName;
        screentest::clickColumnTitle(grid, column);
        // The sort is done by the database and not in the grid: the clause closes the statement,
        // with the field name quoted and no direction after it, which SQL reads as ascending.
        EXPECT_TRUE(q->sqlText().endsWith(QStringLiteral("ORDER BY \"%1\"").arg(campo)))
            << grid->objectName().toStdString() << ": " << q->sqlText().right(60).toStdString();
    }
}
