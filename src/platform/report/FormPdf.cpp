#include "platform/report/FormPdf.h"

#include "platform/report/FixedDeflate.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/PdfContent.h"
#include "platform/report/PdfObjects.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPageLayout>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform::report {

namespace {

using pdf::appendNumber;
using pdf::PdfFile;

// Drawn at the resolution of the PDF writer of the other reports, so that texts are laid out alike.
constexpr double kDpi = 1200.0;

struct Piece {
    qint64 id = 0;
    pdf::Content content;
    mutable QByteArray key; // what it draws, see keyOf; made when it is kept
    // Whether a page kept it with the part that stays from file to file: only such pieces are looked up
    // by what they draw; the others are found only as the form's file before had them.
    mutable bool kept = false;
};

// The pieces of a page that earlier files drew too: their stream and what they use.
struct FixedRun {
    QByteArray stream; // compressed
    pdf::GlyphUse glyphs;
    std::map<int, pdf::ImageUse> images;
    // The embedded fonts of files whose pages use no glyph beyond these, by font id.
    mutable std::map<int, std::shared_ptr<const pdf::EmbeddedFont>> fonts;
    // Such files' objects of those fonts and of the run's pictures, and the numbers of the fonts and
    // pictures among them.
    mutable std::unique_ptr<const pdf::WrittenObjects> objects;
    mutable std::map<int, int> fontObjects, imageObjects;
};

void addUses(const pdf::Content& piece, pdf::GlyphUse& glyphs, std::map<int, pdf::ImageUse>& images)
{
    glyphs.add(piece.glyphs);
    for (const pdf::ImageUse& use : piece.images)
        images.emplace(use.id, use);
}

// What a piece covers, as QRectF::intersects reads a rect, and whether it is in one ink.
struct Box {
    double left = 0, right = 0, top = 0, bottom = 0;
    bool empty = true;
    bool oneInk = false;
    QRgb ink = 0;

    Box() = default;
    explicit Box(const pdf::Content& c)
        : left(c.bounds.x()), right(c.bounds.x()), top(c.bounds.y()), bottom(c.bounds.y()), oneInk(c.oneInk), ink(c.ink)
    {
        (c.bounds.width() < 0 ? left : right) += c.bounds.width();
        (c.bounds.height() < 0 ? top : bottom) += c.bounds.height();
        empty = left == right || top == bottom;
    }
    // Whether two boxes that are not empty overlap, as QRectF::intersects tells.
    bool overlaps(const Box& o) const
    {
        return !(left >= o.right || o.left >= right) && !(top >= o.bottom || o.top >= bottom);
    }
};

// What a page's piece gives its overlap test and its run's key, noted by the piece's place on the page: a
// piece that stays there from file to file is not read again.
struct PieceNote {
    std::shared_ptr<const Piece> piece; // held, so that no other piece takes its address
    qint64 id = 0;
    Box box;
    bool kept = false;
};

// An item of the file before at the same place of the same page, and what it drew.
struct LastItem {
    PlacedItem item;
    double unitsPerInch = 0;
    std::shared_ptr<const Piece> piece;
};

constexpr int kSmallWindowBits = 12;
constexpr qsizetype kSmallStream = qsizetype(1) << kSmallWindowBits;

// What earlier files drew. Bounded: when it has grown past its limits it starts anew.
struct Cache {
    pdf::Deflater deflater;
    // Small pictures new in nearly every file are compressed as well with a window and hash table of
    // their size, which a reset clears far more quickly. (What differs from file to file in a page is
    // written once: it takes the quick compression of FixedDeflate.h.)
    pdf::Deflater smallFastDeflater{1, kSmallWindowBits, 4};
    QHash<QByteArray, std::shared_ptr<const Piece>> pieces;       // kept ones, by what they draw
    QHash<QByteArray, std::shared_ptr<const FixedRun>> fixedRuns; // by the ids of their pieces
    QHash<QByteArray, std::shared_ptr<const pdf::EmbeddedFont>> fonts;
    std::map<int, std::shared_ptr<const pdf::EncodedImage>> images;
    pdf::ImageIds imageIds;
    pdf::ShapedTexts texts;
    // The items of each form's file before, by page. A form is written over and over with the same items
    // in the same order: most are found here without describing them for the look-up by what they draw,
    // and those that differ from the file before are the ones that differ from file to file. By the form's
    // address, only ever compared with.
    std::map<const Report*, std::vector<std::vector<LastItem>>> lastFiles;
    qint64 nextPiece = 1;
    qsizetype bytes = 0;
    // Room used again for every page, so that a page takes none of its own.
    std::vector<char> moves, seen;
    std::vector<Box> staying;
    QByteArray variable;
    // A short hash of what each kept piece draws (see drawingHash): an item whose hash is not here needs no
    // key made to be looked up, as most of those that differ from the file before.
    QSet<size_t> keptHashes;
    // What the files' pages take from their size.
    QSizeF pageSize;
    QByteArray pageStart, mediaBox;
    std::vector<PieceNote> notes;
    // Drawn on file after file, so that it keeps what it found of the fonts; for the page size it was made for.
    std::unique_ptr<pdf::ContentDevice> device;

