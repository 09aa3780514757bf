#pragma once
// The devices of a report: preview pictures, images, a PDF file, a printer. Each takes the prepared
// pages, preparing the report first when it has none.
#include <QImage>
#include <QPicture>
#include <vector>

class QIODevice;
class QPrinter;
class QWidget;

namespace platform::report {

class Report;
struct LaidOutPage;

// A page as a vector picture at 96 dots per inch (its bounding rect is the whole page), for the
// preview and for callers that want a page as a metafile.
QPicture pagePicture(const LaidOutPage& page);
std::vector<QPicture> pagePictures(Report& report);

// A page rendered on a white image; `pageNumber` from 1. 96 dpi gives 794 x 1123 for A4 portrait.
QImage pageImage(Report& report, int pageNumber, double dpi = 96.0);

// Writes every page to a PDF file, replacing it, one page of the report's paper for each prepared page.
// Throws std::runtime_error when it cannot be written.
void writePdf(Report& report, const QString& path);
// The same into a device open for writing, from where it stands (a file created for the PDF).
void writePdf(Report& report, QIODevice& device);

// Prints on `printer` (a named printer, the default one, or a file through setOutputFileName).
// With `showDialog` the print dialog (page range, copies, print to file) runs first through the
// dialog service; false when the user cancelled it. Throws std::runtime_error when the printer
// cannot be started.
bool printReport(Report& report, QPrinter& printer, bool showDialog = false, QWidget* parent = nullptr);

} // namespace platform::report
