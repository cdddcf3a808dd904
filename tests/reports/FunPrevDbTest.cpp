// The pension fund's two reports on tests/fixtures/data/funprev.sql: the lines' indentation,
// the period against the year, the union identities, the summary levels and prefixes of the
// accounting statement, its closing rows and sums, and the demo's March through mirov-cli.
#include "base/Configuracao.h"
#include "app/cli/Cli.h"
#include "platform/report/Output.h"
#include "reports/anexos/FunPrev.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace funprev;

// Declared so gtest can print Decimal values when an expectation on them fails.
void PrintTo(const Decimal& d, std::ostream* os);

namespace {

// Seeds the year database with funprev.sql for every Db test below.
TestInstallOptions opcoesFunPrev()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("funprev.sql");
    return o;
}

Decimal reais(qint64 n)
{
    // Takes whole units, not cents like the statement test: reais(50) is 5000 at scale 2, that is
    // 50,00.
    return Decimal(n * 100, 2);
}

// Finds a line by its code and throws with the code when it is absent, so a missing line fails the
// test and shows which code it was.
const LinhaExecucao& linha(const std::vector<LinhaExecucao>& ls, const char* conta)
{
    for (const LinhaExecucao& l : ls)
        if (l.conta == QLatin1String(conta)) return l;
    throw std::runtime_error(conta);
}

// Returns null when no line matches; the optional title tells apart rows that share a BALCO, such
// as 391101's closing rows.
const LinhaContabil* conta(const std::vector<LinhaContabil>& ls, const char* balco, const char* titulo = nullptr)
{
    for (const LinhaContabil& l : ls)
        if (l.balco == QLatin1String(balco) && (!titulo || l.titco == QString::fromUtf8(titulo))) return &l;
    return nullptr;
}

// Checks that a section ends in its sum row and returns that row.
const LinhaContabil& soma(const std::vector<LinhaContabil>& ls)
{
    EXPECT_FALSE(ls.empty());
    EXPECT_TRUE(ls.back().soma);
    return ls.back();
}

}  // namespace

TEST(FunPrev, IndentationOfTheLinesAndTheirSums)
{
    struct Caso {
        const char* conta;
        int recuo;
    };
    // Receipt codes indent two spaces per level: 1000.00.00 is 0, 1200 is 2, 1210 is 4, 1210.29.00
    // is 6, 1210.29.01 is 8; 1922.99.00 is 6 and 2590.00.00 is 4.
    for (const Caso& c : {Caso{"1000.00.00", 0}, {"1200.00.00", 2}, {"1210.00.00", 4}, {"1210.29.00", 6}, {"1210.29.01", 8}, {"1922.99.00", 6},
                          {"2590.00.00", 4}})
        EXPECT_EQ(recuoReceita(QString::fromLatin1(c.conta)), c.recuo) << c.conta;
    // Expenditure codes: x.0.00.00 is 0, x.y.00.00 is 2, x.y.zz.00 is 4 and a leaf x.y.zz.ww is 6.
    for (const Caso& c : {Caso{"3.0.00.00", 0}, {"3.1.00.00", 2}, {"4.5.00.00", 2}, {"3.1.90.00", 4}, {"3.1.90.01", 6}, {"4.5.90.63", 6}})
        EXPECT_EQ(recuoDespesa(QString::fromLatin1(c.conta)), c.recuo) << c.conta;

    // Every upper line sums the codes of the lines below it; the totals and 3.0.00.00 their
    // own codes besides (the receipts TOTAL every 1922, so 1922.99 adds nothing).
    EXPECT_EQ(filtroReceita(QStringLiteral("TOTAL")),
              (QStringList{"1210.29.01", "1210.29.07", "1210.46.01", "1320", "1321", "1910", "1912", "1922", "1990.99", "2590", "1920", "1922.99"}));
    EXPECT_TRUE(filtroDespesa(QStringLiteral("TOTAL")).contains(QStringLiteral("3.1.90.05")));
    EXPECT_TRUE(filtroDespesa(QStringLiteral("3.0.00.00")).contains(QStringLiteral("3.3.90.47")));
    // The expenditure TOTAL sums exactly 12 codes.
    EXPECT_EQ(filtroDespesa(QStringLiteral("TOTAL")).size(), 12);
}

