#include "platform/report/Measure.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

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

// A line of text shaped at the reference resolution: its width and height in reference dots
// and, once it has been drawn twice, its glyphs; once it has been shaped for another thread,
// its glyphs of the font's own face as plain data (none when it needs another face).
struct Shaped {
    double width = 0;
    double height = 0;
    QList<QGlyphRun> runs;
    bool hasRuns = false;
    bool drawn = false;
    Glyphs glyphs;  // positions from the line's origin
    bool hasGlyphs = false;
    int timesShaped = 0;  // for drawing elsewhere: drawn from its glyphs from the third time, as here
};

// The rectangle in mm in reference dots.
QRectF inDots(const QRectF& rect)
{
    const double k = 1.0 / kMmPerDot;
    return QRectF(rect.left() * k, rect.top() * k, rect.width() * k, rect.height() * k);
}

// Where a line of that size starts in its rectangle (reference dots).
QPointF origin(const QRectF& r, Qt::Alignment align, double width, double height)
{
    double x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    return QPointF(x, r.top() + (r.height() - height) / 2);
}

// The last few thousand values made for their keys, in two generations: when the newer fills
// up it becomes the older, and what is used from the older comes back into the newer, so that
// the memory stays bounded however long the report.
template <class Key, class Value>
class Recent {
public:
    explicit Recent(qsizetype generation) : m_generation(generation) {}

    // The value in the newer generation, taken from the older one when it is there; none when
    // it is in neither.
    Value* find(const Key& key)
    {
        const auto it = m_now.find(key);
        if (it != m_now.end()) return &*it;
        const auto old = m_before.constFind(key);
        if (old == m_before.cend()) return nullptr;
        return &insert(key, Value(*old));  // a copy: making room may drop the older generation
    }

    Value& insert(const Key& key, Value v)
    {
        if (m_now.size() >= m_generation) {
            m_before = std::move(m_now);
            m_now = {};
        }
        return *m_now.insert(key, std::move(v));
    }

private:
    qsizetype m_generation;
    QHash<Key, Value> m_now, m_before;
};

// A paragraph broken into lines of that width (reference dots) in that font.
struct Broken {
    int font;
    double width;
    QString text;

    bool operator==(const Broken&) const = default;
};

size_t qHash(const Broken& b, size_t seed = 0)
{
    return qHashMulti(seed, b.font, b.width, b.text);
}

// A font's number on every thread (the shaped lines number theirs on each).
int fontNumber(const FontKey& key)
{
    static std::mutex mutex;
    static std::map<FontKey, int> numbers;
    std::lock_guard lock(mutex);
    return numbers.try_emplace(key, static_cast<int>(numbers.size())).first->second;
}

// This thread's part in measuring ahead: none, a helper's for a row (what it made for the row
// waits here until the row is done), or the layout's.
struct Sharing {
    Premeasures* measures = nullptr;
    bool helper = false;
    int row = -1;
    struct Line {
        std::pair<int, QString> key;
        double width, height;
    };
    std::vector<Line> lines;
    std::vector<std::pair<Broken, QStringList>> paragraphs;
};

thread_local Sharing sharing;

}  // namespace

// What the helpers made, a slot a row: the slot of a row is the one of the row a window
// before, which the layout is past when a helper may come to this one. Each slot is only
// ever a single helper's (the window is a multiple of the helpers), and the layout reads one
// only after its helper marked it done for the row the layout is at.
struct Premeasures::Store {
    struct Slot {
        std::atomic<int> row{-1};  // the row it holds, when done
        std::vector<Sharing::Line> lines;
        std::vector<std::pair<Broken, QStringList>> paragraphs;
    };

    explicit Store(int window) : made(static_cast<size_t>(window)) {}

    Slot& of(int row) { return made[static_cast<size_t>(row) % made.size()]; }

    std::vector<Slot> made;
    Slot* current = nullptr;  // the layout's row's, when its helper made it in time
};

