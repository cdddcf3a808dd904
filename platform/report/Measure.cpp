#include "platform/report/Measure.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <tuple>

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

// What sets how a font shapes a text, as far as this engine makes fonts differ.
using FontKey = std::tuple<QString, double, int, bool, bool, bool, bool, int>;

FontKey keyOf(const QFont& f)
{
    return {f.family(), f.pointSizeF(), f.weight(), f.italic(), f.underline(), f.strikeOut(), f.overline(), f.stretch()};
}

// A line of text shaped once at the reference resolution: its width and height in reference
// dots and, once it has been drawn, its glyphs.
struct Shaped {
    double width = 0;
    double height = 0;
    QList<QGlyphRun> runs;
    bool hasRuns = false;
};

// The lines shaped lately. A report prints the same texts over and over (captions, headers
// and footers on every page, dates, repeated amounts and names), and every line is measured
// when the report is laid out and shaped again when it is drawn; this keeps the last few
// thousand. Two generations: when the newer fills up it becomes the older, and what is used
// from the older comes back into the newer, so that the memory stays bounded however long the
// report. One per thread: fonts and layouts belong to the thread that made them.
class ShapedLines {
public:
    Shaped get(const QFont& f, const QString& text, bool forDrawing)
    {
        const Key key{fontId(f), text};
        auto it = m_now.find(key);
        if (it == m_now.end()) {
            // A copy: making room may drop the older generation.
            if (const auto old = m_before.constFind(key); old != m_before.cend()) it = insert(key, Shaped(*old));
        }
        if (it != m_now.end() && (it->hasRuns || !forDrawing)) return *it;
        return *insert(key, shape(f, text, forDrawing));
    }

private:
    using Key = std::pair<int, QString>;
    static constexpr qsizetype kGeneration = 8192;

    static Shaped shape(const QFont& f, const QString& text, bool withRuns)
    {
        QTextLayout layout(text, f, reference());
        // Keeps the glyphs shaped for the line: without it, ending the layout drops them and
        // taking the glyph runs shapes the whole text again.
        layout.setCacheEnabled(withRuns);
        const QTextLine line = oneLine(layout);
        Shaped s;
        s.width = line.naturalTextWidth();
        s.height = line.height();
        if (withRuns) {
            s.runs = layout.glyphRuns();
            s.hasRuns = true;
        }
        return s;
    }

    QHash<Key, Shaped>::iterator insert(const Key& key, Shaped s)
    {
        if (m_now.size() >= kGeneration) {
            m_before = std::move(m_now);
            m_now = {};
        }
        return m_now.insert(key, std::move(s));
    }

    int fontId(const QFont& f)
    {
        const auto [it, isNew] = m_fonts.try_emplace(keyOf(f), static_cast<int>(m_fonts.size()));
        return it->second;
    }

    std::map<FontKey, int> m_fonts;
    QHash<Key, Shaped> m_now, m_before;
};

ShapedLines& shapedLines()
{
    thread_local ShapedLines lines;
    return lines;
}

}  // namespace

QFont font(const Style& style)
{
    // A font made anew finds its font engine again; a copy of one already made does not.
    thread_local std::map<std::tuple<QString, double, bool, bool, bool>, QFont> made;
    auto [it, isNew] = made.try_emplace({style.family, style.pointSize, style.bold, style.italic, style.underline});
    if (isNew) {
        QFont& f = it->second;
        f = QFont(style.family);
        f.setPointSizeF(style.pointSize);
        f.setBold(style.bold);
        f.setItalic(style.italic);
        f.setUnderline(style.underline);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferOutline);
    }
    return it->second;
}

double lineHeight(const QFont& f)
{
    thread_local std::map<FontKey, double> heights;
    auto [it, isNew] = heights.try_emplace(keyOf(f), 0.0);
    if (isNew) it->second = QFontMetricsF(f, reference()).lineSpacing() * kMmPerDot;
    return it->second;
}

QTransform textTransform(const QTransform& device, double dotsPerMm)
{
    QTransform t = device;
    t.scale(dotsPerMm * kMmPerDot, dotsPerMm * kMmPerDot);
    return t;
}

void drawLine(QPainter& painter, const QRectF& rect, Qt::Alignment align, const QString& text, const QFont& f)
{
    if (text.isEmpty()) return;
    // The font engine sizes glyphs in whole pixels, so a line laid out at 96 dpi can come out 3 %
    // wider than at 1200. Every line is therefore laid out at the reference resolution, where it
    // was measured, and the painter scales it to the device (textTransform).
    const Shaped s = shapedLines().get(f, text, true);
    const double k = 1.0 / kMmPerDot;  // reference dots per mm
    const QRectF r(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - s.width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - s.width) / 2;
    const QPointF at(x, r.top() + (r.height() - s.height) / 2);
    if (f.underline() || f.strikeOut() || f.overline()) {
        // The line under or through the text as the layout draws it, over the whole line.
        QTextLayout layout(text, f, reference());
        layout.setCacheEnabled(true);
        oneLine(layout);
        layout.draw(&painter, at);
        return;
    }
    for (const QGlyphRun& run : s.runs) painter.drawGlyphRun(at, run);
}

double textWidth(const QString& line, const QFont& f)
{
    if (line.isEmpty()) return 0;
    return shapedLines().get(f, line, false).width * kMmPerDot;
}

double textRoom(const Style& style, double boxWidth)
{
    return boxWidth - 2 * style.padding - 0.2;
}

namespace {

// Whether the paragraph holds only characters that lay out on one line the same whether the
// line may wrap or not (no tabs, separators, soft hyphens or other controls).
bool plainParagraph(const QString& paragraph)
{
    return std::all_of(paragraph.begin(), paragraph.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 && u != 0x7F && u != 0xAD && u != 0x2028 && u != 0x2029;
    });
}

}  // namespace

QStringList wrap(const QString& text, const QFont& f, double width)
{
    QStringList out;
    const double widthDots = std::max(width, 0.5) / kMmPerDot;
    // A glyph may reach past its advance (an italic f), and the line breaker counts that
    // overhang: a paragraph narrower than the room by a whole em stays one line for certain.
    const double em = f.pointSizeF() * kReferenceDpi / 72.0;
    const QStringList paragraphs =
        text.contains(u'\n') ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n') : QStringList{text};
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        if (plainParagraph(paragraph) && shapedLines().get(f, paragraph, false).width + em <= widthDots) {
            QString piece = paragraph;
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);  // as a broken line loses it
            out << piece;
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
