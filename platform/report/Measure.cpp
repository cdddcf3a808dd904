#include "platform/report/Measure.h"

#include <QFontMetricsF>
#include <QImage>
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

double textWidth(const QString& text, const QFont& f)
{
    return QFontMetricsF(f, reference()).horizontalAdvance(text) * kMmPerDot;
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
