#pragma once
// Text sizes in design units, measured at a fixed high resolution so layout does not depend on a screen.
#include <QFont>
#include <QString>
#include <QTextOption>

namespace platform::report {

// Height of `text` drawn in `font` within `width` design units (wrapped when `wrap`).
double textHeight(const QFont& font, const QString& text, double width, bool wrap, double unitsPerInch);
double textWidth(const QFont& font, const QString& text, double unitsPerInch);
// How a wrapped text is laid out, measured and drawn: at its words, and a word longer than a line broken
// where it reaches the line's end, so that no text runs past its box.
QTextOption wrappedText(Qt::Alignment alignment);

} // namespace platform::report
