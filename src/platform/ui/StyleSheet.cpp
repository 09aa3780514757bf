#include "platform/ui/StyleSheet.h"
#include <QStyle>
#include <QWidget>

namespace platform::ui {

bool styledBySheet(const QWidget* widget)
{
    // The sheet style is private to Qt: known by its class name. It is every widget's style under an
    // application's sheet, and the style of a widget with a sheet of its own or an ancestor's.
    return widget && widget->style()->inherits("QStyleSheetStyle");
}

} // namespace platform::ui
