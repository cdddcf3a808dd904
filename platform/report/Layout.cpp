/*
 * Turns a report design and its data into a Document of pages. Paginator walks the title, then
 * each section's column header, grouped detail rows, group headers and footers and section
 * summary, then the report summary. It builds each band occurrence with instantiate and places it
 * at a cursor that runs between the page header and the fixed footer top. A band taller than the
 * room left is cut between text lines by cutPoint and splitAt, and chained header bands move to
 * the next page with the band that did not fit. Page tokens are numbered only once every page
 * exists, and optional Premeasuring threads walk the detail rows ahead of the layout.
 */
#include "platform/report/Layout.h"

#include "platform/report/Errors.h"
#include "platform/report/Measure.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace report {

const Look& PageItem::lookOrDefault() const
{
    // Items without a look of their own all share this one default Look, so callers always get a
    // reference.
    static const Look none;
    return look ? *look : none;
}

QRectF PageItem::lineRect(int i) const
{
    // Line i starts at textTop + i * lineHeight and is inset by the padding on both sides; for
    // example, rect left 10, width 50 and padding 1 give x 11 and width 48.
    const double padding = style().padding;
    return QRectF(rect.left() + padding, textTop + i * lineHeight, rect.width() - 2 * padding, lineHeight);
}

QStringList Page::texts() const
{
    // Texts with no lines (an empty value) are left out, so the list does not follow the item
    // indices.
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && !item.lines.isEmpty()) out << item.text();
    return out;
}

bool Page::contains(const QString& t) const
{
    // Matches a whole text exactly; find below is the search by fragment.
    return texts().contains(t);
}

QString Unfit::message() const
{
    // simplified folds the whitespace, so a text kept on several lines reads as one in the
    // message; page is zero-based, hence the + 1.
    const QString t = text.simplified();
    if (belowPage)
        return QStringLiteral("Página %1: o texto \"%2\" passou do fim da página.").arg(page + 1).arg(t);
    // The width needed and the room are both given in mm, with one decimal.
    return QStringLiteral("Página %1: o texto \"%2\" não coube na sua caixa, nem em letra menor (precisa de %3 mm, tem %4 mm).")
        .arg(page + 1)
        .arg(t)
        .arg(QString::number(needed, 'f', 1), QString::number(room, 'f', 1));
}

std::vector<const PageItem*> Page::find(const QString& fragment) const
{
    // The pointers point into items and stay valid only while that list is not changed.
    std::vector<const PageItem*> out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text && item.text().contains(fragment)) out.push_back(&item);
    return out;
}

namespace {

// A tolerance in mm, so that rounding noise never counts as overlapping, overflowing or not
// fitting.
constexpr double kEps = 0.01;
constexpr int kRowsToMeasureAhead = 400;  // fewer rows are laid out sooner than helpers start
constexpr double kVPad = 0.3;  // mm above and below the lines of a text that grows

// One occurrence of a band, ready to be put on a page: x on the paper, y from the band's top.
struct Instance {
    BandKind kind = BandKind::Detail;
    // Group depth: a group header or footer uses its group's index, and a detail uses the number
    // of groups.
    int level = 0;
    int section = -1;
    // A running number that Paginator::make gives; it stays -1 for an empty or hidden occurrence.
    int occurrence = -1;
    double height = 0;
    std::vector<PageItem> items;
    // When true, the band goes whole to the next page rather than being split, unless it already
    // stands on a fresh page.
    bool keepTogether = true;
    bool keepWithNext = false;
    // The row range of the context it was made with; -1 when there is no table.
    int firstRow = -1, lastRow = -1;
    // Set on column and group headers reprinted under the header of a new page.
    bool repeated = false;
    // Set on the part of a split band that goes on to the next page.
    bool continued = false;
};

const QRegularExpression& tokenPattern()
{
    thread_local const QRegularExpression re(QStringLiteral("\\{([^{}]+)\\}"));  // one per thread: the helpers expand templates too
    return re;
}

// A column of the context's table comes before "count", so a column named count prints its value.
// Anything else is read as a parameter. For example, "{page} de {pages}" comes back unchanged,
// with pageTokens set.
QString expandTemplate(const QString& t, const Context& ctx, bool& pageTokens)
{
    QString out;
    qsizetype last = 0;
    auto it = tokenPattern().globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the literal text between the previous token and this one.
        out += t.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (name == u"page" || name == u"pages") {
            pageTokens = true;
            out += m.captured(0);
        } else if (ctx.table() && ctx.table()->hasColumn(name)) {
            out += toText(ctx.value(name));
        } else if (name == u"count") {
            out += QString::number(ctx.count());
        } else {
            out += toText(ctx.param(name));
        }
    }
    // The text after the last token (the whole string when there is none).
    out += t.mid(last);
    return out;
}

