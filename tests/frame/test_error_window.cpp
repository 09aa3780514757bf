// The error window: the server's translation, the technical copy, the silent abort and the accounting path.
#include "FrameFixture.h"

#include "frame/EntryPoints.h"
#include "frame/TF_Erro.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/MemoryDataset.h"
#include "platform/i18n/Language.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/HandlerGuard.h"
#include "support/ScreenTestKit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <sqlite3.h>

using platform::ui::DialogScript;

namespace {

// Handlers that throw run under platform::ui::guard, and a scripted dialog reads the caption and
// memo while the error window is up. The display text comes back in a Shown, while the technical
// text is read afterwards from the global F_Erro. ErrorWindowTest first hands the host database to
// the module. AccountingPathTest builds on it with pending rows and a fake list screen, because an
// error containing CTB_ONLINE opens that list in place of the window. The tests share F_Erro, the
// module's Database1 and the screen links.
struct Shown {
    QString caption;
    QString memo;
};

// Runs the handler through the guard and reads the error window as it is shown; then does what the person
// does there.
Shown showError(const std::function<void()>& handler, const std::function<void()>& whileShown = {})
{
    // The dialog callback fills this local by reference during guard(), so it is complete at the
    // return. If no window opens, both texts stay empty.
    Shown shown;
    DialogScript script;
    script.modal([&](QDialog& d) {
        shown.caption = d.windowTitle();
        shown.memo = F_Erro->Memo1->toPlainText();
        // Runs with the window still open, since the copy menu can be used only while the memo is
        // on screen.
        if (whileShown)
            whileShown();
        return 1;
    });
    platform::ui::guard(handler);
    return shown;
}

// A right click on the message opens its menu; a click chooses "Copiar informações técnicas".
void copiaInformacoesTecnicas()
{
    // A scroll area takes its context-menu events on the viewport, so the event and its position
    // both belong to that widget and not to Memo1 itself.
    QWidget* memo = F_Erro->Memo1->viewport();
    const QPoint at = memo->rect().center();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, at, memo->mapToGlobal(at));
    // sendEvent delivers before it returns, so the menu must already be up at the next check.
    QApplication::sendEvent(memo, &pedido);
    QMenu* menu = F_Erro->PopupMenu1;
    // A failed ASSERT leaves just this helper; the calling test still goes on to compare the
    // clipboard.
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(F_Erro->Copiarinformaestcnicas1).center());
}

} // namespace

class ErrorWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because DBSync is given the address of the fixture's host.
        FrameTest::SetUp();
        frame::DBSync(&host);
    }
};

