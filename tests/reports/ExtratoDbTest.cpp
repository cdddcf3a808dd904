// The bank statement on tests/fixtures/data/extrato.sql: the dialog's choices as EXTRATO's
// bound arguments, each account's balance identity and the grand total, a page per account,
// the messages, and the demo's March through mirov-cli.
#include "base/Configuracao.h"
#include "app/cli/Cli.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Output.h"
#include "reports/MenuAnexos.h"
#include "reports/anexos/Extrato.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <map>

using namespace relatorios;

// Declared so gtest can print Decimal values when an expectation on them fails.
void PrintTo(const Decimal& d, std::ostream* os);

namespace {

// Seeds the year database with extrato.sql, so every test below works on the same fixture rows.
TestInstallOptions opcoesExtrato()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("extrato.sql");
    return o;
}

// Builds an amount from a count of cents at scale 2: reais(124975) is 1249.75, which the statement
// prints as "1.249,75".
Decimal reais(qint64 centavos)
{
    return Decimal(centavos, 2);
}

// March 2016 in the dd.MM.yyyy form the date edits hand over; each test copies it and changes only
// the choices it checks.
Extrato marco()
{
    Extrato r;
    r.DTAINICIO = QStringLiteral("01.03.2016");
    r.DTAFIM = QStringLiteral("31.03.2016");
    return r;
}

// The accounts the statement lists, in order.
QStringList contas(const report::Data& d)
{
    // Only consecutive duplicates are collapsed, so the result is the accounts in table order,
    // provided each account's rows sit together.
    QStringList c;
    const report::Table& t = d.tables.first();
    for (int i = 0; i < t.rowCount(); ++i) {
        const QString conta = report::toText(t.value(i, QStringLiteral("CONTA")));
        if (c.isEmpty() || c.last() != conta) c << conta;
    }
    return c;
}

}  // namespace

