// The court's expenditure spreadsheet on tests/fixtures/data/planilha.sql: the rows of each
// choice against the fixture worked out by hand, the sheet through the recording
// spreadsheet and as the .xlsx read back, nothing to export, and mirov-cli planilha.
#include "base/Configuracao.h"
#include "app/cli/PlanilhaCommand.h"
#include "sagres/PlanilhaTribunal.h"
#include "tests/support/PlanilhaGravada.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Xlsx.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <set>

using namespace sagres;

namespace {

class PlanilhaTribunalDb : public ::testing::Test {
protected:
    static TestInstallOptions opcoes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("planilha.sql");
        return o;
    }
    // `inst` is declared before `db`, so the install and its year database exist when `SetUp`
    // attaches `db`; every test then reads the rows seeded from planilha.sql.
    void SetUp() override { db.attach(inst.yearParams()); }

    // The March 2016 request that most tests start from; each test ticks restos, payments only or
    // an entity on its own copy.
    static PedidoPlanilha marco()
    {
        PedidoPlanilha p;
        p.referencia = QStringLiteral("03 - Março");
        p.ano = QStringLiteral("2016");
        return p;
    }
    // Every row of the query, held for the checks.
    std::vector<LinhaDespesa> le(const PedidoPlanilha& p)
    {
        // Each call opens its own transaction and drains the cursor before the transaction goes
        // out of scope, so the returned rows outlive both.
        fb::Transaction tr = db.startTransaction();
        std::vector<LinhaDespesa> out;
        DespesasPlanilha c = leDespesas(tr, p);
        while (c.next()) out.push_back(c.row());
        return out;
    }
    // "entity/commitment/sub/order/type" of each row.
    static QStringList chaves(const std::vector<LinhaDespesa>& linhas)
    {
        // A null TIPO leaves the last segment empty, so the key then ends in "/" rather than
        // failing on a null.
        QStringList out;
        for (const LinhaDespesa& r : linhas)
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(r["EMPRESA"].toString(), r["NEMPG"].toString(), r["SUB"].toString(), r["ORDEM"].toString(),
                                                       r["TIPO"].isNull() ? QString() : r["TIPO"].toString());
        return out;
    }

    TestInstall inst{opcoes()};
    fb::Database db;
};

}  // namespace

TEST_F(PlanilhaTribunalDb, TheRowsOfEachChoice)
{
    // Order 1 is the commitment, 2 the liquidation, 3 the discount, 4 the payment and 5 the
    // annulment. The expected lists show rows sorted by entity, then commitment, sub and order
    // numerically: commitment 3 of the restos comes before 10. Payments only keeps orders 3 and 4.
    // The padded " 2 " is expected to select the chamber alone.
    struct Caso {
        const char* nome;
        bool restos, pagamentos;
        const char* empresa;
        QStringList esperado;
    } casos[] = {
        {"nothing ticked", false, false, "",
         {"1/10/0/1/O", "1/10/0/5/O", "1/10/1/2/O", "1/10/1/3/O", "1/10/1/4/O", "2/20/0/1/E"}},
        {"restos", true, false, "",
         {"1/3/1/4/R", "1/10/0/1/O", "1/10/0/5/O", "1/10/1/2/O", "1/10/1/3/O", "1/10/1/4/O", "2/20/0/1/E"}},
        {"payments only", false, true, "", {"1/10/1/3/O", "1/10/1/4/O"}},
        {"payments and restos of the city hall", true, true, "1", {"1/3/1/4/R", "1/10/1/3/O", "1/10/1/4/O"}},
        {"the chamber", false, false, " 2 ", {"2/20/0/1/E"}},
    };
    for (const Caso& c : casos) {
        PedidoPlanilha p = marco();
        p.restos = c.restos;
        p.somentePagamentos = c.pagamentos;
        p.empresa = QString::fromUtf8(c.empresa);
        EXPECT_EQ(chaves(le(p)), c.esperado) << c.nome;
    }
}

