#pragma once
// The demo's own pseudo-random numbers: splitmix64, seeded from the scale and the name of
// the subject that draws them. Each subject (suppliers, commitments, revenue ...) has a
// stream of its own, so that a subject added later leaves the others' data as it was.
// Only integer arithmetic: the same scale gives the same numbers on every machine.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace demo {

// Amounts of money in cents: exact, turned into a Decimal of scale 2 when written.
using Cents = std::int64_t;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    // The stream of one subject for a scale.
    static Rng forSubject(int escala, const char* subject)
    {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a of the subject's name
        for (const char* p = subject; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
        return Rng(h ^ (static_cast<std::uint64_t>(escala) * 0x9E3779B97F4A7C15ull));
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lo to hi, both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        if (hi <= lo) return lo;
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<std::int64_t>(next() % span);
    }
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // True with the chance of `percent` in a hundred.
    bool chance(int percent) { return below(100) < percent; }
    // True with the chance of `perMille` in a thousand.
    bool chancePerMille(int perMille) { return below(1000) < perMille; }

    // An amount from lo to hi, most of them near lo: the square of a uniform draw.
    Cents skewed(Cents lo, Cents hi)
    {
        if (hi <= lo) return lo;
        const unsigned __int128 u = next() % 1000000u;
        const unsigned __int128 span = static_cast<unsigned __int128>(hi - lo);
        return lo + static_cast<Cents>(span * u * u / (static_cast<unsigned __int128>(1000000u) * 1000000u));
    }
    // An amount from lo to hi rounded to a multiple of `step` cents (not below `step`).
    Cents roundAmount(Cents lo, Cents hi, Cents step)
    {
        const Cents v = skewed(lo, hi);
        const Cents r = (v / step) * step;
        return r < step ? step : r;
    }

    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }
    const QString& pick(const QStringList& v) { return v[below(static_cast<int>(v.size()))]; }

    // An index into `weights` drawn in proportion to them.
    int weighted(const std::vector<int>& weights)
    {
        std::int64_t total = 0;
        for (int w : weights) total += w;
        std::int64_t r = between(0, total - 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i]) return static_cast<int>(i);
            r -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

    // A digit string of the given length.
    QString digits(int n)
    {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i) s += QChar(u'0' + below(10));
        return s;
    }

private:
    std::uint64_t m_state;
};

// Splits `total` into `parts` amounts (cents) that add up to it exactly, each at least one
// cent when the total allows; the shares vary by up to a fifth around the even share.
inline std::vector<Cents> splitAmount(Rng& rng, Cents total, int parts)
{
    std::vector<Cents> out;
    if (parts <= 1 || total < 2 * parts) {
        out.push_back(total);
        return out;
    }
    std::vector<Cents> w(static_cast<size_t>(parts));
    Cents sum = 0;
    for (auto& x : w) sum += (x = rng.between(80, 120));
    Cents given = 0;
    for (int i = 0; i < parts; ++i) {
        Cents share = (i == parts - 1) ? total - given : total * w[static_cast<size_t>(i)] / sum;
        if (share < 1) share = 1;
        out.push_back(share);
        given += share;
    }
    return out;
}

// Splits `total` in proportion to `weights` exactly (the last share takes the rest); all
// zero when the weights add up to nothing.
inline std::vector<Cents> distribute(Cents total, const std::vector<Cents>& weights)
{
    std::vector<Cents> out(weights.size(), 0);
    Cents sum = 0;
    for (Cents w : weights) sum += w;
    if (sum <= 0 || weights.empty()) return out;
    Cents given = 0;
    for (size_t i = 0; i + 1 < weights.size(); ++i) {
        out[i] = static_cast<Cents>(static_cast<__int128>(total) * weights[i] / sum);
        given += out[i];
    }
    out.back() = total - given;
    return out;
}

// An integer square root, rounded down.
inline int isqrt(int n)
{
    int r = 0;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

}  // namespace demo
