#pragma once
// Text sizes in design units, measured at a fixed high resolution so layout does not depend on a screen.
#include <QFont>
#include <QString>

namespace platform::report {

// Height of `text` drawn in `font` within `width` design units (wrapped when `wrap`).
double textHeight(const QFont& font, const QString& text, double width, bool wrap, double unitsPerInch);
double textWidth(const QFont& font, const QString& text, double unitsPerInch);

} // namespace platform::report
