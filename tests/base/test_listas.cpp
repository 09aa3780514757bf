// The plain windows, the list screens and the accounting-inconsistency list, each through a small
// descendant as a screen of the module would be.
#include "BaseFixture.h"

#include "base/OrdenacaoSql.h"
#include "base/TF_EntryGrid2.h"
#include "base/TF_EntryGrid5.h"
#include "base/TF_FiltroGlobal.h"
#include "base/TF_ProcessarContabilizacaoInconsistencia.h"
#include "base/TF_Single_Form.h"
#include "base/TF_Single_Form5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TF_Erro.h"
#include "frame/U_TORVA.h"
#include "platform/data/DateConv.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

using basetest::Script;
using platform::data::Query;
using platform::ui::DataGrid;

namespace {

// Has no ORDER BY and no marker comments, so whatever the sort and filter tests find beyond this
// text was added by the list screen.
const char* const kTeste = "SELECT ID, NOME FROM TORVA.TESTE_REGISTRO";

// A plain window with an edit, a memo, a plain data grid and a second edit, in that tab order.
template <class Base>
class PlainScreen : public Base {
public:
    // The dataset may be null for tests that need no rows. Qt's default tab order follows the
    // creation of the widgets, so the grid comes right after the memo, which EnterRules relies on.
    explicit PlainScreen(platform::data::Dataset* ds)
    {
        // The object name is what the active-form variable vNomeFormAtivo is compared with once
        // the window is active.
        this->setObjectName(QStringLiteral("F_Plain"));
        edit = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        grid = new DataGrid(this);
        grid->setGridStyle(DataGrid::PlainGrid);
        grid->setDataset(ds);
        last = new QLineEdit(this);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(grid),
                           static_cast<QWidget*>(last)})
            this->FormLayout->addWidget(w);
    }
    QLineEdit* edit;
    QPlainTextEdit* memo;
    DataGrid* grid;
    QLineEdit* last;
};

// A list of TORVA.TESTE_REGISTRO whose main query the descendant assigns in its FormCreate.
class ListaTeste2 : public TF_EntryGrid2 {
public:
    // The query and its update object are set up before the window is shown, but the base learns
    // of them only in FormCreate. bindTitleClick connects the grid's column titles to the sorting
    // of the list.
    ListaTeste2()
    {
        setObjectName(QStringLiteral("F_ListaTeste2"));
        Q_Teste = new Query(&Data_Base(), this);
        Q_Teste->setSqlText(QString::fromLatin1(kTeste));
        Upd_Teste.setModifySql({QStringLiteral("UPDATE TORVA.TESTE_REGISTRO SET NOME = :NOME WHERE ID = :OLD_ID")});
        Q_Teste->setCachedUpdates(true);
        Q_Teste->setUpdateObject(&Upd_Teste);
        DBGrid1 = new DataGrid(this);
        DBGrid1->setGridStyle(DataGrid::PlainGrid);
        DBGrid1->setDataset(Q_Teste);
        Edit1 = new QLineEdit(this);
        FormLayout->addWidget(DBGrid1);
        FormLayout->addWidget(Edit1);
        bindTitleClick(DBGrid1);
    }
    // The base runs first and the assignments follow, so they are what the screen works with from
    // then on. The query is not opened here; EntryGrid2Rights expects it to be active once the
    // window is up.
    void FormCreate() override
    {
        TF_EntryGrid2::FormCreate();
        MainTable = Q_Teste;
        Grid = DBGrid1;
    }
    Query* Q_Teste;
    platform::data::UpdateSql Upd_Teste;
    DataGrid* DBGrid1;
    QLineEdit* Edit1;
};

class ListaTeste5 : public TF_EntryGrid5 {
public:
    // Unlike ListaTeste2, this list brings no query of its own: MainTable and UPD_MainTable come
    // from the base and exist when this constructor runs, so only their statements are filled in.
    ListaTeste5()
    {
        setObjectName(QStringLiteral("F_ListaTeste5"));
        MainTable->setSqlText(QString::fromLatin1(kTeste));
        UPD_MainTable.setInsertSql({QStringLiteral("INSERT INTO TORVA.TESTE_REGISTRO (ID, NOME) VALUES (:ID, :NOME)")});
    }
};

// Walks the dataset from first to last and leaves the cursor at the end, so a caller that needs a
// current record must position it again.
QStringList names(platform::data::Dataset& ds)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(QStringLiteral("NOME"))->asString();
    return out;
}

} // namespace

