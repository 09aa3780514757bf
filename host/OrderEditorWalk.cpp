/*
 * Drives the host's own windows by clicking named buttons until the order editor is up. Both ways
 * of openOrderEditor start from a zero timer, so nothing happens before the event loop runs.
 * Without a file, timers do the clicking inside the loops of real dialogs; with one, a
 * DialogScript runs a handler for each modal window and the outcome becomes the exit code.
 */
#include "OrderEditorWalk.h"

#include "MainWindow.h"

#include "platform/ui/DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSettleMs = 700;

// Pumps events instead of sleeping, so timers, queued calls and repaints go on while the walk
// waits.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Hidden windows are passed over. A null result can go straight to click, which reports it.
QWidget* topLevel(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

bool click(QWidget* form, const char* button)
{
    auto* b = form ? form->findChild<QToolButton*>(QLatin1String(button)) : nullptr;
    if (!b || !b->isEnabled()) {
        std::fprintf(stderr, "Cannot click %s: not there or disabled.\n", button);
        return false;
    }
    // Returns only after the button's slots have run, so a slot that runs a dialog modally holds
    // this call until that dialog closes.
    b->click();
    return true;
}

// The manifest detail: its tab "&Carga", then "Detalhes do Pedido" on the current order.
bool detailsOfOrder(QWidget* detail)
{
    if (!detail)
        return false;
    if (auto* pages = detail->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QLatin1String("&Carga"))
                pages->setCurrentIndex(i);
    // Lets events posted by the page change be handled before click reads whether the button is
    // enabled.
    QCoreApplication::processEvents();
    return click(detail, "B_DetalhesCarga");
}

} // namespace

void openOrderEditor(MainWindow& window, const QString& screenshotFile)
{
    if (screenshotFile.isEmpty()) {
        // Real modal loops: each step runs from the loop of the window opened before it.
        QTimer::singleShot(0, &window, [&window] {
            // Both delays count from here: at 700 ms the click opens the detail and stays inside
            // it, so at 1400 ms the second timer fires from the detail's loop and finds it as the
            // active modal window.
            QTimer::singleShot(kSettleMs, &window, [] { click(topLevel("F_Romaneio"), "B_Altera"); });
            QTimer::singleShot(2 * kSettleMs, &window, [] { detailsOfOrder(QApplication::activeModalWidget()); });
            window.openRomaneios(false);
        });
        return;
    }
    QTimer::singleShot(0, &window, [&window, screenshotFile] {
        bool saved = false;
        {
            platform::ui::DialogScript script([](const QString& message) {
                std::fprintf(stderr, "Answered with the safe choice: %s\n", qPrintable(message));
            });
            // Handlers stand in the order the windows open. This one presses the button that opens
            // the editor, so the next handler runs inside it.
            script.modal([](QDialog& detail) {
                detailsOfOrder(&detail);
                return int(QDialog::Rejected);
            });
            script.modal([&saved, screenshotFile](QDialog& editor) {
                settle(kSettleMs);
                // Stays false both when the editor never opened and when the picture could not be
                // written, so one flag decides the exit code.
                saved = editor.grab().save(screenshotFile);
                if (saved)
                    std::fprintf(stderr, "Screenshot of \"%s\" saved to %s\n", qPrintable(editor.windowTitle()),
                                 qPrintable(screenshotFile));
                return int(QDialog::Rejected);
            });
            window.openRomaneios(false);
            settle(kSettleMs);
            click(topLevel("F_Romaneio"), "B_Altera");
        }
        if (!saved)
            std::fprintf(stderr, "The order editor did not open; nothing saved to %s\n", qPrintable(screenshotFile));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
