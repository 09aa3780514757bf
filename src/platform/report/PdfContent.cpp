#include "platform/report/PdfContent.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>
#include <deque>
#include <limits>

namespace platform::report::pdf {

void appendNumber(QByteArray& out, double value)
{
    if (std::abs(value) < 0.0005) {
        out += '0';
        return;
    }
    // Thousandths rounded half up from the double's exact value, as QByteArray::number rounds: a
    // double times 1000 is exact in the 64 bits of a long double, and so is adding the half.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        const long double scaled = std::abs(value) * 1000.0L;
        if (scaled < 1e15L) {
            const auto q = static_cast<unsigned long long>(std::floor(scaled + 0.5L));
            char digits[32];
            char* end = digits + sizeof digits;
            char* p = end;
            unsigned long long whole = q / 1000;
            int fraction = int(q % 1000);
            if (fraction != 0) {
                int places = 3;
                while (fraction % 10 == 0) {
                    fraction /= 10;
                    --places;
                }
                for (int i = 0; i < places; ++i, fraction /= 10)
                    *--p = char('0' + fraction % 10);
                *--p = '.';
            }
            do {
                *--p = char('0' + whole % 10);
                whole /= 10;
            } while (whole != 0);
            if (value < 0)
                *--p = '-';
            out.append(p, end - p);
            return;
        }
    }
    QByteArray n = QByteArray::number(value, 'f', 3);
    while (n.endsWith('0'))
        n.chop(1);
    if (n.endsWith('.'))
        n.chop(1);
    out += n;
}

namespace {

struct KnownFont {
    QString key;
    std::unique_ptr<TrueTypeFont> font;
};

std::deque<KnownFont>& knownFonts()
{
    static std::deque<KnownFont> fonts;
    return fonts;
}

QString fontKey(const QRawFont& f)
{
    return f.familyName() + u'|' + f.styleName() + u'|' + QString::number(f.weight()) + u'|'
           + QString::number(int(f.style()));
}

void num(QByteArray& out, double v)
{
    appendNumber(out, v);
    out += ' ';
}

void color(QByteArray& out, Content& content, const QColor& c, const char* op)
{
    const QRgb rgb = c.rgba();
    if (qAlpha(rgb) != 255 || (content.inked && content.ink != rgb))
        content.oneInk = false;
    content.ink = rgb;
    content.inked = true;
    num(out, c.redF());
    num(out, c.greenF());
    num(out, c.blueF());
    out += op;
    out += '\n';
}

void path(QByteArray& out, const QPainterPath& p)
{
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        num(out, e.x);
        num(out, e.y);
        if (e.isMoveTo()) {
            out += "m\n";
        } else if (e.isLineTo()) {
            out += "l\n";
        } else if (e.isCurveTo() && i + 2 < p.elementCount()) {
            for (int k = 1; k <= 2; ++k) {
                num(out, p.elementAt(i + k).x);
                num(out, p.elementAt(i + k).y);
            }
            out += "c\n";
            i += 2;
        }
    }
}

// A glyph as "<hhhh>": at least four lower-case hex digits.
void appendGlyph(QByteArray& out, quint32 v)
{
    if (v > 0xFFFF) {
        out += '<' + QByteArray::number(v, 16) + '>';
        return;
    }
    static const char digits[] = "0123456789abcdef";
    const char glyph[6] = {'<', digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15],
                           '>'};
    out.append(glyph, 6);
}

} // namespace

int fontId(const QRawFont& font)
{
    // Runs come in the few fonts of a form, mostly one after another in the same one.
    static QRawFont last;
    static int lastId = 0;
    if (lastId != 0 && font == last)
        return lastId;
    const QString key = fontKey(font);
    auto& fonts = knownFonts();
    last = font;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].key == key)
            return lastId = int(i) + 1;
    fonts.push_back({key, std::make_unique<TrueTypeFont>(font)});
    lastId = int(fonts.size());
    return lastId;
}

const TrueTypeFont& fontById(int id) { return *knownFonts().at(size_t(id - 1)).font; }

int ImageIds::idOf(const QImage& image)
{
    const qint64 key = image.cacheKey();
    const auto it = ids_.find(key);
    if (it != ids_.end())
        return it->second;
    return ids_[key] = next_++;
}

