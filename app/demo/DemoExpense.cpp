/*
 * Plans every commitment of a year. A Planner, seeded from the scale and the year, builds the
 * payrolls, utilities, debt, rents, contracts, works, the fund's benefits and own lines, and
 * ordinary purchases with their biddings, liquidations, withholdings and changes. It passes each
 * commitment through add, which stamps a running sequence. The steps draw from one random stream
 * in a fixed order, so the same scale and year give the same year. numberCommitments later orders
 * everything by date and sequence to assign the final numbers. carryRestos turns a year's unpaid
 * liquidations and unliquidated balances into the next year's restos a pagar.
 */
#include "app/demo/DemoExpense.h"

#include "app/demo/DemoStructure.h"

#include <algorithm>

namespace demo {

namespace {

// One entry of the table in itemOf: a sub-element code and the text a history uses for it.
struct Item {
    const char* desdobro;
    const char* what;
};

// What a history says was bought, by element and sub-element.
QString itemOf(Spend s, const QString& desdobro)
{
    // Built once. A spend listed here is only described here when its sub-element is found in its
    // list; any other pair falls through to the switch below.
    static const std::vector<std::pair<Spend, std::vector<Item>>> items = {
        {Spend::Material,
         {{"01", "COMBUSTÍVEIS (GASOLINA COMUM E ÓLEO DIESEL S10) PARA A FROTA MUNICIPAL"}, {"07", "GÊNEROS ALIMENTÍCIOS"},
          {"09", "MEDICAMENTOS E MATERIAL FARMACOLÓGICO"}, {"16", "MATERIAL DE EXPEDIENTE (PAPEL A4, CANETAS, PASTAS E TONERS)"},
          {"22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"}, {"24", "MATERIAL DE CONSTRUÇÃO PARA MANUTENÇÃO DE PRÉDIOS PÚBLICOS"},
          {"39", "PEÇAS E PNEUS PARA A MANUTENÇÃO DOS VEÍCULOS"}}},
        {Spend::ServicePj,
         {{"05", "SERVIÇOS DE ASSESSORIA E CONSULTORIA TÉCNICA ESPECIALIZADA"}, {"16", "SERVIÇOS DE MANUTENÇÃO E CONSERVAÇÃO DE PRÉDIOS PÚBLICOS"},
          {"17", "SERVIÇOS DE MANUTENÇÃO DE MÁQUINAS E EQUIPAMENTOS"}, {"19", "SERVIÇOS DE MANUTENÇÃO MECÂNICA DE VEÍCULOS"},
          {"43", "FORNECIMENTO DE ENERGIA ELÉTRICA"}, {"44", "FORNECIMENTO DE ÁGUA E COLETA DE ESGOTO"},
          {"58", "SERVIÇOS DE TELEFONIA FIXA E ACESSO À INTERNET"}, {"63", "SERVIÇOS GRÁFICOS (IMPRESSOS E FORMULÁRIOS)"},
          {"79", "SERVIÇOS DE APOIO ADMINISTRATIVO E OPERACIONAL"}}},
        {Spend::ServicePf,
         {{"06", "SERVIÇOS TÉCNICOS PROFISSIONAIS PRESTADOS POR PESSOA FÍSICA"}, {"15", "LOCAÇÃO DE IMÓVEL"},
          {"35", "SERVIÇOS DE APOIO OPERACIONAL PRESTADOS POR PESSOA FÍSICA"}}},
        {Spend::Equipment,
         {{"12", "APARELHOS E UTENSÍLIOS DOMÉSTICOS (REFRIGERADORES E BEBEDOUROS)"}, {"33", "EQUIPAMENTOS DE ÁUDIO E VÍDEO"},
          {"35", "COMPUTADORES E IMPRESSORAS"}, {"42", "MOBILIÁRIO (MESAS, CADEIRAS E ARMÁRIOS)"}, {"52", "VEÍCULO AUTOMOTOR ZERO QUILÔMETRO"}}},
    };
    for (const auto& e : items)
        if (e.first == s)
            for (const Item& i : e.second)
                if (desdobro == QString::fromUtf8(i.desdobro)) return QString::fromUtf8(i.what);
    // Material, services and equipment with a sub-element not in the table, and every spend
    // missing here, end in the default text.
    switch (s) {
    case Spend::Travel: return QStringLiteral("DIÁRIAS PARA VIAGEM A SERVIÇO DO MUNICÍPIO");
    case Spend::Distribution: return QStringLiteral("MATERIAL PARA DISTRIBUIÇÃO GRATUITA À POPULAÇÃO CARENTE");
    case Spend::Tickets: return QStringLiteral("PASSAGENS RODOVIÁRIAS E AÉREAS PARA SERVIDORES EM VIAGEM A SERVIÇO");
    case Spend::Aid: return QStringLiteral("AUXÍLIO FINANCEIRO A PESSOA CARENTE (BENEFÍCIO EVENTUAL)");
    case Spend::Grant: return QStringLiteral("SUBVENÇÃO SOCIAL PARA MANUTENÇÃO DAS ATIVIDADES DA ENTIDADE");
    case Spend::Taxes: return QStringLiteral("CONTRIBUIÇÃO PARA O PASEP");
    case Spend::Refund: return QStringLiteral("INDENIZAÇÃO E RESTITUIÇÃO DE VALORES");
    case Spend::Works: return QStringLiteral("EXECUÇÃO DE OBRA DE ENGENHARIA");
    case Spend::Technology: return QStringLiteral("LOCAÇÃO DE SISTEMAS INFORMATIZADOS DE GESTÃO E SUPORTE TÉCNICO");
    case Spend::Interest: return QStringLiteral("JUROS E ENCARGOS DO CONTRATO DE FINANCIAMENTO");
    case Spend::Amortization: return QStringLiteral("AMORTIZAÇÃO DO PRINCIPAL DO CONTRATO DE FINANCIAMENTO");
    default: return QStringLiteral("DESPESAS DIVERSAS");
    }
}

// The trades that sell what an element buys.
QStringList tradesOf(Spend s, const QString& desdobro, Area area)
{
    // The strings are matched against each supplier's trade in supplierByTrade, so their order
    // inside a list has no effect. Spends without a case, among them ServicePf, Travel, Aid and
    // Refund, go to people.
    switch (s) {
    case Spend::Material:
        if (desdobro == QStringLiteral("01")) return {QStringLiteral("POSTO DE COMBUSTÍVEIS")};
        if (desdobro == QStringLiteral("07")) return {QStringLiteral("PANIFICADORA"), QStringLiteral("DISTRIBUIDORA")};
        if (desdobro == QStringLiteral("09")) return {QStringLiteral("FARMÁCIA"), QStringLiteral("DISTRIBUIDORA")};
        if (desdobro == QStringLiteral("39")) return {QStringLiteral("AUTO PEÇAS")};
        return {QStringLiteral("COMERCIAL"), QStringLiteral("DISTRIBUIDORA")};
    case Spend::ServicePj:
        if (desdobro == QStringLiteral("63")) return {QStringLiteral("GRÁFICA")};
        if (desdobro == QStringLiteral("19")) return {QStringLiteral("AUTO PEÇAS"), QStringLiteral("SERVIÇOS")};
        if (desdobro == QStringLiteral("16") || desdobro == QStringLiteral("17")) return {QStringLiteral("SERVIÇOS"), QStringLiteral("CONSTRUTORA")};
        // The unit's area only decides for service sub-elements not caught by the checks above.
        if (area == Area::Health) return {QStringLiteral("CLÍNICA"), QStringLiteral("LABORATÓRIO"), QStringLiteral("SERVIÇOS")};
        if (area == Area::Culture) return {QStringLiteral("PRODUÇÕES ARTÍSTICAS"), QStringLiteral("SERVIÇOS")};
        if (area == Area::Education) return {QStringLiteral("TRANSPORTES"), QStringLiteral("LOCADORA DE VEÍCULOS"), QStringLiteral("SERVIÇOS")};
        return {QStringLiteral("SERVIÇOS"), QStringLiteral("CONSULTORIA"), QStringLiteral("LOCADORA DE VEÍCULOS")};
    case Spend::Technology: return {QStringLiteral("INFORMÁTICA")};
    case Spend::Equipment:
        if (desdobro == QStringLiteral("35")) return {QStringLiteral("INFORMÁTICA")};
        if (desdobro == QStringLiteral("42")) return {QStringLiteral("MÓVEIS")};
        return {QStringLiteral("COMERCIAL"), QStringLiteral("DISTRIBUIDORA")};
    case Spend::Works: return {QStringLiteral("CONSTRUTORA")};
    case Spend::Tickets: return {QStringLiteral("AGÊNCIA DE VIAGENS")};
    case Spend::Distribution: return {QStringLiteral("COMERCIAL"), QStringLiteral("DISTRIBUIDORA")};
    case Spend::Grant: return {QStringLiteral("ASSOCIAÇÃO")};
    default: return {QStringLiteral("PESSOA")};
    }
}

// Amount range of a commitment of an element (cents at scale one).
std::pair<Cents, Cents> rangeOf(Spend s)
{
    // Ranges are at scale one and before the price percentage. purchase passes them through
    // yearAmount with scale 1, so a purchase does not grow with the scale; only the number of
    // purchases does. Material, for example, ranges from 300.00 to 60,000.00.
    switch (s) {
    case Spend::Material: return {30000, 6000000};
    case Spend::ServicePj: return {80000, 9000000};
    case Spend::ServicePf: return {30000, 800000};
    case Spend::Travel: return {15000, 200000};
    case Spend::Distribution: return {100000, 4000000};
    case Spend::Tickets: return {30000, 500000};
    case Spend::Aid: return {10000, 150000};
    case Spend::Grant: return {500000, 6000000};
    case Spend::Refund: return {20000, 1000000};
    case Spend::Works: return {3000000, 90000000};
    case Spend::Equipment: return {100000, 15000000};
    case Spend::Technology: return {200000, 3000000};
    default: return {50000, 1000000};
    }
}

// `cache` is a buffer the caller keeps so each draw does not allocate a new vector. It is filled
// with codif values that are then used as indices into m.suppliers, so the code relies on a
// supplier's codif being its position in that vector.
const Supplier& supplierByTrade(const Municipality& m, Rng& rng, const QStringList& trades, std::vector<int>& cache)
{
    cache.clear();
    for (const Supplier& s : m.suppliers)
        if (trades.contains(s.trade)) cache.push_back(s.codif);
    // No supplier of the wanted trades: the draw falls back on the general traders.
    if (cache.empty())
        for (const Supplier& s : m.suppliers)
            if (s.trade == QStringLiteral("COMERCIAL")) cache.push_back(s.codif);
    // The first suppliers of a trade sell more: a skewed draw.
    const int i = static_cast<int>(rng.skewed(0, static_cast<Cents>(cache.size()) - 1));
    return m.suppliers[static_cast<size_t>(cache[static_cast<size_t>(i)])];
}

class Planner {
public:
    // The seed mixes the scale and the year, so, for example, scale 2 in 2024 seeds 22024, and the
    // "despesa" subject keeps this stream apart from the other generators'.
    Planner(Municipality& m, Year& y) : m(m), y(y), rng(Rng::forSubject(m.escala * 10000 + y.year, "despesa")) {}

