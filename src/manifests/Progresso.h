#pragma once
// Progress lines of the manifest detail's integration tabs (trip monitoring, meat traceability).
#include <QColor>
#include <QString>

namespace platform::ui {
class ProgressBox;
}

namespace manifests {

// Appends the text as a new line in the colour, bold unless the colour is black (an empty text adds an
// empty line); the box takes the focus when it can and shows the line at once, also during long work.
void escreverProgresso(platform::ui::ProgressBox* box, const QString& texto, const QColor& cor);

} // namespace manifests
