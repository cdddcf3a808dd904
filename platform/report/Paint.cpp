#include "platform/report/Paint.h"

#include "platform/report/Measure.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

QPen pen(const QColor& color, double widthMm, double dotsPerMm)
{
    QPen p(color);
    p.setWidthF(std::max(std::round(widthMm * dotsPerMm), 1.0));  // whole dots: even lines on screen and paper
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QRectF scaled(const QRectF& r, double k)
{
    return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
}

// Whether the PDF writer prints the number exactly. It places each glyph of a drawing by a
// step from the one before (the first from the drawing's origin), at 1/64 of a dot, printed
// to nine significant digits, the rest cut off: 1234.015625 prints as 1234.01562.
bool printedExactly(double v)
{
    const double whole = std::floor(std::abs(v));
    int digits = 0;
    for (double w = whole; w >= 1; w = std::floor(w / 10)) ++digits;
    if (digits >= 9) return true;
    const double decimals = (std::abs(v) - whole) * std::pow(10.0, 9 - digits);
    return decimals == std::floor(decimals);
}

bool printedExactly(const QPointF& p)
{
    return printedExactly(p.x()) && printedExactly(p.y());
}

// The painter in device dots for boxes, lines and images, or in the reference dots the texts
// were measured in. The transform changes only when the kind of drawing does: every change
// costs the PDF writer a new graphics state.
//
// With the page shaped beforehand, the glyphs of a line wait, and go to the device with the
// lines after it in the same font and colour, until something else is drawn: the PDF writer
// then makes one text object of many lines instead of one of each. A line joins those before
// only where its glyphs land exactly where they would on their own: the lines of a drawing
// all start at positions the writer prints exactly, and so do the steps between them.
class Surface {
public:
    Surface(QPainter& painter, double dotsPerMm, const ShapedPage* shaped)
        : m_painter(painter), m_device(painter.worldTransform()), m_text(detail::textTransform(m_device, dotsPerMm)), m_shaped(shaped)
    {
    }
    QPainter& device()
    {
        flush();
        return use(false);
    }
    QPainter& text()
    {
        flush();
        return use(true);
    }
    bool shaped() const { return m_shaped; }

    // The next line of the shaped page, in the font and colour; false when the page left it
    // for the painter to shape.
    bool takeLine(const QFont& font, const QColor& color)
    {
        const ShapedPage::Line& line = m_shaped->lines[m_line++];
        if (line.glyphs < 0) return false;
        if (line.glyphs == 0) return true;
        if (m_pending > 0 && !(m_exact && line.exact && line.follows && color == m_color && font == m_font)) flush();
        if (m_pending == 0) {
            m_font = font;
            m_color = color;
            m_exact = line.exact;
        }
        m_pending += line.glyphs;
        return true;
    }

private:
    QPainter& use(bool text)
    {
        if (text != m_inText) {
            m_painter.setWorldTransform(text ? m_text : m_device);
            m_inText = text;
        }
        return m_painter;
    }

    void flush()
    {
        if (m_pending == 0) return;
        QPainter& painter = use(true);
        painter.setPen(m_color);
        detail::drawGlyphs(painter, m_shaped->glyphs, m_drawn, m_pending, m_font);
        m_drawn += m_pending;
        m_pending = 0;
    }

    QPainter& m_painter;
    const QTransform m_device, m_text;
    bool m_inText = false;
    const ShapedPage* m_shaped;
    size_t m_line = 0;    // the next line of the shaped page
    qsizetype m_drawn = 0;  // its glyphs drawn
    qsizetype m_pending = 0;  // and those waiting after them, in this font and colour
    bool m_exact = false;     // the first of those starts where the writer prints exactly
    QFont m_font;
    QColor m_color;
};

bool blank(const PageItem& item)
{
    return std::all_of(item.lines.begin(), item.lines.end(), [](const QString& l) { return l.isEmpty(); });
}

void paintText(Surface& surface, const PageItem& item, double k)
{
    const QRectF box = scaled(item.rect, k);
    if (item.style().background.isValid()) surface.device().fillRect(box, item.style().background);
    if (item.style().border) {
        QPainter& painter = surface.device();
        painter.setPen(pen(Qt::black, item.style().borderWidth, k));
        if (item.style().border & Qt::TopEdge) painter.drawLine(box.topLeft(), box.topRight());
        if (item.style().border & Qt::BottomEdge) painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (item.style().border & Qt::LeftEdge) painter.drawLine(box.topLeft(), box.bottomLeft());
        if (item.style().border & Qt::RightEdge) painter.drawLine(box.topRight(), box.bottomRight());
    }
    if (blank(item)) return;
    const QFont font = detail::font(item.style());
    for (int i = 0; i < item.lines.size(); ++i) {
        if (surface.shaped() && surface.takeLine(font, item.style().color)) continue;
        QPainter& painter = surface.text();
        painter.setPen(item.style().color);
        detail::drawLine(painter, item.lineRect(i), item.style().align, item.lines[i], font);
    }
}

}  // namespace

