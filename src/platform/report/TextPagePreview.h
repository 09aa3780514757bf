#pragma once
// Text pages drawn: pictures for the screen (96 dpi) and pages for a page printer, the cells in a
// fixed-pitch font.
#include "platform/report/TextPage.h"

#include <QFont>
#include <QPicture>
#include <vector>

class QPainter;
class QPrinter;

namespace platform::report {

QSizeF textPageSizeInches(const TextJob& job);
// The font of the cells on a device of that resolution: monospaced, about as wide as a cell.
QFont textPageFont(const TextJob& job, double deviceDpi);
void renderTextPage(QPainter& painter, const TextJob& job, const TextPage& page, double deviceDpi);
std::vector<QPicture> textPagePictures(const TextJob& job);

// The job drawn on a page printer (the pages as the preview shows them), for printers without a raw
// queue. Throws std::runtime_error when the printer cannot be started.
void printTextJob(const TextJob& job, QPrinter& printer);

} // namespace platform::report
