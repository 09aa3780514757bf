#pragma once
// A grid cell's text as the style lays it out (cut with an ellipsis where it is too wide), kept by what
// the layout depends on: the same text in the same font, width and alignment is laid out once, also
// across a list read again. Cells the plain path does not cover (check boxes, icons, wrapped or
// multi-line text, the focused cell) are painted by the style as before.
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QPointF>
#include <QRectF>
#include <QSize>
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
    // What a cell's layout depends on.
    struct Key {
        QString text;
        QFont font;
        QSize size;
        int alignment;
        int elide;
        bool operator==(const Key& o) const
        {
            return size == o.size && alignment == o.alignment && elide == o.elide && text == o.text && font == o.font;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.text, k.font, k.size.width(), k.size.height(), k.alignment, k.elide);
        }
    };
    struct Laid {
        std::shared_ptr<const QTextLayout> layout; // shared: the hash copies its entries
        QPointF offset;                            // from the text rectangle's top left
        QRectF ink;                                // what its glyphs cover, from the text rectangle's top left
    };
    const Laid& laidOut(const QStyleOptionViewItem& option, const QRect& textRect) const;

    mutable QHash<Key, Laid> laid_;
};

} // namespace platform::ui
