#include "platform/report/PdfObjects.h"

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
    ready_ = deflateInit2(z_.get(), level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

Deflater::~Deflater()
{
    if (ready_)
        deflateEnd(z_.get());
}

QByteArray Deflater::compress(const QByteArray& data)
{
    if (!ready_ || deflateReset(z_.get()) != Z_OK)
        throw std::runtime_error("PDF stream compression could not start");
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

namespace {

// Deflate's bits, first bit lowest, into bytes the caller has made room for.
class BitWriter {
public:
    explicit BitWriter(char* at) : at_(at) {}
    // Up to 32 bits.
    void bits(quint32 value, int count)
    {
        buffer_ |= quint64(value) << filled_;
        filled_ += count;
        for (; filled_ >= 8; filled_ -= 8, buffer_ >>= 8)
            *at_++ = char(buffer_ & 0xFF);
    }
    // Past the last byte, the bits left over padded with zeros.
    char* end()
    {
        if (filled_ > 0)
            *at_++ = char(buffer_ & 0xFF);
        return at_;
    }

private:
    char* at_;
    quint64 buffer_ = 0;
    int filled_ = 0;
};

struct Code {
    quint32 bits = 0; // in the order they are written
    int count = 0;
};

// Deflate's fixed codes of the literals and lengths (symbols 0 to 287). A Huffman code is written from
// its highest bit, so it is kept reversed.
const std::array<Code, 288>& fixedCodes()
{
    static const std::array<Code, 288> codes = [] {
        std::array<Code, 288> t{};
        for (int s = 0; s < 288; ++s) {
            const auto [code, count] = s < 144   ? std::pair(0x30 + s, 8)
                                       : s < 256 ? std::pair(0x190 + s - 144, 9)
                                       : s < 280 ? std::pair(s - 256, 7)
                                                 : std::pair(0xC0 + s - 280, 8);
            for (int i = 0; i < count; ++i)
                t[size_t(s)].bits |= quint32((code >> i) & 1) << (count - 1 - i);
            t[size_t(s)].count = count;
        }
        return t;
    }();
    return codes;
}

// A copy of `length` (3 to 258) bytes from `distance` (1 to 32768) back, in the fixed codes: at most
// 31 bits.
Code fixedCopy(int length, int distance)
{
    static constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                             33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int l = 28;
    while (lengthBase[l] > length)
        --l;
    int d = 29;
    while (distanceBase[d] > distance)
        --d;
    Code c = fixedCodes()[size_t(257 + l)];
    const auto add = [&c](quint32 bits, int count) {
        c.bits |= bits << c.count;
        c.count += count;
    };
    add(quint32(length - lengthBase[l]), lengthExtra[l]);
    quint32 reversed = 0; // distance codes are five bits, reversed too
    for (int i = 0; i < 5; ++i)
        reversed |= quint32((d >> i) & 1) << (4 - i);
    add(reversed, 5);
    add(quint32(distance - distanceBase[d]), d < 4 ? 0 : d / 2 - 1);
    return c;
}

// The Adler-32 sum of `unit` written `count` times over, from the sums of its doublings.
uLong repeatedSum(QByteArrayView unit, qsizetype count)
{
    uLong doubled = adler32(1, reinterpret_cast<const Bytef*>(unit.data()), uInt(unit.size()));
    z_off_t doubledSize = z_off_t(unit.size());
    uLong sum = 1;
    for (; count > 0; count >>= 1) {
        if (count & 1)
            sum = adler32_combine(sum, doubled, doubledSize);
        if (count > 1) {
            doubled = adler32_combine(doubled, doubled, doubledSize);
            doubledSize *= 2;
        }
    }
    return sum;
}

} // namespace

QByteArray Deflater::compressRepeated(QByteArrayView unit, qsizetype count)
{
    constexpr qsizetype kWindow = 32768, kLongest = 258, kShortest = 3;
    const qsizetype unitSize = unit.size();
    qsizetype copied = unitSize * (count - 1);
    if (unitSize == 0 || count < 1 || unitSize > kWindow || (copied > 0 && copied < kShortest)) {
        QByteArray whole;
        for (qsizetype i = 0; i < count; ++i)
            whole += unit;
        return compress(whole);
    }
    // The header, literals of at most 9 bits, copies of at most 4 bytes, the end and the sum.
    QByteArray out(2 + unitSize * 9 / 8 + 1 + (copied / (kLongest - kShortest) + 1) * 4 + 2 + 4, Qt::Uninitialized);
    out[0] = '\x78'; // the zlib header: deflate, a 32 KB window
    out[1] = '\x01';
    BitWriter w(out.data() + 2);
    w.bits(3, 3); // the last block, in the fixed codes
    const std::array<Code, 288>& codes = fixedCodes();
    for (const char c : unit)
        w.bits(codes[uchar(c)].bits, codes[uchar(c)].count);
    const Code longest = fixedCopy(int(kLongest), int(unitSize));
    while (copied > 0) {
        qsizetype length = std::min(copied, kLongest);
        if (copied - length > 0 && copied - length < kShortest)
            length = copied - kShortest; // leaves the last copy long enough
        const Code copy = length == kLongest ? longest : fixedCopy(int(length), int(unitSize));
        w.bits(copy.bits, copy.count);
        copied -= length;
    }
    w.bits(codes[256].bits, codes[256].count);
    char* at = w.end();
    const uLong sum = repeatedSum(unit, count);
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = char((sum >> shift) & 0xFF);
    out.truncate(at - out.constData());
    return out;
}

namespace {

// Black-and-white pictures (bar codes) as one bit a pixel; null when the picture is not one.
std::shared_ptr<EncodedImage> encodeBlackAndWhite(const QImage& image)
{
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB)
        return nullptr;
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
    const qsizetype row = (e->width + 7) / 8;
    QByteArray data(row * e->height, Qt::Uninitialized);
    for (int y = 0; y < e->height; ++y)
        std::memcpy(data.data() + y * row, bits.constScanLine(y), size_t(row));
    e->data = data;
    e->dictionary = "/ColorSpace /DeviceGray /BitsPerComponent 1";
    if (zeroIsWhite)
        e->dictionary += " /Decode [1 0]";
    return e;
}

std::shared_ptr<EncodedImage> encodePixels(const QImage& image)
{
    auto e = std::make_shared<EncodedImage>();
    e->width = image.width();
    e->height = image.height();
    const bool alpha = image.hasAlphaChannel();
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
    if (height < 2 || data.size() % height != 0)
        return 0;
    const qsizetype row = data.size() / height;
    for (qsizetype at = row; at < data.size(); at += row)
        if (std::memcmp(data.constData(), data.constData() + at, size_t(row)) != 0)
            return 0;
    return row;
}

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
    std::shared_ptr<EncodedImage> e = encodeBlackAndWhite(use.image);
    if (!e)
        e = encodePixels(use.image);
    const qsizetype row = alikeRows(e->data, e->height);
    e->data =
        row > 0 ? deflater.compressRepeated(QByteArrayView(e->data).first(row), e->height) : deflater.compress(e->data);
    if (!e->alpha.isEmpty())
        e->alpha = deflater.compress(e->alpha);
    e->dictionary = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(e->width) + " /Height "
                    + QByteArray::number(e->height) + ' ' + e->dictionary + " /Filter /FlateDecode";
    return e;
}

std::shared_ptr<const EmbeddedFont> embedFont(Deflater& deflater, int id, const std::map<quint32, QString>& glyphs)
{
    const pdf::TrueTypeFont& font = fontById(id);
    std::vector<quint32> list;
    std::set<quint32> set;
    for (const auto& [g, text] : glyphs) {
        list.push_back(g);
        set.insert(g);
    }
    auto e = std::make_shared<EmbeddedFont>();
    e->name = subsetTag(list, id) + '+' + font.postScriptName();
    const QByteArray program = font.program(set);
    e->programLength = program.size();
    e->program = deflater.compress(program);
    e->widths = "[";
    for (quint32 g : list) {
        e->widths += QByteArray::number(g) + " [";
        appendNumber(e->widths, font.advance(g) * 1000.0 / font.unitsPerEm());
        e->widths += "] ";
    }
    e->widths += ']';
    std::map<quint32, QString> text;
    for (const auto& [g, t] : glyphs)
        if (!t.isEmpty())
            text.emplace(g, t);
    e->toUnicode = deflater.compress(toUnicodeCMap(text));
    e->metrics = font.descriptorMetrics();
    return e;
}

QByteArray pdfText(const QString& text)
{
    // UTF-16 in four lower-case hex digits a unit, written in place.
    static const char digits[] = "0123456789abcdef";
    QByteArray out(5 + text.size() * 4 + 1, Qt::Uninitialized);
    char* p = out.data();
    std::memcpy(p, "<FEFF", 5);
    p += 5;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        *p++ = digits[(u >> 12) & 15];
        *p++ = digits[(u >> 8) & 15];
        *p++ = digits[(u >> 4) & 15];
        *p++ = digits[u & 15];
    }
    *p = '>';
    return out;
}

