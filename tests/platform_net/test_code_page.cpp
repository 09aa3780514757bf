// Windows-1252 files with CR LF, both ways.
#include "platform/net/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::net;

namespace {
// Checks the conversion between Unicode text and Windows-1252 bytes, both in memory and through
// files. Files are written into a temporary directory and first compared as raw bytes, then read
// back through the library, so an error made alike in both directions still shows. A conversion by
// table is held against the system codec where there is one. The later tests hold the line reader
// and line writer to the results of the whole-file functions, and check that a line file leaves
// the old content alone until it is committed.
QByteArray fileBytes(const QString& path)
{
    // Opened without QIODevice::Text, so CR LF arrives as stored. A file that cannot be opened
    // gives the same empty array as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(CodePage, RoundTripOfAccentsAndTheWindowsOnlyRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ansi.txt"));
    writeAnsiFile(path, QStringLiteral("Ação Çé\n€ “aspas” – ‰"));

    // The literal is split after \x93 because a hex escape takes in each hex digit that follows,
    // and the "a" of "aspas" is one.
    EXPECT_EQ(fileBytes(path), QByteArray("A\xE7\xE3o \xC7\xE9\r\n\x80 \x93"
                                          "aspas\x94 \x96 \x89"));
    EXPECT_EQ(readAnsiFile(path), QStringLiteral("Ação Çé\n€ “aspas” – ‰"));

    writeAnsiFile(path, QStringLiteral("curto")); // replaces, never appends
    EXPECT_EQ(fileBytes(path), QByteArray("curto"));
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The emoji is two UTF-16 units but must give one question mark, so a surrogate pair counts as
    // one character.
    EXPECT_EQ(toWindows1252(QStringLiteral("Ω x 😀 ç")), QByteArray("? x ? \xE7"));
    EXPECT_EQ(detail::toWindows1252ByTable(QStringLiteral("Ω x 😀 ç")), QByteArray("? x ? \xE7"));
}

TEST(CodePage, OwnTableAgreesWithTheSystemCodec)
{
    if (!detail::windows1252CodecAvailable())
        GTEST_SKIP() << "Qt without ICU: only the table is used";
    QByteArray all;
    // The counter is an int because a char would wrap before reaching 256.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString viaCodec = fromWindows1252(all);
    EXPECT_EQ(detail::fromWindows1252ByTable(all), viaCodec);
    EXPECT_EQ(detail::toWindows1252ByTable(viaCodec), all);
    EXPECT_EQ(toWindows1252(viaCodec), all);
}

TEST(CodePage, LinesWithCrLfOrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linhas.txt"));
    writeAnsiLines(path, {QStringLiteral("um"), QStringLiteral("dois")});
    EXPECT_EQ(fileBytes(path), QByteArray("um\r\ndois\r\n"));
    EXPECT_EQ(readAnsiLines(path), (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));

    QFile mixed(path);
    ASSERT_TRUE(mixed.open(QIODevice::WriteOnly));
    mixed.write("a\r\nb\nc");
    mixed.close();
    EXPECT_EQ(readAnsiLines(path), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_THROW(readAnsiFile(dir.filePath(QStringLiteral("nenhum.txt"))), std::runtime_error);

    // Lines with line ends or characters of their own give the bytes of the joined text.
    const QStringList odd{QStringLiteral("a\r\nb"), QStringLiteral("c\r"),  QStringLiteral("d\re\nf"),
                          QStringLiteral("ação €"), QStringLiteral("日本"), QString(),
                          QStringLiteral("z")};
    // The LF added after "c\r" joins its CR into one CR LF, while the lone CR inside "d\re\nf"
    // becomes a CR LF of its own.
    writeAnsiLines(path, odd);
    const QString joined = dir.filePath(QStringLiteral("junto.txt"));
    writeAnsiFile(joined, odd.join(u'\n') + u'\n');
    EXPECT_EQ(fileBytes(path), fileBytes(joined));
    EXPECT_EQ(fileBytes(path), QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\na\xe7\xe3o \x80\r\n??\r\n\r\nz\r\n"));
}

TEST(CodePage, LineFileReplacesTheOldOneOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.txt"));
    writeAnsiFile(path, QStringLiteral("antigo"));

    // Far more than the writer holds at once, so that part of it is already on disk when it is dropped.
    const QString linha(400, u'7');
    QByteArray esperado;
    {
        AnsiLineFile file(path);
        for (int i = 0; i < 3000; ++i) {
            // The view does not own its characters; the temporary from toLatin1() lives until the
            // end of the statement, which is long enough for the call.
            file.writeAsciiLine(QLatin1StringView(linha.toLatin1()));
            esperado += linha.toLatin1() + "\r\n";
        }
        file.writeLine(QStringLiteral("ação"));
        esperado += "a\xe7\xe3o\r\n";
        EXPECT_EQ(file.lineCount(), 3001);
    }
    EXPECT_EQ(fileBytes(path), QByteArray("antigo"));
    // The dropped writer must also leave no temporary file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("grande.txt")});

    AnsiLineFile file(path);
    for (int i = 0; i < 3000; ++i)
        file.writeAsciiLine(QLatin1StringView(linha.toLatin1()));
    file.writeLine(QString::fromLatin1("a\xe7\xe3o"));
    file.commit();
    EXPECT_EQ(fileBytes(path), esperado);

    // A file that cannot be written is reported by commit, not before.
    AnsiLineFile semPasta(dir.filePath(QStringLiteral("nenhuma/x.txt")));
    // Some 1.2 MB go to a directory that does not exist, and these calls must stay silent for
    // commit() to be the one that throws.
    for (int i = 0; i < 3000; ++i)
        semPasta.writeLine(linha);
    EXPECT_THROW(semPasta.commit(), std::runtime_error);
}

// The lines read one by one are the lines of the whole file's text.
TEST(CodePage, LinesAreTheLinesOfTheFileText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linhas.txt"));
    const QByteArray cases[] = {
        "", "\n", "a\n\n", "a\r\r\nb", "fim\r", "\r\n\r\n", "A\xe7\xe3o\r\n\x80 \x93x\x94\r\nplain\n\x81\x9f\xa0\xff",
    };
    for (const QByteArray& bytes : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // split() gives an empty piece after a final LF, and one such piece is dropped: "a\n\n"
        // gives "a", "", "" and ends as "a", "". An empty file ends as no lines at all.
        QStringList expected = readAnsiFile(path).split(u'\n');
        if (!expected.isEmpty() && expected.last().isEmpty())
            expected.removeLast();
        EXPECT_EQ(readAnsiLines(path), expected) << bytes.toHex().constData();
    }
}
