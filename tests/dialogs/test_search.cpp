// The four search dialogs, driven by clicks and keys inside scripted modal runs.
#include "DialogsFixture.h"

#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal2.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TF_PesquisaGlobal5Report.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::ui::Answer;
using screentest::click;

namespace {

// ROWID must stay out of sight: it is neither offered as a search column nor shown in the grid.
const QString kPessoas = QStringLiteral("SELECT CODIGO, NOME, ROWID FROM TORVA.PESSOA_TESTE");

// Returns the entries in the order the box shows them, so that a comparison checks their order
// too.
QStringList itens(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Sends the press straight to the widget, whatever has the focus, and returns once it is handled.
// No release follows, so a key that closes the dialog leaves nothing to be delivered afterwards.
// sendEvent() doesn't take ownership, so the event may live on the stack.
void pressiona(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

} // namespace

TEST_F(DialogsTest, PesquisaGlobal5ChoosesASingleMatchKeepsSeveralAndCancelsWithEsc)
{
    QVariant escolhido;
    script.modal([&](QDialog&) {
        EXPECT_EQ(itens(F_PesquisaGlobal5->ComboBox1), (QStringList{"CODIGO", "NOME"}));
        // Field numbers count from 1: Open() gets 1 for the result column CODIGO and 2 for the
        // search column NOME. The 3 after them selects \"Contendo\".
        EXPECT_EQ(F_PesquisaGlobal5->ComboBox1->currentText(), "NOME");
        EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->currentText(), "Contendo");
        EXPECT_FALSE(F_PesquisaGlobal5->DBGrid1->isColumnVisible("ROWID"));
        EXPECT_FALSE(F_PesquisaGlobal5->B_Localiza->isEnabled()); // nothing typed yet
        F_PesquisaGlobal5->Word_Search->setText("d'avila");
        EXPECT_TRUE(F_PesquisaGlobal5->B_Localiza->isEnabled());
        // Just one row matches, so the dialog chooses it and closes by itself; the handler needs
        // no OK.
        click(F_PesquisaGlobal5->B_Localiza);
        return 0;
    });
    escolhido = F_PesquisaGlobal5->Open(kPessoas, 1, 2, 3, pgWordSearch, "");
    EXPECT_EQ(escolhido.toInt(), 2);

    // Set here as a caller would, to see that it is gone after the next run.
    F_PesquisaGlobal5->setWindowTitle("Pesquisa de Pessoas");
    script.modal([&](QDialog& dialog) {
        F_PesquisaGlobal5->Word_Search->setText("bruno");
        click(F_PesquisaGlobal5->B_Localiza);
        EXPECT_TRUE(dialog.isVisible());
        // Two rows match, so the dialog stays open with the first one current and leaves the
        // choice to the user.
        EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query), (QStringList{"3", "4"}));
        EXPECT_EQ(F_PesquisaGlobal5->Query->currentRow(), 0);
        pressiona(F_PesquisaGlobal5->DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        return 0;
    });
    // An invalid QVariant is how a caller recognises a cancelled search.
    EXPECT_FALSE(F_PesquisaGlobal5->Open(kPessoas, 1, 2, 3, pgWordSearch, "").isValid());
    // One caller's caption never carries over to the next.
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Pesquisa ");
    EXPECT_FALSE(F_PesquisaGlobal5->Query->isActive());
}

// The caller's quoted aliases are the column list and the titles, letter for letter, and the search by
// one of them finds its rows.
TEST_F(DialogsTest, PesquisaGlobal5ListsAndSearchesTheCallersAliasesAsWritten)
{
    script.modal([&](QDialog&) {
        // The aliases have small letters and an accent, so a dialog that folded names to capitals
        // would fail both the list check and the search.
        TF_PesquisaGlobal5& f = *F_PesquisaGlobal5;
        EXPECT_EQ(itens(f.ComboBox1), (QStringList{"Código", "Nome"}));
        EXPECT_EQ(f.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Nome");
        screentest::activate(f);
        f.Word_Search->setFocus();
        QTest::keyClicks(f.Word_Search, "bruno");
        screentest::click(f.B_Localiza);
        EXPECT_EQ(coluna(*f.Query, "Código"), (QStringList{"3", "4"}));
        return 0;
    });
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\" FROM TORVA.PESSOA_TESTE"), 1, 2, 3,
                            pgWordSearch, "");
}

