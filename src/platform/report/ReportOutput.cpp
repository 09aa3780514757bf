/*
 * Sends the laid-out pages of a report to pictures, images, PDF files and printers. The functions
 * that take a Report get its pages through preparedPages, and renderPage draws them at the
 * resolution of the target. Pages already laid out are drawn as they stand, so after changing a
 * report call prepare or clearPages first. A PDF or printer that cannot be started gives a
 * std::runtime_error with a message in Portuguese.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace platform::report {

namespace {

// The reference is to the report's own vector, so the report must not be prepared or cleared while
// a caller is still drawing.
const std::vector<LaidOutPage>& preparedPages(Report& report)
{
    if (report.pages().empty())
        report.prepare();
    return report.pages();
}

bool runPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return ui::runModal(&dialog) == QDialog::Accepted;
}

// Margins are zero because a laid-out page spans the whole sheet, its own margins included.
QPageLayout layoutOf(const Report& report)
{
    return QPageLayout(QPageSize(report.paper()), report.orientation(), QMarginsF(0, 0, 0, 0));
}

std::runtime_error pdfError(const QString& name)
{
    return std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(name).toStdString());
}

void drawPdf(Report& report, QPdfWriter& writer, const QString& name)
{
    // Preparing comes before the painter begins, so an error from rows or events is thrown before
    // any drawing. The layout must also be set by then, as it sizes the first page.
    const auto& pages = preparedPages(report);
    writer.setPageLayout(layoutOf(report));
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Quillora"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw pdfError(name);
    const double dpi = writer.resolution();
    for (size_t i = 0; i < pages.size(); ++i) {
        // The painter's begin has already opened the first page, so three pages need two calls.
        if (i > 0)
            writer.newPage();
        renderPage(painter, pages[i], dpi);
    }
    if (!painter.end())
        throw pdfError(name);
}

} // namespace

QPicture pagePicture(const LaidOutPage& page)
{
    QPicture picture;
    QPainter painter(&picture);
    // A picture records only the pens that change; starting from none, every pen the page draws with is
    // recorded, and the page draws black on a painter whose pen is not (a preview's viewport).
    painter.setPen(Qt::NoPen);
    renderPage(painter, page, 96.0);
    painter.end();
    // Converts design units to dots: an A4 width of 210 mm gives 210 * 96 / 25.4 = 793.7, so 794,
    // while a report in pixels has k = 1. The rect is set by hand because a picture otherwise
    // reports only the area drawn on.
    const double k = 96.0 / page.unitsPerInch;
    picture.setBoundingRect(QRect(0, 0, qRound(page.size.width() * k), qRound(page.size.height() * k)));
    return picture;
}

std::vector<QPicture> pagePictures(Report& report)
{
    std::vector<QPicture> out;
    for (const LaidOutPage& page : preparedPages(report))
        out.push_back(pagePicture(page));
    return out;
}

QImage pageImage(Report& report, int pageNumber, double dpi)
{
    const auto& pages = preparedPages(report);
    if (pageNumber < 1 || pageNumber > int(pages.size()))
        throw std::out_of_range("report page out of range");
    const LaidOutPage& page = pages[size_t(pageNumber - 1)];
    const double k = dpi / page.unitsPerInch;
    QImage image(qRound(page.size.width() * k), qRound(page.size.height() * k), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, dpi);
    return image;
}

void writePdf(Report& report, const QString& path)
{
    QPdfWriter writer(path);
    drawPdf(report, writer, path);
}

void writePdf(Report& report, QIODevice& device)
{
    auto* file = qobject_cast<QFileDevice*>(&device);
    const QString name = file ? file->fileName() : QString();
    {
        // The inner block destroys the writer before the check below, so that flush comes after
        // everything it wrote.
        QPdfWriter writer(&device);
        drawPdf(report, writer, name);
    }
    // QPdfWriter does not say when the device refused its bytes.
    if (file && (!file->flush() || file->error() != QFileDevice::NoError))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2")
                                     .arg(name, file->errorString())
                                     .toStdString());
}

bool printReport(Report& report, QPrinter& printer, bool showDialog, QWidget* parent)
{
    const auto& pages = preparedPages(report);
    const int count = int(pages.size());
    printer.setPageLayout(layoutOf(report));
    // Puts the origin at the corner of the sheet rather than of the printable area, to match the
    // zero margins.
    printer.setFullPage(true);
    if (!report.title.isEmpty())
        printer.setDocName(report.title);
    if (showDialog) {
        printer.setFromTo(0, 0);
        if (!runPrintDialog(printer, count, parent))
            return false;
    }
    int from = 1, to = count;
    // Also applies to a range already set on the printer when no dialog is shown. Of 10 pages, a
    // range of 8 to 12 prints 8 to 10, and an end of 0 means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\".")
                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())
                .toStdString());
    // Read after the dialog, where the user may have picked another printer.
    const double dpi = printer.resolution();
    for (int n = from; n <= to; ++n) {
        if (n > from)
            printer.newPage();
        renderPage(painter, pages[size_t(n - 1)], dpi);
    }
    painter.end();
    return true;
}

} // namespace platform::report
