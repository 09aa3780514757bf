// Report devices: PDF file, printer (to a file, with and without the dialog step), page pictures and images.
#include "ReportFixtures.h"

#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileDialogs.h"
#include "support/UserSettingsFolder.h"

#include "QStringPrint.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace platform::report;
using report_test::OrdersReport;

namespace {
// Sends reports out as PDF files, through QPrinter, and as QPicture and QImage pages, then judges
// what came out. PDFs are read back by two outside programs, pdfinfo and pdftotext, which have to
// be installed; pictures and images are judged by single pixels. Dialogs are answered by a
// DialogScript, whose answers have to be queued before the call that opens the dialog. The PDFs
// read back lie in a QTemporaryDir, which deletes them at the end of the test. A program that
// cannot start gives empty text, so the expectations that look for words in it fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages count from 1. The same number goes to -f and -l, so the text is that of a single page, and
// the last "-" sends it to standard output, where run() collects it.
QString pdfText(const QString& path, int page)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QString pdfInfo(const QString& path) { return run(QStringLiteral("pdfinfo"), {path}); }

} // namespace

// Checks both the page count and where the page break falls: ALFA has to be on page 1, BETA and
// the totals on page 2. Numbers and dates are looked for as printed, in the Brazilian form.
TEST(ReportDevices, TwoPageReportToPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.pdf"));
    OrdersReport f;
    writePdf(f.report, path); // prepares it

    const QString info = pdfInfo(path);
    // The \n after the 2 keeps a count such as 20 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    const QString page1 = pdfText(path, 1);
    const QString page2 = pdfText(path, 2);
    EXPECT_TRUE(page1.contains(QStringLiteral("Relação de Pedidos"))) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("ALFA LTDA")));
    // Shows that pdfText() really separates the pages. Empty text would pass here too, but not the
    // expectations around it.
    EXPECT_FALSE(page1.contains(QStringLiteral("BETA S.A.")));
    EXPECT_TRUE(page1.contains(QStringLiteral("1.000,50")));
    EXPECT_TRUE(page1.contains(QStringLiteral("05/03/2024 14:30:00")));
    EXPECT_TRUE(page1.contains(QStringLiteral("1 de 2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("BETA S.A.")));
    EXPECT_TRUE(page2.contains(QStringLiteral("TOTAL")));
    EXPECT_TRUE(page2.contains(QStringLiteral("50.637,50")));
    EXPECT_TRUE(page2.contains(QStringLiteral("2 de 2")));

    // Writing again replaces the file; a landscape report gives landscape pages.
    f.report.setOrientation(QPageLayout::Landscape);
    // The orientation changed after the first write had laid the pages out, so they are laid out
    // again before the second write.
    f.report.prepare();
    writePdf(f.report, path);
    // A4 is 297 x 210 mm, and 297 / 25.4 * 72 is about 842 points, 210 mm about 595. The wider
    // side comes first only if the page itself is landscape.
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << pdfInfo(path).toStdString();
}

// A file that cannot be created, and an open file that refuses the bytes (a full disk): neither passes for
// written, and the file is named.
TEST(ReportDevices, PdfThatCannotBeWrittenThrows)
{
    OrdersReport f;
    EXPECT_THROW(writePdf(f.report, QStringLiteral("/nonexistent-folder/x/relatorio.pdf")), std::runtime_error);

    // Linux opens /dev/full like any file, but writes to it fail for lack of space. QFile buffers
    // what it is given, so the failure may show only at a flush, not at the first write.
    QFile cheio(QStringLiteral("/dev/full"));
    ASSERT_TRUE(cheio.open(QIODevice::WriteOnly));
    try {
        writePdf(f.report, cheio);
        // Reached only when writePdf() returns without throwing.
        ADD_FAILURE() << "a full disk passed for written";
    } catch (const std::runtime_error& e) {
        // The message has to carry the path inside double quotes, even though the caller handed
        // over a QFile and not a name.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"/dev/full\""))) << e.what();
    }
}

// Into a file open for writing, which stays open for the caller that created it.
TEST(ReportDevices, PdfIntoAnOpenFile)
{
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("aberto.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    OrdersReport f;
    writePdf(f.report, arquivo);
    EXPECT_TRUE(arquivo.isOpen());
    // Closing flushes what QFile still buffers; pdfinfo and pdftotext are other processes and see
    // only what has reached the file.
    arquivo.close();
    EXPECT_TRUE(pdfInfo(arquivo.fileName()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(pdfText(arquivo.fileName(), 2).contains(QStringLiteral("50.637,50")));
}

// Three prints of one report: without a dialog, with a cancelled dialog, and with a page range
// chosen in it. printReport() returns true when it printed and false when the user cancelled.
TEST(ReportDevices, PrinterToFileWithAndWithoutTheDialog)
{
    QTemporaryDir dir;
    OrdersReport f;

    QPrinter direct(QPrinter::HighResolution);
    // The PDF format makes the test independent of the printers installed on the machine.
    direct.setOutputFormat(QPrinter::PdfFormat);
    direct.setOutputFileName(dir.filePath(QStringLiteral("direct.pdf")));
    EXPECT_TRUE(printReport(f.report, direct));
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("direct.pdf")), 2).contains(QStringLiteral("TOTAL")));

    // The print dialog goes through the dialog service: the user cancels, then chooses page 2 only.
    platform::ui::DialogScript script([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    // Answers are used in the order they are queued: this one goes to the next dialog, the one
    // queued after it to the dialog for the range.
    script.modal(QDialog::Rejected);
    QPrinter cancelled(QPrinter::HighResolution);
    cancelled.setOutputFileName(dir.filePath(QStringLiteral("cancelled.pdf")));
    EXPECT_FALSE(printReport(f.report, cancelled, true));
    // A cancelled print must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cancelled.pdf"))));

    script.modal([&](QDialog& dialog) {
        // printer() is the very QPrinter the dialog was opened for, so what is set here is what
        // the print afterwards has to obey. The cast to a reference throws if another kind of
        // dialog appears.
        QPrinter* p = dynamic_cast<QPrintDialog&>(dialog).printer();
        // The dialog knows the report's length before the user chooses, so the pages are counted
        // before it opens.
        EXPECT_EQ(dynamic_cast<QPrintDialog&>(dialog).maxPage(), 2);
        p->setPrintRange(QPrinter::PageRange);
        p->setFromTo(2, 2);
        p->setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
        return int(QDialog::Accepted);
    });
    // No output file is set here: it comes from the scripted dialog, so range.pdf exists only if
    // the dialog's choices reach the output.
    QPrinter ranged(QPrinter::HighResolution);
    EXPECT_TRUE(printReport(f.report, ranged, true));
    EXPECT_EQ(script.shown().size(), 2);
    // With two dialogs shown and nothing pending, both answers were used.
    EXPECT_EQ(script.pending(), 0);
    const QString path = dir.filePath(QStringLiteral("range.pdf"));
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The file has one page, yet it still reads "2 de 2": a range leaves out pages without
    // numbering the rest anew.
    EXPECT_TRUE(pdfText(path, 1).contains(QStringLiteral("2 de 2")));
}

// Coordinates are pixels at 96 per inch. A4 gives 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 =
// 1122.5, hence 794 x 1123. The margins of 10 and 5 mm give 37.8 and 18.9, hence the offsets 38
// and 19 in the pixels looked at.
TEST(ReportDevices, PagesAsPicturesAndImages)
{
    Report r;
    r.setUnit(Unit::Pixels96);
    r.setMarginsMm(QMarginsF(10, 5, 10, 0));
    Band& band = r.addBand(BandType::Title, QStringLiteral("bandTitulo"), 200);
    Shape& box = band.add<Shape>(QStringLiteral("shCaixa"), QRectF(0, 0, 100, 50));
    box.fill = Qt::black;
    Label& framed = band.addLabel(QStringLiteral("lbMoldura"), QRectF(0, 55, 100, 20), QString());
    // The label has no text, so the line at its left edge is all it can paint.
    framed.frame = Qt::LeftEdge;

    const std::vector<QPicture> pictures = pagePictures(r);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].boundingRect(), QRect(0, 0, 794, 1123));

    // The picture draws in its own colours whatever the pen of the painter it is played on.
    QImage played(794, 1123, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&played);
        // On white paper, anything that took over this pen would vanish.
        painter.setPen(Qt::white);
        painter.drawPicture(0, 0, pictures[0]);
    }
    EXPECT_EQ(QColor(played.pixel(38 + 50, 19 + 25)), QColor(Qt::black)); // inside the box
    // The left margin is 37.8 pixels, so the thin line may land in column 37 or 38. Row 65 is the
    // middle of the label, which spans 55 to 75.
    EXPECT_TRUE(QColor(played.pixel(38, 19 + 65)) == QColor(Qt::black)
                || QColor(played.pixel(37, 19 + 65)) == QColor(Qt::black));

    const QImage image = pageImage(r, 1);
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_EQ(QColor(image.pixel(38 + 50, 19 + 25)), QColor(Qt::black)); // inside the box, after the margins
    // Pixel (10, 10) lies within both margins, so it shows the bare paper.
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white));
    // Pages count from 1 and this report has one, so 2 is the first number past the end.
    EXPECT_THROW(pageImage(r, 2), std::out_of_range);
}

