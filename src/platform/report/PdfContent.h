#pragma once
// Drawing into PDF page content: a paint device whose engine writes what QPainter draws as content
// operators, with the fonts (glyphs and their text) and images it used and the box it covered. A page
// is drawn a piece at a time, so that a piece seen before is not drawn again.
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfFont.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QRectF>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace platform::report::pdf {

struct ImageUse {
    int id = 0; // the resource /Im<id>
    QImage image;
};

// The glyphs that drawing uses, by font id and glyph, each with the character it stands for, if any; the
// first character met for a glyph stays. In flat sorted arrays: a piece uses a few glyphs of one or two
// fonts, and is made, looked into and thrown away for every file.
class GlyphUse {
public:
    struct Glyph {
        quint32 index = 0;
        char16_t text = 0;
        bool hasText = false;
        bool operator==(const Glyph&) const = default;
    };
    struct Font {
        int id = 0;
        std::vector<Glyph> glyphs; // by index
        bool operator==(const Font&) const = default;
    };

    bool empty() const { return fonts_.empty(); }
    const std::vector<Font>& fonts() const { return fonts_; } // by id
    const Font* font(int id) const;
    // Null when the glyph is not used.
    const Glyph* find(int font, quint32 glyph) const;
    void add(int font, const Glyph& glyph);
    // Glyphs of one font in order, each once.
    void add(int font, const std::vector<Glyph>& glyphs);
    void add(const GlyphUse& other);
    bool operator==(const GlyphUse&) const = default;

private:
    Font& entry(int id);
    static void merge(std::vector<Glyph>& mine, const std::vector<Glyph>& theirs);
    std::vector<Font> fonts_;
};

struct Content {
    QByteArray ops;
    QRectF bounds; // device pixels, from the page's top-left corner
    // Whether everything is painted in one opaque colour, `ink`: two such pieces of the same colour
    // may be drawn in either order.
    bool oneInk = true;
    QRgb ink = 0;
    bool inked = false;
    GlyphUse glyphs;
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

// A line of text shaped in a font: its glyphs by font from the line's left end and baseline, and what a
// reader needs of it.
struct ShapedLine {
    struct Run {
        int font = 0;
        double size = 0; // pixels
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;
    double ascent = 0, descent = 0, naturalWidth = 0, advance = 0;
    GlyphUse glyphs;
};

// Single lines of text shaped once for every time they are drawn: the same texts come again and again on
// forms. Texts of characters that the font draws each with one glyph of its own, side by side, whatever
// stands next to them (digits, most letters of most fonts) are put together from those glyphs instead of
// shaped: the numbers that differ from form to form. Bounded: when it has grown past its limit it starts
// anew.
class ShapedTexts {
public:
    // Null when the text is not one line in the font.
    std::shared_ptr<const ShapedLine> line(const QFont& font, const QString& text);

    // A character that texts put together draw with a glyph of its own.
    struct Character {
        quint32 glyph = 0;
        int font = 0;
        double size = 0;       // pixels
        double advance = 0;    // to where the next character starts
        double penAdvance = 0; // the glyph's own advance at the size: where a reader puts the next glyph
        double ascent = 0, descent = 0, baseline = 0;
        char hex[4] = {};       // the glyph as page content writes it
        char16_t text = 0;      // what the glyph stands for
        char16_t character = 0; // below 256
    };
    // A text put together: its characters in order, from the line's left end and baseline.
    struct Assembled {
        double ascent = 0, descent = 0, baseline = 0, width = 0;
        std::vector<const Character*> characters;
        std::vector<GlyphUse::Glyph> glyphs; // of the characters, each once, in glyph order
    };

    struct Font {
        QFont font;
        QHash<QString, std::shared_ptr<const ShapedLine>> lines;
        // Characters shaped alone: null when not one glyph of the font's own; and pairs of them shaped
        // together, by both characters: whether they stand side by side unchanged.
        QHash<char16_t, std::shared_ptr<const ShapedLine>> characters;
        QHash<quint32, bool> pairs;
        // The first texts put together are also shaped and compared; one that differs ends it.
        int checked = 0;
        bool together = true;
        // The characters below 256 and their pairs by their codes, the look-ups of nearly every text:
        // whether known yet, and -1 for a pair not known yet.
        std::vector<const ShapedLine*> latin = std::vector<const ShapedLine*>(256, nullptr);
        std::vector<bool> latinKnown = std::vector<bool>(256, false);
        std::vector<qint8> latinPairs = std::vector<qint8>(256 * 256, -1);
        // The characters below 256 as texts put together draw them: -1 not known yet, 0 not one glyph.
        std::vector<Character> latinCharacters = std::vector<Character>(256);
        std::vector<qint8> latinCharacterKnown = std::vector<qint8>(256, -1);
    };
    // A font's entry, found once for many texts: good while `generation()` stays the same.
    Font& fontOf(const QFont& font);
    quint64 generation() const { return generation_; }
    // The text as `line` puts it together, without making a line: false for a text that `line` would not
    // put together straight away, or with a character past U+00FF, which are left to `line`.
    bool assemble(Font& font, const QString& text, Assembled& out);

private:
    const Character* latinCharacter(Font& font, char16_t c);
    const ShapedLine* character(Font& font, char16_t c);
    bool sideBySide(Font& font, char16_t a, char16_t b);
    std::shared_ptr<const ShapedLine> together(Font& font, const QString& text);

    // In a deque: entries stay where they are while others are added.
    std::deque<Font> fonts_;
    quint64 generation_ = 0;
    qsizetype count_ = 0;
};

class ContentEngine;

class ContentDevice : public QPaintDevice, public TextDrawer {
public:
    ContentDevice(const QSizeF& pixels, double dpi, ImageIds& images, ShapedTexts& texts);
    ~ContentDevice() override;
    QPaintEngine* paintEngine() const override;
    const QSizeF& pixels() const { return pixels_; }
    // Where drawing goes from now on; null stops recording.
    void setTarget(Content* content);
    // Single lines of text are laid out as QPainter lays them out, from the shaped lines kept; other texts
    // are left to the painter.
    bool drawText(QPainter& painter, const QRectF& rect, const QString& text, const QTextOption& option) override;
    // A text item of one line, with no background, frame or shaping of its own, drawn as renderItem draws
    // it with `painter`, into the target without going through the painter (whose font may be left as the
    // item's or as it was); false, having drawn nothing, for any other item, or one whose line does not fit
    // its rect.
    bool drawPlainText(QPainter& painter, const PlacedItem& item, double scale);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class ContentEngine;

    // Where the line's top-left corner goes in the rect; false when the line does not fit it.
    static bool placeLine(const ShapedLine& line, const QRectF& r, Qt::Alignment align, double& x, double& y);
    static bool placeLine(double ascent, double descent, double width, double advance, const QRectF& r,
                          Qt::Alignment align, double& x, double& y);

    // An item font, the painter's font it gives and that font's texts; kept from painter to painter.
    struct FontUse {
        QFont item;
        QFont painted;
        ShapedTexts::Font* texts = nullptr;
        quint64 generation = 0;
    };
    FontUse& fontUse(QPainter& painter, const QFont& font);

    QSizeF pixels_;
    double dpi_;
    ShapedTexts& texts_;
    std::vector<FontUse> fontUses_;
    QFont baseFont_; // what they resolved against
    ShapedTexts::Assembled assembled_;
    std::unique_ptr<ContentEngine> engine_;
};

// A number as PDF writes it: at most three decimals, no trailing zeros.
void appendNumber(QByteArray& out, double value);

} // namespace platform::report::pdf
