#pragma once
// A report's layout: bands of positioned elements, groups that break on a key, sections over
// tables of data. Positions and sizes are millimetres; a band's x starts at the left margin,
// its y at the band's top. The layout holds no data: Data gives the rows and parameters of a
// run, and report::layout() (Layout.h) turns both into pages.
//
// What a band's elements see (Context): a detail band its row; a group header the group's
// first row; a group footer and a section summary the last row. Sums and counts cover the
// band's rows: the row, the group, the whole section. The report's title and summary see the
// rows of the first section.

#include "platform/report/Data.h"
#include "platform/report/Format.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

namespace report {

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};  // mm

    static PageSetup a4(Orientation o = Orientation::Portrait) { return {Paper::A4, o}; }
    static PageSetup letter(Orientation o = Orientation::Portrait) { return {Paper::Letter, o}; }

    QSizeF paperSize() const;  // mm, as oriented
    double bodyWidth() const { return paperSize().width() - margins.left() - margins.right(); }
    double bodyHeight() const { return paperSize().height() - margins.top() - margins.bottom(); }
};

// The font family every report uses unless told otherwise (Debian's fonts-dejavu-core).
inline const QString kFontFamily = QStringLiteral("DejaVu Sans");

struct Style {
    QString family = kFontFamily;
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor background;               // none when invalid
    Qt::Edges border;                // the sides that get a line
    double borderWidth = 0.2;        // mm
    double padding = 1.0;            // mm between the box and the text, left and right
};

// A style of `pointSize` points, aligned `align`, bold or not; the rest as above.
inline Style styled(double pointSize, Qt::Alignment align, bool bold = false)
{
    Style s;
    s.pointSize = pointSize;
    s.align = align;
    s.bold = bold;
    return s;
}

class Context;

// What a text element prints.
struct Content {
    enum class Kind { Text, Field, Param, Template, Sum, Count, Computed };
    Kind kind = Kind::Text;
    QString name;  // the text, field, parameter or template
    std::function<Value(const Context&)> fn;
};

// Fixed text.
Content text(QString t);
// A field of the band's row.
Content field(QString name);
// A parameter of the run (Data::params).
Content param(QString name);
// Text with {NAME} replaced by the row's field of that name, else the parameter; {count}
// becomes the number of the band's rows, {page} and {pages} the page number and page count.
Content templ(QString t);
// "Página N de M".
Content pageOfPages();
// The exact sum of a field over the band's rows (nulls count zero).
Content sum(QString fieldName);
// How many rows the band covers.
Content count();
// Anything else, computed from the band's rows.
Content computed(std::function<Value(const Context&)> fn);

// The smallest size a text that does not wrap prints at when its box is too narrow for it.
constexpr double kMinPointSize = 5.0;

struct Element {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QRectF rect;        // mm in the band; a line goes from the top-left to the bottom-right corner
    Content content;
    Format format;
    Style style;
    // The box may grow: the text breaks at word boundaries and the band grows to fit its
    // lines. Without it, a text wider than its box prints smaller, down to kMinPointSize; what
    // still does not fit prints as it is and is reported (Document::unfit). Nothing is cut.
    bool wrap = false;
    bool stretch = false;  // reaches the bottom of the band when the band grows
    double lineWidth = 0.2;  // lines and rectangles, mm
    QColor fill;             // rectangles
    QImage image;            // drawn inside the rect, keeping its proportions
    std::function<bool(const Context&)> visible;  // none: always
    // What the spreadsheet and the text output take from this element in place of what it
    // prints (a caption the page breaks over rows of its own, whole on its first row; null
    // on the others). Unset: what it prints.
    std::optional<Content> exported;
    int indent = 0;  // levels by which the spreadsheet and the text output indent the text
};

struct Band {
    double height = 0;  // mm; grows when a text needs more
    std::vector<Element> elements;
    // A band that does not fit on the rest of the page moves to the next one. With
    // keepTogether off it may instead break between two lines of its texts.
    bool keepTogether = true;
    // Goes to the next page together with the band that follows (column and group headers
    // always do).
    bool keepWithNext = false;
    // Detail bands: every other row gets this background.
    QColor alternateBackground;
    std::function<bool(const Context&)> visible;  // none: always

    bool isEmpty() const { return elements.empty() && height <= 0; }

    // Adds elements; the reference returned is good until the next element is added.
    Element& addText(const QRectF& rect, Content content, const Style& style = {}, const Format& format = {});
    Element& addLine(QPointF from, QPointF to, double width = 0.2);
    Element& addRect(const QRectF& rect, double width = 0.2, QColor fill = {});
    Element& addImage(const QRectF& rect, const QImage& image);
};

struct Group {
    QStringList keys;  // a new group starts where any of these fields changes
    Band header;
    Band footer;
    bool keepTogether = false;   // starts on a new page when the whole group fits there but not here
    bool newPage = false;        // every group after the first starts a new page
    bool reprintHeader = false;  // the header repeats on top of each page the group continues on
};

struct Section {
    QString table;              // the name of the table in Data::tables ("" is the main one)
    Band columnHeader;          // at the start, and again on top of every page the section goes on
    std::vector<Group> groups;  // outermost first
    Band detail;                // once per row
    Band summary;               // after the last row (also when there is none)
    Band empty;                 // in place of the rows when the table has none
    bool newPage = false;       // starts on a new page
};

struct Report {
    QString name;   // the document's title (PDF title, spreadsheet sheet)
    PageSetup page;
    Band pageHeader;
    Band pageFooter;
    Band title;     // once, under the page header of the first page
    std::vector<Section> sections;
    Band summary;   // once, after the last section
    // Left edges (mm from the left margin) of the report's columns; the spreadsheet puts a
    // text in the column whose edge is at or left of it. Empty: taken from the pages.
    std::vector<double> columns;

    Section& section(int i = 0);
};

// What the elements of one band occurrence read: its rows, fields and the run's parameters.
class Context {
public:
    Context(const Table* table, int first, int last, int row, const Params* params);

    // The field of the band's row (null when there is none).
    const Value& value(const QString& field) const;
    // The exact sum of a field over the band's rows; integers count, nulls count zero.
    Decimal sum(const QString& field) const;
    qint64 count() const { return m_table && m_first >= 0 ? m_last - m_first + 1 : 0; }
    // A parameter; throws for one the run did not set.
    const Value& param(const QString& name) const;
    bool hasParam(const QString& name) const;

    const Table* table() const { return m_table; }
    int row() const { return m_row; }
    int firstRow() const { return m_first; }
    int lastRow() const { return m_last; }

private:
    const Table* m_table;
    int m_first, m_last, m_row;
    const Params* m_params;
};

}  // namespace report