TEST_F(DialogsTest, PesquisaGlobal5BindsTheCallersParametersAndHidesThePanelForAPlainList)
{
    // In this mode the rows are there from the start and the controls for searching are hidden or
    // disabled.
    script.modal([&](QDialog&) {
        EXPECT_FALSE(F_PesquisaGlobal5->Panel1->isVisible());
        EXPECT_FALSE(F_PesquisaGlobal5->B_Localiza->isVisible());
        EXPECT_FALSE(F_PesquisaGlobal5->Localizar1->isEnabled());
        // MINIMO = 3 leaves rows 3 to 5, sorted by the NOME passed with blanks around it. A
        // capital R comes before a small r, so \"BRUNO COSTA\" (4) precedes \"Bruno Lima\" (3).
        EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query), (QStringList{"4", "3", "5"}));
        // The first row is current, so OK returns its second column, the name of row 4.
        return int(Answer::Ok);
    });
    EXPECT_EQ(F_PesquisaGlobal5
                  ->Open("SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE WHERE CODIGO >= :MINIMO", 2, 1, 1, pgSingle,
                         " NOME ", {{"MINIMO", 3}})
                  .toString(),
              "BRUNO COSTA");
}

TEST_F(DialogsTest, PesquisaGlobal2PreselectsFinalizadoAndNeverChoosesByItself)
{
    script.modal([&](QDialog& dialog) {
        // The same 3 selects another entry here than in F_PesquisaGlobal5: the two dialogs have
        // different operator lists.
        EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->currentText(), "Finalizado");
        F_PesquisaGlobal2->ComboBox2->setCurrentText("Contendo");
        F_PesquisaGlobal2->Word_Search->setText("D'AVILA");
        click(F_PesquisaGlobal2->B_Pesquisa);
        // One match, and still the dialog stays open, unlike F_PesquisaGlobal5.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(coluna(*F_PesquisaGlobal2->Query), (QStringList{"2"}));
        // An empty word lists everything again, so that the sort below has five rows to arrange.
        F_PesquisaGlobal2->Word_Search->setText("");
        click(F_PesquisaGlobal2->B_Pesquisa);
        screentest::clickColumnTitle(F_PesquisaGlobal2->DBGrid1, F_PesquisaGlobal2->DBGrid1->columnOf("NOME"));
        EXPECT_TRUE(F_PesquisaGlobal2->Query->sqlText().endsWith("/* Clausula ORDER BY */\nORDER BY \"NOME\""));
        // A plain A ranks below an accented one, so D'AVILA (2) comes before D'ÁVILA RAMOS (5).
        EXPECT_EQ(coluna(*F_PesquisaGlobal2->Query), (QStringList{"1", "4", "3", "2", "5"}));
        // Makes row 2 current; its second column is the result that Open() returns.
        F_PesquisaGlobal2->Query->locate("CODIGO", 2);
        pressiona(F_PesquisaGlobal2->DBGrid1, Qt::Key_Return); // Enter in the list is OK
        return 0;
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kPessoas, 2, 2, 3, pgWordSearch).toString(), "D'AVILA");
}