Premeasures::Premeasures(int window) : store(std::make_unique<Store>(window)) {}
Premeasures::~Premeasures() = default;

void Premeasures::reach(int r)
{
    row = r;
    Store::Slot& slot = store->of(r);
    store->current = slot.row.load(std::memory_order_acquire) == r ? &slot : nullptr;
}

UsingPremeasures::UsingPremeasures(Premeasures& measures, bool helper)
{
    sharing = {&measures, helper, -1, {}, {}};
}

UsingPremeasures::~UsingPremeasures()
{
    setRow(-1);
    sharing = {};
}

void UsingPremeasures::setRow(int row)
{
    if (sharing.row >= 0) {
        Premeasures::Store::Slot& slot = sharing.measures->store->of(sharing.row);
        slot.lines = std::move(sharing.lines);
        slot.paragraphs = std::move(sharing.paragraphs);
        slot.row.store(sharing.row, std::memory_order_release);
    }
    sharing.lines.clear();
    sharing.paragraphs.clear();
    sharing.row = row;
}

namespace {

// The lines shaped and the paragraphs broken lately. A report prints the same texts over and
// over (captions, headers and footers on every page, dates, repeated amounts and names, the
// history of a commitment on each of its events), and every line is measured when the report
// is laid out and shaped again when it is drawn. This keeps the last few thousand lines, their
// glyphs once they have been drawn twice (most texts of a long report are drawn once: keeping
// their glyphs would cost more than it saves), and the last paragraphs that took more than a
// line. One per thread: fonts and layouts belong to the thread that made them.
class ShapedLines {
public:
    double width(const QFont& f, const QString& text)
    {
        const int id = fontId(f);
        const Key key{id, text};
        const Shaped* s = m_lines.find(key);
        if (!s) {
            if (const Premeasures::Store::Slot* slot = layoutsSlot()) {
                for (const Sharing::Line& l : slot->lines) {
                    if (l.key.first != m_numbers[static_cast<size_t>(id)] || l.key.second != text) continue;
                    Shaped m;
                    m.width = l.width;
                    m.height = l.height;
                    return m_lines.insert(key, std::move(m)).width;
                }
            }
            QTextLayout layout(text, m_atReference[static_cast<size_t>(id)], reference());
            s = &m_lines.insert(key, measured(oneLine(layout)));
        }
        // A helper hands over also what it had already: the layout may have let it go.
        if (sharing.helper && sharing.row >= 0) sharing.lines.push_back({{m_numbers[static_cast<size_t>(id)], text}, s->width, s->height});
        return s->width;
    }

    // Draws the line in the rectangle (reference dots).
    void draw(QPainter& painter, const QRectF& r, Qt::Alignment align, const QFont& f, const QString& text)
    {
        const int id = fontId(f);
        const Key key{id, text};
        Shaped* s = m_lines.find(key);
        if (s && s->hasRuns) {
            const QPointF at = origin(r, align, s->width, s->height);
            for (const QGlyphRun& run : s->runs) painter.drawGlyphRun(at, run);
            return;
        }
        QTextLayout layout(text, m_atReference[static_cast<size_t>(id)], reference());
        // Keeps the glyphs shaped for the line: without it, ending the layout drops them and
        // drawing shapes the whole text again.
        layout.setCacheEnabled(true);
        Shaped m = measured(oneLine(layout));
        const QPointF at = origin(r, align, m.width, m.height);
        layout.draw(&painter, at);
        if (s && s->drawn) {
            m.runs = layout.glyphRuns();
            m.hasRuns = true;
        }
        m.drawn = true;
        m_lines.insert(key, std::move(m));
    }

