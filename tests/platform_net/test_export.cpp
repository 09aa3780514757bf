// Spreadsheets read back from the written file, cell typing, CSV and JSON texts.
#include "platform/export/CellTyping.h"
#include "platform/export/OpenWithDesktop.h"
#include "platform/export/TextFiles.h"
#include "platform/export/XlsxWorkbook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::exporting;

namespace {

// Checks what the export code leaves on disk and how it types cells. A workbook is written and
// closed, then its XML parts are taken out of the xlsx, a zip archive, by the external unzip
// program and searched for exact fragments, so the writer is not judged by its own code. CSV and
// JSON files are compared byte for byte. The remaining tests cover the choice between number, date
// and text, and the reason given when a file cannot be opened.
std::string unzipEntry(const QString& archive, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    // waitForFinished() is also false when the program could not be started, so a machine without
    // unzip gets an empty text here and fails the searches for expected parts.
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput().toStdString();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(XlsxWorkbook, WritesNamedSheetsTypedCellsAndWidths)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.xlsx"));
    {
        XlsxWorkbook book(path);
        XlsxSheet& sheet = book.addSheet(QStringLiteral("Relatório"));
        book.addSheet(QStringLiteral("Planilha2"));
        sheet.writeHeaderRow(
            0, {QStringLiteral("PRODUTO"), QStringLiteral("PESO"), QStringLiteral("QTDE"), QStringLiteral("EMISSAO")});
        sheet.writeText(1, 0, QStringLiteral("Coxão <mole> & cia"));
        sheet.writeNumber(1, 1, 1234.5);
        sheet.writeInteger(1, 2, 42);
        sheet.writeDateTime(1, 3, QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
        // The typed value goes through the same sheet as the direct writes: "7,25" has to reach B3
        // as the number 7.25, with a point in the XML whatever the separator of the source text.
        sheet.writeCell(2, 1, typedCell(QStringLiteral("7,25")));
        sheet.writeCell(2, 3, typedCell(QStringLiteral("01/01/1900")));
        sheet.writeText(2, 0, QString()); // stays empty
        sheet.setColumnWidth(0, 20);
        sheet.widenColumn(0, 10); // narrower: no change
        sheet.widenColumn(1, 12);
        EXPECT_EQ(sheet.columnWidth(0), 20);
        // Closing writes the file, and the archive is opened by unzip after that.
        book.close();
    }

    const std::string workbook = unzipEntry(path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(contains(workbook, "<sheet name=\"Relatório\" sheetId=\"1\""));
    EXPECT_TRUE(contains(workbook, "<sheet name=\"Planilha2\" sheetId=\"2\""));
    const std::string strings = unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(contains(strings, "<t>PRODUTO</t>"));
    EXPECT_TRUE(contains(strings, "<t>Coxão &lt;mole&gt; &amp; cia</t>"));

    const std::string sheet = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // t="s" means that the cell holds an index into the shared strings, which is why the texts
    // themselves are looked for in sharedStrings.xml.
    EXPECT_TRUE(contains(sheet, "<c r=\"A1\" s=\"1\" t=\"s\">")) << "bold header";
    EXPECT_TRUE(contains(sheet, "<c r=\"B2\"><v>1234.5</v></c>"));
    EXPECT_TRUE(contains(sheet, "<c r=\"C2\"><v>42</v></c>"));
    // Days count from 01/01/1900 as 1, and the time is a fraction of a day: 15/03/2024 is day
    // 45366 and noon adds 0.5.
    EXPECT_TRUE(contains(sheet, "<c r=\"D2\" s=\"2\"><v>45366.5</v></c>")) << "serial day of 15/03/2024 12:00";
    EXPECT_TRUE(contains(sheet, "<c r=\"B3\"><v>7.25</v></c>"));
    EXPECT_TRUE(contains(sheet, "<c r=\"D3\" s=\"2\"><v>1</v></c>"));
    // An absent cell is told apart from one holding an empty string. The matches for B3 and D3
    // above show that the row itself was written.
    EXPECT_FALSE(contains(sheet, "r=\"A3\""));
    // The stored width is a little more than the one asked for, 20 giving 20.7 and more digits, so
    // the search stops after the first decimal.
    EXPECT_TRUE(contains(sheet, "<col min=\"1\" max=\"1\" width=\"20.7"));
    EXPECT_TRUE(contains(sheet, "<col min=\"2\" max=\"2\" width=\"12.7"));
    const std::string second = unzipEntry(path, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(contains(second, "<sheetData/>")) << "the second sheet is empty";
}

TEST(XlsxWorkbook, ReportsWhatItCannotWrite)
{
    QTemporaryDir dir;
    XlsxWorkbook book(dir.filePath(QStringLiteral("x.xlsx")));
    EXPECT_THROW(book.addSheet(QStringLiteral("nome/com barra")), XlsxError);
    // Excel allows sheet names of at most 31 characters, so 32 is the shortest name that is too
    // long.
    EXPECT_THROW(book.addSheet(QString(32, QLatin1Char('a'))), XlsxError);

    XlsxWorkbook nowhere(dir.filePath(QStringLiteral("sem/pasta/x.xlsx")));
    // This call must succeed, as the missing directory is to be reported by close().
    nowhere.addSheet(QStringLiteral("Relatório"));
    EXPECT_THROW(nowhere.close(), XlsxError);
}

TEST(CellTyping, NumberElseDateElseText)
{
    struct Case {
        const char* text;
        int kind; // variant index: 1 double, 3 date-time, 4 text
    };
    // The number form takes leading zeros, an exponent and a missing integer part, but no
    // thousands point, so "1.234,56" stays text. A date must exist as well as look right:
    // 31/02/2024 stays text, and so does the ISO form.
    const Case cases[] = {
        {"123", 1},
        {"-1,5", 1},
        {",5", 1},
        {"1,5E3", 1},
        {"00123", 1},
        {"1.234,56", 4},
        {"12,3,4", 4},
        {"R$ 10", 4},
        {"", 4},
        {"31/03/2024", 3},
        {"31/03/2024 15:20:05", 3},
        {"31/02/2024", 4},
        {"2024-03-31", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedCell(QString::fromUtf8(c.text)).index(), size_t(c.kind)) << c.text;
    EXPECT_EQ(std::get<double>(typedCell(QStringLiteral("-1,5"))), -1.5);
    EXPECT_EQ(std::get<QDateTime>(typedCell(QStringLiteral("31/03/2024 15:20:05"))),
              QDateTime(QDate(2024, 3, 31), QTime(15, 20, 5)));
    CellTextFormat dot;
    dot.decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(std::get<double>(typedCell(QStringLiteral("2.5"), dot)), 2.5);
}

TEST(TextFiles, CsvAndJsonAsPlainUtf8)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("dados.csv"));
    writeUtf8Lines(csv,
                   {csvLine({QStringLiteral("Código"), QStringLiteral("Descrição")}),
                    csvLine({QStringLiteral("1"), QStringLiteral("a;b\nc")})},
                   Utf8Bom::Without);
    // Each field is followed by a semicolon, the last one too. Inside a field the separator is
    // dropped and a line break becomes a space, so "a;b\nc" gives "ab c" and cannot split the row.
    EXPECT_EQ(fileBytes(csv), QByteArray("Código;Descrição;\r\n1;ab c;\r\n"));
    writeUtf8Lines(csv, {QStringLiteral("x")}, Utf8Bom::With);
    EXPECT_EQ(fileBytes(csv), QByteArray("\xEF\xBB\xBFx\r\n"));

    const QString json = dir.filePath(QStringLiteral("erro.json"));
    // The ordered type keeps members as inserted; the default json type would sort them and put
    // "message" before "status", which the byte comparison below would catch.
    nlohmann::ordered_json error;
    error["errorCode"] = "404";
    error["status"] = "Erro";
    error["message"] = "URL API não informado.";
    writeJsonFile(json, error);
    EXPECT_EQ(fileBytes(json), QByteArray(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    const auto back = readJsonFile(json);
    EXPECT_EQ(back.begin().key(), "errorCode") << "member order kept when reading";
    EXPECT_EQ(back, error);
}

TEST(OpenWithDesktop, SaysWhyAFileWasNotOpened)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nada.xlsx"));
    // Failure comes back as a text and not as an exception, and the text has to name the path.
    const QString reason = openWithDefaultApplication(missing);
    EXPECT_TRUE(reason.contains(missing)) << reason.toStdString();
}