// The text of the content, and its value unformatted in `raw`.
QString evaluate(const Content& c, const Format& format, const Context& ctx, Value& raw, bool& pageTokens)
{
    // Only Template can set pageTokens. Text and Template results are never passed through the
    // format; every other kind is.
    switch (c.kind) {
    case Content::Kind::Text:
        raw = c.name;
        return c.name;
    case Content::Kind::Field:
        raw = ctx.value(c.name);
        return format.apply(raw);
    case Content::Kind::Param:
        raw = ctx.param(c.name);
        return format.apply(raw);
    case Content::Kind::Template: {
        const QString t = expandTemplate(c.name, ctx, pageTokens);
        raw = t;
        return t;
    }
    case Content::Kind::Sum:
        raw = ctx.sum(c.name);
        return format.apply(raw);
    case Content::Kind::Count:
        raw = ctx.count();
        return format.apply(raw);
    case Content::Kind::Computed:
        // A computed content with no function yields a null Value, which the format prints as
        // nothing.
        raw = c.fn ? c.fn(ctx) : Value();
        return format.apply(raw);
    }
    return {};
}

// How wide the widest line prints; page tokens count as three digits.
double widest(const QStringList& lines, const QFont& f, bool pageTokens)
{
    double w = 0;
    for (const QString& line : lines) {
        QString l = line;
        // The text is measured now, before the pages are known, so each token is measured as if it
        // held a number of three digits.
        if (pageTokens) l.replace(QStringLiteral("{pages}"), QStringLiteral("000")).replace(QStringLiteral("{page}"), QStringLiteral("000"));
        w = std::max(w, detail::textWidth(l, f));
    }
    return w;
}

// Makes the style's size small enough for the lines to fit the room, down to kMinPointSize;
// returns how wide the widest line then prints.
double shrinkToFit(const QStringList& lines, Style& style, double room, bool pageTokens)
{
    double w = widest(lines, detail::font(style), pageTokens);
    // It already fits, or it cannot get smaller: the width goes back as it is and the size stays
    // unchanged.
    if (w <= room || style.pointSize <= kMinPointSize) return w;
    // The size in proportion first, then down a quarter point at a time (sizes do not scale
    // widths exactly).
    style.pointSize = std::max(kMinPointSize, std::floor(style.pointSize * room / w * 4) / 4);
    // The returned width can still exceed the room when the size reaches kMinPointSize;
    // instantiate then records it as an overflow.
    for (w = widest(lines, detail::font(style), pageTokens); w > room && style.pointSize > kMinPointSize;
         w = widest(lines, detail::font(style), pageTokens))
        style.pointSize = std::max(kMinPointSize, style.pointSize - 0.25);
    return w;
}

// The look of each element, made once for the whole document: of the element as designed, or
// with its text shrunk to a smaller size.
class Looks {
public:
    std::shared_ptr<const Look> of(const Element& e, double pointSize)
    {
        // The key is the element's address and size, so the report's elements must stay where they
        // are while this map lives; operator[] inserts an empty pointer that is filled on first
        // use.
        std::shared_ptr<const Look>& look = m_looks[{&e, pointSize}];
        if (!look) {
            Look l{e.style, e.format, e.fill, e.image};
            // Only the point size differs from the element as designed.
            l.style.pointSize = pointSize;
            look = std::make_shared<const Look>(std::move(l));
        }
        return look;
    }
    std::shared_ptr<const Look> of(const Element& e) { return of(e, e.style.pointSize); }
    // A plain box filled with the colour.
    std::shared_ptr<const Look> fill(const QColor& color)
    {
        // Only the last colour is kept: consecutive calls for the same colour (every shaded row of
        // a section) share one Look, and a new colour replaces it.
        if (!m_fill || m_fill->fill != color) m_fill = std::make_shared<const Look>(Look{{}, {}, color, {}});
        return m_fill;
    }

private:
    std::map<std::pair<const Element*, double>, std::shared_ptr<const Look>> m_looks;
    std::shared_ptr<const Look> m_fill;
};

// Threads that measure the texts of the detail rows ahead of the layout, each taking every
// n-th row, so that the layout finds them measured: fields and templates, in their boxes'
// fonts and widths (what a row's visibility or a computed value hides, the layout measures
// itself). They stay a window of rows ahead and stop at the first thing they cannot do,
// leaving it to the layout.
class Premeasuring {
public:
    static constexpr int kWindow = 1024;  // rows ahead of the layout, by helper
    static constexpr int kLead = 16;      // rows the helpers leave to a layout that overtook them

    // Premeasures is constructed with kWindow times the thread count, which is how far help lets
    // the helpers run past the layout's row.
    Premeasuring(const Report& report, const Data& data, int threads) : m_report(report), m_data(data), m_measures(kWindow * threads)
    {
        // The threads start here and capture this. Helper i takes the rows i, i + threads, i +
        // 2*threads, and so on, with rows counted across all sections in turn.
        for (int i = 0; i < threads; ++i) m_threads.emplace_back([this, i, threads] { help(i, threads); });
    }
    ~Premeasuring()
    {
        // The flag goes up before joining, so helpers that are waiting for the layout or still
        // looping return; otherwise join could wait for rows the layout never reaches.
        m_stop = true;
        for (std::thread& t : m_threads) t.join();
    }
    Premeasuring(const Premeasuring&) = delete;
    Premeasuring& operator=(const Premeasuring&) = delete;

