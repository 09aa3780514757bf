#pragma once
// The Enter key of the base forms (the form sees the key before its controls):
//   A   next control, except in a data grid (next column, wrapping), a memo or a table view (left to them)
//   B   next control, except in a data grid (next column, wrapping); memos move on too
//   C   next control always, grids too
//   Editor  next control, except in a data grid (next column, wrapping) and a memo (left to it)
// "Data grid" is a DataGrid in plain-grid style; any other item view is a table view. A memo is a
// QPlainTextEdit or QTextEdit. The next control follows the tab order. A DataGrid whose Enter moves to its
// next cell (DataGrid::setEnterMovesToNextCell) keeps the key under every rule.
#include <QWidget>

#include <functional>

namespace platform::ui {

enum class EnterRule { None, A, B, C, Editor };

void setEnterRule(QWidget* form, EnterRule rule);

// A form's own Enter rule in place of the kinds above: given the focused control, after the control's own
// Enter handler; true when it took the key.
using FormEnterRule = std::function<bool(QWidget* focused)>;
void setEnterRule(QWidget* form, FormEnterRule rule);

// The control's own Enter handler: it runs before the form's rule, which then applies unless the handler
// moved the focus.
void setOnEnterKey(QWidget* control, std::function<void()> handler);

// Moves the focus to the next control of the window in tab order (the original's SelectNext).
void focusNextControl(QWidget* from);

// The widget itself or its nearest parent within its window that is a T; null when none is.
template <class T>
T* ancestorOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* hit = qobject_cast<T*>(p))
            return hit;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

} // namespace platform::ui
