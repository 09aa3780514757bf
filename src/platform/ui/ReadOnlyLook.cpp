/*
 * Paints read-only controls on the window's colour: the option functions change just the style
 * option they are given, so the control's own palette stays as it was.
 */
#include "platform/ui/ReadOnlyLook.h"

#include <QAbstractScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

namespace platform::ui {

void readOnlyPanel(QStyleOptionFrame* option, const QWidget* control)
{
    if (option->state & QStyle::State_ReadOnly)
        option->palette.setBrush(QPalette::Base, control->palette().brush(QPalette::Window));
}

void readOnlyCombo(QStyleOptionComboBox* option, const QWidget* control, bool readOnly)
{
    if (!readOnly)
        return;
    option->palette.setBrush(QPalette::Button, control->palette().brush(QPalette::Window));
    option->palette.setBrush(QPalette::Base, control->palette().brush(QPalette::Window));
    option->subControls &= ~QStyle::SC_ComboBoxArrow;
}

void readOnlyPage(QAbstractScrollArea* area, bool readOnly)
{
    // The role is set both ways, so that leaving read-only brings the Base colour back.
    area->viewport()->setBackgroundRole(readOnly ? QPalette::Window : QPalette::Base);
}

} // namespace platform::ui