TEST_F(ErrorWindowTest, ShowsTheServersTranslationAndCopiesBothTexts)
{
    // The memo loses the "ORA-20001: " prefix and the technical text keeps it. The statement
    // "SELECT 1" carried by the error appears in neither.
    const Shown shown = showError(
        [] { throw platform::data::DatabaseError(QStringLiteral("ORA-20001: X"), QStringLiteral("SELECT 1")); },
        copiaInformacoesTecnicas);
    EXPECT_EQ(shown.caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(shown.memo, QStringLiteral("X"));
    // F_Erro outlives the closed window and still holds the last technical text.
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-20001: X"));

    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\nX\n\n****** Mensagem Técnica ******\nORA-20001: X\n"));
}

// A letter typed into a number field: the error window tells it in the module's language.
TEST_F(ErrorWindowTest, ATextThatIsNoNumberIsToldInTheUsersLanguage)
{
    using platform::data::FieldType;
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("VOLUMES"), FieldType::Integer);
    ds.addColumn(QStringLiteral("PESO"), FieldType::Float);
    ds.createDataset();
    // The appended row gives both edits a record to write into; it is never posted.
    ds.append();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* volumes = new platform::ui::DBEdit(&form);
    volumes->setDataSource(&ds, QStringLiteral("VOLUMES"));
    auto* peso = new platform::ui::DBEdit(&form);
    peso->setDataSource(&ds, QStringLiteral("PESO"));
    layout->addWidget(volumes);
    layout->addWidget(peso);
    // Typing, Tab and the focus check below need an active window.
    screentest::activate(form);

    const struct {
        int language;
        const char* integer;
        const char* floating;
    } casos[] = {
        {platform::i18n::Portuguese, "'abc' não é um valor inteiro válido",
         "'abc12,5x' não é um valor de ponto flutuante válido"},
        {platform::i18n::Spanish, "'abc' no es un valor entero válido",
         "'abc12,5x' no es un valor de coma flotante válido"},
        {platform::i18n::English, "'abc' is not a valid integer value",
         "'abc12,5x' is not a valid floating point value"},
    };
    for (const auto& c : casos) {
        // The form and its edits stay the same across languages, so the message has to be worded
        // when the error happens, not when the edit is created.
        platform::i18n::LanguageDispatcher::instance().setLanguage(c.language);
        for (const auto& [edit, typed, expected] :
             {std::tuple{volumes, "abc", c.integer}, std::tuple{peso, "abc12,5x", c.floating}}) {
            // A fresh script for each field makes the count below cover this one error.
            screentest::Script script;
            QString shown;
            script.modal([&](QDialog&) {
                shown = F_Erro->Memo1->toPlainText();
                return 1;
            });
            screentest::typeInto(edit, QString::fromUtf8(typed));
            // Leaving the field makes the edit convert its text. The failure, the window and its
            // answer all happen inside this call.
            screentest::pressTab();
            ASSERT_EQ(script.shown().size(), 1);
            // The script reports the window's class here, which tells the error window from a
            // plain message box.
            EXPECT_EQ(script.last().text, QStringLiteral("TF_Erro"));
            EXPECT_EQ(shown, QString::fromUtf8(expected));
            // A conversion error has no server code to strip, so the technical text equals the
            // displayed one.
            EXPECT_EQ(F_Erro->sMensagemTecnica, QString::fromUtf8(expected));
            EXPECT_EQ(QApplication::focusWidget(), edit); // the field keeps the cursor
            // Otherwise the invalid text would still be there when the next pass moves the focus
            // away, and a second window would open.
            screentest::press(edit, Qt::Key_Escape);      // and Esc drops what was typed
        }
    }
    // The dispatcher is one instance for the whole process, so later tests would inherit English.
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::Portuguese);
}

TEST_F(ErrorWindowTest, CopyHoldsBothHeadingsWithAnEmptyMemo)
{
    showError([] { throw std::runtime_error(""); }, copiaInformacoesTecnicas); // an error without a text
    // Empty texts keep their line breaks: three after the first heading and two after the second,
    // as many as when the texts are filled.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\n\n\n****** Mensagem Técnica ******\n\n"));
}