    detail::Premeasures& measures() { return m_measures; }

private:
    void help(int first, int step)
    {
        // The helpers pass true on the shared Premeasures, while the layout's run passes false on
        // the same object.
        detail::UsingPremeasures using_(m_measures, true);
        try {
            int base = 0;
            for (const Section& s : m_report.sections) {
                const auto table = m_data.tables.constFind(s.table);
                // A missing table ends this helper; Paginator::table throws for it with a message.
                if (table == m_data.tables.cend()) return;
                const int n = table->rowCount();
                // The start keeps each helper on its own residue of the global row number.
                // Example: first 1, step 3, base 5 gives (1 - 2 + 3) % 3 = 2, which is global row
                // 7, and 7 % 3 is 1.
                for (int r = (first - base % step + step) % step; r < n; r += step) {
                    // Polls every millisecond while the row lies a whole window (kWindow * step
                    // rows) beyond m_measures.row.
                    while (base + r >= m_measures.row + kWindow * step) {
                        if (m_stop) return;
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    if (m_stop) return;
                    if (base + r < m_measures.row + kLead) continue;  // the layout is (nearly) there: it measures the row itself
                    // Tells the measures which global row the coming measurements belong to.
                    using_.setRow(base + r);
                    // The row serves as first, last and current row, just as Paginator::detail
                    // builds its context; the detail band is measured whether or not the row will
                    // show.
                    measure(s.detail, Context(&*table, r, r, r, &m_data.params));
                }
                base += n;
            }
        } catch (...) {
            // The layout meets it too, and says what it is.
        }
    }

    // The results are thrown away: only the measuring calls matter, made under the thread's
    // UsingPremeasures.
    static void measure(const Band& band, const Context& ctx)
    {
        for (const Element& e : band.elements) {
            if (e.kind != Element::Kind::Text) continue;
            QString t;
            // Custom formats and the other kinds (parameters, sums, counts, computed values, plain
            // text) leave t empty, so the element is skipped and left to the layout.
            if (e.content.kind == Content::Kind::Field && e.format.kind() != Format::Kind::Custom) {
                t = e.format.apply(ctx.value(e.content.name));
            } else if (e.content.kind == Content::Kind::Template) {
                bool pageTokens = false;
                t = expandTemplate(e.content.name, ctx, pageTokens);
                // The layout measures these with placeholders in place of the tokens, so the
                // expanded text would not match.
                if (pageTokens) continue;
            }
            if (t.isEmpty()) continue;
            const QFont f = detail::font(e.style);
            const double room = detail::textRoom(e.style, e.rect.width());
            if (e.wrap) {
                detail::wrap(t, f, room);
            } else {
                // The same paragraphs that instantiate measures through shrinkToFit, at the
                // design's size.
                for (const QString& line : detail::paragraphs(t)) detail::textWidth(line, f);
            }
        }
    }

    const Report& m_report;
    const Data& m_data;
    detail::Premeasures m_measures;
    std::atomic<bool> m_stop = false;
    std::vector<std::thread> m_threads;  // last: they use the rest
};

// Builds one occurrence of a band. Texts that need more lines than their box holds grow it;
// the band grows by as much, and what lies below a grown text moves down with it.
Instance instantiate(const Band& band, BandKind kind, const Context& ctx, double left, Looks& looks)
{
    // Top and bottom are normalised, because a line's rect can run upward. Growth is how much the
    // element adds below its design, and shift is how far it moves down.
    struct Laid {
        const Element* e;
        PageItem item;
        double top, bottom;   // as designed
        double growth = 0;
        double shift = 0;
    };
    std::vector<Laid> laid;
    for (size_t index = 0; index < band.elements.size(); ++index) {
        const Element& e = band.elements[index];
        // A hidden element leaves no item and pushes nothing below it.
        if (e.visible && !e.visible(ctx)) continue;
        Laid l{&e, {}, std::min(e.rect.top(), e.rect.bottom()), std::max(e.rect.top(), e.rect.bottom())};
        PageItem& item = l.item;
        item.look = looks.of(e);
        item.lineWidth = e.lineWidth;
        // The element's index in band.elements, kept on the item.
        item.element = static_cast<int>(index);
        item.designTop = l.top;
        switch (e.kind) {
        case Element::Kind::Text: {
            item.kind = PageItem::Kind::Text;
            // The exported content replaces only whole and value; the printed lines still come
            // from t, and the exported content's page tokens are not tracked.
            const QString t = evaluate(e.content, e.format, ctx, item.value, item.pageTokens);
            item.whole = t;
            if (e.exported) {
                bool tokens = false;
                item.whole = evaluate(*e.exported, e.format, ctx, item.value, tokens);
            }
            item.indent = e.indent;
            // An empty text keeps no lines, so Page::texts and collectUnfit skip it.
            if (!t.isEmpty()) {
                const double room = detail::textRoom(e.style, e.rect.width());
                if (e.wrap) {
                    item.lines = detail::wrap(t, detail::font(e.style), room);
                } else {
                    // One line shares the text kept whole: a long report holds every page.
                    item.lines = detail::paragraphs(t);
                    Style style = e.style;
                    const double needed = shrinkToFit(item.lines, style, room, item.pageTokens);
                    // A shrunk size gets its own shared Look; the element's design is not changed.
                    if (style.pointSize != e.style.pointSize) item.look = looks.of(e, style.pointSize);
                    // overflow is set only when even kMinPointSize is too wide; collectUnfit
                    // reports it.
                    if (needed > room + kEps) item.overflow = needed;
                }
            }
            // The height comes from the look actually used, so a shrunk text gets shorter lines.
            item.lineHeight = detail::lineHeight(detail::font(item.style()));
            if (e.wrap || item.lines.size() > 1)
                l.growth = std::max(0.0, item.lines.size() * item.lineHeight + 2 * kVPad - e.rect.height());
            break;
        }
        case Element::Kind::Line:
            item.kind = PageItem::Kind::Line;
            break;
        case Element::Kind::Rect:
            item.kind = PageItem::Kind::Rect;
            break;
        case Element::Kind::Image:
            item.kind = PageItem::Kind::Image;
            break;
        }
        laid.push_back(std::move(l));
    }

    std::vector<Laid*> byTop;
    for (Laid& l : laid) byTop.push_back(&l);
    // A stable sort keeps elements with equal tops in their design order.
    std::stable_sort(byTop.begin(), byTop.end(), [](const Laid* a, const Laid* b) { return a->top < b->top; });
    double extra = 0;
    for (size_t i = 0; i < byTop.size(); ++i) {
        Laid& l = *byTop[i];
        // Each element moves by the largest shift plus growth of any element that ends at or above
        // its top, anywhere across the band. Example: A spans 0 to 8 and grows 4.6, so B at 8
        // shifts 4.6, and C at 12 shifts by the larger of A's 4.6 and B's 4.6 plus B's growth.
        for (size_t j = 0; j < i; ++j)
            if (byTop[j]->bottom <= l.top + kEps) l.shift = std::max(l.shift, byTop[j]->shift + byTop[j]->growth);
        extra = std::max(extra, l.shift + l.growth);
    }

    Instance inst;
    inst.kind = kind;
    // The band grows by the lowest element's shift plus growth; in the example above, that is at
    // least 4.6 mm.
    inst.height = band.height + extra;
    inst.keepTogether = band.keepTogether;
    // Column and group headers always chain to what follows, so they are never left alone at the
    // foot of a page.
    inst.keepWithNext = band.keepWithNext || kind == BandKind::ColumnHeader || kind == BandKind::GroupHeader;
    inst.firstRow = ctx.firstRow();
    inst.lastRow = ctx.lastRow();
    for (Laid& l : laid) {
        const Element& e = *l.e;
        PageItem& item = l.item;
        if (e.kind == Element::Kind::Line) {
            QPointF a = e.rect.topLeft(), b = e.rect.bottomRight();
            a.ry() += l.shift;
            b.ry() += l.shift;
            // A stretching line's lower end reaches the band's grown bottom.
            if (e.stretch) (a.y() > b.y() ? a : b).setY(inst.height);
            item.rect = QRectF(a + QPointF(left, 0), b + QPointF(left, 0));
        } else {
            const double top = e.rect.top() + l.shift;
            // A stretched box fills down to the band's bottom; any other box grows only by its own
            // growth.
            const double h = e.stretch ? inst.height - top : e.rect.height() + l.growth;
            item.rect = QRectF(left + e.rect.left(), top, e.rect.width(), h);
        }
        if (item.kind == PageItem::Kind::Text) {
            const double block = item.lines.size() * item.lineHeight;
            // Example: a 5 mm box with one 4 mm line has 1 mm spare, so a top-aligned text starts
            // min(0.3, 0.5) = 0.3 mm down; a grown text with several lines always starts kVPad
            // down.
            if (l.growth > 0 || (e.style.align & Qt::AlignTop))
                item.textTop = item.rect.top() + (item.lines.size() > 1 ? kVPad : std::min(kVPad, (item.rect.height() - block) / 2));
            else if (e.style.align & Qt::AlignBottom)
                item.textTop = item.rect.bottom() - block - std::min(kVPad, (item.rect.height() - block) / 2);
            else
                item.textTop = item.rect.top() + (item.rect.height() - block) / 2;
        }
        inst.items.push_back(std::move(item));
    }
    return inst;
}

double itemTop(const PageItem& i)
{
    // Normalised, because a line item's rect can run upward.
    return std::min(i.rect.top(), i.rect.bottom());
}

double itemBottom(const PageItem& i)
{
    return std::max(i.rect.top(), i.rect.bottom());
}

void moveItem(PageItem& item, double dy)
{
    // textTop moves with the rect, so the lines stay inside their box.
    item.rect.translate(0, dy);
    item.textTop += dy;
}

// The lowest point at or above `avail` where the band can break without cutting a line of
// text or an image in two.
double cutPoint(const Instance& inst, double avail)
{
    // Loops until nothing changes, because raising the cut above one line or image can make it
    // cross another. Example: avail 100 and a line from 98 to 102 give 98; an image from 95 to 99
    // then gives 95, and the items are checked again.
    double cut = avail;
    for (bool changed = true; changed;) {
        changed = false;
        for (const PageItem& item : inst.items) {
            if (item.kind == PageItem::Kind::Text) {
                for (int i = 0; i < item.lines.size(); ++i) {
                    const double top = item.textTop + i * item.lineHeight;
                    if (top < cut - kEps && top + item.lineHeight > cut + kEps) {
                        cut = top;
                        changed = true;
                    }
                }
            } else if (item.kind == PageItem::Kind::Image && itemTop(item) < cut - kEps && itemBottom(item) > cut + kEps) {
                cut = itemTop(item);
                changed = true;
            }
        }
    }
    // 0 means nothing fits above avail, and place then does not split the band.
    return std::max(cut, 0.0);
}

// Breaks the band at `cut`: `inst` keeps what lies above, the rest is returned, shifted up.
Instance splitAt(Instance& inst, double cut)
{
    // The copy keeps kind, level, rows and flags, while the items are rebuilt below.
    Instance rest = inst;
    rest.items.clear();
    rest.continued = true;
    // The rest starts with kVPad of room on top. Example: height 30 cut at 20 leaves a rest of
    // 10.3, and an item at 25 moves to 5.3.
    rest.height = inst.height - cut + kVPad;
    std::vector<PageItem> head;
    const auto toRest = [&](double y) { return y - cut + kVPad; };
    for (PageItem& item : inst.items) {
        const double top = itemTop(item), bottom = itemBottom(item);
        if (bottom <= cut + kEps) {
            head.push_back(std::move(item));
            continue;
        }
        if (top >= cut - kEps) {
            moveItem(item, toRest(0));
            rest.items.push_back(std::move(item));
            continue;
        }
        // Crosses the cut: one part each side.
        PageItem upper = item;
        PageItem lower = item;
        if (item.kind == PageItem::Kind::Line) {
            QPointF a = item.rect.topLeft(), b = item.rect.bottomRight();
            QPointF& lowEnd = a.y() > b.y() ? a : b;
            QPointF& highEnd = a.y() > b.y() ? b : a;
            // The upper piece ends at the cut; the lower one starts at the rest's top, and each
            // keeps the x of its own end.
            upper.rect = QRectF(highEnd, QPointF(lowEnd.x(), cut));
            lower.rect = QRectF(QPointF(highEnd.x(), 0), QPointF(lowEnd.x(), toRest(lowEnd.y())));
        } else {
            upper.rect.setBottom(cut);
            // A crossing box continues from the rest's top, its kVPad included, down to where it
            // ended.
            lower.rect.setTop(0);
            lower.rect.setBottom(toRest(bottom));
        }
        if (item.kind == PageItem::Kind::Text) {
            int k = 0;
            while (k < item.lines.size() && item.textTop + (k + 1) * item.lineHeight <= cut + kEps) ++k;
            upper.lines = item.lines.mid(0, k);
            lower.lines = item.lines.mid(k);
            lower.textTop = toRest(item.textTop + k * item.lineHeight);
        }
        head.push_back(std::move(upper));
        rest.items.push_back(std::move(lower));
    }
    inst.items = std::move(head);
    // The head ends exactly at the cut, so the cursor stays there until the page breaks.
    inst.height = cut;
    return rest;
}

class Paginator {
public:
    Paginator(const Report& report, const Data& data, int measuringThreads) : m_report(report), m_data(data)
    {
        // Only sections whose table exists are counted; a missing one throws later, in table().
        int rows = 0;
        for (const Section& s : report.sections)
            if (const auto t = data.tables.constFind(s.table); t != data.tables.cend()) rows += t->rowCount();
        // By default this is the core count minus 2, kept within 0 to 3: 8 cores give 3 helpers,
        // and 2 cores give none.
        if (measuringThreads == kMeasuringThreadsByMachine) measuringThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 0, 3);
        if (measuringThreads > 0 && rows >= kRowsToMeasureAhead) m_ahead = std::make_unique<Premeasuring>(report, data, measuringThreads);
        const PageSetup& ps = report.page;
        m_left = ps.margins.left();
        m_width = ps.bodyWidth();
        m_top = ps.margins.top();
        m_doc.name = report.name;
        m_doc.page = ps;
        // Columns are given relative to the body, and the document stores them on the paper.
        for (double c : report.columns) m_doc.columns.push_back(c + m_left);
        // Title and summary read the first section's table; a missing table throws here.
        if (!report.sections.empty()) m_mainTable = &table(report.sections.front());
    }

