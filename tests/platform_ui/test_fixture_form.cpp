// A small screen built like the module's: a data-aware edit, a grid with a tick column, a button,
// translated texts. It runs headless from top to bottom.
#include "UiTestSupport.h"
#include "platform/Abort.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/Language.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgressBox.h"
#include <QFontMetricsF>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace platform::ui;
using platform::i18n::LanguageDispatcher;

namespace {

class TF_Fixture : public Form {
public:
    explicit TF_Fixture(platform::data::Dataset* Q_Pessoa)
    {
        // The string table below finds the form and the button by object name, so these names must
        // match its keys.
        setObjectName(QStringLiteral("F_Fixture"));
        DBEdit_Nome = new DBEdit(this);
        DBEdit_Nome->setDataSource(Q_Pessoa, QStringLiteral("NOME"));
        Grid = new DataGrid(this);
        Grid->setDataset(Q_Pessoa);
        Grid->addColumn({QStringLiteral("NOME")});
        GridColumn tick{QStringLiteral("ATIVO")};
        // Makes ATIVO, the second column, a tick box. Its own read-only flag and the grid's are
        // both cleared so that a tick can be written.
        tick.tick = true;
        tick.readOnly = false;
        Grid->addColumn(tick);
        Grid->setReadOnly(false);
        B_Grava = new QPushButton(this);
        B_Grava->setObjectName(QStringLiteral("B_Grava"));
        // A handler may throw, and Qt does not support exceptions passing through its signal
        // delivery. The guarded connection catches them and passes errors to the installed error
        // handler.
        connectGuarded(B_Grava, &QPushButton::clicked, this, [this] { B_GravaClick(); });
        // Runs when the focus is about to stay elsewhere; the handler refuses the move by throwing
        // `Abort`.
        setOnExit(DBEdit_Nome, [this] { DBEdit_NomeExit(); });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(DBEdit_Nome);
        layout->addWidget(Grid);
        layout->addWidget(B_Grava);
        // Created last, once the names are set. Each entry lists its texts in the order of
        // languages 1, 2 and 3.
        new platform::i18n::FormTranslator(this, platform::i18n::StringTable()
                                                     .caption(QStringLiteral("F_Fixture"), QStringLiteral("Pessoas"),
                                                              QStringLiteral("Personas"), QStringLiteral("People"))
                                                     .caption(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                                              QStringLiteral("&Graba"), QStringLiteral("&Save")));
    }

    // The test sets this before it clicks B_Grava; calling an empty `std::function` throws
    // `std::bad_function_call`.
    std::function<void()> onGrava;
    DBEdit* DBEdit_Nome;
    DataGrid* Grid;
    QPushButton* B_Grava;

private:
    void B_GravaClick() { onGrava(); }
    void DBEdit_NomeExit()
    {
        // Reads the dataset field, not the edit's text, so what was typed must have reached the
        // field before this runs. Trimming makes a name of blanks count as empty.
        if (DBEdit_Nome->field()->asString().trimmed().isEmpty()) {
            messageBox(QStringLiteral("Informe o nome."), MsgKind::Warning, MsgButtons::Ok, QStringLiteral("Atenção"));
            // The warning has already told the user why, so `Abort` stops the action without a
            // second message.
            throw platform::Abort();
        }
    }
};

// The order of the members matters: the form is built from `ds`, and destruction in reverse order
// removes the form before the dataset it uses.
struct FixtureForm : ::testing::Test {
    std::unique_ptr<platform::data::MemoryDataset> ds = uitest::people();
    TF_Fixture form{ds.get()};
    uitest::Script script;
    QStringList errors;
    void SetUp() override
    {
        // Collects errors instead of showing them. The lambda holds `this`, so it must not stay
        // installed after the fixture is gone; `TearDown` clears it.
        setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        uitest::activate(form);
    }
    void TearDown() override
    {
        setErrorHandler({});
        // The language is shared by the whole process, and other tests expect the texts of
        // language 1.
        LanguageDispatcher::instance().setLanguage(1);
    }
};

} // namespace