// ---- the plain windows and the Enter rules ----

class PlainForms : public ::testing::Test {};

// No database fixture is needed here, since the windows get either no dataset or one held in
// memory.
TEST_F(PlainForms, TextsFlagsAndExit)
{
    // Cleared first, so that the later check proves that activating the window set it, not an
    // earlier test.
    vFormCriado = false;
    {
        PlainScreen<TF_Single_Form5> f5(nullptr);
        EXPECT_EQ(f5.windowTitle(), QStringLiteral("<Inserir um Título>"));
        EXPECT_EQ(f5.B_Sair->text(), QStringLiteral("&Sair"));
        EXPECT_EQ(f5.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
        EXPECT_EQ(f5.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        basetest::activate(f5);
        EXPECT_TRUE(vFormCriado);
        EXPECT_EQ(vNomeFormAtivo, QStringLiteral("F_Plain"));
        // "Sair" of the form's pop-up menu, opened with a right click on its bar (Esc alone would close any
        // dialog).
        screentest::rightClick(f5.B_Sair, f5.B_Sair->rect().center());
        screentest::chooseMenuItem(f5.Sair1);
        EXPECT_FALSE(f5.isVisible());
    }
    // The older base has its texts in Spanish, where TF_Single_Form5 has them in Portuguese. Here
    // the window is closed through its button instead of the menu.
    PlainScreen<TF_Single_Form> f(nullptr);
    EXPECT_EQ(f.B_Sair->toolTip(), QStringLiteral("Cerra la pantalla"));
    EXPECT_EQ(f.Sair1->text(), QStringLiteral("&Salir"));
    basetest::activate(f);
    screentest::click(f.B_Sair);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PlainForms, EnterRules)
{
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("A"), platform::data::FieldType::String, 5);
    ds.addColumn(QStringLiteral("B"), platform::data::FieldType::String, 5);
    ds.createDataset();
    // One empty row is enough: it gives the grid cells to move between, and columns A and B have
    // the indexes 0 and 1.
    ds.append();
    ds.post();

    PlainScreen<TF_Single_Form5> f5(&ds);
    basetest::activate(f5);
    f5.memo->setFocus();
    basetest::press(f5.memo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(f5.memo->hasFocus()) << "TF_Single_Form5 leaves Enter to a memo";
    EXPECT_TRUE(f5.memo->toPlainText().contains(u'\n'));
    f5.grid->setFocus();
    // Starts in the last column, so Enter cannot go further right: from 1 it has to wrap to 0
    // while the grid keeps the focus.
    f5.grid->setCurrentIndex(f5.grid->model()->index(0, 1));
    basetest::press(f5.grid, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(f5.grid->currentIndex().column(), 0) << "a data grid moves to the next column and wraps";
    // The first window is closed before the second one is activated, so the focus checks below
    // concern one window only.
    f5.close();

    PlainScreen<TF_Single_Form> f(&ds);
    basetest::activate(f);
    f.memo->setFocus();
    basetest::press(f.memo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(f.grid->hasFocus()) << "TF_Single_Form moves on from a memo";
    // The Enter that moved the focus must not also leave a line break in the memo.
    EXPECT_TRUE(f.memo->toPlainText().isEmpty());
}

// ---- the list screens ----

class Listas : public BaseTest {
protected:
    void SetUp() override
    {
        // The rows get the IDs 1 Carla, 2 Ana and 3 Bruno. The names are out of order on purpose
        // of the comparison: by ID, by name ascending and by name descending give three different
        // lists.
        BaseTest::SetUp();
        testTable({QStringLiteral("Carla"), QStringLiteral("Ana"), QStringLiteral("Bruno")});
    }
};

TEST_F(Listas, EntryGrid2Rights)
{
    const struct {
        bool noInsert, noUpdate;
        const char* altera;
    } cases[] = {{false, true, "&Visualiza"}, {true, false, "&Altera"}, {false, false, "&Altera"}};
    for (const auto& c : cases) {
        // The rights are set before the screen is built, and a new screen is made for each case,
        // so no button state carries over.
        rights(c.noInsert, c.noUpdate, false);
        ListaTeste2 lista;
        basetest::activate(lista);
        // Without the right to update, the button stays enabled but its caption changes to
        // viewing, since the record can still be opened read-only.
        EXPECT_EQ(lista.B_Altera->text(), QString::fromUtf8(c.altera));
        EXPECT_TRUE(lista.B_Altera->isEnabled());
        EXPECT_EQ(lista.B_Novo->isEnabled(), !c.noInsert);
        EXPECT_EQ(lista.Novo1->isEnabled(), !c.noInsert);
        EXPECT_FALSE(lista.B_Print->isEnabled()) << "until a descendant enables it";
        EXPECT_TRUE(lista.MainTable->isActive());
        EXPECT_EQ(lista.MainTableFiltro, lista.MainTable);
        EXPECT_EQ(lista.GetSQLPrincipal(), QString::fromLatin1(kTeste));
        EXPECT_EQ(vNomeFormAtivo, QStringLiteral("F_ListaTeste2"));
    }
}

TEST_F(Listas, EntryGrid2TitleSort)
{
    ListaTeste2 lista;
    basetest::activate(lista);
    Query& q = *lista.Q_Teste;
    const int nome = lista.DBGrid1->columnOf(QStringLiteral("NOME"));
    // The first click wraps the original statement in a subquery and adds the marker and the ORDER
    // BY line. Sorting outside the subquery leaves the inner text as the descendant wrote it.
    screentest::clickColumnTitle(lista.DBGrid1, nome);
    EXPECT_EQ(q.sql(), (QStringList{QStringLiteral("SELECT * FROM (SELECT ID, NOME FROM TORVA.TESTE_REGISTRO) X"),
                                    QStringLiteral("/* Clausula ORDER BY */"),
                                    QStringLiteral("ORDER BY \"NOME\" ASC /* ORDER ASC */")}));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    // The remembered order is the quoted field alone, without the direction.
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));

    // A second click on the same title turns the direction round. The statement still has three
    // lines, so the old ORDER BY was replaced and the subquery was not wrapped a second time.
    screentest::clickColumnTitle(lista.DBGrid1, nome);
    EXPECT_EQ(q.sql().size(), 3);
    EXPECT_EQ(q.sql().last(), QStringLiteral("ORDER BY \"NOME\" DESC /* ORDER DESC */"));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("Carla"), QStringLiteral("Bruno"), QStringLiteral("Ana")}));

    // Another column starts at ASC again, although the last sort was descending.
    screentest::clickColumnTitle(lista.DBGrid1, lista.DBGrid1->columnOf(QStringLiteral("ID")));
    EXPECT_EQ(q.sql().last(), QStringLiteral("ORDER BY \"ID\" ASC /* ORDER ASC */"));
    EXPECT_EQ(names(q), (QStringList{QStringLiteral("Carla"), QStringLiteral("Ana"), QStringLiteral("Bruno")}));

    // Called directly, this function writes the field with no direction and no direction comment.
    // It works on the statement already wrapped by the clicks, and the first line must still hold
    // a single subquery.
    CliqueTituloGrid(lista.DBGrid1, q.fieldByName(QStringLiteral("NOME")));
    EXPECT_EQ(q.sql().last(), QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(q.sql().first(), QStringLiteral("SELECT * FROM (SELECT ID, NOME FROM TORVA.TESTE_REGISTRO) X"));
}

