#include "platform/ui/FocusRules.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/HandlerGuard.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <utility>

namespace platform::ui {

namespace {

struct ControlEntry {
    ControlHandler onExit;
    ControlHandler onEnter;
    QPointer<QAbstractButton> searchButton;
    bool searchOffWhileReadOnly = false; // the button was disabled because the edit became read-only
    bool entered = false;
};

class FocusFilter : public QObject {
public:
    static FocusFilter& instance()
    {
        static FocusFilter* filter = [] {
            auto* f = new FocusFilter;
            qApp->installEventFilter(f);
            return f;
        }();
        return *filter;
    }

    ControlEntry& entry(QWidget* control)
    {
        auto it = entries_.find(control);
        if (it == entries_.end()) {
            ControlEntry fresh;
            // A control that has the focus when its handlers are attached counts as entered.
            QWidget* focused = QApplication::focusWidget();
            fresh.entered = focused && (focused == control || control->isAncestorOf(focused));
            it = entries_.insert(control, fresh);
            connect(control, &QObject::destroyed, this, [this, control] { entries_.remove(control); });
        }
        return *it;
    }
    // Drops the handlers of the window's controls, its own child windows' too.
    void detach(QWidget* window)
    {
        for (auto it = entries_.begin(); it != entries_.end();) {
            QWidget* p = it.key();
            while (p && p != window)
                p = p->parentWidget();
            it = p ? entries_.erase(it) : std::next(it);
        }
    }
    ControlEntry* find(QWidget* control)
    {
        auto it = entries_.find(control);
        return it == entries_.end() ? nullptr : &*it;
    }

    // The control that owns the widget that has the focus: itself or an ancestor in the same window
    // that has handlers or is data-aware (an editor's inner line edit belongs to the editor).
    QWidget* controlOf(QWidget* w)
    {
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (entries_.contains(p) || dynamic_cast<DataAwareControl*>(p))
                return p;
            if (p->isWindow())
                break;
        }
        return nullptr;
    }

    static void runExit(QWidget* control, const ControlHandler& handler)
    {
        if (auto* dataAware = dynamic_cast<DataAwareControl*>(control))
            dataAware->updateRecord();
        if (handler)
            handler();
    }

    bool suppress = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application: focus events reach it for windows and other objects too.
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: focusIn(static_cast<QWidget*>(watched)); break;
        case QEvent::FocusOut:
            focusOut(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::KeyPress: return keyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::ReadOnlyChange: searchFollowsReadOnly(static_cast<QWidget*>(watched)); break;
        case QEvent::ShortcutOverride:
            return escapeDropsEdit(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        default: break;
        }
        return false;
    }

private:
    void focusIn(QWidget* w)
    {
        QWidget* control = controlOf(w);
        if (!control || control == refusedControl_)
            return;
        ControlEntry& e = entry(control);
        if (e.entered)
            return;
        e.entered = true;
        if (bouncing_ || !e.onEnter)
            return;
        const ControlHandler handler = e.onEnter;
        guard(handler, control);
    }

    void focusOut(QWidget* w, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return;
        QWidget* control = controlOf(w);
        if (!control)
            return;
        ControlEntry* e = find(control);
        if (!e || !e->entered)
            return;
        QWidget* target = QApplication::focusWidget();
        if (target && (control->isAncestorOf(target) || target->window() != control->window()))
            return;
        e->entered = false;
        if (suppress || bouncing_)
            return;

        const ControlHandler handler = e->onExit;
        QPointer<QWidget> self(control);
        // While the exit decides (a dialog it opens may hand the focus back and forth), the target is
        // not entered.
        QWidget* const earlier = refusedControl_;
        refusedControl_ = target ? controlOf(target) : nullptr;
        const bool ok = guard([&] { runExit(control, handler); }, control);
        if (ok || !self || focusedIn(control->window()) != target) {
            // Accepted, or the handler put the focus somewhere itself: it stays there.
            refusedControl_ = earlier;
            if (!ok && self)
                if (ControlEntry* again = find(control); again && QApplication::focusWidget() == control)
                    again->entered = true;
            return;
        }
        if (ControlEntry* again = find(control))
            again->entered = true; // the control stays the active one
        QPointer<QWidget> back(control);
        QPointer<QWidget> refused(target);
        QTimer::singleShot(0, this, [this, back, refused] {
            refusedControl_ = nullptr;
            if (!back || focusedIn(back->window()) != refused.data())
                return;
            const QScopedValueRollback<bool> bouncing(bouncing_, true);
            back->setFocus(Qt::OtherFocusReason);
        });
    }

