#pragma once
// Draws laid-out pages on any paint device: printer, PDF writer, image, screen.

#include "platform/report/Layout.h"

class QPainter;

namespace report {

// Paints the page with the paper's top-left corner at the painter's origin, at the given
// device resolution. The device's own resolution sets the font sizes, so paint on a device
// whose logical dpi is `dotsPerMm` * 25.4.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// The page as a white image at the resolution given.
QImage renderPage(const Document& doc, int index, double dpi);

}  // namespace report
