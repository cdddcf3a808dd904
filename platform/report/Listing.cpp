/*
 * Turns the columns and options stored by the chained setters into a Report. The setters only keep
 * their arguments and return the builder, so they may come in any order before build(). build()
 * works out each column's box once with columnRects and records their left edges as the report's
 * columns. It then places the page header and footer, the column captions, the detail row, the
 * group bands, the summary and the empty text on those same boxes. captionBand makes the group
 * footers and the totals, which put sums under the total columns; row heights are the font's line
 * height plus kGap.
 */
#include "platform/report/Listing.h"

#include "platform/report/Measure.h"

namespace report {

namespace {

constexpr double kGap = 0.8;  // mm a row adds to its line height

}  // namespace

Listing::Listing(QString title, PageSetup page) : m_title(std::move(title)), m_page(page) {}

Listing& Listing::courtHeader(CourtHeader header)
{
    // The listing's title fills in only when the court block names none; a title given in the
    // header is kept.
    if (header.title.isEmpty()) header.title = m_title;
    m_court = std::move(header);
    return *this;
}

Listing& Listing::headerLine(QString line, Qt::Alignment align, bool bold)
{
    m_header.push_back({std::move(line), align, bold});
    return *this;
}

Listing& Listing::footerLine(QString line)
{
    m_footer = std::move(line);
    return *this;
}

Listing& Listing::columns(std::vector<Column> columns)
{
    m_columns = std::move(columns);
    return *this;
}

Listing& Listing::group(QString field, QString caption, QString footer)
{
    m_groups.push_back({std::move(field), std::move(caption), std::move(footer)});
    return *this;
}

Listing& Listing::captionOver(int first, int last, QString caption)
{
    m_spans.push_back({first, last, std::move(caption)});
    return *this;
}

Listing& Listing::signatures(std::vector<std::pair<QString, QString>> nameAndTitle)
{
    m_signatures = std::move(nameAndTitle);
    return *this;
}

Listing& Listing::totals(QString caption)
{
    m_totals = std::move(caption);
    return *this;
}

Listing& Listing::whenEmpty(QString text)
{
    m_empty = std::move(text);
    return *this;
}

Listing& Listing::fontSize(double points)
{
    m_pointSize = points;
    return *this;
}

Listing& Listing::shading(QColor everyOtherRow)
{
    m_shade = everyOtherRow;
    return *this;
}

std::vector<QRectF> Listing::columnRects(double rowHeight) const
{
    const double total = m_page.bodyWidth();
    double fixed = 0;
    int shared = 0;
    for (const Column& c : m_columns) {
        if (c.width > 0)
            fixed += c.width;
        else
            ++shared;
    }
    // Columns with a width above 0 keep it; the rest share what is left equally, but never below
    // 10 mm, so the row can run past the body. Example: body 180, fixed 20 + 28 leaves 132 for one
    // shared column; fixed 175 with two shared gives each 10, not 2.5, and the row is 195 wide.
    const double share = shared ? std::max((total - fixed) / shared, 10.0) : 0;
    std::vector<QRectF> rects;
    double x = 0;
    for (const Column& c : m_columns) {
        const double w = c.width > 0 ? c.width : share;
        rects.emplace_back(x, 0, w, rowHeight);
        x += w;
    }
    return rects;
}

// A caption over the columns before the first total column, then the sums of the totals.
Band Listing::captionBand(const QString& caption, const Style& style, bool withSums, double width, bool topLine) const
{
    const double rowH = detail::lineHeight(detail::font(style)) + kGap;
    const auto rects = columnRects(rowH);
    Band band;
    band.height = rowH + 1.0;
    double captionWidth = width;
    double sumsLeft = width;
    if (withSums) {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (!m_columns[i].total) continue;
            // The caption ends where the leftmost total column begins. Example: widths 20, 132, 28
            // put the sum at 152, so the caption takes 0..152 and the top rule runs from 152 to
            // 180.
            captionWidth = std::min(captionWidth, rects[i].left());
            sumsLeft = std::min(sumsLeft, rects[i].left());
            Style s = style;
            s.align = m_columns[i].align | Qt::AlignVCenter;
            band.addText(rects[i].translated(0, 0.5), sum(m_columns[i].field), s, m_columns[i].format);
        }
    }
    if (captionWidth < 1) captionWidth = width;  // a total in the first column: the caption spans the row
    Style cs = style;
    cs.align = Qt::AlignLeft | Qt::AlignVCenter;
    band.addText(QRectF(0, 0.5, captionWidth, rowH), templ(caption), cs).wrap = true;
    // With sums the rule covers only the sums; with none (sumsLeft still at width) it spans the
    // whole row.
    if (topLine) band.addLine(QPointF(withSums && sumsLeft < width ? sumsLeft : 0, 0.2), QPointF(width, 0.2), 0.2);
    return band;
}

