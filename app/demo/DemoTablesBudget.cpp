// The budget of the year and the revenue, written to the year's database.
#include "app/demo/DemoBudget.h"
#include "app/demo/DemoTables.h"
#include "app/demo/DemoWriter.h"

namespace demo {

void writeBudget(fb::Database& db, const Municipality& m, const Year& y)
{
    // One writer serves two loops: it takes the budget lines here and the expense records of the
    // extra-budget items below, and is finished only after both, so DESDIS holds both kinds of
    // row.
    TableWriter w(db, QStringLiteral("DESDIS"),
                  {"FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "CODLO", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV", "ACAO", "CFPRO", "CATEC",
                   "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DOTAC", "CREDITO", "EXTRA", "BALCO",
                   "RPROC", "FICHA_EXTRA", "COD_TCE", "EXP_TCE", "DT_INSERIR", "TIPO"});
    for (const BudgetLine& b : m.lines) {
        // Lines the year does not have, judged by their creation through y.has, are left out of
        // this year's database.
        if (!y.has(b.created)) continue;
        const Unit& u = m.units[static_cast<size_t>(b.unit)];
        const Action& a = m.actions[static_cast<size_t>(b.action)];
        const Program& p = m.programs[static_cast<size_t>(a.program)];
        const Element& e = m.elements[static_cast<size_t>(b.element)];
        const Link& l = m.links[static_cast<size_t>(b.link)];
        // A line missing from lineCreated gets 1 January as its insertion date, and one missing
        // from dotac gets an appropriation of 0.
        auto created = y.lineCreated.find(b.ficha);
        const auto dotac = y.dotac.find(b.ficha);
        // PROJATIV and ACAO both take the action's code, and CFPRO joins function, subfunction,
        // programme and action with dots, e.g. "04", "122", "0001" and "2001" give
        // "04.122.0001.2001".
        w.add({b.ficha, b.entity, u.poder, u.orgao, u.unidade, u.codlo, b.funcao, b.subfuncao, p.code, a.code, a.code,
               b.funcao + u'.' + b.subfuncao + u'.' + p.code + u'.' + a.code, e.catec(), e.categoria, e.grupo, e.modalidade, e.elemento,
               QStringLiteral("00"), b.fongrupo, l.grupo, l.codigo, money(dotac == y.dotac.end() ? 0 : dotac->second),
               text(b.special ? QStringLiteral("ES") : QString()), QStringLiteral("N"), fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(),
               created == y.lineCreated.end() ? y.jan1() : created->second, text(b.tipo)});
    }
    // Extra-budget records: consignments, transfers and restos a pagar.
    TableWriter extra(db, QStringLiteral("EXTRA"), {"EXTRA", "EMPRESA", "NOME", "BALCO_TCE"});
    for (const ExtraItem& x : m.extraItems) {
        extra.add({x.code, x.entity, x.name, x.balcoTce});
        // An item with expenseFicha 0 gets only its EXTRA row and no DESDIS row.
        if (x.expenseFicha == 0) continue;
        // An extra-budget item has no unit of its own, so the unit columns come from its entity's
        // main unit.
        const Unit& u = m.units[static_cast<size_t>(m.entity(x.entity).mainUnit)];
        const Link& l = m.links[static_cast<size_t>(x.link)];
        const bool restos = x.kind == ExtraKind::RestosProcessed || x.kind == ExtraKind::RestosUnprocessed;
        // FONGRUPO is "01" when the link's tipo is "R" and "02" otherwise. RPROC is "S" or "N"
        // only for the two restos kinds and null for any other item. FICHA_EXTRA points back to
        // the item's code.
        w.add({x.expenseFicha, x.entity, u.poder, u.orgao, u.unidade, u.codlo, fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(),
               fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(), fb::Value(), l.tipo == QStringLiteral("R") ? QStringLiteral("01") : QStringLiteral("02"),
               l.grupo, l.codigo, money(0), fb::Value(), QStringLiteral("S"), x.balco,
               restos ? fb::Value(x.kind == ExtraKind::RestosProcessed ? QStringLiteral("S") : QStringLiteral("N")) : fb::Value(), x.code,
               x.codTceExpense, QStringLiteral("S"), y.jan1(), fb::Value()});
    }
    w.finish();
    extra.finish();

    TableWriter d(db, QStringLiteral("CADDECRETO"), {"DECRETO", "LEI", "DTLAN"});
    TableWriter c(db, QStringLiteral("DESALD"), {"FICHA", "DECRETO", "IE", "VALOR", "DTLAN"});
    // Each decree gives one CADDECRETO row and one DESALD row per change. ch.line indexes m.lines,
    // so the row carries that line's ficha and the decree's date.
    for (const Decree& x : y.decrees) {
        d.add({x.number, text(x.lei), x.date});
        for (const BudgetChange& ch : x.changes) c.add({m.lines[static_cast<size_t>(ch.line)].ficha, x.number, ch.ie, money(ch.value), x.date});
    }
    d.finish();
    c.finish();
}

// Writes the revenue names, then the records with their forecasts and deductions, then the year's
// entries. Each table is finished before the next group starts.
void writeRevenue(fb::Database& db, const Municipality& m, const Year& y)
{
    {
        // The scope closes RECTAB before the record tables open. Names are cut to 80 characters,
        // and CODRE_ORIGEM repeats the code.
        TableWriter w(db, QStringLiteral("RECTAB"), {"CODRE", "NOMRE", "CODRE_ORIGEM", "VALIDO"});
        for (const RevenueName& r : m.revenueNames) w.add({r.codre, r.name.left(80), r.codre, r.valid ? QStringLiteral("S") : QStringLiteral("N")});
        w.finish();
    }
    TableWriter rec(db, QStringLiteral("RECDIS"),
                    {"FICHA", "EMPRESA", "CODRE", "EXTRA", "TOTOR", "FONGRUPO", "VINGRUPO", "VINCODIGO", "BALCO", "FICHA_EXTRA", "BALCO_TCE", "COD_TCE",
                     "EXP_TCE", "IRRF", "ISSQN", "INSS", "PREV", "DT_INSERIR", "TIPO", "FONINDUSO", "FONCODIGO"});
    TableWriter pre(db, QStringLiteral("PREREC"),
                    {"FICHA", "CODRE", "TOTAL", "VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO", "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO",
                     "VDEZEMBRO"});
    TableWriter ded(db, QStringLiteral("RECORC_DEDUCOES"), {"FICHA", "CODRE", "CODRE_REF", "COD_TCE", "VALOR"});
    // An unset tax flag is written as null, not "N".
    auto flag = [](bool b) { return b ? fb::Value(QStringLiteral("S")) : fb::Value(); };
    for (const RevenueRecord& r : m.revenue) {
        if (!y.has(r.created)) continue;
        const Link& l = m.links[static_cast<size_t>(r.link)];
        const auto f = y.forecast.find(r.ficha);
        // A record without a forecast is written with a total of 0.
        const Cents forecast = f == y.forecast.end() ? 0 : f->second;
        const ExtraItem* x = r.extra ? &m.extraItems[static_cast<size_t>(r.extraItem)] : nullptr;
        rec.add({r.ficha, r.entity, r.codre, r.extra ? QStringLiteral("S") : QStringLiteral("N"), money(forecast), r.fongrupo, l.grupo, l.codigo, text(r.balco),
                 x ? fb::Value(x->code) : fb::Value(), text(r.balcoTce), text(r.extra ? r.codTce : QString(r.codre).remove(u'.')),
                 r.extra ? fb::Value(QStringLiteral("S")) : fb::Value(), flag(r.irrf), flag(r.issqn), flag(r.inss), flag(r.prev),
                 y.registered(r.created), text(r.tipo), QStringLiteral("1"), l.codigo});
        // Extra-budget records get no monthly forecast row.
        if (r.extra) continue;
        // The row starts with ficha, code and total, then takes one value per entry of
        // monthlyForecast, which must match PREREC's twelve month columns.
        fb::Params months{r.ficha, r.codre, money(forecast)};
        for (Cents v : monthlyForecast(y, r.ficha)) months << money(v);
        pre.add(months);
    }
    // A row for each record deducted from, under that record (its entries' deductions name it).
    for (const DeductedRevenue& x : deductedRevenue(m, y))
        ded.add({x.revenue->ficha, x.revenue->codre, x.deduction->codre, x.deduction->codTce, money(x.forecast)});
    rec.finish();
    pre.finish();
    ded.finish();

    // Each entry numbered in the order it was made, collected the day it was entered.
    TableWriter w(db, QStringLiteral("RECEIT"), {"FICHA", "FICHADEDUZ", "PKEMP", "NUMSUB", "DTLAN", "VAREC", "NLANC", "DTREC", "HISTO", "CONTA"});
    // A negative commitment index means the entry belongs to no commitment; PKEMP and NUMSUB are
    // then null. DTLAN and DTREC both take the entry's date, and CONTA is looked up by account
    // index.
    for (const RevenueEntry& r : y.revenue) {
        const Commitment* c = r.commitment >= 0 ? &y.commitments[static_cast<size_t>(r.commitment)] : nullptr;
        w.add({r.ficha, key(r.fichadeduz), c ? fb::Value(c->pkemp) : fb::Value(), c ? fb::Value(QString::number(r.numsub)) : fb::Value(), r.date,
               money(r.amount), r.seq, r.date, text(r.history), m.accounts[static_cast<size_t>(r.account)].conta});
    }
    w.finish();
}

}  // namespace demo