    // The order of the steps matters. Every step draws from the same stream, so moving one changes
    // every later amount. count and spent only see what earlier steps added, and the purchase
    // counts and the chamber's remaining budget depend on them.
    void run(std::vector<Commitment> restos)
    {
        // The carried restos are added first and get the lowest sequence numbers; count and spent
        // leave them out.
        for (Commitment& c : restos) add(std::move(c));
        const Cents payroll = payrolls(1, yearAmount(y, m.escala, 2200000000));
        temporaries();
        utilities(1, yearAmount(y, m.escala, 180000000));
        debt();
        rents();
        contracts();
        works();
        // The chamber spends 55% of its budget on payroll and 3% on utilities; its purchases later
        // receive what is left of 97% of that budget.
        const Cents chamberPayroll = payrolls(2, chamberBudget() * 55 / 100);
        utilities(2, chamberBudget() * 3 / 100);
        // The fund pays about three quarters of what the payrolls bring it.
        const Cents inflow = (payroll + chamberPayroll) * 31 / 100;
        benefits(inflow * 75 / 100);
        utilities(3, inflow * 2 / 100);
        // The year aims at about a thousand commitments per unit of scale. At scale one the
        // chamber and the fund get 60 and 80 commitments, counting those the payroll and utility
        // steps already made, and the city hall gets the rest.
        const int target = 1000 * m.escala;
        const int chamberTarget = target * 6 / 100;
        const int fundTarget = target * 8 / 100;
        // When the chamber has already spent 97% of its budget or more, the budget passed is zero
        // or below, and purchases keep their drawn amounts.
        purchases(2, chamberTarget - count(2), chamberBudget() * 97 / 100 - spent(2));
        purchases(3, fundTarget - count(3), inflow * 8 / 100);
        // A zero budget leaves the city hall's purchases at their drawn amounts.
        purchases(1, target - count(1) - count(2) - count(3), 0);
        created();
        personnel();
        monthlyChanges();
        pensionFundOwn();
    }

    Cents chamberBudget() const { return yearAmount(y, m.escala, 240000000); }

    // Allocations reserved (kind 'RD') for equipment still to be bid, on the year's last
    // working day: never liquidated, numbered after every other commitment of the year.
    void reserves()
    {
        // Only the city hall's equipment lines from the budget law, taken in their order in
        // m.lines; at most three get a reserve.
        const std::vector<int> lines = linesOf(1, Spend::Equipment);
        const QDate date = cal().lastWorkingDay(12);
        // numberCommitments has already run when this is called, so the new commitments take
        // numbers after the largest ones in use, counting the changes' numbers too, instead of
        // being numbered again.
        int pkemp = 0;
        std::map<int, int> nempg;
        for (const Commitment& c : y.commitments) {
            pkemp = std::max(pkemp, c.pkemp);
            for (const Change& ch : c.changes) pkemp = std::max(pkemp, ch.pkemp);
            nempg[c.entity] = std::max(nempg[c.entity], c.nempg);
        }
        // What each record has left: its appropriation and credits less what it committed.
        std::map<int, Cents> room;
        // Room per record: its initial appropriation, plus the decrees' changes to the lines of
        // that record, minus every commitment and change booked on it.
        for (const auto& [ficha, v] : y.dotac) room[ficha] += v;
        for (const Decree& x : y.decrees)
            for (const BudgetChange& ch : x.changes) room[m.lines[static_cast<size_t>(ch.line)].ficha] += ch.value;
        for (const Commitment& c : y.commitments) {
            room[c.ficha] -= c.amount;
            for (const Change& ch : c.changes) room[c.ficha] -= ch.amount;
        }
        int made = 0;
        for (size_t k = 0; k < lines.size() && made < 3; ++k) {
            const int line = lines[k];
            // Rounded down to a multiple of 100.00, for example 12,345.67 becomes 12,300.00.
            // Records with less than 1,000.00 left are skipped without counting towards the three.
            const Cents left = room[m.lines[static_cast<size_t>(line)].ficha] / 10000 * 10000;
            if (left < 100000) continue;
            ++made;
            const Element& e = m.elements[static_cast<size_t>(m.lines[static_cast<size_t>(line)].element)];
            const QString desdobro = subElementFor(e, unitOf(line).area);
            const Supplier& sup = supplierByTrade(m, rng, tradesOf(Spend::Equipment, desdobro, unitOf(line).area), cache);
            // The reserve never exceeds what the record has left, so it cannot overdraw it.
            Commitment c = base(line, sup.codif, date, std::min(left, rng.roundAmount(500000, 5000000, 10000)), QStringLiteral("RD"));
            c.desdobro = desdobro;
            c.proc.clear();  // no process yet
            c.history = QStringLiteral("RESERVA DE DOTAÇÃO PARA AQUISIÇÃO DE EQUIPAMENTOS DA UNIDADE ") + unitOf(line).nome + u'.';
            c.pkemp = ++pkemp;
            c.nempg = ++nempg[c.entity];
            add(std::move(c));
        }
    }


private:
    Municipality& m;
    Year& y;
    Rng rng;
    // The reused buffer passed to supplierByTrade.
    std::vector<int> cache;
    // One bidding per entity and supplier. A later commitment to the same supplier reuses its
    // modality and number but gets a contract of its own.
    std::map<std::pair<int, int>, Bidding> biddings;  // (entity, supplier) -> process
    // Per-entity counters for nextNumber. These numbers are provisional; numberCommitments
    // replaces them in commitment order.
    std::map<int, int> biddingCount, contractCount, processCount;

    const Calendar& cal() const { return y.calendar; }

    // Scans every commitment on each call and leaves out the restos, so only the year's own
    // commitments count towards a target.
    int count(int entity) const
    {
        int n = 0;
        for (const Commitment& c : y.commitments)
            if (c.entity == entity && !c.restos) ++n;
        return n;
    }

    // Uses the net amount, so reinforcements add to it and annulments take from it.
    Cents spent(int entity) const
    {
        Cents n = 0;
        for (const Commitment& c : y.commitments)
            if (c.entity == entity && !c.restos) n += c.net();
        return n;
    }

    // The sequence breaks ties between commitments of the same day in numberCommitments. Pushing
    // may reallocate y.commitments, which matters to anyone holding pointers into it (see
    // monthlyChanges).
    void add(Commitment c)
    {
        c.seq = y.nextSeq++;
        y.commitments.push_back(std::move(c));
    }

    // The lines of the budget law (those the year's laws open have their own commitments).
    std::vector<int> linesOf(int entity, Spend s) const
    {
        std::vector<int> out;
        for (size_t i = 0; i < m.lines.size(); ++i)
            if (m.lines[i].entity == entity && m.lines[i].spend == s && !m.lines[i].created.isValid()) out.push_back(static_cast<int>(i));
        return out;
    }

    // A sub-element the unit buys: medicines for health, food for schools and social care;
    // utilities and rents have commitments of their own.
    QString subElementFor(const Element& e, Area area)
    {
        // Keeps utilities, rents, medicines outside health and food outside education, social care
        // and health for their own steps. A random pick is drawn only when something fits;
        // otherwise "01" is used without a draw.
        std::vector<QString> fit;
        for (const auto& [d, name] : e.subElements) {
            if (e.spend == Spend::ServicePj && (d == QStringLiteral("43") || d == QStringLiteral("44") || d == QStringLiteral("58"))) continue;
            if (e.spend == Spend::ServicePf && d == QStringLiteral("15")) continue;
            if (e.spend == Spend::Material && d == QStringLiteral("09") && area != Area::Health) continue;
            if (e.spend == Spend::Material && d == QStringLiteral("07") && area != Area::Education && area != Area::Social && area != Area::Health) continue;
            fit.push_back(d);
        }
        return fit.empty() ? QStringLiteral("01") : rng.pick(fit);
    }

    const Unit& unitOf(int line) const { return m.units[static_cast<size_t>(m.lines[static_cast<size_t>(line)].unit)]; }

    // For example, the third number of entity 1 in 2024 is "003/2024".
    QString nextNumber(std::map<int, int>& counter, int entity)
    {
        return QStringLiteral("%1/%2").arg(++counter[entity], 3, 10, QChar(u'0')).arg(y.year);
    }

    // Fills the fields every commitment shares. The sub-element defaults to the element's first
    // one, or "00" when it has none, and the bidding to "NÃO SE APLICA" until bid() runs.
    Commitment base(int line, int codif, const QDate& date, Cents amount, const QString& tpem)
    {
        const BudgetLine& b = m.lines[static_cast<size_t>(line)];
        Commitment c;
        c.entity = b.entity;
        c.ficha = b.ficha;
        c.line = line;
        c.element = b.element;
        c.link = b.link;
        c.codif = codif;
        c.date = date;
        c.amount = amount;
        c.tpem = tpem;
        const Element& e = m.elements[static_cast<size_t>(b.element)];
        c.desdobro = e.subElements.empty() ? QStringLiteral("00") : e.subElements.front().first;
        // Each call takes a process number. numberCommitments overwrites `proc` for every
        // commitment that is not a restos.
        c.proc = nextNumber(processCount, b.entity);
        c.licit = QStringLiteral("NÃO SE APLICA");
        return c;
    }

