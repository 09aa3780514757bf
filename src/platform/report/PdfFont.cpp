/*
 * Cuts a TrueType font down to the glyphs a PDF uses and writes the pieces of text that describe
 * it there. The constructor copies the needed tables and sets `valid_`; the methods then only read
 * those copies, so one font can give any number of subsets. `program` gathers the glyphs, rebuilds
 * the tables that depend on them and assembles a new font file in which glyphs keep their numbers.
 * `toUnicodeCMap` stands apart and maps glyph numbers back to text.
 */
#include "platform/report/PdfFont.h"

#include <QtEndian>

namespace platform::report::pdf {

namespace {

// Without the hinting programs: readers draw the outlines as they are, as with the other PDF files.
const char* const kTables[] = {"head", "hhea", "maxp", "hmtx", "loca", "glyf"};

// A read past the end gives 0, so a table cut short yields zeros; `at` must not be negative.
quint16 u16(const QByteArray& t, qsizetype at)
{
    return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0;
}
qint16 s16(const QByteArray& t, qsizetype at) { return qint16(u16(t, at)); }
quint32 u32(const QByteArray& t, qsizetype at)
{
    return at + 4 <= t.size() ? qFromBigEndian<quint32>(t.constData() + at) : 0;
}
// The writers check no bounds: the caller makes sure that the array reaches past `at`. `data()`
// detaches, so other copies of the array keep their bytes.
void put16(QByteArray& t, qsizetype at, quint16 v) { qToBigEndian<quint16>(v, t.data() + at); }
void put32(QByteArray& t, qsizetype at, quint32 v) { qToBigEndian<quint32>(v, t.data() + at); }
void append16(QByteArray& t, quint16 v)
{
    char b[2];
    qToBigEndian<quint16>(v, b);
    t.append(b, 2);
}
void append32(QByteArray& t, quint32 v)
{
    char b[4];
    qToBigEndian<quint32>(v, b);
    t.append(b, 4);
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. Zeros fill the last word: 5
// bytes get 3 more, 8 bytes none.
quint32 checksum(const QByteArray& t)
{
    quint32 sum = 0;
    QByteArray padded = t;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).rightJustified(4, '0').toUpper(); }

// A glyph without its hinting instructions.
QByteArray withoutInstructions(const QByteArray& glyph)
{
    if (glyph.size() < 12)
        return glyph;
    const qint16 contours = s16(glyph, 0);
    if (contours >= 0) {
        // The instruction length follows the 10-byte header and one 16-bit end point per contour:
        // with 2 contours it is at 14 and the instructions start at 16. The length is set to 0 and
        // the bytes after the instructions move up.
        const qsizetype at = 10 + qsizetype(contours) * 2;
        const quint16 length = u16(glyph, at);
        if (at + 2 + length > glyph.size())
            return glyph;
        QByteArray out = glyph.left(at + 2);
        put16(out, at, 0);
        out.append(glyph.constData() + at + 2 + length, glyph.size() - at - 2 - length);
        return out;
    }
    qsizetype at = 10;
    for (int guard = 0; guard < 64 && at + 4 <= glyph.size(); ++guard) {
        const quint16 flags = u16(glyph, at);
        // A component has flags and a glyph number (4 bytes), two offsets (2 bytes, or 4 with 0x1)
        // and a scale of 0, 2, 4 or 8 bytes. Flags 0x9 give 4 + 4 + 2 = 10.
        const qsizetype next = at + 4 + ((flags & 0x1) ? 4 : 2)
                               + ((flags & 0x8)    ? 2
                                  : (flags & 0x40) ? 4
                                  : (flags & 0x80) ? 8
                                                   : 0);
        // Without 0x20 this is the last component, and instructions can only follow here. Cutting
        // after it drops them, and 0x100 must be cleared too, or a reader would look for them.
        if (!(flags & 0x20)) {
            if (!(flags & 0x100) || next > glyph.size())
                return glyph;
            QByteArray out = glyph.left(next);
            put16(out, at, quint16(flags & ~0x100));
            return out;
        }
        at = next;
    }
    return glyph;
}

} // namespace

TrueTypeFont::TrueTypeFont(const QRawFont& font)
{
    for (const char* tag : kTables) {
        const QByteArray t = font.fontTable(tag);
        if (!t.isEmpty())
            tables_[QByteArray(tag)] = t;
    }
    const QByteArray& head = table("head");
    const QByteArray& maxp = table("maxp");
    const QByteArray& hhea = table("hhea");
    // The sizes cover the fixed offsets used here and in `program`, which writes into head, maxp
    // and hhea unchecked and so needs a valid font.
    valid_ = head.size() >= 54 && maxp.size() >= 6 && hhea.size() >= 36 && !table("glyf").isEmpty()
             && !table("loca").isEmpty() && !table("hmtx").isEmpty();
    hmtx_ = table("hmtx");
    if (!valid_)
        return;
    // The lower bounds keep `descriptorMetrics` from dividing by zero and `advance` from looking
    // for an entry before the first.
    unitsPerEm_ = std::max<int>(16, u16(head, 18));
    longLoca_ = s16(head, 50) != 0;
    numGlyphs_ = u16(maxp, 4);
    numberOfHMetrics_ = std::max<int>(1, u16(hhea, 34));
    const QString style = font.styleName().remove(u' ');
    name_ = font.familyName().remove(u' ').toLatin1();
    if (!style.isEmpty() && style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
        name_ += '-' + style.toLatin1();
    // The name has to stand as one PDF name, so spaces, delimiters and bytes outside printable
    // ASCII become underscores. Bytes above 127 are caught whether `char` is signed or not.
    for (char& c : name_)
        if (c <= ' ' || c > '~' || QByteArrayView("()<>[]{}/%#").contains(c))
            c = '_';
}

const QByteArray& TrueTypeFont::table(const char* tag) const
{
    static const QByteArray none;
    const auto it = tables_.find(QByteArray(tag));
    return it == tables_.end() ? none : it->second;
}

// In font units. Glyphs past the last full entry share its advance: with 3 entries, glyph 10 reads
// entry 2, at byte 8.
int TrueTypeFont::advance(quint32 glyph) const
{
    const quint32 i = std::min<quint32>(glyph, quint32(numberOfHMetrics_ - 1));
    return u16(hmtx_, qsizetype(i) * 4);
}

QByteArray TrueTypeFont::descriptorMetrics() const
{
    const QByteArray& head = table("head");
    const QByteArray& hhea = table("hhea");
    // PDF wants thousandths of the em: at 2048 units per em, 1024 becomes 500.
    auto k = [this](int v) { return QByteArray::number(qRound(v * 1000.0 / unitsPerEm_)); };
    return "/FontBBox [" + k(s16(head, 36)) + ' ' + k(s16(head, 38)) + ' ' + k(s16(head, 40)) + ' ' + k(s16(head, 42))
           + "] /Ascent " + k(s16(hhea, 4)) + " /Descent " + k(s16(hhea, 6)) + " /CapHeight " + k(s16(hhea, 4));
}

// Where the glyph's outline lies in glyf, from the first offset up to the second. Short loca
// entries hold half the offset: 50 and 80 mean bytes 100 to 160. Glyphs out of range and offsets
// that are reversed or past the table give an empty range, so callers can slice without checking.
std::pair<quint32, quint32> TrueTypeFont::glyphRange(quint32 glyph) const
{
    const QByteArray& loca = table("loca");
    if (glyph >= quint32(numGlyphs_))
        return {0, 0};
    const quint32 a = longLoca_ ? u32(loca, glyph * 4) : quint32(u16(loca, glyph * 2)) * 2;
    const quint32 b = longLoca_ ? u32(loca, (glyph + 1) * 4) : quint32(u16(loca, (glyph + 1) * 2)) * 2;
    const quint32 size = quint32(table("glyf").size());
    if (a > b || b > size)
        return {0, 0};
    return {a, b};
}

QByteArray TrueTypeFont::program(const std::set<quint32>& wanted) const
{
    const QByteArray& glyf = table("glyf");
    // The glyphs and the parts of composite glyphs, and glyph 0 that readers draw for unknown ones.
    std::set<quint32> keep{0};
    std::vector<quint32> open(wanted.begin(), wanted.end());
    while (!open.empty()) {
        const quint32 g = open.back();
        open.pop_back();
        // A glyph already kept is not opened again, which also ends the loop for composites that
        // refer to each other.
        if (g >= quint32(numGlyphs_) || !keep.insert(g).second)
            continue;
        const auto [a, b] = glyphRange(g);
        // A negative contour count marks a composite; anything else has no parts to follow.
        if (b - a < 10 || s16(glyf, a) >= 0)
            continue;
        qsizetype at = a + 10;
        for (int guard = 0; guard < 64 && at + 4 <= qsizetype(b); ++guard) {
            const quint16 flags = u16(glyf, at);
            open.push_back(u16(glyf, at + 2));
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            if (!(flags & 0x20))
                break;
        }
    }
    // Glyphs keep their numbers, so the tables run up to the highest one kept: keeping 0, 2, 5 and
    // 9 gives a count of 10, with the others empty.
    const quint32 count = std::min<quint32>(quint32(numGlyphs_), *keep.rbegin() + 1);

    QByteArray newGlyf, newLoca;
    for (quint32 g = 0; g < count; ++g) {
        // The offset is noted before the glyph is added, so a dropped glyph starts where the next
        // one does and reads as empty.
        append32(newLoca, quint32(newGlyf.size()));
        if (keep.count(g)) {
            const auto [a, b] = glyphRange(g);
            newGlyf.append(withoutInstructions(glyf.sliced(a, b - a)));
            newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
        }
    }
    // loca needs one entry more than there are glyphs, to end the last one.
    append32(newLoca, quint32(newGlyf.size()));

    const QByteArray& hmtx = table("hmtx");
    const quint32 metrics = std::min<quint32>(quint32(numberOfHMetrics_), count);
    QByteArray newHmtx;
    for (quint32 g = 0; g < count; ++g) {
        const bool kept = keep.count(g) != 0;
        // The first `metrics` glyphs have an advance and a left bearing, later ones a bearing
        // only. Dropped glyphs get zeros to hold their place.
        if (g < metrics) {
            append16(newHmtx, kept ? u16(hmtx, g * 4) : 0);
            append16(newHmtx, kept ? u16(hmtx, g * 4 + 2) : 0);
        } else {
            // Bearings follow the full entries: with 3 of those, glyph 5 has its bearing at 12 + 4
            // = 16. This branch is reached only when `metrics` equals `numberOfHMetrics_`, so the
            // difference is not negative.
            const qsizetype lsb = qsizetype(numberOfHMetrics_) * 4 + (g - numberOfHMetrics_) * 2;
            append16(newHmtx, kept ? u16(hmtx, lsb) : 0);
        }
    }

    std::map<QByteArray, QByteArray> out = tables_;
    out["glyf"] = newGlyf;
    out["loca"] = newLoca;
    out["hmtx"] = newHmtx;
    put16(out["head"], 50, 1); // long offsets
    // It must be zero while the checksums of head and of the whole file are taken.
    put32(out["head"], 8, 0);  // checksum adjustment, set below
    put16(out["maxp"], 4, quint16(count));
    put16(out["hhea"], 34, quint16(metrics));

    // The font file: offset table, table directory in tag order, tables on 4-byte boundaries.
    const quint16 n = quint16(out.size());
    quint16 power = 1, log2 = 0;
    // Finds the largest power of two not above the table count, for the directory's search fields:
    // 6 tables give 4 and 2, so the fields are 64, 2 and 32.
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, n);
    append16(file, quint16(power * 16));
    append16(file, log2);
    append16(file, quint16(n * 16 - power * 16));
    quint32 offset = 12 + 16 * n;
    qsizetype headAt = 0;
    // Both loops go through the same sorted map, so the tables land at the offsets written here.
    // The directory holds the unpadded length, while the offset moves on by the padded one: 54
    // bytes take up 56.
    for (const auto& [tag, data] : out) {
        file.append(tag);
        append32(file, checksum(data));
        append32(file, offset);
        append32(file, quint32(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    for (const auto& [tag, data] : out) {
        file.append(data);
        file.append((4 - data.size() % 4) % 4, '\0');
    }
    // With this difference in place, the words of the whole file add up to the constant, modulo
    // 2^32.
    put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

QByteArray toUnicodeCMap(const std::map<quint32, QString>& text)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto it = text.begin();
    while (it != text.end()) {
        QByteArray block;
        int count = 0;
        // A bfchar block may hold at most 100 entries and states its count first, so each is built
        // before it is added: 250 glyphs make blocks of 100, 100 and 50.
        for (; it != text.end() && count < 100; ++it, ++count) {
            block += '<' + hex4(it->first) + "> <";
            // The text is written as UTF-16 units, so one glyph can stand for several characters:
            // a ligature for "fi" gives 00660069.
            for (const QChar c : it->second)
                block += hex4(c.unicode());
            block += ">\n";
        }
        map += QByteArray::number(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

} // namespace platform::report::pdf
