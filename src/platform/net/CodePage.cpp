#include "platform/net/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace platform::net {

namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes stand for the C1 controls, as Windows reads them.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const char* kCodecName = "windows-1252";

char encodeOne(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == codePoint)
            return char(0x80 + i);
    return '?';
}

QString toCrLf(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QString writeError(const QString& path, const QFileDevice& file)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString());
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(writeError(path, file).toStdString());
}

// What the writer holds before it writes.
constexpr qsizetype kChunk = 256 * 1024;

// Whether the bytes hold one of 0x80-0x9F, the only ones the code page reads otherwise than Latin-1. Lines
// are mostly plain ASCII: eight bytes at a time until one has its top bit set.
bool hasC1Byte(const char* p, const char* end)
{
    for (std::uint64_t word = 0; end - p >= 8; p += 8) {
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
    }
    return std::any_of(p, end, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9F;
    });
}

} // namespace

namespace detail {

bool windows1252CodecAvailable()
{
    static const bool available = QStringEncoder(kCodecName).isValid() && QStringDecoder(kCodecName).isValid();
    return available;
}

QByteArray toWindows1252ByTable(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4())
        out += encodeOne(codePoint);
    return out;
}

QString fromWindows1252ByTable(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace detail

QByteArray toWindows1252(const QString& text)
{
    if (!detail::windows1252CodecAvailable())
        return detail::toWindows1252ByTable(text);
    QStringEncoder encoder(kCodecName);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // ICU puts its own substitute byte for a missing character; redo one code point at a time to put "?".
    out.clear();
    for (const char32_t codePoint : text.toUcs4()) {
        QStringEncoder one(kCodecName);
        const QByteArray piece = one.encode(QString::fromUcs4(&codePoint, 1));
        out += one.hasError() || piece.size() != 1 ? QByteArray("?") : piece;
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes)
{
    if (!detail::windows1252CodecAvailable())
        return detail::fromWindows1252ByTable(bytes);
    QStringDecoder decoder(kCodecName);
    return decoder.decode(bytes);
}

QString fromWindows1252Bytes(const char* data, qsizetype size)
{
    return hasC1Byte(data, data + size) ? fromWindows1252(QByteArray(data, size)) : QString::fromLatin1(data, size);
}

void writeAnsiFile(const QString& path, const QString& text) { writeBytes(path, toWindows1252(toCrLf(text))); }

void writeAnsiLines(const QString& path, const QStringList& lines)
{
    AnsiLineFile file(path);
    for (const QString& line : lines)
        file.writeLine(line);
    file.commit();
}

AnsiLineFile::AnsiLineFile(const QString& path) : path_(path), file_(path) { buffer_.resize(kChunk); }

char* AnsiLineFile::room(qsizetype n)
{
    if (used_ + n > buffer_.size()) {
        flush();
        if (n > buffer_.size())
            buffer_.resize(n);
    }
    char* at = buffer_.data() + used_;
    used_ += n;
    return at;
}

void AnsiLineFile::writeAsciiLine(QLatin1StringView line)
{
    Q_ASSERT(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }));
    char* out = room(line.size() + 2);
    std::memcpy(out, line.data(), std::size_t(line.size()));
    out[line.size()] = '\r';
    out[line.size() + 1] = '\n';
    ++lines_;
}

void AnsiLineFile::writeLine(QStringView line)
{
    // The same bytes as writeAnsiFile of the lines joined by line ends.
    char* out = room(line.size() + 2);
    const qsizetype at = used_ - (line.size() + 2);
    bool plain = true;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u'\r' || u == u'\n') {
            plain = false;
            break;
        }
        *out++ = char(u);
    }
    if (plain) {
        *out++ = '\r';
        *out = '\n';
    } else {
        used_ = at;
        const QByteArray bytes = toWindows1252(toCrLf(line.toString() + QLatin1Char('\n')));
        std::memcpy(room(bytes.size()), bytes.constData(), std::size_t(bytes.size()));
    }
    ++lines_;
}

void AnsiLineFile::flush()
{
    if (error_.isEmpty() && !file_.isOpen() && !file_.open(QIODevice::WriteOnly))
        fail();
    if (error_.isEmpty() && file_.write(buffer_.constData(), used_) != used_)
        fail();
    used_ = 0;
}

void AnsiLineFile::fail() { error_ = writeError(path_, file_); }

void AnsiLineFile::commit()
{
    flush();
    if (error_.isEmpty() && !file_.commit())
        fail();
    if (!error_.isEmpty())
        throw std::runtime_error(error_.toStdString());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()).toStdString());
    // Read at its size in one go: readAll grows its buffer step by step on the way.
    const qint64 size = file.size();
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 read = size > 0 ? file.read(bytes.data(), size) : 0;
    if (read < 0)
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()).toStdString());
    bytes.truncate(read);
    return read == size ? bytes : bytes + file.readAll(); // a file that grew meanwhile
}

QString readAnsiText(const QString& path)
{
    const QByteArray bytes = readBytes(path);
    return fromWindows1252Bytes(bytes.constData(), bytes.size());
}

QString readAnsiFile(const QString& path)
{
    QString text = readAnsiText(path);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QStringList readAnsiLines(const QString& path)
{
    const QByteArray bytes = readBytes(path);
    // Line by line: a line without a byte of 0x80-0x9F reads as Latin-1, which is what the code page is
    // there; any other goes through the code page, one line being the same as the whole file for it.
    QStringList lines;
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* stop = lf ? lf : end;
        const char* last = lf && stop > p && stop[-1] == '\r' ? stop - 1 : stop; // CR LF is one line end
        lines.append(fromWindows1252Bytes(p, last - p));
        p = lf ? lf + 1 : end;
    }
    return lines;
}

} // namespace platform::net
