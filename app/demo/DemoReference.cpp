// The chart-of-accounts reference database: what each state uses, and the Pernambuco
// mappings of the expense categories and revenue codes the demo books on.
#include "app/demo/DemoLedger.h"
#include "app/demo/DemoTables.h"
#include "app/demo/DemoWriter.h"

namespace demo {

// Writes four reference tables, one after another. Each goes through its own TableWriter in a
// separate block, which calls finish() before the next table starts. The last three tables get
// rows for the municipality's year and for the year before it.
void writeReference(fb::Database& db, const Municipality& m)
{
    {
        // Pernambuco keeps its own plan from 2015; a few states take the standard one.
        TableWriter w(db, QStringLiteral("ESTADOS_PCASP"),
                      {"UF", "UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO", "EXERC_INICIAL"});
        const QStringList states = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                                    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                                    QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                                    QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                                    QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
                                    QStringLiteral("SP"), QStringLiteral("TO")};
        const QStringList own = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("BA"), QStringLiteral("MG"),
                                 QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"),
                                 QStringLiteral("PR"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SP"),
                                 QStringLiteral("TO")};
        for (const QString& uf : states) {
            // States in own get N in all three flags, every other state S.
            const QString standard = own.contains(uf) ? QStringLiteral("N") : QStringLiteral("S");
            // PE, PB and PA start in 2015, the rest in 2014.
            const QString first = uf == QStringLiteral("PE") || uf == QStringLiteral("PB") || uf == QStringLiteral("PA") ? QStringLiteral("2015") : QStringLiteral("2014");
            w.add({uf, standard, standard, standard, first});
        }
        w.finish();
    }
    const QStringList years = {QString::number(m.year - 1), QString::number(m.year)};
    {
        // Expense categories without dots, with Pernambuco's sub-breakdown "00".
        TableWriter w(db, QStringLiteral("TABCATEC"), {"CATEC", "UF", "ANO", "EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"});
        for (const QString& year : years)
            for (const Element& e : m.elements) {
                const QString cost = tceCost(e), liability = tceLiability(e);
                // One row per year for the element itself under "00" plus one per sub-element key,
                // so an element with two sub-elements writes three rows a year.
                std::vector<QString> subs{QStringLiteral("00")};
                for (const auto& s : e.subElements) subs.push_back(s.first);
                // Each category loses its dots and gains a trailing "00"; the debit and credit
                // filters match accounts on the first five characters of the cost and liability
                // accounts.
                for (const QString& d : subs)
                    w.add({QString(e.catec(d)).remove(u'.') + QStringLiteral("00"), QStringLiteral("PE"), year,
                           QStringLiteral("(/*CONTA*/ LIKE '%1%')").arg(cost.left(5)), QStringLiteral("(/*CONTA*/ LIKE '%1%')").arg(liability.left(5)), cost,
                           liability});
            }
        w.finish();
    }
    {
        TableWriter w(db, QStringLiteral("TABRECEITA"), {"CODRE", "UF", "ANO", "FILTRO_VARIACAO", "FILTRO_COMPETEN", "CONTA_VARIACAO", "CONTA_COMPETEN"});
        // Holds year plus code already written: records sharing the first eight digits of their
        // code get a single row, from the first of them.
        QStringList done;
        for (const QString& year : years)
            for (const RevenueRecord& r : m.revenue) {
                if (r.extra || r.inflow == Inflow::Deduction) continue;
                const QString code = QString(r.codre).remove(u'.').left(8);
                if (done.contains(year + code)) continue;
                done << year + code;
                const QString gain = tceGain(r.codre);
                // Codes starting with 11 count as taxes and are the only ones given a competence
                // filter and account; others pass an empty string through text().
                const bool tax = r.codre.startsWith(u'1') && r.codre.at(1) == u'1';
                w.add({code, QStringLiteral("PE"), year, QStringLiteral("(/*CONTA*/ = '%1')").arg(gain), text(tax ? QStringLiteral("(/*CONTA*/ LIKE '1121%')") : QString()),
                       gain, text(tax ? QStringLiteral("112110100") : QString())});
            }
        w.finish();
    }
    {
        // The year-end closing event: the year's result goes to the accumulated results.
        TableWriter w(db, QStringLiteral("GRUPO"), {"GRUPO", "EVENTO", "CONTA", "D_C", "ANO", "UF"});
        // Four rows a year of the same event: groups 1 and 2, each with a debit and a credit row.
        for (const QString& year : years) {
            w.add({1, QStringLiteral("8.13-22"), QStringLiteral("237110100"), QStringLiteral("D"), year, QStringLiteral("PE")});
            w.add({1, QStringLiteral("8.13-22"), QStringLiteral("237110200"), QStringLiteral("C"), year, QStringLiteral("PE")});
            w.add({2, QStringLiteral("8.13-22"), QStringLiteral("237120100"), QStringLiteral("D"), year, QStringLiteral("PE")});
            w.add({2, QStringLiteral("8.13-22"), QStringLiteral("237120200"), QStringLiteral("C"), year, QStringLiteral("PE")});
        }
        w.finish();
    }
}

}  // namespace demo