    Document run()
    {
        std::optional<detail::UsingPremeasures> measured;
        // The layout uses the helpers' measures for as long as run lasts.
        if (m_ahead) measured.emplace(m_ahead->measures(), false);
        // Measured once, so every page's body ends above the same footer top; finishPage builds
        // each page's footer again.
        const Instance footer = instantiate(m_report.pageFooter, BandKind::PageFooter, pageContext(), m_left, m_looks);
        m_footerTop = m_report.page.paperSize().height() - m_report.page.margins.bottom() - footer.height;
        m_bottom = m_footerTop;

        startPage();
        // The title goes under the first page's header and, when it is taller than the room
        // left, breaks over the pages like any band.
        place(make(m_report.title, BandKind::Title, mainContext()));
        // Nothing after the title chains back to it.
        m_chain.clear();
        // When the title ends on the first page, the page's content starts below it, so the next
        // band counts as being on a fresh page.
        if (m_doc.pages.size() == 1) m_contentTop = m_y;
        for (size_t s = 0; s < m_report.sections.size(); ++s) runSection(static_cast<int>(s));
        // With no section running, page breaks in the summary reprint no column header (startPage
        // checks m_section).
        m_section = nullptr;
        if (!m_report.summary.isEmpty()) place(make(m_report.summary, BandKind::Summary, mainContext()));
        finishPage();

        // Page numbers are filled in only now that the page count is known, in both the whole text
        // and each printed line.
        const QString pages = QString::number(m_doc.pages.size());
        for (size_t p = 0; p < m_doc.pages.size(); ++p) {
            for (PageItem& item : m_doc.pages[p].items) {
                if (!item.pageTokens) continue;
                const auto numbered = [&](QString& t) {
                    t.replace(QStringLiteral("{page}"), QString::number(p + 1)).replace(QStringLiteral("{pages}"), pages);
                };
                numbered(item.whole);
                for (QString& line : item.lines) numbered(line);
            }
        }
        collectUnfit();
        return std::move(m_doc);
    }

private:
    // A keepWithNext occurrence already placed on the current page, with where its PlacedBand and
    // items start, so breakPage can take them off.
    struct Chained {
        Instance inst;
        size_t band;       // index of its PlacedBand
        size_t firstItem;  // index of its first item on the page
        double top;
    };