// Bar and QR codes keep their edges when stretched, and a PDF stores them without lossy compression.
TEST(ReportDevices, SharpImagesAreNotSmoothedNorCompressedLossily)
{
    for (const bool sharp : {false, true}) {
        Report r;
        r.setUnit(Unit::Pixels96);
        r.setMargins(QMarginsF(0, 0, 0, 0));
        Band& band = r.addBand(BandType::Title, QStringLiteral("bandTitulo"), 100);
        ImageItem& bars = band.add<ImageItem>(QStringLiteral("imgBarras"), QRectF(0, 0, 150, 50));
        // Three pixels stretched over 150 make bars 50 wide. Smoothing would put greys around x =
        // 50 and x = 100, where black meets white.
        bars.image = QImage(3, 1, QImage::Format_RGB32);
        bars.image.setPixel(0, 0, qRgb(0, 0, 0));
        bars.image.setPixel(1, 0, qRgb(255, 255, 255));
        bars.image.setPixel(2, 0, qRgb(0, 0, 0));
        bars.sharp = sharp;

        const QImage page = pageImage(r, 1);
        bool onlyBlackAndWhite = true;
        for (int x = 0; x < 150; ++x) {
            const QRgb c = page.pixel(x, 25);
            onlyBlackAndWhite &= c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255);
        }
        // Holds in both directions: a sharp image has no greys, and an ordinary one must have
        // some, which proves that the check can see smoothing at all.
        EXPECT_EQ(onlyBlackAndWhite, sharp);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("barras.pdf"));
        writePdf(r, path);
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // DCTDecode is the PDF filter name for JPEG data. It has to be missing for the sharp image
        // and present for the other.
        EXPECT_EQ(pdf.readAll().contains("/DCTDecode"), !sharp);
    }
}

