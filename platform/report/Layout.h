#pragma once
// A laid-out report: pages of positioned items, computed before anything is painted, so that
// the page count is known on every page. Every output (preview, printer, PDF, images, text,
// spreadsheet) draws from it, and tests check it instead of pixels.

#include "platform/report/Report.h"

#include <QLineF>

#include <vector>

namespace report {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, SectionSummary, Empty, Summary, PageFooter };

// One thing drawn on a page. Coordinates are millimetres from the paper's top-left corner.
struct PageItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;             // the box: border, background, image; a line's two ends
    QStringList lines;       // text, already broken into lines
    double textTop = 0;      // where the first line starts
    double lineHeight = 0;
    Style style;
    Value value;             // what a field or sum printed, unformatted (for the spreadsheet)
    Format format;
    double lineWidth = 0.2;
    QColor fill;
    QImage image;
    int band = -1;           // index in Document::bands
    bool pageTokens = false; // still holds {page} or {pages} (only while laying out)

    QString text() const { return lines.join(u'\n'); }
    // The rectangle of line i of the text.
    QRectF lineRect(int i) const;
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

    int pageCount() const { return static_cast<int>(pages.size()); }
};

// Lays the report out over the data. Throws report::Error for a field, table or parameter
// the data lacks. Needs a QGuiApplication (fonts).
Document layout(const Report& report, const Data& data);

}  // namespace report
