#include "platform/report/PdfContent.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>

namespace platform::report::pdf {

namespace {

// The digits of 0 to 99, two by two; and the thousandths 0 to 999 as a number writes them after its whole
// part ("", ".5", ".25", ".125"), at the end of four characters, with their length.
struct DigitTables {
    char pairs[200] = {};
    char thousandths[1000][4] = {};
    unsigned char length[1000] = {};

    constexpr DigitTables()
    {
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = char('0' + i / 10);
            pairs[2 * i + 1] = char('0' + i % 10);
        }
        for (int f = 1; f < 1000; ++f) {
            int places = 3, digits = f;
            while (digits % 10 == 0) {
                digits /= 10;
                --places;
            }
            length[f] = static_cast<unsigned char>(places + 1);
            for (int i = 3; i > 3 - places; --i, digits /= 10)
                thousandths[f][i] = char('0' + digits % 10);
            thousandths[f][3 - places] = '.';
        }
    }
};
constexpr DigitTables kDigits;

// A number as appendNumber writes it, ending at `end`, with room for four characters before it at least;
// null when it is too large to be written here.
char* numberBefore(char* end, double value)
{
    char* p = end;
    if (std::abs(value) < 0.0005) {
        *--p = '0';
        return p;
    }
    // Thousandths rounded half up from the double's exact value, as QByteArray::number rounds: a
    // double times 1000 is exact in the 64 bits of a long double, and so is adding the half.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        const long double scaled = std::abs(value) * 1000.0L;
        if (scaled < 1e15L) {
            // Truncation is the floor of a positive number, without a call into the maths library; as a
            // signed number, which the processor converts at once.
            const auto q = static_cast<unsigned long long>(static_cast<long long>(scaled + 0.5L));
            unsigned long long whole = q / 1000;
            const int fraction = int(q % 1000);
            // All four written, only the fraction's own kept: those before it are written over or left.
            std::memcpy(p - 4, kDigits.thousandths[fraction], 4);
            p -= kDigits.length[fraction];
            while (whole >= 100) {
                p -= 2;
                std::memcpy(p, kDigits.pairs + 2 * (whole % 100), 2);
                whole /= 100;
            }
            if (whole >= 10) {
                p -= 2;
                std::memcpy(p, kDigits.pairs + 2 * whole, 2);
            } else {
                *--p = char('0' + whole);
            }
            if (value < 0)
                *--p = '-';
            return p;
        }
    }
    return nullptr;
}

constexpr int kNumberRoom = 32;
// An adjustment between two glyphs as written: the number with ">" before it and " <" after.
constexpr qsizetype kAdjustRoom = kNumberRoom + 3;

} // namespace

void appendNumber(QByteArray& out, double value)
{
    char digits[kNumberRoom];
    char* end = digits + sizeof digits;
    if (const char* p = numberBefore(end, value)) {
        out.append(p, end - p);
        return;
    }
    QByteArray n = QByteArray::number(value, 'f', 3);
    while (n.endsWith('0'))
        n.chop(1);
    if (n.endsWith('.'))
        n.chop(1);
    out += n;
}

const GlyphUse::Font* GlyphUse::font(int id) const
{
    for (const Font& f : fonts_)
        if (f.id == id)
            return &f;
    return nullptr;
}

namespace {

auto byIndex(const GlyphUse::Glyph& g, quint32 index) { return g.index < index; }

} // namespace

const GlyphUse::Glyph* GlyphUse::find(int font, quint32 glyph) const
{
    const Font* f = this->font(font);
    if (!f)
        return nullptr;
    const auto it = std::lower_bound(f->glyphs.begin(), f->glyphs.end(), glyph, byIndex);
    return it != f->glyphs.end() && it->index == glyph ? &*it : nullptr;
}

GlyphUse::Font& GlyphUse::entry(int id)
{
    const auto it = std::lower_bound(fonts_.begin(), fonts_.end(), id, [](const Font& f, int v) { return f.id < v; });
    if (it != fonts_.end() && it->id == id)
        return *it;
    return *fonts_.insert(it, Font{id, {}});
}

void GlyphUse::add(int font, const Glyph& glyph)
{
    std::vector<Glyph>& glyphs = entry(font).glyphs;
    const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), glyph.index, byIndex);
    if (it == glyphs.end() || it->index != glyph.index)
        glyphs.insert(it, glyph);
}