Report Listing::build() const
{
    Report r;
    r.name = m_title;
    r.page = m_page;
    const double width = m_page.bodyWidth();
    const Style base = styled(m_pointSize, Qt::AlignLeft | Qt::AlignVCenter);
    const double rowH = detail::lineHeight(detail::font(base)) + kGap;

    // Page header: the court's block or the title, the header lines, a rule.
    double y = 0;
    // y ends as the height taken so far, and each header line stacks one row below it.
    if (m_court) {
        y = m_court->addTo(r.pageHeader, width);
    } else {
        const Style titleStyle = styled(m_pointSize + 3, Qt::AlignHCenter | Qt::AlignVCenter, true);
        y = detail::lineHeight(detail::font(titleStyle)) + kGap;
        r.pageHeader.addText(QRectF(0, 0, width, y), text(m_title), titleStyle).wrap = true;
    }
    for (const Line& line : m_header) {
        r.pageHeader.addText(QRectF(0, y, width, rowH), templ(line.text), styled(m_pointSize, line.align | Qt::AlignVCenter, line.bold)).wrap = true;
        y += rowH;
    }
    r.pageHeader.addLine(QPointF(0, y + 1.0), QPointF(width, y + 1.0), 0.4);
    r.pageHeader.height = y + 2.0;

    // Page footer: a rule, the footer line, the page number.
    const Style small = styled(m_pointSize - 1, Qt::AlignLeft | Qt::AlignVCenter);
    const double smallH = detail::lineHeight(detail::font(small)) + kGap;
    // Page numbers go in the footer unless the court block prints them; with neither numbers nor a
    // footer line, no footer element is added.
    const bool numbersBelow = !m_court || !m_court->pageNumbers;
    if (numbersBelow || !m_footer.isEmpty()) {
        r.pageFooter.addLine(QPointF(0, 0.5), QPointF(width, 0.5), 0.2);
        // The footer line stops 45 mm short of the right edge, leaving that room to the page
        // number, even when no number is printed.
        if (!m_footer.isEmpty()) r.pageFooter.addText(QRectF(0, 1.0, width - 45, smallH), templ(m_footer), small).wrap = true;
        if (numbersBelow)
            r.pageFooter.addText(QRectF(width - 45, 1.0, 45, smallH), pageOfPages(), styled(m_pointSize - 1, Qt::AlignRight | Qt::AlignVCenter));
        r.pageFooter.height = smallH + 1.0;
    }

    Section& s = r.section();
    const auto rects = columnRects(rowH);
    for (const QRectF& rc : rects) r.columns.push_back(rc.left());

    // Column captions over a rule; captions over groups of columns above them.
    const double captionTop = m_spans.empty() ? 0.5 : rowH + 1.5;
    for (const Span& span : m_spans) {
        // A span with a negative start, a reversed range or an end past the last column is skipped
        // without notice.
        if (span.first < 0 || span.last < span.first || span.last >= static_cast<int>(rects.size())) continue;
        const double left = rects[static_cast<size_t>(span.first)].left(), right = rects[static_cast<size_t>(span.last)].right();
        s.columnHeader.addText(QRectF(left, 0.5, right - left, rowH), text(span.caption), styled(m_pointSize, Qt::AlignHCenter | Qt::AlignVCenter, true));
        s.columnHeader.addLine(QPointF(left + 1.0, rowH + 1.0), QPointF(right - 1.0, rowH + 1.0), 0.2);
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        s.columnHeader.addText(rects[i].translated(0, captionTop), text(c.caption), styled(m_pointSize, c.align | Qt::AlignBottom, true)).wrap = true;
    }
    s.columnHeader.addLine(QPointF(0, captionTop + rowH + 0.5), QPointF(width, captionTop + rowH + 0.5), 0.2);
    s.columnHeader.height = captionTop + rowH + 1.0;

    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& c = m_columns[i];
        if (!c.inDetail) continue;
        // A column without a field prints its content. A column not in the detail gets no element
        // in the row, but it keeps its box for its sums.
        Element& e = s.detail.addText(rects[i], c.field.isEmpty() ? c.content : field(c.field), styled(m_pointSize, c.align | Qt::AlignTop), c.format);
        e.wrap = c.wrap;
    }
    s.detail.height = rowH;
    s.detail.alternateBackground = m_shade;

    for (const GroupSpec& g : m_groups) {
        Group group;
        group.keys = {g.field};
        // Every group gets reprintHeader, and its header is one row plus 1 mm.
        group.reprintHeader = true;
        group.header.addText(QRectF(0, 1.0, width, rowH), templ(g.caption), styled(m_pointSize, Qt::AlignLeft | Qt::AlignVCenter, true)).wrap = true;
        group.header.height = rowH + 1.0;
        if (!g.footer.isEmpty()) group.footer = captionBand(g.footer, styled(m_pointSize, Qt::AlignLeft, true), true, width, true);
        s.groups.push_back(std::move(group));
    }
    if (!m_totals.isEmpty()) {
        // The totals get a thicker rule across the whole width instead of captionBand's rule over
        // the sums.
        s.summary = captionBand(m_totals, styled(m_pointSize, Qt::AlignLeft, true), true, width, false);
        s.summary.addLine(QPointF(0, 0.2), QPointF(width, 0.2), 0.4);
    }
    if (!m_signatures.empty()) {
        Signatures sig;
        sig.nameAndTitle = m_signatures;
        sig.pointSize = m_pointSize;
        // The signatures start at the summary's current height, so they come below the totals when
        // there are any.
        sig.addTo(s.summary, s.summary.height, width);
    }
    if (!m_empty.isEmpty()) {
        // Added only when a text was given, one row with 1 mm above and below.
        s.empty.addText(QRectF(0, 1.0, width, rowH), text(m_empty), styled(m_pointSize, Qt::AlignHCenter | Qt::AlignVCenter, false));
        s.empty.height = rowH + 2.0;
    }
    return r;
}

}  // namespace report
