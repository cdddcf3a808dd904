// The year's relations on the fixture of tests/fixtures/data/anuais.sql, through the
// recording spreadsheet; the withholding marks written to RECDIS; mirov-cli's three
// workbooks of the demo's year.
#include "base/Configuracao.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/report/Format.h"
#include "reports/anuais/RelacoesAnuais.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Xlsx.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace anuais;

namespace {

// Each test gets its own install, with anuais.sql added to the year database, and a recording
// spreadsheet `app` that keeps the workbooks the relations write. `inst` is declared before `db`,
// so the install exists by the time SetUp attaches to its year database.
class RelacoesAnuaisDb : public ::testing::Test {
protected:
    // Static, because `inst`'s default member initializer calls it while the fixture is still
    // being built.
    static TestInstallOptions opcoes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("anuais.sql");
        return o;
    }
    void SetUp() override { db.attach(inst.yearParams()); }

    // Runs one relation and returns the workbook it recorded, leaving the number of rows `gera`
    // reported in `linhas`. The path is always overwritten, and only missing dates are filled in,
    // so a caller's period (such as March) is kept. Tests that run more than once clear
    // `app.pastas` between calls.
    PastaGravada& roda(Relacao r, Pedido p = {})
    {
        p.caminho = QStringLiteral("/tmp/relacao.xlsx");
        // A default `Pedido` has invalid dates, so it covers the whole of 2016.
        if (!p.inicio.isValid()) p.inicio = QDate(2016, 1, 1);
        if (!p.fim.isValid()) p.fim = QDate(2016, 12, 31);
        // The commit comes only after `gera` returns; if `gera` throws, it is skipped and the
        // transaction is not committed.
        fb::Transaction tr = db.startTransaction();
        linhas = gera(r, tr, p, app);
        tr.commit();
        PastaGravada& pasta = app.pasta();
        // Every run, even an empty one, must save to the path asked for and close the workbook.
        EXPECT_EQ(pasta.salvaEm, "/tmp/relacao.xlsx");
        EXPECT_TRUE(pasta.fechada);
        return pasta;
    }
    // Column `c` of rows 2.. as texts (dates "dd/MM/yyyy", numbers plain).
    static QStringList coluna(const PastaGravada& pasta, int c)
    {
        QStringList out;
        // Row 1 holds the headings. A missing cell gives "-", so that the list keeps one entry per
        // row and positions match row order.
        for (int l = 2; l <= pasta.linhas(); ++l) {
            if (!pasta.tem(l, c)) {
                out << QStringLiteral("-");
                continue;
            }
            const planilha::Valor& v = pasta.valor(l, c);
            // Each alternative of the variant has its own text form; a `Quantia` shows only its
            // `valor`. Whatever is left must be a `qint64`, since `std::get` throws on any other
            // alternative.
            if (const auto* t = std::get_if<QString>(&v))
                out << *t;
            else if (const auto* d = std::get_if<QDate>(&v))
                out << d->toString(QStringLiteral("dd/MM/yyyy"));
            else if (const auto* n = std::get_if<Decimal>(&v))
                out << n->toString();
            else if (const auto* q = std::get_if<planilha::Quantia>(&v))
                out << q->valor.toString();
            else
                out << QString::number(std::get<qint64>(v));
        }
        return out;
    }
    // Reads the four marks of one RECDIS record as a single string, in the order INSS, PREV, IRRF,
    // ISSQN, with NULL shown as "-". A record with no marks reads "----"; one with INSS 'S' and
    // the rest 'N' reads "SNNN".
    QString marcas(int ficha)
    {
        fb::Transaction tr = db.startTransaction();
        const auto r = tr.queryRow(QStringLiteral("SELECT COALESCE(INSS, '-') || COALESCE(PREV, '-') || COALESCE(IRRF, '-') || "
                                                  "COALESCE(ISSQN, '-') FROM RECDIS WHERE FICHA = ?"),
                                   {ficha});
        return (*r)[0].toString();
    }

    TestInstall inst{opcoes()};
    fb::Database db;
    PlanilhaGravada app;
    // The count returned by the last `roda`, compared against the rows of the workbook.
    int linhas = 0;
};

}  // namespace

