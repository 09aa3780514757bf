// The compressed streams of PDF files: read back by another inflater (zlib's, which checks the sum
// at the end), each gives back exactly its bytes.
#include "platform/report/FixedDeflate.h"
#include "platform/report/PdfObjects.h"

#include <QImage>

#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

using platform::report::pdf::Deflater;

namespace {

// The bytes of a zlib stream, or "<fault>" when zlib does not read it back to `expected` bytes.
QByteArray inflated(const QByteArray& stream, qsizetype expected)
{
    QByteArray out(expected + 1, Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                              reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size()));
    if (rc != Z_OK)
        return "<fault " + QByteArray::number(rc) + '>';
    out.truncate(qsizetype(size));
    return out;
}

QByteArray randomBytes(qsizetype n, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out)
        c = char(random() & 0xFF);
    return out;
}

QByteArray allByteValues()
{
    QByteArray out;
    for (int i = 0; i < 256; ++i)
        out += char(i);
    return out;
}

TEST(PdfStreams, CompressedStreamsInflateToTheirBytesInEverySetting)
{
    QByteArray text;
    for (int i = 0; i < 120; ++i)
        text += "BT /F1 9 Tf 1 0 0 1 " + QByteArray::number(36 + i % 7) + ' ' + QByteArray::number(800 - i * 6)
                + " Tm <0012002a0033> Tj ET\n";
    const QByteArray inputs[] = {QByteArray(), QByteArray("q"), text, randomBytes(3000, 1),
                                 randomBytes(200000, 2) + QByteArray(300000, 'x') + text};
    struct Setting {
        int level, windowBits, memLevel;
    };
    for (const Setting s : {Setting{-1, 15, 8}, Setting{1, 15, 8}, Setting{1, 12, 4}, Setting{9, 15, 8}}) {
        Deflater deflater(s.level, s.windowBits, s.memLevel);
        // The same compressor over and over, as the slips use it.
        for (int round = 0; round < 2; ++round)
            for (const QByteArray& data : inputs) {
                SCOPED_TRACE(testing::Message()
                             << "level " << s.level << ", window " << s.windowBits << ", " << data.size() << " bytes");
                EXPECT_EQ(inflated(deflater.compress(data), data.size()), data);
            }
    }
}

TEST(PdfStreams, RepeatedUnitsInflateToTheWhole)
{
    struct Case {
        QByteArray unit;
        qsizetype count;
    };
    const Case cases[] = {
        {"a", 0},
        {"a", 1},
        {"a", 2},
        {"ab", 2},
        {"abc", 2}, // too short to copy from
        {"a", 259},
        {"a", 260},
        {"a", 261},
        {"a", 5000},              // the copies' last lengths
        {allByteValues(), 5},     // every literal code
        {randomBytes(51, 3), 50}, // a bar code's rows
        {randomBytes(4, 4), 100},
        {randomBytes(7, 5), 64},
        {randomBytes(300, 6), 3},
        {randomBytes(1000, 7), 40},
        {randomBytes(5000, 8), 4},
        {randomBytes(32768, 9), 3},
        {randomBytes(32769, 10), 2}, // farther than a copy reaches
    };
    Deflater deflater(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit.size() << " bytes, " << c.count << " times");
        QByteArray whole;
        for (qsizetype i = 0; i < c.count; ++i)
            whole += c.unit;
        EXPECT_EQ(inflated(deflater.compressRepeated(c.unit, c.count), whole.size()), whole);
    }
}

// What differs from slip to slip goes through the quick compression: every kind of repeat, near and
// beyond the window, reads back; a page's operators still shrink to well under half.
TEST(PdfStreams, QuickStreamsInflateToTheirBytes)
{
    QByteArray text;
    for (int i = 0; i < 120; ++i)
        text += "BT /F1 9 Tf 1 0 0 1 " + QByteArray::number(36 + i % 7) + ' ' + QByteArray::number(800 - i * 6)
                + " Tm <0012002a0033> Tj ET\n";
    const QByteArray far = randomBytes(40000, 11);
    std::vector<QByteArray> inputs = {
        QByteArray(),
        QByteArray("q"),
        QByteArray("abc"),
        QByteArray("abcd"),
        QByteArray("abcdabcd"),  // the shortest copy, right after its first place
        QByteArray("abcdabcdx"), // and with one byte after it
        QByteArray(1000, 'a'),   // copies over themselves, past the longest one
        allByteValues() + allByteValues() + allByteValues(),
        text,
        randomBytes(3000, 12),
        far + far,                                          // a repeat farther than a copy reaches
        far.first(30000) + far.first(2000) + far.last(500), // and just within it
    };
    // A repeat that ends at every place of the words it is compared in, and one cut short by the end.
    const QByteArray unit = randomBytes(40, 14);
    for (qsizetype end = 4; end < unit.size(); ++end) {
        QByteArray differs = unit;
        differs[end] = char(~differs[end]);
        inputs.push_back(unit + differs);
        inputs.push_back(unit + unit.first(end));
    }
    // Twice over: what one stream left in the look-up is never taken for a place of the next.
    for (int round = 0; round < 2; ++round)
        for (const QByteArray& data : inputs) {
            SCOPED_TRACE(testing::Message() << data.size() << " bytes");
            EXPECT_EQ(inflated(platform::report::pdf::deflateQuick(data), data.size()), data);
        }
    EXPECT_LT(platform::report::pdf::deflateQuick(text).size(), text.size() / 2);
}

// The sum that ends the quick streams is zlib's, for every length around the blocks it is added up in and
// for the bytes that make its parts largest.
TEST(PdfStreams, QuickStreamSumIsZlibs)
{
    const QByteArray random = randomBytes(20000, 13);
    const QByteArray high(20000, '\xFF');
    for (const QByteArray* bytes : {&random, &high})
        for (const qsizetype length : {0, 1, 15, 16, 17, 31, 32, 33, 100, 5551, 5552, 5553, 5552 * 2 + 17, 19990})
            for (const qsizetype from : {0, 1, 7}) {
                const QByteArrayView data = QByteArrayView(*bytes).sliced(from, length);
                SCOPED_TRACE(testing::Message() << length << " bytes from " << from);
                EXPECT_EQ(platform::report::pdf::adler32Of(data),
                          adler32(1, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
            }
}

// A bar code's picture, every row alike, and one with a line across it: both read back to their pixels.
TEST(PdfStreams, BlackAndWhitePicturesInflateToTheirRows)
{
    QImage bars(405, 50, QImage::Format_Mono);
    bars.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bars.fill(0);
    for (int x = 0; x < bars.width(); x += 3 + x % 5)
        for (int y = 0; y < bars.height(); ++y)
            bars.setPixel(x, y, 1);
    QImage crossed = bars.copy();
    for (int x = 0; x < crossed.width(); ++x)
        crossed.setPixel(x, 20, 1);
    Deflater deflater(1);
    for (const QImage& image : {bars, crossed}) {
        const auto e = platform::report::pdf::encodeImage(deflater, {1, image});
        const qsizetype row = (image.width() + 7) / 8;
        QByteArray rows;
        for (int y = 0; y < image.height(); ++y)
            rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), row);
        EXPECT_EQ(inflated(e->data, rows.size()), rows);
        EXPECT_TRUE(e->alpha.isEmpty());
    }
}

} // namespace
