// Dot-matrix text pages: exact lines of a freight-size job in a file, placement and clipping,
// transliteration, and the ESC/P bytes handed to the raw printer queue.
#include "platform/report/TextPrinter.h"
#include "platform/report/TextSinks.h"

#include "QStringPrint.h"

#include "platform/report/TextPagePreview.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace platform::report;

namespace {
// Follows text pages from the calls that place text to the places they are delivered: a file,
// memory, a callback, lp, and a page printer. A job is set up first, then opened with Abrir(),
// filled with ImpF() and ImpD(), broken into pages with Novapagina() and ended with Fechar(); its
// sink's result is looked at after that. Lines and columns count from 1, while the pages and lines
// in the expectations are indexed from 0. The lp tests run small shell scripts in its place, so no
// printer is needed.
QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Neither opened nor given a sink: the caller does both, in whichever way its test needs.
TextPrinter freightPrinter(int lines)
{
    TextPrinter p;
    p.TamanhoQteLPP = 6;
    p.FonteTamanhoPadrao = Pitch::Cpi17;
    p.TamanhoQteLinhas = lines;
    p.TamanhoQteColunas = 140;
    p.title = QStringLiteral("Emissão dos Fretes");
    return p;
}
} // namespace

// ImpF() puts the first character at the given column, ImpD() the last one. The expected lines
// count the blanks between the two kinds of text, so an error of one column shows.
TEST(TextPrinter, FreightPagesToAFileLineByLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fretes.txt"));
    TextPrinter p = freightPrinter(36);
    p.setSink(std::make_shared<TextFileSink>(path));
    p.Abrir();
    p.ImpF(2, 120, QStringLiteral("5102"));
    p.ImpF(3, 120, QStringLiteral("000123"));
    p.ImpF(8, 12, QStringLiteral("AÇOUGUE SÃO JOSÉ"));
    p.ImpF(8, 81, QStringLiteral("DESTINATÁRIO"));
    p.ImpD(20, 11, QStringLiteral("1234,50"));
    p.ImpD(20, 132, QStringLiteral("12,00"));
    p.ImpF(17, 30, QStringLiteral("X"));
    p.Novapagina();
    p.ImpF(36, 1, QStringLiteral("ultima linha"));
    p.Fechar();
    EXPECT_FALSE(p.isOpen());

    const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    // Both pages are written at their full 36 lines, empty ones included. The extra 1 is the empty
    // piece split() leaves after the last "\n".
    ASSERT_EQ(lines.size(), 2 * 36 + 1); // every line ends with "\n"
    EXPECT_EQ(lines.last(), QString());
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], spaces(119) + QStringLiteral("5102"));
    EXPECT_EQ(lines[2], spaces(119) + QStringLiteral("000123"));
    // The first text has 16 characters and fills columns 12 to 27; the next starts at 81, so
    // columns 28 to 80 leave 53 blanks.
    EXPECT_EQ(lines[7], spaces(11) + QStringLiteral("ACOUGUE SAO JOSE") + spaces(53) + QStringLiteral("DESTINATARIO"));
    EXPECT_EQ(lines[16], spaces(29) + QStringLiteral("X"));
    // "1234,50" has 7 characters and ends at 11, so it starts at 5 after 4 blanks. "12,00" fills
    // 128 to 132, leaving 116 blanks from 12 to 127.
    EXPECT_EQ(lines[19], spaces(4) + QStringLiteral("1234,50") + spaces(116) + QStringLiteral("12,00"));
    // The line ends at its last character and is not filled up to the 140 columns.
    EXPECT_EQ(lines[19].size(), 132);
    EXPECT_EQ(lines[36], QString()); // page 2 starts empty
    EXPECT_EQ(lines[71], QStringLiteral("ultima linha"));
}

