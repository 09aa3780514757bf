#include "platform/ui/CellStyle.h"
#include <QStyleOptionViewItem>

namespace platform::ui {

void applyCellStyle(QStyleOptionViewItem& option, const CellStyle& style)
{
    if (style.background.isValid()) {
        option.backgroundBrush = style.background;
        option.palette.setColor(QPalette::Highlight, style.background);
    }
    if (style.text.isValid()) {
        option.palette.setColor(QPalette::Text, style.text);
        option.palette.setColor(QPalette::HighlightedText, style.text);
    }
    if (style.bold)
        option.font.setBold(true);
}

} // namespace platform::ui