TEST_F(DialogsTest, SearchOperatorsAndLetterCase)
{
    struct Caso {
        const char* valor;
        const char* operador;
        // A pointer to member names the radio button without needing the dialog object, which
        // keeps the table a plain constant.
        QRadioButton* TF_PesquisaGlobal2::*caixa;
        QStringList codigos;
    };
    // With RadioMaiuscula and RadioMinuscula the letter case is ignored: \"bruno\" finds rows 3
    // and 4. RadioIdentico compares as typed, so \"Bruno\" finds 3 and \"BRUNO\" finds 4. The
    // blanks around \" d'avila \" are dropped, and \"C\" with >= gives the two names that start
    // with D.
    const Caso casos[] = {
        {"bruno", "Contendo", &TF_PesquisaGlobal2::RadioMaiuscula, {"3", "4"}},
        {"Bruno", "Contendo", &TF_PesquisaGlobal2::RadioIdentico, {"3"}},
        {"BRUNO", "Contendo", &TF_PesquisaGlobal2::RadioIdentico, {"4"}},
        {"BRUNO LIMA", "=", &TF_PesquisaGlobal2::RadioMinuscula, {"3"}},
        {" d'avila ", "=", &TF_PesquisaGlobal2::RadioMaiuscula, {"2"}},
        {"ana", "Iniciado", &TF_PesquisaGlobal2::RadioMaiuscula, {"1"}},
        {"costa", "Finalizado", &TF_PesquisaGlobal2::RadioMaiuscula, {"4"}},
        {"", "Contendo", &TF_PesquisaGlobal2::RadioMaiuscula, {"1", "2", "3", "4", "5"}},
        {"C", ">=", &TF_PesquisaGlobal2::RadioIdentico, {"2", "5"}},
    };
    script.modal([&](QDialog&) {
        for (const Caso& c : casos) {
            // Each case sets the radio button, column, operator and word anew, because the dialog
            // stays open and would otherwise keep those of the case before.
            click(F_PesquisaGlobal2->*c.caixa);
            F_PesquisaGlobal2->ComboBox1->setCurrentText("NOME");
            F_PesquisaGlobal2->ComboBox2->setCurrentText(c.operador);
            F_PesquisaGlobal2->Word_Search->setText(QString::fromUtf8(c.valor));
            click(F_PesquisaGlobal2->B_Pesquisa);
            EXPECT_EQ(coluna(*F_PesquisaGlobal2->Query), c.codigos) << c.valor << " " << c.operador;
        }
        // The value never enters the statement's text.
        EXPECT_FALSE(F_PesquisaGlobal2->Query->sqlText().contains("AVILA"));
        return int(Answer::Cancel);
    });
    F_PesquisaGlobal2->Open("SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE ORDER BY CODIGO", 1, 2, 1, pgWordSearch);
}

TEST_F(DialogsTest, PesquisaGlobalModesResultsAndTitleSort)
{
    // This dialog takes its statement from the caller, who places the :wordsearch parameter. The
    // comparison uses UPPER(NOME), so the word has to be bound in capitals.
    F_PesquisaGlobal->Query->setSqlText(
        "SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE WHERE UPPER(NOME) LIKE :wordsearch");
    // Counted from 1, so Open() returns NOME.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    script.modal([&](QDialog&) {
        TF_PesquisaGlobal& f = *F_PesquisaGlobal;
        struct Caso {
            QRadioButton* TF_PesquisaGlobal::*modo;
            const char* valor;
            const char* padrao;
            QStringList codigos;
        };
        // The three modes put the wildcard on both sides, at the end or at the start. The word is
        // trimmed and set in capitals first: \" bruno \" becomes %BRUNO%.
        const Caso casos[] = {
            {&TF_PesquisaGlobal::RadioButton1, " bruno ", "%BRUNO%", {"3", "4"}},
            {&TF_PesquisaGlobal::RadioButton2, "ana", "ANA%", {"1"}},
            {&TF_PesquisaGlobal::RadioButton3, "lima", "%LIMA", {"3"}},
        };
        for (const Caso& c : casos) {
            click(f.*c.modo);
            f.Word_Search->setText(c.valor);
            click(f.B_Pesquisa);
            EXPECT_EQ(f.Query->paramByName("WordSearch").asString(), c.padrao);
            EXPECT_EQ(coluna(*f.Query), c.codigos) << c.valor;
        }
        click(f.RadioButton1);
        // Each of the five names contains a plain A, so the sort works on the full list.
        f.Word_Search->setText("a");
        click(f.B_Pesquisa);
        // Repeated clicks on one title alternate: ascending, descending, ascending. The comment at
        // the end of the statement names the current direction, and each new clause replaces the
        // last.
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf("NOME"));
        EXPECT_TRUE(f.Query->sqlText().endsWith("order by \"NOME\" ASC /* ORDER ASC */"));
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf("NOME"));
        EXPECT_TRUE(f.Query->sqlText().endsWith("order by \"NOME\" DESC /* ORDER DESC */"));
        // The accented Á has a higher code than A, so row 5 leads the descending order.
        EXPECT_EQ(coluna(*f.Query, "NOME").first(), "D'ÁVILA RAMOS");
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf("NOME"));
        EXPECT_TRUE(f.Query->sqlText().endsWith("order by \"NOME\" ASC /* ORDER ASC */"));
        EXPECT_EQ(f.Query->paramByName("WordSearch").asString(), "%A%"); // kept through the re-sorts
        f.Query->locate("CODIGO", 3);
        click(f.B_OK);
        return 0;
    });
    EXPECT_EQ(F_PesquisaGlobal->Open().toString(), "Bruno Lima");
    // The columns of the chosen row stay available after the query is closed; GetResults() counts
    // them from 1, so 1 is CODIGO.
    EXPECT_EQ(F_PesquisaGlobal->Results.size(), 2);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(1).toInt(), 3);
    EXPECT_FALSE(F_PesquisaGlobal->Query->isActive());

    // Given a plain number, script just ends the dialog with that result.
    script.modal(int(Answer::Cancel));
    EXPECT_FALSE(F_PesquisaGlobal->Open().isValid());
    EXPECT_EQ(F_PesquisaGlobal->GetResults(2).toString(), "Bruno Lima"); // Cancel leaves them
}