TEST_F(Listas, EntryGrid2FilterRunsTheFilterDialog)
{
    ListaTeste2 lista;
    basetest::activate(lista);
    Query& q = *lista.Q_Teste;
    basetest::Script script;

    // Cancelled: the statement stays.
    script.modal(int(platform::ui::Answer::Cancel));
    screentest::click(lista.B_Filtro);
    EXPECT_EQ(script.last().text, QStringLiteral("TF_FiltroGlobal"));
    EXPECT_TRUE(lista.ULTIMO_CRITERIO_Filtro.isEmpty());
    EXPECT_EQ(q.sqlText(), QString::fromLatin1(kTeste));

    // The cast relies on the order of the script: the second window is the filter dialog again,
    // the same kind whose name was checked after the first. The handler returns the result that
    // B_OK left in the dialog.
    script.modal([](QDialog& dialog) {
        auto& filtro = static_cast<TF_FiltroGlobal&>(dialog);
        filtro.MemoWhere->setPlainText(QStringLiteral("NOME = 'Ana'"));
        screentest::click(filtro.B_OK);
        return filtro.modalResult();
    });
    // Clicking a row first puts the focus inside the list, so that Ctrl+F reaches this window's
    // shortcut.
    screentest::clickRow(lista.DBGrid1, 0);
    screentest::pressShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(names(q), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(lista.GetCriterioFiltro(), QStringLiteral("NOME = 'Ana'"));
    EXPECT_TRUE(lista.ULTIMA_CONDICAO_EXTRA.isEmpty());

    // Applied unseen, with an extra condition that is kept beside the criterion.
    lista.AplicaFiltro(QStringLiteral("ID > 2"));
    // Still two windows, the cancelled and the confirmed dialog: AplicaFiltro with a condition
    // asks nothing.
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_EQ(lista.ULTIMA_CONDICAO_EXTRA, QStringLiteral("ID > 2"));
    EXPECT_EQ(lista.GetCriterioFiltro(), QStringLiteral("NOME = 'Ana'"));
    // Ana has ID 2, so "ID > 2" together with the kept criterion finds no row.
    EXPECT_TRUE(names(q).isEmpty());
    // The new condition replaces the former one instead of joining it. With "ID > 2" still in
    // force the list would stay empty; with "ID > 1" alone beside the criterion, Ana with ID 2 is
    // found.
    lista.AplicaFiltro(QStringLiteral("ID > 1"));
    EXPECT_EQ(names(q), QStringList{QStringLiteral("Ana")});
}

TEST_F(Listas, EntryGrid2RecordRefresh)
{
    ListaTeste2 lista;
    basetest::activate(lista);
    Query& q = *lista.Q_Teste;
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));
    // Changes the row behind the query's back, so q still holds "Ana" until the refresh reads the
    // record again by its key.
    fx.session().execSql(QStringLiteral("UPDATE TORVA.TESTE_REGISTRO SET NOME = 'Ana Paula' WHERE ID = 2"));
    lista.AtualizaValueFields(QStringLiteral("ID"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana Paula"));
    // The refreshed value counts as read from the table, not as an edit waiting to be saved.
    EXPECT_FALSE(q.updatesPending());
    // The refresh must leave the screen's own UPDATE in the update object, or the next save of
    // this list would run something else.
    EXPECT_EQ(lista.Upd_Teste.modifySql().value(0).left(6), QStringLiteral("UPDATE"));
    EXPECT_TRUE(lista.Upd_Teste.modifySql().value(0).contains(QLatin1String("TESTE_REGISTRO")));
    // The argument is used as a field name, so text that is more than a name has to be refused
    // with an exception instead of ending up in a statement.
    EXPECT_THROW(lista.AtualizaValueFields(QStringLiteral("ID = ID; --")), std::exception);
}

TEST_F(Listas, EntryGrid5TableViewSortFlips)
{
    ListaTeste5 lista;
    auto* view = new DataGrid(&lista);
    view->setDataset(lista.MainTable);
    // The grid is made by the test and not by the screen, so it has to be bound to the title sort
    // here, before the first click.
    lista.bindTitleClick(view);
    basetest::activate(lista);
    const int nome = view->columnOf(QStringLiteral("NOME"));
    screentest::clickColumnTitle(view, nome);
    // TF_EntryGrid5 writes the direction without the trailing comment that TF_EntryGrid2 adds, so
    // the two lists are compared with different texts.
    EXPECT_EQ(lista.MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    EXPECT_EQ(names(*lista.MainTable),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    screentest::clickColumnTitle(view, nome);
    EXPECT_EQ(lista.MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" DESC"));
    // Two sorts have run by now; a marker added on each of them would be counted twice.
    EXPECT_EQ(lista.MainTable->sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
    EXPECT_EQ(names(*lista.MainTable).first(), QStringLiteral("Carla"));
}

TEST_F(Listas, EntryGrid2EnterAlwaysMovesOn)
{
    ListaTeste2 lista;
    basetest::activate(lista);
    lista.DBGrid1->setFocus();
    // Starts in column 0 with NOME still to its right. Where TF_Single_Form5 would step to the
    // next column, this list leaves the grid for the next control.
    lista.DBGrid1->setCurrentIndex(lista.DBGrid1->model()->index(0, 0));
    basetest::press(lista.DBGrid1, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(lista.Edit1->hasFocus());
}

TEST_F(Listas, EntryGrid5ButtonsFollowTheRows)
{
    // The buttons that need a record can only be seen disabled on an empty list, so the three rows
    // of the fixture are removed first.
    fx.execScript(QStringLiteral("DELETE FROM TORVA.TESTE_REGISTRO"));
    // The second pass expects an empty list again, so the row posted in the first pass must stay
    // in the cache and not reach the table.
    for (const bool noDelete : {false, true}) {
        rights(false, false, noDelete);
        ListaTeste5 lista;
        basetest::activate(lista);
        for (QToolButton* b : {lista.B_Altera, lista.B_Exclui, lista.B_Print})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QAction* a : {lista.Altera1, lista.Exclui1, lista.Imprime1})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_TRUE(lista.B_Novo->isEnabled());

        lista.MainTable->append();
        lista.MainTable->fieldByName(QStringLiteral("ID"))->setAsInteger(9);
        lista.MainTable->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Nova"));
        lista.MainTable->post();
        // Posting a row is enough to enable the buttons, with no reopening of the list. Deleting
        // also needs the right, so with noDelete true B_Exclui stays disabled although there is a
        // row.
        EXPECT_TRUE(lista.B_Altera->isEnabled());
        EXPECT_TRUE(lista.B_Print->isEnabled());
        EXPECT_EQ(lista.B_Exclui->isEnabled(), !noDelete);
        EXPECT_EQ(lista.Exclui1->isEnabled(), lista.B_Exclui->isEnabled());
        EXPECT_TRUE(lista.Altera1->isEnabled());
        EXPECT_TRUE(lista.Q_Criterio_Filtro2->isActive());
        lista.close();
        EXPECT_FALSE(lista.Q_Criterio_Filtro2->isActive()) << "closed with the form";
    }
}

TEST_F(Listas, EntryGrid5TextsPerLanguage)
{
    // One list is kept through the three languages, which shows that an existing screen changes
    // its texts when the language is switched.
    ListaTeste5 lista;
    const struct {
        int language;
        const char* localiza;
        const char* sair;
    } cases[] = {{2, "En&contra", "&Salir"}, {3, "&Find", "E&xit"}, {1, "&Localiza", "&Sair"}};
    // The dispatcher is a single shared instance. Language 1 comes last, so the tests that follow
    // find the Portuguese texts.
    for (const auto& c : cases) {
        platform::i18n::LanguageDispatcher::instance().setLanguage(c.language);
        EXPECT_EQ(lista.B_Localiza->text(), QString::fromUtf8(c.localiza));
        EXPECT_EQ(lista.Sair1->text(), QString::fromUtf8(c.sair));
    }
}

TEST(OrdenacaoSql, MarkerRules)
{
    const QString order = QStringLiteral("/* Clausula ORDER BY */");
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const struct {
        QStringList in;
        // Whether a missing WHERE marker is added when the ORDER BY marker is already there. The
        // fourth case passes false and gets none; the fifth also passes false but has no markers
        // at all, and there both are added.
        bool whereSeFaltar;
        QStringList out;
    } cases[] = {
        {{QStringLiteral("SELECT 1")},
         true,
         {QStringLiteral("SELECT 1"), where, order, QStringLiteral("ORDER BY \"A\"")}},
        {{QStringLiteral("SELECT 1"), where, order, QStringLiteral("ORDER BY \"B\"")},
         true,
         {QStringLiteral("SELECT 1"), where, order, QStringLiteral("ORDER BY \"A\"")}},
        // a marker on the first line stays; a second one is added
        {{order, QStringLiteral("SELECT 1")},
         true,
         {order, QStringLiteral("SELECT 1"), where, order, QStringLiteral("ORDER BY \"A\"")}},
        {{QStringLiteral("SELECT 1"), order, QStringLiteral("ORDER BY X")},
         false,
         {QStringLiteral("SELECT 1"), order, QStringLiteral("ORDER BY \"A\"")}},
        {{QStringLiteral("SELECT 1")},
         false,
         {QStringLiteral("SELECT 1"), where, order, QStringLiteral("ORDER BY \"A\"")}},
    };
    for (const auto& c : cases) {
        // The function changes the list in place, so it works on a copy and c.in stays whole for
        // the failure message. The empty third argument is the direction, hence no ASC or DESC in
        // the results.
        QStringList sql = c.in;
        base::OrdenaSqlPorMarcador(sql, QStringLiteral("A"), QString(), c.whereSeFaltar);
        EXPECT_EQ(sql, c.out) << c.in.join(u'|').toStdString();
    }
    // A quote inside the name is doubled, as SQL requires in a quoted identifier: A"B becomes
    // "A""B" and cannot end the name early.
    EXPECT_EQ(base::campoEntreAspas(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

// ---- the accounting-inconsistency list, through the error window ----

class Inconsistencias : public BaseTest {
protected:
    // Adds one pending inconsistency. The day goes in as a number of days, and the values are
    // passed as parameters; document and error text are the same for each row.
    void pending(int empresa, double dia, const char* chave, const char* especie)
    {
        platform::data::Params p;
        p.add(QStringLiteral("E")).setAsInteger(empresa);
        p.add(QStringLiteral("D")).setAsFloat(dia);
        p.add(QStringLiteral("C")).setAsString(QString::fromLatin1(chave));
        p.add(QStringLiteral("S")).setAsString(QString::fromLatin1(especie));
        fx.session().execSql(QStringLiteral("INSERT INTO temp.SUITEDB__INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, "
                                            "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:E, :D, :C, :S, 'DOC', "
                                            "'Conta contábil não encontrada')"),
                             p);
    }
};

TEST_F(Inconsistencias, TheErrorWindowOpensTheList)
{
    ListaInconsistencias lista;
    // The error window finds the list through this link, so it has to be set before the error is
    // raised. lista is declared first and lives until the end of the test.
    frame::links().inconsistencyScreen = &lista;
    fx.insert(QStringLiteral("TORVA_FIS.EMPRESA"),
              {{QStringLiteral("CODIGO_EMPRESA"), 1},
               {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Quillora Alimentos")}});
    const double hoje = platform::data::toDays(QDate(2026, 3, 10));
    // Inserted in the reverse of the expected order: K3 is a day later than the others, and K1 and
    // K2 share a day. The list must therefore sort the rows itself to show K1, K2, K3.
    pending(1, hoje + 1, "K3", "NF");
    pending(1, hoje, "K2", "NF");
    pending(1, hoje, "K1", "CT");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));

    Script script;
    script.modal([&](QDialog& dialog) {
        // A cast to a reference throws if another window was opened, so the test cannot go on with
        // the wrong one.
        auto& f = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(dialog);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QStringList chaves;
        for (int row = 0; row < f.cxGrid1->rowCountInView(); ++row)
            chaves << f.cxGrid1->cellText(row, QStringLiteral("CHAVE"));
        EXPECT_EQ(chaves, (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}));
        EXPECT_EQ(f.cxGrid1->summaryText(0), QStringLiteral("Total:3"));
        EXPECT_EQ(f.sEmpresaContabil, QStringLiteral("QUILLORA ALIMENTOS"));
        // Both ends of the period are the server's current day, not the days of the pending rows,
        // which are in March 2026.
        const QString dia = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(f.sPeriodoContabil, dia + QStringLiteral(" a ") + dia);
        // Sends the print to a PDF file, so the test needs no real printer and can check
        // afterwards that something was printed.
        f.Printer->setOutputFormat(QPrinter::PdfFormat);
        f.Printer->setOutputFileName(pdf);
        screentest::click(f.B_Imprime);
        EXPECT_EQ(f.pplbEmpresa->caption, QStringLiteral("QUILLORA ALIMENTOS"));
        EXPECT_EQ(f.pplbPeriodo->caption, f.sPeriodoContabil);
        EXPECT_GE(f.Relatorio.pageCount(), 1);
        return int(platform::ui::Answer::Cancel);
    });
    // guard() catches the exception and hands it to the error handling. With CTB_ONLINE in its
    // text the list opens in place of the usual error window, so only one window is scripted.
    platform::ui::guard([] { throw std::runtime_error("ORA-20001: Erro CTB_ONLINE na contabilização"); });
    EXPECT_EQ(script.shown().size(), 1) << "the list, and no preview or other box";
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
    EXPECT_TRUE(QFile::exists(pdf)) << "printed straight to the printer";
    EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia) << "released";
}

TEST_F(PlainForms, FormKeyPressSeesKeysFirst)
{
    struct F9Screen : PlainScreen<TF_Single_Form5> {
        F9Screen() : PlainScreen<TF_Single_Form5>(nullptr) {}
        // Returning true keeps the key from going any further; false lets it through to the
        // focused control. F9 is counted and stopped, while the letters a and b pass through here
        // and still reach the edit.
        bool FormKeyPress(QKeyEvent* Key) override
        {
            if (Key->key() != Qt::Key_F9)
                return false;
            ++f9;
            return true;
        }
        int f9 = 0;
    } f;
    basetest::activate(f);
    f.edit->setFocus();
    basetest::press(f.edit, Qt::Key_F9);
    basetest::type(f.edit, QStringLiteral("ab"));
    EXPECT_EQ(f.f9, 1);
    EXPECT_EQ(f.edit->text(), QStringLiteral("ab"));
}
