/*
 * Adds one coloured line to a progress box and repaints it, so long work shows its steps.
 */
#include "manifests/Progresso.h"

#include "platform/ui/ProgressBox.h"

namespace manifests {

void escreverProgresso(platform::ui::ProgressBox* box, const QString& texto, const QColor& cor)
{
    // Hidden or disabled boxes are left unfocused.
    if (box->isVisible() && box->isEnabled())
        box->setFocus();
    box->appendLine(texto, cor, cor != QColor(Qt::black)); // lets pending events through
    box->repaint();
}

} // namespace manifests
