#pragma once
// A laid-out report: pages of positioned items, computed before anything is painted, so that
// the page count is known on every page. Every output (preview, printer, PDF, images, text,
// spreadsheet) draws from it, and tests check it instead of pixels.

#include "platform/report/Report.h"

#include <QLineF>

#include <cstdint>
#include <memory>
#include <vector>

namespace report {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, SectionSummary, Empty, Summary, PageFooter };

// How an element draws: the same for every item of the element (a text shrunk to fit gets a
// look of its own), so a long report keeps it once, not in each of its items.
struct Look {
    Style style;
    Format format;
    QColor fill;
    QImage image;
};

// One thing drawn on a page. Coordinates are millimetres from the paper's top-left corner.
struct PageItem {
    enum class Kind : std::uint8_t { Text, Line, Rect, Image };
    // The small members together: a long report holds hundreds of thousands of items.
    Kind kind = Kind::Text;
    bool pageTokens = false; // held {page} or {pages}
    int indent = 0;
    int band = -1;           // index in Document::bands
    int element = -1;        // index of the element in its band
    QRectF rect;             // the box: border, background, image; a line's two ends
    QStringList lines;       // text, already broken into lines
    double textTop = 0;      // where the first line starts
    double lineHeight = 0;
    std::shared_ptr<const Look> look;  // none: the default look
    // What the spreadsheet and the text output take (Element::exported when set): the value
    // unformatted (an amount, a date, a text) and the text whole, before it was broken into
    // lines or shrunk.
    Value value;
    QString whole;
    double lineWidth = 0.2;
    double designTop = 0;    // the element's top in its band as designed (before texts grew)
    // A text that did not fit its box even at the smallest size: how wide its widest line is
    // (mm); 0 when it fits.
    double overflow = 0;

    const Style& style() const { return lookOrDefault().style; }
    const Format& format() const { return lookOrDefault().format; }
    const QColor& fill() const { return lookOrDefault().fill; }
    const QImage& image() const { return lookOrDefault().image; }

    QString text() const { return lines.join(u'\n'); }
    // The rectangle of line i of the text.
    QRectF lineRect(int i) const;

private:
    const Look& lookOrDefault() const;
};

// Where one occurrence of a band went.
struct PlacedBand {
    BandKind kind;
    int level = 0;       // group level (0 outermost)
    int section = -1;
    int page = 0;        // index into Document::pages
    QRectF rect;         // mm on the page, full body width
    int firstRow = -1, lastRow = -1;
    bool repeated = false;   // a header printed again on a following page
    bool continued = false;  // the rest of a band that broke at the end of the previous page
    int occurrence = -1;     // the same for every part of a band that broke over pages
};

// A text the page could not hold as designed: wider than its box at the smallest size, or
// below the page's body (a band taller than a page that could not break). It is printed
// nevertheless; the report says so.
struct Unfit {
    int page = 0;        // from 0
    QString text;
    double needed = 0;   // mm: the text's width, or how far it reaches past the body's bottom
    double room = 0;     // mm: the box's width, or the body's bottom
    bool belowPage = false;

    QString message() const;  // in Portuguese, for the user
};

struct Page {
    std::vector<PageItem> items;

    QStringList texts() const;
    bool contains(const QString& text) const;  // an item whose text is exactly this
    // Items whose text contains the fragment.
    std::vector<const PageItem*> find(const QString& fragment) const;
};

struct Document {
    QString name;
    PageSetup page;
    std::vector<Page> pages;
    std::vector<PlacedBand> bands;
    std::vector<double> columns;  // Report::columns, in mm from the paper's left edge
    std::vector<Unfit> unfit;     // empty when every text is on the page as designed

    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Lays the report out over the data. Throws report::Error for a field, table or parameter
// the data lacks. Needs a QGuiApplication (fonts). A long report's rows have their texts
// measured ahead on that many other threads (none: all on this one; kMeasuringThreadsByMachine:
// up to three, leaving two processors to this thread and the PDF writer's); the pages are the
// same.
constexpr int kMeasuringThreadsByMachine = -1;
Document layout(const Report& report, const Data& data, int measuringThreads = kMeasuringThreadsByMachine);

}  // namespace report