ShapedPage shapePage(const Page& page)
{
    ShapedPage out;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text || blank(item)) continue;
        const QFont font = detail::font(item.style());
        for (int i = 0; i < item.lines.size(); ++i) {
            const qsizetype before = out.glyphs.indexes.size();
            ShapedPage::Line line;
            if (!detail::shapeLine(out.glyphs, item.lineRect(i), item.style().align, item.lines[i], font)) {
                line.glyphs = -1;
            } else if (out.glyphs.indexes.size() > before) {
                line.glyphs = static_cast<int>(out.glyphs.indexes.size() - before);
                const QPointF start = detail::onGlyphGrid(out.glyphs.positions[before]);
                line.exact = printedExactly(start);
                line.follows = before > 0 && printedExactly(start - detail::onGlyphGrid(out.glyphs.positions[before - 1]));
            }
            out.lines.push_back(line);
        }
    }
    return out;
}

void paintPage(QPainter& painter, const Page& page, double k, const ShapedPage* shaped)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Surface surface(painter, k, shaped);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text:
            painter.setRenderHint(QPainter::Antialiasing, false);
            paintText(surface, item, k);
            break;
        case PageItem::Kind::Line:
            painter.setRenderHint(QPainter::Antialiasing, false);
            surface.device().setPen(pen(Qt::black, item.lineWidth, k));
            surface.device().drawLine(item.rect.topLeft() * k, item.rect.bottomRight() * k);
            break;
        case PageItem::Kind::Rect: {
            const QRectF box = scaled(item.rect, k);
            if (item.fill().isValid()) surface.device().fillRect(box, item.fill());
            if (item.lineWidth > 0) {
                painter.setRenderHint(QPainter::Antialiasing, false);
                surface.device().setPen(pen(Qt::black, item.lineWidth, k));
                surface.device().setBrush(Qt::NoBrush);
                surface.device().drawRect(box);
            }
            break;
        }
        case PageItem::Kind::Image: {
            if (item.image().isNull()) break;
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QRectF box = scaled(item.rect, k);
            QSizeF size = QSizeF(item.image().size()).scaled(box.size(), Qt::KeepAspectRatio);
            QRectF target(box.topLeft(), size);
            target.moveCenter(box.center());
            surface.device().drawImage(target, item.image());
            break;
        }
        }
    }
    surface.device();  // what waits goes to the device before the page is done
    painter.restore();
}

QImage renderPage(const Document& doc, int index, double dpi)
{
    const QSizeF paper = doc.page.paperSize();
    const double k = dpi / 25.4;
    QImage image(qRound(paper.width() * k), qRound(paper.height() * k), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc.pages.at(static_cast<size_t>(index)), k);
    return image;
}

}  // namespace report
