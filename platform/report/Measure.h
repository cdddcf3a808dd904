#pragma once
// Text measures in millimetres, taken on a fixed 1200 dpi reference so that a layout comes
// out the same on every screen and every device draws the text as it was measured.

#include "platform/report/Report.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QTransform>

#include <atomic>
#include <memory>

class QPainter;

namespace report::detail {

// Lines measured ahead, on helper threads, for the thread that lays a report out: each row's
// texts measured before the layout comes to the row, and what textWidth() and wrap() find
// made for the row the layout is at, the layout does not shape again. Rows are counted over
// every row the layout lays out; a helper comes to a row only when the layout is less than
// `window` rows before it, and the helpers take turns at the rows, the window a multiple of
// how many they are.
class Premeasures {
public:
    explicit Premeasures(int window);
    ~Premeasures();
    Premeasures(const Premeasures&) = delete;
    Premeasures& operator=(const Premeasures&) = delete;

    // The layout comes to the row (on its thread).
    void reach(int row);
    // The row the layout is at.
    std::atomic<int> row{0};

    struct Store;
    const std::unique_ptr<Store> store;
};

// While it lives, this thread's textWidth() and wrap() hand what they measure for the row
// given over to the layout (a helper), or take what the helpers made for the row the layout
// is at (the layout's thread).
class UsingPremeasures {
public:
    UsingPremeasures(Premeasures& measures, bool helper);
    ~UsingPremeasures();
    UsingPremeasures(const UsingPremeasures&) = delete;
    UsingPremeasures& operator=(const UsingPremeasures&) = delete;
    // A helper's: the row it measures now (-1: none); the one before is done.
    void setRow(int row);
};

QFont font(const Style& style);
double lineHeight(const QFont& f);
// The painter's transform for drawLine(): the reference resolution the lines are measured at,
// onto a device of `dotsPerMm` whose own transform is `device`.
QTransform textTransform(const QTransform& device, double dotsPerMm);
// Draws one line of text in the painter's pen, aligned in the rectangle (mm), exactly as wide
// as wrap() measured it: the line never spills out of its box, whatever the device. The
// painter's transform is textTransform()'s.
void drawLine(QPainter& painter, const QRectF& rect, Qt::Alignment align, const QString& text, const QFont& f);
// Glyphs of a font's own face and where each goes (reference dots): lines shaped on one
// thread to be drawn on another, several lines at a time.
struct Glyphs {
    QList<quint32> indexes;
    QList<QPointF> positions;

    bool isEmpty() const { return indexes.isEmpty(); }
};
// Appends the glyphs of the line as drawLine() would draw it in the rectangle (mm); false, and
// nothing appended, when the line needs a face other than the font's own or a line under or
// through it (drawLine() draws it then). Any thread.
bool shapeLine(Glyphs& out, const QRectF& rect, Qt::Alignment align, const QString& text, const QFont& f);
// Where the text layout and the PDF writer place a glyph meant for `p` (reference dots): on the
// grid of 1/64 of a dot, the rest cut off.
QPointF onGlyphGrid(const QPointF& p);
// Draws `count` of the glyphs shapeLine() made, on this thread or another, from the one at
// `first`, in the font and the painter's pen; the painter's transform is textTransform()'s.
void drawGlyphs(QPainter& painter, const Glyphs& glyphs, qsizetype first, qsizetype count, const QFont& f);
// The text's explicit lines, a CR LF one break.
QStringList paragraphs(const QString& text);
// Breaks the text into lines no wider than the width (explicit line breaks kept; a word too
// long for a line is broken inside).
QStringList wrap(const QString& text, const QFont& f, double width);
// How wide one line of text prints (mm), as drawLine() draws it.
double textWidth(const QString& line, const QFont& f);
// The room a box of that width leaves a line of text in that style (mm): the box less its
// padding and a hair, so that a line that fits never touches the box's edge.
double textRoom(const Style& style, double boxWidth);

}  // namespace report::detail
