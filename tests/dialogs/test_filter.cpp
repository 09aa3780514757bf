// The filter dialogs on a screen's query: the free criterion with its sort list, and the criteria rows.
#include "DialogsFixture.h"

#include "base/FiltroRunners.h"
#include "base/TF_EntryGrid2.h"
#include "base/TF_FiltroGlobal.h"
#include "base/TF_FiltroGlobal2.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using platform::ui::Answer;
using screentest::click;

namespace {

// A number, a text and a date column, so that quoting and date conversion can both be tried. There
// is no ORDER BY, which leaves the sort clause to the dialog.
const QString kTela = QStringLiteral("SELECT CODIGO, NOME, NASCIMENTO FROM TORVA.PESSOA_TESTE");

// Picks a list entry by its exact text and makes it both current and selected. The ASSERT leaves
// this helper but not the calling test, which goes on and fails at its next check.
void seleciona(QListWidget* lista, const QString& texto)
{
    const QList<QListWidgetItem*> achados = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << texto.toStdString();
    lista->setCurrentItem(achados.first());
    achados.first()->setSelected(true);
}

} // namespace

// Plays the list screen for TF_FiltroGlobal: an open query and a dialog that knows the query's
// base statement. Filtro() hands back a statement and leaves the query alone, so a test passes the
// result to aplica() before it looks at the rows.
class FiltroGlobalTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        mainTable = tela({kTela});
        mainTable->open();
        // A new dialog per test, so no criterion or sort entry is left from the one before.
        dialogo = std::make_unique<TF_FiltroGlobal>();
        // The statement that the filter is wrapped around. A test that opens another statement has
        // to replace this one too.
        dialogo->SQL_MAINTABLE = kTela;
    }
    void TearDown() override
    {
        // The dialog goes before the query it has worked on, and both go before the base class
        // takes down the fixture.
        dialogo.reset();
        mainTable.reset();
        DialogsTest::TearDown();
    }
    // Applies a returned statement as the list screen does.
    void aplica(const QString& comando)
    {
        // The text is exchanged while the query is closed; reopening it then fetches the rows of
        // the new statement.
        mainTable->close();
        mainTable->setSqlText(comando);
        mainTable->open();
    }

    std::unique_ptr<platform::data::Query> mainTable;
    std::unique_ptr<TF_FiltroGlobal> dialogo;
};

TEST_F(FiltroGlobalTest, PeriodoOnADateColumnGivesFebruaryOnly)
{
    script.modal([&](QDialog&) {
        seleciona(dialogo->ListFieldWhere, "NASCIMENTO");
        // Two prompts are answered in the order they appear: the start of the period, then its
        // end.
        script.input("01/02/2024").input("29/02/2024");
        click(dialogo->B_Periodo);
        EXPECT_EQ(dialogo->MemoWhere->toPlainText(),
                  " \"NASCIMENTO\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', "
                  "'DD-MM-YYYY')");
        click(dialogo->B_OK);
        return 0;
    });
    // With false the dialog is shown and the queued handler runs; the sort test passes true to get
    // a statement without a dialog.
    const QString comando = dialogo->Filtro(mainTable.get(), false);
    // The blank that starts the criterion in MemoWhere is gone here: the column follows the
    // bracket directly.
    EXPECT_TRUE(comando.startsWith("SELECT * FROM ( \n" + kTela + "\n) X\n where (\"NASCIMENTO\" BETWEEN"))
        << comando.toStdString();
    aplica(comando);
    EXPECT_EQ(coluna(*mainTable), (QStringList{"2", "3"}));
}

TEST_F(FiltroGlobalTest, AnImpossibleFirstDateAsksNoSecondValue)
{
    script.modal([&](QDialog&) {
        seleciona(dialogo->ListFieldWhere, "NASCIMENTO");
        // One input and one OK are queued. The bad date must stop the action before the prompt for
        // the second value, for which nothing is queued.
        script.input("31/02/2024").answer(Answer::Ok);
        click(dialogo->B_Periodo);
        EXPECT_EQ(script.last().text, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Error);
        EXPECT_TRUE(dialogo->MemoWhere->toPlainText().isEmpty());
        return int(Answer::Cancel);
    });
    // A cancelled dialog returns the statement the query already has, so a caller can apply the
    // result without losing anything.
    EXPECT_EQ(dialogo->Filtro(mainTable.get(), false), mainTable->sqlText());
}

