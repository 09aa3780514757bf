#include "platform/ui/CellTextCache.h"
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWidget>
#include <utility>

namespace platform::ui {

namespace {

constexpr qsizetype kMaxEntries = 4096; // a few screens of cells; dropped whole when full

bool plainCell(const QStyleOptionViewItem& o)
{
    const auto others =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    return o.widget && !(o.features & others) && o.showDecorationSelected && !(o.state & QStyle::State_HasFocus)
           && !(o.state & QStyle::State_Editing) && o.direction == Qt::LeftToRight && o.rect.isValid()
           && !o.text.contains(QChar::LineSeparator) && !o.text.contains(QChar(0x9c)) && !o.text.contains(u'\n');
}

QTextOption textOption(const QStyleOptionViewItem& o)
{
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(o.direction);
    option.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
    return option;
}

void layOneLine(QTextLayout& layout, int width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

} // namespace

const CellTextCache::Laid& CellTextCache::laidOut(const QStyleOptionViewItem& o, const QRect& textRect) const
{
    Key key{o.text, o.font, textRect.size(), int(o.displayAlignment), int(o.textElideMode)};
    if (const auto it = laid_.constFind(key); it != laid_.constEnd())
        return *it;
    if (laid_.size() >= kMaxEntries)
        laid_.clear();
    const QTextOption option = textOption(o);
    // The whole text on one line, cut with an ellipsis when wider than the cell, placed vertically by the
    // cell's alignment, as the style places it.
    QTextLayout whole(o.text, o.font);
    whole.setTextOption(option);
    layOneLine(whole, textRect.width());
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                             whole.boundingRect().size().toSize(), textRect);
    QString shown = o.text;
    if (whole.lineCount() > 0 && whole.lineAt(0).naturalTextWidth() > textRect.width())
        shown = QFontMetrics(o.font).elidedText(o.text, o.textElideMode, textRect.width());
    auto layout = std::make_shared<QTextLayout>(shown, o.font);
    layout->setTextOption(option);
    // Keeps the shaped glyphs: without it each paint shapes the text again.
    layout->setCacheEnabled(true);
    layOneLine(*layout, textRect.width());
    const QPointF offset(0, placed.top() - textRect.top());
    QRectF ink;
    for (const QGlyphRun& run : layout->glyphRuns())
        ink |= run.boundingRect();
    return *laid_.insert(std::move(key), Laid{std::move(layout), offset, ink.translated(offset)});
}

bool CellTextCache::paint(QPainter* p, const QStyleOptionViewItem& o) const
{
    if (!plainCell(o))
        return false;
    const QStyle* style = o.widget->style();
    const Laid* laid = nullptr;
    QRect textRect;
    if (!o.text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1;
        textRect = o.rect.adjusted(margin, 0, -margin, 0);
        laid = &laidOut(o, textRect);
    }
    // The style clips the cell to its rectangle; a text whose glyphs lie well inside it needs no clip, and
    // setting one costs more than drawing the text.
    const bool clip = laid && !QRectF(o.rect).contains(laid->ink.translated(textRect.topLeft()).adjusted(-1, -1, 1, 1));
    if (clip) {
        p->save();
        p->setClipRect(o.rect);
    }
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget);
    if (laid) {
        QPalette::ColorGroup group = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const QPen pen = p->pen();
        p->setPen(
            o.palette.color(group, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        laid->layout->draw(p, QPointF(textRect.topLeft()) + laid->offset);
        p->setPen(pen);
    }
    if (clip)
        p->restore();
    return true;
}

} // namespace platform::ui