void GlyphUse::merge(std::vector<Glyph>& mine, const std::vector<Glyph>& theirs)
{
    if (mine.empty()) {
        mine = theirs;
        return;
    }
    // Both in order. Most add no glyph: looked for before anything is built.
    auto a = mine.cbegin();
    auto b = theirs.begin();
    while (b != theirs.end() && a != mine.cend() && a->index <= b->index) {
        if (a->index == b->index)
            ++b;
        ++a;
    }
    if (b == theirs.end())
        return;
    std::vector<Glyph> merged;
    merged.reserve(mine.size() + theirs.size());
    a = mine.cbegin();
    b = theirs.begin();
    while (a != mine.cend() && b != theirs.end()) {
        if (b->index < a->index) {
            merged.push_back(*b++);
        } else {
            if (a->index == b->index)
                ++b;
            merged.push_back(*a++);
        }
    }
    merged.insert(merged.end(), a, mine.cend());
    merged.insert(merged.end(), b, theirs.end());
    mine = std::move(merged);
}

void GlyphUse::add(int font, const std::vector<Glyph>& glyphs)
{
    if (!glyphs.empty())
        merge(entry(font).glyphs, glyphs);
}

void GlyphUse::add(const GlyphUse& other)
{
    if (fonts_.empty()) {
        fonts_ = other.fonts_;
        return;
    }
    for (const Font& f : other.fonts_)
        merge(entry(f.id).glyphs, f.glyphs);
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

// A clip of one upright rectangle, as most are, as a rectangle; others as their path.
void appendClip(QByteArray& out, const QPainterPath& p)
{
    if (p.elementCount() == 5) {
        QPointF e[5];
        bool lines = p.elementAt(0).isMoveTo();
        for (int i = 0; i < 5; ++i) {
            e[i] = p.elementAt(i);
            lines = lines && (i == 0 || p.elementAt(i).isLineTo());
        }
        const bool upright =
            e[4] == e[0]
            && ((e[0].y() == e[1].y() && e[1].x() == e[2].x() && e[2].y() == e[3].y() && e[3].x() == e[0].x())
                || (e[0].x() == e[1].x() && e[1].y() == e[2].y() && e[2].x() == e[3].x() && e[3].y() == e[0].y()));
        if (lines && upright) {
            const QRectF r = QRectF(e[0], e[2]).normalized();
            num(out, r.x());
            num(out, r.y());
            num(out, r.width());
            num(out, r.height());
            out += "re\n";
            return;
        }
    }
    path(out, p);
}

// The four lower-case hex digits of a glyph of a hex string.
void appendGlyph(QByteArray& out, quint32 v)
{
    static const char digits[] = "0123456789abcdef";
    const char glyph[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(glyph, 4);
}

} // namespace

namespace {

// The line's glyphs by font, and the text each stands for: one glyph a character unless the font joined
// some.
std::shared_ptr<ShapedLine> shapedLine(const QTextLayout& layout, const QTextLine& line, const QString& text)
{
    auto shaped = std::make_shared<ShapedLine>();
    shaped->ascent = line.ascent();
    shaped->descent = line.descent();
    shaped->naturalWidth = line.naturalTextWidth();
    shaped->advance = line.horizontalAdvance();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const int id = fontId(raw);
        if (!fontById(id).isValid())
            continue;
        GlyphUse& used = shaped->glyphs;
        const QList<quint32> glyphs = run.glyphIndexes();
        const bool oneToOne = runs.size() == 1 && glyphs.size() == text.size() && !text.isRightToLeft();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (oneToOne) {
                if (glyphs[i] != 0 && !text.at(i).isSurrogate())
                    used.add(id, {glyphs[i], text.at(i).unicode(), true});
                continue;
            }
            const QList<quint32> g = raw.glyphIndexesForString(QString(text.at(i)));
            if (g.size() == 1 && g[0] != 0 && glyphs.contains(g[0]))
                used.add(id, {g[0], text.at(i).unicode(), true});
        }
        for (const quint32 g : glyphs)
            used.add(id, {g, 0, false});
        shaped->runs.push_back({id, raw.pixelSize(), glyphs, run.positions()});
    }
    return shaped;
}

// A justified line is wider than its text: the extra space goes to the spaces between words.
struct Justification {
    double extra = 0;
    int spaces = 0;
    const QString* text = nullptr; // null: not justified
};