    // A bidding process of the supplier, won before the commitment (or a direct purchase).
    void bid(Commitment& c, Spend s, Cents amount)
    {
        // People and grants come first: grants are INEXIGIBILIDADE and services of people
        // DISPENSA, both with a bidding number. Any other purchase from a person gets no bidding
        // number.
        const Supplier& sup = m.suppliers[static_cast<size_t>(c.codif)];
        if (!sup.company || s == Spend::Grant) {
            c.licit = s == Spend::Grant ? QStringLiteral("INEXIGIBILIDADE") : QStringLiteral("NÃO SE APLICA");
            if (s == Spend::ServicePf) c.licit = QStringLiteral("DISPENSA");
            if (c.licit != QStringLiteral("NÃO SE APLICA")) c.proclic = nextNumber(biddingCount, c.entity);
            return;
        }
        // Below 8,000.00, everything except works is a direct purchase with a number of its own.
        if (amount < 800000 && s != Spend::Works) {
            c.licit = QStringLiteral("DISPENSA");
            c.proclic = nextNumber(biddingCount, c.entity);
            return;
        }
        auto key = std::make_pair(c.entity, c.codif);
        auto it = biddings.find(key);
        // The modality is drawn only for the first commitment of a pair. Works above 1,500,000.00
        // go to CONCORRÊNCIA and smaller works to TOMADA DE PREÇOS.
        if (it == biddings.end()) {
            Bidding b;
            b.supplier = c.codif;
            if (s == Spend::Works) b.licit = amount > 150000000 ? QStringLiteral("CONCORRÊNCIA") : QStringLiteral("TOMADA DE PREÇOS");
            else b.licit = rng.chance(85) ? QStringLiteral("PREGÃO PRESENCIAL") : QStringLiteral("CONVITE");
            b.number = nextNumber(biddingCount, c.entity);
            it = biddings.emplace(key, b).first;
        }
        c.licit = it->second.licit;
        c.proclic = it->second.number;
        // Only commitments that reach a bidding process get a contract number.
        c.contrato = nextNumber(contractCount, c.entity);
    }

    // The wording "PROCESSO <modality> <number>" must stay as it is: numberCommitments finds this
    // exact text to put the final bidding number in its place.
    QString history(const Commitment& c, Spend s) const
    {
        const Supplier& sup = m.suppliers[static_cast<size_t>(c.codif)];
        const Unit& u = unitOf(c.line);
        QString h = QStringLiteral("VALOR QUE SE EMPENHA EM FAVOR DE ") + sup.name + QStringLiteral(", REFERENTE A ") + itemOf(s, c.desdobro) +
                    QStringLiteral(", PARA ATENDER ÀS NECESSIDADES DA UNIDADE ") + u.nome;
        if (!c.proclic.isEmpty()) h += QStringLiteral(", CONFORME PROCESSO ") + c.licit + u' ' + c.proclic;
        return h + u'.';
    }

    QString newDoc() { return QStringLiteral("NF-e %1").arg(rng.between(1000, 99999)); }

    // Adds a liquidation planned on `date` and paid `payAfter` working days later.
    void liquidate(Commitment& c, const QDate& date, Cents amount, int payAfter, const QString& history)
    {
        SubEntry s;
        s.numsub = static_cast<int>(c.subs.size()) + 1;
        s.date = date;
        s.amount = amount;
        s.doc = newDoc();
        s.history = history;
        s.plannedPay = cal().addWorkingDays(date, payAfter);
        c.subs.push_back(s);
    }

    void withhold(Commitment& c, int numsub, RetentionKind k, int perMille)
    {
        // The sub-entry must exist, since the pointer is used without a check. For example, 110
        // per mille of 5,000.00 is 550.00. Integer division truncates, and a withholding that
        // comes out as zero is not recorded.
        const SubEntry* s = c.sub(numsub);
        const Cents v = s->amount * perMille / 1000;
        if (v > 0) c.retentions.push_back({numsub, k, v, 0, QDate()});
    }

    // Withholdings of a liquidation by what it pays for.
    void withholdings(Commitment& c, int numsub, Spend s, bool labour)
    {
        // Rates are per mille of the liquidation. Services of people also lose 7.5% of income tax
        // above 2,000.00. Works always have their INSS withheld, whatever `labour` says.
        const Cents amount = c.sub(numsub)->amount;
        switch (s) {
        case Spend::Payroll:
            withhold(c, numsub, RetentionKind::Rpps, 110);
            withhold(c, numsub, RetentionKind::IrrfWork, 60);
            withhold(c, numsub, RetentionKind::Loans, 40);
            withhold(c, numsub, RetentionKind::Alimony, 10);
            break;
        case Spend::Temporary:
            withhold(c, numsub, RetentionKind::Inss, 80);
            withhold(c, numsub, RetentionKind::IrrfWork, 20);
            break;
        case Spend::Benefit: withhold(c, numsub, RetentionKind::IrrfWork, 40); break;
        case Spend::ServicePj:
        case Spend::Technology:
            withhold(c, numsub, RetentionKind::Iss, 50);
            withhold(c, numsub, RetentionKind::IrrfOther, 15);
            if (labour) withhold(c, numsub, RetentionKind::Inss, 110);
            break;
        case Spend::ServicePf:
            withhold(c, numsub, RetentionKind::Iss, 50);
            withhold(c, numsub, RetentionKind::Inss, 110);
            if (amount > 200000) withhold(c, numsub, RetentionKind::IrrfOther, 75);
            break;
        case Spend::Works:
            withhold(c, numsub, RetentionKind::Iss, 50);
            withhold(c, numsub, RetentionKind::Inss, 33);
            break;
        default: break;
        }
    }

    // The monthly payroll of each payroll line, with the employer's contribution to the
    // fund; returns the year's total of the pay of effective servants.
    Cents payrolls(int entity, Cents total)
    {
        std::vector<int> lines = linesOf(entity, Spend::Payroll);
        std::vector<int> weights;
        for (int l : lines) {
            int sameUnit = 0;
            for (int k : lines)
                if (m.lines[static_cast<size_t>(k)].unit == m.lines[static_cast<size_t>(l)].unit) ++sameUnit;
            weights.push_back(std::max(1, unitOf(l).payrollWeight * 12 / sameUnit));
        }
        Cents weightSum = 0;
        for (int w : weights) weightSum += w;
        Cents year = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int line = lines[i];
            const Cents share = total * weights[i] / weightSum;
            const int employer = employerLine(line);
            for (int month = 1; month <= 12; ++month) {
                // A thirteenth of the share per month, give or take 2%, with December doubled, so
                // the year adds up to about the share. For example, a share of 1,300,000.00 gives
                // about 100,000.00 a month and 200,000.00 in December.
                Cents amount = share / 13 * rng.between(980, 1020) / 1000;
                if (month == 12) amount *= 2;  // the thirteenth salary
                // Committed three working days before the month's last working day, liquidated on
                // the next working day and paid one working day after that.
                const QDate date = cal().addWorkingDays(cal().lastWorkingDay(month), -3);
                const QString period = monthName(month) + QStringLiteral("/") + QString::number(y.year);
                Commitment c = base(line, 0, date, amount, QStringLiteral("OR"));
                c.history = QStringLiteral("FOLHA DE PAGAMENTO DOS SERVIDORES LOTADOS NA UNIDADE ") + unitOf(line).nome + QStringLiteral(", REFERENTE AO MÊS DE ") +
                            period + (month == 12 ? QStringLiteral(", INCLUSIVE O DÉCIMO TERCEIRO SALÁRIO.") : QStringLiteral("."));
                liquidate(c, cal().addWorkingDays(date, 1), amount, 1, QStringLiteral("LIQUIDAÇÃO DA FOLHA DE PAGAMENTO DE ") + period);
                withholdings(c, 1, Spend::Payroll, false);
                // Only the servants' pay is summed; run uses this total to size the fund's inflow,
                // and the employer's part is left out.
                year += amount;
                add(std::move(c));
                // Without an employer line in the unit, no contribution is committed.
                if (employer >= 0) {
                    const Cents part = amount * 20 / 100;
                    Commitment e = base(employer, m.entity(3).supplier, date, part, QStringLiteral("OR"));
                    e.history = QStringLiteral("CONTRIBUIÇÃO PATRONAL AO BELMONTEPREV SOBRE A FOLHA DE PAGAMENTO DA UNIDADE ") + unitOf(employer).nome +
                                QStringLiteral(", COMPETÊNCIA ") + period + u'.';
                    // The zero-day planned payment is replaced just below. December's contribution
                    // is left without a planned date.
                    liquidate(e, cal().addWorkingDays(date, 1), part, 0, QStringLiteral("LIQUIDAÇÃO DA CONTRIBUIÇÃO PATRONAL DE ") + period);
                    // Paid by the 15th of the following month.
                    e.subs.back().plannedPay = month == 12 ? QDate() : cal().onOrAfter(QDate(y.year, month + 1, 12));
                    add(std::move(e));
                }
            }
        }
        return year;
    }

    // Prefers the unit's employer line with the same action and link, then the unit's first
    // employer line, and gives -1 when the unit has none.
    int employerLine(int payrollLine) const
    {
        const BudgetLine& p = m.lines[static_cast<size_t>(payrollLine)];
        int any = -1;
        for (size_t i = 0; i < m.lines.size(); ++i) {
            const BudgetLine& b = m.lines[i];
            if (b.unit != p.unit || b.spend != Spend::EmployerRpps) continue;
            if (b.action == p.action && b.link == p.link) return static_cast<int>(i);
            if (any < 0) any = static_cast<int>(i);
        }
        return any;
    }

