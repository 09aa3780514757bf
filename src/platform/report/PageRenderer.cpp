/*
 * Paints the items of a laid-out page in list order, so a later item covers an earlier one. Each
 * item's rectangle is first turned from page units into device pixels, and the item's kind then
 * decides which helpers draw it. Pen widths go through the same scale, while an unstretched image
 * is sized from the device resolution alone. The painter's state is saved around the whole page,
 * and again wherever a clip or an image hint is set, so neither reaches the next item.
 */
#include "platform/report/PageRenderer.h"

#include "platform/report/TextMeasure.h"

#include <QPainter>
#include <QTextOption>

namespace platform::report {

namespace {

// `width` is in page units and the result in device pixels. A width of 0 or less at 600 dpi gives
// 600 / 96 = 6.25 pixels.
QPen makePen(const QColor& color, double width, Qt::PenStyle style, double scale, double deviceDpi)
{
    QPen pen(color.isValid() ? color : QColor(Qt::black));
    pen.setStyle(style);
    // A width of 0 is a hairline of one screen pixel (1/96 inch) on every device, so dotted
    // lines stay dotted on paper.
    pen.setWidthF(width > 0 ? width * scale : deviceDpi / 96.0);
    return pen;
}

// `frame` is a set of Qt::Edge bits, so any mix of sides can be drawn. The lines are solid and in
// the item's text colour; penStyle and penColor play no part here.
void drawFrame(QPainter& p, const PlacedItem& item, const QRectF& r, double scale, double deviceDpi)
{
    if (!item.frame)
        return;
    p.setPen(makePen(item.color, item.frameWidth, Qt::SolidLine, scale, deviceDpi));
    if (item.frame & Qt::LeftEdge)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & Qt::RightEdge)
        p.drawLine(r.topRight(), r.bottomRight());
    if (item.frame & Qt::TopEdge)
        p.drawLine(r.topLeft(), r.topRight());
    if (item.frame & Qt::BottomEdge)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawText(QPainter& p, const PlacedItem& item, const QRectF& r)
{
    p.setFont(item.font);
    p.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
    Qt::Alignment align = item.alignment;
    // Justifying replaces only the horizontal alignment bits; the vertical ones stay.
    if (item.justify)
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignJustify;
    QTextOption opt = wrappedText(align);
    if (!item.wordWrap)
        opt.setWrapMode(QTextOption::NoWrap);
    p.save();
    // ContentDevice::drawPlainText works out this same clip by itself, so a change here has to be
    // made there too. With a top of 100 and a height of 20, the unwrapped line's clip runs from 80
    // to 140.
    if (item.clip)
        p.setClipRect(r, Qt::IntersectClip);
    else if (!item.wordWrap)
        // A single line ends at the item's right edge, as on the design; the height is not cut.
        p.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3), Qt::IntersectClip);
    p.drawText(r, item.text, opt);
    p.restore();
}

void drawImageAt(QPainter& p, const PlacedItem& item, const QRectF& r, double deviceDpi)
{
    if (!item.stretch) {
        // Drawn at its own size (pixels at 96 per inch), from the top-left corner, clipped to the item.
        const double k = deviceDpi / 96.0;
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawImage(QRectF(r.topLeft(), QSizeF(item.image.size()) * k), item.image);
        p.restore();
        return;
    }
    QRectF target = r;
    // The largest size of the same proportions that fits, centred: a 200 x 100 image in a 100 x
    // 100 rectangle becomes 100 x 50, 25 below the top.
    if (item.keepAspect) {
        QSizeF s = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2), s);
    }
    p.drawImage(target, item.image);
}

void drawImage(QPainter& p, const PlacedItem& item, const QRectF& r, double deviceDpi)
{
    if (item.image.isNull())
        return;
    p.save();
    // Smoothing is on for the page, so it is turned off for this image only, within the save and
    // restore.
    if (item.sharp) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::LosslessImageRendering, true);
    }
    drawImageAt(p, item, r, deviceDpi);
    p.restore();
}

} // namespace

void renderPage(QPainter& painter, const LaidOutPage& page, double deviceDpi)
{
    // Device pixels per page unit: at 600 dpi and 100 units to the inch, one unit is 6 pixels.
    // unitsPerInch must not be 0.
    const double scale = deviceDpi / page.unitsPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PlacedItem& item : page.items) {
        const QRectF r(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale,
                       item.rect.height() * scale);
        switch (item.kind) {
        case ItemKind::Shape: {
            painter.setPen(item.penStyle == Qt::NoPen
                               ? QPen(Qt::NoPen)
                               : makePen(item.penColor, item.penWidth, item.penStyle, scale, deviceDpi));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            // Relative radii are percentages of half the sides, so a 200 x 100 rectangle gets
            // corners of 10 by 5.
            if (item.shape == ShapeKind::Ellipse)
                painter.drawEllipse(r);
            else if (item.shape == ShapeKind::RoundedRectangle)
                painter.drawRoundedRect(r, 10, 10, Qt::RelativeSize);
            else
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case ItemKind::Line: {
            painter.setPen(makePen(item.penColor, item.penWidth, item.penStyle, scale, deviceDpi));
            // Only the top or left side of the rectangle is drawn; its other dimension has no
            // effect.
            if (item.orientation == Qt::Horizontal)
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            else
                painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            break;
        }
        case ItemKind::Image:
            drawImage(painter, item, r, deviceDpi);
            drawFrame(painter, item, r, scale, deviceDpi);
            break;
        // The background goes first and the frame last, so the fill hides neither text nor frame.
        default:
            if (item.background.isValid())
                painter.fillRect(r, item.background);
            drawText(painter, item, r);
            drawFrame(painter, item, r, scale, deviceDpi);
            break;
        }
    }
    painter.restore();
}

} // namespace platform::report