int PdfFile::reserve()
{
    offsets_.push_back(0);
    return int(offsets_.size());
}

WrittenObjects PdfFile::writtenSince(int first, qsizetype from) const
{
    if (from < partsSize_)
        throw std::logic_error("PDF objects taken from before objects put in");
    WrittenObjects w;
    w.first = first;
    w.bytes = out_.mid(from - partsSize_);
    for (size_t n = size_t(first - 1); n < offsets_.size(); ++n)
        w.offsets.push_back(offsets_[n] - from);
    return w;
}

void PdfFile::append(const WrittenObjects& objects)
{
    if (objects.first != nextNumber())
        throw std::logic_error("PDF objects put in out of their numbers");
    const qsizetype at = size();
    for (const qsizetype offset : objects.offsets)
        offsets_.push_back(at + offset);
    partsSize_ += out_.size() + objects.bytes.size();
    parts_.push_back(std::exchange(out_, QByteArray()));
    parts_.push_back(objects.bytes);
}

void PdfFile::begin(int number)
{
    offsets_[size_t(number - 1)] = size();
    appendNumber(out_, number);
    out_ += " 0 obj\n";
}

void PdfFile::appendRef(QByteArray& out, int number)
{
    appendNumber(out, number);
    out += " 0 R";
}

void PdfFile::object(int number, QByteArrayView body)
{
    begin(number);
    out_.append(body);
    out_ += "\nendobj\n";
}

