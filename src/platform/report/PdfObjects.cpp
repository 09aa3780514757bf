/*
 * Builds the pieces of a PDF file in memory and sends them to a device. Pictures and font programs
 * are deflated into records that can be kept, while PdfFile numbers the objects, appends their
 * bytes to one buffer and notes where each begins. Bytes kept from elsewhere stay out of that
 * buffer and are only noted with the place they belong at, so a position in the file is the
 * buffer's size plus that of the shared bytes. A number has to be reserved before its object is
 * begun. finish comes last, since the parts it returns, which writeParts takes, point into the
 * buffer.
 */
#include "platform/report/PdfObjects.h"

#include "platform/report/FixedDeflate.h"

#include <QFileDevice>

#include <sys/uio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>

namespace platform::report::pdf {

Deflater::Deflater(int level, int windowBits, int memLevel) : z_(std::make_unique<z_stream_s>())
{
    *z_ = z_stream_s{};
    // A failed set-up is only remembered here: compress throws for it later, and the destructor
    // must not end a stream that was never begun.
    ready_ = deflateInit2(z_.get(), level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

Deflater::~Deflater()
{
    if (ready_)
        deflateEnd(z_.get());
}

QByteArray Deflater::compress(const QByteArray& data)
{
    // The reset also puts total_out back to zero, which the cut to the real length below relies
    // on.
    if (!ready_ || deflateReset(z_.get()) != Z_OK)
        throw std::runtime_error("PDF stream compression could not start");
    // deflateBound gives the most bytes this stream can need, so one call with Z_FINISH has room
    // for everything, and a result other than Z_STREAM_END is a failure.
    QByteArray out(qsizetype(deflateBound(z_.get(), uLong(data.size()))), Qt::Uninitialized);
    z_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z_->avail_in = uInt(data.size());
    z_->next_out = reinterpret_cast<Bytef*>(out.data());
    z_->avail_out = uInt(out.size());
    if (deflate(z_.get(), Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("PDF stream compression failed");
    out.truncate(qsizetype(z_->total_out));
    return out;
}

QByteArray Deflater::compressRepeated(QByteArrayView unit, qsizetype count)
{
    // Deflate can refer back at most 32768 bytes and copy no fewer than 3. A longer unit is out of
    // reach of its own repeat, and one byte written 3 times leaves only 2 to copy, so such cases
    // are written out whole and compressed the usual way. An empty unit or a count below 1 gives
    // the stream of no data.
    constexpr qsizetype kWindow = 32768, kShortest = 3;
    const qsizetype unitSize = unit.size();
    qsizetype copied = unitSize * (count - 1);
    if (unitSize == 0 || count < 1 || unitSize > kWindow || (copied > 0 && copied < kShortest)) {
        QByteArray whole;
        for (qsizetype i = 0; i < count; ++i)
            whole += unit;
        return compress(whole);
    }
    return deflateRepeated(unit, count);
}

namespace {

// Black-and-white pictures (bar codes) as one bit a pixel; null when the picture is not one. When every
// row is like the first (a bar code's are), the data is that row, written `copies` times.
std::shared_ptr<EncodedImage> encodeBlackAndWhite(const QImage& image, qsizetype& copies)
{
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return nullptr;
    // Both colours must be opaque, as this form carries no soft mask.
    const QList<QRgb> colors = image.colorTable();
    if (colors.size() != 2 || qAlpha(colors[0]) != 255 || qAlpha(colors[1]) != 255)
        return nullptr;
    const bool zeroIsBlack = colors[0] == qRgb(0, 0, 0) && colors[1] == qRgb(255, 255, 255);
    const bool zeroIsWhite = colors[0] == qRgb(255, 255, 255) && colors[1] == qRgb(0, 0, 0);
    if (!zeroIsBlack && !zeroIsWhite)
        return nullptr;
    const QImage bits = image.convertToFormat(QImage::Format_Mono); // most significant bit first
    auto e = std::make_shared<EncodedImage>();
    e->width = bits.width();
    e->height = bits.height();
    // Rows are rounded up to whole bytes, as PDF wants them, while QImage pads its lines to four
    // bytes: 33 pixels take 5 bytes here but 8 in the picture. Hence the copying row by row,
    // stepping by the stride.
    const qsizetype row = (e->width + 7) / 8;
    const uchar* const first = bits.constBits();
    const qsizetype stride = bits.bytesPerLine();
    bool alike = e->height >= 2;
    for (int y = 1; alike && y < e->height; ++y)
        alike = std::memcmp(first, first + y * stride, size_t(row)) == 0;
    copies = alike ? e->height : 1;
    const int rows = alike ? 1 : e->height;
    QByteArray data(row * rows, Qt::Uninitialized);
    for (int y = 0; y < rows; ++y)
        std::memcpy(data.data() + y * row, first + y * stride, size_t(row));
    e->data = data;
    e->dictionary = "/ColorSpace /DeviceGray /BitsPerComponent 1";
    // A 0 bit is black in DeviceGray. Where the picture's 0 is white, the reader is told to swap
    // the two, and the bits stay as they are.
    if (zeroIsWhite)
        e->dictionary += " /Decode [1 0]";
    return e;
}

std::shared_ptr<EncodedImage> encodePixels(const QImage& image)
{
    auto e = std::make_shared<EncodedImage>();
    e->width = image.width();
    e->height = image.height();
    // The alpha goes into a mask of its own. ARGB32 is not premultiplied, so the colours stored
    // are the full ones that a soft mask expects.
    const bool alpha = image.hasAlphaChannel();
    // In a grey picture red, green and blue are equal, so the red byte alone is kept: a third of
    // the size.
    const bool gray = image.allGray();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const qsizetype count = qsizetype(e->width) * e->height;
    QByteArray data(count * (gray ? 1 : 3), Qt::Uninitialized);
    QByteArray mask(alpha ? count : 0, Qt::Uninitialized);
    char* d = data.data();
    char* m = mask.data();
    for (int y = 0; y < e->height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < e->width; ++x) {
            const QRgb p = line[x];
            *d++ = char(qRed(p));
            if (!gray) {
                *d++ = char(qGreen(p));
                *d++ = char(qBlue(p));
            }
            if (alpha)
                *m++ = char(qAlpha(p));
        }
    }
    e->data = data;
    e->alpha = mask;
    e->dictionary = gray ? "/ColorSpace /DeviceGray /BitsPerComponent 8" : "/ColorSpace /DeviceRGB /BitsPerComponent 8";
    return e;
}

// The length of a row of the picture's bytes when every row is like the first, else 0.
qsizetype alikeRows(const QByteArray& data, int height)
{
    // The length must divide evenly by the height for the bytes to be taken as rows. A single row
    // has nothing to repeat and gives 0, as does empty data.
    if (height < 2 || data.size() % height != 0)
        return 0;
    const qsizetype row = data.size() / height;
    for (qsizetype at = row; at < data.size(); at += row)
        if (std::memcmp(data.constData(), data.constData() + at, size_t(row)) != 0)
            return 0;
    return row;
}

// PDF marks a font subset by six capital letters and a plus sign before its name. The letters come
// from the font's id and its glyph numbers in order, so the same subset gets the same tag. They
// are the hash's digits in base 26, lowest first: 27 would give "BBAAAA".
QByteArray subsetTag(const std::vector<quint32>& glyphs, int font)
{
    size_t h = qHash(font);
    for (quint32 g : glyphs)
        h = h * 31 + g;
    QByteArray tag(6, 'A');
    for (char& c : tag) {
        c = char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

} // namespace

std::shared_ptr<const EncodedImage> encodeImage(Deflater& deflater, const ImageUse& use)
{
    qsizetype copies = 1;
    std::shared_ptr<EncodedImage> e = encodeBlackAndWhite(use.image, copies);
    if (!e) {
        e = encodePixels(use.image);
        // Only the colour bytes are cut to one row and repeated; the alpha keeps all its rows and
        // is compressed in full below.
        if (const qsizetype row = alikeRows(e->data, e->height); row > 0) {
            e->data.truncate(row);
            copies = e->height;
        }
    }
    e->data = copies > 1 ? deflater.compressRepeated(e->data, copies) : deflater.compress(e->data);
    if (!e->alpha.isEmpty())
        e->alpha = deflater.compress(e->alpha);
    // Until here the dictionary holds just the colour entries. Type, size and filter are put
    // around them; the length is added by PdfFile when the stream is written.
    QByteArray dictionary;
    dictionary.reserve(80 + e->dictionary.size());
    dictionary += "/Type /XObject /Subtype /Image /Width ";
    appendWhole(dictionary, e->width);
    dictionary += " /Height ";
    appendWhole(dictionary, e->height);
    dictionary += ' ';
    dictionary += e->dictionary;
    dictionary += " /Filter /FlateDecode";
    e->dictionary = dictionary;
    return e;
}

std::shared_ptr<const EmbeddedFont> embedFont(Deflater& deflater, int id, const std::map<quint32, QString>& glyphs)
{
    const pdf::TrueTypeFont& font = fontById(id);
    std::vector<quint32> list;
    std::set<quint32> set;
    // The map runs in ascending glyph order, so neither the tag nor the widths depend on the order
    // in which the glyphs were used.
    for (const auto& [g, text] : glyphs) {
        list.push_back(g);
        set.insert(g);
    }
    auto e = std::make_shared<EmbeddedFont>();
    e->name = subsetTag(list, id) + '+' + font.postScriptName();
    const QByteArray program = font.program(set);
    // The length before compression, which a reader needs besides the stream's own /Length.
    e->programLength = program.size();
    e->program = deflater.compress(program);
    e->widths = "[";
    for (quint32 g : list) {
        e->widths += QByteArray::number(g) + " [";
        // Widths are in thousandths of the em: an advance of 1024 in a font of 2048 units gives
        // 500, written after the glyph number as "36 [500] ".
        appendNumber(e->widths, font.advance(g) * 1000.0 / font.unitsPerEm());
        e->widths += "] ";
    }
    e->widths += ']';
    // Glyphs without text stay in the program and the widths, and are left out only of the map
    // used to extract text.
    std::map<quint32, QString> text;
    for (const auto& [g, t] : glyphs)
        if (!t.isEmpty())
            text.emplace(g, t);
    e->toUnicode = deflater.compress(toUnicodeCMap(text));
    e->metrics = font.descriptorMetrics();
    return e;
}

// The byte order mark FEFF tells a reader that the string is UTF-16, and hex digits need no
// escaping of brackets or backslashes. "A" becomes "<FEFF0041>"; a character outside the basic
// plane takes two units, so eight digits.
QByteArray pdfText(const QString& text)
{
    // UTF-16 in four lower-case hex digits a unit, written in place, two digits a byte.
    static constexpr std::array<std::array<char, 2>, 256> pairs = [] {
        std::array<std::array<char, 2>, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = {"0123456789abcdef"[b >> 4], "0123456789abcdef"[b & 15]};
        return t;
    }();
    QByteArray out(5 + text.size() * 4 + 1, Qt::Uninitialized);
    char* p = out.data();
    std::memcpy(p, "<FEFF", 5);
    p += 5;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        std::memcpy(p, pairs[u >> 8].data(), 2);
        std::memcpy(p + 2, pairs[u & 0xFF].data(), 2);
        p += 4;
    }
    *p = '>';
    return out;
}

namespace {

// The second line is a comment of bytes above 127, by which transfer tools take the file for
// binary.
constexpr char kHeader[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// Room kept for the thread's next file up to this size; a larger one goes back to the system.
constexpr size_t kKeptRoom = 1024 * 1024;

// One buffer for each thread, so taking and giving it back needs no lock.
std::vector<char>& spareRoom()
{
    thread_local std::vector<char> room;
    return room;
}

// The digits of a whole number, ending at `end`.
char* wholeBefore(char* end, qint64 value)
{
    // Digits are written from the last to the first, so the caller needs only the end of its room.
    // The loop runs at least once, which makes 0 come out as "0".
    char* p = end;
    auto v = static_cast<unsigned long long>(value < 0 ? -value : value);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        *--p = '-';
    return p;
}

// The longest qint64 has 19 digits, and one more place is for the sign.
constexpr int kWholeRoom = 20;
// The cross-reference table gives an object's place in ten digits.
constexpr qsizetype kXrefLimit = 10'000'000'000;

} // namespace

void appendWhole(QByteArray& out, qint64 value)
{
    char digits[kWholeRoom];
    char* end = digits + sizeof digits;
    const char* p = wholeBefore(end, value);
    out.append(p, end - p);
}

// Taking the room leaves an empty one behind, so a second file alive on the same thread gets a
// buffer of its own. clear keeps the capacity, which is the gain.
PdfFile::PdfFile() : out_(std::exchange(spareRoom(), {}))
{
    out_.clear();
    put(kHeader);
}

// After this the parts from finish are no longer valid: the next file may write over the same
// room.
PdfFile::~PdfFile()
{
    if (out_.capacity() <= kKeptRoom)
        spareRoom() = std::move(out_);
}

// Numbers start at 1, so an object's offset sits at its number less one. The 0 stands until
// beginObject fills it in.
int PdfFile::reserve()
{
    offsets_.push_back(0);
    return int(offsets_.size());
}

WrittenObjects PdfFile::writtenSince(int first, qsizetype from) const
{
    // Turns a position in the file into one in the buffer, which holds only if nothing was shared
    // after `from`. With 1000 bytes written and then 500 shared, 1500 gives 1000 and passes, while
    // 1200 gives 700 and throws.
    const qsizetype at = from - sharedSize_;
    if (at < qsizetype(shared_.empty() ? 0 : shared_.back().writtenBefore))
        throw std::logic_error("PDF objects taken from before bytes put in shared");
    WrittenObjects w;
    w.first = first;
    w.bytes = QByteArray(out_.data() + at, qsizetype(out_.size()) - at);
    // Offsets are kept relative to the start of the bytes, so they hold wherever these are put
    // later. Every number from `first` on must have been begun, or its 0 would turn negative here.
    for (size_t n = size_t(first - 1); n < offsets_.size(); ++n)
        w.offsets.push_back(offsets_[n] - from);
    return w;
}

void PdfFile::putShared(const QByteArray& bytes)
{
    shared_.push_back({out_.size(), bytes});
    sharedSize_ += bytes.size();
}

void PdfFile::append(const WrittenObjects& objects)
{
    // The bytes already contain their object numbers and the references among them, so they fit
    // only at the very numbers they were written with.
    if (objects.first != nextNumber())
        throw std::logic_error("PDF objects put in out of their numbers");
    // Taken before putShared, which makes size() grow. An object 120 bytes into the kept ones, put
    // in at 5000, begins at 5120.
    const qsizetype at = size();
    for (const qsizetype offset : objects.offsets)
        offsets_.push_back(at + offset);
    putShared(objects.bytes);
}

void PdfFile::putWhole(qint64 value)
{
    char digits[kWholeRoom];
    char* end = digits + sizeof digits;
    out_.insert(out_.end(), wholeBefore(end, value), end);
}

void PdfFile::putRef(int number)
{
    putWhole(number);
    put(" 0 R");
}

void PdfFile::beginObject(int number)
{
    // The offset must be noted before the number is written, as it has to point at the number's
    // first digit.
    offsets_[size_t(number - 1)] = size();
    putWhole(number);
    put(" 0 obj\n");
}

void PdfFile::appendRef(QByteArray& out, int number)
{
    appendWhole(out, number);
    out += " 0 R";
}

void PdfFile::object(int number, QByteArrayView body)
{
    beginObject(number);
    put(body);
    endObject();
}

void PdfFile::streamStart(int number, QByteArrayView dictionary, qsizetype length)
{
    beginObject(number);
    put("<< ");
    put(dictionary);
    put(" /Length ");
    putWhole(length);
    put(" >>\nstream\n");
}

void PdfFile::stream(int number, QByteArrayView dictionary, QByteArrayView data)
{
    streamStart(number, dictionary, data.size());
    put(data);
    put("\nendstream\nendobj\n");
}

void PdfFile::sharedStream(int number, QByteArrayView dictionary, const QByteArray& data)
{
    streamStart(number, dictionary, data.size());
    putShared(data);
    put("\nendstream\nendobj\n");
}

const std::vector<QByteArrayView>& PdfFile::finish(int catalog, int info)
{
    // The table's own position, needed at the end after startxref, so it is taken before anything
    // of the table is written.
    const qsizetype xref = size();
    put("xref\n0 ");
    // One more than the objects, for entry 0, the head of the list of free numbers.
    putWhole(qint64(offsets_.size() + 1));
    put("\n0000000000 65535 f \n");
    // Each entry is exactly 20 bytes: ten digits of the offset, the generation and "n".
    const size_t table = out_.size();
    // The buffer is grown once for all entries, and nothing is put while `line` points into it, as
    // growing could move the bytes.
    out_.resize(table + offsets_.size() * 20);
    char* line = out_.data() + table;
    for (qsizetype offset : offsets_) {
        if (offset >= kXrefLimit)
            throw std::runtime_error("PDF file too large for its cross-reference table");
        // An offset of 1234 fills the last four of the ten places, and the six before it are then
        // set to zeros.
        char* digits = wholeBefore(line + 10, offset);
        std::memset(line, '0', size_t(digits - line));
        std::memcpy(line + 10, " 00000 n \n", 10);
        line += 20;
    }
    put("trailer\n<< /Size ");
    putWhole(qint64(offsets_.size() + 1));
    put(" /Root ");
    putRef(catalog);
    put(" /Info ");
    putRef(info);
    put(" >>\nstartxref\n");
    putWhole(xref);
    put("\n%%EOF\n");
    // The written bytes stand still from here on: the parts point into them.
    parts_.clear();
    size_t written = 0;
    // Cuts the buffer at each place where shared bytes belong. With one piece shared after 300
    // written bytes, the parts are those 300, the piece, and the rest. Two pieces in a row have no
    // empty part between them.
    for (const Shared& s : shared_) {
        if (s.writtenBefore > written)
            parts_.emplace_back(out_.data() + written, qsizetype(s.writtenBefore - written));
        if (!s.bytes.isEmpty())
            parts_.emplace_back(s.bytes);
        written = s.writtenBefore;
    }
    parts_.emplace_back(out_.data() + written, qsizetype(out_.size() - written));
    return parts_;
}

bool writeParts(QFileDevice& out, const std::vector<QByteArrayView>& parts)
{
    const int fd = out.handle();
    // Without a descriptor, or in text mode, where the device translates line ends, the bytes have
    // to go through the device itself.
    if (fd < 0 || out.isTextModeEnabled()) {
        for (const QByteArrayView part : parts)
            if (out.write(part.data(), part.size()) != part.size())
                return false;
        return out.flush();
    }
    // What the device holds goes first; then the parts straight into the file, the objects kept from files
    // before without being copied.
    if (!out.flush())
        return false;
    std::vector<iovec> pending;
    qsizetype total = 0;
    for (const QByteArrayView part : parts)
        if (!part.isEmpty()) {
            pending.push_back({const_cast<char*>(part.constData()), size_t(part.size())});
            total += part.size();
        }
    size_t at = 0;
    while (at < pending.size()) {
        // One call takes at most IOV_MAX parts; the rest go in the next round.
        const ssize_t n = ::writev(fd, pending.data() + at, int(std::min<size_t>(pending.size() - at, IOV_MAX)));
        // Interrupted before anything was written, the same call is simply made again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write cut short goes on from where it stopped.
        for (size_t left = size_t(n); left > 0 && at < pending.size();) {
            // With parts of 100 and 50 bytes and 120 written, the first is done and the second
            // goes on 20 bytes in, with 30 left.
            iovec& v = pending[at];
            const size_t used = std::min(left, v.iov_len);
            v.iov_base = static_cast<char*>(v.iov_base) + used;
            v.iov_len -= used;
            left -= used;
            if (v.iov_len == 0)
                ++at;
        }
    }
    // The device's position follows the file's.
    return out.isSequential() || out.seek(out.pos() + total);
}

} // namespace platform::report::pdf
