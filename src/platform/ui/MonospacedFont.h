#pragma once
// A font whose characters all have the same advance, for text that lines up in columns, whatever fonts the
// machine has: fontconfig's "monospace" may be a family that Qt does not call fixed-pitch, or one whose
// advances differ.
#include <QFont>

namespace platform::ui {

// The system's fixed font when its "i", "W" and "M" advance alike, else the first family that does: the
// style hints' choice, known monospaced families, any installed fixed-pitch family. In the system fixed
// font's size.
QFont monospacedFont();

} // namespace platform::ui
