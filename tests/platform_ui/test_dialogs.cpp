// The dialog service under a script: answers in turn, what was shown is recorded, nothing blocks, and
// an unexpected dialog fails with its text.
#include "UiTestSupport.h"
#include "platform/i18n/Language.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

using namespace platform::ui;
using platform::i18n::LanguageDispatcher;

namespace {
// Runs `f` when the watched widget shows.
class ShowHook : public QObject {
public:
    // The hook is a child of the object passed in, which deletes it along with its other children.
    ShowHook(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // An event filter runs before the watched widget handles the event, so `f_` has finished
        // its work by the time the widget processes its own show.
        if (e->type() == QEvent::Show)
            f_();
        // False lets the event travel on to the widget; true would swallow the show.
        return false;
    }

private:
    std::function<void()> f_;
};

// Sets the process-wide language for one block. The destructor goes back to language 1, not to the
// one in force before, so nested scopes would not restore the outer one. Being a destructor, it
// also runs when an ASSERT leaves the test early.
struct LanguageScope {
    explicit LanguageScope(int language) { LanguageDispatcher::instance().setLanguage(language); }
    ~LanguageScope() { LanguageDispatcher::instance().setLanguage(1); }
};
} // namespace

TEST(Dialogs, ScriptedConfirmationIsAnsweredAndRecorded)
{
    uitest::Script script;
    // Steps are used in the order they are queued: No goes to the first box, Yes to the second.
    script.answer(Answer::No).answer(Answer::Yes);
    EXPECT_EQ(messageBox(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, MsgButtons::YesNo),
              Answer::No);
    EXPECT_EQ(messageBox(QStringLiteral("Confirma?"), MsgKind::Confirmation, MsgButtons::YesNo,
                         QStringLiteral(".:: Advertência ::.")),
              Answer::Yes);
    // An ASSERT, because the lines below index both entries and must not run on a shorter list.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Deseja excluir registro?"));
    // The first call gave no caption, so the default of its kind is recorded, in language 1. The
    // second call's own caption is kept as given.
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(script.shown()[0].buttonTexts, (QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não")}));
    EXPECT_EQ(script.shown()[1].caption, QStringLiteral(".:: Advertência ::."));
    // Zero pending steps shows that each queued answer was taken by a dialog.
    EXPECT_EQ(script.pending(), 0);
}

TEST(Dialogs, DefaultCaptionsAndButtonsFollowTheLanguage)
{
    struct Case {
        int language;
        MsgKind kind;
        // Held as UTF-8 bytes, hence the `fromUtf8` in the comparison.
        const char* caption;
    };
    const Case cases[] = {
        {1, MsgKind::Confirmation, "Confirmação"}, {1, MsgKind::Error, "Erro"},
        {1, MsgKind::Information, "Informação"},   {1, MsgKind::Warning, "Advertência"},
        {2, MsgKind::Confirmation, "Confirmação"}, {2, MsgKind::Error, "Error"}, // Spanish has no confirm caption
        {2, MsgKind::Information, "Informacíon"},  {2, MsgKind::Warning, "Advertência"},
        {3, MsgKind::Confirmation, "Confirm"},     {3, MsgKind::Error, "Error"},
        {3, MsgKind::Information, "Information"},  {3, MsgKind::Warning, "Warning"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case sets its language afresh.
        LanguageScope language(c.language);
        EXPECT_EQ(defaultCaption(c.kind), QString::fromUtf8(c.caption)) << c.language;
    }
    const struct {
        int language;
        QStringList buttons;
    } buttonCases[] = {
        {1, {QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancela")}},
        {2, {QStringLiteral("&Si"), QStringLiteral("&No"), QStringLiteral("Cancela")}},
        {3, {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}},
    };
    for (const auto& c : buttonCases) {
        LanguageScope language(c.language);
        // A new script for each language, so `last()` can only be the box shown in this pass.
        uitest::Script script;
        // Cancel is queued by its code, not its label, so the same step fits "Cancela" and
        // "Cancel" alike.
        script.answer(Answer::Cancel);
        EXPECT_EQ(messageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), MsgKind::Confirmation,
                             MsgButtons::YesNoCancel),
                  Answer::Cancel);
        EXPECT_EQ(script.last().buttonTexts, c.buttons) << c.language;
    }
}

TEST(Dialogs, TextKeepsItsBreaksAndIsNormalisedForDisplayOnly)
{
    // Mixes three kinds of break: a lone CR, LF+CR and CR+LF. Each pair has to count as one break,
    // giving four lines rather than extra blank ones, and the trailing space has to survive.
    const QString raw = QStringLiteral("Linha 1\rLinha 2\n\rLinha 3\r\nLinha 4 ");
    uitest::Script script;
    script.answer(Answer::Ok);
    messageBox(raw, MsgKind::Warning, MsgButtons::Ok, QString());
    // The record holds the text as the caller passed it; only `displayText` turns the breaks into
    // "\n". Scripts therefore compare against the original message.
    EXPECT_EQ(script.last().text, raw);
    EXPECT_EQ(script.last().caption, QString()); // an empty caption stays empty
    EXPECT_EQ(displayText(raw), QStringLiteral("Linha 1\nLinha 2\nLinha 3\nLinha 4 "));
}

TEST(Dialogs, UnexpectedOrMismatchedDialogsFailWithTheirText)
{
    // Declared outside the block because the script still reports into it while the block closes.
    QStringList failures;
    {
        // This script takes a callback for its failures, so the test can collect and inspect them.
        DialogScript script([&](const QString& m) { failures << m; });
        // The mismatched step is used up by the OK box. If it stayed queued, it would answer the
        // Yes/No question that follows, which instead finds the script empty and gets No.
        script.answer(Answer::Yes);
        // Yes is not a button of an OK box: reported, answered OK.
        EXPECT_EQ(messageBox(QStringLiteral("Exportação do grid concluída."), MsgKind::Information, MsgButtons::Ok),
                  Answer::Ok);
        // Nothing left in the script: reported, answered with the safe choice.
        EXPECT_EQ(messageBox(QStringLiteral("Deseja substituí-lo?"), MsgKind::Confirmation, MsgButtons::YesNo),
                  Answer::No);
        // No input box ever opens, so this step is still queued when the block ends. That is the
        // third failure, after the mismatch and the empty script.
        script.input(QStringLiteral("never used"));
    }
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Exportação do grid concluída.")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("Deseja substituí-lo?")));
    EXPECT_TRUE(failures[2].contains(QStringLiteral("never used"))
                || failures[2].contains(QStringLiteral("input box")));

    // An unexpected form is reported with what it shows once shown, as an error window its message.
    failures.clear();
    std::vector<std::pair<QString, Answer>> witnessed;
    {
        DialogScript script([&](const QString& m) { failures << m; });
        // The callback receives the recorded box and the answer it got; the text is copied out so
        // it can be checked after the script is gone.
        script.witness([&](const ShownDialog& box, Answer a) { witnessed.emplace_back(box.text, a); });
        QDialog erro;
        erro.setWindowTitle(QStringLiteral("Mensagem"));
        auto* titulo = new QLabel(QStringLiteral("Atenção"), &erro);
        auto* escondido = new QLabel(QStringLiteral("técnico"), &erro);
        // Hidden on purpose: "técnico" must be absent from the report, which lists what the user
        // would see.
        escondido->hide();
        auto* memo = new QPlainTextEdit(&erro);
        auto* layout = new QVBoxLayout(&erro);
        layout->addWidget(titulo);
        layout->addWidget(escondido);
        layout->addWidget(memo);
        // Filled as the form shows, as the error window fills its memo.
        erro.installEventFilter(
            new ShowHook(&erro, [memo] { memo->setPlainText(QStringLiteral("Campo obrigatório não informado!")); }));
        // The script is still empty here, so the run is reported and returns instead of waiting
        // for a user. The memo's text is set only on show, so finding it in the report proves the
        // form was read after showing.
        runModal(&erro);
        // Queued only after the form has run; any earlier and the form would not have met an empty
        // script.
        script.answer(Answer::Yes);
        messageBox(QStringLiteral("Confirma?"), MsgKind::Confirmation, MsgButtons::YesNo);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], QStringLiteral("Unexpected modal form \"QDialog\" (caption \"Mensagem\"), showing "
                                          "\"Atenção\nCampo obrigatório não informado!\""));
    // Every box a step answered is told with its answer; the unexpected one was told as a failure.
    ASSERT_EQ(witnessed.size(), 1u);
    EXPECT_EQ(witnessed[0].first, QStringLiteral("Confirma?"));
    EXPECT_EQ(witnessed[0].second, Answer::Yes);
}

TEST(Dialogs, InputAndFileDialogsTakeScriptedValues)
{
    uitest::Script script;
    // One queue serves input and file dialogs alike. `std::nullopt` cancels an input box and an
    // empty string cancels a file dialog, so the four steps are: type 42, cancel, choose
    // /tmp/grid, cancel.
    script.input(QStringLiteral("42")).input(std::nullopt).file(QStringLiteral("/tmp/grid")).file(QString());
    EXPECT_EQ(inputBox(QStringLiteral("Filtro"), QStringLiteral("Valor:")),
              std::optional<QString>(QStringLiteral("42")));
    // Cancelling gives no value at all, which a caller can tell apart from an empty text.
    EXPECT_EQ(inputBox(QStringLiteral("Filtro"), QStringLiteral("Valor:")), std::nullopt);
    const QString filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    // A name typed without an extension gets the default extension.
    EXPECT_EQ(saveFileName(QStringLiteral("Exportar dados do grid"), filter, QStringLiteral("Null")),
              QStringLiteral("/tmp/grid.Null"));
    EXPECT_EQ(script.last().filter, filter);
    EXPECT_EQ(openFileName(QStringLiteral("Abrir"), filter), QString());
    // Entries 0 and 1 are the two input boxes, so the save dialog is entry 2.
    EXPECT_EQ(script.shown()[2].caption, QStringLiteral("Exportar dados do grid"));
}

TEST(Dialogs, FileDialogsRecordTheProposedNameAndFolder)
{
    uitest::Script script;
    script.file(QStringLiteral("/tmp/a.xml")).file(QStringLiteral("/tmp/b.xml")).file(QStringLiteral("/tmp"));
    saveFileName(QStringLiteral("Salvar"), {}, QStringLiteral("xml"), QStringLiteral("/home/u/Viagem 12.xml"));
    // The proposed path is split at its last slash: "/home/u/Viagem 12.xml" is recorded as the
    // name "Viagem 12.xml" and the folder "/home/u".
    EXPECT_EQ(script.last().fileName, QStringLiteral("Viagem 12.xml"));
    EXPECT_EQ(script.last().folder, QStringLiteral("/home/u"));
    saveFileName(QStringLiteral("Salvar"), {}, QStringLiteral("xml"), QStringLiteral("Romaneio.txt"));
    // A bare name leaves the folder empty, and its own ".txt" stays although the default extension
    // is "xml".
    EXPECT_EQ(script.last().fileName, QStringLiteral("Romaneio.txt"));
    EXPECT_EQ(script.last().folder, QString());
    folderName(QStringLiteral("Pasta"), QStringLiteral("/srv/exp"));
    // For a folder dialog the whole path is the folder, so "exp" is not split off as a name.
    EXPECT_EQ(script.last().folder, QStringLiteral("/srv/exp"));
    EXPECT_EQ(script.last().fileName, QString());
}

TEST(Dialogs, TheOpenDialogOfSeveralFilesTakesScriptedLists)
{
    uitest::Script script;
    const QStringList tres{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/c")};
    // Four steps for four calls: three files, an empty list, a single file, and a cancelled
    // single-file step. Both kinds of step can answer the dialog for several files.
    script.files(tres).files({}).file(QStringLiteral("/tmp/um.pdf")).file(QString());
    EXPECT_EQ(openFileNames(QStringLiteral("Anexar"), QStringLiteral("*.*"), QStringLiteral("/srv")), tres);
    EXPECT_EQ(script.last().type, DialogType::OpenFiles);
    EXPECT_EQ(script.last().filter, QStringLiteral("*.*"));
    EXPECT_EQ(script.last().folder, QStringLiteral("/srv"));
    EXPECT_TRUE(openFileNames(QStringLiteral("Anexar"), {}).isEmpty());
    // A one-file answer gives a list of that file; cancelling it, an empty list.
    EXPECT_EQ(openFileNames(QStringLiteral("Anexar"), {}), QStringList{QStringLiteral("/tmp/um.pdf")});
    EXPECT_TRUE(openFileNames(QStringLiteral("Anexar"), {}).isEmpty());
}

namespace {
class EntryDialog : public Form {
public:
    EntryDialog()
    {
        edit = new QLineEdit(this);
        // The scripted step below finds the edit by this name; without it `findChild` would return
        // null.
        edit->setObjectName(QStringLiteral("edit"));
    }
    QLineEdit* edit;
    // Counts the runs of `onShow`, to prove that a scripted run really shows the form.
    int shows = 0;

protected:
    void onShow() override { ++shows; }
};
} // namespace

TEST(Dialogs, ModalRunOfAFormIsScriptedAndKeepsItsResultAndFields)
{
    uitest::Script script;
    // The step gets the dialog while it runs and plays the user: it types, then sets the result.
    // The 0 it returns does not replace the Ok already set, as the check on `showModal` shows.
    script.modal([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("edit"))->setText(QStringLiteral("typed"));
        static_cast<Form&>(d).setModalResult(int(Answer::Ok));
        return 0;
    });
    // A plain number ends the second run with that result, with nothing done to the form.
    script.modal(int(Answer::Cancel));
    EntryDialog dialog;
    EXPECT_EQ(dialog.showModal(), int(Answer::Ok));
    EXPECT_EQ(dialog.edit->text(), QStringLiteral("typed")); // a public field read after the run
    EXPECT_EQ(dialog.shows, 1);
    // The run hides the dialog but does not destroy it, so its fields can be read and the same
    // object can run again.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.showModal(), int(Answer::Cancel));
    EXPECT_EQ(dialog.modalResult(), int(Answer::Cancel));
    EXPECT_EQ(script.last().type, DialogType::Modal);
}