    // Appends the line's glyphs where they go in the rectangle (reference dots); false when it
    // needs a face other than the font's own.
    bool shape(Glyphs& out, const QRectF& r, Qt::Alignment align, const QFont& f, const QString& text)
    {
        const int id = fontId(f);
        const Key key{id, text};
        Shaped* s = m_lines.find(key);
        if (!s || !s->hasGlyphs) {
            QTextLayout layout(text, m_atReference[static_cast<size_t>(id)], reference());
            layout.setCacheEnabled(true);
            Shaped m = measured(oneLine(layout));
            m.hasGlyphs = true;
            const QRawFont& own = ownFace(id);
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (std::all_of(runs.begin(), runs.end(), [&](const QGlyphRun& run) { return run.rawFont() == own && run.flags() == QGlyphRun::GlyphRunFlags(); })) {
                for (const QGlyphRun& run : runs) {
                    m.glyphs.indexes += run.glyphIndexes();
                    m.glyphs.positions += run.positions();
                }
            }
            if (s) {  // measured or drawn here before: what it keeps stays
                s->glyphs = std::move(m.glyphs);
                s->hasGlyphs = true;
            } else {
                s = &m_lines.insert(key, std::move(m));
            }
        }
        if (s->glyphs.isEmpty()) return false;
        // Where draw() puts the glyphs: the text layout starts a line at its origin cut to
        // the 1/64 of a dot its positions are in; glyphs kept from before start at the origin
        // itself (the painter cuts each glyph's place).
        const QPointF at = origin(r, align, s->width, s->height);
        const QPointF start = s->timesShaped >= 2 ? at : onGlyphGrid(at);
        ++s->timesShaped;
        out.indexes += s->glyphs.indexes;
        for (const QPointF& p : s->glyphs.positions) out.positions.append(start + p);
        return true;
    }

    // The font's own face at the reference resolution, on this thread.
    const QRawFont& ownFace(const QFont& f) { return ownFace(fontId(f)); }

    // The height of a line in the font (mm).
    double lineHeight(const QFont& f)
    {
        const int id = fontId(f);
        double& height = m_heights[static_cast<size_t>(id)];
        if (height < 0) height = QFontMetricsF(f, reference()).lineSpacing() * kMmPerDot;
        return height;
    }

    // A width the paragraph surely prints wider than (reference dots): its ASCII characters
    // at half the narrowest advance among them, the others at none.
    double leastWidth(const QFont& f, const QString& paragraph)
    {
        const int id = fontId(f);
        double& narrowest = m_narrowest[static_cast<size_t>(id)];
        if (narrowest < 0) {
            const QFontMetricsF metrics(m_atReference[static_cast<size_t>(id)], reference());
            narrowest = metrics.horizontalAdvance(QChar(u' '));
            for (char16_t c = 0x21; c < 0x7F; ++c) narrowest = std::min(narrowest, metrics.horizontalAdvance(QChar(c)));
        }
        const auto ascii = std::count_if(paragraph.begin(), paragraph.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
        return static_cast<double>(ascii) * narrowest / 2;
    }

    // The paragraph broken at word boundaries (anywhere in a word longer than a line) into
    // lines no wider than the width (reference dots), each without the blanks it broke at.
    QStringList broken(const QFont& f, const QString& paragraph, double width)
    {
        const Broken key{fontId(f), width, paragraph};
        const Broken shared{m_numbers[static_cast<size_t>(key.font)], width, paragraph};
        if (const QStringList* lines = m_paragraphs.find(key)) {
            if (sharing.helper && sharing.row >= 0) sharing.paragraphs.emplace_back(shared, *lines);
            return *lines;
        }
        if (const Premeasures::Store::Slot* slot = layoutsSlot()) {
            for (const auto& [made, lines] : slot->paragraphs)
                if (made == shared) return m_paragraphs.insert(key, lines);
        }
        QStringList out;
        QTextLayout layout(paragraph, m_atReference[static_cast<size_t>(key.font)], reference());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);  // widths that scale with the device (see drawLine)
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);  // the blank the line broke at
            out << piece;
        }
        layout.endLayout();
        if (sharing.helper && sharing.row >= 0) sharing.paragraphs.emplace_back(shared, out);
        return m_paragraphs.insert(key, out);
    }