TEST_F(FiltroGlobalTest, ValueButtonsQuoteTextsAndDoubleTheirApostrophes)
{
    script.modal([&](QDialog&) {
        script.answer(Answer::Ok); // the error reaches the error handler
        click(dialogo->B_Contendo);
        EXPECT_EQ(script.last().text, "Nenhum campo foi selecionado !");
        // This button prompts for the value before it checks the column, so an input and an OK are
        // both used up. B_Contendo above stops at its message without a prompt.
        script.input("D'AVILA").answer(Answer::Ok);
        click(dialogo->B_Igual); // no column chosen yet
        EXPECT_EQ(script.last().text, "Selecione um campo disponível!");
        seleciona(dialogo->ListFieldWhere, "NOME");
        script.input("D'AVILA");
        click(dialogo->B_Igual);
        EXPECT_EQ(script.last().caption, "Valor igual a");
        click(dialogo->B_OU);
        // The value is trimmed, its apostrophe doubled and the wildcard added at the end: \" d'á
        // \" becomes 'd''á%'.
        script.input(" d'á ");
        click(dialogo->B_Iniciado);
        EXPECT_EQ(dialogo->MemoWhere->toPlainText(), " \"NOME\" = 'D''AVILA' OR  \"NOME\" like 'd''á%'");
        click(dialogo->B_OK);
        return 0;
    });
    aplica(dialogo->Filtro(mainTable.get(), false));
    // Row 2 meets the first condition. Row 5, D'ÁVILA RAMOS, is not found by the second, because
    // the pattern is in small letters.
    EXPECT_EQ(coluna(*mainTable), (QStringList{"2"}));
}

// A criterion the database refuses, typed as a user does: an error box with OK says so, the database's own
// message after it; the dialog stays open and the screen keeps its statement and rows.
TEST_F(FiltroGlobalTest, AnInvalidCriterionKeepsTheDialogAndTheScreen)
{
    // Both refused criteria must give back exactly this statement.
    const QString antes = mainTable->sqlText();
    const struct {
        const char* criterio;
        const char* banco; // in the database's message
    } casos[] = {{"NOME = = 1", "syntax error"}, {"XYZ = 1", "no such column: XYZ"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.criterio);
        script.modal([&](QDialog& dialog) {
            screentest::activate(dialog);
            screentest::typeInto(dialogo->MemoWhere, QString::fromUtf8(c.criterio));
            script.answer(Answer::Ok);
            click(dialogo->B_OK);
            const platform::ui::ShownDialog& caixa = script.last();
            // The fixed part of the message. What follows it is the database's own text, so mid()
            // below cuts this part off and searches the rest.
            const QString texto =
                QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
            EXPECT_TRUE(caixa.text.startsWith(texto)) << caixa.text.toStdString();
            EXPECT_TRUE(caixa.text.mid(texto.size()).contains(QString::fromUtf8(c.banco))) << caixa.text.toStdString();
            EXPECT_EQ(caixa.kind, platform::ui::MsgKind::Error);
            EXPECT_EQ(caixa.buttons, platform::ui::MsgButtons::Ok);
            EXPECT_EQ(caixa.caption, platform::ui::defaultCaption(platform::ui::MsgKind::Error));
            EXPECT_TRUE(dialog.isVisible());
            click(dialogo->B_Cancela);
            // B_Cancela has set the result, which is passed on so that the run ends as cancelled
            // and Filtro() returns the old statement.
            return dialogo->modalResult();
        });
        EXPECT_EQ(dialogo->Filtro(mainTable.get(), false), antes);
        // Zero shows that the queued OK was really used by the error box and can't answer a dialog
        // of the next case.
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(mainTable->recordCount(), 5);
    }
}