    const Table& table(const Section& s) const
    {
        auto it = m_data.tables.constFind(s.table);
        if (it == m_data.tables.cend())
            throw Error(QStringLiteral("O relatório usa a tabela \"%1\", que os dados não têm.").arg(s.table));
        return *it;
    }

    // No table and no rows: only parameters and page tokens resolve.
    Context pageContext() const { return Context(nullptr, -1, -1, -1, &m_data.params); }

    Context mainContext() const
    {
        if (!m_mainTable) return pageContext();
        const int n = m_mainTable->rowCount();
        // Spans every row, with the last as the current one; an empty table gives first -1 and
        // last -1.
        return Context(m_mainTable, n ? 0 : -1, n - 1, n - 1, &m_data.params);
    }

    // Reads the table of the section being laid out.
    Context rangeContext(int first, int last, int row) const { return Context(m_table, first, last, row, &m_data.params); }

    // An occurrence of the band, or one of zero height when the band is empty or hidden.
    Instance make(const Band& band, BandKind kind, const Context& ctx, int level = 0)
    {
        if (band.isEmpty() || (band.visible && !band.visible(ctx))) {
            Instance none;
            none.kind = kind;
            return none;
        }
        Instance inst = instantiate(band, kind, ctx, m_left, m_looks);
        inst.level = level;
        inst.section = m_sectionIndex;
        // Numbers count only shown occurrences, across the whole document, in the order made.
        inst.occurrence = m_occurrences++;
        return inst;
    }

