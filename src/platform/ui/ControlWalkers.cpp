/*
 * Locks and unlocks a form by walking its widget tree. childControls() gives one level of a
 * container; HabilitaControles() and ControlesSomenteLeitura() call themselves on what it returns
 * and pick a switch by the kind of control. For edits, memos and look-up combos the second walker
 * hands over to ControleSomenteLeitura(), which also sets colour and, except for memos, the tab
 * stop. Nothing is remembered between calls: the state lives in the widgets.
 */
#include "platform/ui/ControlWalkers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace platform::ui {

namespace {

// True for T itself, not for its descendants: a DBEdit fails the QLineEdit test because Q_OBJECT
// gives it a meta-object of its own.
template <class T>
bool isExactly(const QWidget* w)
{
    return w->metaObject() == &T::staticMetaObject;
}

template <class T>
bool is(QWidget* w)
{
    return qobject_cast<T*>(w) != nullptr;
}

bool isEditControl(QWidget* w) { return is<QLineEdit>(w) || is<QPlainTextEdit>(w) || is<QTextEdit>(w); }

// Controls the walkers never enter (their children are their own parts).
bool isLeaf(QWidget* w)
{
    return isEditControl(w) || is<QAbstractSpinBox>(w) || is<QComboBox>(w) || is<QAbstractButton>(w)
           || is<QAbstractItemView>(w) || is<QLabel>(w) || is<RadioGroup>(w) || is<QProgressBar>(w)
           || is<QAbstractSlider>(w) || is<QTabBar>(w);
}

// ClickFocus takes the control out of the Tab order but still lets a click focus it, so locked
// text can be selected and copied.
void setTabStop(QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

} // namespace

void setControlColor(QWidget* control, const QColor& color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    if (is<QComboBox>(control))
        p.setColor(QPalette::Button, color);
    control->setPalette(p);
}

QList<QWidget*> childControls(QWidget* container)
{
    QList<QWidget*> out;
    if (!container || isLeaf(container))
        return out;
    // The pages sit below an internal stacked widget, so the tab widget is asked for them
    // directly.
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->widget(i);
        return out;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(container)) {
        if (scroll->widget())
            out << scroll->widget();
        return out;
    }
    // Asking by index leaves out the splitter's handles, which are its children too.
    if (auto* splitter = qobject_cast<QSplitter*>(container)) {
        for (int i = 0; i < splitter->count(); ++i)
            out << splitter->widget(i);
        return out;
    }
    // Layouts and actions drop out at the cast; separate windows and the helpers Qt names with
    // "qt_" are skipped.
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        out << w;
    }
    return out;
}

void HabilitaControles(QWidget* container, bool enable)
{
    for (QWidget* child : childControls(container)) {
        // Each kind tested below is a leaf for childControls(), so a container just entered
        // matches none of the tests.
        if (!childControls(child).isEmpty())
            HabilitaControles(child, enable);
        // Must come before isEditControl(), which matches these two as well and would disable them
        // instead of making them read-only.
        if (isExactly<QLineEdit>(child) || is<DBEdit>(child))
            static_cast<QLineEdit*>(child)->setReadOnly(!enable);
        else if (isEditControl(child))
            child->setEnabled(enable);
        else if (is<QPushButton>(child) || is<QToolButton>(child) || is<RadioGroup>(child) || is<QCheckBox>(child)
                 || is<DBLookupCombo>(child) || is<QAbstractItemView>(child))
            child->setEnabled(enable);
    }
}

void ControlesSomenteLeitura(QWidget* container, bool editable)
{
    for (QWidget* child : childControls(container)) {
        // A panel with two edits is entered; one with a single edit is passed over, and that edit
        // stays as it was.
        if (childControls(child).size() > 1)
            ControlesSomenteLeitura(child, editable);
        else if (isEditControl(child))
            ControleSomenteLeitura(child, editable);
        else if (is<QPushButton>(child) || is<QToolButton>(child) || isExactly<RadioGroup>(child)
                 || is<QCheckBox>(child))
            child->setEnabled(editable);
        else if (auto* radio = qobject_cast<DBRadioGroup*>(child))
            radio->setReadOnly(!editable);
        else if (is<DBLookupCombo>(child))
            ControleSomenteLeitura(child, editable);
    }
}

void ControleSomenteLeitura(QWidget* control, bool editable)
{
    if (!control)
        return;
    const bool edit = isExactly<QLineEdit>(control) || isExactly<DBEdit>(control) || isExactly<DateEdit>(control)
                      || isExactly<DBDateEdit>(control);
    const bool memo = isExactly<QPlainTextEdit>(control) || isExactly<DBMemo>(control);
    const bool combo = isExactly<DBLookupCombo>(control);
    if (!edit && !memo && !combo)
        return;
    // Unlocking also lifts an earlier disable, while locking leaves the enabled state alone.
    if (editable)
        control->setEnabled(true);
    if (edit)
        static_cast<QLineEdit*>(control)->setReadOnly(!editable);
    else if (memo)
        static_cast<QPlainTextEdit*>(control)->setReadOnly(!editable);
    else
        static_cast<DBLookupCombo*>(control)->setReadOnly(!editable);
    if (!memo)
        setTabStop(control, editable);
    setControlColor(control, editable ? clWhite() : clMenu());
}

} // namespace platform::ui