// The glyph runs of a line whose glyph positions are from (x, y - baseline).
void appendRuns(QByteArray& out, const ShapedLine& line, double x0, double y0, double baseline,
                const Justification& justify)
{
    for (const ShapedLine::Run& run : line.runs) {
        const TrueTypeFont& font = fontById(run.font);
        const double size = run.size;
        out.reserve(out.size() + 64 + run.glyphs.size() * 12);
        out += "/F";
        appendNumber(out, run.font);
        out += ' ';
        num(out, size);
        out += "Tf\n";
        double penX = 0, penY = 0;
        // Glyphs of one size mostly sit the same way off their advance: the adjustment is written once.
        double lastAdjust = std::numeric_limits<double>::quiet_NaN();
        QByteArray adjustText;
        bool inArray = false;
        bool inString = false; // glyphs that follow one another share one hex string
        int spaceIndex = 0;
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            double x = x0 + run.positions[i].x();
            if (justify.text) {
                const QString& text = *justify.text;
                x += justify.extra * spaceIndex / justify.spaces;
                if (i < text.size() && text.at(i) == u' ' && run.glyphs.size() == text.size())
                    spaceIndex = std::min(spaceIndex + 1, justify.spaces);
            }
            const double y = y0 + run.positions[i].y() - baseline;
            if (!inArray || std::abs(y - penY) > 0.01) {
                if (inString)
                    out += '>';
                inString = false;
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
                    if (inString)
                        out += '>';
                    inString = false;
                    if (adjust != lastAdjust) {
                        adjustText.resize(0);
                        appendNumber(adjustText, adjust);
                        adjustText += ' ';
                        lastAdjust = adjust;
                    }
                    out += adjustText;
                }
            }
            if (!inString)
                out += '<';
            inString = true;
            appendGlyph(out, run.glyphs[i]);
            penX = x + font.advance(run.glyphs[i]) * size / font.unitsPerEm();
            penY = y;
        }
        if (inString)
            out += '>';
        if (inArray)
            out += "] TJ\n";
    }
}

void addGlyphs(Content& content, const ShapedLine& line) { content.glyphs.add(line.glyphs); }

// Page content written straight into room made at the end of a byte array, each piece checked only
// against the room left; the array is cut to what was written at the end.
class Room {
public:
    Room(QByteArray& out, qsizetype room) : out_(out), p_(nullptr), end_(nullptr) { grow(out.size(), room); }
    ~Room() { out_.truncate(p_ - out_.constData()); }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    void need(qsizetype n)
    {
        if (end_ - p_ < n)
            grow(p_ - out_.constData(), n + out_.size());
    }
    // Only after need() has made room for them.
    void put(char c) { *p_++ = c; }
    void glyph(const char (&hex)[4])
    {
        std::memcpy(p_, hex, 4);
        p_ += 4;
    }
    void put(const char* s, qsizetype n)
    {
        std::memcpy(p_, s, size_t(n));
        p_ += n;
    }
    template <qsizetype N>
    void text(const char (&s)[N])
    {
        need(N - 1);
        put(s, N - 1);
    }
    void bytes(const char* s, qsizetype n)
    {
        need(n);
        put(s, n);
    }
    // A number and a space, as num() writes them.
    void number(double v)
    {
        char digits[kNumberRoom + 1];
        char* end = digits + kNumberRoom;
        *end = ' ';
        if (const char* p = numberBefore(end, v)) {
            bytes(p, end + 1 - p);
            return;
        }
        QByteArray n;
        num(n, v);
        bytes(n.constData(), n.size());
    }

private:
    void grow(qsizetype used, qsizetype room)
    {
        out_.resize(used + room);
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    QByteArray& out_;
    char* p_;
    char* end_;
};

// A text put together, as appendRuns writes its line from (x0, y0): its glyphs on one baseline in one hex
// string but where the reader's pen, moved by each glyph's own advance, is to be set right.
void appendAssembled(Room& out, const ShapedTexts::Assembled& text, double x0, double y0)
{
    const std::vector<const ShapedTexts::Character*>& characters = text.characters;
    const ShapedTexts::Character& first = *characters.front();
    const double size = first.size;
    out.text("/F");
    char id[kNumberRoom];
    const char* idText = numberBefore(id + kNumberRoom, first.font);
    out.bytes(idText, id + kNumberRoom - idText);
    out.text(" ");
    out.number(size);
    out.text("Tf\n1 0 0 -1 ");
    double position = 0;
    double x = x0 + position;
    out.number(x);
    out.number(y0 + text.baseline);
    out.text("Tm [<");
    out.need(4);
    out.glyph(first.hex);
    double penX = x + first.penAdvance;
    position += first.advance;
    // The adjustment is mostly the same from glyph to glyph: written out once.
    double lastAdjust = std::numeric_limits<double>::quiet_NaN();
    char adjustRoom[kNumberRoom + 3];
    const char* adjustText = nullptr;
    qsizetype adjustLength = 0;
    QByteArray largeAdjust;
    for (size_t i = 1; i < characters.size(); ++i) {
        const ShapedTexts::Character& c = *characters[i];
        // Room for the adjustment and the glyph, made once for both.
        out.need(kAdjustRoom + 4);
        x = x0 + position;
        const double adjust = (penX - x) * 1000.0 / size;
        if (std::abs(adjust) > 0.05) {
            if (adjust != lastAdjust) {
                // ">adjust <", closing the hex string and opening the next.
                char* end = adjustRoom + kNumberRoom + 1;
                end[0] = ' ';
                end[1] = '<';
                char* p = numberBefore(end, adjust);
                if (p) {
                    *--p = '>';
                    adjustText = p;
                    adjustLength = end + 2 - p;
                } else {
                    largeAdjust = ">";
                    num(largeAdjust, adjust);
                    largeAdjust += '<';
                    adjustText = largeAdjust.constData();
                    adjustLength = largeAdjust.size();
                }
                lastAdjust = adjust;
            }
            if (adjustLength > kAdjustRoom)
                out.need(adjustLength + 4);
            out.put(adjustText, adjustLength);
        }
        out.glyph(c.hex);
        penX = x + c.penAdvance;
        position += c.advance;
    }
    out.text(">] TJ\n");
}

// Whether QPainter lays the text out as a single line of one direction, from its left end.
bool singleLeftToRightLine(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Printable ASCII, most texts, are of no direction that would change the line.
        if (u >= 0x20 && u < 0x7f)
            continue;
        if (u < 0x20 || u == 0x9c || u == 0x2028 || u == 0x2029)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirPDF:
        case QChar::DirPDI:
        case QChar::DirAN:
        case QChar::DirB:
        case QChar::DirS: return false;
        default: break;
        }
    }
    return true;
}