    void temporaries()
    {
        // Only the city hall has temporary staff.
        std::vector<int> lines = linesOf(1, Spend::Temporary);
        if (lines.empty()) return;
        const Cents total = yearAmount(y, m.escala, 250000000);
        const int inss = m.supplierOfTrade(QStringLiteral("INSS"));
        for (int line : lines) {
            int employer = -1;
            // The loop does not stop at the first match, so the last employer line with the same
            // action wins.
            for (int k : linesOf(1, Spend::EmployerInss))
                if (m.lines[static_cast<size_t>(k)].action == m.lines[static_cast<size_t>(line)].action) employer = k;
            for (int month = 1; month <= 12; ++month) {
                // The year's total is divided evenly among the lines and the months, then moved by
                // up to 10% each month.
                const Cents amount = total / static_cast<Cents>(lines.size()) / 12 * rng.between(900, 1100) / 1000;
                const QDate date = cal().addWorkingDays(cal().lastWorkingDay(month), -2);
                const QString period = monthName(month) + u'/' + QString::number(y.year);
                Commitment c = base(line, 0, date, amount, QStringLiteral("OR"));
                c.history = QStringLiteral("PAGAMENTO DOS CONTRATADOS POR TEMPO DETERMINADO LOTADOS NA UNIDADE ") + unitOf(line).nome +
                            QStringLiteral(", PARA ATENDER A NECESSIDADE TEMPORÁRIA DE EXCEPCIONAL INTERESSE PÚBLICO, MÊS DE ") + period + u'.';
                liquidate(c, cal().addWorkingDays(date, 1), amount, 1, QStringLiteral("LIQUIDAÇÃO DA FOLHA DOS CONTRATADOS DE ") + period);
                withholdings(c, 1, Spend::Temporary, false);
                add(std::move(c));
                if (employer >= 0) {
                    // The employer's 22% goes to the INSS supplier. The next month's payment date
                    // is taken from the 18th, and December's is left without a planned date.
                    const Cents part = amount * 22 / 100;
                    Commitment e = base(employer, inss, date, part, QStringLiteral("OR"));
                    e.history = QStringLiteral("CONTRIBUIÇÃO PATRONAL AO INSS SOBRE A FOLHA DOS CONTRATADOS DA UNIDADE ") + unitOf(employer).nome +
                                QStringLiteral(", COMPETÊNCIA ") + period + u'.';
                    liquidate(e, cal().addWorkingDays(date, 1), part, 0, QStringLiteral("LIQUIDAÇÃO DA CONTRIBUIÇÃO PATRONAL AO INSS DE ") + period);
                    e.subs.back().plannedPay = month == 12 ? QDate() : cal().onOrAfter(QDate(y.year, month + 1, 18));
                    add(std::move(e));
                }
            }
        }
    }

    // Energy, water and telephone: an estimated commitment a year per company, a bill a
    // month, a reinforcement when the bills outgrow it and the annulment of what is left.
    void utilities(int entity, Cents total)
    {
        std::vector<int> lines = linesOf(entity, Spend::Utility);
        // An entity without utility lines books its bills on services; an entity with neither has
        // no utility commitments.
        if (lines.empty()) lines = linesOf(entity, Spend::ServicePj);
        if (lines.empty()) return;
        const std::vector<std::tuple<const char*, const char*, int>> kinds = {{"ENERGIA", "43", 60}, {"AGUA", "44", 25}, {"TELEFONIA", "58", 15}};
        for (const auto& k : kinds) {
            // All three companies are committed on the first of the lines.
            const int line = lines.front();
            // Energy, water and telephone take 60%, 25% and 15% of the total, each as one estimate
            // committed on the first working day of January.
            const Cents estimate = total * std::get<2>(k) / 100;
            const QDate start = cal().firstWorkingDay(1);
            Commitment c = base(line, m.supplierOfTrade(QString::fromUtf8(std::get<0>(k))), start, estimate, QStringLiteral("ES"));
            c.desdobro = QString::fromUtf8(std::get<1>(k));
            c.licit = QStringLiteral("INEXIGIBILIDADE");
            c.proclic = nextNumber(biddingCount, entity);
            c.history = QStringLiteral("EMPENHO ESTIMATIVO EM FAVOR DA ") + m.suppliers[static_cast<size_t>(c.codif)].name + QStringLiteral(", REFERENTE A ") +
                        itemOf(Spend::ServicePj, c.desdobro) + QStringLiteral(" DAS UNIDADES DA ") + m.entity(entity).name + QStringLiteral(" NO EXERCÍCIO DE ") +
                        QString::number(y.year) + u'.';
            Cents billed = 0;
            Cents committed = estimate;
            for (int month = 1; month <= 12; ++month) {
                // A monthly bill ranges from 85% to 120% of a twelfth of the estimate, so the
                // year's bills can outgrow it.
                const Cents bill = estimate / 12 * rng.between(850, 1200) / 1000;
                const QDate date = cal().onOrAfter(QDate(y.year, month, 8 + rng.below(6)));
                if (billed + bill > committed) {
                    // The shortfall is rounded up to the next whole 1,000.00, always one step
                    // above it. For example, billing 900,000.00 plus 150,000.00 against
                    // 1,000,000.00 lacks 50,000.00 and gets a reinforcement of 100,000.00. The
                    // reinforcement is dated the working day before the bill.
                    const Cents more = ((billed + bill - committed) / 100000 + 1) * 100000;
                    c.changes.push_back({0, cal().addWorkingDays(date, -1), more,
                                         QStringLiteral("REFORÇO DO EMPENHO ESTIMATIVO PARA COBERTURA DAS FATURAS ATÉ O FINAL DO EXERCÍCIO.")});
                    committed += more;
                }
                liquidate(c, date, bill, 6 + rng.below(5), QStringLiteral("FATURA DO MÊS DE ") + monthName(month) + u'/' + QString::number(y.year));
                billed += bill;
            }
            // The closing annulment takes away what was committed and not billed, so the net
            // commitment equals the bills.
            if (committed > billed)
                c.changes.push_back({0, cal().onOrAfter(QDate(y.year, 12, 20)), billed - committed,
                                     QStringLiteral("ANULAÇÃO DO SALDO NÃO UTILIZADO DO EMPENHO ESTIMATIVO.")});
            add(std::move(c));
        }
    }

    void debt()
    {
        // Interest and amortization are paid to the bank, and the tax to the trade "RECEITA".
        const int bank = m.supplierOfTrade(QStringLiteral("BANCO"));
        const int rf = m.supplierOfTrade(QStringLiteral("RECEITA"));
        for (Spend s : {Spend::Interest, Spend::Amortization, Spend::Taxes}) {
            for (int line : linesOf(1, s)) {
                // Fixed monthly amounts at scale one, moved by up to 3% each month and dated on
                // the first working day from the 10th on.
                const Cents monthly = yearAmount(y, m.escala, s == Spend::Interest ? 1500000 : s == Spend::Amortization ? 4000000 : 2500000);
                for (int month = 1; month <= 12; ++month) {
                    const QDate date = cal().onOrAfter(QDate(y.year, month, 10));
                    const Cents amount = monthly * rng.between(970, 1030) / 1000;
                    Commitment c = base(line, s == Spend::Taxes ? rf : bank, date, amount, QStringLiteral("OR"));
                    c.history = itemOf(s, c.desdobro) + (s == Spend::Taxes ? QStringLiteral(", INCIDENTE SOBRE AS RECEITAS CORRENTES ARRECADADAS E AS TRANSFERÊNCIAS RECEBIDAS")
                                                                           : QStringLiteral(" Nº 0348.221-07/2012 FIRMADO COM A CAIXA ECONÔMICA FEDERAL")) +
                                QStringLiteral(", COMPETÊNCIA ") + monthName(month) + u'/' + QString::number(y.year) + u'.';
                    // Taxes are paid ten working days after their liquidation, the instalments
                    // three.
                    liquidate(c, date, amount, s == Spend::Taxes ? 10 : 3, QStringLiteral("LIQUIDAÇÃO DA PARCELA DE ") + monthName(month));
                    add(std::move(c));
                }
            }
        }
    }

    // Rented buildings: a global commitment a year, a monthly rent.
    void rents()
    {
        std::vector<int> lines = linesOf(1, Spend::Rent);
        if (lines.empty()) return;
        // At scale 4, for example, there are 2 + 2 = 4 rented buildings.
        const int n = 2 + isqrt(m.escala);
        for (int i = 0; i < n; ++i) {
            const Supplier& owner = supplierByTrade(m, rng, {QStringLiteral("PESSOA")}, cache);
            // Dividing by the scale and multiplying by its square root makes rents grow with the
            // square root of the scale. For example, a base of 1,000.00 at scale 4 and 100% prices
            // gives 4,000.00 / 4 × 2 = 2,000.00 a month.
            const Cents rent = yearAmount(y, m.escala, rng.between(80000, 300000)) / m.escala * isqrt(m.escala);
            Commitment c = base(lines.front(), owner.codif, cal().firstWorkingDay(1), rent * 12, QStringLiteral("GL"));
            c.desdobro = QStringLiteral("15");
            c.licit = QStringLiteral("DISPENSA");
            c.proclic = nextNumber(biddingCount, 1);
            c.contrato = nextNumber(contractCount, 1);
            c.history = QStringLiteral("EMPENHO GLOBAL EM FAVOR DE ") + owner.name + QStringLiteral(", REFERENTE À LOCAÇÃO DE IMÓVEL SITUADO NA ") +
                        owner.address.street + QStringLiteral(", ONDE FUNCIONA ANEXO DA SECRETARIA DE ADMINISTRAÇÃO, CONTRATO ") + c.contrato + u'.';
            for (int month = 1; month <= 12; ++month) {
                liquidate(c, cal().lastWorkingDay(month), rent, 3, QStringLiteral("ALUGUEL DO MÊS DE ") + monthName(month));
                // The commitment starts with no sub-entries, so the month's liquidation is
                // sub-entry number `month`, which is the number passed here.
                if (rent > 200000) withhold(c, month, RetentionKind::IrrfOther, 75);
            }
            add(std::move(c));
        }
    }

