#pragma once
// The original's walkers over a container's controls. Rules go by kind of control; the Qt classes play
// the original's as follows (exact class unless said otherwise):
//   plain edit           QLineEdit              data-aware edit      DBEdit
//   memo                 QPlainTextEdit         data-aware memo      DBMemo
//   date edit            DateEdit               data-aware date edit DBDateEdit
//   look-up combo        DBLookupCombo          check box            QCheckBox, DBCheckBox (and descendants)
//   radio group          RadioGroup             data-aware radio     DBRadioGroup
//   button               QPushButton            speed button         QToolButton (and descendants)
//   grid                 any QAbstractItemView
//   other edit controls  any other descendant of QLineEdit, QPlainTextEdit or QTextEdit (numeric edits)
// Exact classes are told apart by their meta-object: a descendant widget class declares Q_OBJECT.
// A container's controls are its child widgets (the pages of a tab or stacked widget, the widget of a
// scroll area); a control of the kinds above is never entered.
#include <QList>

class QWidget;

namespace platform::ui {

QList<QWidget*> childControls(QWidget* container);

// Enables or disables, recursively: plain and data-aware edits become read-only (and stay enabled);
// other edits, buttons, speed buttons, radio groups, check boxes, date edits, look-up combos and grids
// are enabled or disabled.
void HabilitaControles(QWidget* container, bool enable);

// Makes the editing controls read-only or editable, recursively; enters only containers with more than
// one control.
void ControlesSomenteLeitura(QWidget* container, bool editable);

// The read-only switch of one control of exactly the classes of the table above (edits, memos, date
// edits, look-up combo): read-only, tab stop and colour (white or clMenu); memos keep their tab stop.
void ControleSomenteLeitura(QWidget* control, bool editable);

} // namespace platform::ui