class ContentEngine : public QPaintEngine {
public:
    ContentEngine(ContentDevice& device, ImageIds& images) : QPaintEngine(AllFeatures), device_(device), images_(images)
    {}

    Content* target = nullptr;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF* lines, int count) override
    {
        if (!target || painter()->pen().style() == Qt::NoPen)
            return;
        QByteArray& out = open();
        stroke(out);
        for (int i = 0; i < count; ++i) {
            num(out, lines[i].x1());
            num(out, lines[i].y1());
            out += "m ";
            num(out, lines[i].x2());
            num(out, lines[i].y2());
            out += "l\n";
            cover(QRectF(lines[i].p1(), lines[i].p2()).normalized(), true);
        }
        out += "S\n";
        close(out);
    }

    void drawRects(const QRectF* rects, int count) override
    {
        if (!target)
            return;
        QPainterPath p;
        for (int i = 0; i < count; ++i)
            p.addRect(rects[i]);
        fillAndStroke(p);
    }

    void drawPath(const QPainterPath& p) override
    {
        if (target)
            fillAndStroke(p);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (!target || count < 2)
            return;
        QPainterPath p;
        p.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        p.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            p.lineTo(points[i]);
        if (mode != PolylineMode)
            p.closeSubpath();
        if (mode == PolylineMode) {
            painter()->save();
            painter()->setBrush(Qt::NoBrush);
            fillAndStroke(p);
            painter()->restore();
        } else {
            fillAndStroke(p);
        }
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (!target || image.isNull())
            return;
        const QImage picture = sr == QRectF(image.rect()) ? image : image.copy(sr.toAlignedRect());
        const int id = images_.idOf(picture);
        bool known = false;
        for (const ImageUse& u : target->images)
            known = known || u.id == id;
        if (!known)
            target->images.push_back({id, picture});
        target->oneInk = false;
        QByteArray& out = open();
        num(out, r.width());
        out += "0 0 ";
        num(out, -r.height());
        num(out, r.left());
        num(out, r.top() + r.height());
        out += "cm /Im" + QByteArray::number(id) + " Do\n";
        cover(r, false);
        close(out);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (!target || item.text().isEmpty())
            return;
        const QString text = item.text();
        QTextLayout layout(text, item.font(), &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return;
        }
        line.setNumColumns(int(text.size()));
        layout.endLayout();
        // A justified line is wider than its text: the extra space goes to the spaces between words.
        const double extra = item.width() - line.naturalTextWidth();
        const int spaces = int(text.trimmed().count(u' '));
        const bool justified = extra > 0.5 && spaces > 0;
        const double baseline = line.ascent();

        QByteArray& out = open();
        out += "BT\n";
        color(out, *target, painter()->pen().color(), "rg");
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun& run : runs) {
            const QRawFont raw = run.rawFont();
            const int id = fontId(raw);
            const TrueTypeFont& font = fontById(id);
            if (!font.isValid())
                continue;
            auto& used = target->glyphs[id];
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Which text each glyph stands for: one glyph a character unless the font joined some.
            const bool oneToOne = runs.size() == 1 && glyphs.size() == text.size() && !text.isRightToLeft();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (oneToOne) {
                    if (glyphs[i] != 0 && !text.at(i).isSurrogate())
                        used.emplace(glyphs[i], QString(text.at(i)));
                    continue;
                }
                const QList<quint32> g = raw.glyphIndexesForString(QString(text.at(i)));
                if (g.size() == 1 && g[0] != 0 && glyphs.contains(g[0]))
                    used.emplace(g[0], QString(text.at(i)));
            }
            const double size = raw.pixelSize();
            out += "/F" + QByteArray::number(id) + ' ';
            num(out, size);
            out += "Tf\n";
            double penX = 0, penY = 0;
            bool inArray = false;
            int spaceIndex = 0;
            for (qsizetype i = 0; i < glyphs.size(); ++i) {
                used.emplace(glyphs[i], QString());
                double x = p.x() + positions[i].x();
                if (justified) {
                    x += extra * spaceIndex / spaces;
                    if (i < text.size() && text.at(i) == u' ' && glyphs.size() == text.size())
                        spaceIndex = std::min(spaceIndex + 1, spaces);
                }
                const double y = p.y() + positions[i].y() - baseline;
                if (!inArray || std::abs(y - penY) > 0.01) {
                    if (inArray)
                        out += "] TJ\n";
                    out += "1 0 0 -1 ";
                    num(out, x);
                    num(out, y);
                    out += "Tm [";
                    inArray = true;
                } else {
                    const double adjust = (penX - x) * 1000.0 / size;
                    if (std::abs(adjust) > 0.05) {
                        appendNumber(out, adjust);
                        out += ' ';
                    }
                }
                appendGlyph(out, glyphs[i]);
                penX = x + font.advance(glyphs[i]) * size / font.unitsPerEm();
                penY = y;
            }
            if (inArray)
                out += "] TJ\n";
        }
        out += "ET\n";
        cover(QRectF(p.x(), p.y() - item.ascent(), std::max(item.width(), line.naturalTextWidth()),
                     item.ascent() + item.descent()),
              false);
        close(out);
    }