TEST(FunPrevDb, BudgetExecutionOfThePeriodAndOfTheYear)
{
    TestInstall inst(opcoesFunPrev());
    fb::Database db(inst.yearParams());
    fb::Transaction tr = db.startTransaction();
    // April 2016: the month columns cover April and the accumulated columns run from the start of
    // the year.
    const Execucao e = calculaExecucao(tr, QDate(2016, 4, 1), QDate(2016, 4, 30));
    ASSERT_EQ(e.receitas.size(), 23u);
    ASSERT_EQ(e.despesas.size(), 18u);

    // The fund's 1210.29.01: 50 in April, 150 up to April, up the lines to 1000.00.00; the
    // other record of that code does not count.
    for (const char* c : {"1210.29.01", "1210.29.00", "1210.00.00", "1200.00.00"}) {
        EXPECT_EQ(linha(e.receitas, c).valMes, reais(50)) << c;
        EXPECT_EQ(linha(e.receitas, c).valAcu, reais(150)) << c;
    }
    // 57 = 50 + 7.
    EXPECT_EQ(linha(e.receitas, "1000.00.00").valMes, reais(57));  // and 1920's 7
    // 157 = 150 + 7.
    EXPECT_EQ(linha(e.receitas, "1000.00.00").valAcu, reais(157));
    // 1922.10's 9 is on no line but in the TOTAL's own codes.
    EXPECT_EQ(linha(e.receitas, "TOTAL").valMes, reais(66));
    EXPECT_EQ(linha(e.receitas, "TOTAL").valAcu, reais(166));
    EXPECT_EQ(linha(e.despesas, "TOTAL").valMes, reais(74));
    EXPECT_EQ(linha(e.despesas, "3.0.00.00").valMes, reais(71));

    // Every upper line is the union of the lines below it, in both columns (the receipts
    // TOTAL with 1922.10 besides, above).
    const std::vector<std::pair<const char*, std::vector<const char*>>> uniaoReceita{
        {"1000.00.00", {"1200.00.00", "1300.00.00", "1900.00.00"}},
        {"1200.00.00", {"1210.00.00"}},
        {"1210.00.00", {"1210.29.00", "1210.46.00"}},
        {"1210.29.00", {"1210.29.01", "1210.29.07"}},
        {"1300.00.00", {"1320.00.00", "1321.00.00"}},
        {"1900.00.00", {"1910.00.00", "1912.00.00", "1920.00.00", "1922.00.00", "1990.00.00"}},
        {"2000.00.00", {"2500.00.00"}},
    };
    const std::vector<std::pair<const char*, std::vector<const char*>>> uniaoDespesa{
        {"TOTAL", {"3.0.00.00", "4.0.00.00"}},
        {"3.0.00.00", {"3.1.00.00", "3.3.00.00"}},
        {"3.1.00.00", {"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.09"}},
        {"3.3.00.00", {"3.3.90.30", "3.3.90.33", "3.3.90.35", "3.3.90.36", "3.3.90.39", "3.3.90.93", "3.3.90.47"}},
        {"4.0.00.00", {"4.5.00.00"}},
    };
    // Both lists are walked with their own unions, and each parent must equal the sum of its
    // children in the month and in the accumulated column.
    for (const auto& [ls, unioes] : {std::pair{&e.receitas, &uniaoReceita}, std::pair{&e.despesas, &uniaoDespesa}})
        for (const auto& [pai, filhos] : *unioes) {
            Decimal mes = reais(0), acu = reais(0);
            for (const char* f : filhos) {
                mes += linha(*ls, f).valMes;
                acu += linha(*ls, f).valAcu;
            }
            EXPECT_EQ(linha(*ls, pai).valMes, mes) << pai;
            EXPECT_EQ(linha(*ls, pai).valAcu, acu) << pai;
        }

    // Names by level; a code without a name prints its blanks only; TOTAL none.
    EXPECT_EQ(linha(e.receitas, "1210.29.01").nome, QStringLiteral("        CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL"));
    EXPECT_EQ(linha(e.receitas, "1210.29.07").nome, QStringLiteral("        "));
    EXPECT_EQ(linha(e.receitas, "1321.00.00").nome, QStringLiteral("    RECEITAS DE VALORES MOBILIÁRIOS (Rend. Aplicação)"));
    EXPECT_EQ(linha(e.despesas, "3.1.90.01").nome, QStringLiteral("      APOSENTADORIAS E REFORMAS"));
    EXPECT_EQ(linha(e.despesas, "TOTAL").nome, QString());
}

