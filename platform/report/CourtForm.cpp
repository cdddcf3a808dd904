/*
 * Lays out the court header block, in one of two forms, and the row of signatures, placing texts,
 * rules and a frame into a Band at millimetre positions. CourtHeader::addTo picks the form; each
 * form function adds its elements from `top` down and returns where the block ends. Both addTo
 * methods then raise the band's height to at least that end. Signatures::addTo splits the width
 * into equal slots, one for each pair of name and title.
 */
#include "platform/report/CourtForm.h"

#include "platform/report/Measure.h"

namespace report {

namespace {

constexpr double kGap = 0.8;  // mm a line of text adds to its font's line height

// A row's height for a style: the font's line height plus kGap. The report form stacks its texts
// by it, and signatures use it when no rowHeight is given.
double textRow(const Style& s)
{
    return detail::lineHeight(detail::font(s)) + kGap;
}

Style withPadding(Style s, double padding)
{
    s.padding = padding;
    return s;
}

// The report form: three texts at each side, the entity, the title and the period between them.
double reportForm(const CourtHeader& h, Band& b, double width, double top)
{
    const Style strong = styled(9, Qt::AlignLeft | Qt::AlignVCenter, true);
    const Style plain = styled(8, Qt::AlignLeft | Qt::AlignVCenter);
    const Style strongRight = styled(9, Qt::AlignRight | Qt::AlignVCenter, true);
    const Style plainRight = styled(8, Qt::AlignRight | Qt::AlignVCenter);
    // At each side, a 9-point bold row (a9) sits over an 8-point row (a8).
    const double a9 = textRow(strong), a8 = textRow(plain);
    const double side = 50;  // the texts at the sides; the middle holds the entity
    b.addText(QRectF(0, top, side, a9), text(h.court), strong);
    b.addText(QRectF(0, top + a9, side, a8), text(h.state), plain);
    if (!h.annex.isEmpty()) b.addText(QRectF(width - side, top, side, a9), text(h.annex), strongRight);
    if (h.pageNumbers) b.addText(QRectF(width - side, top + a9, side, a8), pageOfPages(), plainRight);

    const Style name = styled(10, Qt::AlignHCenter | Qt::AlignVCenter, true);
    const double an = textRow(name);
    const QRectF middle(side, top, width - 2 * side, an);
    double y = top;
    // Entity and title share the middle rectangle, each moved down one 10-point row for each text
    // printed before it. An empty one takes no row, so the title then moves up into the entity's
    // place.
    for (const QString& t : {h.entity, h.title}) {
        if (t.isEmpty()) continue;
        b.addText(middle.translated(0, y - top), templ(t), name).wrap = true;
        y += an;
    }
    if (!h.period.isEmpty()) {
        b.addText(QRectF(side, y, width - 2 * side, a8), templ(h.period), styled(8, Qt::AlignHCenter | Qt::AlignVCenter)).wrap = true;
        y += a8;
    }
    // The block ends under the lower of the middle stack and the two side rows, plus 2 mm. With no
    // entity, title or period, y stays at top, so the end is top + a9 + a8 + 2.
    return std::max(y, top + a9 + a8) + 2.0;
}

// The letter form: a frame; the court and the annex, the state and the page; a rule; the
// entity, the title and the period across.
double letterForm(const CourtHeader& h, Band& b, double width, double top)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // Padding 0, so each text fills the fixed millimetre rectangle it is given.
    const auto style = [](double points, bool bold, Qt::Alignment align) { return withPadding(styled(points, align, bold), 0); };
    b.addText(QRectF(4, top + 2, 120, 7), text(h.court), style(13, true, Qt::AlignLeft | Qt::AlignVCenter));
    if (!h.annex.isEmpty()) b.addText(QRectF(width - 64, top + 2, 60, 7), text(h.annex), style(13, true, right));
    b.addText(QRectF(4, top + 9, 120, 5), text(h.state), style(9, false, Qt::AlignLeft | Qt::AlignVCenter));
    if (h.pageNumbers) b.addText(QRectF(width - 64, top + 9, 60, 5), pageOfPages(), style(8, false, right));
    // The rule lies 16 mm down, between the state line (which ends at 14 mm) and the centred texts
    // (which start at 18 mm).
    b.addLine(QPointF(0, top + 16), QPointF(width, top + 16), 0.3);
    double y = top + 18;
    if (!h.entity.isEmpty()) {
        b.addText(QRectF(4, y, width - 8, 7), templ(h.entity), style(12, true, centre)).wrap = true;
        y += 7;
    }
    if (!h.title.isEmpty()) {
        b.addText(QRectF(4, y, width - 8, 6), templ(h.title), style(11, true, centre)).wrap = true;
        y += 6;
    }
    if (!h.period.isEmpty()) {
        b.addText(QRectF(4, y, width - 8, 5), templ(h.period), style(10, false, centre)).wrap = true;
        y += 5;
    }
    // With all three texts, y = top + 18 + 7 + 6 + 5, so the block ends at top + 38.
    const double bottom = y + 2;
    // The frame goes down to the block's end, also when the texts in it grew.
    Element& frame = b.addRect(QRectF(0, top, width, bottom - top), 0.4);
    frame.stretch = true;
    return bottom;
}

}  // namespace

double CourtHeader::addTo(Band& band, double width, double top) const
{
    // Every form other than Letter is laid out as the report form.
    const double bottom = form == Form::Letter ? letterForm(*this, band, width, top) : reportForm(*this, band, width, top);
    // Taking the max keeps a band that is already taller from shrinking.
    band.height = std::max(band.height, bottom);
    return bottom;
}

double Signatures::addTo(Band& band, double top, double width, double left) const
{
    // With no signatures, nothing is added, the band keeps its height and `top` is returned.
    if (nameAndTitle.empty()) return top;
    const Style name = styled(pointSize, Qt::AlignHCenter | Qt::AlignVCenter, true);
    const Style title = styled(pointSize, Qt::AlignHCenter | Qt::AlignVCenter);
    const double row = rowHeight > 0 ? rowHeight : textRow(name);
    // Equal shares: a width of 180 mm and three signatures give 60 mm slots.
    const double slot = width / static_cast<double>(nameAndTitle.size());
    const double line = top + room;
    for (size_t i = 0; i < nameAndTitle.size(); ++i) {
        const double x = left + slot * static_cast<double>(i);
        // With lineLength 40 and a 60 mm slot, inset = 10, which centres a 40 mm line. A
        // lineLength longer than the slot gives inset 0, so the line spans the whole slot.
        const double inset = lineLength > 0 ? std::max((slot - lineLength) / 2, 0.0) : 6.0;
        band.addLine(QPointF(x + inset, line), QPointF(x + slot - inset, line), lineWidth);
        band.addText(QRectF(x, line + 0.5, slot, row), templ(nameAndTitle[i].first), name).wrap = true;
        band.addText(QRectF(x, line + 0.5 + row, slot, row), templ(nameAndTitle[i].second), title).wrap = true;
    }
    // The end is 0.5 mm below the line, then the name row and the title row, then 1 mm more.
    const double bottom = line + 0.5 + 2 * row + 1.0;
    band.height = std::max(band.height, bottom);
    return bottom;
}

}  // namespace report
