#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

namespace platform::report {

namespace {
constexpr double kMeasureDpi = 1200.0;

const QPaintDevice* measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}
} // namespace

double textHeight(const QFont& font, const QString& text, double width, bool wrap, double unitsPerInch)
{
    const double toUnits = unitsPerInch / kMeasureDpi;
    QFontMetricsF fm(font, measureDevice());
    if (text.isEmpty())
        return fm.height() * toUnits;
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    const QRectF r = fm.boundingRect(QRectF(0, 0, width / toUnits, 1e9), flags, text);
    return r.height() * toUnits;
}

double textWidth(const QFont& font, const QString& text, double unitsPerInch)
{
    QFontMetricsF fm(font, measureDevice());
    return fm.horizontalAdvance(text) * unitsPerInch / kMeasureDpi;
}

} // namespace platform::report