    // Contracts of continued services (school transport, cleaning, systems): a global
    // commitment with monthly measurements.
    void contracts()
    {
        std::vector<int> lines;
        // City hall service lines with a nonzero link or in a works unit, then its technology
        // lines. The first `n` in that order get a contract.
        for (int l : linesOf(1, Spend::ServicePj))
            if (m.lines[static_cast<size_t>(l)].link != 0 || unitOf(l).area == Area::Works) lines.push_back(l);
        for (int l : linesOf(1, Spend::Technology)) lines.push_back(l);
        // The number of contracts is capped at 4 plus twice the square root of the scale, and
        // never more than the lines found.
        const int n = std::min<int>(static_cast<int>(lines.size()), 4 + 2 * isqrt(m.escala));
        for (int i = 0; i < n; ++i) {
            const int line = lines[static_cast<size_t>(i)];
            const BudgetLine& b = m.lines[static_cast<size_t>(line)];
            const Spend s = b.spend;
            const QString desdobro = s == Spend::Technology ? QStringLiteral("01") : QStringLiteral("79");
            const Supplier& sup = supplierByTrade(m, rng, tradesOf(s, desdobro, unitOf(line).area), cache);
            const int firstMonth = 2 + rng.below(2);
            const Cents monthly = yearAmount(y, m.escala, rng.between(1500000, 6000000)) / m.escala * isqrt(m.escala) * 2;
            // One measurement for each month from the first month to December, each equal to
            // `monthly`, so the contract ends wholly liquidated.
            const int months = 12 - firstMonth + 1;
            Commitment c = base(line, sup.codif, cal().firstWorkingDay(firstMonth), monthly * months, QStringLiteral("GL"));
            c.desdobro = desdobro;
            bid(c, s, c.amount);
            c.history = QStringLiteral("EMPENHO GLOBAL EM FAVOR DE ") + sup.name + QStringLiteral(", REFERENTE À PRESTAÇÃO DE ") + itemOf(s, c.desdobro) +
                        QStringLiteral(" PARA A UNIDADE ") + unitOf(line).nome + QStringLiteral(", NOS TERMOS DO CONTRATO ") + c.contrato + u'.';
            // The labour flag is drawn once per contract and applies to every measurement.
            const bool labour = rng.chance(50);
            for (int month = firstMonth; month <= 12; ++month) {
                // Taken before liquidate, so `k` is the number the new sub-entry receives.
                const int k = static_cast<int>(c.subs.size()) + 1;
                liquidate(c, cal().lastWorkingDay(month), monthly, 5 + rng.below(8), QStringLiteral("MEDIÇÃO DOS SERVIÇOS DE ") + monthName(month));
                withholdings(c, k, s, labour);
            }
            add(std::move(c));
        }
    }

    void works()
    {
        std::vector<int> lines = linesOf(1, Spend::Works);
        if (lines.empty()) return;
        for (const Work& w : m.works) {
            // Works are spread over the works lines in turn by their sequence, which starts at 1.
            const int line = lines[static_cast<size_t>(w.seq - 1) % lines.size()];
            const Supplier& sup = supplierByTrade(m, rng, {QStringLiteral("CONSTRUTORA")}, cache);
            // Sized like the rents, growing with the square root of the scale.
            const Cents total = yearAmount(y, m.escala, rng.roundAmount(15000000, 120000000, 100)) / m.escala * isqrt(m.escala);
            const QDate start = randomWorkingDay(rng, cal(), QDate(y.year, 2, 1), QDate(y.year, 8, 31));
            Commitment c = base(line, sup.codif, start, total, QStringLiteral("GL"));
            c.desdobro = QStringLiteral("91");
            c.codobra = w.seq;
            bid(c, Spend::Works, total);
            c.history = QStringLiteral("EMPENHO GLOBAL EM FAVOR DE ") + sup.name + QStringLiteral(", PARA A EXECUÇÃO DA OBRA DE ") + w.name +
                        QStringLiteral(", CONFORME CONTRATO ") + c.contrato + QStringLiteral(" E PROJETO BÁSICO APROVADO.");
            const int measurements = 2 + rng.below(4);
            const std::vector<Cents> parts = splitAmount(rng, total, measurements);
            QDate d = start;
            for (int k = 0; k < measurements; ++k) {
                // Each measurement comes 15 or more working days after the last. Once a date falls
                // past the year's end, the remaining parts are never liquidated and stay
                // committed; carryRestos turns such balances into restos not processed.
                d = cal().addWorkingDays(d, 15 + rng.below(20));
                if (!d.isValid()) break;
                liquidate(c, d, parts[static_cast<size_t>(k)], 5 + rng.below(10),
                          QStringLiteral("%1ª MEDIÇÃO DA OBRA DE ").arg(k + 1) + w.name);
                withholdings(c, k + 1, Spend::Works, true);
            }
            add(std::move(c));
        }
    }

    void benefits(Cents total)
    {
        std::vector<int> lines = linesOf(3, Spend::Benefit);
        for (int line : lines) {
            const bool pensions = m.elements[static_cast<size_t>(m.lines[static_cast<size_t>(line)].element)].elemento == QStringLiteral("03");
            const Cents share = total * (pensions ? 20 : 80) / 100;
            for (int month = 1; month <= 12; ++month) {
                // As with the payroll: a thirteenth a month, give or take 1%, with December
                // doubled.
                Cents amount = share / 13 * rng.between(990, 1010) / 1000;
                if (month == 12) amount *= 2;
                const QDate date = cal().addWorkingDays(cal().lastWorkingDay(month), -3);
                const QString period = monthName(month) + u'/' + QString::number(y.year);
                Commitment c = base(line, 0, date, amount, QStringLiteral("OR"));
                c.history = (pensions ? QStringLiteral("FOLHA DE PAGAMENTO DOS PENSIONISTAS DO BELMONTEPREV, REFERENTE AO MÊS DE ")
                                      : QStringLiteral("FOLHA DE PAGAMENTO DOS APOSENTADOS DO BELMONTEPREV, REFERENTE AO MÊS DE ")) +
                            period + u'.';
                liquidate(c, cal().addWorkingDays(date, 1), amount, 1, QStringLiteral("LIQUIDAÇÃO DA FOLHA DE BENEFÍCIOS DE ") + period);
                withholdings(c, 1, Spend::Benefit, false);
                add(std::move(c));
            }
        }
    }

    // The other personnel expense: the outsourced labour and the family allowance every month,
    // the judicial sentences (those of the period of type 'PE'), the dismissal indemnities and
    // incentives now and then, and the fund's funeral allowances.
    void personnel()
    {
        // Outsourced labour is a company's and an indemnity a person's: elements the court
        // wants the creditor's document of (the payroll's are sent without one).
        const auto creditor = [&](const QString& el) {
            if (el == u"34") return m.supplierOfTrade(QStringLiteral("SERVIÇOS"));
            if (el == u"94") return m.supplierOfTrade(QStringLiteral("PESSOA"));
            // Every other personnel element is sent with supplier 0.
            return 0;
        };
        const auto once = [&](int line, int month, Cents amount, const QString& tipo, const QString& what) {
            // Committed four working days before the month's last working day, liquidated whole on
            // the next working day and paid two working days later.
            const QDate date = cal().addWorkingDays(cal().lastWorkingDay(month), -4);
            const QString period = monthName(month) + u'/' + QString::number(y.year);
            const QString& el = m.elements[static_cast<size_t>(m.lines[static_cast<size_t>(line)].element)].elemento;
            Commitment c = base(line, creditor(el), date, yearAmount(y, m.escala, amount) * rng.between(950, 1050) / 1000, QStringLiteral("OR"));
            c.tipo = tipo;
            c.history = what + QStringLiteral(", REFERENTE AO MÊS DE ") + period + u'.';
            liquidate(c, cal().addWorkingDays(date, 1), c.amount, 2, QStringLiteral("LIQUIDAÇÃO DE ") + what + QStringLiteral(" DE ") + period);
            add(std::move(c));
        };
        for (size_t l = 0; l < m.lines.size(); ++l) {
            const BudgetLine& b = m.lines[l];
            // Only the personnel lines of the budget law. The element, together with the line's
            // `tipo` for 91 and 94, decides which payments a line receives.
            if (b.spend != Spend::Personnel || b.created.isValid()) continue;
            const QString& el = m.elements[static_cast<size_t>(b.element)].elemento;
            const int line = static_cast<int>(l);
            if (el == u"34")
                for (int month = 1; month <= 12; ++month) once(line, month, 5000000, {}, QStringLiteral("MÃO DE OBRA TERCEIRIZADA DE LIMPEZA E VIGILÂNCIA"));
            if (el == u"09")
                for (int month = 1; month <= 12; ++month) once(line, month, 200000, {}, QStringLiteral("SALÁRIO-FAMÍLIA DOS SERVIDORES"));
            if (el == u"91" && b.tipo.isEmpty()) {
                for (int month : {3, 9}) once(line, month, 3500000, QStringLiteral("PE"), QStringLiteral("SENTENÇA JUDICIAL TRABALHISTA DO PERÍODO"));
                once(line, 6, 1200000, {}, QStringLiteral("SENTENÇA JUDICIAL DE PEQUENO VALOR"));
            }
            if (el == u"91" && b.tipo == u"DJ") for (int month : {2, 11}) once(line, month, 2500000, {}, QStringLiteral("DECISÃO JUDICIAL DE COMPETÊNCIA ANTERIOR"));
            if (el == u"94" && b.tipo == u"ID") for (int month : {4, 10}) once(line, month, 1800000, {}, QStringLiteral("INDENIZAÇÃO POR DEMISSÃO"));
            if (el == u"94" && b.tipo == u"DV") for (int month : {1, 7}) once(line, month, 2200000, {}, QStringLiteral("INCENTIVO À DEMISSÃO VOLUNTÁRIA"));
            if (el == u"05")
                for (int month : {2, 5, 8, 11}) once(line, month, 300000, {}, QStringLiteral("AUXÍLIO-FUNERAL DE SEGURADO DO BELMONTEPREV"));
        }
    }