// QFixed, the 64ths of a pixel that QPainter places text lines at.
double fixed(double v) { return qRound(v * 64.0) / 64.0; }

} // namespace

namespace {

// As QPainter lays out a text that does not wrap: no alignment (it places the line itself), and a line as
// wide as any. Null when it is not one line.
std::shared_ptr<const ShapedLine> layOut(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    bool oneLine = false;
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        oneLine = !layout.createLine().isValid();
    }
    layout.endLayout();
    return oneLine ? shapedLine(layout, line, text) : nullptr;
}

bool sameLine(const ShapedLine& a, const ShapedLine& b)
{
    if (a.ascent != b.ascent || a.descent != b.descent || a.naturalWidth != b.naturalWidth || a.advance != b.advance
        || a.glyphs != b.glyphs || a.runs.size() != b.runs.size())
        return false;
    for (size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].font != b.runs[i].font || a.runs[i].size != b.runs[i].size || a.runs[i].glyphs != b.runs[i].glyphs
            || a.runs[i].positions != b.runs[i].positions)
            return false;
    return true;
}

// One glyph of one font from the line's left end (a space alone has no width of text, only its advance).
bool oneGlyph(const ShapedLine& line, bool space)
{
    return line.runs.size() == 1 && line.runs[0].glyphs.size() == 1 && line.runs[0].glyphs[0] != 0
           && line.runs[0].positions[0].x() == 0 && (space || line.advance == line.naturalWidth);
}

// The character a glyph of the line stands for; `c` when it stands for none.
char16_t glyphText(const ShapedLine& line, int font, quint32 glyph, char16_t c)
{
    const GlyphUse::Glyph* g = line.glyphs.find(font, glyph);
    return g && g->hasText ? g->text : c;
}

constexpr int kChecked = 32;
constexpr qsizetype kPairs = 65536;

} // namespace

const ShapedLine* ShapedTexts::character(Font& font, char16_t c)
{
    if (c < 256 && font.latinKnown[c])
        return font.latin[c];
    const auto it = font.characters.constFind(c);
    if (it != font.characters.cend())
        return it->get();
    // The Latin letters, digits and signs; joining and reordering scripts are always shaped.
    std::shared_ptr<const ShapedLine> shaped;
    if (c >= u' ' && c < 0x0300 && c != 0x7f && c != 0xad && QChar::category(c) != QChar::Other_Control) {
        shaped = layOut(font.font, QString(QChar(c)));
        if (shaped && !oneGlyph(*shaped, c == u' '))
            shaped = nullptr;
    }
    font.characters[c] = shaped;
    if (c < 256) {
        font.latin[c] = shaped.get();
        font.latinKnown[c] = true;
    }
    return shaped.get();
}

