#include "platform/ui/StyleSheet.h"
#include <QWidget>

namespace platform::ui {

bool styledBySheet(const QWidget* widget)
{
    // Qt marks each widget its sheet style polishes, whether the sheet is the application's, the widget's
    // own or an ancestor's, and clears the mark when the sheet goes.
    return widget && widget->testAttribute(Qt::WA_StyleSheet);
}

} // namespace platform::ui