void PdfFile::stream(int number, QByteArrayView dictionary, const QByteArray& data)
{
    begin(number);
    out_ += "<< ";
    out_.append(dictionary);
    out_ += " /Length ";
    appendNumber(out_, double(data.size()));
    out_ += " >>\nstream\n";
    out_ += data;
    out_ += "\nendstream\nendobj\n";
}

std::vector<QByteArray> PdfFile::finish(int catalog, int info)
{
    const qsizetype xref = size();
    out_ += "xref\n0 ";
    appendNumber(out_, double(offsets_.size() + 1));
    out_ += "\n0000000000 65535 f \n";
    // Each entry is exactly 20 bytes: ten digits of the offset, the generation and "n".
    const qsizetype table = out_.size();
    out_.resize(table + qsizetype(offsets_.size()) * 20);
    char* line = out_.data() + table;
    for (qsizetype offset : offsets_) {
        auto v = static_cast<unsigned long long>(offset);
        for (int i = 9; i >= 0; --i, v /= 10)
            line[i] = char('0' + v % 10);
        std::memcpy(line + 10, " 00000 n \n", 10);
        line += 20;
    }
    out_ += "trailer\n<< /Size ";
    appendNumber(out_, double(offsets_.size() + 1));
    out_ += " /Root ";
    appendRef(out_, catalog);
    out_ += " /Info ";
    appendRef(out_, info);
    out_ += " >>\nstartxref\n";
    appendNumber(out_, double(xref));
    out_ += "\n%%EOF\n";
    parts_.push_back(std::exchange(out_, QByteArray()));
    partsSize_ = 0;
    return std::exchange(parts_, {});
}

bool writeParts(QFileDevice& out, const std::vector<QByteArray>& parts)
{
    const int fd = out.handle();
    if (fd < 0 || out.isTextModeEnabled()) {
        for (const QByteArray& part : parts)
            if (out.write(part) != part.size())
                return false;
        return out.flush();
    }
    // What the device holds goes first; then the parts straight into the file, the objects kept from files
    // before without being copied.
    if (!out.flush())
        return false;
    std::vector<iovec> pending;
    qsizetype total = 0;
    for (const QByteArray& part : parts)
        if (!part.isEmpty()) {
            pending.push_back({const_cast<char*>(part.constData()), size_t(part.size())});
            total += part.size();
        }
    size_t at = 0;
    while (at < pending.size()) {
        const ssize_t n = ::writev(fd, pending.data() + at, int(std::min<size_t>(pending.size() - at, IOV_MAX)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write cut short goes on from where it stopped.
        for (size_t left = size_t(n); left > 0 && at < pending.size();) {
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