    void clear()
    {
        lastFiles.clear();
        pieces.clear();
        keptHashes.clear();
        fixedRuns.clear();
        fonts.clear();
        images.clear();
        imageIds = pdf::ImageIds();
        notes.clear();
        bytes = 0;
    }
};

constexpr qsizetype kCacheBytes = 32 * 1024 * 1024;
constexpr qsizetype kCachePieces = 20000;
constexpr size_t kCacheForms = 32;

Cache& cache()
{
    static Cache c;
    return c;
}

QMutex& cacheMutex()
{
    static QMutex m;
    return m;
}

template <class T>
void raw(QByteArray& key, const T& v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void rawColor(QByteArray& key, const QColor& c) { raw(key, c.isValid() ? c.rgba() : 0u), raw(key, c.isValid()); }

// A font's description; the few fonts of a form are described once.
const QString& fontKey(const QFont& font)
{
    static std::vector<std::pair<QFont, QString>> known;
    for (const auto& [f, key] : known)
        if (f == font && f.styleStrategy() == font.styleStrategy())
            return key;
    if (known.size() >= 64)
        known.clear();
    known.emplace_back(font, font.key());
    return known.back().second;
}

// The colour's spec and components, as QColor keeps them ahead of its padding.
constexpr size_t kColorBytes = sizeof(int) + 5 * sizeof(ushort);
static_assert(sizeof(QColor) >= kColorBytes);

bool sameColorValue(const QColor& a, const QColor& b)
{
    // Plain RGB colours that are equal are equal in rgba() too, at one look-up rather than two.
    if (a.spec() == QColor::Rgb && b.spec() == QColor::Rgb && a == b)
        return true;
    return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

inline bool sameColor(const QColor& a, const QColor& b)
{
    // Nearly always copies of one another: the same bytes are the same colour, told in line.
    return std::memcmp(&a, &b, kColorBytes) == 0 || sameColorValue(a, b);
}

inline bool sameRect(const QRectF& a, const QRectF& b)
{
    // Mostly the very same numbers, which QRectF's fuzzy comparison takes far longer to tell.
    return (a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height()) || a == b;
}

// The same text: mostly the very text shared, from the printable that both were placed from.
inline bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The same font: mostly the very font shared, which needs no look at its description.
inline bool sameFont(const QFont& a, const QFont& b)
{
    return a.isCopyOf(b) || (a == b && a.styleStrategy() == b.styleStrategy());
}

// Whether two items draw the same: everything that keyOf below describes.
bool sameDrawing(const PlacedItem& a, const PlacedItem& b)
{
    if (a.kind != b.kind || !sameRect(a.rect, b.rect) || !sameText(a.text, b.text) || !sameColor(a.color, b.color)
        || a.frame != b.frame || a.frameWidth != b.frameWidth)
        return false;
    switch (a.kind) {
    case ItemKind::Line:
    case ItemKind::Shape:
        return a.orientation == b.orientation && a.penWidth == b.penWidth && a.penStyle == b.penStyle
               && sameColor(a.penColor, b.penColor) && sameColor(a.fill, b.fill) && a.shape == b.shape;
    case ItemKind::Image:
        return a.image.cacheKey() == b.image.cacheKey() && a.stretch == b.stretch && a.keepAspect == b.keepAspect
               && a.sharp == b.sharp;
    default:
        return sameFont(a.font, b.font) && a.alignment == b.alignment && a.wordWrap == b.wordWrap
               && a.justify == b.justify && a.clip == b.clip && sameColor(a.background, b.background);
    }
}

// Everything that changes what an item draws.
QByteArray keyOf(const PlacedItem& item, double unitsPerInch)
{
    QByteArray key;
    key.reserve(160 + item.text.size() * 2);
    raw(key, unitsPerInch);
    raw(key, int(item.kind));
    for (double v : {item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()})
        raw(key, v);
    raw(key, int(item.text.size()));
    key.append(reinterpret_cast<const char*>(item.text.constData()), item.text.size() * 2);
    switch (item.kind) {
    case ItemKind::Line:
    case ItemKind::Shape:
        raw(key, int(item.orientation));
        raw(key, item.penWidth);
        raw(key, int(item.penStyle));
        rawColor(key, item.penColor);
        rawColor(key, item.fill);
        raw(key, int(item.shape));
        break;
    case ItemKind::Image:
        raw(key, item.image.cacheKey());
        raw(key, item.stretch);
        raw(key, item.keepAspect);
        raw(key, item.sharp);
        break;
    default: {
        const QString& font = fontKey(item.font);
        raw(key, int(font.size()));
        key.append(reinterpret_cast<const char*>(font.constData()), font.size() * 2);
        raw(key, int(item.alignment));
        raw(key, item.wordWrap);
        raw(key, item.justify);
        raw(key, item.clip);
        rawColor(key, item.background);
        break;
    }
    }
    rawColor(key, item.color);
    raw(key, int(item.frame));
    raw(key, item.frameWidth);
    return key;
}

// A short hash of what keyOf describes first: items with the same key have the same hash.
size_t drawingHash(const PlacedItem& item, double unitsPerInch)
{
    // The numbers hashed as their bits in one go, as the key holds them.
    const double numbers[] = {unitsPerInch,  double(item.kind), item.rect.x(),
                              item.rect.y(), item.rect.width(), item.rect.height()};
    return qHashBits(numbers, sizeof numbers, qHash(item.text));
}

struct PageContent {
    std::shared_ptr<const FixedRun> run;
    QByteArray variable;                      // compressed
    pdf::GlyphUse extra;                      // glyphs of the variable part the run does not use
    std::map<int, pdf::ImageUse> extraImages; // and its pictures

    std::vector<int> fontIds() const
    {
        std::vector<int> ids;
        for (const pdf::GlyphUse::Font& f : run->glyphs.fonts())
            ids.push_back(f.id);
        for (const pdf::GlyphUse::Font& f : extra.fonts())
            if (!run->glyphs.font(f.id))
                ids.push_back(f.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The page's pieces: those that earlier files drew too make one stream, kept; the others, which
// differ from file to file, come after it in a stream of their own where nothing drawn after them
// in page order overlaps them, so that the page looks the same.
PageContent pageContent(Cache& c, const std::vector<LastItem>& pieces, size_t n, const std::vector<char>& seen)
{
    std::vector<char>& moves = c.moves;
    moves.assign(n, 0);
    // The boxes of the pieces that stay, after the one tested in page order. One that covers nothing (a
    // piece without bounds) overlaps none, and is left out.
    std::vector<Box>& staying = c.staying;
    staying.clear();
    std::vector<PieceNote>& notes = c.notes;
    if (notes.size() < n)
        notes.resize(n);
    for (size_t i = n; i-- > 0;) {
        PieceNote& note = notes[i];
        if (note.piece != pieces[i].piece) {
            note.piece = pieces[i].piece;
            note.id = note.piece->id;
            note.box = Box(note.piece->content);
            note.kept = false;
        }
        const Box& box = note.box;
        bool free = !seen[i];
        for (size_t k = 0; free && !box.empty && k < staying.size(); ++k)
            free = !box.overlaps(staying[k]) || (box.oneInk && staying[k].oneInk && box.ink == staying[k].ink);
        moves[i] = free;
        if (!free && !box.empty)
            staying.push_back(box);
    }
    QByteArray fixedKey(qsizetype(n * sizeof(qint64)), Qt::Uninitialized);
    qsizetype used = 0;
    qsizetype variableSize = 0;
    for (size_t i = 0; i < n; ++i) {
        if (moves[i]) {
            variableSize += pieces[i].piece->content.ops.size();
            continue;
        }
        std::memcpy(fixedKey.data() + used, &notes[i].id, sizeof(qint64));
        used += qsizetype(sizeof(qint64));
        if (!notes[i].kept && !pieces[i].piece->kept) {
            pieces[i].piece->kept = true;
            pieces[i].piece->key = keyOf(pieces[i].item, pieces[i].unitsPerInch);
            c.keptHashes.insert(drawingHash(pieces[i].item, pieces[i].unitsPerInch));
            c.pieces.insert(pieces[i].piece->key, pieces[i].piece);
            c.bytes += pieces[i].piece->key.size() + pieces[i].piece->content.ops.size() + 64;
        }
        notes[i].kept = true;
    }
    fixedKey.truncate(used);
    auto it = c.fixedRuns.constFind(fixedKey);
    if (it == c.fixedRuns.cend()) {
        auto run = std::make_shared<FixedRun>();
        QByteArray fixed;
        for (size_t i = 0; i < n; ++i)
            if (!moves[i]) {
                fixed += pieces[i].piece->content.ops;
                addUses(pieces[i].piece->content, run->glyphs, run->images);
            }
        if (!fixed.isEmpty())
            run->stream = c.deflater.compress(fixed);
        c.bytes += run->stream.size() + fixedKey.size();
        it = c.fixedRuns.insert(fixedKey, run);
    }
    PageContent page;
    page.run = *it;
    // The moving pieces' operators one after the other, in room kept from page to page.
    QByteArray& variable = c.variable;
    variable.resize(variableSize);
    char* to = variable.data();
    for (size_t i = 0; i < n; ++i)
        if (moves[i]) {
            const QByteArray& ops = pieces[i].piece->content.ops;
            if (!ops.isEmpty())
                std::memcpy(to, ops.constData(), size_t(ops.size()));
            to += ops.size();
            for (const pdf::GlyphUse::Font& f : pieces[i].piece->content.glyphs.fonts()) {
                const pdf::GlyphUse::Font* known = page.run->glyphs.font(f.id);
                // Both in glyph order: walked together.
                auto k = known ? known->glyphs.begin() : std::vector<pdf::GlyphUse::Glyph>::const_iterator();
                for (const pdf::GlyphUse::Glyph& g : f.glyphs) {
                    while (known && k != known->glyphs.end() && k->index < g.index)
                        ++k;
                    if (!known || k == known->glyphs.end() || k->index != g.index)
                        page.extra.add(f.id, g);
                }
            }
            for (const pdf::ImageUse& use : pieces[i].piece->content.images)
                if (!page.run->images.count(use.id))
                    page.extraImages.emplace(use.id, use);
        }
    if (!variable.isEmpty())
        page.variable = pdf::deflateQuick(variable);
    return page;
}

// The font with these glyphs, embedded once for every file that uses the same ones.
std::shared_ptr<const pdf::EmbeddedFont> embeddedFont(Cache& c, const pdf::GlyphUse::Font& glyphs)
{
    QByteArray key;
    raw(key, glyphs.id);
    for (const pdf::GlyphUse::Glyph& g : glyphs.glyphs) {
        raw(key, g.index);
        raw(key, g.text);
        raw(key, g.hasText);
    }
    auto it = c.fonts.constFind(key);
    if (it == c.fonts.cend()) {
        std::map<quint32, QString> texts;
        for (const pdf::GlyphUse::Glyph& g : glyphs.glyphs)
            texts.emplace_hint(texts.end(), g.index, g.hasText ? QString(QChar(g.text)) : QString());
        it = c.fonts.insert(key, pdf::embedFont(c.deflater, glyphs.id, texts));
        c.bytes += (*it)->program.size() + key.size();
    }
    return *it;
}

// The moment the file is made, in whole seconds: formatted again only in the next second.
QByteArray creationDate()
{
    thread_local qint64 second = -1;
    thread_local QByteArray text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(u"yyyyMMddHHmmss").toLatin1();
        second = now;
    }
    return text;
}

} // namespace

void writeFormPdf(Report& report, QFileDevice& out)
{
    if (report.pages().empty())
        report.prepare();
    const std::vector<LaidOutPage>& pages = report.pages();
    const QRectF points = QPageLayout(QPageSize(report.paper()), report.orientation(), QMarginsF()).fullRectPoints();

    QMutexLocker lock(&cacheMutex());
    Cache& c = cache();
    if (c.bytes > kCacheBytes || c.pieces.size() > kCachePieces || c.lastFiles.size() > kCacheForms)
        c.clear();
    std::vector<std::vector<LastItem>>& lastPages = c.lastFiles[&report];

    const QSizeF pixels = points.size() * kDpi / 72.0;
    if (!c.device || c.device->pixels() != pixels)
        c.device = std::make_unique<pdf::ContentDevice>(pixels, kDpi, c.imageIds, c.texts);
    pdf::ContentDevice& device = *c.device;
    // Nothing drawn goes anywhere until a piece is the target, whatever a file before left.
    device.setTarget(nullptr);
    QPainter painter;
    std::vector<PageContent> contents;
    if (lastPages.size() < pages.size())
        lastPages.resize(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        const LaidOutPage& page = pages[p];
        const double scale = kDpi / page.unitsPerInch;
        // What each item draws is in `last` from here on: the items of this file.
        std::vector<char>& seen = c.seen;
        seen.assign(page.items.size(), 0);
        std::vector<LastItem>& last = lastPages[p];
        if (last.size() < page.items.size())
            last.resize(page.items.size());
        for (size_t i = 0; i < page.items.size(); ++i) {
            const PlacedItem& item = page.items[i];
            LastItem& before = last[i];
            if (before.piece && before.unitsPerInch == page.unitsPerInch && sameDrawing(before.item, item)) {
                seen[i] = true;
                continue;
            }
            // Not here in the file before: it goes with what differs from file to file, unless an earlier
            // page kept it (a form laid out otherwise than the file before), so that the part kept stays one
            // of those written before. What differs is drawn again when it comes back.
            std::shared_ptr<const Piece> drawn;
            if (c.keptHashes.contains(drawingHash(item, page.unitsPerInch))) {
                const auto found = c.pieces.constFind(keyOf(item, page.unitsPerInch));
                if (found != c.pieces.cend())
                    drawn = *found;
            }
            seen[i] = drawn != nullptr;
            if (!drawn) {
                auto piece = std::make_shared<Piece>();
                piece->id = c.nextPiece++;
                if (!painter.isActive()) {
                    if (!painter.begin(&device))
                        throw std::runtime_error("PDF page drawing could not start");
                    setPageHints(painter);
                }
                device.setTarget(&piece->content);
                if (!device.drawPlainText(painter, item, scale)) {
                    painter.save();
                    renderItem(painter, item, scale, kDpi, &device);
                    painter.restore();
                }
                device.setTarget(nullptr);
                drawn = std::move(piece);
            }
            // Assigned in place: the fields' own data is reused rather than a whole item built and moved.
            before.item = item;
            before.unitsPerInch = page.unitsPerInch;
            before.piece = std::move(drawn);
        }
        contents.push_back(pageContent(c, last, page.items.size(), seen));
    }
    if (painter.isActive())
        painter.end();

    PdfFile file;
    const int catalog = file.reserve();
    const int tree = file.reserve();
    const int info = file.reserve();

    // Fonts and images once per file, for all its pages. Pages drawn with one kept run and no glyph of
    // their own use that run's fonts, embedded before.
    bool oneRun = true;
    for (const PageContent& page : contents)
        oneRun = oneRun && page.run == contents.front().run && page.extra.empty();
    pdf::GlyphUse merged;
    if (!oneRun)
        for (const PageContent& page : contents) {
            merged.add(page.run->glyphs);
            merged.add(page.extra);
        }
    const pdf::GlyphUse& glyphs = oneRun && !contents.empty() ? contents.front().run->glyphs : merged;
    std::map<int, int> fontObjects, imageObjects;
    const auto writeFonts = [&] {
        for (const pdf::GlyphUse::Font& g : glyphs.fonts()) {
            const int id = g.id;
            std::shared_ptr<const pdf::EmbeddedFont> embedded;
            if (oneRun) {
                const auto known = contents.front().run->fonts.find(id);
                if (known != contents.front().run->fonts.end())
                    embedded = known->second;
            }
            if (!embedded)
                embedded = embeddedFont(c, g);
            if (oneRun)
                contents.front().run->fonts.emplace(id, embedded);
            const pdf::EmbeddedFont& f = *embedded;
            const int type0 = file.reserve(), cid = file.reserve(), descriptor = file.reserve(),
                      program = file.reserve(), unicode = file.reserve();
            file.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + f.name
                                   + " /Encoding /Identity-H /DescendantFonts [" + PdfFile::ref(cid) + "] /ToUnicode "
                                   + PdfFile::ref(unicode) + " >>");
            file.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.name
                                 + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                   " /FontDescriptor "
                                 + PdfFile::ref(descriptor) + " /DW 0 /W " + f.widths + " /CIDToGIDMap /Identity >>");
            file.object(descriptor, "<< /Type /FontDescriptor /FontName /" + f.name + " /Flags 32 " + f.metrics
                                        + " /ItalicAngle 0 /StemV 80 /FontFile2 " + PdfFile::ref(program) + " >>");
            file.stream(program, "/Length1 " + QByteArray::number(f.programLength) + " /Filter /FlateDecode",
                        f.program);
            file.stream(unicode, "/Filter /FlateDecode", f.toUnicode);
            fontObjects[id] = type0;
        }
    };
    const auto writeImage = [&](int id, const pdf::ImageUse& use) {
        auto it = c.images.find(id);
        if (it == c.images.end()) {
            const bool small = qsizetype(use.image.sizeInBytes()) <= kSmallStream;
            it = c.images.emplace(id, pdf::encodeImage(small ? c.smallFastDeflater : c.deflater, use)).first;
            c.bytes += it->second->data.size() + it->second->alpha.size();
        }
        const pdf::EncodedImage& e = *it->second;
        const int object = file.reserve();
        QByteArray dictionary = e.dictionary;
        if (!e.alpha.isEmpty()) {
            const int mask = file.reserve();
            file.stream(mask,
                        "/Type /XObject /Subtype /Image /Width " + QByteArray::number(e.width) + " /Height "
                            + QByteArray::number(e.height)
                            + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                        e.alpha);
            dictionary += " /SMask " + PdfFile::ref(mask);
        }
        file.stream(object, dictionary, e.data);
        imageObjects[id] = object;
    };
    // A file of one kept run takes the objects of its fonts and pictures as an earlier file wrote them.
    const FixedRun* run = oneRun && !contents.empty() ? contents.front().run.get() : nullptr;
    if (run && run->objects && run->objects->first == file.nextNumber()) {
        file.append(*run->objects);
        fontObjects = run->fontObjects;
        imageObjects = run->imageObjects;
    } else {
        const int first = file.nextNumber();
        const qsizetype from = file.size();
        writeFonts();
        if (run) {
            for (const auto& [id, use] : run->images)
                writeImage(id, use);
            run->objects = std::make_unique<pdf::WrittenObjects>(file.writtenSince(first, from));
            run->fontObjects = fontObjects;
            run->imageObjects = imageObjects;
            c.bytes += run->objects->bytes.size();
        }
    }
    // The pictures not among those objects, in the order of their ids.
    std::map<int, const pdf::ImageUse*> missing;
    for (const PageContent& page : contents)
        for (const std::map<int, pdf::ImageUse>* uses : {&page.run->images, &page.extraImages})
            for (const auto& [id, use] : *uses)
                if (!imageObjects.count(id))
                    missing.emplace(id, &use);
    for (const auto& [id, use] : missing)
        writeImage(id, *use);

    // The pages: drawn in pixels of the resolution from the top-left corner. What the page's size gives is
    // written again only for another size.
    if (c.pageSize.width() != points.width() || c.pageSize.height() != points.height()) {
        c.pageSize = points.size();
        c.pageStart.clear();
        appendNumber(c.pageStart, 72.0 / kDpi);
        c.pageStart += " 0 0 ";
        appendNumber(c.pageStart, -72.0 / kDpi);
        c.pageStart += " 0 ";
        appendNumber(c.pageStart, points.height());
        c.pageStart += " cm\n";
        c.mediaBox = "[0 0 ";
        appendNumber(c.mediaBox, points.width());
        c.mediaBox += ' ';
        appendNumber(c.mediaBox, points.height());
        c.mediaBox += ']';
    }
    std::vector<int> kids;
    for (const PageContent& page : contents) {
        const int object = file.reserve();
        kids.push_back(object);
        int streams[3];
        int count = 0;
        streams[count] = file.reserve();
        file.stream(streams[count++], QByteArrayView(), c.pageStart);
        // The kept run's stream goes in as it is, shared from file to file.
        if (!page.run->stream.isEmpty()) {
            streams[count] = file.reserve();
            file.sharedStream(streams[count++], "/Filter /FlateDecode", page.run->stream);
        }
        if (!page.variable.isEmpty()) {
            streams[count] = file.reserve();
            file.stream(streams[count++], "/Filter /FlateDecode", page.variable);
        }
        file.beginObject(object);
        file.put("<< /Type /Page /Parent ");
        file.putRef(tree);
        file.put(" /MediaBox ");
        file.put(c.mediaBox);
        file.put(" /Resources << /Font << ");
        for (const int id : page.fontIds()) {
            file.put("/F");
            file.putWhole(id);
            file.put(" ");
            file.putRef(fontObjects[id]);
            file.put(" ");
        }
        file.put(">> /XObject << ");
        // The run's pictures and the page's own, in the order of their ids.
        auto fixed = page.run->images.cbegin(), own = page.extraImages.cbegin();
        while (fixed != page.run->images.cend() || own != page.extraImages.cend()) {
            const bool first =
                own == page.extraImages.cend() || (fixed != page.run->images.cend() && fixed->first < own->first);
            const int id = (first ? fixed++ : own++)->first;
            file.put("/Im");
            file.putWhole(id);
            file.put(" ");
            file.putRef(imageObjects[id]);
            file.put(" ");
        }
        file.put(">> >> /Contents [");
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                file.put(" ");
            file.putRef(streams[k]);
        }
        file.put("] >>");
        file.endObject();
    }
    file.beginObject(tree);
    file.put("<< /Type /Pages /Kids [");
    for (const int kid : kids) {
        file.putRef(kid);
        file.put(" ");
    }
    file.put("] /Count ");
    file.putWhole(qint64(contents.size()));
    file.put(" >>");
    file.endObject();
    file.beginObject(catalog);
    file.put("<< /Type /Catalog /Pages ");
    file.putRef(tree);
    file.put(" >>");
    file.endObject();
    static const QByteArray creator = pdf::pdfText(QStringLiteral("Quillora"));
    file.beginObject(info);
    file.put("<< /Title ");
    file.put(pdf::pdfText(report.title));
    file.put(" /Creator ");
    file.put(creator);
    file.put(" /CreationDate (D:");
    file.put(creationDate());
    file.put("Z) >>");
    file.endObject();
    lock.unlock();
    if (!pdf::writeParts(out, file.finish(catalog, info)))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(out.fileName()).toStdString());
}

void writeFormPdf(Report& report, const QString& path)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(path).toStdString());
    writeFormPdf(report, out);
    out.close();
}

} // namespace platform::report