// The print dialog's "..." opens Qt's own file dialog, which lists a file's date and size in the module's
// language like the module's own file dialogs, not in the system's.
TEST(ReportDevices, ThePrintDialogsFileDialogListsInTheModulesLanguage)
{
    const screentest::UserSettingsFolder settings; // Qt's file dialog keeps its state there
    QTemporaryDir dir;
    QFile arquivo(dir.filePath(QStringLiteral("romaneio.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(2048, 'x'));
    // The bytes have to reach the file before its time is set; written at close(), they would
    // change the modification time again.
    arquivo.flush();
    // Day 25 cannot be a month, so the expected text shows plainly whether the day comes first.
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2026, 12, 25), QTime(14, 10)), QFileDevice::FileModificationTime));
    arquivo.close();
    platform::i18n::installQtTranslations();
    platform::ui::listFilesInTheModulesLocale();
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::Portuguese);

    OrdersReport f;
    QString data;
    QString tamanho;
    platform::ui::DialogScript script([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    script.modal([&](QDialog& dialog) {
        // These are object names inside Qt's own print dialog, not part of its public interface,
        // so another Qt may lack them. That is reported as a failure instead of ending in a null
        // pointer.
        auto* impressoras = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* nome = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* procura = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
        if (!impressoras || !nome || !procura) {
            ADD_FAILURE() << "the print dialog has no file printer";
            return int(QDialog::Rejected);
        }
        impressoras->setCurrentIndex(impressoras->count() - 1); // "Print to File (PDF)"
        // The full path makes the file dialog open in the folder that holds romaneio.pdf.
        nome->setText(dir.filePath(QStringLiteral("saida.pdf")));
        // Qt's file dialog runs modally: looked at once its folder is read, then closed.
        QTimer::singleShot(0, [&] {
            // The timer is set before the click because the click does not return while the file
            // dialog is open; the dialog's own event loop runs this. If another window is on top,
            // the texts stay empty and the last expectations fail.
            auto* arquivos = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!arquivos)
                return;
            auto* lista = arquivos->findChild<QTreeView*>(QStringLiteral("treeView"));
            (void)QTest::qWaitFor(
                [&] {
                    // Qt's file model reads folders in the background, so the rows are searched
                    // again until the file shows up or five seconds have passed.
                    const QAbstractItemModel* m = lista->model();
                    for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
                        const QModelIndex i = m->index(r, 0, lista->rootIndex());
                        if (i.data().toString() == QLatin1String("romaneio.pdf")) {
                            // Column 3 holds the modification date and column 1 the size.
                            data = i.siblingAtColumn(3).data().toString();
                            tamanho = i.siblingAtColumn(1).data().toString();
                        }
                    }
                    return !data.isEmpty();
                },
                5000);
            // Closes the dialog whether or not the file was found; otherwise mouseClick() would
            // never return.
            arquivos->reject();
        });
        QTest::mouseClick(procura, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_FALSE(printReport(f.report, printer, true));
    EXPECT_EQ(data, QStringLiteral("25/12/2026 14:10"));
    // 2048 bytes are exactly 2 KiB, so what varies with the language is the decimal comma.
    EXPECT_EQ(tamanho, QStringLiteral("2,00 KiB"));
}
