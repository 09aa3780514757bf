// Qt's file dialog as the print dialog's "..." opens it and as the module's dialog service shows it (the
// preview's "Salva"; under a test the service takes scripted answers, so the test shows it the service's way):
// its column titles, a file's values and the side panel's places show whole in the module's language,
// whatever column widths the user's last dialog left in Qt's settings, and the name column takes what is left
// of the list.
#include "ReportFixtures.h"

#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/FileDialogs.h"
#include "support/ScreenTestKit.h"
#include "support/UserSettingsFolder.h"
#include "support/WholeTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>
#include <functional>

using namespace platform::report;

namespace {

const QStringList kFiles{QStringLiteral("notas"), QStringLiteral("romaneio.pdf"), QStringLiteral("pedidos.pdf")};

// A folder and two PDFs, of some tens of kibibytes and of some mebibytes, changed late on a day.
struct Folder {
    Folder()
    {
        EXPECT_TRUE(QDir(dir.path()).mkdir(kFiles[0]));
        write(kFiles[1], 40000);
        write(kFiles[2], 2000000);
    }
    void write(const QString& name, int bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 25), QTime(21, 43)), QFileDevice::FileModificationTime));
    }
    QTemporaryDir dir;
};

// Qt's settings as a dialog leaves them once its user has narrowed every column and the side panel.
void keepTinyWidths()
{
    QByteArray header;
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QHeaderView* columns = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
        columns->setMinimumSectionSize(1);
        for (int c = 0; c < columns->count(); ++c)
            columns->resizeSection(c, 4);
        header = columns->saveState();
    }
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    settings.setValue(QStringLiteral("treeViewHeader"), header);
    settings.setValue(QStringLiteral("sidebarWidth"), 4);
}

// What the dialog shows cut or off its list: each visible column's title and the files' values, and the side
// panel's places. Empty when all is whole.
QStringList cutTexts(QFileDialog& dialog)
{
    QStringList cut;
    auto note = [&](const ::testing::AssertionResult& r) {
        if (!r)
            cut << QString::fromStdString(r.message());
    };
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!tree || !sidebar)
        return {QStringLiteral("no detail list or side panel")};
    const QHeaderView* header = tree->header();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        note(screentest::titleWhole(*header, c));
        if (header->sectionViewportPosition(c) + header->sectionSize(c) > tree->viewport()->width())
            cut << QStringLiteral("column %1 reaches past the list").arg(c);
    }
    const QAbstractItemModel* files = tree->model();
    for (const QString& name : kFiles) {
        QModelIndex row;
        for (int r = 0; r < files->rowCount(tree->rootIndex()); ++r)
            if (files->index(r, 0, tree->rootIndex()).data().toString() == name)
                row = files->index(r, 0, tree->rootIndex());
        if (!row.isValid()) {
            cut << QStringLiteral("no row ") + name;
            continue;
        }
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c))
                note(screentest::itemTextWhole(*tree, row.siblingAtColumn(c)));
    }
    for (int r = 0; r < sidebar->model()->rowCount(); ++r) {
        const QModelIndex place = sidebar->model()->index(r, 0);
        note(screentest::itemTextWhole(*sidebar, place));
        if (sidebar->visualRect(place).right() >= sidebar->viewport()->width())
            cut << QStringLiteral("place %1 reaches past the side panel").arg(place.data().toString());
    }
    return cut;
}

// Looks at the file dialog that the click opens modally, in the folder (typed into its name box and entered,
// as a person goes there), once it shows the folder's files whole or has had time to; then closes it.
QStringList cutTextsOfTheDialogOpenedBy(const std::function<void()>& click, const QString& folder)
{
    QStringList cut{QStringLiteral("no file dialog opened")};
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && QDir(dialog->directory()) != QDir(folder)) {
            screentest::typeInto(name, folder);
            QTest::keyClick(name, Qt::Key_Return);
        }
        (void)QTest::qWaitFor([&] { return cutTexts(*dialog).isEmpty(); }, 5000);
        cut = cutTexts(*dialog);
        dialog->reject();
    });
    click();
    return cut;
}

} // namespace

TEST(FileDialogColumns, TitlesValuesAndPlacesShowWholeWhateverWidthsWereKept)
{
    ASSERT_TRUE(platform::i18n::installQtTranslations()) << "qt6-translations-l10n is not installed";
    platform::ui::listFilesInTheModulesLocale();
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::Portuguese);
    const struct {
        const char* opener;
        bool tinyWidthsKept;
        const char* styleSheet;
    } casos[] = {
        {"print", false, ""},
        {"print", true, ""},
        {"preview", false, ""},
        {"preview", true, ""},
        // The list's own font and item padding, not the dialog's, decide the room a text needs.
        {"preview", true,
         "QFileDialog QAbstractItemView { font-size: 17px; } "
         "QFileDialog QAbstractItemView::item { padding: 0 6px; }"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.opener) + (c.tinyWidthsKept ? ", tiny widths kept" : "") + " " + c.styleSheet);
        screentest::UserSettingsFolder settings;
        if (c.tinyWidthsKept)
            keepTinyWidths();
        qApp->setStyleSheet(QString::fromLatin1(c.styleSheet));
        Folder folder;
        report_test::OrdersReport f;
        QStringList cut;
        if (std::string(c.opener) == "print") {
            screentest::Script script;
            script.modal([&](QDialog& dialog) {
                auto* impressoras = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
                auto* nome = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* procura = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
                if (!impressoras || !nome || !procura) {
                    ADD_FAILURE() << "the print dialog has no file printer";
                    return int(QDialog::Rejected);
                }
                screentest::chooseComboEntry(impressoras, impressoras->count() - 1); // "Print to File (PDF)"
                screentest::typeInto(nome, folder.dir.filePath(QStringLiteral("saida.pdf")));
                cut =
                    cutTextsOfTheDialogOpenedBy([&] { QTest::mouseClick(procura, Qt::LeftButton); }, folder.dir.path());
                return int(QDialog::Rejected);
            });
            QPrinter printer(QPrinter::HighResolution);
            EXPECT_FALSE(printReport(f.report, printer, true));
        } else {
            PreviewWindow w;
            w.setReport(f.report, {});
            screentest::activate(w);
            cut = cutTextsOfTheDialogOpenedBy(
                [&] {
                    const auto dialog = platform::ui::makeFileDialog(platform::ui::FileDialogKind::Save, &w,
                                                                     QStringLiteral("Salvar como"), QString(),
                                                                     QStringLiteral("Arquivo PDF (*.pdf)"));
                    platform::ui::runFileDialog(*dialog);
                },
                folder.dir.path());
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        qApp->setStyleSheet(QString());
    }
}