    // The fund's own lines of its budget execution report: tickets to a course, the
    // actuarial consultancy, the PASEP every month, refunds of contributions and the
    // securities its reserves buy. A stream of their own, so the rest of the year draws
    // as it did without them.
    void pensionFundOwn()
    {
        // This stream is also passed to supplierByTrade below, so no draw here touches the
        // planner's own `rng`.
        Rng r = Rng::forSubject(m.escala * 10000 + y.year, "previdencia");
        struct Plan {
            const char* elemento;
            std::vector<int> months;
            Cents amount;        // at scale one
            const char* trade;   // who is paid
            const char* what;
        };
        static const std::vector<Plan> plans = {
            {"33", {3, 7, 11}, 180000, "AGÊNCIA DE VIAGENS", "PASSAGENS DOS CONSELHEIROS DO BELMONTEPREV PARA CURSO DE GESTÃO DE REGIMES PRÓPRIOS"},
            {"35", {3, 9}, 950000, "CONSULTORIA", "ASSESSORIA E CONSULTORIA ATUARIAL PARA A AVALIAÇÃO DO PLANO DE BENEFÍCIOS DO BELMONTEPREV"},
            {"47", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 120000, "RECEITA", "CONTRIBUIÇÃO PARA O PASEP DO BELMONTEPREV"},
            {"93", {3, 8}, 70000, "PESSOA", "RESTITUIÇÃO DE CONTRIBUIÇÕES PREVIDENCIÁRIAS RECOLHIDAS A MAIOR"},
            {"63", {3, 6, 9, 12}, 2500000, "BANCO", "APLICAÇÃO DAS RESERVAS DO BELMONTEPREV EM TÍTULOS PÚBLICOS FEDERAIS"},
        };
        // Each fund line gets the plan whose element matches its own; a line with no matching plan
        // receives nothing.
        for (int line : linesOf(3, Spend::FundOwn)) {
            const Element& e = m.elements[static_cast<size_t>(m.lines[static_cast<size_t>(line)].element)];
            for (const Plan& p : plans) {
                if (e.elemento != QLatin1String(p.elemento)) continue;
                for (int month : p.months) {
                    const QDate date = cal().onOrAfter(QDate(y.year, month, 5 + r.below(10)));
                    const QString period = monthName(month) + u'/' + QString::number(y.year);
                    const Supplier& sup = supplierByTrade(m, r, {QString::fromUtf8(p.trade)}, cache);
                    const Cents amount = yearAmount(y, m.escala, p.amount) * r.between(900, 1100) / 1000;
                    Commitment c = base(line, sup.codif, date, amount, QStringLiteral("OR"));
                    c.history = QString::fromUtf8(p.what) + QStringLiteral(", ") + period + u'.';
                    liquidate(c, cal().addWorkingDays(date, 1), amount, 3, QStringLiteral("LIQUIDAÇÃO DE ") + QString::fromUtf8(p.what));
                    add(std::move(c));
                }
            }
        }
    }

    // Purchases and services of the entity: `n` ordinary commitments over the year. With a
    // `budget`, their amounts are scaled to add up to it.
    void purchases(int entity, int n, Cents budget)
    {
        // Spends without lines in the entity get weight zero, so their empty lists are not offered
        // to the draw.
        if (n <= 0) return;
        static const std::vector<std::pair<Spend, int>> mix = {
            {Spend::Material, 30}, {Spend::ServicePj, 22}, {Spend::ServicePf, 10}, {Spend::Travel, 9}, {Spend::Distribution, 5},
            {Spend::Tickets, 3},   {Spend::Aid, 4},        {Spend::Grant, 1},      {Spend::Refund, 2}, {Spend::Equipment, 6},
            {Spend::Technology, 3}};
        std::vector<std::vector<int>> lines;
        std::vector<int> weights;
        for (const auto& s : mix) {
            lines.push_back(linesOf(entity, s.first));
            weights.push_back(lines.back().empty() ? 0 : s.second);
        }
        std::vector<Commitment> made;
        for (int i = 0; i < n; ++i) {
            const int k = rng.weighted(weights);
            // Each purchase is drawn from the first working day of January to mid-December.
            made.push_back(purchase(rng.pick(lines[static_cast<size_t>(k)]), cal().firstWorkingDay(1)));
        }
        // Scaling happens before carryOut, so the bidding thresholds and the histories see the
        // final amounts. The 128-bit product keeps amount × budget from overflowing; each result
        // keeps at least 1.00. For example, drawn amounts summing 2,000,000.00 against a budget of
        // 1,000,000.00 are all halved.
        if (budget > 0) {
            Cents sum = 0;
            for (const Commitment& c : made) sum += c.amount;
            for (Commitment& c : made)
                c.amount = std::max<Cents>(100, static_cast<Cents>(static_cast<__int128>(c.amount) * budget / std::max<Cents>(1, sum)));
        }
        for (Commitment& c : made) carryOut(c);
    }

    // A purchase on a line, on a working day from `from` to mid-December: what, from whom,
    // how much.
    Commitment purchase(int line, const QDate& from)
    {
        const Spend s = m.lines[static_cast<size_t>(line)].spend;
        const Element& e = m.elements[static_cast<size_t>(m.lines[static_cast<size_t>(line)].element)];
        const QString desdobro = subElementFor(e, unitOf(line).area);
        const Supplier& sup = supplierByTrade(m, rng, tradesOf(s, desdobro, unitOf(line).area), cache);
        const auto range = rangeOf(s);
        // Scale 1 here keeps a purchase's size independent of the scale. In 60% of the draws the
        // amount is rounded to whole units (100 cents), in the rest to the cent.
        const Cents amount = yearAmount(y, 1, rng.roundAmount(range.first, range.second, rng.chance(60) ? 100 : 1));
        const QDate date = randomWorkingDay(rng, cal(), from, QDate(y.year, 12, 16));
        Commitment c = base(line, sup.codif, date, amount, QStringLiteral("OR"));
        c.desdobro = desdobro;
        c.element = m.lines[static_cast<size_t>(line)].element;
        return c;
    }

    // Its bidding, history and fate; then it joins the year.
    void carryOut(Commitment& c)
    {
        // bid must come first, because the history quotes the bidding. execute then adds the
        // liquidations and changes, and add takes the commitment over.
        const Spend s = m.lines[static_cast<size_t>(c.line)].spend;
        bid(c, s, c.amount);
        c.history = history(c, s);
        execute(c, s);
        add(std::move(c));
    }

    // The lines the year's laws opened: a few purchases each, after the law.
    void created()
    {
        for (size_t i = 0; i < m.lines.size(); ++i) {
            const QDate opened = m.lines[i].created;
            // Only lines opened in this very year receive purchases here.
            if (!opened.isValid() || opened.year() != y.year) continue;
            const QDate from = cal().addWorkingDays(opened, 1);
            // A line opened too late, after 16 December or on the year's last working day, gets
            // none.
            if (!from.isValid() || from > QDate(y.year, 12, 16)) continue;
            const int n = (2 + rng.below(4)) * isqrt(m.escala);
            for (int k = 0; k < n; ++k) {
                Commitment c = purchase(static_cast<int>(i), from);
                carryOut(c);
            }
        }
    }

