#include "app/demo/DemoBudget.h"

#include <algorithm>

namespace demo {

namespace {

constexpr Cents kHundredReais = 10000;

Cents roundUp(Cents v, Cents step)
{
    return ((v + step - 1) / step) * step;
}

}  // namespace

QString budgetLaw(int year)
{
    return year >= 2016 ? QStringLiteral("1187") : QStringLiteral("1142");
}

void sizeBudget(const Municipality& m, Year& y)
{
    Rng rng = Rng::forSubject(m.escala * 10000 + y.year, "orcamento");
    // What each line commits, change by change, in order of date.
    struct Step {
        QDate date;
        Cents amount;
    };
    std::map<int, std::vector<Step>> steps;
    for (const Commitment& c : y.commitments) {
        if (c.line < 0 || c.restos) continue;
        steps[c.line].push_back({c.date, c.amount});
        for (const Change& ch : c.changes) steps[c.line].push_back({ch.date, ch.amount});
    }
    std::map<int, Cents> committed, room;
    struct Need {
        int line;
        QDate date;   // when the credit is first short
        Cents amount;
    };
    std::vector<Need> needs, opened;
    for (size_t l = 0; l < m.lines.size(); ++l) {
        const BudgetLine& b = m.lines[l];
        if (!y.has(b.created)) continue;
        auto& st = steps[static_cast<int>(l)];
        std::stable_sort(st.begin(), st.end(), [](const Step& a, const Step& c) { return a.date < c.date; });
        Cents total = 0, peak = 0;
        for (const Step& s : st) peak = std::max(peak, total += s.amount);
        committed[static_cast<int>(l)] = total;
        if (b.created.isValid()) {
            // Opened by the special credit of the law that created it, with a margin over
            // what it will commit.
            y.dotac[b.ficha] = 0;
            const Cents credit = peak > 0 ? roundUp(peak * rng.between(105, 130) / 100, kHundredReais * 10) : rng.between(20, 120) * kHundredReais * 10;
            opened.push_back({static_cast<int>(l), b.created, credit});
            continue;
        }
        Cents dotac = 0;
        if (!b.special) {
            dotac = peak > 0 ? roundUp(peak * rng.between(85, 125) / 100, kHundredReais) : rng.between(10, 200) * kHundredReais;
        }
        y.dotac[b.ficha] = dotac;
        if (peak > dotac) {
            Cents running = 0;
            for (const Step& s : st) {
                running += s.amount;
                if (running > dotac) {
                    needs.push_back({static_cast<int>(l), s.date, roundUp(peak - dotac, 100000)});
                    break;
                }
            }
        } else {
            room[static_cast<int>(l)] = dotac - peak;
        }
    }
    // Reduces lines of the entity with room, the roomiest first (at most `lines` of them),
    // by up to `total` in the decree; returns what they gave.
    auto annul = [&](Decree& d, int entity, Cents total, size_t lines) {
        std::vector<std::pair<Cents, int>> donors;
        for (const auto& [line, r] : room)
            if (m.lines[static_cast<size_t>(line)].entity == entity && r >= 100000) donors.emplace_back(r, line);
        std::sort(donors.begin(), donors.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        Cents given = 0;
        size_t taken = 0;
        for (const auto& dn : donors) {
            if (given >= total || taken >= lines) break;
            const Cents take = std::min(total - given, (room[dn.second] / 100000) * 100000);
            if (take <= 0) continue;
            d.changes.push_back({dn.second, 1, -take});
            room[dn.second] -= take;
            given += take;
            ++taken;
        }
        return given;
    };
    // One decree per entity and month, dated on the first day a line of it runs short;
    // reductions of lines with room of the same entity pay for it.
    std::map<std::pair<int, int>, std::vector<Need>> byMonth;
    for (const Need& n : needs) byMonth[{m.lines[static_cast<size_t>(n.line)].entity, n.date.month()}].push_back(n);
    int number = 0;
    for (auto& [key, list] : byMonth) {
        Decree d;
        ++number;
        d.date = list.front().date;
        Cents total = 0;
        bool special = false;
        for (const Need& n : list) {
            d.date = std::min(d.date, n.date);
            const BudgetLine& b = m.lines[static_cast<size_t>(n.line)];
            d.changes.push_back({n.line, b.special ? 2 : 1, n.amount});
            total += n.amount;
            special = special || b.special;
        }
        for (const Need& n : list)
            if (m.lines[static_cast<size_t>(n.line)].special) y.lineCreated[m.lines[static_cast<size_t>(n.line)].ficha] = d.date;
        // A special credit needs a law of its own; supplements rest on the budget law.
        if (special) d.lei = QStringLiteral("%1").arg(1190 + number);
        annul(d, key.first, total, m.lines.size());
        // What no line could give comes from the excess of collections.
        y.decrees.push_back(d);
    }
    // The special credits of the year's laws: one decree per law, paid for by reducing up
    // to three lines of the entity with room (an annulment, kind 1), the rest by the excess
    // of collections (kind 2).
    std::map<std::pair<QDate, int>, std::vector<Need>> byLaw;
    for (const Need& n : opened) byLaw[{n.date, m.lines[static_cast<size_t>(n.line)].entity}].push_back(n);
    int law = 0;
    for (const auto& [key, list] : byLaw) {
        Decree d;
        d.date = key.first;
        d.lei = QStringLiteral("%1").arg(1201 + law++);
        Cents total = 0;
        for (const Need& n : list) total += n.amount;
        // Each new line: what the annulments cover, then the excess of collections.
        Cents covered = annul(d, key.second, total, 3);
        std::vector<BudgetChange> credits;
        for (const Need& n : list) {
            const Cents byAnnulment = std::min(covered, n.amount);
            covered -= byAnnulment;
            if (byAnnulment > 0) credits.push_back({n.line, 1, byAnnulment});
            if (n.amount > byAnnulment) credits.push_back({n.line, 2, n.amount - byAnnulment});
            y.lineCreated[m.lines[static_cast<size_t>(n.line)].ficha] = d.date;
        }
        d.changes.insert(d.changes.begin(), credits.begin(), credits.end());
        y.decrees.push_back(d);
    }
    // Decrees are numbered in the order they were signed.
    std::stable_sort(y.decrees.begin(), y.decrees.end(), [](const Decree& a, const Decree& b) { return a.date < b.date; });
    for (size_t i = 0; i < y.decrees.size(); ++i) y.decrees[i].number = QStringLiteral("%1").arg(static_cast<int>(i) + 1, 3, 10, QChar(u'0'));
    // The revenue forecast: a little off what each record collects.
    std::map<int, Cents> collected;
    for (const RevenueEntry& r : y.revenue) collected[r.ficha] += r.amount;
    for (const RevenueRecord& r : m.revenue) {
        if (r.extra) continue;
        const Cents v = collected[r.ficha];
        y.forecast[r.ficha] = v == 0 ? 0 : (v * rng.between(92, 108) / 100 / kHundredReais) * kHundredReais;
    }
}

void openOtherCredits(const Municipality& m, Year& y)
{
    // The city hall's first ordinary line of what each credit pays for.
    const auto lineOf = [&](Spend spend) {
        for (size_t l = 0; l < m.lines.size(); ++l) {
            const BudgetLine& b = m.lines[l];
            const auto dotac = y.dotac.find(b.ficha);
            if (b.entity == 1 && !b.special && !b.created.isValid() && b.spend == spend && dotac != y.dotac.end() && dotac->second > 0) return static_cast<int>(l);
        }
        return -1;
    };
    struct Credit {
        int ie;
        Spend spend;
        int day;
        Cents value;
    };
    // The previous year's financial surplus, a loan for works and the surplus of a revenue
    // forecast, in March.
    const Credit credits[] = {{3, Spend::Material, 8, 4500000}, {4, Spend::Works, 15, 18000000}, {5, Spend::ServicePj, 22, 3000000}};
    bool opened = false;
    for (const Credit& c : credits) {
        const int line = lineOf(c.spend);
        if (line < 0) continue;
        Decree d;
        d.date = y.calendar.onOrAfter(QDate(y.year, 3, c.day));
        d.changes.push_back({line, c.ie, c.value * static_cast<Cents>(m.escala)});
        y.decrees.push_back(d);
        opened = true;
    }
    if (!opened) return;
    std::stable_sort(y.decrees.begin(), y.decrees.end(), [](const Decree& a, const Decree& b) { return a.date < b.date; });
    for (size_t i = 0; i < y.decrees.size(); ++i) y.decrees[i].number = QStringLiteral("%1").arg(static_cast<int>(i) + 1, 3, 10, QChar(u'0'));
}

std::vector<Cents> monthlyForecast(const Year& y, int ficha)
{
    std::vector<Cents> months(12, 0);
    auto it = y.forecast.find(ficha);
    if (it == y.forecast.end() || it->second == 0) return months;
    std::vector<Cents> collected(12, 0);
    Cents total = 0;
    for (const RevenueEntry& r : y.revenue)
        if (r.ficha == ficha) collected[static_cast<size_t>(r.date.month() - 1)] += r.amount, total += r.amount;
    Cents given = 0;
    for (int i = 0; i < 11; ++i) {
        months[static_cast<size_t>(i)] = total == 0 ? it->second / 12 : static_cast<Cents>(static_cast<__int128>(it->second) * collected[static_cast<size_t>(i)] / total);
        given += months[static_cast<size_t>(i)];
    }
    months[11] = it->second - given;
    return months;
}

std::vector<DeductedRevenue> deductedRevenue(const Municipality& m, const Year& y)
{
    std::map<int, Cents> deducted;  // revenue record -> what its deductions took from it
    for (const RevenueEntry& e : y.revenue)
        if (e.fichadeduz) deducted[e.fichadeduz] -= e.amount;
    std::vector<DeductedRevenue> out;
    for (const RevenueRecord& d : m.revenue) {
        if (d.inflow != Inflow::Deduction || !y.has(d.created)) continue;
        std::vector<const RevenueRecord*> from;
        std::vector<Cents> weights;
        for (const RevenueRecord& r : m.revenue)
            if (y.has(r.created) && m.deductionOf(r) == &d) {
                from.push_back(&r);
                weights.push_back(deducted[r.ficha]);
            }
        const auto f = y.forecast.find(d.ficha);
        const std::vector<Cents> shares = distribute(f == y.forecast.end() ? 0 : f->second, weights);
        for (size_t i = 0; i < from.size(); ++i) out.push_back({from[i], &d, shares[i]});
    }
    return out;
}

}  // namespace demo
