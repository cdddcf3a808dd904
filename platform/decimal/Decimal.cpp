/*
 * Arithmetic on Decimal's units-and-scale pairs. Intermediate values are held in 128-bit integers
 * and narrowed back to int64 at the end, where a result out of range throws std::overflow_error.
 * Shrinking a scale, multiplying past kMaxScale and shortening a double's digits all round half
 * away from zero through divRound. Text enters through parse, which accepts a dot or a comma as
 * the point.
 */
#include "platform/decimal/Decimal.h"

#include <cmath>
#include <stdexcept>

namespace {
using i128 = __int128;

// 10^18 is the largest power of ten an int64 holds, so decimalPow10 is valid for every allowed
// scale.
constexpr int kMaxScale = 18;

i128 pow10_128(int n)
{
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

std::int64_t narrow(i128 v)
{
    if (v > static_cast<i128>(INT64_MAX) || v < static_cast<i128>(INT64_MIN))
        throw std::overflow_error("valor decimal fora do limite");
    return static_cast<std::int64_t>(v);
}

// Divides rounding half away from zero.
i128 divRound(i128 num, i128 den)
{
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) r = -r;
    // C++ division truncates toward zero and the remainder takes the numerator's sign, so the
    // remainder's magnitude is compared. den is a positive power of ten here: 5/10 gives 1, -5/10
    // gives -1, 4/10 gives 0.
    if (r * 2 >= den) q += (num < 0) ? -1 : 1;
    return q;
}
}  // namespace

std::int64_t decimalPow10(int n)
{
    return narrow(pow10_128(n));
}

Decimal Decimal::rescaled(int newScale) const
{
    if (newScale < 0 || newScale > kMaxScale) throw std::out_of_range("escala decimal inválida");
    if (newScale == m_scale) return *this;
    if (newScale > m_scale)
        return Decimal(narrow(static_cast<i128>(m_units) * pow10_128(newScale - m_scale)), newScale);
    // Fewer places round: 1.25 (125 at scale 2) to scale 1 is divRound(125, 10), which is 13, that
    // is 1.3.
    return Decimal(narrow(divRound(m_units, pow10_128(m_scale - newScale))), newScale);
}

Decimal Decimal::rounded(int places) const
{
    if (places < 0) places = 0;
    return places >= m_scale ? *this : rescaled(places);
}

Decimal Decimal::operator+(const Decimal& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    return Decimal(narrow(static_cast<i128>(rescaled(s).m_units) + o.rescaled(s).m_units), s);
}

Decimal Decimal::operator-(const Decimal& o) const
{
    return *this + (-o);
}