    // Every month, whatever the draw gave: a purchase reinforced, one annulled whole, one
    // whose liquidation is annulled and made again; a restos a pagar not processed partly
    // liquidated, a second liquidation annulled, and the rest cancelled.
    void monthlyChanges()
    {
        // Only the city hall's material lines are used; without any, the loop below does nothing.
        const std::vector<int> lines = linesOf(1, Spend::Material);
        size_t nextRestos = 0;
        // The city hall's restos not processed, first those the year leaves alone; one taken
        // for a month loses the plan it had.
        std::vector<Commitment*> restos;
        // These are pointers into y.commitments. That is why the purchases made below wait in
        // `made` and are added only after the loop: add could reallocate the vector under the
        // pointers.
        for (Commitment& c : y.commitments)
            if (c.restos && !c.processed && c.entity == 1) restos.push_back(&c);
        // The untouched restos go first, in their original order, so they are the first to be
        // taken.
        std::stable_partition(restos.begin(), restos.end(), [](const Commitment* c) { return c->subs.empty() && c->changes.empty(); });
        auto takeRestos = [&]() -> Commitment* {
            if (nextRestos >= restos.size()) return nullptr;
            Commitment* r = restos[nextRestos++];
            r->subs.clear();
            r->changes.clear();
            return r;
        };
        std::vector<Commitment> made;
        for (int month = 1; month <= 12 && !lines.empty(); ++month) {
            const QDate first = cal().firstWorkingDay(month);
            // `n` working days after the month's first working day.
            auto day = [&](int n) { return cal().addWorkingDays(first, n); };
            auto purchaseOn = [&](const QDate& d) {
                // The purchase still draws its own date, which keeps the stream's draws the same;
                // the date is then replaced by the chosen day.
                Commitment c = purchase(rng.pick(lines), first);
                c.date = d;
                bid(c, Spend::Material, c.amount);
                c.history = history(c, Spend::Material);
                return c;
            };
            // Adds a negative sub-entry pointing at the last one through numsuba and takes away
            // the wrong entry's planned payment, so the wrong entry is never paid. Its retentions
            // are kept.
            auto annulLast = [&](Commitment& c, const QDate& d, const QString& history) {
                SubEntry& wrong = c.subs.back();
                wrong.plannedPay = QDate();
                SubEntry annul;
                annul.numsub = static_cast<int>(c.subs.size()) + 1;
                annul.numsuba = wrong.numsub;
                annul.date = d;
                annul.amount = -wrong.amount;
                annul.history = history;
                c.subs.push_back(annul);
            };

            Commitment reinforced = purchaseOn(day(0));
            // A reinforcement of a tenth, at least 1.00. Only the original amount is liquidated,
            // so the reinforcement stays open.
            const Cents more = std::max<Cents>(100, reinforced.amount / 10);
            reinforced.changes.push_back({0, day(2), more, QStringLiteral("REFORÇO DO EMPENHO PARA COBERTURA DE ACRÉSCIMO CONTRATUAL.")});
            // the reinforcement is left to liquidate: what a year leaves becomes restos a pagar
            liquidate(reinforced, day(5), reinforced.amount, 10, QStringLiteral("LIQUIDAÇÃO DA NOTA FISCAL, ATESTADO O RECEBIMENTO"));
            made.push_back(std::move(reinforced));

            Commitment annulled = purchaseOn(day(1));
            // Annulled whole before any liquidation, leaving a net of zero.
            annulled.changes.push_back({0, day(3), -annulled.amount, QStringLiteral("ANULAÇÃO TOTAL DO EMPENHO POR DESISTÊNCIA DA AQUISIÇÃO.")});
            made.push_back(std::move(annulled));

            // After the annulment and the new liquidation, the net liquidated equals the amount
            // again.
            Commitment again = purchaseOn(day(0));
            liquidate(again, day(2), again.amount, 10, QStringLiteral("LIQUIDAÇÃO DA NOTA FISCAL, ATESTADO O RECEBIMENTO"));
            annulLast(again, day(4), QStringLiteral("ESTORNO DA LIQUIDAÇÃO POR ERRO NA NOTA FISCAL"));
            liquidate(again, day(6), again.amount, 10, QStringLiteral("NOVA LIQUIDAÇÃO COM A NOTA FISCAL CORRIGIDA"));
            made.push_back(std::move(again));

            const QString ano = QString::number(y.year - 1);
            if (Commitment* r = takeRestos()) {
                // For example, a restos of 10,000.00: 4,000.00 liquidated and left unpaid,
                // 3,000.00 liquidated and reversed, and 6,000.00 cancelled, leaving a net of
                // 4,000.00, all of it liquidated. Once every restos is taken, the month gets no
                // restos change.
                const Cents part = std::max<Cents>(1, r->amount * 4 / 10), annulledPart = std::max<Cents>(1, r->amount * 3 / 10);
                const QString h = QStringLiteral("LIQUIDAÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO DE ") + ano;
                liquidate(*r, day(2), part, 10, h);
                r->subs.back().plannedPay = QDate();  // not paid this year
                liquidate(*r, day(3), annulledPart, 10, h);
                annulLast(*r, day(5), QStringLiteral("ESTORNO DA LIQUIDAÇÃO DE RESTOS A PAGAR"));
                r->changes.push_back({0, day(6), part - r->amount,
                                      QStringLiteral("CANCELAMENTO DO SALDO DE RESTOS A PAGAR NÃO PROCESSADOS POR INSUBSISTÊNCIA DA OBRIGAÇÃO.")});
            }
        }
        for (Commitment& c : made) {
            // The first sub-entry is always a liquidation, never an annulment, so it carries an
            // invoice number.
            if (!c.subs.empty()) c.docum = c.subs.front().doc;
            add(std::move(c));
        }
    }

    // What becomes of an ordinary commitment: liquidated in one or two parts, sometimes
    // reinforced, partly or wholly annulled, a liquidation annulled and made again.
    void execute(Commitment& c, Spend s)
    {
        // Fate under 4: cancelled whole. 4 to 6: reinforced. 7 to 12: liquidated in part. Any
        // other fate: liquidated in full.
        const int fate = rng.below(100);
        if (fate < 4) {  // cancelled before anything was delivered
            const QDate d = cal().addWorkingDays(c.date, 1 + rng.below(15));
            // When the annulment would fall past the year's end, none is made, and the commitment
            // stays open with nothing liquidated.
            if (d.isValid()) c.changes.push_back({0, d, -c.amount, QStringLiteral("ANULAÇÃO TOTAL DO EMPENHO POR DESISTÊNCIA DA AQUISIÇÃO.")});
            return;
        }
        Cents total = c.amount;
        if (fate < 7) {  // reinforced
            const Cents more = std::max<Cents>(100, c.amount * rng.between(5, 20) / 100);
            const QDate d = cal().addWorkingDays(c.date, 1 + rng.below(5));
            // A reinforcement dated past the year's end is dropped, and the total stays the
            // commitment's amount.
            if (d.isValid()) {
                c.changes.push_back({0, d, more, QStringLiteral("REFORÇO DO EMPENHO PARA COBERTURA DE ACRÉSCIMO CONTRATUAL.")});
                total += more;
            }
        }
        Cents toLiquidate = total;
        const bool partial = fate >= 7 && fate < 13;
        // A partial fate liquidates 80% to 98% of the total; the rest is annulled at the end.
        if (partial) toLiquidate = total * rng.between(80, 98) / 100;
        const int parts = rng.chance(15) ? 2 : 1;
        const std::vector<Cents> amounts = splitAmount(rng, toLiquidate, parts);
        QDate d = c.date;
        for (int k = 0; k < parts; ++k) {
            // Travel and aid are liquidated on the day or within a working day; everything else at
            // least two working days later.
            d = cal().addWorkingDays(d, s == Spend::Travel || s == Spend::Aid ? rng.below(2) : 2 + rng.below(25));
            // Returning here also skips the balance annulment and the copy of the invoice number
            // below, so what was not liquidated stays committed.
            if (!d.isValid()) return;  // the delivery falls into the next year
            const int numsub = static_cast<int>(c.subs.size()) + 1;
            liquidate(c, d, amounts[static_cast<size_t>(k)], 1 + rng.below(20), QStringLiteral("LIQUIDAÇÃO DA NOTA FISCAL, ATESTADO O RECEBIMENTO"));
            withholdings(c, numsub, s, rng.chance(30));
            // A fresh labour draw decides each part's withholdings.
            if (rng.chancePerMille(15)) {  // the invoice was wrong: liquidation annulled and made again
                const int wrong = c.subs.back().numsub;
                const Cents amount = c.subs.back().amount;
                const QDate a = cal().addWorkingDays(c.subs.back().date, 1 + rng.below(3));
                const QDate again = a.isValid() ? cal().addWorkingDays(a, 1 + rng.below(3)) : QDate();
                if (again.isValid()) {
                    // The wrong entry loses its planned payment. Its retentions are removed before
                    // the new liquidation gets fresh ones, without the labour INSS. The next part
                    // then counts its days from the new date.
                    c.subs.back().plannedPay = QDate();
                    SubEntry annul;
                    annul.numsub = static_cast<int>(c.subs.size()) + 1;
                    annul.numsuba = wrong;
                    annul.date = a;
                    annul.amount = -amount;
                    annul.history = QStringLiteral("ESTORNO DA LIQUIDAÇÃO POR ERRO NA NOTA FISCAL");
                    c.subs.push_back(annul);
                    c.retentions.erase(std::remove_if(c.retentions.begin(), c.retentions.end(), [&](const Retention& r) { return r.numsub == wrong; }),
                                       c.retentions.end());
                    const int redo = static_cast<int>(c.subs.size()) + 1;
                    liquidate(c, again, amount, 1 + rng.below(15), QStringLiteral("NOVA LIQUIDAÇÃO COM A NOTA FISCAL CORRIGIDA"));
                    withholdings(c, redo, s, false);
                    d = again;
                }
            } else if (rng.chancePerMille(12) && c.retentions.empty()) {
                c.subs.back().bounce = true;
            }
        }
        if (partial) {
            const QDate a = cal().addWorkingDays(d, 1 + rng.below(10));
            // Takes away the part never liquidated, toLiquidate minus total, so the net equals
            // what was liquidated. It is skipped when its date falls past the year's end.
            if (a.isValid()) c.changes.push_back({0, a, toLiquidate - total, QStringLiteral("ANULAÇÃO DO SALDO DO EMPENHO NÃO UTILIZADO.")});
        }
        if (!c.subs.empty()) c.docum = c.subs.front().doc;
    }
};

}  // namespace

// ------------------------------------------------------------------ Commitment

Cents Commitment::net() const
{
    // Reinforcements add to the amount and annulments, being negative, take from it.
    Cents v = amount;
    for (const Change& ch : changes) v += ch.amount;
    return v;
}

Cents Commitment::liquidated() const
{
    Cents v = 0;
    // Annulment sub-entries are negative, so reversed liquidations cancel out here.
    for (const SubEntry& s : subs) v += s.amount;
    return v;
}

Cents Commitment::paid() const
{
    Cents v = 0;
    for (const Payment& p : payments) v += p.value;
    return v;
}

const SubEntry* Commitment::sub(int numsub) const
{
    // Finds a sub-entry by its number, in a linear search; null when none has it.
    for (const SubEntry& s : subs)
        if (s.numsub == numsub) return &s;
    return nullptr;
}

SubEntry* Commitment::sub(int numsub)
{
    for (SubEntry& s : subs)
        if (s.numsub == numsub) return &s;
    return nullptr;
}

QDate Commitment::firstLiquidation() const
{
    QDate d;
    // Only positive sub-entries count, so an annulment is never taken for a liquidation. Invalid
    // when nothing was liquidated.
    for (const SubEntry& s : subs)
        if (s.amount > 0 && (!d.isValid() || s.date < d)) d = s.date;
    return d;
}

bool Commitment::liquidatedWhole() const
{
    // True only for a single liquidation of the original amount, with no reinforcement, annulment
    // or correction.
    return changes.empty() && subs.size() == 1 && subs.front().numsuba == 0 && subs.front().amount == amount;
}

QDate Commitment::lastPayment() const
{
    QDate d;
    // The latest positive payment; invalid when there is none.
    for (const Payment& p : payments)
        if (p.value > 0 && (!d.isValid() || p.date > d)) d = p.date;
    return d;
}

// ------------------------------------------------------------------ public

Cents yearAmount(const Year& y, int escala, Cents baseAtScaleOne)
{
    // Multiplies before dividing so the percentage does not lose whole units. For example,
    // 1,000,000 cents at scale 3 with prices at 94% gives 2,820,000.
    return baseAtScaleOne * escala * y.pricePercent / 100;
}