TEST(ExtratoDb, DialogChoicesBecomeBoundArgumentsOfExtrato)
{
    // Each case names itself for the trace, applies one dialog choice, and gives the expected
    // account, bank, order and discount arguments and whether the cash filter is in the SQL.
    struct Caso {
        const char* nome;
        std::function<void(Extrato&)> escolhe;
        QString conta, banco, ordem, desconto;
        bool semCaixa;
    };
    // Traced: "   " becomes the "%" wildcard and " 1234-5 " is trimmed; with porBanco the account
    // is ignored and an empty bank also gives "%"; porValor switches the order from "C" to "V" and
    // semDescontos passes "D" instead of an empty string.
    const std::vector<Caso> casos{
        {"conta em branco", [](Extrato& r) { r.conta = QStringLiteral("   "); }, "%", "%", "C", "", false},
        {"uma conta", [](Extrato& r) { r.conta = QStringLiteral(" 1234-5 "); }, "1234-5", "%", "C", "", false},
        {"banco vazio", [](Extrato& r) { r.porBanco = true; r.conta = QStringLiteral("1234-5"); }, "%", "%", "C", "", false},
        {"um banco", [](Extrato& r) { r.porBanco = true; r.banco = QStringLiteral("001"); }, "%", "001", "C", "", false},
        {"valor, sem descontos, sem caixa",
         [](Extrato& r) { r.porValor = true; r.semDescontos = true; r.semCaixa = true; }, "%", "%", "V", "D", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Extrato r = marco();
        c.escolhe(r);
        // consulta only builds the SQL and its parameters, so this loop needs no database.
        const ConsultaExtrato q = r.consulta();
        const fb::Params p = q.parametros();
        // Six placeholders in EXTRATO(?, ?, ?, ?, 'A', ?, ?): account, bank, start, end, order,
        // discount; the 'A' is written into the SQL and is not bound.
        ASSERT_EQ(p.size(), 6);
        EXPECT_EQ(p[0].toString(), c.conta);
        EXPECT_EQ(p[1].toString(), c.banco);
        EXPECT_EQ(p[2].toDate(), QDate(2016, 3, 1));
        EXPECT_EQ(p[3].toDate(), QDate(2016, 3, 31));
        EXPECT_EQ(p[4].toString(), c.ordem);
        EXPECT_EQ(p[5].toString(), c.desconto);
        EXPECT_TRUE(q.sql().contains(QStringLiteral("FROM EXTRATO(?, ?, ?, ?, 'A', ?, ?) A INNER JOIN DESCON C ON A.CONTA = C.CONTA")));
        // The join with DESCON is always there; the BALCO NOT LIKE '3111%' filter appears only
        // when semCaixa is set.
        EXPECT_EQ(q.sql().contains(QStringLiteral("WHERE C.BALCO NOT LIKE '3111%'")), c.semCaixa);
    }

    // What each choice lists on the fixture.
    TestInstall inst(opcoesExtrato());
    // From here on the choices run through prepara against the seeded fixture.
    fb::Database db(inst.yearParams());
    // Applies one choice to a fresh March statement and returns the accounts of the first prepared
    // print's data.
    const auto lista = [&](const std::function<void(Extrato&)>& escolhe) {
        Extrato r = marco();
        escolhe(r);
        return contas(r.prepara(db).front().dados);
    };
    // With no choice, all four fixture accounts are listed in the procedure's order.
    EXPECT_EQ(lista([](Extrato&) {}), (QStringList{"1234-5", "9876-0", "CAIXA", "77'1"}));
    EXPECT_EQ(lista([](Extrato& r) { r.conta = QStringLiteral("9876-0"); }), QStringList{"9876-0"});
    EXPECT_EQ(lista([](Extrato& r) { r.conta = QStringLiteral("77'1"); }), QStringList{"77'1"});  // an apostrophe finds its row
    // Bank 104 holds exactly 9876-0 and 77'1.
    EXPECT_EQ(lista([](Extrato& r) { r.porBanco = true; r.banco = QStringLiteral("104"); }), (QStringList{"9876-0", "77'1"}));
    // semCaixa drops CAIXA and keeps the order of the rest.
    EXPECT_EQ(lista([](Extrato& r) { r.semCaixa = true; }), (QStringList{"1234-5", "9876-0", "77'1"}));

    // Typed text breaks nothing and finds nothing.
    for (const QString& t : {QStringLiteral("1' OR '1'='1"), QStringLiteral("%' OR 1=1 --")}) {
        Extrato r = marco();
        r.conta = t;
        // prepara must throw; reaching ADD_FAILURE means rows were listed for text that names no
        // account.
        try {
            r.prepara(db);
            ADD_FAILURE() << "listed rows for " << t.toStdString();
        } catch (const RelatorioRecusado& e) {
            // The quoted text travels as a bound value, so it matches no account and ends in the
            // empty-period refusal rather than in any other exception.
            EXPECT_EQ(e.mensagem(), QStringLiteral("Não existe movimentação no periodo especificado!"));
        }
    }
    // The bank lookup behaves the same way: "104" is found and the quoted text is not.
    EXPECT_TRUE([&] {
        fb::Transaction tr = db.startTransaction();
        return Extrato::bancoCadastrado(tr, QStringLiteral("104")) && !Extrato::bancoCadastrado(tr, QStringLiteral("1' OR '1'='1"));
    }());
}

TEST(ExtratoDb, EachAccountsBalanceAddsUpAndTheGrandTotalIsTheirSum)
{
    TestInstall inst(opcoesExtrato());
    fb::Database db(inst.yearParams());
    Extrato r = marco();
    // The first print keeps both the layout and the data, and both are reused for the page layout
    // below.
    const Impressao imp = r.prepara(db).front();
    const report::Table& t = imp.dados.tables.first();

    // Rows of one account together, in the procedure's order.
    QStringList nlanc;
    // The rows are not in NLANC order; the procedure keeps one account's rows together even where
    // their NLANC values interleave with another account's.
    for (int i = 0; i < t.rowCount(); ++i) nlanc << report::toText(t.value(i, QStringLiteral("NLANC")));
    EXPECT_EQ(nlanc, (QStringList{"1", "3", "5", "2", "4", "6", "8"}));

    // Per account: SALDOA and SALDO taken from its last row, because every row overwrites them,
    // and its credits and debits summed from 0,00.
    struct Conta {
        Decimal anterior, creditos = reais(0), debitos = reais(0), atual;
    };
    // The std::map iterates in key order, not statement order; it serves only the balance check.
    std::map<QString, Conta> por;
    Decimal credito = reais(0), debito = reais(0);
    for (int i = 0; i < t.rowCount(); ++i) {
        Conta& c = por[report::toText(t.value(i, QStringLiteral("CONTA")))];
        c.anterior = std::get<Decimal>(t.value(i, QStringLiteral("SALDOA")));
        // std::get throws if a cell holds no Decimal, so a null amount fails the test.
        c.creditos += std::get<Decimal>(t.value(i, QStringLiteral("CREDIT")));
        c.debitos += std::get<Decimal>(t.value(i, QStringLiteral("DEBIT")));
        c.atual = std::get<Decimal>(t.value(i, QStringLiteral("SALDO")));
        credito += std::get<Decimal>(t.value(i, QStringLiteral("CREDIT")));
        debito += std::get<Decimal>(t.value(i, QStringLiteral("DEBIT")));
    }
    ASSERT_EQ(por.size(), 4u);
    // For every account: previous balance + credits − debits = current balance.
    for (const auto& [conta, c] : por) EXPECT_EQ(c.anterior + c.creditos - c.debitos, c.atual) << conta.toStdString();
    // These three values reappear in the printed text below: "1.249,75", "606,00" and "280,25".
    EXPECT_EQ(por["1234-5"].atual, reais(124975));
    EXPECT_EQ(credito, reais(60600));
    EXPECT_EQ(debito, reais(28025));

    // The printed statement: header, the orders, each account's footer and the grand total.
    const report::Document d = report::layout(imp.layout, imp.dados);
    expectFits(d);
    const QString texto = textOfPages(d);
    for (const char* s : {"TRIBUNAL DE CONTAS", "ESTADO DE PERNAMBUCO", "EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2016 ate 31/03/2016",
                          "Saldo Anterior . . . 1.000,00", "Agência: 3456-7", "00001", "OC 00007", "OP 00012", "TR 00003", "000123",
                          "Total . .", "Saldo Atual . . .", "1.249,75", "Total Geral . .", "606,00", "280,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    // With no page break per account, all four accounts fit on a single landscape A4 page.
    EXPECT_EQ(d.page.paper, report::Paper::A4);
    EXPECT_EQ(d.page.orientation, report::Orientation::Landscape);
    EXPECT_EQ(d.pageCount(), 1);
    report::writeImages(d, reportOutputDir() + QStringLiteral("/extrato.png"));

    // A page per account when asked.
    r.paginaPorConta = true;
    const report::Document porConta = r.executa(db).front();
    ASSERT_EQ(porConta.pageCount(), 4);
    // Pages follow the statement's account order, and each page names its account after "Conta: ".
    const QString contasPorPagina[] = {"1234-5", "9876-0", "CAIXA", "77'1"};
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(porConta.pages[static_cast<size_t>(p)].find(QStringLiteral("Conta: ") + contasPorPagina[p]).empty()) << p;
}

TEST(ExtratoDb, MessagesOfMissingDatesAndOfAnEmptyStatement)
{
    TestInstall inst(opcoesExtrato());
    fb::Database db(inst.yearParams());
    // Takes the statement by value, runs prepara, and returns the refusal message, or an empty
    // string when nothing is refused.
    const auto recusa = [&](Extrato r) -> QString {
        try {
            r.prepara(db);
        } catch (const RelatorioRecusado& e) {
            return e.mensagem();
        }
        return {};
    };
    Extrato semInicio = marco();
    semInicio.DTAINICIO.clear();
    EXPECT_EQ(recusa(semInicio), QStringLiteral("Entre com a data inicial"));
    Extrato semFim = marco();
    // "00.00.0000" counts as a missing end date, the same as an empty one.
    semFim.DTAFIM = QStringLiteral("00.00.0000");
    EXPECT_EQ(recusa(semFim), QStringLiteral("Entre com a data final"));
    Extrato maio = marco();
    // The fixture has no movement in May, so the whole statement is empty.
    maio.DTAINICIO = QStringLiteral("01.05.2016");
    maio.DTAFIM = QStringLiteral("31.05.2016");
    EXPECT_EQ(recusa(maio), QStringLiteral("Não existe movimentação no periodo especificado!"));
    Extrato semBanco = marco();
    semBanco.porBanco = true;
    semBanco.banco = QStringLiteral("341");  // not registered
    EXPECT_EQ(recusa(semBanco), QStringLiteral("Não existe movimentação no periodo especificado!"));

    // The menu hands the date edits over as they show: a month's first day, 1 January too.
    EscolhaPeriodo janeiro{.mes = 1, .exercicio = 2016};
    // Row 21 of the annex menu must be the statement; the ASSERT stops the test if the rows move.
    const int linha = 21;
    ASSERT_EQ(linhasAnexos()[linha].relatorio, QStringLiteral("extrato"));
    // Month mode: January gives 01.01.2016 through 31.01.2016 in dd.MM.yyyy.
    Clique c = clicaLinha(linha, janeiro);
    ASSERT_EQ(c.acao, Clique::Acao::Executa);
    EXPECT_EQ(c.relatorio->DTAINICIO, QStringLiteral("01.01.2016"));
    EXPECT_EQ(c.relatorio->DTAFIM, QStringLiteral("31.01.2016"));
    // Free dates: the blank mask "  /  /    " becomes an empty string and "15/03/2016" becomes
    // "15.03.2016"; the click still executes and leaves the refusal to prepara.
    c = clicaLinha(linha, {.mes = 0, .dtIni = QStringLiteral("  /  /    "), .dtFim = QStringLiteral("15/03/2016"), .exercicio = 2016});
    ASSERT_EQ(c.acao, Clique::Acao::Executa);  // the dialog asks for the start
    EXPECT_EQ(c.relatorio->DTAINICIO, QString());
    EXPECT_EQ(c.relatorio->DTAFIM, QStringLiteral("15.03.2016"));
}

TEST(ExtratoDb, TheDemosMarchThroughTheCommandLine)
{
    TestInstall inst(demoInstallOptions());
    const QString pasta = reportOutputDir();
    const QString pdf = pasta + QStringLiteral("/extrato-demo.pdf");
    QString saida, erros;
    // Both streams are captured so the error text can be shown when the exit status is wrong.
    QTextStream out(&saida), err(&erros);
    // The command line takes dates as dd/MM/yyyy and writes the PDF named by --saida.
    int status = cli::run({QStringLiteral("mirov-cli"), QStringLiteral("extrato"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--de"), QStringLiteral("01/03/2016"),
                                    QStringLiteral("--ate"), QStringLiteral("31/03/2016"), QStringLiteral("--saida"), pdf},
                                   out, err);
    ASSERT_EQ(status, 0) << erros.toStdString();
    const QString texto = pdfText(pdf);
    for (const char* s : {"EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2016 ate 31/03/2016", "NLanc", "Dtlan", "Ordem", "Cheque", "Histórico", "Debito",
                          "Crédito", "Saldo", "Saldo Anterior", "Total . .", "Saldo Atual", "Total Geral . ."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
    report::Document imagem;
    {
        // Points the configuration at the install's ini for the in-process run; it is reset to an
        // empty path at the end of the block.
        DefineLocalINI(inst.iniPath());
        fb::Database db(inst.yearParams());
        Extrato r = marco();
        imagem = r.executa(db).front();
        // The grand totals of the debits and the credits.
        Extrato t = marco();
        // The unnamed table holds the statement's rows.
        const report::Table linhas = t.prepara(db).front().dados.tables.value(QString());
        Decimal debitos(0, 2), creditos(0, 2);
        for (int i = 0; i < linhas.rowCount(); ++i) {
            // get_if skips cells that hold no Decimal, unlike std::get in the balance test.
            if (const Decimal* d = std::get_if<Decimal>(&linhas.value(i, QStringLiteral("DEBIT")))) debitos += *d;
            if (const Decimal* c = std::get_if<Decimal>(&linhas.value(i, QStringLiteral("CREDIT")))) creditos += *c;
        }
        // formatNumber gives the same text the PDF prints, so each grand total must appear there
        // as is.
        for (const Decimal& total : {debitos, creditos}) EXPECT_TRUE(texto.contains(report::formatNumber(total))) << report::formatNumber(total).toStdString();
        DefineLocalINI(QString());
    }
    report::writeImages(imagem, pasta + QStringLiteral("/extrato-demo.png"));

    // Nothing to print, or an account or a bank no field holds: the message and exit status 2,
    // no file.
    struct Caso {
        QStringList opcoes;
        const char* mensagem;
    };
    // An unregistered bank yields an empty statement; a 21-character account and a 4-character
    // bank exceed the 20 and 3 character limits.
    const Caso casos[] = {
        {{"--banco", "341"}, "Não existe movimentação no periodo especificado!"},
        {{"--conta", "123456789012345678901"}, "Conta corrente inválida: 123456789012345678901 (no máximo 20 caracteres)."},
        {{"--banco", "0011"}, "Banco inválido: 0011 (no máximo 3 caracteres)."},
    };
    const QString vazio = pasta + QStringLiteral("/extrato-vazio.pdf");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        saida.clear();
        erros.clear();
        // The file is removed first, so the existence check sees only what this run would have
        // written.
        QFile::remove(vazio);
        status = cli::run(QStringList{QStringLiteral("mirov-cli"), QStringLiteral("extrato"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--de"),
                                      QStringLiteral("01/03/2016"), QStringLiteral("--ate"), QStringLiteral("31/03/2016"), QStringLiteral("--saida"), vazio}
                              + c.opcoes,
                          out, err);
        // A refusal exits with status 2 and writes its message to the error stream.
        EXPECT_EQ(status, 2);
        EXPECT_TRUE(erros.contains(QString::fromUtf8(c.mensagem))) << erros.toStdString();
        EXPECT_FALSE(QFileInfo::exists(vazio));
    }
}
