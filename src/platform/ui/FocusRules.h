#pragma once
// Field enter and exit handlers with the original's rules. Qt cannot veto a focus change, so an
// application event filter runs the exit handler when a control loses the focus to another control
// of its window (a data-aware control first gives its text to the field); when either raises, the
// error is reported (an Abort silently) and the focus goes back to the control once the event has
// finished, unless the handler itself moved it. Window switches and pop-ups run nothing. A control
// that the focus only passed through on the way back runs neither its enter nor its exit handler. Esc in a
// data-aware control that holds typed text goes to the control (which drops the text), not to a window's
// Esc shortcut.
#include <functional>

class QAbstractButton;
class QWidget;

namespace platform::ui {

using ControlHandler = std::function<void()>;

void setOnExit(QWidget* control, ControlHandler handler);
void setOnEnter(QWidget* control, ControlHandler handler);
// Detaches the exit handler and returns it (reattach with setOnExit).
ControlHandler takeOnExit(QWidget* control);
bool hasOnExit(QWidget* control);

// The original's ActiveControl := nil: the focused control of the window gives its text to its field
// and runs its exit handler; an error propagates to the caller and the focus stays. On success the
// window has no focused control.
void clearActiveControl(QWidget* window);

// Focuses the control only when it can take the focus; never fails.
bool setFocusIfCan(QWidget* control) noexcept;

// The first control of the window's tab order that takes input (an edit, a list, a grid, a check box or a
// radio button; not a button, a page control's tabs nor a read-only text) and can take the focus now; null
// when there is none.
QWidget* firstInputControl(QWidget* window);

// Installs the application event filter behind these rules (done by every data-aware control and by
// the first handler set; idempotent).
void installFocusRules();

// Drops the enter and exit handlers of the window's controls. A form does it before it goes: the focus
// leaves its controls while Qt takes them apart, and their handlers would run on a form half destroyed.
void detachFocusRules(QWidget* window);

// F3 in the edit clicks the button, only when the button is enabled. While the edit is read-only the button
// is disabled (and enabled again when the edit is editable, unless something else had disabled it).
void bindSearchKey(QWidget* edit, QAbstractButton* button);

} // namespace platform::ui