QDate randomWorkingDay(Rng& rng, const Calendar& c, const QDate& from, const QDate& to)
{
    const auto& days = c.workingDays();
    auto a = std::lower_bound(days.begin(), days.end(), from);
    auto b = std::upper_bound(days.begin(), days.end(), to);
    // No working day between the bounds: the first working day from `from` on, which is invalid
    // past the year's end.
    if (a >= b) return c.onOrAfter(from);
    return *(a + rng.between(0, (b - a) - 1));
}

QString monthName(int month)
{
    static const char* names[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    // `month` must be 1 to 12; it is used as an index without a check.
    return QString::fromUtf8(names[month - 1]);
}

void planExpense(Municipality& m, Year& y, std::vector<Commitment> restos)
{
    // A planner lives for one call, so its bidding map and counters start empty each time.
    Planner(m, y).run(std::move(restos));
}

std::vector<Commitment> carryRestos(Municipality& m, const Year& previous, const Calendar& next)
{
    // Seeded on the next year, with its own subject, so the restos do not shift the year's other
    // draws.
    Rng rng = Rng::forSubject(m.escala * 10000 + next.year(), "restos");
    std::vector<Commitment> out;
    // Per entity: restos paid with and without retentions, restos liquidated; in turn each
    // in a month of the order below, so that even a few of them fall over the whole year.
    static const int kMesesPagos[] = {1, 12, 7, 4, 10, 2, 8, 5, 11, 3, 9, 6};
    static const int kMesesLiquidados[] = {11, 6, 3, 9, 1, 7, 4, 10, 2, 8, 5};
    std::map<int, int> pagosComRetencao, pagosSemRetencao, liquidados;
    for (const Commitment& c : previous.commitments) {
        // Commitments without a line are not carried, and neither are the previous year's own
        // restos.
        if (c.line < 0 || c.restos) continue;
        const BudgetLine& b = m.lines[static_cast<size_t>(c.line)];
        const Unit& u = m.units[static_cast<size_t>(b.unit)];
        const Element& e = m.elements[static_cast<size_t>(c.element)];
        const Action& a = m.actions[static_cast<size_t>(b.action)];
        // Created the first time one of this commitment's restos needs it; its processed and not
        // processed restos then share the same origin.
        std::shared_ptr<const RestosOrigin> origin;
        auto restosOf = [&](bool processed, Cents amount) {
            Commitment r;
            r.entity = c.entity;
            r.ficha = restosRecord(m, c.entity, processed, c.link);
            r.element = c.element;
            r.desdobro = c.desdobro;
            r.link = c.link;
            r.codif = c.codif;
            r.date = c.date;
            r.amount = amount;
            r.tpem = c.tpem;
            r.nempg = c.nempg;
            r.licit = c.licit;
            r.proclic = c.proclic;
            r.contrato = c.contrato;
            r.proc = c.proc;
            r.docum = c.docum;
            r.history = c.history;
            r.restos = true;
            r.processed = processed;
            if (!origin)
                origin = std::make_shared<const RestosOrigin>(RestosOrigin{
                    u.codlo, b.funcao + u'.' + b.subfuncao + u'.' + m.programs[static_cast<size_t>(a.program)].code + u'.' + a.code,
                    e.catec(c.desdobro), QString::number(previous.year)});
            r.origin = origin;
            return r;
        };
        // Processed: the liquidations not paid, each a sub-entry of its own.
        Commitment p = restosOf(true, 0);
        for (const SubEntry& s : c.subs) {
            // Annulment sub-entries, which are negative, are skipped, and so are liquidations
            // later annulled or already paid in full.
            if (s.amount <= 0) continue;
            bool annulled = false;
            for (const SubEntry& t : c.subs)
                if (t.numsuba == s.numsub) annulled = true;
            if (annulled || s.paid >= s.amount) continue;
            SubEntry r = s;
            // Only the unpaid part is carried, with its payment state cleared; the sub-entry keeps
            // its original number.
            r.amount = s.amount - s.paid;
            r.paid = 0;
            r.paidOn = QDate();
            r.bounce = false;
            // Paid over the year, those with retentions and the others each spread by month.
            const bool retem = std::any_of(c.retentions.begin(), c.retentions.end(),
                                           [&](const Retention& ret) { return ret.numsub == s.numsub && !ret.date.isValid(); });
            // A liquidation with retentions not yet settled takes the next month of its own
            // counter; for example, an entity's first such liquidation falls in January and the
            // second in December.
            const QDate mes(next.year(), kMesesPagos[(retem ? pagosComRetencao[c.entity]++ : pagosSemRetencao[c.entity]++) % 12], 1);
            // About 8% of them get no planned payment in the new year.
            r.plannedPay = rng.chance(92) ? randomWorkingDay(rng, next, mes, mes.addMonths(1).addDays(-1)) : QDate();
            p.subs.push_back(r);
            p.amount += r.amount;
            for (const Retention& ret : c.retentions)
                if (ret.numsub == s.numsub && !ret.date.isValid()) p.retentions.push_back({ret.numsub, ret.kind, ret.amount, 0, QDate()});
        }
        // Nothing is carried when every liquidation was paid.
        if (p.amount > 0) out.push_back(std::move(p));
        // Not processed: what was committed and never liquidated.
        const Cents open = c.net() - c.liquidated();
        if (open > 0) {
            Commitment n = restosOf(false, open);
            // Fate under 65: the balance is liquidated in a month of the table. 65 to 84:
            // cancelled. Any other fate: left open.
            const int fate = rng.below(100);
            if (fate < 65) {
                const QDate mes(next.year(), kMesesLiquidados[liquidados[c.entity]++ % 11], 1);
                const QDate d = randomWorkingDay(rng, next, mes, mes.addMonths(1).addDays(-1));
                SubEntry s;
                s.numsub = 1;
                s.date = d;
                s.amount = open;
                s.doc = QStringLiteral("NF-e %1").arg(rng.between(1000, 99999));
                s.history = QStringLiteral("LIQUIDAÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO DE ") + n.anoResto();
                s.plannedPay = next.addWorkingDays(d, 3 + rng.below(15));
                n.subs.push_back(s);
                // A service: the ISS is withheld when it is paid.
                n.retentions.push_back({1, RetentionKind::Iss, std::max<Cents>(1, open / 20), 0, QDate()});
            } else if (fate < 85) {
                const QDate d = randomWorkingDay(rng, next, QDate(next.year(), 2, 1), QDate(next.year(), 12, 15));
                n.changes.push_back({0, d, -open, QStringLiteral("CANCELAMENTO DE RESTOS A PAGAR NÃO PROCESSADOS POR INSUBSISTÊNCIA DA OBRIGAÇÃO.")});
            }
            out.push_back(std::move(n));
        }
    }
    return out;
}

void reserveAllocations(Municipality& m, Year& y)
{
    Planner(m, y).reserves();
}

void numberCommitments(Year& y)
{
    // One row per commitment and one per change, so both can be numbered in a single date order.
    struct Row {
        QDate date;
        int seq, commitment, change;  // change -1: the commitment itself
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < y.commitments.size(); ++i) {
        const Commitment& c = y.commitments[i];
        rows.push_back({c.date, c.seq, static_cast<int>(i), -1});
        for (size_t k = 0; k < c.changes.size(); ++k) rows.push_back({c.changes[k].date, c.seq, static_cast<int>(i), static_cast<int>(k)});
    }
    // Ordered by date, then by sequence, then the commitment before its changes, since it carries
    // -1.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.seq != b.seq) return a.seq < b.seq;
        return a.change < b.change;
    });
    // pkemp runs over the whole year, commitments and changes alike. nempg restarts per entity and
    // is given only to the year's own commitments; restos keep theirs.
    int pkemp = 0;
    std::map<int, int> nempg;
    for (const Row& r : rows) {
        Commitment& c = y.commitments[static_cast<size_t>(r.commitment)];
        if (r.change < 0) {
            c.pkemp = ++pkemp;
            if (!c.restos) c.nempg = ++nempg[c.entity];
        } else {
            c.changes[static_cast<size_t>(r.change)].pkemp = ++pkemp;
        }
    }
    // Process, bidding and contract numbers follow the order of the commitments that use
    // them first (the restos keep those of their year).
    std::map<int, int> processes, biddings, contracts;
    std::map<std::pair<int, QString>, QString> biddingOf, contractOf;
    // An old number maps to one new number per entity, so commitments that shared a bidding or
    // contract still share it afterwards. For example, entity 1's first bidding met in 2024
    // becomes "001/2024".
    auto renumber = [&](QString& number, int entity, std::map<int, int>& counter, std::map<std::pair<int, QString>, QString>& seen) {
        if (number.isEmpty()) return;
        auto it = seen.find({entity, number});
        if (it == seen.end()) it = seen.emplace(std::make_pair(entity, number), QStringLiteral("%1/%2").arg(++counter[entity], 3, 10, QChar(u'0')).arg(y.year)).first;
        number = it->second;
    };
    for (const Row& r : rows) {
        Commitment& c = y.commitments[static_cast<size_t>(r.commitment)];
        if (r.change >= 0 || c.restos) continue;
        // Process numbers have four digits and follow the row order, one per commitment.
        c.proc = QStringLiteral("%1/%2").arg(++processes[c.entity], 4, 10, QChar(u'0')).arg(y.year);
        const QString bidding = c.proclic, contract = c.contrato;
        renumber(c.proclic, c.entity, biddings, biddingOf);
        renumber(c.contrato, c.entity, contracts, contractOf);
        // The history quotes them.
        if (!bidding.isEmpty()) c.history.replace(QStringLiteral("PROCESSO ") + c.licit + u' ' + bidding, QStringLiteral("PROCESSO ") + c.licit + u' ' + c.proclic);
        if (!contract.isEmpty()) c.history.replace(QStringLiteral("CONTRATO ") + contract, QStringLiteral("CONTRATO ") + c.contrato);
    }
}

}  // namespace demo
