/*
 * Simulates a year of the treasury as a queue of dated events. run() seeds a priority queue with
 * planned revenue, the planned payment of each sub-entry, and each month's settlement, duodecimo
 * and yield. It then handles them by date, priority and arrival, writing cash movements, payments,
 * payment orders, revenue entries and transfers into the Year. A payment that finds too little
 * balance waits on its account, and retry() tries the waiting ones again whenever money comes in
 * on a working day. Each payment books its withholdings, brings revenue to the other entities, and
 * may bounce, which reverses it and schedules it again. runTreasury then adds the pension fund's
 * monthly returns, and treasuryDocuments numbers the transfers and splits one order into two
 * cheques.
 */
#include "app/demo/DemoTreasury.h"

#include "app/demo/DemoExpense.h"
#include "app/demo/DemoRevenue.h"

#include <algorithm>
#include <deque>
#include <queue>
#include <set>
#include <tuple>

namespace demo {

namespace {

// The meaning of an Event's a and b depends on the kind. Revenue: a revenue index. Pay: commitment
// index and numsub. Bounce: commitment index and payment index. Duodecimo and Settle: the month in
// a.
enum class Kind { Revenue, Pay, Bounce, Duodecimo, Settle, Yield };

struct Event {
    QDate date;
    int priority = 0;   // within a day: money in first, then payments, then the month's duties
    // Taken from eventSeq at push, so events with equal date and priority keep their order of
    // arrival.
    int seq = 0;
    Kind kind = Kind::Pay;
    int a = 0, b = 0;
};

// std::priority_queue puts on top the element that no other one is "after", so the top is the
// earliest date, then the lowest priority, then the smallest seq.
struct Later {
    bool operator()(const Event& x, const Event& y) const
    {
        if (x.date != y.date) return x.date > y.date;
        if (x.priority != y.priority) return x.priority > y.priority;
        return x.seq > y.seq;
    }
};

class Treasury {
public:
    // The random source is seeded from escala * 10000 + year with the "tesouraria" tag.
    Treasury(const Municipality& m, Year& y) : m(m), y(y), rng(Rng::forSubject(m.escala * 10000 + y.year, "tesouraria")) {}

