#pragma once
// Draws a prepared page with QPainter on any device: PDF, printer, picture, image.
#include "platform/report/LaidOutPage.h"

class QPainter;
class QRectF;
class QString;
class QTextOption;

namespace platform::report {

// A device that draws some texts itself: as QPainter::drawText(rect, text, option) draws them, with the
// painter's font, pen and clip. False: left to the painter.
class TextDrawer {
public:
    virtual bool drawText(QPainter& painter, const QRectF& rect, const QString& text, const QTextOption& option) = 0;

protected:
    ~TextDrawer() = default;
};

// `deviceDpi` is the device's resolution; fonts are in points and resolve against the same device.
// The page's top-left corner is drawn at the painter's origin.
void renderPage(QPainter& painter, const LaidOutPage& page, double deviceDpi);

// The render hints a page is drawn with, and one printable of a page drawn with them.
void setPageHints(QPainter& painter);
void renderItem(QPainter& painter, const PlacedItem& item, double scale, double deviceDpi, TextDrawer* texts = nullptr);

} // namespace platform::report
