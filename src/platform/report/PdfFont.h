#pragma once
// An embedded TrueType font of our PDF output: the font's tables read once, and the font program of a
// set of glyphs (glyph numbers kept, the other glyphs left empty) with the widths and the text mapping
// a reader needs to show and to extract the text.
#include <QByteArray>
#include <QRawFont>

#include <map>
#include <set>

namespace platform::report::pdf {

class TrueTypeFont {
public:
    explicit TrueTypeFont(const QRawFont& font);

    bool isValid() const { return valid_; }
    int unitsPerEm() const { return unitsPerEm_; }
    // The advance of a glyph in font units.
    int advance(quint32 glyph) const;
    QByteArray postScriptName() const { return name_; }
    // Font box, ascent and descent in thousandths of the em.
    QByteArray descriptorMetrics() const;

    // A font program with the glyphs (and the parts of composite ones); the others are empty outlines.
    QByteArray program(const std::set<quint32>& glyphs) const;

private:
    bool valid_ = false;
    int unitsPerEm_ = 1000;
    int numGlyphs_ = 0;
    int numberOfHMetrics_ = 0;
    bool longLoca_ = false;
    QByteArray name_;
    std::map<QByteArray, QByteArray> tables_; // by tag
    QByteArray hmtx_;                         // read for every glyph drawn
    const QByteArray& table(const char* tag) const;
    std::pair<quint32, quint32> glyphRange(quint32 glyph) const;
};

// The ToUnicode map of glyphs to the text they stand for.
QByteArray toUnicodeCMap(const std::map<quint32, QString>& text);

} // namespace platform::report::pdf