    void run()
    {
        // Opening balances are booked as 1 January credits before any event; a negative value
        // gives a negative credit.
        for (const auto& [account, value] : y.opening)
            if (value != 0) move(account, y.jan1(), value, 0, QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR"), QString(), 0);
        // Starts each account's cheque counter at 850000 + 1000 per account index, plus a draw
        // below 500. chequeFor increments before use, so the first cheque is one above this value.
        for (size_t a = 0; a < m.accounts.size(); ++a) cheque[static_cast<int>(a)] = 850000 + static_cast<int>(a) * 1000 + rng.below(500);
        // Captured before the loop, so only entries that already exist get Revenue events. Entries
        // added later are booked by addRevenue or pushed on their own.
        const size_t planned = y.revenue.size();
        for (size_t i = 0; i < planned; ++i) push(y.revenue[i].date, 0, Kind::Revenue, static_cast<int>(i));
        for (size_t i = 0; i < y.commitments.size(); ++i)
            for (const SubEntry& s : y.commitments[i].subs)
                if (s.plannedPay.isValid() && s.amount > 0) push(s.plannedPay, 2, Kind::Pay, static_cast<int>(i), s.numsub);
        for (int month = 1; month <= 12; ++month) {
            // Both monthly duties run at priority 3, after the day's money and payments. Yield
            // runs at priority 4, the last of its day.
            push(y.calendar.onOrAfter(QDate(y.year, month, 20)), 3, Kind::Settle, month);
            push(y.calendar.onOrAfter(QDate(y.year, month, 18)), 3, Kind::Duodecimo, month);
            // The bank credits the month's yield on its last day, a working day or not.
            push(QDate(y.year, month, 1).addMonths(1).addDays(-1), 4, Kind::Yield, month);
        }
        // Withholdings carried from the previous year sit under month 0, where the January
        // settlement looks for them.
        pending[0] = y.carriedRetentions;
        while (!queue.empty()) {
            const Event e = queue.top();
            queue.pop();
            today = e.date;
            switch (e.kind) {
            case Kind::Revenue: receive(e.a); break;
            case Kind::Pay:
                // A payment that fails waits on its payer account, not on the cash account pay may
                // pick.
                if (!pay(e.a, e.b)) waiting[payer(y.commitments[static_cast<size_t>(e.a)])].push_back({e.a, e.b});
                break;
            case Kind::Bounce: bounce(e.a, e.b); break;
            case Kind::Duodecimo: duodecimo(e.a); break;
            case Kind::Settle: settle(e.a); break;
            case Kind::Yield: yield(); break;
            }
        }
        // Withholdings still pending after the last event are added up by (entity, item) into
        // unsettledRetentions. December's are always among them, since no later settlement falls
        // within the year.
        for (const auto& [month, amounts] : pending)
            for (const auto& [key, value] : amounts)
                if (value != 0) y.unsettledRetentions[key] += value;
        y.closing = bal;
        numberReceipts();
    }

private:
    const Municipality& m;
    Year& y;
    Rng rng;
    std::priority_queue<Event, std::vector<Event>, Later> queue;
    // Balance per account index. It changes only through move.
    std::map<int, Cents> bal;
    // Per account, the (commitment index, numsub) pairs waiting for money, oldest first.
    std::map<int, std::deque<std::pair<int, int>>> waiting;
    // pay can reach retry again through withhold, consequences and addRevenue. This set stops a
    // second pass on an account that is already being retried.
    std::set<int> retrying;
    std::set<std::tuple<int, bool, int>> devolvidos;  // (entity, restos, month) with a cheque come back
    std::set<std::pair<int, int>> voltaram;     // (commitment, sub-entry) whose cheque came back
    std::map<int, std::map<std::pair<int, int>, Cents>> pending;  // month -> (entity, item) -> withheld
    // cheque holds the last cheque number per account; orderSeq is the per-entity sequence of
    // payment orders.
    std::map<int, int> cheque, orderSeq;
    std::map<int, int> cashOfRevenue;  // revenue entry -> its cash movement
    int eventSeq = 0, paymentId = 0, ordpg = 0, moveSeq = 0;
    QDate today;

    void push(const QDate& d, int priority, Kind k, int a, int b = 0)
    {
        // Invalid dates and dates outside the year are dropped without notice, such as a
        // rescheduled payment that falls past 31 December.
        if (!d.isValid() || d.year() != y.year) return;
        queue.push({d, priority, ++eventSeq, k, a, b});
    }

    // Appends the movement to y.cash, updates the balance, and returns the movement's index. The
    // name is cut to 80 characters.
    int move(int account, const QDate& d, Cents credit, Cents debit, const QString& name, const QString& chq, int order)
    {
        CashMove c;
        c.account = account;
        c.date = d;
        c.credit = credit;
        c.debit = debit;
        c.name = name.left(80);
        c.cheque = chq;
        c.ordpg = order;
        c.seq = ++moveSeq;
        y.cash.push_back(c);
        bal[account] += credit - debit;
        return static_cast<int>(y.cash.size()) - 1;
    }

    // A new revenue entry; its money is booked in the account unless the caller books it.
    void addRevenue(RevenueEntry x, bool book = true)
    {
        // seq comes from the same y.nextSeq counter that payExtra uses for commitments.
        // numberReceipts uses it to order entries on the same date.
        x.seq = y.nextSeq++;
        y.revenue.push_back(x);
        if (book) receive(static_cast<int>(y.revenue.size()) - 1);
    }

    // Books an entry of the revenue list (by index: paying a waiting payment may add entries).
    void receive(int index)
    {
        const RevenueEntry& x = y.revenue[static_cast<size_t>(index)];
        const int account = x.account;
        // A negative amount books a debit of its absolute value, so the -25 return of an excess
        // withholding debits 25.
        if (x.amount >= 0) cashOfRevenue[index] = move(account, x.date, x.amount, 0, x.history, QString(), 0);
        else cashOfRevenue[index] = move(account, x.date, 0, -x.amount, x.history, QString(), 0);
        retry(account);
    }

    // Pays what waits for money in the account, in order, as far as the balance goes.
    void retry(int account)
    {
        // The treasury pays on working days.
        if (retrying.count(account) || !y.calendar.isWorkingDay(today)) return;
        auto it = waiting.find(account);
        if (it == waiting.end() || it->second.empty()) return;
        retrying.insert(account);
        std::deque<std::pair<int, int>> still;
        // The loop re-reads the map entry, so a payment queued on this account during the pass is
        // also tried in it. Each payment that fails is kept in still, in its original order.
        while (!waiting[account].empty()) {
            const auto w = waiting[account].front();
            waiting[account].pop_front();
            if (!pay(w.first, w.second)) still.push_back(w);
        }
        waiting[account] = std::move(still);
        retrying.erase(account);
    }

    // Linear search over the budget revenue records; returns nullptr when none matches.
    const RevenueRecord* record(int entity, const QString& codre) const
    {
        for (const RevenueRecord& r : m.revenue)
            if (r.entity == entity && !r.extra && r.codre == codre) return &r;
        return nullptr;
    }

    // Returns the index of the first extra item for the entity and kind, or -1.
    int itemOf(int entity, ExtraKind k) const
    {
        for (size_t i = 0; i < m.extraItems.size(); ++i)
            if (m.extraItems[i].entity == entity && m.extraItems[i].kind == k) return static_cast<int>(i);
        return -1;
    }

    // Where a withholding goes: the city hall keeps its income tax and ISS as revenue; the
    // others hold them (and every contribution) as consignments.
    std::pair<int, int> retentionTarget(int entity, RetentionKind k) const  // (revenue ficha, extra item)
    {
        if (entity == 1) {
            // An item of -1 means no consignment is held, so withhold records nothing pending for
            // these.
            if (k == RetentionKind::IrrfWork) return {record(1, QStringLiteral("1112.04.31"))->ficha, -1};
            if (k == RetentionKind::IrrfOther) return {record(1, QStringLiteral("1112.04.34"))->ficha, -1};
            if (k == RetentionKind::Iss) return {record(1, QStringLiteral("1113.05.01"))->ficha, -1};
        }
        ExtraKind x = ExtraKind::Inss;
        switch (k) {
        case RetentionKind::IrrfWork:
        case RetentionKind::IrrfOther: x = ExtraKind::Irrf; break;
        case RetentionKind::Iss: x = ExtraKind::Iss; break;
        case RetentionKind::Inss: x = ExtraKind::Inss; break;
        case RetentionKind::Rpps: x = ExtraKind::Rpps; break;
        case RetentionKind::Alimony: x = ExtraKind::Alimony; break;
        case RetentionKind::Loans: x = ExtraKind::Loans; break;
        }
        const int item = itemOf(entity, x);
        // The ficha is 0 when the entity has no item of the kind. withhold then dates the
        // retention but books no revenue.
        return {item < 0 ? 0 : m.extraItems[static_cast<size_t>(item)].revenueFicha, item};
    }

    // Extra-budget commitments pay from the entity's main account; the others pay from the account
    // for the entity and link.
    int payer(const Commitment& c) const
    {
        if (c.extraItem >= 0) return m.entity(c.entity).mainAccount;
        return m.accountFor(c.entity, c.link);
    }

    QString chequeFor(const Commitment& c, int account)
    {
        // Gives "TED" for extra items, for creditor 0, from cash accounts, and whenever
        // rng.chance(30) holds. Otherwise it gives the account's next cheque number.
        if (c.extraItem >= 0 || c.codif == 0 || m.accounts[static_cast<size_t>(account)].kind == AccountKind::Cash || rng.chance(30))
            return QStringLiteral("TED");
        return QString::number(++cheque[account]);
    }

    int newOrder(const Commitment& c, int index, int numsub, int account, const QString& chq, bool annulment)
    {
        PaymentOrder o;
        // ordpg counts across all entities; seq counts within the entity.
        o.ordpg = ++ordpg;
        o.seq = ++orderSeq[c.entity];
        o.entity = c.entity;
        o.date = today;
        o.account = account;
        o.cheque = chq;
        o.commitment = index;
        o.numsub = numsub;
        o.annulment = annulment;
        y.orders.push_back(o);
        return o.ordpg;
    }

    bool pay(int index, int numsub)
    {
        Commitment& c = y.commitments[static_cast<size_t>(index)];
        SubEntry* s = c.sub(numsub);
        // A missing or already paid sub-entry counts as done, so retry drops it from the waiting
        // queue.
        if (!s || s->paid != 0) return true;
        int account = payer(c);
        // Small travel allowances and aids are paid at the treasury's counter when it has the money.
        if (c.line >= 0) {
            const Spend sp = m.lines[static_cast<size_t>(c.line)].spend;
            const int cash = m.entity(c.entity).cashAccount;
            // Switches to the cash account only when its balance covers the whole amount.
            if ((sp == Spend::Travel || sp == Spend::Aid) && bal[cash] >= s->amount && rng.chance(30)) account = cash;
        }
        // Returning false leaves the sub-entry unpaid for the caller to queue.
        if (bal[account] < s->amount) return false;
        const QString chq = chequeFor(c, account);
        Payment p;
        p.id = ++paymentId;
        p.numsub = numsub;
        p.date = today;
        p.value = s->amount;
        p.account = account;
        p.cheque = chq;
        // A TED clears the same day; a cheque clears 1 to 8 working days later.
        p.cleared = chq == QStringLiteral("TED") ? today : y.calendar.addWorkingDays(today, 1 + rng.below(8));
        for (const Retention& r : c.retentions)
            if (r.numsub == numsub) p.discount += r.amount;
        p.order = newOrder(c, index, numsub, account, chq, false);
        c.payments.push_back(p);
        s->paid = s->amount;
        s->paidOn = today;
        const Supplier& sup = m.suppliers[static_cast<size_t>(c.codif)];
        // The full value is debited here; withhold credits the withheld part back in a separate
        // movement.
        move(account, today, 0, p.value, QStringLiteral("PAGAMENTO A ") + sup.name, chq, p.order);
        withhold(c, index, numsub);
        consequences(c, p.value);
        // A bounce set on the sub-entry is scheduled 2 to 4 working days later at priority 1, but
        // only if that day stays in the same month. The flag is cleared either way, so the payment
        // made again does not bounce.
        if (s->bounce) {
            const QDate d = y.calendar.addWorkingDays(today, 2 + rng.below(3));
            if (d.isValid() && d.month() == today.month()) push(d, 1, Kind::Bounce, index, static_cast<int>(c.payments.size()) - 1);
            s->bounce = false;
        } else if (c.retentions.empty() && c.extraItem < 0 && !devolvidos.count({c.entity, c.restos, today.month()}) &&
                   voltaram.insert({index, numsub}).second) {
            // Besides, each entity's first cheque of each month to a creditor without
            // retentions, of the year's commitments and of the restos, comes back two working
            // days later.
            const QDate d = y.calendar.addWorkingDays(today, 2);
            if (d.isValid() && d.month() == today.month()) {
                push(d, 1, Kind::Bounce, index, static_cast<int>(c.payments.size()) - 1);
                devolvidos.insert({c.entity, c.restos, today.month()});
            }
        }
        return true;
    }

    // The withholdings of a payment come back as revenue (one movement in the account).
    void withhold(Commitment& c, int index, int numsub)
    {
        Cents total = 0;
        const int account = m.entity(c.entity).mainAccount;
        // Now and then the first retention of a payment is booked too high and the excess is
        // given back on the first working day of the next month (a negative entry of the
        // compensated discount).
        QDate devolve = today.month() < 12 && c.payments.back().id % 19 == 0
                            ? y.calendar.onOrAfter(QDate(today.year(), today.month(), 1).addMonths(1))
                            : QDate();
        for (Retention& r : c.retentions) {
            // Only this sub-entry's undated retentions are handled. Dating them means a payment
            // made again after a bounce does not withhold twice.
            if (r.numsub != numsub || r.date.isValid()) continue;
            const auto target = retentionTarget(c.entity, r.kind);
            r.date = today;
            r.ficha = target.first;
            if (r.ficha == 0) continue;
            RevenueEntry x;
            x.ficha = r.ficha;
            x.date = today;
            x.amount = r.amount;
            x.account = account;
            x.commitment = index;
            x.numsub = numsub;
            x.history = QStringLiteral("RETENÇÃO NO PAGAMENTO A ") + m.suppliers[static_cast<size_t>(c.codif)].name;
            // The excess is a tenth of the retention, at least 1. A retention of 250 is booked as
            // 275 now and -25 on the return date. Only the first retention gets it, because
            // devolve is cleared below.
            const Cents excesso = devolve.isValid() ? std::max<Cents>(1, r.amount / 10) : 0;
            x.amount += excesso;
            // Not booked one by one: the total goes in as one movement after the loop. The return
            // entry is pushed as a Revenue event, so receive books its debit on that day.
            addRevenue(x, false);
            total += x.amount;
            if (excesso) {
                RevenueEntry z = x;
                z.date = devolve;
                z.amount = -excesso;
                z.history = QStringLiteral("DEVOLUÇÃO DE RETENÇÃO A MAIOR NO PAGAMENTO A ") + m.suppliers[static_cast<size_t>(c.codif)].name;
                addRevenue(z, false);
                push(devolve, 0, Kind::Revenue, static_cast<int>(y.revenue.size()) - 1);
                devolve = QDate();
            }
            // The pending amount excludes the excess. It is recorded under the current month for
            // the next month's settlement.
            if (target.second >= 0) pending[today.month()][{c.entity, target.second}] += r.amount;
        }
        if (total > 0) {
            move(account, today, total, 0, QStringLiteral("RETENÇÕES NO PAGAMENTO A ") + m.suppliers[static_cast<size_t>(c.codif)].name, QString(), 0);
            // Money came into the main account, so payments waiting on it get another try.
            retry(account);
        }
    }

    // What a payment brings to the other entities.
    void consequences(const Commitment& c, Cents value)
    {
        const int fund = m.entity(3).mainAccount;
        // Employer contributions to the pension fund become revenue of entity 3, into its main
        // account.
        if (c.line >= 0 && m.lines[static_cast<size_t>(c.line)].spend == Spend::EmployerRpps) {
            income(3, QStringLiteral("7210.29.01"), fund, value, QStringLiteral("CONTRIBUIÇÃO PATRONAL RECEBIDA DA ") + m.entity(c.entity).name);
            return;
        }
        // Only extra-budget commitments bring the effects below; kinds not listed bring none.
        if (c.extraItem < 0) return;
        const ExtraItem& x = m.extraItems[static_cast<size_t>(c.extraItem)];
        switch (x.kind) {
        case ExtraKind::Rpps: income(3, QStringLiteral("1210.29.01"), fund, value, QStringLiteral("CONTRIBUIÇÃO DOS SERVIDORES RECOLHIDA PELA ") + m.entity(c.entity).name); break;
        case ExtraKind::Irrf: income(1, QStringLiteral("1112.04.31"), m.entity(1).mainAccount, value, QStringLiteral("IMPOSTO DE RENDA RETIDO E RECOLHIDO PELA ") + m.entity(c.entity).name); break;
        case ExtraKind::Iss: income(1, QStringLiteral("1113.05.01"), m.entity(1).mainAccount, value, QStringLiteral("ISS RETIDO E RECOLHIDO PELA ") + m.entity(c.entity).name); break;
        // The duodecimo paid out by entity 1 becomes revenue of entity 2. It is also recorded as a
        // transfer from 1 to 2, which treasuryDocuments numbers by matching the two cash
        // movements.
        case ExtraKind::TransferOut: {
            const int item = itemOf(2, ExtraKind::TransferIn);
            RevenueEntry r;
            r.ficha = m.extraItems[static_cast<size_t>(item)].revenueFicha;
            r.date = today;
            r.amount = value;
            r.account = m.entity(2).mainAccount;
            r.history = QStringLiteral("DUODÉCIMO RECEBIDO DA PREFEITURA MUNICIPAL - ") + monthName(today.month());
            addRevenue(r);
            y.transfers.push_back({1, 2, m.entity(1).mainAccount, m.entity(2).mainAccount, today, value});
            break;
        }
        default: break;
        }
    }

    void income(int entity, const QString& codre, int account, Cents value, const QString& history)
    {
        const RevenueRecord* r = record(entity, codre);
        // Does nothing when the record is missing or the value is not positive.
        if (!r || value <= 0) return;
        RevenueEntry x;
        x.ficha = r->ficha;
        x.date = today;
        x.amount = value;
        x.account = account;
        x.history = history;
        addRevenue(x);
    }

    void bounce(int index, int paymentIndex)
    {
        Commitment& c = y.commitments[static_cast<size_t>(index)];
        // Copied, because push_back on c.payments below may reallocate the vector.
        const Payment p = c.payments[static_cast<size_t>(paymentIndex)];
        Payment q;
        q.id = ++paymentId;
        q.numsub = p.numsub;
        q.date = today;
        // The annulment is a payment of minus the value, with its annulled amount, account and
        // cheque, cleared today, under an annulment order of its own.
        q.value = -p.value;
        q.annulled = p.value;
        q.account = p.account;
        q.cheque = p.cheque;
        q.cleared = today;
        q.order = newOrder(c, index, p.numsub, p.account, p.cheque, true);
        c.payments.push_back(q);
        SubEntry* s = c.sub(p.numsub);
        // Marking the sub-entry unpaid lets the rescheduled payment, 3 to 8 working days later,
        // pass pay's check. The reschedule is dropped if it falls past the year.
        s->paid = 0;
        s->paidOn = QDate();
        move(p.account, today, p.value, 0, QStringLiteral("ESTORNO DE PAGAMENTO - CHEQUE DEVOLVIDO"), p.cheque, q.order);
        push(y.calendar.addWorkingDays(today, 3 + rng.below(6)), 2, Kind::Pay, index, p.numsub);
        // The account regained the money, so payments waiting on it get another try.
        retry(p.account);
    }

    // An extra-budget payment (a commitment of type EX), paid at once when the money is there.
    void payExtra(int entity, int item, int creditor, Cents amount, const QString& history)
    {
        const ExtraItem& x = m.extraItems[static_cast<size_t>(item)];
        Commitment c;
        c.entity = entity;
        c.ficha = x.expenseFicha;
        c.extraItem = item;
        c.element = -1;
        // Has no element and no desdobro, and a single sub-entry 1 for the whole amount.
        c.desdobro.clear();
        c.link = x.link;
        c.codif = creditor;
        c.date = today;
        c.amount = amount;
        c.tpem = QStringLiteral("EX");
        c.licit = QStringLiteral("NÃO SE APLICA");
        c.history = history;
        SubEntry s;
        s.numsub = 1;
        s.date = today;
        s.amount = amount;
        s.history = QStringLiteral("LIQUIDAÇÃO DO RECOLHIMENTO");
        c.subs.push_back(s);
        c.seq = y.nextSeq++;
        y.commitments.push_back(std::move(c));
        const int index = static_cast<int>(y.commitments.size()) - 1;
        // Waits on the main account, which payer also picks for any extra item.
        if (!pay(index, 1)) waiting[m.entity(entity).mainAccount].push_back({index, 1});
    }

    int creditorOf(const ExtraItem& x) const
    {
        switch (x.kind) {
        case ExtraKind::Inss: return m.supplierOfTrade(QStringLiteral("INSS"));
        case ExtraKind::Rpps: return m.entity(3).supplier;
        case ExtraKind::Irrf:
        case ExtraKind::Iss: return m.entity(1).supplier;
        case ExtraKind::Loans: return m.supplierOfTrade(QStringLiteral("BANCO"));
        case ExtraKind::TransferOut: return m.entity(2).supplier;
        // Every other kind, alimony among them, goes to the supplier of trade "PESSOA".
        default: return m.supplierOfTrade(QStringLiteral("PESSOA"));
        }
    }

    // On the 20th the consignments withheld in the previous month go to their creditors.
    void settle(int month)
    {
        // Looks up the previous month's withholdings; January finds month 0, the amounts carried
        // from the year before.
        auto it = pending.find(month - 1);
        if (it == pending.end()) return;
        for (const auto& [key, value] : it->second) {
            if (value <= 0) continue;
            const ExtraItem& x = m.extraItems[static_cast<size_t>(key.second)];
            // January's label names December of the previous year.
            const QString when = month == 1 ? QStringLiteral("DEZEMBRO/") + QString::number(y.year - 1) : monthName(month - 1) + u'/' + QString::number(y.year);
            payExtra(key.first, key.second, creditorOf(x), value, QStringLiteral("RECOLHIMENTO DE ") + x.name + QStringLiteral(", RETIDO EM ") + when + u'.');
        }
        // Erased after payment, so each month is settled once.
        pending.erase(it);
    }

    void duodecimo(int month)
    {
        const int item = itemOf(1, ExtraKind::TransferOut);
        if (item < 0) return;
        const Cents year = chamberShare(y, m.escala);
        // Months 1 to 11 pay a twelfth, rounded down, and December takes the rest. For a year of
        // 1000003, that is 83333 a month and 83340 in December.
        const Cents amount = month < 12 ? year / 12 : year - 11 * (year / 12);
        payExtra(1, item, creditorOf(m.extraItems[static_cast<size_t>(item)]), amount,
                 QStringLiteral("REPASSE DO DUODÉCIMO À CÂMARA MUNICIPAL, REFERENTE AO MÊS DE ") + monthName(month) + u'/' + QString::number(y.year) + u'.');
    }

    // The accounts earn a yield at the end of the month.
    void yield()
    {
        for (const RevenueRecord& r : m.revenue) {
            if (r.inflow != Inflow::Yield) continue;
            const int account = m.entity(r.entity).mainAccount;
            // The yield is 0.4% of the account's balance at that moment, truncated: a balance of
            // 250000 yields 1000. A zero or negative balance yields nothing.
            const Cents v = bal[account] * 4 / 1000;
            if (v <= 0) continue;
            RevenueEntry x;
            x.ficha = r.ficha;
            x.date = today;
            x.amount = v;
            x.account = account;
            x.history = QStringLiteral("RENDIMENTO DE APLICAÇÃO FINANCEIRA - ") + monthName(today.month());
            addRevenue(x);
        }
    }

    // Receipt orders for the money that came in (not for withholdings or deductions).
    void numberReceipts()
    {
        // Only positive entries not tied to a commitment get a number, which leaves withholdings
        // out. They are numbered from 1 by date, then by seq.
        std::vector<int> order;
        for (size_t i = 0; i < y.revenue.size(); ++i)
            if (y.revenue[i].amount > 0 && y.revenue[i].commitment < 0) order.push_back(static_cast<int>(i));
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const RevenueEntry& x = y.revenue[static_cast<size_t>(a)];
            const RevenueEntry& z = y.revenue[static_cast<size_t>(b)];
            return x.date != z.date ? x.date < z.date : x.seq < z.seq;
        });
        int n = 0;
        for (int i : order) {
            y.revenue[static_cast<size_t>(i)].ordcre = ++n;
            auto it = cashOfRevenue.find(i);
            // The same number goes on the cash movement booked for the entry; an entry never
            // booked gets the number only.
            if (it != cashOfRevenue.end()) y.cash[static_cast<size_t>(it->second)].ordcre = n;
        }
    }
};

// The transfers between entities get their numbers on the cash movements that are their
// sides; one payment order of March (the first paid by cheque) is paid by two cheques, its
// movement split in two.
void treasuryDocuments(Year& y)
{
    int number = 0;
    for (const Transfer& t : y.transfers) {
        // Transfers that are not positive, such as the July annulment, get no number.
        if (t.value <= 0) continue;
        CashMove* out = nullptr;
        CashMove* in = nullptr;
        for (CashMove& c : y.cash) {
            // Movements already numbered are skipped, so two equal transfers on one day claim
            // different movements. Each side must match the account, the date and the exact
            // amount, with the other column zero.
            if (c.ntransf || c.date != t.date) continue;
            if (!out && c.account == t.fromAccount && c.debit == t.value && c.credit == 0) out = &c;
            if (!in && c.account == t.toAccount && c.credit == t.value && c.debit == 0) in = &c;
        }
        // A transfer without both sides stays unnumbered; a matched one gives both movements the
        // same number.
        if (!out || !in) continue;
        out->ntransf = in->ntransf = ++number;
    }

    PaymentOrder* order = nullptr;
    for (PaymentOrder& o : y.orders) {
        // A cheque counts only if it is non-empty and all digits, so TED orders are passed over.
        // The first order of March that is not an annulment is chosen.
        bool numbered = !o.cheque.isEmpty();
        for (QChar ch : o.cheque) numbered = numbered && ch.isDigit();
        if (!o.annulment && numbered && o.date.month() == 3) {
            order = &o;
            break;
        }
    }
    if (!order) return;
    // Takes the highest cheque number on the order's account over all orders; a cheque that is not
    // a number gives 0. The second cheque is that plus one.
    int last = order->cheque.toInt();
    for (const PaymentOrder& o : y.orders)
        if (o.account == order->account) last = std::max(last, o.cheque.toInt());
    int seq = 0;
    // The highest seq of any movement; the split part takes the next.
    for (const CashMove& c : y.cash) seq = std::max(seq, c.seq);
    for (size_t i = 0; i < y.cash.size(); ++i) {
        CashMove& c = y.cash[i];
        // Splits the order's first movement that debits at least 2: a debit of 1001 leaves 501 on
        // the original and puts 500 on the new part. secondCheque is set only when such a movement
        // exists.
        if (c.ordpg != order->ordpg || c.debit < 2) continue;
        order->secondCheque = QString::number(last + 1);
        CashMove part = c;
        part.debit = c.debit / 2;
        c.debit -= part.debit;
        part.cheque = order->secondCheque;
        part.cheqord = kSecondCheque + order->ordpg;
        part.seq = seq + 1;
        y.cash.push_back(part);
        break;
    }
}

}  // namespace

void runTreasury(const Municipality& m, Year& y)
{
    // The simulation runs first. The pension returns below are recorded only as transfers, with no
    // cash movements booked for them here.
    Treasury(m, y).run();
    // The pension fund returns to the city hall, on the 25th of each month, what it
    // received beyond the contributions due; July's return is annulled two working days
    // later.
    for (int month = 1; month <= 12; ++month) {
        const QDate day = y.calendar.onOrAfter(QDate(y.year, month, 25));
        // The value grows each month: month 1 gives 183700 times escala.
        const Cents value = (180000 + 3700 * month) * static_cast<Cents>(m.escala);
        y.transfers.push_back({3, 1, m.entity(3).mainAccount, m.entity(1).mainAccount, day, value});
        // July's annulment is a second transfer of minus the value, two working days later.
        if (month == 7) y.transfers.push_back({3, 1, m.entity(3).mainAccount, m.entity(1).mainAccount, y.calendar.addWorkingDays(day, 2), -value});
    }
    // Runs last, so it sees every transfer, the pension returns included.
    treasuryDocuments(y);
}

}  // namespace demo
