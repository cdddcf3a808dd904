// The six revenue and expense annexes printed: on the fixture (each text whole in its box,
// the form's texts, captions and totals) and on the demo's March through mirov-cli (the PDF's
// text holds the title, every caption and the totals; the PNGs are left in report-out/ as
// anexoN-demo*.png to be looked at). Without a month, III, V, VI and XI are refused.
#include "base/Configuracao.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "reports/Catalogo.h"
#include "reports/Periodo.h"
#include "reports/anexos/AnexosDespesa.h"
#include "reports/anexos/AnexosReceita.h"
#include "tests/support/Linhas.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace anexos;

namespace {

// Prints the six revenue and expense annexes and checks each printed text against the form's fixed
// captions and against totals recomputed from the same database functions the reports use.
// `formularios()` pairs each report name with the captions its print must hold, and `totais()`
// turns a name and period into the formatted totals expected on the page. The printing tests loop
// over `formularios()`, run each report, and look for both lists in the page text. The other tests
// drive `cli::runRelatorio` with argument lists and check the exit status, the start of stderr and
// whether the PDF was written. Each test ends by setting the local INI path to empty, so later
// tests start without it.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// What every printing of an annex holds: its form's number and title, and its captions.
struct Formulario {
    // Report name as passed to `criaRelatorio` and to the CLI; it also names the PNG and PDF files
    // written.
    const char* nome;
    // Each text must appear in the printed pages; the demo test only requires each space-separated
    // word of it.
    QStringList textos;
};

// The static vector is built on the first call and shared afterwards; its order is the order the
// reports run in both printing tests.
const std::vector<Formulario>& formularios()
{
    static const std::vector<Formulario> f{
        {"anexo2",
         {u8("ANEXO TC-02"), u8("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"), u8("Classificação Orçamentária"), u8("Código"), u8("Título"),
          u8("Receita Prevista"), u8("Arrecadação"), u8("No Mês"), u8("Até o Mês"), u8("Por Arrecadar"), u8("TOTAIS")}},
        {"anexo8",
         {u8("ANEXO TC-08"), u8("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"), u8("TÍTULOS"), u8("ORÇADA (R$)"), u8("ARRECADADA (R$)"),
          u8("NO MÊS"), u8("ATÉ O MÊS"), u8("DIFERENÇAS (R$)"), u8("PARA (+)"), u8("PARA (-)"), u8("TOTAIS")}},
        {"anexo3",
         {u8("ANEXO TC-03"), u8("BALANCETE DE METAS DE ARRECADAÇÃO"), u8("Código"), u8("Descrição da Receita"), u8("Valor Previsto"),
          u8("Meta Bimestre"), u8("Meta no Ano"), u8("Arrec. Bimestre"), u8("Arrec. no Ano"), u8("Dif. Bimestre"), u8("Dif. no Ano"),
          u8("Resumo"), u8("Período"), u8("Meta"), u8("Arrecadado"), u8("Diferença do Período"), u8("Diferença Acumulada"), u8("Total .....")}},
        {"anexo5",
         {u8("ANEXO TC-05"), u8("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"), u8("Categoria"), u8("Total de Créditos"),
          u8("Empenhado Mês"), u8("Pago Mês"), u8("Empenhado Ano"), u8("Pago Ano"), u8("Saldo Disponível"), u8("Valor Reservado"),
          u8("Total Unidade"), u8("TOTAL GERAL")}},
        {"anexo6",
         {u8("ANEXO TC-06"), u8("BALANCETE DA DESPESA"), u8("Dotação"), u8("Saldo Inicial"), u8("Suplementações"), u8("Reduções"),
          u8("Total Créditos"), u8("Saldo Disponível"), u8("Empenhado no Mês"), u8("Liquidado no Mês"), u8("Anulado no Mês"), u8("Pago no Mês"),
          u8("A Pagar do Mês"), u8("Empenhado no Ano"), u8("Liquidado no Ano"), u8("Anulado no Ano"), u8("Pago no Ano"), u8("A Pagar do Ano"),
          u8("TOTAIS"), u8("TOTAL GERAL")}},
        {"anexo11",
         {u8("ANEXO TC-11"), u8("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"), u8("Função"), u8("Programa"), u8("Projeto/ Atividade"),
          u8("Natureza da Despesa"), u8("Dotação Inicial"), u8("O R Ç A M E N T O"), u8("Alterações No Mês"), u8("Alterações Até o Mês"),
          u8("Dotação Atualizada"), u8("Despesa Empenhada"), u8("Saldo de Dotação"), u8("Despesa Paga"), u8("Despesas à Pagar"), u8("TOTAIS"),
          u8("TOTAL GERAL")}},
    };
    return f;
}

// The totals a printing of the report shows, worked out from its lines on the database.
QStringList totais(const QString& nome, fb::Database& db, int mes, const QDate& inicio, const QDate& fim)
{
    // Runs in its own transaction on the given database and commits it before returning, apart
    // from whatever the report itself opened.
    fb::Transaction tr = db.startTransaction();
    QStringList t;
    const auto dinheiro = [](const Decimal& d) { return report::formatNumber(d); };
    // Appends every value of a Params in its iteration order; `std::get` throws
    // `bad_variant_access` if a value is not a Decimal.
    const auto parametros = [&](const report::Params& p) {
        for (const report::Value& v : p) t << report::formatNumber(std::get<Decimal>(v));
    };
    // Each name is tested by its own `if`, so a name matching none of them returns an empty list
    // and the caller then checks no totals.
    if (nome == u"anexo2") parametros(totaisAnexoII(tr, inicio, fim));
    if (nome == u"anexo8") parametros(totaisAnexoVIII(tr, inicio, fim));
    if (nome == u"anexo3") {
        // The bimester comes from the month through `relatorios::bimestre`; the year is fixed at
        // 2016 to match the fixture and the demo.
        const AnexoIIICalculado a = calculaAnexoIII(tr, relatorios::bimestre(mes), 2016);
        for (const char* c : {"PREVISTO", "METABIM", "METAANO"}) t << dinheiro(somaDe(a.linhas, c));
        // The Total's collection counts each record once, not the sum of the lines.
        for (const char* c : {"lblSumArrecBim", "lblSumArrecAno"}) t << dinheiro(std::get<Decimal>(a.totais.value(QString::fromLatin1(c))));
        // The summary's goals and collections, each summed over all summary rows.
        for (const char* c : {"METABIM", "ARRECBIM"}) t << dinheiro(somaDe(a.resumo, c));
    }
    if (nome == u"anexo5") {
        const report::Table l = linhasAnexoV(tr, mes);
        for (const char* c : {"DOTACAOATU", "EMPMES", "PAGOSMES", "EMPACU", "PAGOSACU", "SALDODISPONIVEL"}) t << dinheiro(somaDe(l, c));
    }
    if (nome == u"anexo6") {
        const report::Table l = linhasAnexoVI(tr, mes);
        // The Latin-1 QByteArray lives until the end of the statement, long enough for `somaDe` to
        // read its `const char*`.
        for (const QString& c : camposAnexoVI()) t << dinheiro(somaDe(l, c.toLatin1().constData()));
    }
    if (nome == u"anexo11") {
        const report::Table l = linhasAnexoXI(tr, mes);
        for (const char* c : {"DOTAC", "SUPLEMES", "SUPLEMENTACAOACU", "DOTACAOATU", "EMPMES", "EMPACU", "SALDODISPONIVEL", "PAGOSMES", "PAGOSACU", "RESTOSPAGAR"})
            t << dinheiro(somaDe(l, c));
    }
    // Committed here so the caller's later reads and report runs see no transaction left open by
    // this helper.
    tr.commit();
    return t;
}

}  // namespace

