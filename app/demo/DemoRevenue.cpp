/*
 * Turns the year's commitments into revenue entries and opening balances, so y.commitments must be
 * filled first. planRevenue sets a target for each entity and link from what it commits and splits
 * it over its revenue records by weight. It then spreads each record's share over the collection
 * days that schedule() picks, adding a 20% FUNDEB deduction beside each deducted entry.
 * openAccounts gives each bank account an opening balance from the same commitments. Each function
 * draws from its own seeded stream.
 */
#include "app/demo/DemoRevenue.h"

#include "app/demo/DemoExpense.h"

#include <algorithm>

namespace demo {

namespace {

// The days a record collects on, with the weight of each day.
std::vector<std::pair<QDate, Cents>> schedule(Rng& rng, const Calendar& cal, const RevenueRecord& r, int escala)
{
    // Only the ratios of these weights matter, since distribute() turns them into cents; an inflow
    // with no days books nothing.
    std::vector<std::pair<QDate, Cents>> days;
    const int y = cal.year();
    // Zero outside the record's season, otherwise 85 to 115; rng is drawn only in season.
    auto monthWeight = [&](int month) -> Cents {
        if (month < r.seasonFrom || month > r.seasonTo) return 0;
        return rng.between(85, 115);
    };
    switch (r.inflow) {
    case Inflow::Fpm:
        for (int month = 1; month <= 12; ++month) {
            const Cents w = monthWeight(month);
            // The 10th and 20th as moved by onOrAfter, and the last working day, weighted 45, 20
            // and 35 times the month weight: weight 100 gives 4500, 2000 and 3500; a day outside
            // the month is dropped.
            for (int day : {10, 20, 30}) {
                QDate d = day == 30 ? cal.lastWorkingDay(month) : cal.onOrAfter(QDate(y, month, day));
                if (d.isValid() && d.month() == month) days.emplace_back(d, w * (day == 10 ? 45 : day == 20 ? 20 : 35));
            }
        }
        break;
    case Inflow::Icms:
    case Inflow::Weekly:
        for (const QDate& d : cal.workingDays())
            if (d.dayOfWeek() == (r.inflow == Inflow::Icms ? 2 : 4)) days.emplace_back(d, rng.between(80, 120));
        break;
    case Inflow::Monthly:
    case Inflow::Seasonal:
        for (int month = 1; month <= 12; ++month) {
            Cents w = monthWeight(month);
            if (r.inflow == Inflow::Seasonal && month == r.seasonFrom) w *= 3;
            if (w > 0) days.emplace_back(randomWorkingDay(rng, cal, QDate(y, month, 5), QDate(y, month, 25)), w);
        }
        break;
    case Inflow::Grant:
        for (int month : {3, 7, 10}) days.emplace_back(randomWorkingDay(rng, cal, QDate(y, month, 1), QDate(y, month, 28)), rng.between(80, 120));
        break;
    case Inflow::Tax: {
        // Taxes come in on many days; more of them in a larger town; most in their season.
        const int chance = std::min(90, 25 * isqrt(escala));
        for (const QDate& d : cal.workingDays()) {
            if (!rng.chance(chance)) continue;
            const bool season = d.month() >= r.seasonFrom && d.month() <= r.seasonTo;
            // The sixfold weight applies only when the season is narrower than the whole year.
            const bool seasonal = r.seasonFrom > 1 || r.seasonTo < 12;
            days.emplace_back(d, rng.between(10, 200) * (seasonal && season ? 6 : 1));
        }
        break;
    }
    default:
        break;
    }
    return days;
}

}  // namespace

Cents chamberShare(const Year& y, int escala)
{
    return yearAmount(y, escala, 240000000);
}

void planRevenue(const Municipality& m, Year& y)
{
    Rng rng = Rng::forSubject(m.escala * 10000 + y.year, "receita");
    // What each link of each entity commits in the year.
    std::map<std::pair<int, int>, Cents> outflow;
    for (const Commitment& c : y.commitments)
        if (!c.restos && c.line >= 0) outflow[{c.entity, c.link}] += c.net();
    outflow[{1, 0}] += chamberShare(y, m.escala);

    for (const Entity& e : m.entities) {
        for (size_t l = 0; l < m.links.size(); ++l) {
            std::vector<const RevenueRecord*> records;
            for (const RevenueRecord& r : m.revenue)
                if (r.entity == e.code && !r.extra && r.link == static_cast<int>(l) && r.weight > 0 &&
                    (r.inflow != Inflow::Yield && r.inflow != Inflow::FromEntity && r.inflow != Inflow::Retention && r.inflow != Inflow::Deduction))
                    records.push_back(&r);
            if (records.empty()) continue;
            // An outflow of 1,000,000 cents with a draw of 1030 gives 1,030,000; pension funds and
            // indirect links then replace it, the indirect rule winning when both apply.
            Cents target = outflow[{e.code, static_cast<int>(l)}] * rng.between(1020, 1050) / 1000;
            if (e.kind == EntityKind::PensionFund) target = yearAmount(y, m.escala, 30000000);
            // The indirect administration's revenue: it commits nothing through these links.
            if (m.links[l].indireta()) {
                const QString& tipo = m.links[l].tipo;  // the autarchy takes in most, the foundation least
                target = yearAmount(y, m.escala, tipo == u"A" ? 150000000 : tipo == u"F" ? 30000000 : 60000000);
            }
            if (target <= 0) continue;
            std::vector<Cents> weights;
            for (const RevenueRecord* r : records) weights.push_back(r->weight);
            const std::vector<Cents> net = distribute(target, weights);
            for (size_t i = 0; i < records.size(); ++i) {
                const RevenueRecord& r = *records[i];
                // A deducted transfer comes in gross: a fifth goes to the FUNDEB.
                const RevenueRecord* deduction = m.deductionOf(r);
                // A net share of 400,000 becomes 500,000 gross; the deductions, a fifth of each
                // day's amount rounded down per entry, bring it back to about 400,000.
                const Cents gross = deduction ? net[i] * 5 / 4 : net[i];
                const auto days = schedule(rng, y.calendar, r, m.escala);
                std::vector<Cents> w;
                for (const auto& d : days) w.push_back(d.second);
                const std::vector<Cents> amounts = distribute(gross, w);
                const int account = m.accountFor(e.code, r.link);
                for (size_t k = 0; k < days.size(); ++k) {
                    if (amounts[k] <= 0) continue;
                    RevenueEntry x;
                    x.ficha = r.ficha;
                    x.date = days[k].first;
                    x.amount = amounts[k];
                    // Some taxes are paid at the treasury's counter.
                    x.account = r.inflow == Inflow::Tax && rng.chance(12) ? e.cashAccount : account;
                    x.history = QStringLiteral("ARRECADAÇÃO DE ") + m.revenueName(r.codre)->name.left(60) + QStringLiteral(" - ") +
                                x.date.toString(QStringLiteral("dd/MM/yyyy"));
                    // The deduction takes the sequence number right after its revenue entry.
                    x.seq = y.nextSeq++;
                    y.revenue.push_back(x);
                    if (deduction) {
                        RevenueEntry d;
                        d.ficha = deduction->ficha;
                        d.fichadeduz = r.ficha;  // the record of the revenue it deducts from
                        d.date = x.date;
                        d.amount = -(amounts[k] / 5);
                        d.account = account;
                        d.history = QStringLiteral("DEDUÇÃO DE 20% PARA A FORMAÇÃO DO FUNDEB - ") + m.revenueName(r.codre)->name.left(50);
                        d.seq = y.nextSeq++;
                        y.revenue.push_back(d);
                    }
                }
            }
        }
    }
}

void openAccounts(const Municipality& m, Year& y)
{
    Rng rng = Rng::forSubject(m.escala * 10000 + y.year, "saldos");
    std::map<int, Cents> outflow;
    // Unlike planRevenue, restos count here, summed per bank account of the entity and link.
    for (const Commitment& c : y.commitments)
        if (c.line >= 0) outflow[m.accountFor(c.entity, c.link)] += c.net();
    outflow[m.entity(1).mainAccount] += chamberShare(y, m.escala);
    outflow[m.entity(2).mainAccount] += chamberShare(y, m.escala) / 2;
    for (size_t a = 0; a < m.accounts.size(); ++a) {
        const BankAccount& acc = m.accounts[a];
        // An account with no valid creation date counts as already open.
        if (acc.created.isValid() && acc.created.year() >= y.year) continue;  // opened later: no opening balance
        // A month of outflow times 1.30 to 1.80: 1,200,000 cents a year with a draw of 150 gives
        // 150,000; this draw is made for every account, even one overridden below.
        Cents v = outflow[static_cast<int>(a)] / 12 * rng.between(130, 180) / 100;
        if (acc.kind == AccountKind::Cash) v = yearAmount(y, m.escala, rng.between(300000, 1500000));
        // A pension fund's non-cash accounts hold four months of outflow, with no random factor.
        if (m.entity(acc.entity).kind == EntityKind::PensionFund && acc.kind != AccountKind::Cash) v = outflow[static_cast<int>(a)] / 12 * 4;
        y.opening[static_cast<int>(a)] = v;
    }
}

}  // namespace demo
