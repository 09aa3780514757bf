/*
 * Contains the errors of event handlers and looks after the override cursor they may leave behind.
 * An abort ends quietly, while other errors go through the reporting function to the installed
 * handler, or to a plain message box when there is none. The hourglass uses the same
 * application-wide cursor stack that the error path empties.
 */
#include "platform/ui/HandlerGuard.h"
#include "platform/Abort.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <QCursor>
#include <stdexcept>

namespace platform::ui {

namespace {
ErrorHandler& installedHandler()
{
    static ErrorHandler handler;
    return handler;
}

void restoreCursor()
{
    // Override cursors are stacked, so nested hourglasses need one restore each.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void showPlainError(const std::exception& error)
{
    messageBox(QString::fromUtf8(error.what()), MsgKind::Error, MsgButtons::Ok);
}
} // namespace

void setErrorHandler(ErrorHandler handler) { installedHandler() = std::move(handler); }

void reportError(const std::exception& error, QObject* sender)
{
    restoreCursor();
    // A copy, so the handler can install another one while it runs without destroying itself.
    const ErrorHandler handler = installedHandler();
    if (!handler) {
        showPlainError(error);
        return;
    }
    try {
        handler(sender, error);
    } catch (const platform::Abort&) {
    } catch (const std::exception& inner) {
        // The error window itself failed (its translation query, say): show that error plainly.
        restoreCursor();
        showPlainError(inner);
    }
}

bool guard(const std::function<void()>& handler, QObject* sender)
{
    try {
        handler();
        return true;
    } catch (const platform::Abort&) {
        restoreCursor();
    } catch (const std::exception& error) {
        reportError(error, sender);
    } catch (...) {
        reportError(std::runtime_error("Unknown exception"), sender);
    }
    return false;
}

HourglassCursor::HourglassCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

HourglassCursor::~HourglassCursor()
{
    // An error on the way may have restored every cursor already.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void processMessages() { QCoreApplication::processEvents(); }
void beep()
{
    // A current script notes the beep, and the sound is still made.
    if (DialogScript* script = DialogScript::current())
        script->noteBeep();
    QApplication::beep();
}

} // namespace platform::ui