TEST_F(PlanilhaTribunalDb, ADiscountComesBeforeItsPaymentAndAnnulmentsAreNegative)
{
    const auto linhas = le(marco());
    // With nothing ticked the rows are 1/10/0/1, 1/10/0/5, 1/10/1/2, 1/10/1/3, 1/10/1/4, so index
    // 3 is the discount and index 4 the payment it precedes.
    const LinhaDespesa& desconto = linhas[3];
    const LinhaDespesa& pagamento = linhas[4];
    EXPECT_EQ(desconto["VOUTROS"].toDecimal().toString(), "50.00");
    EXPECT_EQ(desconto["VPAG"].toDecimal().toString(), "0.00");
    EXPECT_EQ(pagamento["VPAG"].toDecimal().toString(), "900.00");
    // The net paid is the payment less its discount: 900.00 − 50.00 = 850.00.
    EXPECT_EQ(pagamento["VLIQUIDO"].toDecimal().toString(), "850.00");
    EXPECT_EQ(pagamento["ORD_PAG"].toString(), "55");
    EXPECT_EQ(pagamento["CONTA_BANCARIA"].toString(), "8001");
    // Index 1 is the annulment, whose amount carries a minus sign; index 2 is the liquidation.
    EXPECT_EQ(linhas[1]["VANU"].toDecimal().toString(), "-100.00");
    EXPECT_EQ(linhas[2]["VLIQ"].toDecimal().toString(), "900.00");
}

TEST_F(PlanilhaTribunalDb, TheSheetThroughTheRecordingSpreadsheet)
{
    PedidoPlanilha p = marco();
    p.restos = true;
    fb::Transaction tr = db.startTransaction();
    DespesasPlanilha linhas = leDespesas(tr, p);
    // With restos ticked the request gives seven rows: the restos payment, five rows of commitment
    // 10 and the chamber's row.
    const int total = linhas.total();
    // The cursor is moved onto its first row before `preenchePlanilha` takes it, as in every call
    // of it here.
    ASSERT_TRUE(linhas.next());
    PlanilhaGravada app;
    PastaGravada& pasta = dynamic_cast<PastaGravada&>(app.adicionaPasta());
    int passos = 0;
    preenchePlanilha(
        linhas, pasta,
        [&](int feitos, int totalDado) {
            EXPECT_EQ(totalDado, 7);
            passos = feitos;
        },
        total);
    // The last progress call reports all seven rows done, and every call carries the same total.
    EXPECT_EQ(passos, 7);
    for (int c = 1; c <= 32; ++c) EXPECT_TRUE(pasta.negritos.count({1, c})) << c;
    EXPECT_EQ(pasta.texto(1, 1), "EMPENHO");
    EXPECT_EQ(pasta.texto(1, 29), "VALOR LIQUÍDO PAGO");
    EXPECT_EQ(pasta.texto(1, 32), "CONTA BANCÁRIA");
    EXPECT_EQ(pasta.larguras.at("H:H"), 52);
    EXPECT_EQ(pasta.larguras.at("AF:AF"), 30);
    // Each entity introduced by its bold row.
    EXPECT_EQ(pasta.texto(2, 1), "ENTIDADE: PREFEITURA MUNICIPAL DE TESTE");
    EXPECT_TRUE(pasta.negritos.count({2, 1}));
    EXPECT_EQ(pasta.texto(9, 1), "ENTIDADE: CÂMARA MUNICIPAL DE TESTE");
    EXPECT_TRUE(pasta.negritos.count({9, 1}));
    // One header row, two entity headings and seven data rows: 1 + 2 + 7 = 10.
    EXPECT_EQ(pasta.linhas(), 10);
    // The restos' payment: only its payment date; codes with their apostrophe.
    EXPECT_EQ(pasta.texto(3, 1), "3");
    EXPECT_FALSE(pasta.tem(3, 3));
    EXPECT_EQ(std::get<QDate>(pasta.valor(3, 5)), QDate(2016, 3, 16));
    EXPECT_EQ(pasta.texto(3, 7), "R");
    EXPECT_EQ(pasta.texto(3, 16), "'02.003");
    EXPECT_EQ(pasta.texto(3, 18), "'04.122.0002.2002");
    EXPECT_EQ(pasta.texto(3, 19), "'3.1.90.11.01");
    // The commitment: its history without line breaks, its amounts as currency.
    EXPECT_EQ(pasta.texto(4, 15), "LIMPEZA DAS ESCOLASDE MARÇO");
    EXPECT_EQ(pasta.texto(4, 17), "'04.122");
    EXPECT_EQ(std::get<planilha::Moeda>(pasta.valor(4, 20)).valor.toString(), "1000.00");
    // Row 5 is the annulment, so its currency value is negative.
    EXPECT_EQ(std::get<planilha::Moeda>(pasta.valor(5, 23)).valor.toString(), "-100.00");
    EXPECT_EQ(pasta.texto(4, 30), "001/2016");
}