TEST_F(ErrorWindowTest, SilentAbortShowsNothing)
{
    // The callback turns an unexpected message into a test failure.
    DialogScript script([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    // The guard swallows the abort and reports by false that the handler did not finish.
    EXPECT_FALSE(platform::ui::guard([] { throw platform::Abort(); }));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ErrorWindowTest, WithoutTheTranslationTheRawTextIsShown)
{
    // The translation needs this connection; without it both texts fall back to the full error,
    // code included.
    DataModule_Library->Database1.close();
    const Shown shown = showError([] { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    EXPECT_EQ(shown.memo, QStringLiteral("ORA-00942: table or view does not exist"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("ORA-00942: table or view does not exist"));
}

// Another program holds the database's main file past every wait: the window gives the server's words for
// the lock at once, its translation waiting for no file.
TEST_F(ErrorWindowTest, ALockHeldOnTheMainFileIsToldAtOnceInTheServersWords)
{
    EXPECT_EQ(EmpresaAtual().toInt(), 1); // the module at work on its connection before
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(fx.folder()).filePath(QStringLiteral("main.db")).toUtf8().constData(), &other),
              SQLITE_OK);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer clock;
    clock.start();
    const Shown shown = showError([] {
        throw platform::data::DatabaseError(QStringLiteral(
            "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired (database is locked)"));
    });
    // Whatever waited for the file would wait the session's whole 10 s: anything short of it is at once,
    // however loaded the machine.
    EXPECT_LT(clock.elapsed(), 10000);
    // This is a worded message and not the raw ORA text, so the translation did take place despite
    // the lock.
    EXPECT_EQ(shown.memo, QStringLiteral("Registro em uso por outro usuário. Tente novamente!"));
    // Closing the connection rolls back its open transaction and releases the lock.
    sqlite3_close(other);
}

TEST_F(ErrorWindowTest, SequenceErrorKeepsItsCauseAsTheTechnicalText)
{
    // The routine replaces the server's error with its own message and carries the original along
    // as the cause.
    const Shown shown = showError([] { ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_X")); });
    EXPECT_EQ(shown.memo, QStringLiteral("Sequence TORVA_VEN.SQ_X não existe!"));
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QLatin1String("ORA-02289")))
        << F_Erro->sMensagemTecnica.toStdString();
}

// ---- the accounting path ----

namespace {

// Stands in for the inconsistency list screen (a base screen): records what it found when opened.
struct FakeList : frame::InconsistencyScreen {
    bool shown = false;
    // -1 means the list was never opened, while 0 means it was opened and found no rows.
    int rowsSeen = -1;
    bool fail = false;
    void showIfAny() override
    {
        platform::data::Query q(&Data_Base());
        q.setSqlText(QStringLiteral("select count(*) N from torva_fis.inconsistencia_contabilizacao"));
        q.open();
        // Stored before the possible throw, so the count is known even when the list fails.
        rowsSeen = int(q.field(0)->asInteger());
        if (fail)
            throw std::runtime_error("lista falhou");
        shown = rowsSeen > 0;
    }
};

} // namespace

class AccountingPathTest : public ErrorWindowTest {
protected:
    void pendingInconsistencies(int n)
    {
        // Rows go into the temp table, while the list counts
        // torva_fis.inconsistencia_contabilizacao. They get there only when the accounting path
        // saves them. With n = 0 nothing is pending.
        for (int i = 0; i < n; ++i)
            fx.session().execSql(QStringLiteral("INSERT INTO temp.SUITEDB__INCONSISTENCIA_PENDENTE "
                                                "(CODIGO_EMPRESA, CHAVE, DESCRICAO_ERRO) VALUES (1, :C, 'Conta')"),
                                 [&] {
                                     platform::data::Params p;
                                     p.add(QStringLiteral("C")).setAsInteger(i);
                                     return p;
                                 }());
    }
    void useFakeList(bool fail = false)
    {
        list.fail = fail;
        // The link keeps the address of the fixture's own member, which lives through the whole
        // test body.
        frame::links().inconsistencyScreen = &list;
    }
    int leftInTable()
    {
        return column(QStringLiteral("select count(*) from torva_fis.inconsistencia_contabilizacao")).value(0).toInt();
    }

    FakeList list;
};

TEST_F(AccountingPathTest, OpensTheListWhenThePostingLeftInconsistencies)
{
    const struct {
        int pending;
        bool shown;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& c : cases) {
        // Both cases use the same list, so the result of the first must not carry over.
        list.shown = false;
        pendingInconsistencies(c.pending);
        useFakeList();
        const int before = calls().size();
        DialogScript script([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        platform::ui::guard([] { throw std::runtime_error("ORA-20001: Erro CTB_ONLINE na contabilização"); });
        EXPECT_TRUE(script.shown().isEmpty()) << "no error window";
        EXPECT_EQ(list.rowsSeen, c.pending);
        EXPECT_EQ(list.shown, c.shown);
        // Saving comes before clearing, and the list opens between them: it sees c.pending rows,
        // yet none are left afterwards. Both calls are made even with nothing pending.
        EXPECT_EQ(calls().mid(before),
                  (QStringList{QStringLiteral("TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                               QStringLiteral("TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA")}));
        EXPECT_EQ(leftInTable(), 0);
    }
}

TEST_F(AccountingPathTest, ResetRunsWhenTheListFails)
{
    pendingInconsistencies(1);
    useFakeList(true);
    F_Erro->sMensagemTecnica = QStringLiteral("antes");
    // Translate is called directly because the guard would catch the list's exception. The rows
    // must be cleared on the way out and the earlier technical text left alone.
    EXPECT_THROW(F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE")), std::runtime_error);
    EXPECT_EQ(leftInTable(), 0);
    EXPECT_EQ(F_Erro->sMensagemTecnica, QStringLiteral("antes"));
}

TEST_F(AccountingPathTest, LowerCaseGoesToTheErrorWindow)
{
    useFakeList();
    // The marker is matched by case, so this text takes the ordinary path and the list stays
    // unopened.
    const Shown shown = showError([] { throw std::runtime_error("erro ctb_online"); });
    EXPECT_EQ(shown.caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(list.rowsSeen, -1);
}