    // Fresh means only headers stand above the cursor, or the chain of waiting headers starts at
    // the content top; that chain cannot move anywhere better, so the band splits instead.
    bool freshPage() const { return (m_chain.empty() ? m_y : m_chain.front().top) <= m_contentTop + kEps; }

    // Puts the occurrence on the current page at y.
    void put(Instance inst, double y)
    {
        // An empty, zero-height occurrence leaves no PlacedBand.
        if (inst.items.empty() && inst.height <= 0) return;
        Page& page = m_doc.pages.back();
        PlacedBand pb{inst.kind, inst.level, inst.section, static_cast<int>(m_doc.pages.size()) - 1,
                      QRectF(m_left, y, m_width, inst.height), inst.firstRow, inst.lastRow, inst.repeated, inst.continued,
                      inst.occurrence};
        const int bandIndex = static_cast<int>(m_doc.bands.size());
        m_doc.bands.push_back(pb);
        for (PageItem& item : inst.items) {
            // Items are relative to the band's top; moving them by y puts them on the page.
            moveItem(item, y);
            item.band = bandIndex;
            page.items.push_back(std::move(item));
        }
    }

    // Puts the occurrence at the cursor and moves the cursor under it.
    void flow(Instance inst)
    {
        if (inst.items.empty() && inst.height <= 0) return;
        // The chain holds consecutive keepWithNext bands; any other band ends it, because it is
        // now placed under them.
        if (inst.keepWithNext) {
            m_chain.push_back({inst, m_doc.bands.size(), m_doc.pages.back().items.size(), m_y});
        } else {
            m_chain.clear();
        }
        const double h = inst.height;
        put(std::move(inst), m_y);
        m_y += h;
    }

    void place(Instance inst)
    {
        if (inst.items.empty() && inst.height <= 0) return;
        for (;;) {
            const double avail = m_bottom - m_y;
            if (inst.height <= avail + kEps) {
                flow(std::move(inst));
                return;
            }
            const bool fresh = freshPage();
            // A band that may split, or any band on a fresh page, is cut at the lowest line that
            // still fits.
            if (!inst.keepTogether || fresh) {
                const double cut = cutPoint(inst, avail);
                if (cut > kEps) {
                    Instance rest = splitAt(inst, cut);
                    inst.keepWithNext = false;  // its rest follows on the next page anyway
                    flow(std::move(inst));
                    breakPage();
                    inst = std::move(rest);
                    continue;
                }
                if (fresh) {  // not even one line fits on an empty page: print it as it is
                    flow(std::move(inst));
                    return;
                }
            }
            // Otherwise the band tries again on the next page, where it is fresh, so the loop ends
            // there at the latest.
            breakPage();
        }
    }

