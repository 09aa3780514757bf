#pragma once
// Drawing into PDF page content: a paint device whose engine writes what QPainter draws as content
// operators, with the fonts (glyphs and their text) and images it used and the box it covered. A page
// is drawn a piece at a time, so that a piece seen before is not drawn again.
#include "platform/report/PdfFont.h"

#include <QImage>
#include <QPaintDevice>
#include <QRectF>

#include <map>
#include <memory>
#include <vector>

namespace platform::report::pdf {

struct ImageUse {
    int id = 0; // the resource /Im<id>
    QImage image;
};

struct Content {
    QByteArray ops;
    QRectF bounds; // device pixels, from the page's top-left corner
    // Whether everything is painted in one opaque colour, `ink`: two such pieces of the same colour
    // may be drawn in either order.
    bool oneInk = true;
    QRgb ink = 0;
    bool inked = false;
    std::map<int, std::map<quint32, QString>> glyphs; // by font id: the glyphs and their text
    std::vector<ImageUse> images;
};

// The fonts met so far, by id (the resource /F<id>); kept for the life of the process.
int fontId(const QRawFont& font);
const TrueTypeFont& fontById(int id);

// Image ids by picture, so that one picture is one resource.
class ImageIds {
public:
    int idOf(const QImage& image);

private:
    std::map<qint64, int> ids_;
    int next_ = 1;
};

class ContentEngine;

class ContentDevice : public QPaintDevice {
public:
    ContentDevice(const QSizeF& pixels, double dpi, ImageIds& images);
    ~ContentDevice() override;
    QPaintEngine* paintEngine() const override;
    // Where drawing goes from now on; null stops recording.
    void setTarget(Content* content);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF pixels_;
    double dpi_;
    std::unique_ptr<ContentEngine> engine_;
};

// A number as PDF writes it: at most three decimals, no trailing zeros.
void appendNumber(QByteArray& out, double value);

} // namespace platform::report::pdf