TEST_F(FixtureForm, HandlerErrorsReachTheErrorHandlerOnceAndAbortsShowNothing)
{
    form.onGrava = [] { throw std::runtime_error("ORA-20001: Romaneio fechado"); };
    screentest::click(form.B_Grava);
    EXPECT_EQ(errors, QStringList{QStringLiteral("ORA-20001: Romaneio fechado")});
    // `Abort` ends the handler quietly: the error count stays at 1 and no dialog is recorded.
    form.onGrava = [] { throw platform::Abort(); };
    screentest::click(form.B_Grava);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FixtureForm, ScriptedAnswerDrivesAConfirmation)
{
    bool deleted = false;
    form.onGrava = [&] {
        // `std::nullopt` asks for the default caption, "Confirmação" here, while an empty string
        // would stay empty. Passing the form as owner is what sets `hasOwner` in the record.
        if (messageBox(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, MsgButtons::YesNo,
                       std::nullopt, &form)
            == Answer::Yes)
            deleted = true;
    };
    script.answer(Answer::No).answer(Answer::Yes);
    screentest::click(form.B_Grava);
    EXPECT_FALSE(deleted);
    screentest::click(form.B_Grava);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(script.last().text, QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(script.last().caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(script.last().kind, MsgKind::Confirmation);
    EXPECT_TRUE(script.last().hasOwner);
}

TEST_F(FixtureForm, RefusingExitCheckKeepsTheFocus)
{
    form.DBEdit_Nome->setFocus(Qt::OtherFocusReason);
    uitest::settle();
    // Selecting the whole text and pressing Delete empties the name as a user would, so the exit
    // check finds nothing in the field.
    form.DBEdit_Nome->selectAll();
    uitest::press(form.DBEdit_Nome, Qt::Key_Delete);
    // Must be queued before the focus moves, because the exit check opens its warning during that
    // move.
    script.answer(Answer::Ok);
    form.Grid->setFocus(Qt::TabFocusReason);
    uitest::settle();
    EXPECT_EQ(QApplication::focusWidget(), form.DBEdit_Nome);
    EXPECT_EQ(script.last().text, QStringLiteral("Informe o nome."));
    EXPECT_EQ(script.last().caption, QStringLiteral("Atenção"));
    // The refusal is an `Abort`, so it must not turn up among the errors.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FixtureForm, GridTickColumnPostsToTheDataset)
{
    // Row 1, column 1: the second person's ATIVO cell.
    const QModelIndex cell = form.Grid->model()->index(1, 1);
    ASSERT_TRUE(form.Grid->model()->setData(cell, Qt::Checked, Qt::CheckStateRole));
    // Browse state means the tick was posted at once and the row was not left in edit.
    EXPECT_EQ(ds->state(), platform::data::DatasetState::Browse);
    // A field reads the current row, so the dataset has to stand on row 1 before the value is
    // compared. A checked box is stored as "1".
    ds->setCurrentRow(1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("1"));
}

TEST_F(FixtureForm, SwitchingTheLanguageRetextsTheForm)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pessoas"));
    // The texts are checked straight after the call, so the form must be retexted before
    // `setLanguage` returns.
    LanguageDispatcher::instance().setLanguage(3);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("People"));
    EXPECT_EQ(form.B_Grava->text(), QStringLiteral("&Save"));
    LanguageDispatcher::instance().setLanguage(2);
    EXPECT_EQ(form.B_Grava->text(), QStringLiteral("&Graba"));
}

TEST(ProgressBox, AppendsColouredLinesInAMonospacedFont)
{
    ProgressBox box;
    box.appendLine(QStringLiteral("Pedido   Status"));
    box.appendLine(QStringLiteral("000123   enviado"), Qt::darkGreen);
    box.appendLine(QStringLiteral("000124   falhou"), Qt::red);
    EXPECT_EQ(box.lines(), (QStringList{QStringLiteral("Pedido   Status"), QStringLiteral("000123   enviado"),
                                        QStringLiteral("000124   falhou")}));
    // Lines count from 0, so 1 is the green line and 2 the red one.
    EXPECT_EQ(box.lineColor(1), QColor(Qt::darkGreen));
    EXPECT_EQ(box.lineColor(2), QColor(Qt::red));
    EXPECT_TRUE(box.isReadOnly());
    // The columns line up: a narrow and a wide letter take the same room, whatever the machine's fonts.
    const QFontMetricsF m(box.document()->defaultFont());
    // Without this, a font that measured nothing would pass the next check as 0 equal to 0.
    EXPECT_GT(m.horizontalAdvance(QLatin1Char('i')), 0);
    EXPECT_DOUBLE_EQ(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('W')));
}

TEST(ProgressBox, KeepsEmptyLinesAndBoldAndStartsAfreshOnceCleared)
{
    ProgressBox box;
    // A text document has one block even when empty, so an appended empty line must be told apart
    // from a box with no lines.
    box.appendLine(QString());
    box.appendLine(QStringLiteral("Iniciando"));
    box.appendLine(QStringLiteral("Concluído"), Qt::darkGreen, true);
    EXPECT_EQ(box.lines(), (QStringList{QString(), QStringLiteral("Iniciando"), QStringLiteral("Concluído")}));
    EXPECT_FALSE(box.lineBold(1));
    EXPECT_TRUE(box.lineBold(2));

    // A break inside one appended text does not start a new line of the box: the count goes from 3
    // to 4, not 5, and CR+LF becomes a single line separator.
    box.appendLine(QStringLiteral("Erro!\r\nPendentes: 1"), Qt::red, true);
    EXPECT_EQ(box.lines().size(), 4);
    EXPECT_EQ(box.lines().at(3),
              QStringLiteral("Erro!") + QChar(QChar::LineSeparator) + QStringLiteral("Pendentes: 1"));

    box.clear();
    EXPECT_TRUE(box.lines().isEmpty());
    // The first line after clearing must be entry 0, with no empty line left in front of it.
    box.appendLine(QStringLiteral("."));
    EXPECT_EQ(box.lines(), QStringList{QStringLiteral(".")});
}
