/*
 * Draws the character grid of a text job with QPainter, for screen pictures and for page printers
 * alike. Cell and page sizes follow from the job's pitch and line spacing and the device's
 * resolution, so both outputs share renderTextPage and have the same layout. The painter's origin
 * is taken as the top left corner of the paper.
 */
#include "platform/report/TextPagePreview.h"

#include "platform/ui/MonospacedFont.h"

#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace platform::report {

// With 80 columns at 10 per inch and 66 lines at 6 per inch the page is 8 by 11 inches. A line
// spacing below 1 counts as 1, which avoids a division by zero.
QSizeF textPageSizeInches(const TextJob& job)
{
    return QSizeF(double(job.columns) / int(job.pitch), double(job.linesPerPage) / std::max(1, job.linesPerInch));
}

// The size is the smaller of 80% of the cell's height and the size at which a character 0.6 as
// wide as the font is high fills the cell. At 96 dpi, 10 characters and 6 lines per inch, that is
// min(12.8, 16) = 12.8 pixels, or 9.6 points.
QFont textPageFont(const TextJob& job, double deviceDpi)
{
    const double cellW = deviceDpi / int(job.pitch);
    const double cellH = deviceDpi / std::max(1, job.linesPerInch);
    QFont font = platform::ui::monospacedFont();
    // In points, so that the size resolves the same way on screens, pictures and printers.
    font.setPointSizeF(std::min(cellH * 0.8, cellW / 0.6) * 72.0 / deviceDpi);
    return font;
}

void renderTextPage(QPainter& painter, const TextJob& job, const TextPage& page, double deviceDpi)
{
    const double cellW = deviceDpi / int(job.pitch);
    const double cellH = deviceDpi / std::max(1, job.linesPerInch);
    const QFont font = textPageFont(job, deviceDpi);
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), textPageSizeInches(job) * deviceDpi), Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // One character per cell, placed by its cell, so columns line up whatever the font's advance.
    for (int l = 1; l <= page.lineCount(); ++l) {
        const QString text = page.line(l);
        for (int c = 0; c < text.size(); ++c) {
            if (text[c] == QLatin1Char(' '))
                continue;
            // The box is two cells wide so that a glyph a little wider than its cell is not
            // clipped; left alignment still starts it at its own column.
            painter.drawText(QRectF(c * cellW, (l - 1) * cellH, cellW * 2, cellH), Qt::AlignLeft | Qt::AlignVCenter,
                             QString(text[c]));
        }
    }
    painter.restore();
}

std::vector<QPicture> textPagePictures(const TextJob& job)
{
    std::vector<QPicture> out;
    const QSizeF size = textPageSizeInches(job) * 96.0;
    for (const TextPage& page : job.pages) {
        QPicture pic;
        QPainter painter(&pic);
        renderTextPage(painter, job, page, 96.0);
        // The painter records into the picture, so it has to end before the picture is moved into
        // the list.
        painter.end();
        pic.setBoundingRect(QRect(QPoint(0, 0), size.toSize()));
        out.push_back(std::move(pic));
    }
    return out;
}

void printTextJob(const TextJob& job, QPrinter& printer)
{
    // Full page puts the origin at the paper's corner instead of the printable area's. This and
    // the page size are set before the painter begins, so that the first page already has them.
    printer.setFullPage(true);
    if (!job.title.isEmpty())
        printer.setDocName(job.title);
    const QSizeF inches = textPageSizeInches(job);
    printer.setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\".")
                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName())
                .toStdString());
    for (size_t i = 0; i < job.pages.size(); ++i) {
        // Beginning the painter has already started the first page, so a new one is asked for only
        // between pages.
        if (i > 0)
            printer.newPage();
        renderTextPage(painter, job, job.pages[i], printer.resolution());
    }
    painter.end();
}

} // namespace platform::report