TEST_F(FiltroGlobalTest, DescendingSortOnANameWithABlank)
{
    // The alias contains a blank, so it works in the ORDER BY clause only when it is quoted.
    const QString sql = "SELECT CODIGO, NOME \"Nome Completo\" FROM TORVA.PESSOA_TESTE";
    dialogo->SQL_MAINTABLE = sql;
    aplica(sql);
    // Goes into the WHERE part although no criterion is typed, as the expected statement shows.
    dialogo->CONDICAO_EXTRA = "CODIGO > 1";
    script.modal([&](QDialog&) {
        QTabBar* paginas = dialogo->PageControl1->tabBar();
        // The sort controls are on a tab page of their own, which has to be in front before they
        // can be clicked.
        QTest::mouseClick(paginas, Qt::LeftButton, {},
                          paginas->tabRect(dialogo->PageControl1->indexOf(dialogo->TabClassificacao)).center());
        seleciona(dialogo->ListFieldOrder, "Nome Completo");
        click(dialogo->ckDesc);
        click(dialogo->B_Adiciona);
        // The list is written as comma text, where an entry with blanks is quoted as a whole,
        // direction included. In the statement the quotes enclose just the column: \"Nome
        // Completo\" desc.
        EXPECT_EQ(dialogo->ordemCommaText(), "\"Nome Completo desc\"");
        return int(Answer::Cancel);
    });
    // The cancelled run's result is dropped; it serves to fill the sort list. The list stays in
    // the dialog, and the next call builds the clause from it.
    dialogo->Filtro(mainTable.get(), false);
    const QString comando = dialogo->Filtro(mainTable.get(), true);
    EXPECT_TRUE(comando.endsWith("\n where (CODIGO > 1)\n/* Clausula ORDER BY */\n order by \"Nome Completo\" desc"))
        << comando.toStdString();
    aplica(comando);
    // CODIGO > 1 drops row 1. The sort compares letter codes, so in descending order \"Bruno
    // Lima\" (3) comes before \"BRUNO COSTA\" (4): a small r ranks above a capital R.
    EXPECT_EQ(coluna(*mainTable), (QStringList{"5", "2", "3", "4"}));
}

TEST_F(FiltroGlobalTest, TheListScreensRunnerKeepsTheScreensParameters)
{
    const QString sql = "SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE WHERE CODIGO >= :MINIMO";
    aplica(sql);
    mainTable->close();
    mainTable->paramByName("MINIMO").setAsInteger(2);
    mainTable->open();
    base::FiltroGlobalPedido pedido;
    pedido.query = mainTable.get();
    pedido.sqlInicial = sql;
    pedido.criterio = "NOME LIKE 'B%'";
    pedido.orderBy = "CODIGO";
    // No dialog is shown: the criterion and the sort given in the request are used as they are.
    pedido.mostrar = false;
    const base::FiltroGlobalResposta resposta = base::runFiltroGlobal(pedido);
    EXPECT_EQ(resposta.criterio, "NOME LIKE 'B%'");
    EXPECT_EQ(resposta.orderBy, "CODIGO");
    // The wrapped statement still contains :MINIMO, so its value has to travel back with the text.
    ASSERT_EQ(resposta.params.count(), 1);
    EXPECT_EQ(resposta.params[0].asInteger(), 2);
    aplica(resposta.sql);
    mainTable->close();
    // The returned values are assigned while the query is closed and take effect on reopening.
    // MINIMO = 2 and B% together leave rows 3 and 4.
    mainTable->params().assignValues(resposta.params);
    mainTable->open();
    EXPECT_EQ(coluna(*mainTable), (QStringList{"3", "4"}));
}

// Plays a screen for TF_FiltroGlobal2, whose Filtro() changes the query itself instead of
// returning a text. The statement has marker comments where the dialog works and a parameter of
// the screen's own, which must survive each filter. Criteria are rows of the dialog's Q_Criterio
// dataset.
class FiltroCriteriosTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The WHERE part belongs at the first marker. The second marker and the ORDER BY after it
        // must stay at the end of the text.
        mainTable = tela({"SELECT * FROM (SELECT CODIGO, NOME, NASCIMENTO FROM TORVA.PESSOA_TESTE "
                          "WHERE CODIGO >= :MINIMO) X",
                          "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO"});
        // Set before opening; with 1 the screen's own condition lets the five rows through.
        mainTable->paramByName("MINIMO").setAsInteger(1);
        mainTable->open();
    }
    void TearDown() override
    {
        mainTable.reset();
        DialogsTest::TearDown();
    }
    // Adds and posts one criteria row directly, without the grid. The values are written after the
    // operator, so they are stored even where the operator takes none. By default the connector is
    // E and there is no second value.
    static void criterio(TF_FiltroGlobal2& f, const QString& campo, const QString& operador, const QString& v1,
                         const QString& v2 = {}, const QString& conector = "E")
    {
        f.Q_Criterio->append();
        f.Q_Criterio->fieldByName("CONECTOR")->setAsString(conector);
        f.Q_Criterio->fieldByName("CAMPO")->setAsString(campo);
        f.Q_Criterio->fieldByName("OPERADOR")->setAsString(operador);
        f.Q_Criterio->fieldByName("VALOR1")->setAsString(v1);
        f.Q_Criterio->fieldByName("VALOR2")->setAsString(v2);
        f.Q_Criterio->post();
    }
    // Counts the parameters the filter has added, told apart by their name prefix, so that MINIMO
    // is left out.
    int parametrosDoCriterio() const
    {
        int n = 0;
        for (const QString& nome : mainTable->params().names())
            n += nome.startsWith("FILTRO_CRITERIO_") ? 1 : 0;
        return n;
    }

    std::unique_ptr<platform::data::Query> mainTable;
};