// The receipts print in the credit columns and the expenditure, after them, in the debit
// columns, under the captions of the period and of the year; names wrap under themselves.
TEST(FunPrevDb, ReceiptsInTheCreditColumnsAndExpenditureInTheDebitOnes)
{
    TestInstall inst(opcoesFunPrev());
    fb::Database db(inst.yearParams());
    relatorios::FunPrevI r;
    r.DTAINICIO = QStringLiteral("01.04.2016");
    r.DTAFIM = QStringLiteral("30.04.2016");
    // April's statement must fit a single page.
    const report::Document doc = r.executa(db).front();
    expectFits(doc);
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& p = doc.pages.front();
    // The items that print exactly `texto`, left to right.
    const auto itens = [&](const QString& texto) {
        std::vector<QRectF> out;
        for (const report::PageItem& i : p.items)
            if (i.kind == report::PageItem::Kind::Text && i.lines.join(u' ') == texto) out.push_back(i.rect);
        std::sort(out.begin(), out.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        return out;
    };
    const std::vector<QRectF> devedor = itens(QStringLiteral("Saldo Devedor")), credor = itens(QStringLiteral("Saldo Credor"));
    ASSERT_EQ(devedor.size(), 2u);
    ASSERT_EQ(credor.size(), 2u);
    // Each of these captions prints once, and "TOTAL" prints twice, once for each list.
    for (const char* c : {"Classificação Orçamentária", "Código", "Especificação", "No Mês", "Até o Mês"}) EXPECT_EQ(itens(QString::fromUtf8(c)).size(), 1u) << c;
    ASSERT_EQ(itens(QStringLiteral("TOTAL")).size(), 2u);
    // A value is under a caption when its horizontal center lies strictly between the caption's
    // left and right edges.
    const auto sob = [](const QRectF& valor, const QRectF& titulo) { return valor.center().x() > titulo.left() && valor.center().x() < titulo.right(); };
    // Receipts 1000.00.00: 57 in April, 157 up to April; their TOTAL 66 and 166; expenditure
    // TOTAL: 74 in both.
    struct Caso {
        const char* valor;
        std::vector<QRectF> colunas;
    };
    // Each amount prints under its columns only, under each of them.
    for (const Caso& c : {Caso{"57,00", {credor[0]}}, Caso{"157,00", {credor[1]}}, Caso{"66,00", {credor[0]}}, Caso{"166,00", {credor[1]}},
                          Caso{"74,00", {devedor[0], devedor[1]}}}) {
        const std::vector<QRectF> v = itens(QString::fromLatin1(c.valor));
        // Every printed copy of the amount sits under one of its columns, and every column has at
        // least one copy above it.
        for (const QRectF& q : v) EXPECT_TRUE(std::any_of(c.colunas.begin(), c.colunas.end(), [&](const QRectF& t) { return sob(q, t); })) << c.valor;
        for (const QRectF& t : c.colunas) EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const QRectF& q) { return sob(q, t); })) << c.valor;
    }
    // The expenditure comes after the receipts' TOTAL.
    EXPECT_LT(itens(QStringLiteral("TOTAL")).front().top(), itens(QStringLiteral("3.0.00.00")).front().top());

    // The data: each list's amounts on its own side only.
    fb::Transaction tr = db.startTransaction();
    // Builds the same data directly from the execution: the unnamed table holds the receipts and
    // DESPESAS holds the expenditure.
    const report::Data d = relatorios::dadosFunPrevI(calculaExecucao(tr, QDate(2016, 4, 1), QDate(2016, 4, 30)));
    // Receipts fill CREMES/CREACU and leave DEVMES/DEVACU null; expenditure does the reverse.
    for (const auto& [tabela, cheias, vazias] : {std::tuple{QString(), QStringList{"CREMES", "CREACU"}, QStringList{"DEVMES", "DEVACU"}},
                                                 std::tuple{QStringLiteral("DESPESAS"), QStringList{"DEVMES", "DEVACU"}, QStringList{"CREMES", "CREACU"}}}) {
        const report::Table& t = d.tables[tabela];
        EXPECT_EQ(t.rowCount(), tabela.isEmpty() ? 23 : 18);
        for (int i = 0; i < t.rowCount(); ++i) {
            for (const QString& c : cheias) EXPECT_FALSE(report::isNull(t.value(i, c))) << tabela.toStdString() << i;
            for (const QString& c : vazias) EXPECT_TRUE(report::isNull(t.value(i, c))) << tabela.toStdString() << i;
        }
    }
}