TEST_F(DialogsTest, PesquisaGlobalFailingResortPutsThePreviousStatementBack)
{
    // The ORDER BY is inside the subquery; a sort by column title fails on this statement, which
    // is what the test needs.
    const QString sql = "SELECT * FROM (SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE WHERE NOME LIKE :wordsearch "
                        "ORDER BY NOME) X";
    F_PesquisaGlobal->Query->setSqlText(sql);
    F_PesquisaGlobal->WordSearch = true;
    script.modal([&](QDialog&) {
        TF_PesquisaGlobal& f = *F_PesquisaGlobal;
        f.Word_Search->setText("");
        click(f.B_Pesquisa);
        // Queued first, because the error box opens while the title click is still being handled.
        script.answer(Answer::Ok);
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf("NOME"));
        EXPECT_EQ(script.last().text, "Erro no filtro!");
        // The old text alone isn't enough: the query must also be open again with its parameter,
        // which the five rows confirm.
        EXPECT_EQ(f.Query->sqlText(), sql);
        EXPECT_TRUE(f.Query->isActive());
        EXPECT_EQ(f.Query->recordCount(), 5);
        return int(Answer::Cancel);
    });
    F_PesquisaGlobal->Open();
}

// Tests the dialog that takes its input from parametrosPesquisa and returns a list of strings, or
// a null pointer when there is none. Open() uses the parameters up and sets them back to their
// defaults, so each test fills them anew before it calls Open().
class PesquisaReportTest : public DialogsTest {
protected:
    // Writes through a reference into the dialog's own parameters and switches on the choice of
    // several rows. The statement should bring a SEL column, in which the ticks are kept.
    void multi(const QString& sql)
    {
        TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
        p.Sql = sql;
        p.utilizaMultiplasSelecao = true;
    }
    // The ticks from the first row to the last, as text: \"1\" for ticked, \"0\" for not.
    static QStringList marcados() { return coluna(*F_PesquisaGlobal5Report->Query, "SEL"); }
};