private:
    using Key = std::pair<int, QString>;

    // What the helpers made for the row the layout is at, on the layout's thread.
    static const Premeasures::Store::Slot* layoutsSlot()
    {
        return sharing.measures && !sharing.helper ? sharing.measures->store->current : nullptr;
    }

    static Shaped measured(const QTextLine& line)
    {
        Shaped s;
        s.width = line.naturalTextWidth();
        s.height = line.height();
        return s;
    }

    const QRawFont& ownFace(int id)
    {
        QRawFont& face = m_faces[static_cast<size_t>(id)];
        if (!face.isValid()) face = QRawFont::fromFont(m_atReference[static_cast<size_t>(id)]);
        return face;
    }

    int fontId(const QFont& f)
    {
        const auto [it, isNew] = m_fonts.try_emplace(keyOf(f), static_cast<int>(m_fonts.size()));
        // The font as a layout at the reference resolution makes it: a layout given it finds
        // its font engine already found instead of looking it up again.
        if (isNew) {
            m_numbers.push_back(fontNumber(it->first));
            m_atReference.emplace_back(f, reference());
            m_narrowest.push_back(-1);
            m_heights.push_back(-1);
            m_faces.emplace_back();
        }
        return it->second;
    }

    std::map<FontKey, int> m_fonts;
    std::vector<QFont> m_atReference;  // by font id
    std::vector<double> m_narrowest;   // by font id: the narrowest advance of an ASCII character, -1 until known
    std::vector<double> m_heights;     // by font id: the line height in mm, -1 until known
    std::vector<QRawFont> m_faces;     // by font id: its own face, invalid until needed
    std::vector<int> m_numbers;        // by font id: its number on every thread
    Recent<Key, Shaped> m_lines{8192};
    Recent<Broken, QStringList> m_paragraphs{1024};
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
    return shapedLines().lineHeight(f);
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
    if (f.underline() || f.strikeOut() || f.overline()) {
        // The line under or through the text as the layout draws it, over the whole line.
        QTextLayout layout(text, f, reference());
        layout.setCacheEnabled(true);
        const QTextLine line = oneLine(layout);
        layout.draw(&painter, origin(inDots(rect), align, line.naturalTextWidth(), line.height()));
        return;
    }
    shapedLines().draw(painter, inDots(rect), align, f, text);
}

bool shapeLine(Glyphs& out, const QRectF& rect, Qt::Alignment align, const QString& text, const QFont& f)
{
    if (text.isEmpty()) return true;
    if (f.underline() || f.strikeOut() || f.overline()) return false;
    return shapedLines().shape(out, inDots(rect), align, f, text);
}

void drawGlyphs(QPainter& painter, const Glyphs& glyphs, qsizetype first, qsizetype count, const QFont& f)
{
    if (count <= 0) return;
    QGlyphRun run;
    run.setRawFont(shapedLines().ownFace(f));
    run.setRawData(glyphs.indexes.constData() + first, glyphs.positions.constData() + first, static_cast<int>(count));
    painter.drawGlyphRun(QPointF(), run);
}

QPointF onGlyphGrid(const QPointF& p)
{
    return QPointF(std::trunc(p.x() * 64) / 64, std::trunc(p.y() * 64) / 64);
}

QStringList paragraphs(const QString& text)
{
    return text.contains(u'\n') ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n') : QStringList{text};
}

double textWidth(const QString& line, const QFont& f)
{
    if (line.isEmpty()) return 0;
    return shapedLines().width(f, line) * kMmPerDot;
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
    for (const QString& paragraph : paragraphs(text)) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        // A paragraph that surely takes more than a line goes straight to the line breaker.
        if (plainParagraph(paragraph) && shapedLines().leastWidth(f, paragraph) + em <= widthDots &&
            shapedLines().width(f, paragraph) + em <= widthDots) {
            QString piece = paragraph;
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);  // as a broken line loses it
            out << piece;
            continue;
        }
        out << shapedLines().broken(f, paragraph, widthDots);
    }
    return out;
}

}  // namespace report::detail
