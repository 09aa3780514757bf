// Translation: a form's texts follow the active language, missing entries fall back to Portuguese.
#include "UiTestSupport.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FileDialogs.h"
#include "support/UserSettingsFolder.h"
#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace platform::i18n;

namespace {
// Each entry is keyed by an object name and gives its texts as Portuguese, Spanish, English, the
// order of language numbers 1, 2 and 3. The form's caption and the button's hint have an empty
// Spanish text, so these two exercise the fallback.
StringTable entryGridTexts()
{
    return StringTable()
        .caption(QStringLiteral("F_Lista"), QStringLiteral("Lista"), QString(), QStringLiteral("List"))
        .caption(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"))
        .caption(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("En&contra"),
                 QStringLiteral("&Find"))
        .caption(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"))
        .caption(QStringLiteral("Grupo"), QStringLiteral("Dados"), QStringLiteral("Datos"), QStringLiteral("Data"))
        .hint(QStringLiteral("B_Sair"), QStringLiteral("Fechar a janela"), QString(),
              QStringLiteral("Close the window"))
        .string(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"),
                QStringLiteral("Report"));
}

// A small form whose object names match the keys of the table above. The button, action and group
// box get no text of their own here, so whatever they show was put there by the translator.
struct TranslatedForm : QWidget {
    TranslatedForm()
    {
        setObjectName(QStringLiteral("F_Lista"));
        sair = new QPushButton(this);
        sair->setObjectName(QStringLiteral("B_Sair"));
        localiza = new QPushButton(this);
        localiza->setObjectName(QStringLiteral("B_Localiza"));
        sair1 = new QAction(this);
        sair1->setObjectName(QStringLiteral("Sair1"));
        grupo = new QGroupBox(this);
        grupo->setObjectName(QStringLiteral("Grupo"));
        // Made after every child exists and has its name. Its construction already applies the
        // active language: the first test reads "&Sair" before any switch.
        translator = new FormTranslator(this, entryGridTexts());
    }
    // The form is the Qt parent of these three buttons and action and of the group box, and
    // deletes them with itself.
    QPushButton* sair;
    QPushButton* localiza;
    QAction* sair1;
    QGroupBox* grupo;
    FormTranslator* translator;
};
} // namespace

// Starts with Portuguese active, since the first checks come before any switch. The texts are read
// straight after setLanguage without running the event loop, so forms must be retexted within that
// call.
TEST(Translation, SwitchingTheLanguageRetextsEveryOpenForm)
{
    TranslatedForm one, two;
    EXPECT_EQ(one.sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Lista"));

    LanguageDispatcher::instance().setLanguage(3);
    // Two forms are open at once, so a dispatcher that told only the first or the last one would
    // fail here.
    for (TranslatedForm* f : {&one, &two}) {
        EXPECT_EQ(f->sair->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(f->localiza->text(), QStringLiteral("&Find"));
        EXPECT_EQ(f->sair1->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(f->grupo->title(), QStringLiteral("Data"));
        EXPECT_EQ(f->sair->toolTip(), QStringLiteral("Close the window"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("List"));
        EXPECT_EQ(f->translator->str(QStringLiteral("IDS_0")), QStringLiteral("Report"));
    }

    LanguageDispatcher::instance().setLanguage(2);
    EXPECT_EQ(one.sair->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Lista"));             // no Spanish caption
    EXPECT_EQ(one.sair->toolTip(), QStringLiteral("Fechar a janela")); // no Spanish hint
    EXPECT_EQ(one.translator->str(QStringLiteral("IDS_0")), QStringLiteral("Listado"));

    TranslatedForm late; // created while Spanish is active
    EXPECT_EQ(late.localiza->text(), QStringLiteral("En&contra"));

    // The fallback also leaves Portuguese active for tests that run later in the same process.
    LanguageDispatcher::instance().setLanguage(7); // not a language: Portuguese
    EXPECT_EQ(activeLanguage(), 1);
    EXPECT_EQ(late.localiza->text(), QStringLiteral("&Localiza"));
    EXPECT_EQ(one.translator->str(QStringLiteral("IDS_0")), QStringLiteral("Listagem "));
}

// Qt's own dialogs speak the module's language, and follow it when it changes.
TEST(QtTranslations, QtsFileDialogFollowsTheModulesLanguage)
{
    // Declared before the dialogs, so it is in place when they are created and outlives them.
    const screentest::UserSettingsFolder settings; // Qt's file dialog keeps its state there
    ASSERT_TRUE(installQtTranslations()) << "qt6-translations-l10n is not installed";
    // "Cancelar" is the same in Portuguese and Spanish, so only the other two labels tell these
    // languages apart.
    const struct {
        int language;
        const char* lookIn;
        const char* fileName;
        const char* cancel;
    } casos[] = {{Portuguese, "Procurar em:", "&Nome do arquivo:", "Cancelar"},
                 {Spanish, "Ver en:", "&Nombre de fichero:", "Cancelar"},
                 {English, "Look in:", "File &name:", "Cancel"}};
    QFileDialog shown(nullptr, QString(), QString()); // open while the language changes
    // A native dialog would bring the desktop's own texts, which Qt's translations do not reach.
    shown.setOption(QFileDialog::DontUseNativeDialog);
    for (const auto& c : casos) {
        LanguageDispatcher::instance().setLanguage(c.language);
        // Widgets that already exist learn of a new language through events, so the loop has to
        // run before the labels of the older dialog are read.
        uitest::settle();
        // Built after the switch, this one takes its texts at construction, while the other has to
        // replace texts it already had.
        QFileDialog dialog(nullptr, QString(), QString());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (QFileDialog* d : {&dialog, &shown}) {
            EXPECT_EQ(d->labelText(QFileDialog::LookIn), QString::fromUtf8(c.lookIn)) << c.language;
            EXPECT_EQ(d->labelText(QFileDialog::FileName), QString::fromUtf8(c.fileName)) << c.language;
            EXPECT_EQ(d->labelText(QFileDialog::Reject), QString::fromUtf8(c.cancel)) << c.language;
        }
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    LanguageDispatcher::instance().setLanguage(Portuguese);
}

namespace {
// The row of the file dialog's list that names the file, once the folder has been read.
QModelIndex rowOf(QFileDialog& dialog, const QString& name)
{
    // Qt's own name for the detailed list inside its dialog. Without that list the result is an
    // invalid index, which the caller has to check.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return {};
    QModelIndex found;
    (void)QTest::qWaitFor(
        [&] {
            // Qt reads folders in the background, so model, root and row count are asked for again
            // on each try. After five seconds without a match the index stays invalid.
            const QAbstractItemModel* m = view->model();
            for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
                if (m->index(r, 0, view->rootIndex()).data().toString() == name)
                    found = m->index(r, 0, view->rootIndex());
            return found.isValid();
        },
        5000);
    return found;
}
} // namespace

// The application's locale is the module's language: a date control's calendar names its months in it, and
// the module's file dialog (Qt's own, not the desktop's) lists a folder's kind, a file's date and its size in
// it, with its proposed name in the name box, which it returns.
TEST(QtTranslations, CalendarAndFileListFollowTheModulesLanguage)
{
    const screentest::UserSettingsFolder settings; // Qt's file dialog keeps its state there
    ASSERT_TRUE(installQtTranslations()) << "qt6-translations-l10n is not installed";
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("notas")));
    QFile arquivo(pasta.filePath(QStringLiteral("romaneio.txt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // 2048 bytes are exactly 2 KiB, so the size column shows 2,00 or 2.00 and only the decimal
    // mark depends on the language.
    arquivo.write(QByteArray(2048, 'x'));
    arquivo.close();
    const QDateTime alterado(QDate(2026, 12, 25), QTime(6, 21));
    // The time is set after the content is written, as writing would change it again. Setting it
    // needs an open file, and ReadWrite, unlike WriteOnly alone, keeps the 2048 bytes.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(arquivo.setFileTime(alterado, QFileDevice::FileModificationTime));
    arquivo.close();

    const struct {
        int language;
        const char* month;
        const char* folder;
        const char* date;
        const char* size;
    } casos[] = {{Portuguese, "dezembro", "Pasta", "25/12/2026 06:21", "2,00 KiB"},
                 {Spanish, "diciembre", "Carpeta", "25/12/26 6:21", "2,00 KiB"},
                 {English, "December", "Folder", "12/25/26 6:21 AM", "2.00 KiB"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.language);
        LanguageDispatcher::instance().setLanguage(c.language);
        // A default-constructed QLocale is the application's default, so this shows that the
        // switch changed it. The number has thousands and a decimal mark, which English writes as
        // 1,234.5.
        EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QLocale(localeName(c.language)).toString(1234.5, 'f', 1));

        // A new control on each pass, so that its calendar is created under the language being
        // tested.
        platform::ui::DateEdit data;
        data.setDate(QDate(2026, 12, 25));
        uitest::activate(data);
        uitest::press(&data, Qt::Key_F4);
        ASSERT_NE(data.calendar(), nullptr);
        ASSERT_TRUE(data.calendar()->isVisible());
        // Qt's internal name for the month button in the calendar's header. The date set above
        // puts the calendar on December.
        auto* mes = data.calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        EXPECT_EQ(mes->text(), QString::fromUtf8(c.month));
        data.calendar()->hide();

        // No file saida.xml exists in the folder, so accepting the dialog raises no question about
        // overwriting. The dialog only returns the path and creates nothing, so each pass finds
        // the same folder.
        const auto dialogo =
            platform::ui::makeFileDialog(platform::ui::FileDialogKind::Save, nullptr, QStringLiteral("Salvar"),
                                         pasta.filePath(QStringLiteral("saida.xml")), QString());
        // Shown without exec(), so the test goes on and can drive the dialog itself.
        dialogo->show();
        const QModelIndex notas = rowOf(*dialogo, QStringLiteral("notas"));
        const QModelIndex romaneio = rowOf(*dialogo, QStringLiteral("romaneio.txt"));
        ASSERT_TRUE(notas.isValid() && romaneio.isValid());
        // The columns of Qt's file model are name 0, size 1, kind 2 and date modified 3.
        EXPECT_EQ(notas.siblingAtColumn(2).data().toString(), QString::fromUtf8(c.folder));
        EXPECT_EQ(romaneio.siblingAtColumn(3).data().toString(), QString::fromUtf8(c.date));
        EXPECT_EQ(romaneio.siblingAtColumn(1).data().toString(), QString::fromUtf8(c.size));
        auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->text(), QStringLiteral("saida.xml"));
        uitest::activate(*dialogo);
        // Return in the name box accepts the proposed name as it stands, and the full path comes
        // back from selectedFiles().
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_EQ(dialogo->result(), QDialog::Accepted);
        EXPECT_EQ(dialogo->selectedFiles(), QStringList{pasta.filePath(QStringLiteral("saida.xml"))});
    }
    LanguageDispatcher::instance().setLanguage(Portuguese);
}