TEST_F(PlanilhaTribunalDb, TheWorkbookReadBack)
{
    // Without restos, A3 is commitment 10's first row. The transaction is closed in its own block
    // before the workbook is saved.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("planilha.xlsx"));
    auto app = planilha::aplicacaoXlsx();
    planilha::Pasta& pasta = app->adicionaPasta();
    {
        fb::Transaction tr = db.startTransaction();
        DespesasPlanilha linhas = leDespesas(tr, marco());
        ASSERT_TRUE(linhas.next());
        preenchePlanilha(linhas, pasta);
    }
    pasta.salvarComo(caminho);
    const xlsx::Sheet s = xlsx::read(caminho);
    EXPECT_EQ(s.at("A1").text, "EMPENHO");
    // 52 and 30 characters, as the file stores them (with the cell's padding).
    EXPECT_NEAR(s.widths.value(7), 52.71, 0.01);
    EXPECT_NEAR(s.widths.value(31), 30.71, 0.01);
    EXPECT_EQ(s.at("A2").text, "ENTIDADE: PREFEITURA MUNICIPAL DE TESTE");
    EXPECT_EQ(s.at("A3").text, "10");
    ASSERT_TRUE(s.at("C3").isNumber);  // 2 March 2016
    EXPECT_DOUBLE_EQ(s.at("C3").number, 42431);
    EXPECT_FALSE(s.has("D3"));
    // Read back, the code cells hold no leading apostrophe, unlike the recorded texts.
    EXPECT_EQ(s.at("P3").text, "02.001");
    EXPECT_EQ(s.at("S3").text, "3.3.90.39.99");
    EXPECT_TRUE(s.at("T3").isNumber);
    EXPECT_DOUBLE_EQ(s.at("T3").number, 1000);
    EXPECT_DOUBLE_EQ(s.at("W4").number, -100);
    // The rows run 3 to 7 in the order commitment, annulment, liquidation, discount, payment. So
    // W4 is the annulment's column 23 and AC7 the payment's net paid, column 29.
    EXPECT_DOUBLE_EQ(s.at("AC7").number, 850);
    // Header, heading and five city hall rows fill rows 1 to 7, so the chamber starts at row 8.
    EXPECT_EQ(s.at("A8").text, "ENTIDADE: CÂMARA MUNICIPAL DE TESTE");
}

