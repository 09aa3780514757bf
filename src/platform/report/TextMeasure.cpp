#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>

namespace platform::report {

namespace {
constexpr double kMeasureDpi = 1200.0;

QImage* measureDevice()
{
    static QImage device = [] {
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
    const QRectF room(0, 0, width / toUnits, 1e9);
    if (!wrap)
        return fm.boundingRect(room, Qt::AlignLeft | Qt::AlignTop, text).height() * toUnits;
    // Wrapped as the page draws it: at words, and a word wider than the width where it reaches the edge.
    // Font metrics' flags cannot ask for that wrapping; a painter's text option can.
    QPainter painter(measureDevice());
    painter.setFont(font);
    return painter.boundingRect(room, text, wrappedText(Qt::AlignLeft | Qt::AlignTop)).height() * toUnits;
}

QTextOption wrappedText(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

double textWidth(const QFont& font, const QString& text, double unitsPerInch)
{
    QFontMetricsF fm(font, measureDevice());
    return fm.horizontalAdvance(text) * unitsPerInch / kMeasureDpi;
}

} // namespace platform::report
