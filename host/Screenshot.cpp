#include "Screenshot.h"

#include "ScreenOpeners.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

bool save(QWidget& w, const QString& file)
{
    // What was posted while the screen came up (layouts, the grids' rows) is drawn first.
    QCoreApplication::processEvents();
    const bool saved = w.grab().save(file);
    if (saved)
        std::fprintf(stderr, "Screenshot of \"%s\" saved to %s\n", qPrintable(w.windowTitle()), qPrintable(file));
    else
        std::fprintf(stderr, "Cannot save the screenshot to %s\n", qPrintable(file));
    return saved;
}

} // namespace

void takeScreenshotWhenReached(ScreenOpener& opener, const QString& file)
{
    opener.reached = [&opener, file](QWidget& screen) {
        const bool saved = save(screen, file);
        opener.quiet(); // the screens close after the picture; their questions are no news
        QCoreApplication::exit(saved ? 0 : 1);
    };
    opener.failed = [&opener, file](const QString& reason) {
        std::fprintf(stderr, "quillora-host: the screen was not reached: %s\n", qPrintable(reason));
        if (std::unique_ptr<QWidget> box = opener.lastMessageBox())
            save(*box, file);
        opener.quiet();
        QCoreApplication::exit(1);
    };
}