Decimal Decimal::operator*(const Decimal& o) const
{
    // Two int64 factors always fit in 128 bits: 1.25 × 0.5 is 125 × 5 = 625 at scale 3, that is
    // 0.625.
    i128 p = static_cast<i128>(m_units) * o.m_units;
    int s = m_scale + o.m_scale;
    if (s > kMaxScale) {
        p = divRound(p, pow10_128(s - kMaxScale));
        s = kMaxScale;
    }
    return Decimal(narrow(p), s);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const
{
    const int s = std::max(m_scale, o.m_scale);
    // Both sides are brought to the larger scale without rounding, so 1.50 and 1.5 compare equal
    // and operator== ignores the scale.
    const i128 a = static_cast<i128>(m_units) * pow10_128(s - m_scale);
    const i128 b = static_cast<i128>(o.m_units) * pow10_128(s - o.m_scale);
    return a < b ? std::strong_ordering::less : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString() const
{
    const bool neg = m_units < 0;
    // Work on the magnitude in 128 bits so INT64_MIN has a magnitude.
    i128 mag = m_units;
    if (mag < 0) mag = -mag;
    QString digits;
    if (mag == 0) digits = QStringLiteral("0");
    while (mag > 0) {
        digits.prepend(QChar(u'0' + static_cast<int>(mag % 10)));
        mag /= 10;
    }
    if (m_scale > 0) {
        while (digits.size() <= m_scale) digits.prepend(u'0');
        digits.insert(digits.size() - m_scale, u'.');
    }
    return neg ? u'-' + digits : digits;
}

QString Decimal::toStringComma() const
{
    QString s = toString();
    s.replace(u'.', u',');
    return s;
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_units) / static_cast<double>(pow10_128(m_scale));
}

std::optional<Decimal> Decimal::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        neg = t.startsWith(u'-');
        t.remove(0, 1);
    }
    // With both marks present the last one is the decimal point; a lone comma is the point.
    const qsizetype lastDot = t.lastIndexOf(u'.');
    const qsizetype lastComma = t.lastIndexOf(u',');
    QChar point = u'.';
    QChar group = u',';
    // "1.234,56" has its last comma after its last dot, so the comma is the point, and likewise
    // "1,5" with no dot. "1,234.56" and "1234" keep the dot.
    if (lastComma > lastDot) {
        point = u',';
        group = u'.';
    }
    i128 units = 0;
    int scale = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    for (QChar c : t) {
        // Group marks are dropped anywhere before the point, with no check of where they stand.
        // After the point, a group mark or a second point fails the digit test below.
        if (c == group && !seenPoint) continue;
        if (c == point && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // QChar::isDigit also accepts digits of other scripts; only ASCII digits are taken.
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
        anyDigit = true;
        if (seenPoint) {
            if (scale == kMaxScale) return std::nullopt;
            ++scale;
        }
        units = units * 10 + (c.unicode() - u'0');
        if (units > static_cast<i128>(INT64_MAX)) return std::nullopt;
    }
    if (!anyDigit) return std::nullopt;
    return Decimal(static_cast<std::int64_t>(neg ? -units : units), scale);
}

std::optional<Decimal> Decimal::fromDouble(double v)
{
    if (!std::isfinite(v)) return std::nullopt;
    constexpr int kMaxPlaces = 10;
    // Exponent form such as "1e+15" makes parse fail on the 'e', which sends the value to the
    // branch below.
    std::optional<Decimal> d = parse(QString::number(v, 'g', 15));
    if (!d) {
        // Large or small enough for the exponent form ("1e+15", "1e-05"): the same fifteen
        // digits, put in place by the exponent.
        const QString e = QString::number(v, 'e', 14);  // "-1.23456789012345e+15"
        const qsizetype at = e.indexOf(u'e');
        const std::optional<Decimal> mantissa = at > 0 ? parse(e.left(at)) : std::nullopt;
        bool ok = false;
        const int exponent = e.mid(at + 1).toInt(&ok);
        if (!mantissa || !ok) return std::nullopt;
        i128 units = mantissa->units();
        // Trace 1e-05: the mantissa is 10^14 at scale 14 and the scale becomes 19. Stripping zeros
        // leaves 1 at scale 5, that is 0.00001.
        int scale = mantissa->scale() - exponent;
        while (scale > 0 && units % 10 == 0) {
            units /= 10;
            --scale;
        }
        if (scale < 0) {
            if (-scale > kMaxScale) return std::nullopt;
            units *= pow10_128(-scale);
            scale = 0;
        } else if (scale > kMaxPlaces) {
            // Fifteen digits at most: beyond 25 places nothing is left of them.
            units = scale - kMaxPlaces > 25 ? 0 : divRound(units, pow10_128(scale - kMaxPlaces));
            scale = kMaxPlaces;
        }
        if (units > static_cast<i128>(INT64_MAX) || units < -static_cast<i128>(INT64_MAX)) return std::nullopt;
        return Decimal(static_cast<std::int64_t>(units), scale);
    }
    // Cut digits that only the binary form holds.
    return d->scale() > kMaxPlaces ? d->rescaled(kMaxPlaces) : *d;
}