TEST_F(FiltroCriteriosTest, EachOperatorBindsItsValues)
{
    struct Caso {
        const char* campo;
        const char* operador;
        const char* v1;
        const char* v2;
        QStringList codigos;
        int parametros;
    };
    // A list such as \"1, 2, 5\" is split and bound as three parameters. The two dates of ENTRE
    // are written into the text as TO_DATE calls and NULO has no value, so both add none.
    const Caso casos[] = {
        {"CODIGO", "DENTRO", "1, 2, 5", "", {"1", "2", "5"}, 3},
        {"NOME", "CONTENDO", "D'ÁVILA", "", {"5"}, 1},
        {"NOME", "DENTRO", "'D''AVILA', 'ANA SOUZA'", "", {"1"}, 2},
        {"NASCIMENTO", "ENTRE", "01/02/2024", "29/02/2024", {"2", "3"}, 0},
        {"NOME", "INICIADO", "BRUNO", "", {"4"}, 1},
        {"NOME", "FINALIZADO", "Lima", "", {"3"}, 1},
        {"CODIGO", "MAIOR IGUAL", "4", "", {"4", "5"}, 1},
        {"NOME", "NULO", "", "", {}, 0},
    };
    for (const Caso& c : casos) {
        // The dialog is new for each case but the query is not, so each filter has to replace the
        // WHERE part of the case before.
        TF_FiltroGlobal2 f;
        criterio(f, c.campo, c.operador, c.v1, c.v2);
        script.modal([&](QDialog&) {
            click(f.B_OK);
            return 0;
        });
        f.Filtro(mainTable.get());
        EXPECT_TRUE(f.OK) << c.operador;
        EXPECT_EQ(coluna(*mainTable), c.codigos) << c.operador << mainTable->sqlText().toStdString();
        EXPECT_EQ(parametrosDoCriterio(), c.parametros) << c.operador;
        // Changing the statement's text must not lose the value the screen has set.
        EXPECT_EQ(mainTable->paramByName("MINIMO").asInteger(), 1);
        EXPECT_TRUE(mainTable->sqlText().endsWith("/* Clausula ORDER BY */\nORDER BY CODIGO"));
    }
    // The query still holds the last case here, the one with NULO.
    EXPECT_TRUE(mainTable->sqlText().contains("\nWHERE \n  \"NOME\" IS NULL \n"));
}

TEST_F(FiltroCriteriosTest, DatesConnectorsAndTheValueBoxes)
{
    TF_FiltroGlobal2 f;
    script.modal([&](QDialog&) {
        click(f.NavInsere); // a new row: E, the first column, IGUAL
        EXPECT_EQ(f.Q_Criterio->fieldByName("CONECTOR")->asString(), "E");
        EXPECT_EQ(f.Q_Criterio->fieldByName("CAMPO")->asString(), "CODIGO");
        EXPECT_EQ(f.Q_Criterio->fieldByName("OPERADOR")->asString(), "IGUAL");
        f.Q_Criterio->fieldByName("CAMPO")->setAsString("NASCIMENTO");
        f.Q_Criterio->fieldByName("OPERADOR")->setAsString("ENTRE");
        f.Q_Criterio->fieldByName("VALOR1")->setAsString("01/02/2024");
        f.Q_Criterio->fieldByName("VALOR2")->setAsString("29/02/2024");
        // Column 4 holds the second value, which ENTRE needs; for other operators it can be
        // locked, as the NULO row shows.
        EXPECT_FALSE(f.DBCtrlGrid1->datasetModel()->column(4).readOnly);
        f.Q_Criterio->post();
        criterio(f, "NOME", "NULO", "x", "y", "OU");
        // The row holds x and y despite its operator. Setting NULO again in edit mode is what
        // clears both values and locks both boxes.
        f.Q_Criterio->edit();
        f.Q_Criterio->fieldByName("OPERADOR")->setAsString("NULO");
        EXPECT_TRUE(f.Q_Criterio->fieldByName("VALOR1")->isNull());
        EXPECT_TRUE(f.Q_Criterio->fieldByName("VALOR2")->isNull());
        EXPECT_TRUE(f.DBCtrlGrid1->datasetModel()->column(3).readOnly);
        EXPECT_TRUE(f.DBCtrlGrid1->datasetModel()->column(4).readOnly);
        f.Q_Criterio->post();
        click(f.B_OK);
        return 0;
    });
    f.Filtro(mainTable.get());
    // The first row's connector is left out, as nothing stands before it; OU in the second row
    // becomes OR.
    EXPECT_TRUE(mainTable->sqlText().contains(
        "\n  \"NASCIMENTO\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')\n"
        "OR  \"NOME\" IS NULL \n"));
    EXPECT_EQ(coluna(*mainTable), (QStringList{"2", "3"}));
}