TEST(FunPrev, PrefixOfAnAccountByItsLevel)
{
    struct Caso {
        const char* balco;
        int tamanho;
        bool classe;
    };
    // Prefix lengths come only in 2, 3, 4 and 6: 311110 takes 6, not 5; a 2-character prefix, as
    // in 310000 or 000000, is a class level.
    for (const Caso& c : {Caso{"310000", 2, true}, {"311000", 3, false}, {"311100", 4, false}, {"311101", 6, false}, {"000000", 2, true},
                          {"311110", 6, false}}) {
        EXPECT_EQ(tamanhoPrefixo(QString::fromLatin1(c.balco)), c.tamanho) << c.balco;
        EXPECT_EQ(nivelDeClasse(QString::fromLatin1(c.balco)), c.classe) << c.balco;
    }
}

TEST(FunPrevDb, AccountingStatementLevelsClosingRowsAndSums)
{
    TestInstall inst(opcoesFunPrev());
    fb::Database db(inst.yearParams());
    // Each call opens a fresh transaction, so it runs after any rows that execYear has inserted in
    // between.
    const auto calcula = [&](QDate de, QDate ate) {
        fb::Transaction tr = db.startTransaction();
        return calculaContabil(tr, de, ate);
    };

    // 311101 and its three summary accounts: -30 in March, 70 up to March; only the class
    // row enters the sum.
    {
        const Contabil c = calcula(QDate(2016, 3, 1), QDate(2016, 3, 31));
        const std::vector<LinhaContabil>& ativo = c.secoes[0];
        // The asset section holds class 310000, two summary accounts and the 311101 leaf, with
        // titles indented two spaces per level.
        ASSERT_EQ(ativo.size(), 4u);
        EXPECT_EQ(ativo[0].balco, QStringLiteral("310000"));
        EXPECT_EQ(ativo[0].titco, QStringLiteral("ATIVO FINANCEIRO"));
        EXPECT_EQ(ativo[1].titco, QStringLiteral("  DISPONÍVEL"));
        EXPECT_EQ(ativo[2].titco, QStringLiteral("    DISPONÍVEL EM CAIXA"));
        EXPECT_EQ(ativo[3].titco, QStringLiteral("      CAIXA"));
        // Every row carries the leaf's amounts: −30 in March, 70 accumulated, nothing credited.
        for (const LinhaContabil& l : ativo) {
            EXPECT_EQ(l.devMes, reais(-30)) << l.balco.toStdString();
            EXPECT_EQ(l.devAcu, reais(70)) << l.balco.toStdString();
            EXPECT_EQ(l.creMes, reais(0));
        }
        // The sum is −30 and 70 rather than four times those amounts, so the summary rows are not
        // added twice.
        const LinhaContabil& s = soma(c.secoes[1]);
        EXPECT_EQ(s.devMes, reais(-30));
        EXPECT_EQ(s.devAcu, reais(70));
        EXPECT_EQ(s.creMes, reais(0));
        // The empty sections: the liability variations' closing row and sum still there.
        EXPECT_EQ(c.secoes[1].size(), 1u);
        // Section 2 is entirely empty, while section 3 keeps its surplus row and its sum with a
        // zero accumulated credit.
        EXPECT_TRUE(c.secoes[2].empty());
        ASSERT_EQ(c.secoes[3].size(), 2u);
        EXPECT_EQ(c.secoes[3][0].titco, QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"));
        EXPECT_EQ(soma(c.secoes[3]).creAcu, reais(0));
    }

    // 1 January counts in the accumulated columns only.
    inst.execYear(QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2016-01-01', 5, 0)"));
    {
        // From 2 January the month column is 0 and the accumulated column 5, so accumulation
        // starts on 1 January whatever the start date.
        const Contabil c = calcula(QDate(2016, 1, 2), QDate(2016, 1, 31));
        EXPECT_EQ(c.secoes[0][0].devMes, reais(0));
        EXPECT_EQ(c.secoes[0][0].devAcu, reais(5));
    }

    // Closing rows of 391101 by the sign of each pair of columns.
    struct Caso {
        const char* nome;
        std::vector<const char*> lancamentos;                 // (date, debit, credit) of 391101
        std::optional<std::pair<qint64, qint64>> descoberto;  // assets: DevMes, DevAcu
        std::optional<std::pair<qint64, qint64>> liquido;     // liabilities: CreMes, CreAcu
    };
    using Par = std::pair<qint64, qint64>;
    // Traced for the two-entry case: a credit of 60 in February and a debit of 10 in March give a
    // month debit of 10 and an accumulated credit of 50, so the uncovered row shows 10/0 and the
    // net-asset row 0/50; each pair of columns follows its own sign.
    const std::vector<Caso> casos{
        {"débito no mês", {"'2016-03-10', 40, 0"}, Par{40, 40}, std::nullopt},
        {"crédito no mês", {"'2016-03-10', 0, 25"}, std::nullopt, Par{25, 25}},
        {"sem movimento no mês, saldo credor", {"'2016-02-10', 0, 25"}, std::nullopt, Par{0, 25}},
        {"sem movimento no mês, saldo devedor", {"'2016-02-10', 25, 0"}, Par{0, 25}, std::nullopt},
        {"débito no mês, saldo credor", {"'2016-02-10', 0, 60", "'2016-03-12', 10, 0"}, Par{10, 0}, Par{0, 50}},
        {"nenhum", {}, std::nullopt, std::nullopt},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Clears 391101, the fixture's own rows included, so each case sees only its own entries.
        inst.execYear(QStringLiteral("DELETE FROM CONDIA WHERE BALCO = '391101'"));
        for (const char* v : k.lancamentos)
            inst.execYear(QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('391101', 'RESULTADO', %1)").arg(QLatin1String(v)));
        const Contabil c = calcula(QDate(2016, 3, 1), QDate(2016, 3, 31));
        const LinhaContabil* d = conta(c.secoes[0], "391101", "PASSIVO REAL DESCOBERTO");
        const LinhaContabil* l = conta(c.secoes[1], "391101", "ATIVO REAL LÍQUIDO");
        // A closing row must be present exactly when the case expects one.
        ASSERT_EQ(d != nullptr, k.descoberto.has_value());
        ASSERT_EQ(l != nullptr, k.liquido.has_value());
        if (d) {
            EXPECT_EQ(d->devMes, reais(k.descoberto->first));
            EXPECT_EQ(d->devAcu, reais(k.descoberto->second));
        }
        if (l) {
            EXPECT_EQ(l->creMes, reais(k.liquido->first));
            EXPECT_EQ(l->creAcu, reais(k.liquido->second));
        }
    }
}

TEST(FunPrevDb, SumsBalanceWhenEntriesPairWithinTheirClass)
{
    // A bare install: only the five class titles and the entries below, each entry matched by an
    // opposite one in its class.
    TestInstallOptions o;
    TestInstall inst(o);
    inst.execYear(QStringLiteral(
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('310000', 'ATIVO FINANCEIRO'); "
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('320000', 'PASSIVO FINANCEIRO'); "
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('330000', 'ATIVO PERMANENTE'); "
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('410000', 'VARIAÇÕES ATIVAS'); "
        "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('420000', 'VARIAÇÕES PASSIVAS'); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('311101', 'CAIXA', '2016-02-05', 100, 0); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('321101', 'RESTOS', '2016-02-05', 0, 100); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('331101', 'BENS', '2016-03-05', 40, 0); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('391101', 'RESULTADO', '2016-03-05', 0, 40); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('411101', 'MUTAÇÕES', '2016-03-07', 70, 0); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('421101', 'RECEITA', '2016-03-07', 0, 70); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('421101', 'RECEITA', '2016-02-07', 0, 15); "
        "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES ('491101', 'RESULTADO', '2016-02-07', 15, 0);"));
    fb::Database db(inst.yearParams());
    fb::Transaction tr = db.startTransaction();
    const Contabil c = calculaContabil(tr, QDate(2016, 3, 1), QDate(2016, 3, 31));
    // Sections 1 and 3 close the two groups; debit equals credit in both the month and the
    // accumulated columns, and neither is zero.
    for (int s : {1, 3}) {
        SCOPED_TRACE(s);
        const LinhaContabil& t = soma(c.secoes[s]);
        EXPECT_EQ(t.devMes, t.creMes);
        EXPECT_EQ(t.devAcu, t.creAcu);
        EXPECT_NE(t.devAcu, reais(0));
    }
    // 140 = 100 + 40 from the 3-classes; 85 = 70 + 15 from the 4-classes.
    EXPECT_EQ(soma(c.secoes[1]).devAcu, reais(140));
    EXPECT_EQ(soma(c.secoes[3]).devAcu, reais(85));
    // 491101's debit balance appears as the deficit row.
    EXPECT_NE(conta(c.secoes[3], "491101", "RESULTADO PATRIMONIAL (Déficit)"), nullptr);
}

TEST(FunPrevDb, TheDemosMarchThroughTheCommandLine)
{
    TestInstall inst(demoInstallOptions());
    for (const char* nome : {"funprev1", "funprev2"}) {
        SCOPED_TRACE(nome);
        const QString pdf = reportOutputDir() + QStringLiteral("/%1-demo.pdf").arg(QLatin1String(nome));
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        // "--mes 03" selects March, the same period as the in-process totals below.
        const int status = cli::run({QStringLiteral("mirov-cli"), QStringLiteral("relatorio"), QString::fromLatin1(nome), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"),
                                     QStringLiteral("03"), QStringLiteral("--saida"), pdf},
                                    out, err);
        ASSERT_EQ(status, 0) << erros.toStdString();
        // (the PDF's text keeps the font's "fi" ligature)
        const QString texto = pdfText(pdf, false).normalized(QString::NormalizationForm_KC).simplified();
        QStringList esperados = QString::fromLatin1(nome) == u"funprev1"
                                    ? QStringList{"FUNDO DE PREVIDÊNCIA SOCIAL", "EXECUÇÃO ORÇAMENTÁRIA", "Classificação Orçamentária", "Código", "Especificação",
                                                  "No Mês", "Até o Mês", "Saldo Devedor", "Saldo Credor", "1210.29.01", "3.1.90.01", "4.5.90.63", "TOTAL"}
                                    : QStringList{"FUNDO DE PREVIDÊNCIA SOCIAL", "ACOMPANHAMENTO CONTÁBIL", "Classificação Contábil", "ATIVO", "PASSIVO",
                                                  "VARIAÇÕES PATRIMONIAIS", "SOMA:", "391101", "491101", "Saldo Devedor", "Saldo Credor"};
        // The totals: both lists' TOTAL, the "SOMA: " rows.
        {
            fb::Database db(inst.yearParams());
            fb::Transaction tr = db.startTransaction();
            const QDate de(2016, 3, 1), ate(2016, 3, 31);
            // The totals are computed in-process on the same data and formatted as the PDF prints
            // them.
            if (QString::fromLatin1(nome) == u"funprev1") {
                const Execucao e = calculaExecucao(tr, de, ate);
                for (const auto* ls : {&e.receitas, &e.despesas})
                    for (const Decimal& v : {linha(*ls, "TOTAL").valMes, linha(*ls, "TOTAL").valAcu}) esperados << report::formatNumber(v);
            } else {
                const Contabil c = calculaContabil(tr, de, ate);
                // The sum rows of sections 1 and 3, in all four columns.
                for (int s : {1, 3})
                    for (const Decimal& v : {soma(c.secoes[s]).devMes, soma(c.secoes[s]).creMes, soma(c.secoes[s]).devAcu, soma(c.secoes[s]).creAcu})
                        esperados << report::formatNumber(v);
            }
        }
        for (const QString& s : esperados) EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        const QString png = reportOutputDir() + QStringLiteral("/%1-demo.png").arg(QLatin1String(nome));
        // The same run with a .png path must also exit with status 0.
        EXPECT_EQ(cli::run({QStringLiteral("mirov-cli"), QStringLiteral("relatorio"), QString::fromLatin1(nome), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"),
                            QStringLiteral("03"), QStringLiteral("--saida"), png},
                           out, err),
                  0);
    }
}