// Text that runs over an edge loses the characters outside and keeps the others in their columns;
// it is neither moved nor wrapped.
TEST(TextPrinter, PlacementAndClipping)
{
    struct Case {
        const char* what;
        bool right;
        int line;
        int col;
        const char* text;
        const char* expected;
    };
    // The page is 20 columns wide. "abcdef" from 18 keeps the three letters in 18 to 20. "abcd"
    // ending at 2 would start at -1, so "cd" remains. "abcde" ending at 22 starts at 18 and loses
    // "de".
    const Case cases[] = {
        {"left at column", false, 1, 3, "abc", "  abc"},
        {"left clipped at the right edge", false, 1, 18, "abcdef", "                 abc"},
        {"left from column 0 loses the first character", false, 1, 0, "abc", "bc"},
        {"right ends at column", true, 1, 10, "abc", "       abc"},
        {"right at column 20", true, 1, 20, "fim", "                 fim"},
        {"right too long keeps its end", true, 1, 2, "abcd", "cd"},
        {"right beyond the edge is clipped", true, 1, 22, "abcde", "                 abc"},
        {"line feeds become blanks", false, 1, 1, "a\r\nb", "a  b"},
    };
    for (const Case& c : cases) {
        TextPrinter p;
        p.TamanhoQteLinhas = 3;
        p.TamanhoQteColunas = 20;
        p.Abrir();
        if (c.right)
            p.ImpD(c.line, c.col, QString::fromUtf8(c.text));
        else
            p.ImpF(c.line, c.col, QString::fromUtf8(c.text));
        // The job can be read while it is still open, and without a sink.
        EXPECT_EQ(p.job().pages[0].line(c.line), QString::fromUtf8(c.expected)) << c.what;
    }

    TextPrinter p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 20;
    p.Abrir();
    p.ImpF(0, 1, QStringLiteral("fora"));
    p.ImpF(4, 1, QStringLiteral("fora"));
    EXPECT_EQ(p.job().pages[0].lines(), (QStringList{{}, {}, {}}));
    p.ImpF(2, 5, QStringLiteral("abc"));
    p.ImpF(2, 6, QStringLiteral("X")); // overwrites one cell
    // "abc" fills columns 5 to 7 and the X replaces the one at 6; the letters beside it stay.
    EXPECT_EQ(p.job().pages[0].line(2), QStringLiteral("    aXc"));
    p.LinhaH(3, 1, 20);
    EXPECT_EQ(p.job().pages[0].line(3), QString(20, QLatin1Char('-')));
}

// Printing or breaking a page without an open job is a logic_error, while a page without lines is
// refused by Abrir() as an invalid_argument. Fechar() alone is allowed at any time, so clean-up
// code need not ask whether a job is open.
TEST(TextPrinter, JobStateErrors)
{
    TextPrinter p;
    EXPECT_THROW(p.ImpF(1, 1, QStringLiteral("x")), std::logic_error);
    EXPECT_THROW(p.Novapagina(), std::logic_error);
    EXPECT_NO_THROW(p.Fechar()); // closing a job that is not open does nothing
    p.TamanhoQteLinhas = 0;
    EXPECT_THROW(p.Abrir(), std::invalid_argument);
}

// In these cases one character becomes exactly one other, even the dash and the curly quotes, so
// columns after an accented word do not shift. A sign without a counterpart, such as the euro,
// becomes "?" and still takes its cell.
TEST(TextPrinter, Transliteration)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ação Çé", "Acao Ce"},
        {"ÁÉÍÓÚ áéíóú ÀÂÊÔ ãõ ü ñ", "AEIOU aeiou AAEO ao u n"},
        {"Nº 5ª 10°", "No 5a 10o"},
        {"preço – “ok”", "preco - \"ok\""},
        {"€ 5", "? 5"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(transliterate(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    TextPrinter keep;
    // With the option off, the page keeps the accents as they were given.
    keep.transliterate = false;
    keep.TamanhoQteLinhas = 1;
    keep.Abrir();
    keep.ImpF(1, 1, QStringLiteral("Ação"));
    EXPECT_EQ(keep.job().pages[0].line(1), QStringLiteral("Ação"));
}

// One job is checked in three stages: the attributes in its cells, the bytes made from it, and
// what reaches the queue's program as arguments and input.
TEST(TextPrinter, EscPBytesAndTheRawQueue)
{
    TextPrinter p;
    p.TamanhoQteLinhas = 36;
    p.TamanhoQteColunas = 80;
    p.FonteTamanhoPadrao = Pitch::Cpi10;
    p.title = QStringLiteral("Impressão de Pedidos");
    auto memory = std::make_shared<MemoryTextSink>();
    p.setSink(memory);
    p.Abrir();
    p.ImpF(1, 1, QStringLiteral("AB"), TextAttribute::Normal);
    // Column 3 stays unwritten between the two texts, so the bytes need a blank there, before the
    // change of pitch.
    p.ImpF(1, 4, QStringLiteral("cd"), TextAttribute::Comp17);
    p.Novapagina();
    p.ImpF(2, 1, QStringLiteral("Z"));
    p.Fechar();
    ASSERT_EQ(memory->jobs.size(), 1u);
    const TextJob& job = memory->jobs[0];
    EXPECT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[0].attributesAt(1, 4), TextAttributes(TextAttribute::Comp17));
    EXPECT_EQ(job.pages[0].attributesAt(1, 1), TextAttributes(TextAttribute::Normal));

    // The start resets the printer, sets the line spacing, the page length (0x24 is 36 lines) and
    // the pitch. Condensed print goes on with 0x0f and off with 0x12 around "cd". A form feed
    // follows the last written line, so the blank lines below are not sent. The literals are split
    // because a hex escape takes in every hex digit after it: "\x0fcd" in one piece would be a
    // single escape.
    const QByteArray expected = QByteArray("\x1b@"
                                           "\x1b"
                                           "2"
                                           "\x1b"
                                           "C"
                                           "\x24"
                                           "\x1bP\x12")
                                + "AB \x0f"
                                  "cd\x12\r\n\x0c"
                                + "\r\nZ\r\n\x0c";
    EXPECT_EQ(encodeEscP(job), expected);

    // The queue gets the bytes through lp's arguments, never a shell: a fake lp records them.
    QTemporaryDir dir;
    const QString fakeLp = dir.filePath(QStringLiteral("lp"));
    {
        QFile script(fakeLp);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\ncat > \"$(dirname \"$0\")/data\"\n");
        // Closed before it is run, since Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A shell would split this queue name at the semicolon and run "touch x", creating the file x
    // that is looked for below.
    RawPrinterSink(QStringLiteral("EPSON;touch x"), fakeLp).deliver(job);
    // The script writes one argument to a line, so the queue name has to arrive whole. The title
    // keeps its accents, in UTF-8.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("args"))),
              QStringLiteral("-d\nEPSON;touch x\n-o\nraw\n-t\nImpressão de Pedidos\n").toUtf8());
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("data"))), expected);
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));

    // Failures of the queue reach the caller with lp's message.
    const QString failingLp = dir.filePath(QStringLiteral("lp-fail"));
    {
        QFile script(failingLp);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Reads all its input before failing, so the error that arrives is the script's message
        // and exit code, not a broken pipe.
        script.write("#!/bin/sh\ncat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    try {
        RawPrinterSink(QStringLiteral("NADA"), failingLp).deliver(job);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("does not exist"))) << e.what();
    }
    // An empty queue name and a program that does not exist have to throw as well, not count as
    // delivered.
    EXPECT_THROW(RawPrinterSink(QString()).deliver(job), std::runtime_error);
    EXPECT_THROW(RawPrinterSink(QStringLiteral("Q"), dir.filePath(QStringLiteral("no-such-lp"))).deliver(job),
                 std::runtime_error);
}