private:
    ContentDevice& device_;
    ImageIds& images_;

    // Every piece of drawing stands in its own graphics state with the painter's clip and transform.
    QByteArray& open()
    {
        QByteArray& out = target->ops;
        out += "q\n";
        if (painter()->hasClipping()) {
            const QPainterPath clip = painter()->transform().map(painter()->clipPath());
            path(out, clip);
            out += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
        }
        const QTransform t = painter()->transform();
        if (!t.isIdentity()) {
            for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
                num(out, v);
            out += "cm\n";
        }
        return out;
    }

    void close(QByteArray& out) { out += "Q\n"; }

    void cover(const QRectF& r, bool stroked)
    {
        QRectF box = painter()->transform().mapRect(r);
        if (stroked) {
            const double w = std::max(1.0, painter()->pen().widthF()) / 2 + 1;
            box.adjust(-w, -w, w, w);
        }
        target->bounds = target->bounds.isNull() ? box : target->bounds.united(box);
    }

    void stroke(QByteArray& out)
    {
        const QPen pen = painter()->pen();
        const double w = pen.widthF() > 0 ? pen.widthF() : 1;
        num(out, w);
        out += "w ";
        out += pen.capStyle() == Qt::FlatCap ? "0 J " : pen.capStyle() == Qt::RoundCap ? "1 J " : "2 J ";
        out += pen.joinStyle() == Qt::RoundJoin ? "1 j " : pen.joinStyle() == Qt::BevelJoin ? "2 j " : "0 j ";
        if (pen.style() != Qt::SolidLine) {
            out += '[';
            for (double d : pen.dashPattern())
                num(out, std::max(0.0001, d * w));
            out += "] ";
            num(out, pen.dashOffset() * w);
            out += "d ";
        }
        color(out, *target, pen.color(), "RG");
    }

    void fillAndStroke(const QPainterPath& p)
    {
        const bool fill = painter()->brush().style() != Qt::NoBrush;
        const bool line = painter()->pen().style() != Qt::NoPen;
        if (!fill && !line)
            return;
        QByteArray& out = open();
        if (fill)
            color(out, *target, painter()->brush().color(), "rg");
        if (line)
            stroke(out);
        path(out, p);
        const bool evenOdd = p.fillRule() == Qt::OddEvenFill;
        out += fill && line ? (evenOdd ? "B*\n" : "B\n") : fill ? (evenOdd ? "f*\n" : "f\n") : "S\n";
        cover(p.boundingRect(), line);
        close(out);
    }
};

ContentDevice::ContentDevice(const QSizeF& pixels, double dpi, ImageIds& images)
    : pixels_(pixels), dpi_(dpi), engine_(std::make_unique<ContentEngine>(*this, images))
{}

ContentDevice::~ContentDevice() = default;

QPaintEngine* ContentDevice::paintEngine() const { return engine_.get(); }

void ContentDevice::setTarget(Content* content) { engine_->target = content; }

int ContentDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return qRound(pixels_.width());
    case PdmHeight: return qRound(pixels_.height());
    case PdmWidthMM: return qRound(pixels_.width() * 25.4 / dpi_);
    case PdmHeightMM: return qRound(pixels_.height() * 25.4 / dpi_);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return qRound(dpi_);
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

} // namespace platform::report::pdf
