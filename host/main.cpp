// The host: plays the suite's desktop application around the load-manifest module.
#include "HostDatabase.h"
#include "MainWindow.h"
#include "ModuleLibrary.h"
#include "Options.h"
#include "OrderEditorWalk.h"
#include "Screenshot.h"
#include "suitedb/suitedb.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillora-host"));
    const HostOptions options = parseOptions(QCoreApplication::arguments());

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
        if (options.open == QLatin1String("pedido")) {
            openOrderEditor(window, options.screenshot);
        } else if (!options.open.isEmpty()) {
            QTimer::singleShot(0, &window, [&window, &options] {
                if (options.open == QLatin1String("romaneio"))
                    window.openRomaneios(false);
                else
                    window.openFretes();
            });
            if (!options.screenshot.isEmpty())
                scheduleScreenshot(options.screenshot, &window);
        }
        result = app.exec();
        // The module's windows go before the module does.
        QApplication::closeAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    try {
        module.unload();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillora-host: %s\n", e.what());
        result = result ? result : 1;
    }
    return result;
}