TEST_F(FiltroCriteriosTest, FailuresLeaveTheScreenUntouched)
{
    const QString antes = mainTable->sqlText();
    struct Caso {
        const char* campo;
        const char* operador;
        const char* v1;
        const char* mensagem;
    };
    // One case fails on converting the value, the other on an operator that the dialog doesn't
    // know; each has its own message.
    const Caso casos[] = {
        {"NASCIMENTO", "IGUAL", "32/01/2024", "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
        {"NOME", "PARECIDO", "1", "Erro no Critério de Seleção!"},
    };
    for (const Caso& c : casos) {
        TF_FiltroGlobal2 f;
        criterio(f, c.campo, c.operador, c.v1);
        script.modal([&](QDialog& dialog) {
            script.answer(Answer::Ok);
            click(f.B_OK);
            EXPECT_EQ(script.last().text, c.mensagem);
            EXPECT_TRUE(dialog.isVisible());
            // The message leaves the dialog open, so the handler ends it; OK stays false and the
            // query is not touched.
            return int(Answer::Cancel);
        });
        f.Filtro(mainTable.get());
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(mainTable->sqlText(), antes);
        EXPECT_EQ(mainTable->recordCount(), 5);
    }
}

TEST_F(FiltroCriteriosTest, TheRowsComeBackNextTimeAndNoRowsRemovesTheWherePart)
{
    platform::data::MemoryDataset guardados; // the list screen's copy of the rows
    // The same five columns as the criteria rows, so that rows can be carried over in both
    // directions.
    for (const char* c : {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"})
        guardados.addColumn(QString::fromLatin1(c), platform::data::FieldType::String, 40);
    guardados.setCachedUpdates(true);
    guardados.createDataset();

    script.modal([&](QDialog& dialog) {
        // The runner creates the dialog itself, so the handler reaches it through its argument.
        // The cast relies on this being the one dialog that opens here.
        auto& f = static_cast<TF_FiltroGlobal2&>(dialog);
        criterio(f, "NOME", "CONTENDO", "BRUNO");
        click(f.B_OK);
        return 0;
    });
    EXPECT_TRUE(base::runFiltroCriterios(*mainTable, guardados));
    EXPECT_EQ(coluna(*mainTable), (QStringList{"4"}));
    EXPECT_EQ(guardados.recordCount(), 1);

    script.modal([&](QDialog& dialog) {
        auto& f = static_cast<TF_FiltroGlobal2&>(dialog);
        // A new dialog has been filled from guardados, which shows that the rows were saved and
        // not just kept by the old dialog.
        EXPECT_EQ(coluna(*f.Q_Criterio, "VALOR1"), (QStringList{"BRUNO"}));
        EXPECT_EQ(coluna(*f.Q_Criterio, "OPERADOR"), (QStringList{"CONTENDO"}));
        // Removes the restored row, so the dialog is confirmed with no criteria at all.
        click(f.NavExclui);
        click(f.B_OK);
        return 0;
    });
    EXPECT_TRUE(base::runFiltroCriterios(*mainTable, guardados));
    // Looks for WHERE followed by a blank and a line break, the form the filter writes. The WHERE
    // of the inner statement has a condition after it and stays.
    EXPECT_FALSE(mainTable->sqlText().contains("WHERE \n"));
    EXPECT_FALSE(mainTable->sqlText().contains("/* Clausula WHERE */"));
    EXPECT_EQ(coluna(*mainTable), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(guardados.recordCount(), 0);
}

TEST_F(FiltroGlobalTest, AListScreenIgnoresAResultThatDiffersOnlyInLetterCase)
{
    TF_EntryGrid2 lista;
    lista.MainTable = mainTable.get();
    screentest::activate(lista); // shown, as the list screen opens
    lista.AplicaFiltro("CODIGO > 3");
    EXPECT_EQ(coluna(*mainTable), (QStringList{"4", "5"}));

    // The same statement in small letters stands in for a result that differs in case alone. If
    // AplicaFiltro() compared exactly, it would write its own spelling back.
    const QString minusculas = mainTable->sqlText().toLower();
    aplica(minusculas);
    lista.AplicaFiltro("CODIGO > 3");
    EXPECT_EQ(mainTable->sqlText(), minusculas);
}
