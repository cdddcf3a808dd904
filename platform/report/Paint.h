#pragma once
// Draws laid-out pages on any paint device: printer, PDF writer, image, screen.

#include "platform/report/Layout.h"
#include "platform/report/Measure.h"

class QPainter;

namespace report {

// The lines of a page's texts shaped for painting, on any thread: the PDF writer takes one
// page while the next ones are shaped. The glyphs of every line in the page's order, one
// after another, and for each line how many it has and whether it may be drawn together with
// the line before (see paintPage).
struct ShapedPage {
    struct Line {
        int glyphs = 0;       // -1: a line paintPage shapes itself
        bool exact = false;   // the PDF writer prints where it starts exactly
        bool follows = false; // and the step to it from the glyph before
    };
    detail::Glyphs glyphs;
    std::vector<Line> lines;
};

ShapedPage shapePage(const Page& page);

// Paints the page with the paper's top-left corner at the painter's origin, at the given
// device resolution. The device's own resolution sets the font sizes, so paint on a device
// whose logical dpi is `dotsPerMm` * 25.4. With the page's lines shaped beforehand
// (shapePage), it draws their glyphs, lines of one font and colour together where the PDF
// comes out the same.
void paintPage(QPainter& painter, const Page& page, double dotsPerMm, const ShapedPage* shaped = nullptr);

// The page as a white image at the resolution given.
QImage renderPage(const Document& doc, int index, double dpi);

}  // namespace report
