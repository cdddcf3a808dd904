#pragma once
// Exact decimal amounts: a 64-bit integer of units and a scale (digits after the point).
// NUMERIC columns arrive as scaled integers and stay exact; no amount ever goes through a double.

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static constexpr Decimal fromInt(std::int64_t v) { return Decimal(v, 0); }

    // Parses "1234.56", "-0,10", "1.234,56" (Brazilian form, when a comma follows the dots),
    // " 12 ". Returns nothing for text that is not a number.
    static std::optional<Decimal> parse(const QString& text);
    // A double as its 15 significant digits give it, at most 10 places ("0.1" is 0.1, 1e-05
    // is 0.00001, 1e+15 is 1000000000000000); nothing for NaN, an infinity or a value no
    // 64-bit amount holds.
    static std::optional<Decimal> fromDouble(double v);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    int sign() const { return m_units > 0 ? 1 : (m_units < 0 ? -1 : 0); }

    // The same amount at another scale; fewer digits round half away from zero.
    Decimal rescaled(int newScale) const;
    // Rounded half away from zero to at most `places` decimals (0 when negative); a value
    // with fewer decimals is returned as it is. 0.005 to 2 places is 0.01, -0.005 is -0.01.
    Decimal rounded(int places) const;
    Decimal abs() const { return Decimal(m_units < 0 ? -m_units : m_units, m_scale); }
    Decimal operator-() const { return Decimal(-m_units, m_scale); }

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;  // scale is the sum of the scales (at most 18)
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

    // Plain text with '.' as the point, all digits of the scale ("-19999.92", "0.10").
    QString toString() const;
    // The same with the decimal comma ("-19999,92").
    QString toStringComma() const;

    double toDouble() const;  // for display scaling only (charts, widths), never for amounts

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

// Powers of ten used to move between scales.
std::int64_t decimalPow10(int n);
