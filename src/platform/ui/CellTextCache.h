#pragma once
// A grid cell's text as the style lays it out (cut with an ellipsis where it is too wide), kept by what
// the layout depends on: the same text in the same font, width and alignment is laid out once, also
// across a list read again. Cells the plain path does not cover (check boxes, icons, wrapped or
// multi-line text, the focused cell) are painted by the style as before.
#include <QHash>
#include <QPointF>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <memory>

class QPainter;

namespace platform::ui {

class CellTextCache {
public:
    // False when the cell is not one the cache paints; then nothing was drawn.
    bool paint(QPainter* painter, const QStyleOptionViewItem& option) const;

private:
    struct Laid {
        std::shared_ptr<const QTextLayout> layout; // shared: the hash copies its entries
        QPointF offset;                            // from the text rectangle's top left
    };
    const Laid& laidOut(const QStyleOptionViewItem& option, const QRect& textRect) const;

    mutable QHash<QString, Laid> laid_;
};

} // namespace platform::ui
