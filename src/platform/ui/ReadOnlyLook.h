#pragma once
// How a control that shows a value without letting it be changed looks: its panel takes the window's
// colour where an editable one is white, its text keeps the text colour (it reads, unlike a disabled one's),
// and the buttons that would change the value (a combo's arrow) are not offered. While the control is
// read-only this wins over a colour a screen gave it.
class QAbstractScrollArea;
class QStyleOptionComboBox;
class QStyleOptionFrame;
class QWidget;

namespace platform::ui {

// For a line edit's initStyleOption: the panel of a read-only edit.
void readOnlyPanel(QStyleOptionFrame* option, const QWidget* control);
// For a combo's initStyleOption.
void readOnlyCombo(QStyleOptionComboBox* option, const QWidget* control, bool readOnly);
// A memo's or rich-text box's page.
void readOnlyPage(QAbstractScrollArea* area, bool readOnly);

} // namespace platform::ui