TEST_F(PlanilhaTribunalDb, MirovCliWritesTheWorkbookOrSaysThereIsNothing)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("tce.xlsx"));
    auto roda = [&](const QStringList& args, QString& o, QString& e) {
        QTextStream out(&o), err(&e);
        return cli::runPlanilha(QStringList{QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--saida"), caminho} + args, out, err);
    };
    QString o, e;
    // Exit code 0 means the workbook was written, and its path is printed on the output stream.
    ASSERT_EQ(roda({QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--restos")}, o, e), 0) << e.toStdString();
    EXPECT_EQ(o.trimmed(), caminho);
    EXPECT_EQ(xlsx::read(caminho).at("A3").text, "3");
    // The file is removed so the later checks that it does not exist refer only to the runs after
    // it.
    QFile::remove(caminho);
    o.clear();
    e.clear();
    // November has no rows: exit code 2, the no-data message on the error stream, and no file.
    EXPECT_EQ(roda({QStringLiteral("--de"), QStringLiteral("01/11/2016"), QStringLiteral("--ate"), QStringLiteral("30/11/2016")}, o, e), 2);
    EXPECT_EQ(e.trimmed(), kSemDadosPlanilha);
    EXPECT_FALSE(QFile::exists(caminho));
    e.clear();
    // A code that is not a number is refused with exit code 1 before anything is written.
    EXPECT_EQ(roda({QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--empresa"), QStringLiteral("1a")}, o, e), 1);
    EXPECT_TRUE(e.contains(QStringLiteral("Entidade Contábil inválida"))) << e.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
    // An entity code no row of TABEMPRESA holds: refused, by name.
    const std::vector<std::pair<QStringList, QString>> recusas{
        {{QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--empresa"), QStringLiteral("99999")},
         QStringLiteral("Entidade Contábil 99999 Não Encontrada!")},
        {{QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--empresa"), QStringLiteral("0")},
         QStringLiteral("Entidade Contábil 0 Não Encontrada!")},
    };
    for (const auto& [args, mensagem] : recusas) {
        e.clear();
        EXPECT_EQ(roda(args, o, e), 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(e.startsWith(mensagem)) << e.toStdString();
        EXPECT_FALSE(QFile::exists(caminho));
    }
}

TEST_F(PlanilhaTribunalDb, TheRestosOfDecemberOfTheYearBeforeAreListed)
{
    // The working year's database keeps the carried-over commitments with their own dates.
    PedidoPlanilha p;
    p.dataIni = QStringLiteral("01/12/2015");
    p.dataFim = QStringLiteral("31/12/2015");
    p.ano = QStringLiteral("2016");
    p.restos = true;
    {
        fb::Transaction tr = db.startTransaction();
        // `recusa->mensagem` is only evaluated in the failure message, that is, when a refusal was
        // returned.
        const auto recusa = confere(tr, p);
        EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
    }
    // Commitment 4 of December 2015 is listed only as restos, so unticking them leaves nothing.
    EXPECT_EQ(chaves(le(p)), (QStringList{"1/4/0/1/R", "1/4/1/2/R"}));
    p.restos = false;
    EXPECT_EQ(chaves(le(p)), QStringList());
}

TEST_F(PlanilhaTribunalDb, MirovCliTakesAPeriodOfAnyYear)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("tce.xlsx"));
    struct Caso {
        const char* nome;
        const char *de, *ate;
        bool restos;
        int saida;
        const char* primeiroEmpenho;  // cell A3 of the workbook written
    } casos[] = {
        {"inside the working year", "01/03/2016", "31/03/2016", true, 0, "3"},
        {"straddling its start: the restos of December first", "15/11/2015", "15/03/2016", true, 0, "4"},
        {"straddling its end", "15/12/2016", "15/01/2017", true, 2, nullptr},
        {"wholly in the year before: its restos", "01/12/2015", "31/12/2015", true, 0, "4"},
        {"wholly in the year before, no restos asked", "01/12/2015", "31/12/2015", false, 2, nullptr},
        {"reversed: nothing to export, as before", "31/03/2016", "01/03/2016", true, 2, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removed before each case so that a case expecting no file is not misled by the previous
        // one's.
        QFile::remove(caminho);
        QString o, e;
        QTextStream out(&o), err(&e);
        QStringList args{QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--saida"), caminho, QStringLiteral("--de"),
                         QString::fromLatin1(c.de), QStringLiteral("--ate"), QString::fromLatin1(c.ate)};
        if (c.restos) args << QStringLiteral("--restos");
        ASSERT_EQ(cli::runPlanilha(args, out, err), c.saida) << e.toStdString();
        if (c.primeiroEmpenho) {
            EXPECT_EQ(xlsx::read(caminho).at("A3").text, c.primeiroEmpenho);
        } else {
            EXPECT_EQ(e.trimmed(), kSemDadosPlanilha);
            EXPECT_FALSE(QFile::exists(caminho));
        }
    }
}

TEST(PlanilhaTribunalDemoDb, AMonthOfTheDemoHasEveryKindOfRow)
{
    TestInstall inst(demoInstallOptions());
    fb::Database db(inst.yearParams());
    PedidoPlanilha p;
    p.referencia = QStringLiteral("03 - Março");
    p.ano = QStringLiteral("2016");
    p.restos = true;
    fb::Transaction tr = db.startTransaction();
    std::set<int> ordens;
    int linhas = 0;
    // The loop step counts the rows while the body collects each row's order.
    for (DespesasPlanilha c = leDespesas(tr, p); c.next(); ++linhas) ordens.insert(c.row()["ORDEM"].toInt());
    EXPECT_EQ(ordens, (std::set<int>{1, 2, 3, 4, 5})) << "commitments, liquidations, discounts, payments and annulments";
    p.restos = false;
    // The same transaction is reused; unticking restos must drop at least one row, so the month
    // holds rows of restos.
    EXPECT_LT(leDespesas(tr, p).total(), linhas) << "the month pays restos a pagar";
}