// A job caught by a callback sink is drawn on a QPrinter after its TextPrinter has closed it, and
// the PDF is read back as text.
TEST(TextPrinter, DrawnOnAPagePrinter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.pdf"));
    TextPrinter p;
    p.TamanhoQteLinhas = 33;
    p.title = QStringLiteral("Impressão de Pedidos");
    std::optional<TextJob> shown;
    // The job is copied, because the reference is given only for the length of the call and the
    // drawing comes later.
    p.setSink(std::make_shared<CallbackTextSink>([&](const TextJob& job) { shown = job; }));
    p.Abrir();
    p.ImpF(2, 2, QStringLiteral("PEDIDO 123"));
    p.ImpD(2, 80, QStringLiteral("DATA 05/03/2024"));
    p.Novapagina();
    p.ImpF(1, 2, QStringLiteral("SEGUNDA"));
    p.Fechar();
    ASSERT_TRUE(shown.has_value());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printTextJob(*shown, printer);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("PEDIDO 123"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("DATA 05/03/2024")));
    EXPECT_TRUE(out.contains(QStringLiteral("SEGUNDA")));
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(out.count(QLatin1Char('\f')), 2); // two pages
}

// Whatever the machine's "monospace" is, every character of a cell has the same advance and stays in its
// cell: a wide letter would run into the next column.
TEST(TextPrinter, TheCellsFontAdvancesAlikeAndFitsItsCell)
{
    for (const Pitch pitch : {Pitch::Cpi10, Pitch::Cpi12, Pitch::Cpi17, Pitch::Cpi20})
        for (const int dpi : {96, 1200}) {
            TextJob job;
            job.pitch = pitch;
            // Nothing is drawn on this image: it only carries the resolution by which the font is
            // measured. Qt wants dots per metre, and an inch is 0.0254 m, so 96 dpi becomes 3780.
            QImage device(8, 8, QImage::Format_RGB32);
            device.setDotsPerMeterX(qRound(dpi / 0.0254));
            device.setDotsPerMeterY(qRound(dpi / 0.0254));
            const QFontMetricsF m(textPageFont(job, dpi), &device);
            const qreal w = m.horizontalAdvance(QLatin1Char('W'));
            // "i" and "W" are the narrowest and widest letters of most proportional fonts, so
            // equal advances tell a fixed pitch.
            EXPECT_DOUBLE_EQ(m.horizontalAdvance(QLatin1Char('i')), w) << int(pitch) << " cpi at " << dpi << " dpi";
            // The pitch's number is its characters per inch, so a cell at 1200 dpi and 10 cpi is
            // 120 dots wide. The 1 percent leaves room for rounding, here up to 121.2.
            EXPECT_LE(w, double(dpi) / int(pitch) * 1.01) << int(pitch) << " cpi at " << dpi << " dpi";
        }
}
