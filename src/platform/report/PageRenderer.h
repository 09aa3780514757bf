#pragma once
// Draws a prepared page with QPainter on any device: PDF, printer, picture, image.
#include "platform/report/LaidOutPage.h"

class QPainter;

namespace platform::report {

// `deviceDpi` is the device's resolution; fonts are in points and resolve against the same device.
// The page's top-left corner is drawn at the painter's origin.
void renderPage(QPainter& painter, const LaidOutPage& page, double deviceDpi);

} // namespace platform::report
