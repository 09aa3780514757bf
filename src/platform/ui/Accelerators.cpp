#include "platform/ui/Accelerators.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::ui {

namespace {

// A control that has the accelerator; for a tab bar, the tab. Qt counts every one; a label whose buddy cannot
// take the focus does nothing, as the original's labels do, and the next one runs.
struct Target {
    QWidget* control = nullptr;
    int tab = -1;
    bool runs = true;
};

bool is(const QKeySequence& keys, QKeyCombination pressed) { return keys.count() == 1 && keys[0] == pressed; }

bool canTakeFocus(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The control's own match (its visibility is looked at by the caller).
void match(QWidget* w, QKeyCombination pressed, QList<Target>& found)
{
    if (!w->isEnabled())
        return;
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->isTabEnabled(i) && is(QKeySequence::mnemonic(bar->tabText(i)), pressed))
                found.append({bar, i});
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (is(button->shortcut(), pressed))
            found.append({button});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->buddy() && is(QKeySequence::mnemonic(label->text()), pressed))
            found.append({label, -1, canTakeFocus(label->buddy())});
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        if (is(QKeySequence::mnemonic(box->title()), pressed))
            found.append({box});
    }
}

void fromLayout(QLayout* layout, const std::function<void(QWidget*)>& take)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget())
            take(w);
        else if (QLayout* inner = item->layout())
            fromLayout(inner, take);
    }
}

// The control's own controls in form order: a page control's tabs, then what its layout places, in the
// layout's order, then the rest in the order they were made.
QList<QWidget*> controlsOf(QWidget* parent)
{
    QList<QWidget*> ordered;
    QSet<QWidget*> seen;
    const auto take = [&](QWidget* w) {
        if (w->parentWidget() == parent && !w->isWindow() && !seen.contains(w)) {
            seen.insert(w);
            ordered.append(w);
        }
    };
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (auto* bar = qobject_cast<QTabBar*>(child))
            take(bar);
    if (QLayout* layout = parent->layout())
        fromLayout(layout, take);
    for (QObject* child : children)
        if (child->isWidgetType())
            take(static_cast<QWidget*>(child));
    return ordered;
}

// Form order: each control, then its own controls.
void collect(QWidget* parent, QKeyCombination pressed, QList<Target>& found)
{
    for (QWidget* w : controlsOf(parent)) {
        if (!w->isVisible()) // nor is anything in it
            continue;
        match(w, pressed, found);
        collect(w, pressed, found);
    }
}

QList<Target> targets(QWidget* window, QKeyCombination pressed)
{
    QList<Target> found;
    collect(window, pressed, found);
    return found;
}

// The group box's first control that Tab reaches, a checked radio button before any other.
QWidget* firstControlOf(QGroupBox* box)
{
    QWidget* first = nullptr;
    for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
        if (!box->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !canTakeFocus(w))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->isChecked())
            return radio;
        if (!first)
            first = w;
    }
    return first;
}

// What Qt does for an accelerator that only this control has.
void run(const Target& target)
{
    if (auto* bar = qobject_cast<QTabBar*>(target.control)) {
        bar->setCurrentIndex(target.tab);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target.control)) {
        button->animateClick();
    } else if (auto* label = qobject_cast<QLabel*>(target.control)) {
        QWidget* buddy = label->buddy();
        if (buddy->focusPolicy() != Qt::NoFocus)
            buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(buddy))
            button->animateClick();
    } else if (auto* box = qobject_cast<QGroupBox*>(target.control)) {
        if (box->isCheckable()) {
            box->setChecked(!box->isChecked());
            box->setFocus(Qt::ShortcutFocusReason);
        } else if (QWidget* first = firstControlOf(box)) {
            first->setFocus(Qt::ShortcutFocusReason);
        }
    }
}

// Alt and a character, the keys an accelerator is made of.
std::optional<QKeyCombination> altCharacter(const QKeyEvent* event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return std::nullopt;
    const int key = event->key();
    if (key <= 0 || key >= Qt::Key_Escape) // a function, arrow or modifier key
        return std::nullopt;
    return QKeyCombination(Qt::AltModifier, Qt::Key(key));
}

class AcceleratorFilter : public QObject {
public:
    static AcceleratorFilter& instance()
    {
        static AcceleratorFilter* filter = [] {
            auto* f = new AcceleratorFilter;
            qApp->installEventFilter(f);
            return f;
        }();
        return *filter;
    }

protected:
    // The window's controls are looked at when the key comes (a shortcut override, before Qt's own
    // shortcuts): with two or more for it, which Qt would take for an ambiguous shortcut, the key is kept from
    // Qt's shortcuts and, when it reaches the control where the cursor is, runs the first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<QKeyCombination> pressed = altCharacter(key);
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (type == QEvent::ShortcutOverride) {
            taken_.reset();
            if (!pressed || QApplication::activePopupWidget() || targets(window, *pressed).size() < 2)
                return false;
            taken_ = pressed;
            key->accept();
            return true;
        }
        if (!taken_ || pressed != taken_)
            return false;
        taken_.reset();
        const QList<Target> found = targets(window, *pressed);
        if (const auto first = std::find_if(found.begin(), found.end(), [](const Target& t) { return t.runs; });
            first != found.end())
            run(*first);
        return true;
    }

private:
    std::optional<QKeyCombination> taken_; // the keys kept from Qt's shortcuts, until they arrive
};

} // namespace

void installAccelerators() { AcceleratorFilter::instance(); }

} // namespace platform::ui