bool ShapedTexts::sideBySide(Font& font, char16_t a, char16_t b)
{
    qint8* flat = a < 256 && b < 256 ? &font.latinPairs[size_t(a) << 8 | b] : nullptr;
    if (flat && *flat >= 0)
        return *flat != 0;
    const quint32 key = quint32(a) << 16 | b;
    if (!flat) {
        const auto it = font.pairs.constFind(key);
        if (it != font.pairs.cend())
            return *it;
        if (font.pairs.size() >= kPairs)
            font.pairs.clear();
    }
    const ShapedLine* first = character(font, a);
    const ShapedLine* second = character(font, b);
    bool alike = false;
    if (first && second && first->runs[0].font == second->runs[0].font) {
        const std::shared_ptr<const ShapedLine> both = layOut(font.font, QString(QChar(a)) + QChar(b));
        alike = both && both->runs.size() == 1 && both->runs[0].font == first->runs[0].font
                && both->runs[0].glyphs == QList<quint32>{first->runs[0].glyphs[0], second->runs[0].glyphs[0]}
                && both->runs[0].positions[1].x() == first->advance
                && both->runs[0].positions[0].y() == first->runs[0].positions[0].y()
                && both->runs[0].positions[1].y() == first->runs[0].positions[0].y();
    }
    if (flat)
        *flat = alike ? 1 : 0;
    else
        font.pairs[key] = alike;
    return alike;
}

std::shared_ptr<const ShapedLine> ShapedTexts::together(Font& font, const QString& text)
{
    // Spaces at either end change the width of the text, not its advance: left to the shaping.
    if (!font.together || text.size() < 2 || text.front() == u' ' || text.back() == u' ')
        return nullptr;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!character(font, text.at(i).unicode())
            || (i > 0 && !sideBySide(font, text.at(i - 1).unicode(), text.at(i).unicode())))
            return nullptr;
    const ShapedLine& first = *character(font, text.at(0).unicode());
    auto shaped = std::make_shared<ShapedLine>();
    shaped->ascent = first.ascent;
    shaped->descent = first.descent;
    ShapedLine::Run run;
    run.font = first.runs[0].font;
    run.size = first.runs[0].size;
    const double baseline = first.runs[0].positions[0].y();
    double x = 0;
    GlyphUse& used = shaped->glyphs;
    run.glyphs.reserve(text.size());
    run.positions.reserve(text.size());
    for (const QChar c : text) {
        const ShapedLine& one = *character(font, c.unicode());
        const quint32 glyph = one.runs[0].glyphs[0];
        run.glyphs.push_back(glyph);
        run.positions.push_back(QPointF(x, baseline));
        x += one.advance;
        // The characters of a number come again and again: each glyph's text is shared from the character's.
        if (!used.find(run.font, glyph))
            used.add(run.font, {glyph, glyphText(one, run.font, glyph, c.unicode()), true});
    }
    shaped->naturalWidth = shaped->advance = x;
    shaped->runs.push_back(std::move(run));
    return shaped;
}

ShapedTexts::Font& ShapedTexts::fontOf(const QFont& font)
{
    auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const Font& f) {
        return f.font == font && f.font.styleStrategy() == font.styleStrategy();
    });
    if (known == fonts_.end()) {
        if (fonts_.size() >= 64) {
            fonts_.clear(), count_ = 0;
            ++generation_;
        }
        fonts_.push_back(Font{font, {}, {}, {}, 0, true});
        known = fonts_.end() - 1;
    }
    return *known;
}

const ShapedTexts::Character* ShapedTexts::latinCharacter(Font& font, char16_t c)
{
    qint8& known = font.latinCharacterKnown[c];
    if (known >= 0)
        return known ? &font.latinCharacters[c] : nullptr;
    known = 0;
    const ShapedLine* one = character(font, c);
    if (!one)
        return nullptr;
    const ShapedLine::Run& run = one->runs[0];
    const TrueTypeFont& glyphs = fontById(run.font);
    Character& ch = font.latinCharacters[c];
    ch.glyph = run.glyphs[0];
    ch.font = run.font;
    ch.size = run.size;
    ch.advance = one->advance;
    // As a line's glyph run works it out, so that the page content comes out the same.
    ch.penAdvance = glyphs.advance(ch.glyph) * run.size / glyphs.unitsPerEm();
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i)
        ch.hex[i] = digits[(ch.glyph >> (12 - 4 * i)) & 15];
    ch.character = c;
    ch.text = glyphText(*one, run.font, ch.glyph, c);
    ch.ascent = one->ascent;
    ch.descent = one->descent;
    ch.baseline = run.positions[0].y();
    known = 1;
    return &ch;
}