TEST_F(PesquisaReportTest, SelectionToolsAndTheTickedRows)
{
    // SEL starts at 0, so nothing is ticked. With an ATIVO column the panel for active and
    // inactive rows appears; neither column is offered for searching.
    multi("SELECT 0 SEL, CODIGO, NOME, ATIVO FROM TORVA.PESSOA_TESTE ORDER BY CODIGO");
    script.modal([&](QDialog& dialog) {
        TF_PesquisaGlobal5Report& f = *F_PesquisaGlobal5Report;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(f.painelAtivoVisivel());
        EXPECT_TRUE(f.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(itens(f.ComboBox1), (QStringList{"CODIGO", "NOME"}));
        // The search on show: only the active rows.
        EXPECT_EQ(coluna(*f.Query), (QStringList{"1", "2", "4", "5"}));
        // Ticking has to visit the rows, so a row in the middle is made current to show that the
        // position is restored.
        f.Query->setCurrentRow(2);
        click(f.btnSelecionarTodos);
        EXPECT_EQ(marcados(), (QStringList{"1", "1", "1", "1"}));
        EXPECT_EQ(f.Query->currentRow(), 2);
        click(f.btnDesmarcarTodos);
        EXPECT_EQ(marcados(), (QStringList{"0", "0", "0", "0"}));
        f.Query->first();
        // Ticks the first row by editing it, so that inverting has something to turn both ways: 1,
        // 0, 0, 0 becomes 0, 1, 1, 1.
        f.Query->edit();
        f.Query->fieldByName("SEL")->setAsInteger(1);
        f.Query->post();
        click(f.btnInverterSelecao);
        EXPECT_EQ(marcados(), (QStringList{"0", "1", "1", "1"}));

        script.answer(Answer::Ok);
        // Clears the one status that was set. With neither status chosen the dialog gives a
        // message and leaves the rows and their ticks as they are.
        click(f.chkAtivos);
        EXPECT_EQ(script.last().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Information);
        EXPECT_EQ(marcados(), (QStringList{"0", "1", "1", "1"})); // no search ran
        click(f.B_OK);
        return 0;
    });
    const std::unique_ptr<QStringList> lista = F_PesquisaGlobal5Report->Open();
    ASSERT_TRUE(lista);
    // The ticked rows are the second to fourth on show. Row 3 is inactive and not among them, so
    // their codes are 2, 4 and 5.
    EXPECT_EQ(*lista, (QStringList{"2", "4", "5"}));
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(PesquisaReportTest, CancelResetsTheParametersAndASecondOpenShowsNothing)
{
    multi("SELECT 0 SEL, CODIGO, NOME FROM TORVA.PESSOA_TESTE");
    // Changed from its default so that the reset to 1 can be seen below.
    F_PesquisaGlobal5Report->parametrosPesquisa.ResultField = 2;
    script.modal(int(Answer::Cancel));
    EXPECT_FALSE(F_PesquisaGlobal5Report->Open());
    const TParametrosPesquisa& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    // Nothing scripted: any dialog here would be reported.
    EXPECT_FALSE(F_PesquisaGlobal5Report->Open());
}

TEST_F(PesquisaReportTest, ASingleMatchOnShowReturnsTheWholeRow)
{
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT CODIGO, NOME FROM TORVA.PESSOA_TESTE";
    // Filled in before Open(), because the dialog searches as soon as it is shown; \"costa\"
    // matches row 4 alone.
    F_PesquisaGlobal5Report->Word_Search->setText("costa");
    script.modal(int(Answer::Cancel)); // overruled: the dialog chose the row itself
    const std::unique_ptr<QStringList> lista = F_PesquisaGlobal5Report->Open();
    ASSERT_TRUE(lista);
    // Without the choice of several rows the list holds the columns of one row, not one value per
    // ticked row.
    EXPECT_EQ(*lista, (QStringList{"4", "BRUNO COSTA"}));
    F_PesquisaGlobal5Report->Word_Search->clear();
}

TEST_F(PesquisaReportTest, AnErrorReturnsNoListAndReachesTheErrorHandler)
{
    // The table doesn't exist, so the statement fails when the dialog opens it.
    multi("SELECT 0 SEL, CODIGO FROM TORVA.TABELA_QUE_NAO_EXISTE");
    script.answer(Answer::Ok); // the default error handler's box
    // The exception doesn't reach the caller: it is reported in a box, and Open() returns a null
    // pointer as it does for a cancelled search.
    EXPECT_FALSE(F_PesquisaGlobal5Report->Open());
    EXPECT_TRUE(script.last().text.contains("TABELA_QUE_NAO_EXISTE", Qt::CaseInsensitive));
    // The parameters are reset on this path too, so a failed statement can't be run again by the
    // next Open().
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty());
}

TEST_F(DialogsTest, TheSearchDialogsLiveFromStartUpToLibExit)
{
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    // A QPointer turns null when its object is destroyed. That proves the dialogs are deleted,
    // which the cleared global pointers alone would not.
    QPointer<QObject> primeiro = F_PesquisaGlobal, ultimo = F_PesquisaGlobal5Report;
    Pesquisa_LiberaGlobais(); // their part of LibExit
    EXPECT_FALSE(F_PesquisaGlobal || F_PesquisaGlobal2 || F_PesquisaGlobal5 || F_PesquisaGlobal5Report);
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_TRUE(ultimo.isNull());
}
