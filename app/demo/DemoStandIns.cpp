// The rows behind the views and procedures of the accounting database (the FX_ tables),
// computed from the year's events for the dates and periods the program asks about.
#include "app/demo/DemoTables.h"
#include "app/demo/DemoWriter.h"

#include <algorithm>

namespace demo {

namespace {

// A commitment's state at the end of a day.
struct State {
    // Amounts at the end of a day. committed is the original amount plus every change so far;
    // annulled is the positive total of the negative changes; paymentsAnnulled is the positive
    // total of the negative payments, which paid already nets out.
    Cents committed = 0, liquidated = 0, paid = 0, paymentsAnnulled = 0, annulled = 0;
};

// Adds up every change, sub-entry and payment dated on or before d. Example: amount 1000, a change
// of -200, payments of 500 and -100, all by d, give committed 800, annulled 200, paid 400,
// paymentsAnnulled 100.
State stateAt(const Commitment& c, const QDate& d)
{
    State s;
    // A commitment dated after d has no state yet and returns all zeros. A resto is exempt from
    // this cut, so its original amount counts on every date asked about.
    if (c.date > d && !c.restos) return s;
    s.committed = c.amount;
    for (const Change& ch : c.changes)
        if (ch.date <= d) {
            s.committed += ch.amount;
            if (ch.amount < 0) s.annulled -= ch.amount;
        }
    for (const SubEntry& x : c.subs)
        if (x.date <= d) s.liquidated += x.amount;
    for (const Payment& p : c.payments)
        if (p.date <= d) {
            s.paid += p.value;
            if (p.value < 0) s.paymentsAnnulled -= p.value;
        }
    return s;
}

// Turns a dotted revenue code into the code of one classification level. Example: "1721.01.02"
// becomes the digits "17210102"; level 3 keeps "172" and gives "1720.00.00", and level 5 gives
// "1721.01.00". Levels 6 and 7 fall to the default and return the code unchanged.
QString levelOf(const QString& codre, int level)
{
    // Deduction codes have the form "9510." plus a full code, so the digit rule below would not
    // fit them. Their first three levels are fixed codes, and every deeper level is the full
    // deduction code.
    if (codre.startsWith(QStringLiteral("9510"))) {
        static const char* top[] = {"9000.00.00", "9500.00.00", "9510.00.00"};
        // Callers pass levels 1 to 7, so top[level - 1] reads entries 0 to 2.
        return level <= 3 ? QString::fromUtf8(top[level - 1]) : codre;
    }
    const QString d = QString(codre).remove(u'.');
    switch (level) {
    case 1: return d.left(1) + QStringLiteral("000.00.00");
    case 2: return d.left(2) + QStringLiteral("00.00.00");
    case 3: return d.left(3) + QStringLiteral("0.00.00");
    case 4: return d.left(4) + QStringLiteral(".00.00");
    case 5: return d.left(4) + u'.' + d.mid(4, 2) + QStringLiteral(".00");
    default: return codre;
    }
}

}  // namespace

// Always starts with 1 January, then adds each month's last day. With firstDays it also adds the
// first day of February to December; January is skipped because 1 January is already in. That
// gives 13 dates, or 24 with first days, sorted.
std::vector<QDate> standInDates(const Year& y, bool firstDays)
{
    std::vector<QDate> out{y.jan1()};
    for (int month = 1; month <= 12; ++month) {
        const QDate first(y.year, month, 1);
        if (firstDays && month > 1) out.push_back(first);
        // Adding one month and going back one day gives the month's last day, for example 29
        // February in a leap year.
        out.push_back(first.addMonths(1).addDays(-1));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the twelve calendar months, then 2 to 31 January, and with wholeYear the full year and 2
// January to 31 December. That is 13 or 15 periods, left in this order and not sorted.
std::vector<std::pair<QDate, QDate>> standInPeriods(const Year& y, bool wholeYear)
{
    std::vector<std::pair<QDate, QDate>> out;
    for (int month = 1; month <= 12; ++month) {
        const QDate first(y.year, month, 1);
        out.emplace_back(first, first.addMonths(1).addDays(-1));
    }
    out.emplace_back(QDate(y.year, 1, 2), QDate(y.year, 1, 31));
    if (wholeYear) {
        out.emplace_back(y.jan1(), y.dec31());
        out.emplace_back(QDate(y.year, 1, 2), y.dec31());
    }
    return out;
}

// Each block below fills one table and calls finish() on its writer before the next block opens
// another.
void writeStandIns(fb::Database& db, const Municipality& m, const Year& y)
{
    // Liquidations: every sub-entry, an annulment with a negative amount.
    {
        TableWriter w(db, QStringLiteral("FX_VIEWLIQ"), {"PKEMP", "NUMSUB", "NUMSUBA", "DATAE", "PRODU", "VADEM"});
        for (const Commitment& c : y.commitments)
            for (const SubEntry& s : c.subs) w.add({c.pkemp, s.numsub, key(s.numsuba), s.date, text(s.history), money(s.amount)});
        w.finish();
    }
    // Payments by expense record and day.
    {
        // The map is keyed by record and day, so rows come out ordered by record and then date.
        // Several payments on one day are summed, and a day whose payments net to zero is left
        // out.
        std::map<std::pair<int, QDate>, Cents> byDay;
        for (const Commitment& c : y.commitments)
            for (const Payment& p : c.payments) byDay[{c.ficha, p.date}] += p.value;
        TableWriter w(db, QStringLiteral("FX_VIEWVAPAG"), {"FICHA", "DTPAG", "VAPAG"});
        for (const auto& [k, v] : byDay)
            if (v != 0) w.add({k.first, k.second, money(v)});
        w.finish();
    }
    // Payables, and each commitment's payments and annulments (negative amounts, as the
    // accounting system returns them), at the end of each date.
    {
        TableWriter ap(db, QStringLiteral("FX_CALCULA_APAGAR"), {"ARG_DATA", "FICHA", "PKEMP", "CODIF", "VADEM", "PROCESSADO", "NPROCESSADO"});
        TableWriter an(db, QStringLiteral("FX_CALC_SIT_COM_ANULACAO"), {"ARG_DATA", "FICHA", "PKEMP", "CODIF", "VAPAG", "VAPAGANULA", "VADEMANULA"});
        // Payables are written for every date, first days included. Annulment rows only go on
        // month ends, and the test further down also drops 1 January.
        const std::vector<QDate> dates = standInDates(y, true);
        const std::vector<QDate> ends = standInDates(y, false);
        for (const Commitment& c : y.commitments) {
            // Commitments tied to an extra-budget item are left out of both tables.
            if (c.extraItem >= 0) continue;
            for (const QDate& d : dates) {
                const State s = stateAt(c, d);
                // processed is what was liquidated but not yet paid; unprocessed is what was
                // committed but not yet liquidated. Example: committed 800, liquidated 500, paid
                // 400 give processed 100 and unprocessed 300, so VADEM is 400. A row is written
                // only when the sum is positive.
                const Cents processed = s.liquidated - s.paid, unprocessed = s.committed - s.liquidated;
                if (processed + unprocessed > 0) ap.add({d, c.ficha, c.pkemp, c.codif, money(processed + unprocessed), money(processed), money(unprocessed)});
                // A row goes out only when something was paid, reversed or annulled. Its VAPAG
                // column is paid plus paymentsAnnulled, the gross of the positive payments, and
                // both annulment columns are negated.
                if (std::find(ends.begin(), ends.end(), d) != ends.end() && d != y.jan1() && (s.paid != 0 || s.paymentsAnnulled != 0 || s.annulled != 0))
                    an.add({d, c.ficha, c.pkemp, c.codif, money(s.paid + s.paymentsAnnulled), money(-s.paymentsAnnulled), money(-s.annulled)});
            }
        }
        ap.finish();
        an.finish();
    }
    // The events of the commitments up to the end of each month.
    {
        TableWriter w(db, QStringLiteral("FX_CALCULA_SITUACAO"),
                      {"ARG_DATA", "PKEMP", "NEMPG", "NUMSUB", "FICHA", "CODIF", "DATAE", "VADEM", "VALIQ", "VAPAG", "ELEMENTO", "LANC", "TPEM"});
        std::vector<QDate> ends = standInDates(y, false);
        // Only the twelve month ends are left.
        ends.erase(ends.begin());  // 1 January has no events of its own
        for (const Commitment& c : y.commitments) {
            // The element as DESPES keeps it ("30"); a resto's from its year's category.
            const QString elemento = c.restos ? c.catecAnt().section(u'.', 3, 3) : c.element >= 0 ? m.elements[static_cast<size_t>(c.element)].elemento : QString();
            struct E {
                QDate date;
                int numsub;
                Cents vadem, valiq, vapag;
                const char* lanc;
            };
            // The original commitment is the first event. A negative change is labelled as an
            // annulment and a positive one as a further commitment; sub-entries and payments carry
            // only their own money column.
            std::vector<E> events{{c.date, 0, c.amount, 0, 0, "EMPENHO"}};
            for (const Change& ch : c.changes) events.push_back({ch.date, 0, ch.amount, 0, 0, ch.amount < 0 ? "ANULAÇÃO" : "EMPENHO"});
            for (const SubEntry& s : c.subs) events.push_back({s.date, s.numsub, 0, s.amount, 0, "LIQUIDACAO"});
            for (const Payment& p : c.payments) events.push_back({p.date, p.numsub, 0, 0, p.value, "PAGAMENTO"});
            // The rows are cumulative: an event is repeated for every month end on or after its
            // date. An event on 10 March therefore appears under March through December.
            for (const QDate& d : ends)
                for (const E& e : events)
                    if (e.date <= d)
                        w.add({d, c.pkemp, c.nempg, e.numsub, c.ficha, c.codif, e.date, money(e.vadem), money(e.valiq), money(e.vapag), text(elemento),
                               QString::fromUtf8(e.lanc), c.tpem});
        }
        w.finish();
    }
    // Revenue by record and classification level, for each period.
    {
        TableWriter w(db, QStringLiteral("FX_RECEITA_NIVEL"),
                      {"ARG_INICIO", "ARG_FIM", "FICHA", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "NOME1", "NOME2", "NOME3", "NOME4", "NOME5", "NOME6",
                       "NOME7", "ORCADA_INICIAL", "ORCADA_ATUAL", "MES", "ATUAL"});
        // Pointers into y.revenue, grouped by record number so that each record's entries can be
        // summed once per period.
        std::map<int, std::vector<const RevenueEntry*>> byRecord;
        for (const RevenueEntry& e : y.revenue) byRecord[e.ficha].push_back(&e);
        // The months, the year, and the bimesters of the revenue goals (the first from 2 January).
        std::vector<std::pair<QDate, QDate>> periods = standInPeriods(y, true);
        // Bimester b runs from the first day of month 2b-1 to the end of month 2b. For b = 3 that
        // is 1 May to 30 June, and the first bimester starts on 2 January instead. A span already
        // in the list is not added twice.
        for (int b = 1; b <= 6; ++b) {
            const QDate last = QDate(y.year, 2 * b, 1).addMonths(1).addDays(-1);
            const QDate first = b == 1 ? QDate(y.year, 1, 2) : QDate(y.year, 2 * b - 1, 1);
            if (std::find(periods.begin(), periods.end(), std::make_pair(first, last)) == periods.end()) periods.emplace_back(first, last);
        }
        for (const auto& [from, to] : periods) {
            for (const RevenueRecord& r : m.revenue) {
                // Extra-budget records are skipped, and so are records whose creation falls
                // outside this year.
                if (r.extra || !y.has(r.created)) continue;
                Cents month = 0, upTo = 0;
                for (const RevenueEntry* e : byRecord[r.ficha]) {
                    // upTo adds every entry up to the period's end, whatever its start, while
                    // month adds only the entries inside the period.
                    if (e->date <= to) upTo += e->amount;
                    if (e->date >= from && e->date <= to) month += e->amount;
                }
                const auto f = y.forecast.find(r.ficha);
                // A record with no forecast gets 0. The same forecast fills both the initial and
                // the current budget columns.
                const Cents forecast = f == y.forecast.end() ? 0 : f->second;
                fb::Params row{from, to, r.ficha};
                QStringList names;
                for (int level = 1; level <= 7; ++level) {
                    const QString code = levelOf(r.codre, level);
                    row << code;
                    const RevenueName* n = m.revenueName(code);
                    // When a level code has no name, the record's own code name is used instead.
                    // Each name is cut to 80 characters.
                    names << (n ? n->name : m.revenueName(r.codre)->name).left(80);
                }
                // Row order: start, end, record, the seven level codes, the seven names, then the
                // forecast twice, the period amount and the running amount.
                for (const QString& n : names) row << n;
                row << money(forecast) << money(forecast) << money(month) << money(upTo);
                w.add(row);
            }
        }
        w.finish();
    }
    // Payments of each period by payment order.
    {
        TableWriter w(db, QStringLiteral("FX_VIEWVAPAG_ORDPG"), {"ARG_INICIO", "ARG_FIM", "ORDPG", "PKEMP", "FICHA", "NEMPG", "NUMSUB", "CODIF", "VAPAG", "DTPAG"});
        // A payment goes into every period that contains its date: its month, and the whole year.
        // A January payment dated after the 1st also goes into both periods that start on 2
        // January.
        for (const auto& [from, to] : standInPeriods(y, true))
            for (const Commitment& c : y.commitments)
                for (const Payment& p : c.payments)
                    if (p.date >= from && p.date <= to) w.add({from, to, p.order, c.pkemp, c.ficha, c.nempg, p.numsub, c.codif, money(p.value), p.date});
        w.finish();
    }
    // Bank reconciliation at the end of each month: the statement's balance, and the
    // cheques not yet cleared.
    {
        TableWriter w(db, QStringLiteral("FX_CONCILIA"), {"ARG_DATA", "CONTA", "GRUPO", "NOME", "DTLAN", "CHEQN", "CREDI", "DEBIT", "SALDO"});
        std::vector<QDate> ends = standInDates(y, false);
        ends.erase(ends.begin());
        for (size_t a = 0; a < m.accounts.size(); ++a) {
            const BankAccount& acc = m.accounts[a];
            // Cash accounts have no bank statement to reconcile. Accounts not present in this year
            // are skipped, and so are month ends before an account was created.
            if (acc.kind == AccountKind::Cash || !y.has(acc.created)) continue;
            for (const QDate& d : ends) {
                if (acc.created.isValid() && d < acc.created) continue;
                // book is the account's balance as recorded, credits minus debits, for every cash
                // move up to d.
                Cents book = 0;
                for (const CashMove& c : y.cash)
                    if (c.account == static_cast<int>(a) && c.date <= d) book += c.credit - c.debit;
                std::vector<fb::Params> open;
                Cents outstanding = 0;
                for (const Commitment& c : y.commitments)
                    for (const Payment& p : c.payments)
                        if (p.account == static_cast<int>(a) && p.value > 0 && p.date <= d && (!p.cleared.isValid() || p.cleared > d)) {
                            open.push_back({d, acc.conta, 1, m.suppliers[static_cast<size_t>(c.codif)].name, p.date, p.cheque, money(0), money(p.value), money(book)});
                            outstanding += p.value;
                        }
                // The header row, group 0, gives the statement balance as book plus outstanding
                // cheques: those payments have already left the books but not the bank. The open
                // cheques follow it as group 1 rows.
                w.add({d, acc.conta, 0, QStringLiteral("SALDO CONFORME EXTRATO BANCÁRIO"), d, fb::Value(), money(0), money(0), money(book + outstanding)});
                for (const fb::Params& row : open) w.add(row);
            }
        }
        w.finish();
    }
    // Bank statements of each account for each month.
    {
        TableWriter w(db, QStringLiteral("FX_EXTRATO"),
                      {"ARG_CONTA", "ARG_INICIO", "ARG_FIM", "NLANC", "CONTA", "CHEQN", "DATA", "HISTO", "DEBIT", "CREDIT", "SALDO", "SALDOA", "ORDPG", "ORDCRE",
                       "NTRANSF", "BANCO", "BANCONOME", "BALCO", "RECUR", "TIPO", "TITCO"});
        std::map<int, std::vector<const CashMove*>> byAccount;
        for (const CashMove& c : y.cash) byAccount[c.account].push_back(&c);
        for (auto& [account, moves] : byAccount) {
            // Moves are ordered by date and then by sequence number, so the running balance
            // follows the order in which they were recorded.
            std::stable_sort(moves.begin(), moves.end(), [](const CashMove* a, const CashMove* b) { return a->date != b->date ? a->date < b->date : a->seq < b->seq; });
            const BankAccount& acc = m.accounts[static_cast<size_t>(account)];
            QString bankName;
            // An empty name is left when the account's bank code is not in banks().
            for (const auto& [code, name] : banks())
                if (code == acc.banco) bankName = name;
            // Statements cover the twelve months and 2 to 31 January, without the whole-year
            // periods.
            for (const auto& [from, to] : standInPeriods(y, false)) {
                // before is the balance carried into the period. The running balance starts from
                // it, and every row repeats it in SALDOA.
                Cents before = 0;
                for (const CashMove* c : moves)
                    if (c->date < from) before += c->credit - c->debit;
                Cents running = before;
                for (const CashMove* c : moves) {
                    if (c->date < from || c->date > to) continue;
                    running += c->credit - c->debit;
                    w.add({acc.conta, from, to, c->seq, acc.conta, text(c->cheque), c->date, c->name, money(c->debit), money(c->credit), money(running),
                           money(before), key(c->ordpg), key(c->ordcre), key(c->ntransf), acc.banco, bankName, acc.balco(), acc.recur.left(60),
                           c->debit > 0 ? QStringLiteral("D") : QStringLiteral("C"), acc.kind == AccountKind::Cash ? QStringLiteral("CAIXA") : QStringLiteral("BANCOS CONTA MOVIMENTO")});
                }
            }
        }
        w.finish();
    }
}

}  // namespace demo
