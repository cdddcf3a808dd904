#include "platform/report/Measure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace report::detail {

namespace {

constexpr double kReferenceDpi = 1200.0;
constexpr double kMmPerDot = 25.4 / kReferenceDpi;

const QPaintDevice* reference()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &image;
}

// Lays the text out as one line, at the reference resolution, with the widths that scale
// with the device.
QTextLine oneLine(QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return line;
}

}  // namespace

QFont font(const Style& style)
{
    QFont f(style.family);
    f.setPointSizeF(style.pointSize);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setUnderline(style.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

double lineHeight(const QFont& f)
{
    return QFontMetricsF(f, reference()).lineSpacing() * kMmPerDot;
}

void drawLine(QPainter& painter, const QRectF& rect, double dotsPerMm, Qt::Alignment align, const QString& text, const QFont& f)
{
    // The font engine sizes glyphs in whole pixels, so a line laid out at 96 dpi can come out 3 %
    // wider than at 1200. Every line is therefore laid out at the reference resolution, where it
    // was measured, and the painter scales it to the device.
    QTextLayout layout(text, f, reference());
    // Keeps the glyphs shaped for the line: without it, ending the layout drops them and the
    // draw below shapes the whole text again.
    layout.setCacheEnabled(true);
    const QTextLine line = oneLine(layout);
    const double k = 1.0 / kMmPerDot;  // reference dots per mm
    const QRectF r(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
    const double w = line.naturalTextWidth();
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - w;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - w) / 2;
    painter.save();
    painter.scale(dotsPerMm * kMmPerDot, dotsPerMm * kMmPerDot);
    layout.draw(&painter, QPointF(x, r.top() + (r.height() - line.height()) / 2));
    painter.restore();
}

double textWidth(const QString& line, const QFont& f)
{
    if (line.isEmpty()) return 0;
    QTextLayout layout(line, f, reference());
    return oneLine(layout).naturalTextWidth() * kMmPerDot;
}

double textRoom(const Style& style, double boxWidth)
{
    return boxWidth - 2 * style.padding - 0.2;
}

QStringList wrap(const QString& text, const QFont& f, double width)
{
    QStringList out;
    const double widthDots = std::max(width, 0.5) / kMmPerDot;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, f, reference());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);  // widths that scale with the device (see drawLine)
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthDots);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);  // the blank the line broke at
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

}  // namespace report::detail
