#include "platform/ui/CellStyle.h"
#include <QPalette>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void keepSelectionReadable(CellStyle& style, const QColor& selectedBackground, const QColor& selectedText)
{
    style.background = selectedBackground;
    // 3:1, the least contrast at which a grid's text still reads.
    if (!style.text.isValid() || contrast(style.text, selectedBackground) < 3.0)
        style.text = selectedText;
}

void applyCellStyle(QStyleOptionViewItem& option, const CellStyle& style)
{
    // Colouring a palette copies it; the cells of a row mostly share their colours, so the last colouring
    // is kept and shared.
    struct Coloured {
        qint64 from = 0;
        QColor background;
        QColor text;
        QPalette palette;
    };
    thread_local Coloured last;
    if (style.background.isValid())
        option.backgroundBrush = style.background;
    if (style.background.isValid() || style.text.isValid()) {
        if (last.from != option.palette.cacheKey() || last.background != style.background || last.text != style.text) {
            last.from = option.palette.cacheKey();
            last.background = style.background;
            last.text = style.text;
            if (style.background.isValid())
                option.palette.setColor(QPalette::Highlight, style.background);
            if (style.text.isValid()) {
                option.palette.setColor(QPalette::Text, style.text);
                option.palette.setColor(QPalette::HighlightedText, style.text);
            }
            last.palette = option.palette;
        } else {
            // The colour group the view chose for this cell is the option's own, not part of the colours.
            const QPalette::ColorGroup group = option.palette.currentColorGroup();
            option.palette = last.palette;
            option.palette.setCurrentColorGroup(group);
        }
    }
    if (style.bold)
        option.font.setBold(true);
}

} // namespace platform::ui
