#include "platform/report/Paint.h"

#include "platform/report/Measure.h"

#include <QPainter>

#include <algorithm>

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

// The painter in device dots for boxes, lines and images, or in the reference dots the texts
// were measured in. The transform changes only when the kind of drawing does: every change
// costs the PDF writer a new graphics state.
class Surface {
public:
    Surface(QPainter& painter, double dotsPerMm)
        : m_painter(painter), m_device(painter.worldTransform()), m_text(detail::textTransform(m_device, dotsPerMm))
    {
    }
    QPainter& device() { return use(false); }
    QPainter& text() { return use(true); }

private:
    QPainter& use(bool text)
    {
        if (text != m_inText) {
            m_painter.setWorldTransform(text ? m_text : m_device);
            m_inText = text;
        }
        return m_painter;
    }

    QPainter& m_painter;
    const QTransform m_device, m_text;
    bool m_inText = false;
};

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
    if (std::all_of(item.lines.begin(), item.lines.end(), [](const QString& l) { return l.isEmpty(); })) return;
    const QFont font = detail::font(item.style());
    QPainter& painter = surface.text();
    painter.setPen(item.style().color);
    for (int i = 0; i < item.lines.size(); ++i) detail::drawLine(painter, item.lineRect(i), item.style().align, item.lines[i], font);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double k)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Surface surface(painter, k);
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
