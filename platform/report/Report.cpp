/*
 * Implements the report model's plain parts: paper sizes, the Content makers, the Band element
 * adders, section lookup and the Context that band elements read. Each Content maker fills only
 * the kind plus either a name or a function, leaving the other empty. Context reads a Table
 * through a row range and a current row, and reports a missing field or parameter by throwing
 * report::Error.
 */
#include "platform/report/Report.h"

#include "platform/report/Errors.h"

namespace report {

QSizeF PageSetup::paperSize() const
{
    // Letter is 215.9 × 279.4 mm. Landscape swaps the sides, so landscape A4 gives 297 × 210.
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

Content text(QString t)
{
    return {Content::Kind::Text, std::move(t), {}};
}

Content field(QString name)
{
    return {Content::Kind::Field, std::move(name), {}};
}

Content param(QString name)
{
    return {Content::Kind::Param, std::move(name), {}};
}

Content templ(QString t)
{
    return {Content::Kind::Template, std::move(t), {}};
}

Content pageOfPages()
{
    // A template, so {page} and {pages} are filled in when the pages are numbered.
    return templ(QStringLiteral("Página {page} de {pages}"));
}

Content sum(QString fieldName)
{
    return {Content::Kind::Sum, std::move(fieldName), {}};
}

Content count()
{
    return {Content::Kind::Count, {}, {}};
}

Content computed(std::function<Value(const Context&)> fn)
{
    return {Content::Kind::Computed, {}, std::move(fn)};
}

Element& Band::addText(const QRectF& rect, Content content, const Style& style, const Format& format)
{
    Element e;
    e.rect = rect;
    e.content = std::move(content);
    e.style = style;
    e.format = format;
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::addLine(QPointF from, QPointF to, double width)
{
    Element e;
    e.kind = Element::Kind::Line;
    // A line element keeps `from` as the rect's top-left and `to` as its bottom-right, which is
    // how painting reads it back.
    e.rect = QRectF(from, to);
    e.lineWidth = width;
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::addRect(const QRectF& rect, double width, QColor fill)
{
    Element e;
    e.kind = Element::Kind::Rect;
    e.rect = rect;
    e.lineWidth = width;
    e.fill = fill;
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::addImage(const QRectF& rect, const QImage& image)
{
    Element e;
    e.kind = Element::Kind::Image;
    e.rect = rect;
    e.image = image;
    elements.push_back(std::move(e));
    return elements.back();
}

// Appends default sections until index i exists: section(2) on a report with none leaves three.
Section& Report::section(int i)
{
    while (static_cast<int>(sections.size()) <= i) sections.emplace_back();
    return sections[static_cast<size_t>(i)];
}

Context::Context(const Table* table, int first, int last, int row, const Params* params)
    : m_table(table), m_first(first), m_last(last), m_row(row), m_params(params)
{
}

const Value& Context::value(const QString& fieldName) const
{
    // A static null, so a reference can be returned when there is no table or row.
    static const Value null;
    if (!m_table) return null;
    const int c = m_table->columnIndex(fieldName);
    // The field is checked before the row, so a misspelled name throws even for a band that has no
    // row.
    if (c < 0) throw Error(QStringLiteral("O relatório usa o campo \"%1\", que os dados não têm.").arg(fieldName));
    if (m_row < 0) return null;
    return m_table->value(m_row, c);
}

Decimal Context::sum(const QString& fieldName) const
{
    Decimal total;
    // A negative first row means the band covers no rows, so the sum is zero.
    if (!m_table || m_first < 0) return total;
    const int c = m_table->columnIndex(fieldName);
    if (c < 0) throw Error(QStringLiteral("O relatório soma o campo \"%1\", que os dados não têm.").arg(fieldName));
    // Both ends are inclusive: first 3 and last 5 sum three rows.
    for (int r = m_first; r <= m_last; ++r) {
        const Value& v = m_table->value(r, c);
        if (const auto* d = std::get_if<Decimal>(&v))
            total += *d;
        else if (const auto* i = std::get_if<qint64>(&v))
            total += Decimal::fromInt(*i);
        else if (!isNull(v))
            throw Error(QStringLiteral("O relatório soma o campo \"%1\", que não é numérico.").arg(fieldName));
    }
    return total;
}

const Value& Context::param(const QString& name) const
{
    // With no params the iterator stays default, and the test below checks m_params before
    // comparing it.
    const auto it = m_params ? m_params->constFind(name) : Params::const_iterator();
    if (!m_params || it == m_params->cend())
        throw Error(QStringLiteral("O relatório usa o parâmetro \"%1\", que não foi informado.").arg(name));
    return *it;
}

bool Context::hasParam(const QString& name) const
{
    return m_params && m_params->contains(name);
}

}  // namespace report
