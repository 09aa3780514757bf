/*
 * Turns Qt events into the form's handlers: the polish event or the first show leads to
 * FormCreate, deferred deletion to FormDestroy, and an application-wide filter to FormKeyPress.
 */
#include "base/ScreenForm.h"

#include "platform/ui/HandlerGuard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace base {

ScreenForm::ScreenForm(QWidget* owner, Qt::WindowFlags flags) : platform::ui::Form(owner, flags) {}

ScreenForm::~ScreenForm() = default;

void ScreenForm::created()
{
    if (created_)
        return;
    // Set before FormCreate, so a call to created() from inside it returns at once.
    created_ = true;
    // Only now: a descendant's filter reads its own members, which are not all set while it is built.
    qApp->installEventFilter(this);
    FormCreate();
}

void ScreenForm::onShow()
{
    created();
    FormShow();
}

bool ScreenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // The filter sees the whole application's keys. Testing for the focus widget also keeps a key
    // that Qt passes on to parent widgets from being handled twice.
    if (w->window() != this || w != QApplication::focusWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        return false; // the Enter rule's
    bool consumed = false;
    platform::ui::guard([&] { consumed = FormKeyPress(key); }, this);
    return consumed;
}

bool ScreenForm::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        platform::ui::guard([this] { created(); }, this);
    else if (event->type() == QEvent::DeferredDelete && !destroyed_) {
        // The object is still complete during this event, so the virtual call reaches the
        // descendant's FormDestroy.
        destroyed_ = true;
        platform::ui::guard([this] { FormDestroy(); }, this);
    }
    return platform::ui::Form::event(event);
}

} // namespace base