TEST_F(RelacoesAnuaisDb, CommitmentsWithTheirEventsDatesAndLookups)
{
    PastaGravada& p = roda(Relacao::Empenhos);
    // Six event rows: three of commitment 1, two of commitment 2 and one of commitment 3, as
    // column 1 shows.
    EXPECT_EQ(linhas, 6);
    EXPECT_EQ(p.texto(1, 1), "EMPENHO");
    EXPECT_EQ(p.texto(1, 29), "HISTORICO");
    EXPECT_EQ(coluna(p, 1), (QStringList{"1", "1", "1", "2", "2", "3"}));
    // Each date under the kind of its amounts: a payment-only row under "PAGTO" alone.
    EXPECT_EQ(coluna(p, 4), (QStringList{"10/02/2016", "-", "-", "05/03/2016", "06/03/2016", "-"}));
    EXPECT_EQ(coluna(p, 5), (QStringList{"-", "20/02/2016", "-", "-", "-", "-"}));
    EXPECT_EQ(coluna(p, 6), (QStringList{"-", "-", "01/03/2016", "-", "-", "01/04/2016"}));
    EXPECT_EQ(coluna(p, 7), (QStringList{"123.456.789-01", "123.456.789-01", "123.456.789-01", "12.345.678/0001-99", "12.345.678/0001-99", "123"}));
    // Commitment 2's second row carries a negative amount, -100.00.
    EXPECT_EQ(coluna(p, 19), (QStringList{"1000.00", "0.00", "0.00", "500.00", "-100.00", "0.00"}));
    EXPECT_EQ(coluna(p, 21), (QStringList{"0.00", "0.00", "900.00", "0.00", "0.00", "300.00"}));
    // The looked-up values are written with a blank on each side, and are empty where the
    // commitment has none.
    EXPECT_EQ(coluna(p, 22), (QStringList{" 123 ", " 123 ", " 123 ", "", "", ""}));
    EXPECT_EQ(coluna(p, 23), (QStringList{"", "", "", " 7/2016 ", " 7/2016 ", ""}));
    // The split with the lowest ID gives the cheque and the bank.
    EXPECT_EQ(coluna(p, 24).first(), "111");
    EXPECT_EQ(coluna(p, 25).first(), "001");
    EXPECT_EQ(coluna(p, 28).first(), "12345-6");
    EXPECT_EQ(coluna(p, 29).first(), "FOLHA DE FEVEREIRO");
    EXPECT_EQ(coluna(p, 3), (QStringList{"OR", "OR", "OR", "GL", "GL", "OR"}));
}

