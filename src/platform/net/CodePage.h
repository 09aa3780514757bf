#pragma once
// Text in the Windows ANSI code page (Windows-1252, which differs from Latin-1 in 0x80-0x9F) with CR LF
// line ends: the files that peers of the old Windows system read and write.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace platform::net {

// A character the code page lacks becomes "?", as Windows writes it.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
// The same text, read as Latin-1 (which is much faster) when no byte lies in 0x80-0x9F, where alone the
// two differ.
QString fromWindows1252Bytes(const char* data, qsizetype size);

// Writes the text, every line end as CR LF, replacing the file. Throws std::runtime_error on failure.
void writeAnsiFile(const QString& path, const QString& text);
// Each line followed by CR LF.
void writeAnsiLines(const QString& path, const QStringList& lines);

// The lines of writeAnsiLines given one at a time and written as they come, so that a large file is never
// held whole. The file replaces path only at commit(); dropped before that, the writer leaves nothing
// behind. A failure to write is raised by commit(), so that the caller's own refusals come first.
class AnsiLineFile {
public:
    explicit AnsiLineFile(const QString& path);
    AnsiLineFile(const AnsiLineFile&) = delete;
    AnsiLineFile& operator=(const AnsiLineFile&) = delete;

    void writeLine(QStringView line);
    // A line its caller knows to be plain ASCII from blank to "~" (so without line ends of its own), as
    // the records of the bank files are: copied as it stands, without a look at each character.
    void writeAsciiLine(QLatin1StringView line);
    qsizetype lineCount() const { return lines_; }
    // Throws std::runtime_error when the file could not be written.
    void commit();

private:
    // Room for n more bytes in the buffer, which is written out first when they do not fit.
    char* room(qsizetype n);
    void flush();
    void fail();

    QString path_;
    QSaveFile file_;
    QByteArray buffer_;
    qsizetype used_ = 0;
    QString error_;
    qsizetype lines_ = 0;
};

// The file's bytes as they stand. Throws std::runtime_error when unreadable.
QByteArray readBytes(const QString& path);
// The file's text with CR LF (and a lone LF) read as "\n". Throws std::runtime_error when unreadable.
QString readAnsiFile(const QString& path);
// The file's text with its line ends as they stand.
QString readAnsiText(const QString& path);
// The file's lines, CR LF or LF ended; a last line end adds no empty line.
QStringList readAnsiLines(const QString& path);

namespace detail {
// The table of our own, used where Qt has no ICU; public so both paths are checked against each other.
QByteArray toWindows1252ByTable(const QString& text);
QString fromWindows1252ByTable(const QByteArray& bytes);
bool windows1252CodecAvailable();
} // namespace detail

} // namespace platform::net
