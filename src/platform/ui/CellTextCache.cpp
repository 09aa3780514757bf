#include "platform/ui/CellTextCache.h"
#include "platform/ui/StyleSheet.h"
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWidget>
#include <utility>

namespace platform::ui {

namespace {

// A few screens of cells, and their drawn texts; dropped whole when either is full.
constexpr qsizetype kMaxEntries = 4096;
constexpr qsizetype kMaxInkBytes = 16 * 1024 * 1024;

bool checkOnly(const QStyleOptionViewItem& o)
{
    return (o.features & QStyleOptionViewItem::HasCheckIndicator) && o.text.isEmpty();
}

// A cell the plain style lays out and paints: under a style sheet the sheet's rules lay it out and paint it.
bool plainCell(const QStyleOptionViewItem& o)
{
    const auto others = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    return o.widget && !styledBySheet(o.widget) && !(o.features & others)
           && (!(o.features & QStyleOptionViewItem::HasCheckIndicator) || checkOnly(o)) && o.showDecorationSelected
           && !(o.state & QStyle::State_HasFocus)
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
    if (laid_.size() >= kMaxEntries || inkBytes_ >= kMaxInkBytes) {
        laid_.clear();
        inkBytes_ = 0;
    }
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
    ink.translate(offset);
    // The glyphs and the line they stand on (an underline lies below them), with a pixel of the smoothing
    // around, in whole pixels so that each glyph falls on the pixels it falls on when drawn in place.
    const QRectF line(ink.left(), offset.y(), ink.width(), layout->lineCount() > 0 ? layout->lineAt(0).height() : 0);
    const QRect box = (ink | line).toAlignedRect().adjusted(-1, -1, 1, 1);
    return *laid_.insert(std::move(key), Laid{std::move(layout), offset, ink, box, {}});
}

const QImage& CellTextCache::inked(const Laid& laid, const QColor& colour, qreal ratio) const
{
    const QRgb rgba = colour.rgba();
    for (const Ink& ink : laid.inks)
        if (ink.colour == rgba && ink.ratio == ratio)
            return ink.image;
    QImage image(laid.box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(colour);
        laid.layout->draw(&painter, laid.offset - QPointF(laid.box.topLeft()));
    }
    inkBytes_ += image.sizeInBytes();
    return laid.inks.emplace_back(Ink{rgba, ratio, std::move(image)}).image;
}

const QImage& CellTextCache::checkBox(const QStyleOptionViewItem& o, const QSize& size, qreal ratio) const
{
    // As the style draws a cell's check box: without the focus, its check state as the box's state.
    QStyleOptionViewItem box(o);
    box.rect = QRect(QPoint(0, 0), size);
    box.state &= ~QStyle::State_HasFocus;
    box.state |= o.checkState == Qt::Checked            ? QStyle::State_On
                 : o.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                        : QStyle::State_Off;
    const QPalette::ColorGroup group = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : o.state & QStyle::State_Active   ? QPalette::Active
                                                                          : QPalette::Inactive;
    size_t colours = 0;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        colours = qHashMulti(colours, o.palette.color(group, QPalette::ColorRole(role)).rgba());
    const CheckKey key{int(box.state), int(o.checkState), size, ratio, colours};
    if (const auto it = checks_.constFind(key); it != checks_.constEnd())
        return *it;
    if (checks_.size() >= kMaxEntries)
        checks_.clear();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        o.widget->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, o.widget);
    }
    return *checks_.insert(key, std::move(image));
}

bool CellTextCache::paint(QPainter* p, const QStyleOptionViewItem& o) const
{
    if (!plainCell(o))
        return false;
    const QStyle* style = o.widget->style();
    const qreal ratio = p->device() ? p->device()->devicePixelRatio() : 1.0;
    if (checkOnly(o)) {
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget);
        const QRect at = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, o.widget);
        if (at.isValid())
            p->drawImage(at.topLeft(), checkBox(o, at.size(), ratio));
        return true;
    }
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
        const QColor colour =
            o.palette.color(group, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        p->drawImage(textRect.topLeft() + laid->box.topLeft(), inked(*laid, colour, ratio));
    }
    if (clip)
        p->restore();
    return true;
}

} // namespace platform::ui