    // The control that has the focus in the window, also while a message box the exit showed still holds the
    // activation (a window system gives it back only after the box has gone).
    static QWidget* focusedIn(QWidget* window)
    {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == window)
            return focused;
        return window->focusWidget();
    }

    bool keyPress(QObject* watched, QKeyEvent* event)
    {
        if (event->key() != Qt::Key_F3 || event->modifiers() != Qt::NoModifier)
            return false;
        for (QWidget* p = static_cast<QWidget*>(watched); p; p = p->parentWidget()) {
            if (ControlEntry* e = find(p); e && e->searchButton) {
                if (e->searchButton->isEnabled())
                    e->searchButton->click();
                return true;
            }
            if (p->isWindow())
                break;
        }
        return false;
    }

public:
    // A read-only edit offers no search for its value; editable again, it gets back the button that it took.
    void searchFollowsReadOnly(QWidget* control)
    {
        ControlEntry* e = find(control);
        if (!e || !e->searchButton)
            return;
        const QVariant readOnly = control->property("readOnly");
        if (readOnly.toBool()) {
            if (e->searchButton->isEnabled()) {
                e->searchButton->setEnabled(false);
                e->searchOffWhileReadOnly = true;
            }
        } else if (e->searchOffWhileReadOnly) {
            e->searchOffWhileReadOnly = false;
            e->searchButton->setEnabled(true);
        }
    }

private:
    // A refused text is still what the control holds: Esc puts the field's value back there, where a form's
    // Esc shortcut would try to write the text again on its way out.
    bool escapeDropsEdit(QWidget* w, QKeyEvent* event)
    {
        if (event->key() != Qt::Key_Escape || (event->modifiers() & ~Qt::KeypadModifier))
            return false;
        const auto* control = dynamic_cast<DataAwareControl*>(controlOf(w));
        if (!control || !control->hasPendingEdit())
            return false;
        event->accept();
        return true;
    }

    QHash<QWidget*, ControlEntry> entries_;
    QWidget* refusedControl_ = nullptr; // where the refused focus went: not entered
    bool bouncing_ = false;
};

} // namespace

void setOnExit(QWidget* control, ControlHandler handler)
{
    FocusFilter::instance().entry(control).onExit = std::move(handler);
}
void setOnEnter(QWidget* control, ControlHandler handler)
{
    FocusFilter::instance().entry(control).onEnter = std::move(handler);
}

ControlHandler takeOnExit(QWidget* control)
{
    ControlEntry* e = FocusFilter::instance().find(control);
    if (!e)
        return {};
    return std::exchange(e->onExit, ControlHandler{});
}

bool hasOnExit(QWidget* control)
{
    ControlEntry* e = FocusFilter::instance().find(control);
    return e && e->onExit;
}

void clearActiveControl(QWidget* window)
{
    FocusFilter& filter = FocusFilter::instance();
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !window || (focused != window && !window->isAncestorOf(focused)))
        return;
    if (QWidget* control = filter.controlOf(focused)) {
        ControlEntry& e = filter.entry(control);
        const ControlHandler handler = e.onExit;
        FocusFilter::runExit(control, handler); // an error leaves the focus where it is
        e.entered = false;
    }
    const QScopedValueRollback<bool> suppress(filter.suppress, true);
    focused->clearFocus();
}

bool setFocusIfCan(QWidget* control) noexcept
{
    if (!control || !control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

namespace {
// A text that shows a value and takes no typing.
bool readOnlyText(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->isReadOnly();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->isReadOnly();
    return false;
}
} // namespace

QWidget* firstInputControl(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy())
            continue;
        if (qobject_cast<QTabBar*>(w))
            continue;
        if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w))
            continue;
        if (readOnlyText(w))
            continue;
        return w;
    }
    return nullptr;
}

void installFocusRules() { FocusFilter::instance(); }

void detachFocusRules(QWidget* window) { FocusFilter::instance().detach(window); }

void bindSearchKey(QWidget* edit, QAbstractButton* button)
{
    FocusFilter& filter = FocusFilter::instance();
    filter.entry(edit).searchButton = button;
    filter.searchFollowsReadOnly(edit);
}

} // namespace platform::ui