// Values longer than the relation's columns were once made for are written whole: a bidding
// number with its four-digit year, a contract, a creditor's long name, a cheque number, and
// an account and its full number with their check digits.
TEST_F(RelacoesAnuaisDb, CommitmentsWriteLookedUpValuesWhole)
{
    // Widens the fixture's looked-up values before the run: a longer bidding number and contract,
    // a long creditor name, a new account with long numbers, and a long cheque on split 9005.
    const QString nome = QStringLiteral("COOPERATIVA DOS TRABALHADORES EM SERVIÇOS GERAIS DO AGRESTE PERNAMBUCANO");
    {
        fb::Transaction tr = db.startTransaction();
        tr.execute(QStringLiteral("UPDATE DESPES SET PROCLIC = '001/2016', CONTRATO = 'CT-0012/2016' WHERE PKEMP = 9100"));
        tr.execute(QStringLiteral("UPDATE DESFOR SET NOME = ? WHERE CODIF = 901"), {nome});
        tr.execute(QStringLiteral("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, EMPRESA) "
                                  "VALUES ('0012.345678-9', '0001.00012345678-9', '001', '1234', 'MOVIMENTO', 1)"));
        tr.execute(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET CONTA = '0012.345678-9', CHEQN = '000012345' WHERE ID = 9005"));
        tr.commit();
    }
    PastaGravada& p = roda(Relacao::Empenhos);
    ASSERT_EQ(coluna(p, 1).first(), "1");
    const struct {
        int coluna;
        QString valor;
    } casos[] = {{8, nome},
                 {22, QStringLiteral(" 001/2016 ")},
                 {23, QStringLiteral(" CT-0012/2016 ")},
                 {24, QStringLiteral("000012345")},
                 {27, QStringLiteral("0012.345678-9")},
                 {28, QStringLiteral("0001.00012345678-9")}};
    // `titulos` is indexed from 0 and spreadsheet columns from 1, hence `c.coluna - 1`. The
    // heading is printed with a failing case.
    for (const auto& c : casos) EXPECT_EQ(coluna(p, c.coluna).first(), c.valor) << titulos(Relacao::Empenhos)[c.coluna - 1].toStdString();
}

// Writes a real xlsx file, not the recording spreadsheet, and checks its number formats and column
// widths. Nothing is written to the database, so the transaction is never committed.
TEST_F(RelacoesAnuaisDb, TheCommitmentsWorkbookShowsDatesAndAmountsInColumnsThatFitThem)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("empenhos.xlsx"));
    auto xlsxApp = planilha::aplicacaoXlsx();
    {
        fb::Transaction tr = db.startTransaction();
        gera(Relacao::Empenhos, tr, {caminho, QDate(2016, 1, 1), QDate(2016, 12, 31)}, *xlsxApp);
    }
    const xlsx::Sheet s = xlsx::read(caminho);
    // A cell's width on the screen: a date dd/mm/yyyy, an amount grouped with two decimals.
    auto mostrado = [](const xlsx::Cell& c) {
        // Text takes its own length and a date takes 10 characters. A number is rounded to cents
        // and formatted with grouping and two decimals, as it would show.
        if (!c.isNumber) return c.text.size();
        if (c.format == u"dd/mm/yyyy") return qsizetype(10);
        return report::formatNumber(Decimal(std::llround(c.number * 100), 2), 2).size();
    };
    int datas = 0, quantias = 0;
    for (auto it = s.cells.begin(); it != s.cells.end(); ++it) {
        // Positions are zero-based in columns and one-based in rows. Columns 3..5 are the
        // recording's date columns 4..6, and 18..20 are its amount columns 19..21.
        const auto [coluna, linha] = xlsx::position(it.key());
        SCOPED_TRACE(qPrintable(it.key()));
        if (coluna >= 3 && coluna <= 5 && linha > 1) {
            EXPECT_EQ(it->format, "dd/mm/yyyy");
            ++datas;
        }
        if (coluna >= 18 && coluna <= 20 && linha > 1) {
            EXPECT_EQ(it->format, "#,##0.00");
            ++quantias;
        }
        // Headings, dates and amounts fit their columns (texts may run over, as typed).
        if (linha == 1 || it->isNumber) EXPECT_GT(s.widths.value(coluna, 8.43), mostrado(*it) + 0.5);
    }
    // The six date cells are the three of column 4, the one of column 5 and the two of column 6 in
    // the recorded run. The 18 amounts are six rows times three columns.
    EXPECT_EQ(datas, 6);
    EXPECT_EQ(quantias, 18);
    // The widest amount the columns are made for.
    EXPECT_GT(s.widths.value(18), report::formatNumber(Decimal(-99999999999, 2), 2).size());
}

// Three filters, one per run, with the recorded workbooks cleared between runs.
TEST_F(RelacoesAnuaisDb, CommitmentsByKindAndCategory)
{
    Pedido cat;
    cat.categoria = QStringLiteral("3.1.9 .  .  ");  // the budget one and the restos (its CATEC_ANT)
    EXPECT_EQ(coluna(roda(Relacao::Empenhos, cat), 1), (QStringList{"1", "1", "1", "3"}));
    // Cleared so that the next run's workbook is the one read.
    app.pastas.clear();
    Pedido restos;
    restos.tipo = TipoEmpenho::Restos;
    EXPECT_EQ(coluna(roda(Relacao::Empenhos, restos), 1), (QStringList{"3"}));
    app.pastas.clear();
    Pedido periodo;
    periodo.inicio = QDate(2016, 3, 1);
    periodo.fim = QDate(2016, 3, 31);
    // From its start; the end is the procedure's (whose stand-in gives every event).
    EXPECT_EQ(coluna(roda(Relacao::Empenhos, periodo), 1), (QStringList{"1", "2", "2", "3"}));
}