TEST(AnexosLayoutDb, EachAnnexOfTheFixturePrintsItsFormAndTotals)
{
    // A fixture installation of the base year plus the annexes' data set, with its INI made
    // current so the reports resolve their database and settings.
    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexos-receita-despesa.sql")}}};
    DefineLocalINI(inst.iniPath());
    fb::Database db(inst.yearParams());
    for (const Formulario& f : formularios()) {
        const QString nome = QString::fromLatin1(f.nome);
        SCOPED_TRACE(f.nome);
        std::unique_ptr<relatorios::Relatorio> r = relatorios::criaRelatorio(nome);
        ASSERT_TRUE(r);
        // Dates are in dd.MM.yyyy form and cover March 2016, the month the expected totals are
        // worked out for.
        r->DTAINICIO = QStringLiteral("01.03.2016");
        r->DTAFIM = QStringLiteral("31.03.2016");
        // Annex III is chosen by bimester and gets 2; every other annex gets month 3.
        r->Tag = nome == u"anexo3" ? 2 : 3;
        const std::vector<report::Document> docs = r->executa(db);
        ASSERT_EQ(docs.size(), 1u);
        expectFits(docs[0]);
        const QString texto = textOfPages(docs[0]);
        for (const QString& t : f.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        // The expected totals use the same month and period the report was given, so a mismatch
        // points at the print rather than at the data.
        for (const QString& t : totais(nome, db, 3, QDate(2016, 3, 1), QDate(2016, 3, 31))) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        // The period header differs by kind: a bimester for Annex III, a date range for II and
        // VIII, and a month name for the rest.
        EXPECT_TRUE(texto.contains(nome == u"anexo3" ? u8("2º Bimestre de 2016")
                                   : nome == u"anexo2" || nome == u"anexo8" ? QStringLiteral("01/03/2016 até 31/03/2016")
                                                                            : u8("Março/2016")));
        // The pages are left as images beside the other report output, to be looked at.
        report::writeImages(docs[0], reportOutputDir() + u'/' + nome + QStringLiteral("-fixture.png"));
    }
    // Annex II of a month with no revenue: the blank form with its totals at 0,00.
    relatorios::AnexoII vazio;
    vazio.DTAINICIO = QStringLiteral("01.06.2016");
    vazio.DTAFIM = QStringLiteral("30.06.2016");
    const std::vector<report::Document> docs = vazio.executa(db);
    ASSERT_EQ(docs.size(), 1u);
    // The empty month must still produce exactly one page carrying the blank form.
    ASSERT_EQ(docs[0].pageCount(), 1);
    const QString texto = textOfPages(docs[0]);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAIS"))) << texto.toStdString();
    // Exactly four "0,00" strings, one for each of Annex II's total labels (forecast, month, to
    // date, to collect), and nowhere else on the page.
    EXPECT_EQ(texto.count(QStringLiteral("0,00")), 4) << texto.toStdString();
    DefineLocalINI(QString());
}

TEST(AnexosLayoutDb, WithoutAMonthIIIVVIAndXIAreRefused)
{
    // Only the base year is installed; the refusal must come from the missing `--mes`, since a
    // period is given through `--de`/`--ate`.
    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql")}}};
    for (const char* nome : {"anexo3", "anexo5", "anexo6", "anexo11"}) {
        QString s, e;
        QTextStream out(&s), err(&e);
        // The output path sits inside the installation root, which this test owns.
        EXPECT_EQ(cli::runRelatorio({QString::fromLatin1(nome), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--de"), QStringLiteral("01/03/2016"),
                                     QStringLiteral("--ate"), QStringLiteral("31/03/2016"), QStringLiteral("--saida"), inst.root() + QStringLiteral("/x.pdf")},
                                    out, err),
                  2)
            << nome;
        EXPECT_TRUE(e.contains(u8("É Necessário Escolher o Mês de Referência para Esse Relatório!"))) << e.toStdString();
    }
    DefineLocalINI(QString());
}

TEST(AnexosLayoutDb, APeriodOfAnotherYearOrAnUnknownEntityIsRefusedAndNothingWritten)
{
    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql")}}};
    const QString pdf = inst.root() + QStringLiteral("/x.pdf");
    struct Caso {
        QStringList args;
        int status;
        const char* mensagem;
    };
    // Status 2 goes with period errors; status 1 goes with an unknown entity and with the too-long
    // `--vingrupo`. Both sets of messages are compared as prefixes of stderr.
    const Caso casos[] = {
        {{QStringLiteral("anexo1"), QStringLiteral("--de"), QStringLiteral("01/03/2015"), QStringLiteral("--ate"), QStringLiteral("31/03/2015")}, 2,
         "O Período de 01/03/2015 a 31/03/2015 está fora do Exercício de 2016!"},
        {{QStringLiteral("extrato"), QStringLiteral("--de"), QStringLiteral("01/03/2015"), QStringLiteral("--ate"), QStringLiteral("31/03/2015")}, 2,
         "O Período de 01/03/2015 a 31/03/2015 está fora do Exercício de 2016!"},
        {{QStringLiteral("extrato"), QStringLiteral("--de"), QStringLiteral("31/03/2016"), QStringLiteral("--ate"), QStringLiteral("01/03/2016")}, 2,
         "A Data Inicial (31/03/2016) é Maior que a Data Final (01/03/2016)!"},
        {{QStringLiteral("rcl"), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--empresa"), QStringLiteral("99999")}, 1,
         "Entidade Contábil 99999 Não Encontrada!"},
        {{QStringLiteral("anexo2"), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--vingrupo"), QStringLiteral("12345")}, 1,
         "Valor longo demais em --vingrupo: \"12345\" (no máximo 3 caracteres)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QString s, e;
        QTextStream out(&s), err(&e);
        // The INI and the output path are appended to every case, so each case differs only in the
        // report, the period and the filter arguments.
        EXPECT_EQ(cli::runRelatorio(c.args + QStringList{QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--saida"), pdf}, out, err), c.status);
        EXPECT_TRUE(e.startsWith(u8(c.mensagem))) << e.toStdString();
        // No case here succeeds, so the file stays absent across all cases without being removed
        // in between.
        EXPECT_FALSE(QFile::exists(pdf));
    }
    DefineLocalINI(QString());
}

// A report runs on any period with a day in the working year, also one that begins or ends
// in another year; one without such a day, or reversed, is refused and writes nothing.
TEST(AnexosLayoutDb, APeriodWithADayInTheWorkingYearRunsAnotherIsRefused)
{
    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql")}}};
    const QString pdf = inst.root() + QStringLiteral("/x.pdf");
    const char* const invertido = "A Data Inicial do Período é Maior que a Data Final!";
    struct Caso {
        const char *relatorio, *de, *ate;
        int status;
        const char* mensagem;  // the start of stderr; "" for none
    };
    const Caso casos[] = {
        {"anexo2", "01/03/2016", "31/03/2016", 0, ""},
        {"anexo2", "15/12/2015", "15/01/2016", 0, ""},
        {"anexo2", "15/12/2016", "15/01/2017", 0, ""},
        {"anexo2", "01/12/2015", "31/12/2015", 2, "O Período de 01/12/2015 a 31/12/2015 está fora do Exercício de 2016!"},
        {"anexo2", "01/01/2017", "31/01/2017", 2, "O Período de 01/01/2017 a 31/01/2017 está fora do Exercício de 2016!"},
        {"anexo2", "31/03/2016", "01/03/2016", 2, invertido},
        {"anexo2", "15/01/2016", "15/12/2015", 2, invertido},
        // The statement finds no movement in the fixture: it ran past its checks.
        {"extrato", "15/12/2015", "15/01/2016", 2, "Não existe movimentação no periodo especificado!"},
        {"extrato", "15/12/2016", "15/01/2017", 2, "Não existe movimentação no periodo especificado!"},
        {"extrato", "01/12/2015", "31/12/2015", 2, "O Período de 01/12/2015 a 31/12/2015 está fora do Exercício de 2016!"},
        {"extrato", "15/01/2016", "15/12/2015", 2, "A Data Inicial (15/01/2016) é Maior que a Data Final (15/12/2015)!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.relatorio) + " " + c.de + " " + c.ate);
        // Removed before each case because the successful cases write it, and the check at the end
        // of the loop ties the file's existence to status 0.
        QFile::remove(pdf);
        QString s, e;
        QTextStream out(&s), err(&e);
        const QStringList args{QString::fromLatin1(c.relatorio), QStringLiteral("--de"), QString::fromLatin1(c.de), QStringLiteral("--ate"),
                               QString::fromLatin1(c.ate), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--saida"), pdf};
        EXPECT_EQ(cli::runRelatorio(args, out, err), c.status) << e.toStdString();
        // An empty message means stderr must stay empty. Annex II's reversal message carries no
        // dates, while the statement's quotes both dates.
        if (*c.mensagem)
            EXPECT_TRUE(e.startsWith(u8(c.mensagem))) << e.toStdString();
        else
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.status == 0);
    }
    DefineLocalINI(QString());
}

// The demo's March through mirov-cli: each PDF's text holds the title, every caption and the
// totals; the pages as PNG in the orientation of the form.
TEST(AnexosDemoDb, MarchOfTheDemoThroughMirovCli)
{
    // The temporary directory, with the demo installation inside it, is deleted when the test
    // ends.
    QTemporaryDir dir;
    InstallationLayout demo;
    demo.root = dir.path() + QStringLiteral("/demo");
    // Builds a complete demo installation under `demo.root`; `demo.iniPath()` and `demo.yearDb()`
    // are then taken from that root.
    ASSERT_EQ(cli::runDemo({demo.root}), 0);
    for (const Formulario& f : formularios()) {
        const QString nome = QString::fromLatin1(f.nome);
        SCOPED_TRACE(f.nome);
        const QString pdf = dir.path() + u'/' + nome + QStringLiteral(".pdf");
        // Each report runs twice, once to the PDF that is read below and once to a PNG path in the
        // report output directory.
        for (const QString& saida : {pdf, reportOutputDir() + u'/' + nome + QStringLiteral("-demo.png")}) {
            // Earlier PNGs whose names start with this report's demo prefix are removed first, so
            // the images left behind come from this run.
            for (const QString& png : QDir(reportOutputDir()).entryList({nome + QStringLiteral("-demo*.png")})) QFile::remove(reportOutputDir() + u'/' + png);
            QString s, e;
            QTextStream out(&s), err(&e);
            ASSERT_EQ(cli::runRelatorio({nome, QStringLiteral("--ini"), demo.iniPath(), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--saida"), saida}, out, err), 0)
                << e.toStdString();
        }
        // Captions of two lines may come apart in the PDF's text: their words then.
        const QString texto = pdfText(pdf, false).normalized(QString::NormalizationForm_KC).simplified();  // "ﬁ" is "fi"
        for (const QString& t : f.textos)
            for (const QString& palavra : t.split(u' ')) EXPECT_TRUE(texto.contains(palavra)) << t.toStdString();
        // The expected totals are read from the demo's year database for March 2016, the same
        // month given to the CLI.
        fb::Database db(installation::connectParams(demo.yearDb()));
        for (const QString& t : totais(nome, db, 3, QDate(2016, 3, 1), QDate(2016, 3, 31))) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    }
    DefineLocalINI(QString());
}