    // Ends the page and starts the next; headers waiting for the band that did not fit go
    // along with it.
    void breakPage()
    {
        std::vector<Chained> moving;
        // Chained headers move only when they do not already start at the content top; at the top
        // they stay, so they cannot move on from page to page.
        if (!m_chain.empty() && m_chain.front().top > m_contentTop + kEps) {
            moving = std::move(m_chain);
            Page& page = m_doc.pages.back();
            // Everything from the chain's first item to the page's end belongs to the chain, since
            // any band flowed after it would have cleared it.
            page.items.erase(page.items.begin() + static_cast<std::ptrdiff_t>(moving.front().firstItem), page.items.end());
            m_doc.bands.erase(m_doc.bands.begin() + static_cast<std::ptrdiff_t>(moving.front().band), m_doc.bands.end());
        }
        bool movingColumnHeader = false;
        // By default every open group's header is reprinted, unless a moving group header limits
        // it.
        int firstMovingGroup = static_cast<int>(m_open.size());
        for (const Chained& c : moving) {
            if (c.inst.kind == BandKind::ColumnHeader) movingColumnHeader = true;
            if (c.inst.kind == BandKind::GroupHeader) firstMovingGroup = std::min(firstMovingGroup, c.inst.level);
        }
        finishPage();
        // A moving column header is not reprinted, since it comes along. Group headers from the
        // first moving level down are left out. Example: with open groups 0 and 1 and a chained
        // header of level 1, only level 0 is reprinted.
        startPage(!movingColumnHeader, firstMovingGroup);
        // The chain flows again from the new page's content top, which rebuilds m_chain.
        for (Chained& c : moving) flow(std::move(c.inst));
    }

    // Every text the page could not hold as designed: too wide for its box at the smallest
    // size, or below the body of the page.
    void collectUnfit()
    {
        // Measured against the paper's bottom margin, not the footer's top.
        const double bottom = m_report.page.paperSize().height() - m_report.page.margins.bottom();
        for (size_t p = 0; p < m_doc.pages.size(); ++p) {
            for (const PageItem& item : m_doc.pages[p].items) {
                if (item.kind != PageItem::Kind::Text || item.lines.isEmpty()) continue;
                if (item.overflow > 0)
                    m_doc.unfit.push_back({static_cast<int>(p), item.text(), item.overflow,
                                           detail::textRoom(item.style(), item.rect.width()), false});
                // The bottom of the last printed line, through lineRect.
                const double last = item.lineRect(static_cast<int>(item.lines.size()) - 1).bottom();
                if (last > bottom + kEps) m_doc.unfit.push_back({static_cast<int>(p), item.text(), last, bottom, true});
            }
        }
    }

    void startPage(bool reprintColumnHeader = false, int reprintGroupsBelow = 0)
    {
        m_doc.pages.emplace_back();
        m_y = m_top;
        Instance header = make(m_report.pageHeader, BandKind::PageHeader, pageContext());
        const double h = header.height;
        put(std::move(header), m_y);
        m_y += h;
        // Reprinted only while a section runs; runSection sets m_section after its own column
        // header is placed.
        if (m_section && reprintColumnHeader) {
            Instance again = make(m_section->columnHeader, BandKind::ColumnHeader, rangeContext(-1, -1, -1));
            again.repeated = true;
            const double ch = again.height;
            put(std::move(again), m_y);
            m_y += ch;
        }
        // Only open groups below the limit that ask for it are reprinted, each over the open
        // group's whole row range, with its first row as the current one.
        for (int level = 0; m_section && level < reprintGroupsBelow && level < static_cast<int>(m_open.size()); ++level) {
            const Group& g = m_section->groups[static_cast<size_t>(level)];
            if (!g.reprintHeader) continue;
            const auto [a, b] = m_open[static_cast<size_t>(level)];
            Instance again = make(g.header, BandKind::GroupHeader, rangeContext(a, b, a), level);
            again.repeated = true;
            const double gh = again.height;
            put(std::move(again), m_y);
            m_y += gh;
        }
        // Reprinted headers start no chain, and the content top lies below all of them.
        m_chain.clear();
        m_contentTop = m_y;
    }

    void finishPage()
    {
        m_chain.clear();
        // The footer goes at the fixed m_footerTop, wherever the cursor ended.
        put(make(m_report.pageFooter, BandKind::PageFooter, pageContext()), m_footerTop);
        // A finished page takes no more items: a long report holds every page until it is
        // written, each without the room its list grew into.
        m_doc.pages.back().items.shrink_to_fit();
    }

    void runSection(int index)
    {
        const Section& s = m_report.sections[static_cast<size_t>(index)];
        m_sectionIndex = index;
        m_section = nullptr;  // no column header reprint before its first print
        // Adds the previous section's rows, matching the base the helpers count by.
        if (index > 0) m_rowBase += m_table->rowCount();
        m_table = &table(s);
        m_open.clear();
        m_detailCount = 0;
        // newPage breaks only when something already stands on the page.
        if (s.newPage && !freshPage()) breakPage();
        place(make(s.columnHeader, BandKind::ColumnHeader, rangeContext(-1, -1, -1)));
        m_section = &s;
        const int n = m_table->rowCount();
        if (n == 0) {
            place(make(s.empty, BandKind::Empty, rangeContext(-1, -1, -1)));
        } else {
            layoutRows(0, 0, n - 1);
        }
        // Over all rows, with the last as the current one; an empty table gives -1s.
        place(make(s.summary, BandKind::SectionSummary, rangeContext(n ? 0 : -1, n - 1, n - 1)));
    }

