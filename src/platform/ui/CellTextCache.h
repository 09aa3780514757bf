#pragma once
// A grid cell's text as the style lays it out (cut with an ellipsis where it is too wide), kept by what
// the layout depends on: the same text in the same font, width and alignment is laid out once, also
// across a list read again, and drawn once in each colour it is shown in; a check box alone in its cell is
// drawn once for each look it has. Cells the plain path does not cover (a check box beside a text, icons,
// wrapped or multi-line text, the focused cell, any cell of a grid a style sheet styles) are painted by the
// style as before.
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <memory>
#include <vector>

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
    // The text drawn once in one colour at one pixel ratio: blitting it costs a fraction of drawing its
    // glyphs again.
    struct Ink {
        QRgb colour;
        qreal ratio;
        QImage image;
    };
    struct Laid {
        std::shared_ptr<const QTextLayout> layout; // shared: the hash copies its entries
        QPointF offset;                            // from the text rectangle's top left
        QRectF ink;                                // what its glyphs cover, from the text rectangle's top left
        QRect box;                                 // the whole pixels its drawing takes, from the same corner
        mutable std::vector<Ink> inks;             // mostly one or two: the text's colour and the selection's
    };
    const Laid& laidOut(const QStyleOptionViewItem& option, const QRect& textRect) const;
    const QImage& inked(const Laid& laid, const QColor& colour, qreal ratio) const;

    // A check box as the style draws it for a cell's state, size and colours, drawn once.
    struct CheckKey {
        int state;
        int checked;
        QSize size;
        qreal ratio;
        size_t colours; // of the palette's group the box is drawn in
        bool operator==(const CheckKey& o) const
        {
            return state == o.state && checked == o.checked && size == o.size && ratio == o.ratio
                   && colours == o.colours;
        }
        friend size_t qHash(const CheckKey& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.state, k.checked, k.size.width(), k.size.height(), k.ratio, k.colours);
        }
    };
    const QImage& checkBox(const QStyleOptionViewItem& option, const QSize& size, qreal ratio) const;

    mutable QHash<Key, Laid> laid_;
    mutable QHash<CheckKey, QImage> checks_;
    mutable qsizetype inkBytes_ = 0;
};

} // namespace platform::ui
