/*
 * Builds the two pension-fund reports: the budget execution, where fixed trees of receipt and
 * expenditure lines sum the period's and cumulative amounts of the codes their prefixes match, and
 * the accounting statement, where the journal's balances are laid out in four sections with their
 * summary accounts, closing rows and totals. For each report a calculation reads the database into
 * plain rows, a data function turns them into report tables and a layout function gives their
 * printed form. The monta methods run the three in that order inside the caller's transaction.
 */
#include "reports/anexos/FunPrev.h"

#include "platform/report/Listing.h"

#include <map>
#include <set>

namespace funprev {

namespace {

// Starting value of every sum and of every amount a row leaves empty.
const Decimal kZero(0, 2);

// A line of the budget execution: its code, the codes it sums itself and the lines below it
// whose codes it sums too; a record counts once however many of them it matches. The totals
// and 3.0.00.00 have codes of their own beside their lines: the receipts TOTAL takes every
// 1922 and 3.0.00.00 and the expenditure TOTAL miss some codes their lines hold.
struct DefLinha {
    // The code printed in CONTA; lines other than TOTAL also look their name up by it.
    const char* conta;
    // Prefixes matched with startsWith against the records' codes.
    std::vector<const char*> codigos;
    // Lines whose filters are merged into this one's; the tables form a tree, which the recursion
    // in filtro relies on.
    std::vector<const char*> abaixo;
};

const std::vector<DefLinha>& linhasReceita()
{
    // Built once on the first call and shared by every run.
    static const std::vector<DefLinha> l{
        {"1000.00.00", {}, {"1200.00.00", "1300.00.00", "1900.00.00"}},
        {"1200.00.00", {}, {"1210.00.00"}},
        {"1210.00.00", {}, {"1210.29.00", "1210.46.00"}},
        {"1210.29.00", {}, {"1210.29.01", "1210.29.07"}},
        {"1210.29.01", {"1210.29.01"}, {}},
        {"1210.29.07", {"1210.29.07"}, {}},
        {"1210.46.00", {}, {"1210.46.01"}},
        {"1210.46.01", {"1210.46.01"}, {}},
        {"1300.00.00", {}, {"1320.00.00", "1321.00.00"}},
        {"1320.00.00", {"1320"}, {}},
        {"1321.00.00", {"1321"}, {}},
        {"1900.00.00", {}, {"1910.00.00", "1912.00.00", "1920.00.00", "1922.00.00", "1990.00.00"}},
        {"1910.00.00", {"1910"}, {}},
        {"1912.00.00", {"1912"}, {}},
        {"1920.00.00", {"1920"}, {}},
        {"1922.00.00", {}, {"1922.99.00"}},
        {"1922.99.00", {"1922.99"}, {}},
        {"1990.00.00", {}, {"1990.99.00"}},
        {"1990.99.00", {"1990.99"}, {}},
        {"2000.00.00", {}, {"2500.00.00"}},
        {"2500.00.00", {}, {"2590.00.00"}},
        {"2590.00.00", {"2590"}, {}},
        {"TOTAL",
         {"1210.29.01", "1210.29.07", "1210.46.01", "1320", "1321", "1910", "1912", "1922", "1990.99", "2590"},
         {"1000.00.00", "2000.00.00"}},
    };
    return l;
}

const std::vector<DefLinha>& linhasDespesa()
{
    static const std::vector<DefLinha> l{
        {"3.0.00.00",
         {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09", "3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39", "3.3.90.93"},
         {"3.1.00.00", "3.3.00.00"}},
        {"3.1.00.00", {}, {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"}},
        {"3.1.90.01", {"3.1.90.01"}, {}},
        {"3.1.90.03", {"3.1.90.03"}, {}},
        {"3.1.90.05", {"3.1.90.05"}, {}},
        {"3.1.90.09", {"3.1.90.09"}, {}},
        {"3.3.00.00", {}, {"3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39", "3.3.90.93", "3.3.90.47"}},
        {"3.3.90.30", {"3.3.90.30"}, {}},
        {"3.3.90.33", {"3.3.90.33"}, {}},
        {"3.3.90.35", {"3.3.90.35"}, {}},
        {"3.3.90.36", {"3.3.90.36"}, {}},
        {"3.3.90.39", {"3.3.90.39"}, {}},
        {"3.3.90.93", {"3.3.90.93"}, {}},
        {"3.3.90.47", {"3.3.90.47"}, {}},
        {"4.0.00.00", {}, {"4.5.00.00"}},
        {"4.5.00.00", {}, {"4.5.90.63"}},
        {"4.5.90.63", {"4.5.90.63"}, {}},
        {"TOTAL",
         {"3.1.90.01", "3.1.90.03", "3.1.90.09", "3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39", "3.3.90.93", "3.3.90.47",
          "4.5.90.63"},
         {"3.0.00.00", "4.0.00.00"}},
    };
    return l;
}

// Gathers a line's prefixes depth first, its own before its children's, keeping the first of any
// repeat: "1210.00.00" gives 1210.29.01, 1210.29.07 and 1210.46.01. A code in no line gives an
// empty list, so that line sums to zero.
QStringList filtro(const std::vector<DefLinha>& linhas, const QString& conta)
{
    for (const DefLinha& l : linhas) {
        if (conta != QLatin1String(l.conta)) continue;
        QStringList f;
        for (const char* c : l.codigos) f << QString::fromLatin1(c);
        for (const char* a : l.abaixo)
            for (const QString& c : filtro(linhas, QString::fromLatin1(a)))
                if (!f.contains(c)) f << c;
        return f;
    }
    return {};
}

// The period's and the year's sums of each code.
struct Somas {
    Decimal mes = kZero, acu = kZero;
};

// Binds inicio then fim, in the order the query's two placeholders take them; a NULL sum, such as
// a code with nothing in the period, leaves that side at zero.
std::map<QString, Somas> somasPorCodigo(fb::Transaction& tr, const QString& sql, const QDate& inicio, const QDate& fim)
{
    std::map<QString, Somas> m;
    fb::Cursor c = tr.query(sql, {inicio, fim});
    while (c.next()) {
        Somas& s = m[c[0].toString()];
        if (!c[1].isNull()) s.mes += c[1].toDecimal();
        if (!c[2].isNull()) s.acu += c[2].toDecimal();
    }
    return m;
}

std::vector<LinhaExecucao> linhas(fb::Transaction& tr, const std::vector<DefLinha>& defs, const std::map<QString, Somas>& somas, bool receita)
{
    std::vector<LinhaExecucao> out;
    for (const DefLinha& d : defs) {
        LinhaExecucao l;
        l.conta = QString::fromLatin1(d.conta);
        l.valMes = kZero;
        l.valAcu = kZero;
        // TOTAL gets no name or indent; every other line is named from the receipt or expenditure
        // table by its first 10 or 9 characters.
        if (l.conta != u"TOTAL") {
            const std::optional<fb::Row> r =
                receita ? tr.queryRow(QStringLiteral("SELECT NOMRE FROM RECTAB WHERE SUBSTRING(CODRE FROM 1 FOR 10) = ?"), {l.conta})
                        : tr.queryRow(QStringLiteral("SELECT NOME FROM TABCATEC WHERE SUBSTRING(CATEC FROM 1 FOR 9) = ?"), {l.conta});
            // The name is preceded by as many blanks as its level: "1210.29.00" takes 6, and a
            // code missing from the table prints its blanks alone.
            l.nome = QString(receita ? recuoReceita(l.conta) : recuoDespesa(l.conta), u' ') + (r ? (*r)[0].toString().trimmed() : QString());
            if (l.conta == u"1321.00.00") l.nome += QStringLiteral(" (Rend. Aplicação)");
        }
        const QStringList f = filtro(defs, l.conta);
        // The break counts a code once per line even when several prefixes match: in TOTAL,
        // 1922.99.01 matches both "1922" and "1922.99" but adds only once.
        for (const auto& [codigo, s] : somas)
            for (const QString& p : f)
                if (codigo.startsWith(p)) {
                    l.valMes += s.mes;
                    l.valAcu += s.acu;
                    break;
                }
        out.push_back(l);
    }
    return out;
}

bool zeros(const QString& conta, int de, const char* texto)
{
    // Whether the code from the 1-based position de onward equals texto: zeros("1200.00.00", 3,
    // "00.00.00") holds.
    return conta.mid(de - 1) == QLatin1String(texto);
}

}  // namespace

int recuoReceita(const QString& c)
{
    // The level is read from where the trailing zeros start: 1000.00.00 gives 0, 1200.00.00 gives
    // 2, 1210.00.00 gives 4, 1210.29.00 gives 6 and 1210.29.01 gives 8.
    if (zeros(c, 2, "000.00.00")) return 0;
    if (zeros(c, 3, "00.00.00")) return 2;
    if (zeros(c, 6, "00.00")) return 4;
    if (zeros(c, 9, "00")) return 6;
    return 8;
}

int recuoDespesa(const QString& c)
{
    if (zeros(c, 3, "0.00.00")) return 0;
    if (zeros(c, 5, "00.00")) return 2;
    if (zeros(c, 8, "00")) return 4;
    return 6;
}

QStringList filtroReceita(const QString& conta)
{
    return filtro(linhasReceita(), conta);
}

QStringList filtroDespesa(const QString& conta)
{
    return filtro(linhasDespesa(), conta);
}

// Both queries take only TIPO 'PR' distributions; the second column sums from inicio to fim, the
// third everything dated up to fim with no lower bound.
Execucao calculaExecucao(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // One grouped query a side: the period's and the year's sums of each code.
    const auto receitas = somasPorCodigo(tr,
                                         QStringLiteral("SELECT D.CODRE, SUM(CASE WHEN R.DTLAN >= ? THEN R.VAREC END), SUM(R.VAREC) "
                                                        "FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                                        "WHERE R.DTLAN <= ? AND D.TIPO = 'PR' GROUP BY D.CODRE"),
                                         inicio, fim);
    const auto despesas = somasPorCodigo(tr,
                                         QStringLiteral("SELECT D.CATEC, SUM(CASE WHEN E.DATAE >= ? THEN E.VADEM END), SUM(E.VADEM) "
                                                        "FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                                        "WHERE E.DATAE <= ? AND D.TIPO = 'PR' GROUP BY D.CATEC"),
                                         inicio, fim);
    return {linhas(tr, linhasReceita(), receitas, true), linhas(tr, linhasDespesa(), despesas, false)};
}

// ---- Accounting statement --------------------------------------------------------------

namespace {

// A section of the statement: the two-digit classes whose accounts it holds, and whether its
// balances are debit minus credit in the debit columns or credit minus debit in the credit
// columns.
struct DefSecao {
    std::vector<const char*> classes;
    bool devedora;
};

// Sections 0 to 3 print under ATIVO, PASSIVO and twice VARIAÇÕES PATRIMONIAIS; the odd ones are
// credit sections.
const DefSecao kSecoes[4] = {
    {{"31", "33", "35", "37"}, true},
    {{"32", "34", "36", "38"}, false},
    {{"41", "43", "45", "47"}, true},
    {{"42", "44", "46", "48"}, false},
};

struct Mov {
    Decimal debMes = kZero, creMes = kZero, debAcu = kZero, creAcu = kZero;
};

struct Totais {
    Decimal devMes = kZero, devAcu = kZero, creMes = kZero, creAcu = kZero;
};

Mov somaPrefixo(const std::map<QString, Mov>& mov, const QString& prefixo)
{
    Mov s;
    // The map is ordered, so every key starting with prefixo follows lower_bound in one run:
    // prefix 311 sums 311101, 311205 and so on, and stops at the first key past them.
    for (auto it = mov.lower_bound(prefixo); it != mov.end() && it->first.startsWith(prefixo); ++it) {
        s.debMes += it->second.debMes;
        s.creMes += it->second.creMes;
        s.debAcu += it->second.debAcu;
        s.creAcu += it->second.creAcu;
    }
    return s;
}

LinhaContabil linhaVazia(const QString& balco, const QString& titco)
{
    // All four amounts zero and the last field false, which only the SOMA row sets true.
    return {balco, titco, kZero, kZero, kZero, kZero, false};
}

}  // namespace

// How many leading characters name the account's group: 310000 gives 2, 311000 gives 3, 311100
// gives 4 and 311101 gives 6.
int tamanhoPrefixo(const QString& b)
{
    if (b.mid(2, 4) == u"0000") return 2;
    if (b.mid(3, 3) == u"000") return 3;
    if (b.mid(4, 2) == u"00") return 4;
    return 6;
}

bool nivelDeClasse(const QString& b)
{
    // Class-level codes, xx0000; of a section's account rows only these add to the totals, since
    // their balances already hold their subaccounts.
    return b.mid(2, 4) == u"0000";
}

Contabil calculaContabil(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // The journal's movement of each account: the period's and up to the period's end.
    std::map<QString, Mov> mov;
    std::map<QString, QString> titulos;  // the journal's accounts with their titles
    {
        // The placeholders take inicio, inicio and fim in that order; the period columns sum from
        // inicio, the cumulative ones everything dated up to fim.
        fb::Cursor c = tr.query(QStringLiteral("SELECT BALCO, MIN(TITCO), "
                                               "SUM(CASE WHEN DATAE >= ? THEN DEBIT END), SUM(CASE WHEN DATAE >= ? THEN CREDI END), "
                                               "SUM(DEBIT), SUM(CREDI) FROM CONDIA WHERE DATAE <= ? GROUP BY BALCO"),
                                {inicio, inicio, fim});
        while (c.next()) {
            // Codes are trimmed so the map keys compare with the chart's trimmed codes further
            // down.
            const QString balco = c[0].toString().trimmed();
            Mov& m = mov[balco];
            const auto v = [&](int i) { return c[i].isNull() ? kZero : c[i].toDecimal(); };
            m.debMes += v(2);
            m.creMes += v(3);
            m.debAcu += v(4);
            m.creAcu += v(5);
            // An account keeps its first title; MIN already leaves one per account.
            titulos.try_emplace(balco, c[1].toString().trimmed());
        }
    }
    // Accounts with entries after the period's end are listed too (as the journal holds them).
    {
        // These have no entry in mov, so a leaf among them prints zero balances.
        fb::Cursor c = tr.query(QStringLiteral("SELECT BALCO, MIN(TITCO) FROM CONDIA WHERE DATAE > ? GROUP BY BALCO"), {fim});
        while (c.next()) titulos.try_emplace(c[0].toString().trimmed(), c[1].toString().trimmed());
    }
    std::vector<std::pair<QString, QString>> plano;
    {
        fb::Cursor c = tr.query(QStringLiteral("SELECT BALCO, TITCO FROM CONPLA"));
        while (c.next()) plano.emplace_back(c[0].toString().trimmed(), c[1].toString().trimmed());
    }

    Contabil out;
    Totais tot;
    for (int s = 0; s < 4; ++s) {
        const DefSecao& def = kSecoes[s];
        // Totals restart at the variations, so section 1's SOMA covers sections 0 and 1, and
        // section 3's covers 2 and 3.
        if (s == 2) tot = Totais();
        const auto daSecao = [&](const QString& b) {
            for (const char* c : def.classes)
                if (b.startsWith(QLatin1String(c))) return true;
            return false;
        };
        // The journal's accounts and their summary accounts of three levels, without
        // repeating a row (code and title), in the order of the codes.
        std::set<std::pair<QString, QString>> linhas;
        std::set<QString> p4, p3, p2;
        for (const auto& [balco, titco] : titulos) {
            if (!daSecao(balco)) continue;
            linhas.insert({balco, QStringLiteral("      ") + titco});
            p4.insert(balco.left(4));
            p3.insert(balco.left(3));
            p2.insert(balco.left(2));
        }
        for (const auto& [balco, titco] : plano) {
            // A chart account is added as a summary only when a journal account of the section
            // shares its prefix at that level.
            if (balco.mid(4, 2) == u"00" && p4.count(balco.left(4))) linhas.insert({balco, QStringLiteral("    ") + titco});
            if (balco.mid(3, 3) == u"000" && p3.count(balco.left(3))) linhas.insert({balco, QStringLiteral("  ") + titco});
            if (balco.mid(2, 4) == u"0000" && p2.count(balco.left(2))) linhas.insert({balco, titco});
        }
        std::vector<LinhaContabil>& sec = out.secoes[s];
        for (const auto& [balco, titco] : linhas) {
            LinhaContabil l = linhaVazia(balco, titco);
            // A summary row's balance sums every account under its prefix; a leaf sums only
            // itself.
            const Mov m = somaPrefixo(mov, balco.left(tamanhoPrefixo(balco)));
            // A negative balance stays in its own side's column as a negative amount; the other
            // side stays zero.
            if (def.devedora) {
                l.devMes = m.debMes - m.creMes;
                l.devAcu = m.debAcu - m.creAcu;
            } else {
                l.creMes = m.creMes - m.debMes;
                l.creAcu = m.creAcu - m.debAcu;
            }
            // Only class rows add to the totals, so the lower levels, already inside them, are not
            // counted twice.
            if (nivelDeClasse(balco)) {
                tot.devMes += l.devMes;
                tot.devAcu += l.devAcu;
                tot.creMes += l.creMes;
                tot.creAcu += l.creAcu;
            }
            sec.push_back(l);
        }

        // The closing rows: each pair of columns takes the side of its own balance.
        const auto fecha = [&](const QString& conta, const QString& tituloDevedor, const QString& tituloCredor, bool credorComZero) {
            const Mov m = somaPrefixo(mov, conta);
            const Decimal mes = m.debMes - m.creMes, acu = m.debAcu - m.creAcu;
            const bool devMes = mes > kZero, devAcu = acu > kZero;
            const bool creMes = credorComZero ? !devMes : mes < kZero, creAcu = credorComZero ? !devAcu : acu < kZero;
            if (def.devedora || s == 3) {
                if (devMes || devAcu) {
                    LinhaContabil l = linhaVazia(conta, tituloDevedor);
                    if (devMes) l.devMes = mes;
                    if (devAcu) l.devAcu = acu;
                    tot.devMes += l.devMes;
                    tot.devAcu += l.devAcu;
                    sec.push_back(l);
                }
            }
            if (!def.devedora) {
                if (creMes || creAcu) {
                    LinhaContabil l = linhaVazia(conta, tituloCredor);
                    if (creMes) l.creMes = -mes;
                    if (creAcu) l.creAcu = -acu;
                    tot.creMes += l.creMes;
                    tot.creAcu += l.creAcu;
                    sec.push_back(l);
                }
            }
        };
        // The totals rounded to two places, with the last field true.
        const auto soma = [&] {
            LinhaContabil l{QString(), QStringLiteral("SOMA: "), tot.devMes.rounded(2), tot.creMes.rounded(2), tot.devAcu.rounded(2), tot.creAcu.rounded(2), true};
            sec.push_back(l);
        };
        // The closing rows come before SOMA so they are in it; section 0's closing row reaches the
        // SOMA of section 1, and section 2 has neither.
        if (s == 0) fecha(QStringLiteral("391101"), QStringLiteral("PASSIVO REAL DESCOBERTO"), QString(), false);
        if (s == 1) {
            fecha(QStringLiteral("391101"), QString(), QStringLiteral("ATIVO REAL LÍQUIDO"), false);
            soma();
        }
        if (s == 3) {
            fecha(QStringLiteral("491101"), QStringLiteral("RESULTADO PATRIMONIAL (Déficit)"), QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"), true);
            soma();
        }
    }
    return out;
}

}  // namespace funprev

namespace relatorios {

namespace {

const report::Format kDinheiro = report::Format::money();

report::CourtHeader cabecalho(const QString& titulo)
{
    report::CourtHeader h;
    h.title = titulo;
    return h;
}

// Signatories in the order given: {2, 3, 1} puts {nome2} first.
std::vector<std::pair<QString, QString>> assinaturas(std::initializer_list<int> ordem)
{
    std::vector<std::pair<QString, QString>> a;
    for (int i : ordem) a.emplace_back(QStringLiteral("{nome%1}").arg(i), QStringLiteral("{cargo%1}").arg(i));
    return a;
}

// A rule across the top of the detail rows the test picks.
void reguaNaLinha(report::Report& r, std::function<bool(const report::Context&)> quando)
{
    report::Band& d = r.section().detail;
    report::Element& e = d.addLine(QPointF(0, 0.1), QPointF(r.page.bodyWidth(), 0.1), 0.3);
    e.visible = std::move(quando);
}

// Both reports' listing: the code and its name under `classificacao`, then the debit and
// credit balances of the period ("No Mês") and of the year ("Até o Mês").
report::Listing listagemDeSaldos(const QString& titulo, const QString& codigo, const QString& nome, const QString& classificacao, double larguraCodigo,
                                 double larguraValor, bool quebraNome)
{
    const auto valor = [&](const char* legenda, const char* campo) {
        return report::Column{.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(campo), .width = larguraValor, .align = Qt::AlignRight, .format = kDinheiro};
    };
    report::Listing l(titulo, report::PageSetup::letter());
    l.courtHeader(cabecalho(titulo))
        .columns({
            {.caption = QStringLiteral("Código"), .field = codigo, .width = larguraCodigo},
            {.caption = QStringLiteral("Especificação"), .field = nome, .width = 0, .wrap = quebraNome},
            valor("Saldo Devedor", "DEVMES"),
            valor("Saldo Credor", "CREMES"),
            valor("Saldo Devedor", "DEVACU"),
            valor("Saldo Credor", "CREACU"),
        })
        .captionOver(0, 1, classificacao)
        .captionOver(2, 3, QStringLiteral("No Mês"))
        .captionOver(4, 5, QStringLiteral("Até o Mês"));
    return l;
}

constexpr double kMmPorBranco = 1.0;  // the room of a leading blank of a name

// The leading blanks of a name, in steps of two up to eight.
int recuoDoNome(const QString& nome)
{
    int n = 0;
    while (n < nome.size() && nome.at(n) == u' ') ++n;
    // Rounds down to an even count and caps at 8, matching the indents recuoReceita and
    // recuoDespesa give: 3 blanks give 2, 10 give 8.
    return std::min(8, n / 2 * 2);
}

}  // namespace

report::Report layoutFunPrevI()
{
    const QString titulo = QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA");
    report::Report r = listagemDeSaldos(titulo, QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("Classificação Orçamentária"), 19, 25, true)
                           .fontSize(7.5)
                           .build();
    // A rule over the TOTAL rows.
    reguaNaLinha(r, [](const report::Context& c) { return report::toText(c.value(QStringLiteral("CONTA"))) == u"TOTAL"; });

    // The name stands indented by its blanks, and a long one wraps under its own first line.
    report::Band& detalhe = r.section().detail;
    // The first NOME field becomes five copies indented 0, 2, 4, 6 and 8 mm; each shows the
    // trimmed name and is visible only on rows whose blank count matches, so a name with 6 blanks
    // prints once, 6 mm in. The loop breaks right after erase and push_back because both leave the
    // iterator unusable.
    for (auto it = detalhe.elements.begin(); it != detalhe.elements.end(); ++it) {
        if (it->content.kind != report::Content::Kind::Field || it->content.name != u"NOME") continue;
        const report::Element nome = *it;
        detalhe.elements.erase(it);
        for (int brancos = 0; brancos <= 8; brancos += 2) {
            report::Element e = nome;
            // Moving only the left edge narrows the box, so a wrapped name keeps the indent on its
            // next lines.
            e.rect.setLeft(nome.rect.left() + brancos * kMmPorBranco);
            e.content = report::computed([](const report::Context& c) { return report::Value(report::toText(c.value(QStringLiteral("NOME"))).trimmed()); });
            e.indent = brancos;
            e.visible = [brancos](const report::Context& c) { return recuoDoNome(report::toText(c.value(QStringLiteral("NOME")))) == brancos; };
            detalhe.elements.push_back(std::move(e));
        }
        break;
    }

    // The column captions head every page, over the receipts and the expenditure alike.
    report::Section& receitas = r.section();
    // Copied below the page header's own elements, then cleared from the section so the captions
    // print once per page and not again.
    for (report::Element e : receitas.columnHeader.elements) {
        e.rect.translate(0, r.pageHeader.height);
        r.pageHeader.elements.push_back(std::move(e));
    }
    r.pageHeader.height += receitas.columnHeader.height;
    receitas.columnHeader = report::Band();

    // The expenditure follows the receipts on the same lines, its amounts in the debit
    // columns, and closes with the signatures.
    report::Section despesas;
    despesas.table = QStringLiteral("DESPESAS");
    // An empty 2 mm header only spaces the expenditure from the receipts.
    despesas.columnHeader.height = 2.0;
    // The detail band is copied with its rule and indented names, reading the DESPESAS table's
    // columns of the same names.
    despesas.detail = receitas.detail;
    report::Signatures sig;
    sig.nameAndTitle = assinaturas({1, 2, 3});
    sig.pointSize = 7.5;
    sig.addTo(despesas.summary, 0, r.page.bodyWidth());
    r.sections.push_back(std::move(despesas));
    return r;
}

report::Data dadosFunPrevI(const funprev::Execucao& e)
{
    // The receipts' amounts are credits, the expenditure's debits.
    const auto tabela = [](const std::vector<funprev::LinhaExecucao>& linhas, bool devedor) {
        // The same columns in both tables so the copied detail band fits either; the unused side
        // holds null values.
        report::Table t({"CONTA", "NOME", "DEVMES", "CREMES", "DEVACU", "CREACU"});
        for (const funprev::LinhaExecucao& l : linhas) {
            if (devedor)
                t.addRow({l.conta, l.nome, l.valMes, report::Value(), l.valAcu, report::Value()});
            else
                t.addRow({l.conta, l.nome, report::Value(), l.valMes, report::Value(), l.valAcu});
        }
        return t;
    };
    report::Data d(tabela(e.receitas, false));
    // Named as the expenditure section's table.
    d.tables.insert(QStringLiteral("DESPESAS"), tabela(e.despesas, true));
    return d;
}

std::vector<Impressao> FunPrevI::monta(fb::Transaction& tr, const Cliente&)
{
    const funprev::Execucao e = funprev::calculaExecucao(tr, inicio(), fim());
    return {{layoutFunPrevI(), dadosFunPrevI(e)}};
}

report::Report layoutFunPrevII()
{
    report::Report r = listagemDeSaldos(QStringLiteral("FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL"), QStringLiteral("BALCO"), QStringLiteral("TITCO"),
                                        QStringLiteral("Classificação Contábil"), 16, 27, false)
                           .group(QStringLiteral("SECAO"), QStringLiteral("{SECAO}"))
                           .signatures(assinaturas({2, 3, 1}))
                           .build();
    // A rule over each SOMA row; the title's trailing blank must match the one calculaContabil
    // writes.
    reguaNaLinha(r, [](const report::Context& c) { return report::toText(c.value(QStringLiteral("TITCO"))) == u"SOMA: "; });
    // Each section's caption heads it once, not again on the pages it goes on to.
    r.section().groups.front().reprintHeader = false;
    // The row that only carries an empty section's caption prints nothing of its own.
    r.section().detail.visible = [](const report::Context& c) { return !report::isNull(c.value(QStringLiteral("DEVMES"))) || !report::toText(c.value(QStringLiteral("TITCO"))).isEmpty(); };
    return r;
}

report::Data dadosFunPrevII(const funprev::Contabil& c)
{
    // The asset variations and the liability variations share their caption.
    static const QString kTitulos[4] = {QStringLiteral("ATIVO"), QStringLiteral("PASSIVO"), QStringLiteral("VARIAÇÕES PATRIMONIAIS"),
                                        QStringLiteral("VARIAÇÕES PATRIMONIAIS")};
    report::Table t({"SECAO", "BALCO", "TITCO", "DEVMES", "CREMES", "DEVACU", "CREACU"});
    for (int s = 0; s < 4; ++s) {
        // An empty section still shows its caption.
        if (c.secoes[s].empty() && (s == 0 || s == 2)) t.addRow({kTitulos[s], QString(), QString(), report::Value(), report::Value(), report::Value(), report::Value()});
        for (const funprev::LinhaContabil& l : c.secoes[s]) t.addRow({kTitulos[s], l.balco, l.titco, l.devMes, l.creMes, l.devAcu, l.creAcu});
    }
    return report::Data(std::move(t));
}

std::vector<Impressao> FunPrevII::monta(fb::Transaction& tr, const Cliente&)
{
    const funprev::Contabil c = funprev::calculaContabil(tr, inicio(), fim());
    return {{layoutFunPrevII(), dadosFunPrevII(c)}};
}

}  // namespace relatorios