    bool sameGroup(const Group& g, int a, int b) const
    {
        // Compares the values key by key; a group with no keys puts every row in one run.
        for (const QString& key : g.keys)
            if (!(m_table->value(a, key) == m_table->value(b, key))) return false;
        return true;
    }

    int runEnd(const Group& g, int start, int last) const
    {
        int e = start;
        while (e < last && sameGroup(g, e + 1, start)) ++e;
        return e;
    }

    Instance detail(int row)
    {
        // A detail's level is the number of groups.
        Instance inst = make(m_section->detail, BandKind::Detail, rangeContext(row, row, row), static_cast<int>(m_section->groups.size()));
        if (inst.items.empty()) return inst;  // hidden
        // The count covers only shown details, so hidden rows do not break the alternation. The
        // shade goes first, so it lies under the row's items.
        if (m_section->detail.alternateBackground.isValid() && m_detailCount % 2 == 1) {
            PageItem shade;
            shade.kind = PageItem::Kind::Rect;
            shade.rect = QRectF(m_left, 0, m_width, inst.height);
            shade.look = m_looks.fill(m_section->detail.alternateBackground);
            shade.lineWidth = 0;
            inst.items.insert(inst.items.begin(), shade);
        }
        ++m_detailCount;
        return inst;
    }

    // Builds every band only to add up heights; details are measured without their shade, which
    // adds no height.
    double groupHeight(int level, int a, int b)
    {
        const auto& groups = m_section->groups;
        if (level == static_cast<int>(groups.size())) {
            double h = 0;
            for (int r = a; r <= b; ++r)
                h += make(m_section->detail, BandKind::Detail, rangeContext(r, r, r)).height;
            return h;
        }
        const Group& g = groups[static_cast<size_t>(level)];
        double h = make(g.header, BandKind::GroupHeader, rangeContext(a, b, a)).height +
                   make(g.footer, BandKind::GroupFooter, rangeContext(a, b, b)).height;
        for (int s = a; s <= b;) {
            const int e = level + 1 < static_cast<int>(groups.size()) ? runEnd(groups[static_cast<size_t>(level) + 1], s, b) : b;
            h += groupHeight(level + 1, s, e);
            s = e + 1;
        }
        return h;
    }

    void layoutRows(int level, int a, int b)
    {
        const auto& groups = m_section->groups;
        if (level == static_cast<int>(groups.size())) {
            for (int r = a; r <= b; ++r) {
                // Tells the measures that the layout has reached this global row.
                if (m_ahead) m_ahead->measures().reach(m_rowBase + r);
                place(detail(r));
            }
            return;
        }
        const Group& g = groups[static_cast<size_t>(level)];
        for (int s = a; s <= b;) {
            const int e = runEnd(g, s, b);
            // A new page starts before every group except the first in its parent's range.
            if (g.newPage && s != a && !freshPage()) {
                breakPage();
            } else if (g.keepTogether && !freshPage()) {
                const double h = groupHeight(level, s, e);
                // Breaks only when the group does not fit the room left but would fit a whole page
                // body; a group taller than that starts where it is.
                if (h > m_bottom - m_y + kEps && h <= m_bottom - m_contentTop + kEps) breakPage();
            }
            place(make(g.header, BandKind::GroupHeader, rangeContext(s, e, s), level));
            // Recorded before the children are laid out, so their page breaks reprint this header.
            m_open.emplace_back(s, e);
            layoutRows(level + 1, s, e);
            // Still open while its footer is placed: a footer pushed onto a new page gets the
            // group's header above it, so the page says which group the totals close.
            place(make(g.footer, BandKind::GroupFooter, rangeContext(s, e, e), level));
            m_open.pop_back();
            s = e + 1;
        }
    }

    const Report& m_report;
    const Data& m_data;
    Document m_doc;
    Looks m_looks;
    double m_left = 0, m_width = 0, m_top = 0, m_bottom = 0, m_footerTop = 0;
    double m_y = 0, m_contentTop = 0;
    std::vector<Chained> m_chain;
    const Table* m_mainTable = nullptr;
    const Table* m_table = nullptr;
    const Section* m_section = nullptr;
    int m_sectionIndex = -1;
    std::vector<std::pair<int, int>> m_open;
    int m_detailCount = 0;
    int m_occurrences = 0;
    int m_rowBase = 0;  // the rows of the sections before
    std::unique_ptr<Premeasuring> m_ahead;
};

}  // namespace

Document layout(const Report& report, const Data& data, int measuringThreads)
{
    // qobject_cast gives null for a plain QCoreApplication or for none, so layout throws before
    // measuring anything.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Relatórios precisam de uma QGuiApplication (as fontes vêm dela)."));
    return Paginator(report, data, measuringThreads).run();
}

}  // namespace report
