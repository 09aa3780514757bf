// The host: plays the suite's desktop application around the load-manifest module.
#include "HostDatabase.h"
#include "MainWindow.h"
#include "ModuleLibrary.h"
#include "Options.h"
#include "ScreenOpeners.h"
#include "Screenshot.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"
#include "suitedb/suitedb.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The options are read before the application needs a screen, so that --help, a wrong value and an unknown
// option are answered anywhere and a screenshot chooses its platform first.
HostOptions readOptions(int argc, char** argv)
{
    QCoreApplication reading(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillora-host"));
    return parseOptions(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char** argv)
{
    const HostOptions options = readOptions(argc, argv);
    // A screenshot only writes its file: no display is needed, and none flashes.
    if (!options.screenshot.isEmpty())
        platform::ui::drawOffscreen();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillora-host"));
    // Qt's own dialogs (print, files) in the language the module is handed.
    platform::i18n::LanguageDispatcher::instance().setLanguage(options.language);
    platform::i18n::installQtTranslations();
    platform::ui::listFilesInTheModulesLocale();

    // The embedded database's server side, in every connection of the process.
    suitedb::install();

    HostDatabase database(options);
    ModuleLibrary module;
    try {
        database.open();
        module.load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libromaneio.so")));
        module.DBSync(database.handle());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-host: %s\n", e.what());
        database.clearHandOver();
        if (options.screenshot.isEmpty())
            QMessageBox::critical(nullptr, QStringLiteral("Quillora"), QString::fromUtf8(e.what()));
        return 1;
    }

    int result = 0;
    {
        MainWindow window(module, *database.handle());
        window.show();
        std::unique_ptr<ScreenOpener> opener;
        if (!options.open.isEmpty()) {
            opener = std::make_unique<ScreenOpener>(
                window, *database.handle(), ScreenTarget{options.open, options.openKey}, !options.screenshot.isEmpty());
            opener->password = database.password();
            if (!options.screenshot.isEmpty())
                takeScreenshotWhenReached(*opener, options.screenshot);
            else
                opener->failed = [](const QString& reason) {
                    std::fprintf(stderr, "quillora-host: %s\n", qPrintable(reason));
                };
            QTimer::singleShot(0, &window, [&opener] { opener->open(); });
        }
        result = app.exec();
        // The module's windows go before the module does.
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.reset();
    }
    try {
        module.unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-host: %s\n", e.what());
        result = result ? result : 1;
    }
    return result;
}