bool ShapedTexts::assemble(Font& f, const QString& text, Assembled& out)
{
    // What `line` takes straight to `together`, and `together` puts together.
    if (!f.together || f.checked < kChecked || text.size() < 2 || text.front() == u' ' || text.back() == u' ')
        return false;
    const qsizetype n = text.size();
    out.characters.resize(size_t(n));
    out.glyphs.clear();
    const Character** chars = out.characters.data();
    // The glyphs each once, found here rather than in another walk: the same character is the same glyph.
    quint64 met[4] = {};
    const char16_t* c = reinterpret_cast<const char16_t*>(text.utf16());
    double width = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] >= 256)
            return false;
        // The tables known, as for nearly every character and pair, are read here rather than asked.
        const qint8 known = f.latinCharacterKnown[c[i]];
        const Character* one = known > 0 ? &f.latinCharacters[c[i]] : known == 0 ? nullptr : latinCharacter(f, c[i]);
        if (!one)
            return false;
        if (i > 0) {
            const qint8 pair = f.latinPairs[size_t(c[i - 1]) << 8 | c[i]];
            if (!(pair > 0 || (pair < 0 && sideBySide(f, c[i - 1], c[i]))) || one->size != chars[0]->size)
                return false;
        }
        chars[i] = one;
        width += one->advance;
        quint64& bit = met[c[i] >> 6];
        const quint64 mask = quint64(1) << (c[i] & 63);
        if (!(bit & mask)) {
            bit |= mask;
            out.glyphs.push_back(GlyphUse::Glyph{one->glyph, one->text, true});
        }
    }
    // Put in glyph order in place, a few of them: where two characters share a glyph, the first met stays.
    std::vector<GlyphUse::Glyph>& glyphs = out.glyphs;
    for (size_t i = 1; i < glyphs.size(); ++i)
        for (size_t k = i; k > 0 && glyphs[k - 1].index > glyphs[k].index; --k)
            std::swap(glyphs[k - 1], glyphs[k]);
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end(),
                             [](const GlyphUse::Glyph& a, const GlyphUse::Glyph& b) { return a.index == b.index; }),
                 glyphs.end());
    const Character& first = *out.characters.front();
    out.ascent = first.ascent;
    out.descent = first.descent;
    out.baseline = first.baseline;
    out.width = width;
    return true;
}

std::shared_ptr<const ShapedLine> ShapedTexts::line(const QFont& font, const QString& text)
{
    Font& f = fontOf(font);
    // Once the font's texts are known to put together as they shape, those that do need no look-up.
    if (f.together && f.checked >= kChecked)
        if (std::shared_ptr<const ShapedLine> shaped = together(f, text))
            return shaped;
    const auto it = f.lines.constFind(text);
    if (it != f.lines.cend())
        return *it;
    // Kept small: the texts that differ from form to form (numbers, names) seldom come back, and a large
    // table costs every look-up more than the few texts it would keep.
    if (count_ >= 4096) {
        for (Font& each : fonts_)
            each.lines.clear();
        count_ = 0;
    }
    // The table holds only the texts that were shaped: those put together are put together again, more
    // cheaply than kept. The first ones put together are checked against their shaping.
    const std::shared_ptr<const ShapedLine> shaped = f.checked < kChecked ? together(f, text) : nullptr;
    const std::shared_ptr<const ShapedLine> laid = layOut(font, text);
    if (shaped && (!laid || !sameLine(*shaped, *laid)))
        f.together = false;
    else if (shaped)
        ++f.checked;
    ++count_;
    return f.lines[text] = laid;
}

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

    bool begin(QPaintDevice*) override
    {
        // The painter's fonts resolve against the default font on the device: those found stay while it does.
        QFont base(QFont(), &device_);
        if (!(base == device_.baseFont_) || base.styleStrategy() != device_.baseFont_.styleStrategy()
            || base.resolveMask() != device_.baseFont_.resolveMask()) {
            device_.fontUses_.clear();
            device_.baseFont_ = base;
        }
        return true;
    }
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
        // A picture drawn again is mostly a piece of its own: its few operators take one allocation.
        target->ops.reserve(target->ops.size() + 256);
        QByteArray& out = open();
        num(out, r.width());
        out += "0 0 ";
        num(out, -r.height());
        num(out, r.left());
        num(out, r.top() + r.height());
        out += "cm /Im";
        appendNumber(out, id);
        out += " Do\n";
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
        const std::shared_ptr<const ShapedLine> shaped = shapedLine(layout, line, text);
        // A justified line is wider than its text: the extra space goes to the spaces between words.
        Justification justify;
        justify.extra = item.width() - line.naturalTextWidth();
        justify.spaces = int(text.trimmed().count(u' '));
        if (justify.extra > 0.5 && justify.spaces > 0)
            justify.text = &text;

        QByteArray& out = open();
        out += "BT\n";
        color(out, *target, painter()->pen().color(), "rg");
        addGlyphs(*target, *shaped);
        appendRuns(out, *shaped, p.x(), p.y(), line.ascent(), justify);
        out += "ET\n";
        cover(QRectF(p.x(), p.y() - item.ascent(), std::max(item.width(), line.naturalTextWidth()),
                     item.ascent() + item.descent()),
              false);
        close(out);
    }

    // A text put together, as drawLine draws its line in `clip`.
    void drawAssembled(const QPointF& topLeft, const ShapedTexts::Assembled& text, const QColor& ink,
                       const QRectF& clip)
    {
        if (!target)
            return;
        {
            Room out(target->ops, 192 + qsizetype(text.characters.size()) * 16);
            // As openIn, color and close write them.
            out.text("q\n");
            const QRectF r =
                QRectF(clip.topLeft(), QPointF(clip.x() + clip.width(), clip.y() + clip.height())).normalized();
            out.number(r.x());
            out.number(r.y());
            out.number(r.width());
            out.number(r.height());
            out.text("re\nW* n\nBT\n");
            const Ink& i = inkOf(ink);
            if (qAlpha(i.rgb) != 255 || (target->inked && target->ink != i.rgb))
                target->oneInk = false;
            target->ink = i.rgb;
            target->inked = true;
            out.bytes(i.text.constData(), i.text.size());
            appendAssembled(out, text, topLeft.x(), topLeft.y());
            out.text("ET\nQ\n");
        }
        addAssembledGlyphs(text);
        unite(QRectF(topLeft.x(), topLeft.y(), text.width, text.ascent + text.descent));
    }

    // A shaped line from its top-left corner; in `clip` alone, with no transform, when one is given.
    void drawLine(const QPointF& topLeft, const ShapedLine& line, const QColor* ink = nullptr,
                  const QRectF* clip = nullptr)
    {
        if (!target)
            return;
        QByteArray& out = clip ? openIn(*clip) : open();
        out += "BT\n";
        color(out, *target, ink ? *ink : painter()->pen().color(), "rg");
        addGlyphs(*target, line);
        appendRuns(out, line, topLeft.x(), topLeft.y(), 0, Justification());
        out += "ET\n";
        cover(QRectF(topLeft.x(), topLeft.y(), std::max(line.advance, line.naturalWidth), line.ascent + line.descent),
              false);
        close(out);
    }