// Runs the revenue relation for March 2016 only.
TEST_F(RelacoesAnuaisDb, RevenueWithAnnulmentsDeductionsAndHealthShareCountedOnce)
{
    Pedido marco;
    marco.inicio = QDate(2016, 3, 1);
    marco.fim = QDate(2016, 3, 31);
    PastaGravada& p = roda(Relacao::Receita, marco);
    // The message names the entry that must not count among the six.
    ASSERT_EQ(linhas, 6) << "9510 left out";
    EXPECT_EQ(coluna(p, 1), (QStringList{"1721.01.02", "1721.01.02", "9721.01.02", "1112.04.31", "1112.04.31", "1112.04.31"}));
    EXPECT_EQ(coluna(p, 2).first(), " 09/03/2016");
    // The earliest of the entry's two annulments.
    EXPECT_EQ(coluna(p, 4), (QStringList{"", "", " 10/03/2016", " 20/03/2016", " 20/03/2016", " 20/03/2016"}));
    // The revenue relation writes its amounts as texts in Brazilian form, with a point for
    // thousands and a comma for decimals.
    EXPECT_EQ(coluna(p, 6), (QStringList{"1.000,00", "200,00", "-240,00", "500,00", "-50,00", "-30,00"}));
    EXPECT_EQ(coluna(p, 7), (QStringList{"0,00", "0,00", "240,00", "0,00", "50,00", "30,00"}));
    // The day's deduction on the first entry only; the health share 15 % of each entry, so the
    // day's two entries of 1.000,00 and 200,00 carry 180,00 in all, 15 % of the day once.
    EXPECT_EQ(coluna(p, 8), (QStringList{"240,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(p, 9), (QStringList{"150,00", "30,00", "0,00", "0,00", "0,00", "0,00"}));
    // The first two rows add to 780,00, that is, the day's 1.200,00 less the 240,00 deduction and
    // the 180,00 health share.
    EXPECT_EQ(coluna(p, 10), (QStringList{"650,00", "130,00", "-240,00", "500,00", "-50,00", "-30,00"}));
    EXPECT_EQ(coluna(p, 11).first(), "104");
    EXPECT_EQ(coluna(p, 13).first(), "9002");
    EXPECT_EQ(coluna(p, 14).first(), "1_00_001");
    EXPECT_EQ(coluna(p, 14)[2], "__");
    EXPECT_EQ(coluna(p, 15), (QStringList{"1", "1", "1", "2", "2", "2"}));
    // Column 15 is written as an integer, not as a text or a decimal.
    EXPECT_TRUE(std::holds_alternative<qint64>(p.valor(2, 15)));
}

TEST_F(RelacoesAnuaisDb, ExpenseEventsWithTheirWithholdingsByMark)
{
    // The expense relation over the whole of 2016.
    PastaGravada& p = roda(Relacao::Despesa);
    ASSERT_EQ(linhas, 5) << "the restos of 2015 start before the period";
    EXPECT_EQ(coluna(p, 1), (QStringList{"1", "1", "1", "2", "2"}));
    EXPECT_EQ(coluna(p, 3), (QStringList{" 10/02/2016", "", "", " 05/03/2016", ""}));
    EXPECT_EQ(coluna(p, 4), (QStringList{"", " 20/02/2016", "", "", ""}));
    EXPECT_EQ(coluna(p, 5), (QStringList{"", "", " 01/03/2016", "", ""}));
    EXPECT_EQ(coluna(p, 6), (QStringList{"", "", "", "", " 06/03/2016"}));
    // An ordinary commitment's events keep "O"; the others' "S".
    EXPECT_EQ(coluna(p, 7), (QStringList{"O", "O", "O", "G", "S"}));
    EXPECT_EQ(coluna(p, 10)[0], "RUA A, 10, CENTRO, , 55600-000, VITÓRIA, PE");
    EXPECT_EQ(coluna(p, 11), (QStringList{"FOLHA DE FEVEREIRO", "LIQUIDAÇÃO DA FOLHA", "PAGAMENTO DA FOLHA", "LIMPEZA URBANA", "LIMPEZA URBANA"}));
    EXPECT_EQ(coluna(p, 15), (QStringList{"1.000,00", "0,00", "0,00", "500,00", "0,00"}));
    EXPECT_EQ(coluna(p, 17), (QStringList{"0,00", "0,00", "900,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(p, 18), (QStringList{"0,00", "0,00", "0,00", "0,00", "-100,00"}));
    // IRRF 20 (compensated), INSS 30 (sub-commitment written empty), 5 with no mark (NULL).
    EXPECT_EQ(coluna(p, 19)[0], "20,00");
    EXPECT_EQ(coluna(p, 20)[0], "0,00");
    EXPECT_EQ(coluna(p, 21)[0], "30,00");
    EXPECT_EQ(coluna(p, 22)[0], "0,00");
    EXPECT_EQ(coluna(p, 23)[0], "5,00");
    EXPECT_EQ(coluna(p, 23)[3], "0,00");
    // The 880,00 equals the 900,00 paid less the 20,00 of IRRF.
    EXPECT_EQ(coluna(p, 24), (QStringList{"0,00", "0,00", "880,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(p, 25), (QStringList{"1", "1", "1", "1", "1"}));
}

// November has no rows in any of the three relations. Each still writes its heading row and saves,
// which `roda` checks.
TEST_F(RelacoesAnuaisDb, AnEmptyQueryWritesTheHeadingsAndSaves)
{
    Pedido vazio;
    vazio.inicio = QDate(2016, 11, 1);
    vazio.fim = QDate(2016, 11, 30);
    for (Relacao r : {Relacao::Empenhos, Relacao::Receita, Relacao::Despesa}) {
        app.pastas.clear();
        PastaGravada& p = roda(r, vazio);
        EXPECT_EQ(linhas, 0);
        EXPECT_EQ(p.linhas(), 1);
        EXPECT_EQ(p.texto(1, 1), titulos(r).first());
    }
}

// Loads the records that take withholding marks, then clicks marks on record 951 and reads RECDIS
// back after each write.
TEST_F(RelacoesAnuaisDb, MarksToggleAndAreWrittenAtEachClick)
{
    std::vector<FichaMarcada> fichas;
    {
        fb::Transaction tr = db.startTransaction();
        fichas = fichasRetencao(tr);
    }
    ASSERT_EQ(fichas.size(), 3u);
    EXPECT_EQ(fichas[0].ficha, 950);  // 1113.05
    EXPECT_EQ(fichas[1].nome, "INSS DOS PRESTADORES");
    FichaMarcada f = fichas[1];  // INSS 'S'
    struct Passo {
        Marca marca;
        const char* depois;  // INSS PREV IRRF ISSQN
    } passos[] = {{Marca::Irrf, "NNSN"}, {Marca::Irrf, "NNNN"}, {Marca::Inss, "SNNN"}, {Marca::Prev, "NSNN"}, {Marca::Issqn, "NNNS"}};
    for (const Passo& p : passos) {
        f = clicaMarca(f, p.marca);
        gravaMarcas(db, f);
        EXPECT_EQ(marcas(951), p.depois);
    }
    // A write the database refuses changes nothing.
    inst.execYear(QStringLiteral("ALTER TABLE RECDIS ADD CONSTRAINT CK_SEM_IRRF CHECK (FICHA <> 952 OR IRRF IS DISTINCT FROM 'S')"));
    FichaMarcada g = fichas[2];
    EXPECT_THROW(gravaMarcas(db, clicaMarca(g, Marca::Irrf)), std::exception);
    EXPECT_EQ(marcas(952), "----");
}

// Any period runs, also one of the year before: the working year's database keeps the restos
// a pagar with their dates of that year. Reversed dates stay refused.
TEST_F(RelacoesAnuaisDb, MirovCliTakesAPeriodOfAnyYear)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("restos.xlsx"));
    // Each row as "commitment|issue date" (the date's serial number; empty when none). The
    // procedure's stand-in gives every event whatever the end asked.
    struct Caso {
        const char *nome, *de, *ate;
        int status;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"inside the working year", "01/01/2016", "31/12/2016", 0, {"3|"}, ""},
        {"straddling its start", "01/12/2015", "31/12/2016", 0, {"3|42339", "3|"}, ""},
        {"straddling its end", "01/12/2016", "31/01/2017", 0, {}, ""},
        {"wholly in the year before", "01/01/2015", "31/12/2015", 0, {"3|42339", "3|"}, ""},
        {"reversed", "31/12/2016", "01/01/2016", 2, {}, "A Data Inicial não deve ser posterior a Data Final"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed before each case, so that a refused run can be checked for writing no file.
        QFile::remove(saida);
        QString o, e;
        QTextStream out(&o), err(&e);
        const int rc = cli::runRelatorio({QStringLiteral("anuais"), QStringLiteral("--tipo"), QStringLiteral("restos"), QStringLiteral("--ini"),
                                          inst.iniPath(), QStringLiteral("--de"), QString::fromLatin1(c.de), QStringLiteral("--ate"),
                                          QString::fromLatin1(c.ate), QStringLiteral("--saida"), saida},
                                         out, err);
        ASSERT_EQ(rc, c.status) << e.toStdString();
        EXPECT_EQ(e.trimmed(), QString::fromUtf8(c.mensagem));
        if (c.status != 0) {
            EXPECT_FALSE(QFile::exists(saida));
            continue;
        }
        const xlsx::Sheet s = xlsx::read(saida);
        EXPECT_EQ(s.at("A1").text, "EMPENHO");
        QStringList linhas;
        // Reads the data rows until column A is empty. Column 3 (D) holds the issue date as a
        // number when there is one.
        for (int linha = 2; s.has(xlsx::reference(0, linha)); ++linha) {
            const xlsx::Cell emissao = s.at(xlsx::reference(3, linha));
            linhas << s.at(xlsx::reference(0, linha)).text + u'|' + (emissao.isNumber ? QString::number(emissao.number) : QString());
        }
        EXPECT_EQ(linhas, c.linhas);
    }
    // Resets the local INI setting to an empty path once every case has run.
    DefineLocalINI(QString());
}

// For each of the demo's three relations, counts the year's rows through the recording
// spreadsheet. It then runs the command line on the same period and checks that the written sheet
// has exactly that many rows below its headings.
TEST(RelacoesAnuaisDemoDb, TheDemosYearThroughMirovCli)
{
    TestInstall inst(demoInstallOptions());
    QTemporaryDir dir;
    const std::tuple<const char*, int, Relacao> nomes[] = {
        {"anuais", 29, Relacao::Empenhos}, {"anuais2", 15, Relacao::Receita}, {"anuais3", 25, Relacao::Despesa}};
    for (const auto& [nome, colunas, relacao] : nomes) {
        // The query's rows, through the recording spreadsheet.
        fb::Database db(inst.yearParams());
        PlanilhaGravada gravada;
        Pedido p{QStringLiteral("/tmp/x.xlsx"), QDate(2016, 1, 1), QDate(2016, 12, 31)};
        fb::Transaction tr = db.startTransaction();
        const int registros = gera(relacao, tr, p, gravada);
        tr.commit();
        // The test's connection is detached before the command-line run opens the same year's
        // database.
        db.detach();

        const QString saida = dir.filePath(QStringLiteral("%1.xlsx").arg(nome));
        QString o, e;
        QTextStream out(&o), err(&e);
        const int rc = cli::runRelatorio({QString::fromUtf8(nome), "--ini", inst.iniPath(), "--de", "01/01/2016", "--ate", "31/12/2016",
                                          "--saida", saida},
                                         out, err);
        ASSERT_EQ(rc, 0) << nome << ": " << e.toStdString();
        // On success the command prints the path of the file it wrote.
        EXPECT_EQ(o.trimmed(), saida);
        const xlsx::Sheet s = xlsx::read(saida);
        // The last heading column is `colunas - 1`, because references are zero-based in columns.
        EXPECT_TRUE(s.has(xlsx::reference(colunas - 1, 1)) || colunas == 18) << nome;
        int linhas = 0;
        // Rows are one-based with the headings in row 1, so the highest row number is the row
        // count plus one.
        for (auto it = s.cells.begin(); it != s.cells.end(); ++it) linhas = std::max(linhas, xlsx::position(it.key()).second);
        EXPECT_GT(registros, 10) << nome << ": the demo's year has rows";
        EXPECT_EQ(linhas, registros + 1) << nome;
    }
}
