#include "platform/report/FixedDeflate.h"

#include <QtEndian>

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace platform::report::pdf {

namespace {

constexpr qsizetype kWindow = 32768, kLongest = 258, kShortest = 3;

// Deflate's bits, first bit lowest, into bytes the caller has made room for (and 8 more).
class BitWriter {
public:
    explicit BitWriter(char* at) : at_(at) {}
    // Up to 31 bits.
    void bits(quint32 value, int count)
    {
        buffer_ |= quint64(value) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            qToLittleEndian(quint32(buffer_), at_);
            at_ += 4;
            buffer_ >>= 32;
            filled_ -= 32;
        }
    }
    // Past the last byte, the bits left over padded with zeros.
    char* end()
    {
        for (; filled_ > 0; filled_ -= 8, buffer_ >>= 8)
            *at_++ = char(buffer_ & 0xFF);
        filled_ = 0;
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

quint32 reversed(quint32 code, int count)
{
    quint32 r = 0;
    for (int i = 0; i < count; ++i)
        r |= ((code >> i) & 1) << (count - 1 - i);
    return r;
}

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
            t[size_t(s)] = {reversed(quint32(code), count), count};
        }
        return t;
    }();
    return codes;
}

// The code of each length of a copy (3 to 258) with its extra bits.
const std::array<Code, 259>& lengthCodes()
{
    static const std::array<Code, 259> codes = [] {
        static constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<Code, 259> t{};
        for (int length = 3; length <= 258; ++length) {
            int l = 28;
            while (base[l] > length)
                --l;
            Code c = fixedCodes()[size_t(257 + l)];
            c.bits |= quint32(length - base[l]) << c.count;
            c.count += extra[l];
            t[size_t(length)] = c;
        }
        return t;
    }();
    return codes;
}

// The five-bit codes of the distances, reversed.
constexpr std::array<quint32, 30> kDistanceCodes = [] {
    std::array<quint32, 30> t{};
    for (quint32 d = 0; d < 30; ++d)
        for (int i = 0; i < 5; ++i)
            t[d] |= ((d >> i) & 1) << (4 - i);
    return t;
}();

// A distance of a copy (1 to 32768): its code and its extra bits.
[[gnu::always_inline]] inline Code distanceCode(int distance)
{
    const quint32 x = quint32(distance - 1);
    if (x < 4)
        return {kDistanceCodes[x], 5};
    const int high = 31 - std::countl_zero(x); // at least 2
    const quint32 second = (x >> (high - 1)) & 1;
    const quint32 base = (2u + second) << (high - 1);
    return {kDistanceCodes[size_t(2 * high) + second] | ((x - base) << 5), 5 + high - 1};
}

// A copy of `length` (3 to 258) bytes from `distance` back: at most 31 bits.
[[gnu::always_inline]] inline Code fixedCopy(const std::array<Code, 259>& lengths, int length, int distance)
{
    Code c = lengths[size_t(length)];
    const Code d = distanceCode(distance);
    c.bits |= d.bits << c.count;
    c.count += d.count;
    return c;
}

// The zlib header of a 32 KB window and the last block's start, in the fixed codes.
char* begin(QByteArray& out)
{
    out[0] = '\x78';
    out[1] = '\x01';
    return out.data() + 2;
}

void finish(QByteArray& out, BitWriter& w, uLong sum)
{
    w.bits(fixedCodes()[256].bits, fixedCodes()[256].count);
    char* at = w.end();
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = char((sum >> shift) & 0xFF);
    out.truncate(at - out.constData());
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

quint32 load32(const uchar* p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// How many of the bytes at `a` and `b` are alike, up to `most`.
qsizetype alike(const uchar* a, const uchar* b, qsizetype most)
{
    qsizetype n = 0;
    for (; n + 8 <= most; n += 8) {
        const quint64 differ = qFromLittleEndian<quint64>(a + n) ^ qFromLittleEndian<quint64>(b + n);
        if (differ != 0)
            return n + std::countr_zero(differ) / 8;
    }
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

// The look-up of places by their next four bytes, one for each thread.
constexpr int kHashBits = 12;
struct Places {
    // The last place each hash was seen at, counted on from the streams before so that the table need not
    // be cleared: a place at or below `base` is none.
    std::array<quint32, size_t(1) << kHashBits> last{};
    quint32 base = 0;
};

// Not inlined: where the thread's table is taken straight in a loop, the compiler looks its address up
// again at every step.
[[gnu::noinline]] Places& places()
{
    thread_local Places p;
    return p;
}

#if defined(__SSE2__)
quint64 laneSum(__m128i v)
{
    alignas(16) quint32 lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return quint64(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
}
#endif

} // namespace

quint32 adler32Of(QByteArrayView data)
{
    constexpr quint32 kBase = 65521;
    // The most bytes whose sums cannot overflow 32 bits before they are reduced.
    constexpr qsizetype kMost = 5552;
    const auto* p = reinterpret_cast<const uchar*>(data.data());
    qsizetype n = data.size();
    quint32 a = 1, b = 0;
    while (n > 0) {
        qsizetype chunk = std::min(n, kMost);
        n -= chunk;
#if defined(__SSE2__)
        // Sixteen bytes at a time: their sum, the sums before each, and each byte by its distance from
        // the end of its sixteen.
        if (const qsizetype blocks = chunk / 16; blocks > 0) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i first = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i second = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sums = zero, before = zero, weighted = zero;
            for (qsizetype k = 0; k < blocks; ++k, p += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                before = _mm_add_epi32(before, sums);
                sums = _mm_add_epi32(sums, _mm_sad_epu8(v, zero));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), first));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), second));
            }
            const qsizetype length = blocks * 16;
            b = quint32((b + quint64(a) * quint64(length) + 16 * laneSum(before) + laneSum(weighted)) % kBase);
            a = quint32((a + laneSum(sums)) % kBase);
            chunk -= length;
        }
