#pragma once
// The objects of our PDF files: compressed streams, images and embedded fonts as bytes that can be
// kept and written into any file, and the file itself with its cross-reference table.
#include "platform/report/PdfContent.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QFileDevice;
struct z_stream_s;

namespace platform::report::pdf {

// One compressor for every stream, reset between them: setting one up costs more than a small stream.
class Deflater {
public:
    // zlib's level: -1 its default, 1 its fastest. A smaller window and memory (zlib's windowBits and
    // memLevel) cost less to reset, for small streams.
    explicit Deflater(int level = -1, int windowBits = 15, int memLevel = 8);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Throws std::runtime_error when zlib fails.
    QByteArray compress(const QByteArray& data);
    // A stream of `unit` written `count` times over (the rows of a bar code are all alike), made without
    // searching the whole for repeats: the unit, then copies of it.
    QByteArray compressRepeated(QByteArrayView unit, qsizetype count);

private:
    std::unique_ptr<z_stream_s> z_;
    bool ready_ = false;
};

struct EncodedImage {
    QByteArray dictionary; // without /Length and /SMask
    QByteArray data;       // compressed
    QByteArray alpha;      // compressed soft mask, empty when opaque
    int width = 0, height = 0;
};

// Black-and-white pictures as one bit a pixel, the others as grey or RGB with their transparency.
std::shared_ptr<const EncodedImage> encodeImage(Deflater& deflater, const ImageUse& use);

struct EmbeddedFont {
    QByteArray name; // with its subset tag
    QByteArray program;
    qsizetype programLength = 0;
    QByteArray widths;
    QByteArray toUnicode;
    QByteArray metrics;
};

// The font of `fontById(id)` with the glyphs, by the text each stands for ("" when none).
std::shared_ptr<const EmbeddedFont> embedFont(Deflater& deflater, int id, const std::map<quint32, QString>& glyphs);

// A text string of the document's information.
QByteArray pdfText(const QString& text);

// Objects written into one file, kept to be put into later files as they are: their bytes, and where
// each of the objects numbered from `first` on begins in them.
struct WrittenObjects {
    int first = 0;
    QByteArray bytes;
    std::vector<qsizetype> offsets;
};

// The file's objects, numbered in the order they are reserved.
class PdfFile {
public:
    // The bytes are written into room kept from the thread's file before.
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    int reserve();
    int nextNumber() const { return int(offsets_.size()) + 1; }
    // The objects from number `first` on, all written since `size()` was `from` and after the last bytes
    // put in shared.
    WrittenObjects writtenSince(int first, qsizetype from) const;
    qsizetype size() const { return sharedSize_ + qsizetype(out_.size()); }
    // Puts in objects written before, with the same numbers: they are the next to be reserved. Their bytes
    // are shared, not copied.
    void append(const WrittenObjects& objects);
    void object(int number, QByteArrayView body);
    void stream(int number, QByteArrayView dictionary, QByteArrayView data);
    // The same with data kept from file to file: shared, not copied.
    void sharedStream(int number, QByteArrayView dictionary, const QByteArray& data);
    // An object written piece by piece: begun, its body put, ended.
    void beginObject(int number);
    void put(QByteArrayView bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void putWhole(qint64 value);
    void putRef(int number);
    void endObject() { put("\nendobj\n"); }
    // The file's bytes, in parts to be written one after the other; they stand while the file does.
    const std::vector<QByteArrayView>& finish(int catalog, int info);
    static QByteArray ref(int number)
    {
        QByteArray out;
        appendRef(out, number);
        return out;
    }
    static void appendRef(QByteArray& out, int number);

private:
    // Bytes put in shared, each after the written ones up to `writtenBefore`.
    struct Shared {
        size_t writtenBefore;
        QByteArray bytes;
    };
    std::vector<Shared> shared_;
    qsizetype sharedSize_ = 0;
    std::vector<char> out_; // the bytes written, without those shared
    std::vector<qsizetype> offsets_;
    std::vector<QByteArrayView> parts_;
    void streamStart(int number, QByteArrayView dictionary, qsizetype length);
    void putShared(const QByteArray& bytes);
};

// A whole number as the page content writes it.
void appendWhole(QByteArray& out, qint64 value);

// Writes the parts into the file from where it stands, in one system call where the device is a file of
// its own; false when they could not all be written.
bool writeParts(QFileDevice& out, const std::vector<QByteArrayView>& parts);

} // namespace platform::report::pdf
