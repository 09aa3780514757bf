#pragma once
// Masked edits (QLineEdit's input mask): what the user typed into one, and where typing into an empty one
// begins. And the class library's edit masks of fields ("99.999.999/9999-99;0;_", platform/data/EditMask.h)
// in Qt's notation, for the edits bound to those fields.
#include <QString>

class QLineEdit;

namespace platform::ui {

// The characters typed into the mask's input positions, in order, without its literals and blanks:
// empty for an empty masked edit (whose text() is the mask's literals alone).
QString maskInput(const QLineEdit& edit);
// A masked edit that holds none of its input characters.
bool maskIsBlank(const QLineEdit& edit);
// The cursor to the mask's first input position: where an empty masked edit takes the first key.
void toFirstMaskPosition(QLineEdit& edit);

// A field's edit mask as a QLineEdit input mask with the same blank; empty for no mask.
QString inputMaskOf(const QString& editMask);
// Whether a field with this edit mask stores the mask's literals with what was typed (its second section
// is not "0").
bool editMaskKeepsLiterals(const QString& editMask);

} // namespace platform::ui