private:
    ContentDevice& device_;
    ImageIds& images_;
    bool plain_ = false; // drawing without the painter's clip and transform

    // Every piece of drawing stands in its own graphics state with the painter's clip and transform.
    QByteArray& open()
    {
        QByteArray& out = target->ops;
        out += "q\n";
        if (painter()->hasClipping()) {
            const QPainterPath clip = painter()->transform().map(painter()->clipPath());
            appendClip(out, clip);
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

    // As open() with the painter clipped to one rect and not transformed: the rect as the painter gives it
    // back, from its corners.
    QByteArray& openIn(const QRectF& clip)
    {
        QByteArray& out = target->ops;
        out.reserve(out.size() + 256);
        out += "q\n";
        const QRectF r =
            QRectF(clip.topLeft(), QPointF(clip.x() + clip.width(), clip.y() + clip.height())).normalized();
        num(out, r.x());
        num(out, r.y());
        num(out, r.width());
        num(out, r.height());
        out += "re\nW* n\n";
        plain_ = true;
        return out;
    }

    void close(QByteArray& out)
    {
        out += "Q\n";
        plain_ = false;
    }

    void cover(const QRectF& r, bool stroked)
    {
        QRectF box = plain_ ? r : painter()->transform().mapRect(r);
        if (stroked) {
            const double w = std::max(1.0, painter()->pen().widthF()) / 2 + 1;
            box.adjust(-w, -w, w, w);
        }
        unite(box);
    }

    void unite(const QRectF& box) { target->bounds = target->bounds.isNull() ? box : target->bounds.united(box); }

    // A fill colour as color() writes it, kept for the next texts: most are in one or two colours.
    struct Ink {
        QRgba64 key;
        QRgb rgb = 0;
        QByteArray text;
    };
    std::vector<Ink> inks_;
    Ink scratchInk_;

    const Ink& inkOf(const QColor& c)
    {
        // Only colours of plain RGB are what their 16-bit parts say.
        const bool keep = c.spec() == QColor::Rgb;
        const QRgba64 key = keep ? c.rgba64() : QRgba64();
        if (keep)
            for (const Ink& i : inks_)
                if (i.key == key)
                    return i;
        Ink i{key, c.rgba(), QByteArray()};
        num(i.text, c.redF());
        num(i.text, c.greenF());
        num(i.text, c.blueF());
        i.text += "rg\n";
        if (!keep)
            return scratchInk_ = std::move(i);
        if (inks_.size() >= 8)
            inks_.clear();
        inks_.push_back(std::move(i));
        return inks_.back();
    }

    void addAssembledGlyphs(const ShapedTexts::Assembled& text)
    {
        target->glyphs.add(text.characters.front()->font, text.glyphs);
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

ContentDevice::ContentDevice(const QSizeF& pixels, double dpi, ImageIds& images, ShapedTexts& texts)
    : pixels_(pixels), dpi_(dpi), texts_(texts), engine_(std::make_unique<ContentEngine>(*this, images))
{}

ContentDevice::~ContentDevice() = default;

QPaintEngine* ContentDevice::paintEngine() const { return engine_.get(); }

void ContentDevice::setTarget(Content* content) { engine_->target = content; }

bool ContentDevice::drawText(QPainter& painter, const QRectF& r, const QString& text, const QTextOption& option)
{
    if (painter.device() != this || option.wrapMode() != QTextOption::NoWrap
        || (option.alignment() & Qt::AlignJustify) == Qt::AlignJustify || option.flags() != QTextOption::Flags()
        || option.textDirection() != Qt::LeftToRight || !singleLeftToRightLine(text))
        return false;
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return true;
    const std::shared_ptr<const ShapedLine> line = texts_.line(painter.font(), text);
    if (!line)
        return false;
    double x = 0, y = 0;
    if (!placeLine(*line, r, option.alignment(), x, y)) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        engine_->drawLine(QPointF(x, y), *line);
        painter.restore();
    } else {
        engine_->drawLine(QPointF(x, y), *line);
    }
    return true;
}

bool ContentDevice::placeLine(const ShapedLine& line, const QRectF& r, Qt::Alignment align, double& x, double& y)
{
    return placeLine(line.ascent, line.descent, line.naturalWidth, line.advance, r, align, x, y);
}

bool ContentDevice::placeLine(double ascent, double descent, double width, double advance, const QRectF& r,
                              Qt::Alignment align, double& x, double& y)
{
    // Placed in the rect as QPainter places a line: its ascent and descent make its height, the alignment
    // takes the rest, and a line that does not fit is clipped to the rect.
    const double height = ascent + descent;
    double yoff = 0, xoff = 0;
    if (align & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    if (align & Qt::AlignRight)
        xoff = r.width() - width;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    const bool fits = r.contains(QRectF(r.x() + xoff, r.y() + yoff, width, height));
    xoff = 0;
    if (align & Qt::AlignRight)
        xoff = r.width() - advance;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - advance) / 2;
    x = fixed(r.x() + xoff);
    y = fixed(r.y() + yoff);
    return fits;
}

bool ContentDevice::drawPlainText(QPainter& painter, const PlacedItem& item, double scale)
{
    if (item.kind == ItemKind::Line || item.kind == ItemKind::Shape || item.kind == ItemKind::Image
        || item.background.isValid() || item.frame || item.justify || item.wordWrap)
        return false;
    const QRectF r(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale, item.rect.height() * scale);
    // The clip renderItem sets: the rect, or for a line that is not cut the rect's width over three times its
    // height. An empty one the painter keeps otherwise.
    const QRectF clip = item.clip ? r : QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3);
    if (clip.isEmpty() || !painter.transform().isIdentity() || painter.hasClipping())
        return false;
    const QTextOption option(item.alignment);
    if (option.textDirection() != Qt::LeftToRight || !singleLeftToRightLine(item.text))
        return false;
    if (item.text.isEmpty())
        return true;
    FontUse& font = fontUse(painter, item.font);
    const QColor ink = item.color.isValid() ? item.color : QColor(Qt::black);
    double x = 0, y = 0;
    if (texts_.assemble(*font.texts, item.text, assembled_)) {
        const ShapedTexts::Assembled& a = assembled_;
        if (!placeLine(a.ascent, a.descent, a.width, a.width, r, option.alignment(), x, y))
            return false;
        engine_->drawAssembled(QPointF(x, y), a, ink, clip);
        return true;
    }
    const std::shared_ptr<const ShapedLine> line = texts_.line(font.painted, item.text);
    if (!line || !placeLine(*line, r, option.alignment(), x, y))
        return false;
    engine_->drawLine(QPointF(x, y), *line, &ink, &clip);
    return true;
}

ContentDevice::FontUse& ContentDevice::fontUse(QPainter& painter, const QFont& font)
{
    // The font the painter takes for an item's font, found once: resolving it and finding its texts cost
    // more than most texts.
    auto use = std::find_if(fontUses_.begin(), fontUses_.end(), [&](const FontUse& u) {
        return u.item == font && u.item.styleStrategy() == font.styleStrategy()
               && u.item.resolveMask() == font.resolveMask();
    });
    if (use == fontUses_.end()) {
        if (fontUses_.size() >= 16)
            fontUses_.clear();
        painter.setFont(font);
        fontUses_.push_back(FontUse{font, painter.font(), nullptr, 0});
        use = fontUses_.end() - 1;
    }
    if (!use->texts || use->generation != texts_.generation()) {
        use->texts = &texts_.fontOf(use->painted);
        use->generation = texts_.generation();
    }
    return *use;
}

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
