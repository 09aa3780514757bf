#include "Gallery.h"

#include "ScreenOpeners.h"
#include "Stage.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace gallery {

QString open(Stage& stage, const Screen& screen, const std::function<void(QWidget& screen)>& shown, bool verbose)
{
    QString error;
    bool reached = false;
    {
        ScreenOpener opener(stage.main(), stage.database(), screen.steps, screen.key, true);
        opener.password = stage.password();
        if (!verbose)
            opener.quiet();
        opener.reached = [&](QWidget& w) {
            reached = true;
            // The screen in front as a user has it: active (what a form does on its first activation runs),
            // and what was posted while it came up (layouts, the grids' rows) done.
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            // Also what those posted in turn (a grid measures its columns once the rows it read are shown).
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            const QString cls = QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
            if (cls != screen.className())
                error = QStringLiteral("the way reached %1, not %2").arg(cls, screen.className());
            else if (shown)
                shown(w);
        };
        opener.failed = [&](const QString& reason) { error = reason; };
        try {
            opener.open();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!reached && error.isEmpty())
            error = QStringLiteral("the way ended before the screen was shown");
        if (!error.isEmpty()) {
            const QString message = opener.lastMessage();
            if (!message.isEmpty())
                error += QStringLiteral(" (last message: \"%1\")").arg(message.simplified());
        }
    }
    stage.tidy();
    return error;
}

} // namespace gallery