#endif
        for (; chunk > 0; --chunk) {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return (b << 16) | a;
}

QByteArray deflateRepeated(QByteArrayView unit, qsizetype count)
{
    const qsizetype unitSize = unit.size();
    qsizetype copied = unitSize * (count - 1);
    // The header, literals of at most 9 bits, copies of at most 4 bytes, the end, the sum and the
    // writer's slack.
    QByteArray out(2 + unitSize * 9 / 8 + 1 + (copied / (kLongest - kShortest) + 1) * 4 + 2 + 4 + 8, Qt::Uninitialized);
    BitWriter w(begin(out));
    w.bits(3, 3); // the last block, in the fixed codes
    const std::array<Code, 288>& codes = fixedCodes();
    for (const char c : unit)
        w.bits(codes[uchar(c)].bits, codes[uchar(c)].count);
    const std::array<Code, 259>& lengths = lengthCodes();
    const Code longest = fixedCopy(lengths, int(kLongest), int(unitSize));
    while (copied > 0) {
        qsizetype length = std::min(copied, kLongest);
        if (copied - length > 0 && copied - length < kShortest)
            length = copied - kShortest; // leaves the last copy long enough
        const Code copy = length == kLongest ? longest : fixedCopy(lengths, int(length), int(unitSize));
        w.bits(copy.bits, copy.count);
        copied -= length;
    }
    finish(out, w, repeatedSum(unit, count));
    return out;
}

QByteArray deflateQuick(QByteArrayView data)
{
    constexpr qsizetype kMatch = 4; // found by its first four bytes
    const auto* p = reinterpret_cast<const uchar*>(data.data());
    const qsizetype n = data.size();
    QByteArray out(2 + n * 9 / 8 + 2 + 4 + 8 + 1, Qt::Uninitialized);
    BitWriter w(begin(out));
    w.bits(3, 3);
    const std::array<Code, 288>& codes = fixedCodes();
    const std::array<Code, 259>& lengths = lengthCodes();
    Places& table = places();
    if (quint64(table.base) + quint64(std::min(n, qsizetype(1) << 31)) + 1 >= 0xFFFFFFFFu) {
        table.last.fill(0);
        table.base = 0;
    }
    quint32* const last = table.last.data();
    const quint32 base = table.base;
    // Places are counted in 32 bits: a larger stream is written as it stands.
    const qsizetype searched = n < (qsizetype(1) << 31) ? n : 0;
    qsizetype i = 0;
    while (i + kMatch <= searched) {
        const quint32 four = load32(p + i);
        const size_t h = (four * 2654435761u) >> (32 - kHashBits);
        const quint32 seen = last[h];
        last[h] = base + quint32(i) + 1;
        if (seen > base) {
            const qsizetype before = qsizetype(seen - base - 1);
            if (i - before <= kWindow && load32(p + before) == four) {
                const qsizetype length =
                    kMatch + alike(p + before + kMatch, p + i + kMatch, std::min(kLongest, n - i) - kMatch);
                const Code copy = fixedCopy(lengths, int(length), int(i - before));
                w.bits(copy.bits, copy.count);
                i += length;
                continue;
            }
        }
        w.bits(codes[p[i]].bits, codes[p[i]].count);
        ++i;
    }
    for (; i < n; ++i)
        w.bits(codes[p[i]].bits, codes[p[i]].count);
    table.base = base + quint32(searched) + 1;
    finish(out, w, adler32Of(data));
    return out;
}

} // namespace platform::report::pdf
