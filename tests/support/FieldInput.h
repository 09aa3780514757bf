#pragma once
// A person's input into a field: a click gives it the focus, the text typed replaces what it held, and
// Tab leaves it, so that its exit check runs as the window's focus rules run it. A refusal keeps the
// focus in the field (the rules put it back), which is how a test tells a refusal from a pass.
#include "support/ScreenTestKit.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

namespace screentest {

// The focus to the control as a click in it gives it, its window active.
inline void clickInto(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString() << " is hidden";
    ASSERT_TRUE(control->isEnabled()) << control->objectName().toStdString() << " is disabled";
    activate(*control->window());
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settle();
}

// Whether the focus is in the control (on it or on one of its parts).
inline bool holdsFocus(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// Leaves the focused control with Tab. True when the focus went on, false when the control's exit
// check refused and kept it.
inline bool leaveWithTab(QWidget* control)
{
    EXPECT_TRUE(holdsFocus(control)) << control->objectName().toStdString() << " has no focus to leave";
    press(QApplication::focusWidget() ? QApplication::focusWidget() : control, Qt::Key_Tab);
    settle();
    return !holdsFocus(control);
}

// A click into the field, its text selected and typed over (cleared when the text is empty), then Tab.
// True when the field let the focus go.
inline bool typeAndLeave(QWidget* field, const QString& text)
{
    clickInto(field);
    press(field, Qt::Key_A, {}, Qt::ControlModifier);
    if (text.isEmpty())
        press(field, Qt::Key_Delete);
    else
        type(field, text);
    return leaveWithTab(field);
}

// A click on the item of a group of radio buttons, by its text.
inline void clickItem(QWidget* group, const QString& item)
{
    ASSERT_NE(group, nullptr);
    for (QRadioButton* r : group->findChildren<QRadioButton*>())
        if (r->text() == item)
            return click(r);
    ADD_FAILURE() << "no item " << item.toStdString() << " in " << group->objectName().toStdString();
}

} // namespace screentest
