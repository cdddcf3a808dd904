// The cover letter of the monthly reports: its texts from the client row and the month, the
// court's header only on plain paper, and mirov-cli writing it for a test installation and
// for the demo installation.
#include "base/Configuracao.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/ini/IniFile.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "reports/Oficio.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Xlsx.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace relatorios;

namespace {

QString textoDoPdf(const QString& pdf)
{
    // Whitespace is simplified so that the spaces and line breaks of the PDF's layout don't split
    // the phrases the tests search for.
    return pdfText(pdf, false).simplified();
}

QString pastaSaida()
{
    return reportOutputDir();
}

// A letter on letter paper: portrait, about 8.5 × 11 inches.
void pareceCarta(const QString& png)
{
    // Height over width is compared with 279.4/215.9 mm, about 1.294, for portrait letter paper;
    // A4's 297/210, about 1.414, would fail the 0.01 tolerance.
    const QImage img(png);
    ASSERT_FALSE(img.isNull()) << png.toStdString();
    EXPECT_NEAR(double(img.height()) / img.width(), 279.4 / 215.9, 0.01);
}

// Each test gets a fresh TestInstall, points the local INI at it, attaches its year database and
// fills in a March 2016 letter numbered 15/2016; TearDown clears the INI so a later test doesn't
// read this installation.
class OficioDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes the configuration lookups use this installation's INI; TearDown sets it back to an
        // empty path.
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
        // Tag is the reference month, 3 for March; with Tag 0, prepara refuses the letter, as
        // WithoutAMonthTheLetterIsRefused shows.
        o.Tag = 3;
        // The dotted dd.MM.yyyy form is the one calculaPeriodo gives for the report's start and
        // end.
        o.DTAINICIO = QStringLiteral("01.03.2016");
        o.DTAFIM = QStringLiteral("31.03.2016");
        o.numero = QStringLiteral("15/2016");
        o.data = QDate(2016, 3, 31);
    }
    void TearDown() override { DefineLocalINI(QString()); }

    // Clears both buffers first so each call's output and errors are checked on their own; returns
    // the command's status, which the refusal cases expect as 0 on success, 1 for wrong use and 2
    // for a period the report refuses.
    int roda(QStringList args)
    {
        saida.clear();
        erros.clear();
        QTextStream out(&saida);
        QTextStream err(&erros);
        return cli::runRelatorio(args, out, err);
    }

    TestInstall inst;
    fb::Database db;
    Oficio o;
    QString saida, erros;
};

}  // namespace

TEST_F(OficioDb, TheLettersTextsComeFromTheClientRowTheDateAndTheMonth)
{
    // prepara gives the printing data without laying out pages; its params hold each text of the
    // form by field name.
    const std::vector<Impressao> docs = o.prepara(db);
    ASSERT_EQ(docs.size(), 1u);
    const auto p = [&](const char* nome) { return report::toText(docs[0].dados.params.value(QString::fromLatin1(nome))); };
    EXPECT_EQ(p("Tit2"), QStringLiteral("Ofício GP Nº 15/2016"));
    // 31 March 2016 was a Thursday, so the weekday in the line follows from o.data.
    EXPECT_EQ(p("ppLabel5"), QStringLiteral("Vitória de Santo Antão, quinta-feira, 31 de março de 2016"));
    EXPECT_EQ(p("ppMemo2"),
              QStringLiteral("          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão "
                             "Orçamentária e Financeira referentes ao mês de Março do ano em curso."));
    EXPECT_TRUE(p("ppMemo1").startsWith(QStringLiteral("          Sem mais para o momento")));
    // The addressee field is destinatarioPadrao's lines joined with newlines, one per line.
    EXPECT_EQ(p("ppMemo3").split(u'\n'), Oficio::destinatarioPadrao());
    EXPECT_EQ(p("Nome"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(p("MesRef"), QStringLiteral("Março/2016"));
    EXPECT_EQ(p("nome2"), QStringLiteral("MARIA PREFEITA"));
    EXPECT_EQ(p("cargo2"), QStringLiteral("Prefeita"));
    EXPECT_EQ(docs[0].layout.page.paper, report::Paper::Letter);
}

TEST_F(OficioDb, TheCourtsHeaderPrintsOnlyOnPlainPaper)
{
    // Lays out the letter with the current papelTimbrado and returns the texts of its only page;
    // the size and page-count checks run on each call.
    const auto textos = [&] {
        const std::vector<report::Document> d = o.executa(db);
        EXPECT_EQ(d.size(), 1u);
        EXPECT_EQ(d.at(0).pageCount(), 1);
        return d.at(0).pages.at(0).texts();
    };
    // On letterhead the header block, client name included, is left out, while the letter's own
    // number and signature stay.
    o.papelTimbrado = true;
    QStringList t = textos();
    EXPECT_FALSE(t.contains(QStringLiteral("TRIBUNAL DE CONTAS")));
    EXPECT_FALSE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ofício GP Nº 15/2016")));
    EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));

    o.papelTimbrado = false;
    t = textos();
    for (const char* s : {"TRIBUNAL DE CONTAS", "ANEXO TC-18", "ESTADO DE PERNAMBUCO", "Página 1 de 1", "PREFEITURA MUNICIPAL DE TESTE",
                          "Março/2016", "ASSUNTO: Encaminha Relatórios,", "Atenciosamente,"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// An addressee of 40 lines: the letter goes on on a second page, under the court's header
// again, with every line and the signature; nothing is lost. The spreadsheet keeps the
// addressee's lines in one cell.
TEST_F(OficioDb, ALongAddresseeGoesOnOnTheNextPageWithEveryLine)
{
    // Forty addressee lines don't fit on one page with the rest of the letter, which forces the
    // second page the test expects.
    for (int i = 1; i <= 40; ++i) o.destinatario << QStringLiteral("Linha %1 do destinatário").arg(i);
    o.papelTimbrado = false;
    const std::vector<report::Document> d = o.executa(db);
    ASSERT_EQ(d.size(), 1u);
    const report::Document& doc = d[0];
    ASSERT_EQ(doc.pageCount(), 2);
    expectFits(doc);
    QStringList impressas;
    for (const report::Page& p : doc.pages)
        for (const report::PageItem* item : p.find(QStringLiteral("do destinatário"))) impressas += item->lines;
    EXPECT_EQ(impressas, o.destinatario);
    for (const char* s : {"TRIBUNAL DE CONTAS", "Página 2 de 2", "PREFEITURA MUNICIPAL DE TESTE", "Atenciosamente,", "MARIA PREFEITA", "Prefeita"})
        EXPECT_TRUE(doc.pages[1].contains(QString::fromUtf8(s))) << s;
    report::writeImages(doc, pastaSaida() + QStringLiteral("/oficio-longo.png"));

    const QString planilha = pastaSaida() + QStringLiteral("/oficio-longo.xlsx");
    report::writeXlsx(doc, planilha);
    const xlsx::Sheet s = xlsx::read(planilha);
    // One cell holds the whole addressee joined with newlines, not one cell per line.
    EXPECT_EQ(s.find(o.destinatario.join(u'\n')).size(), 1u);
    EXPECT_EQ(s.find(Oficio::textoFecho()).size(), 1u);  // a paragraph whole in its cell
    // The header appears once in the sheet although the document prints it on both pages.
    EXPECT_EQ(s.find(QStringLiteral("TRIBUNAL DE CONTAS")).size(), 1u);
}

TEST_F(OficioDb, TheInspectoratesLineIsASettingOfTheInstallation)
{
    // Without a setting, the fourth line is the generic inspectorate.
    EXPECT_EQ(Oficio::destinatarioPadrao().value(3), QStringLiteral("       Inspetoria Regional do T.C.E."));
    // The setting goes in MIROVPARAM.ini, section MIROV_2014, key INSPETORIA_REGIONAL, in the
    // folder RetornaCaminho("D") gives; the call after it already returns the new line.
    IniFile::write(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini"), QStringLiteral("MIROV_2014"),
                   QStringLiteral("INSPETORIA_REGIONAL"), QStringLiteral("Inspetoria Regional de Palmares"));
    const QStringList d = Oficio::destinatarioPadrao();
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[0], QStringLiteral("DO: Presidente da Câmara Municipal"));
    // The seven spaces in front of the default line are kept in front of the configured one.
    EXPECT_EQ(d[3], QStringLiteral("       Inspetoria Regional de Palmares"));
}

TEST_F(OficioDb, WithoutAMonthTheLetterIsRefused)
{
    // Tag 0 means no month: prepara throws RelatorioRecusado, and a normal return counts as a
    // failure.
    o.Tag = 0;
    try {
        o.prepara(db);
        ADD_FAILURE() << "printed a letter without a month";
    } catch (const RelatorioRecusado& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!"));
    }
}

TEST_F(OficioDb, CommandLineWritesThePdfAndThePicture)
{
    // The first run gives the month as 03 and the second as 3; both are accepted.
    const QString pdf = inst.root() + QStringLiteral("/oficio.pdf");
    ASSERT_EQ(roda({QStringLiteral("oficio"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--numero"), QStringLiteral("15/2016"),
                    QStringLiteral("--data"), QStringLiteral("31/03/2016"), QStringLiteral("--saida"), pdf}),
              0)
        << erros.toStdString();
    // On success the command prints only the output path and a newline.
    EXPECT_EQ(saida, pdf + u'\n');
    const QString texto = textoDoPdf(pdf);
    for (const char* s : {"PREFEITURA MUNICIPAL DE TESTE", "Março/2016", "Ofício GP Nº 15/2016",
                          "referentes ao mês de Março do ano em curso.", "Vitória de Santo Antão, quinta-feira, 31 de março de 2016",
                          "MARIA PREFEITA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    const QString png = pastaSaida() + QStringLiteral("/oficio-teste.png");
    QFile::remove(png);
    // The extension of --saida picks the format: .png here, .pdf above; the refusal cases show
    // .doc rejected.
    ASSERT_EQ(roda({QStringLiteral("oficio"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"), QStringLiteral("3"),
                    QStringLiteral("--numero"), QStringLiteral("15/2016"), QStringLiteral("--data"), QStringLiteral("31/03/2016"),
                    QStringLiteral("--saida"), png}),
              0)
        << erros.toStdString();
    pareceCarta(png);

    // On letterhead paper the file leaves the court's header out.
    ASSERT_EQ(roda({QStringLiteral("oficio"), QStringLiteral("--ini"), inst.iniPath(), QStringLiteral("--mes"), QStringLiteral("03"),
                    QStringLiteral("--timbrado"), QStringLiteral("S"), QStringLiteral("--saida"), pdf}),
              0)
        << erros.toStdString();
    EXPECT_FALSE(textoDoPdf(pdf).contains(QStringLiteral("TRIBUNAL DE CONTAS")));
}

TEST_F(OficioDb, CommandLineRefusalsSayWhyAndWriteNothing)
{
    // Every case writes to the same path, which must never appear; each case also expects stdout
    // empty.
    const QString pdf = inst.root() + QStringLiteral("/recusado.pdf");
    const QString ini = inst.iniPath();
    struct Caso {
        const char* nome;
        QStringList args;
        int status;
        QString mensagem;
    };
    // Status 2 marks a period the report refuses, with the menu's own messages; status 1 marks
    // wrong use of the command line.
    const Caso casos[] = {
        {"the letter wants a month", {"oficio", "--ini", ini, "--de", "01/03/2016", "--ate", "31/03/2016", "--saida", pdf}, 2,
         QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!")},
        {"a reversed period", {"oficio", "--ini", ini, "--de", "31/03/2016", "--ate", "01/03/2016", "--saida", pdf}, 2,
         QStringLiteral("A Data Inicial do Período é Maior que a Data Final!")},
        // A date that cannot be read is wrong use, not a period the report refuses.
        {"a date that is none", {"oficio", "--ini", ini, "--de", "30/02/2016", "--ate", "31/03/2016", "--saida", pdf}, 1,
         QStringLiteral("Data inválida em --de: 30/02/2016")},
        {"a date in another form", {"oficio", "--ini", ini, "--de", "01/03/2016", "--ate", "2016-03-31", "--saida", pdf}, 1,
         QStringLiteral("Data inválida em --ate: 2016-03-31")},
        {"no period at all", {"oficio", "--ini", ini, "--saida", pdf}, 1, QStringLiteral("Especifique um Periodo")},
        {"month and period", {"oficio", "--ini", ini, "--mes", "03", "--de", "01/03/2016", "--ate", "31/03/2016", "--saida", pdf}, 1,
         QStringLiteral("Use --mes ou --de/--ate, não os dois.")},
        {"month 13", {"oficio", "--ini", ini, "--mes", "13", "--saida", pdf}, 1, QStringLiteral("Mês de referência inválido: 13")},
        {"unknown report", {"anexo99", "--ini", ini, "--mes", "03", "--saida", pdf}, 1, QStringLiteral("Relatório desconhecido: anexo99")},
        {"unknown format", {"oficio", "--ini", ini, "--mes", "03", "--saida", inst.root() + "/x.doc"}, 1,
         QStringLiteral("Formato de saída não reconhecido: \"x.doc\"")},
        {"no output", {"oficio", "--ini", ini, "--mes", "03"}, 1, QStringLiteral("Falta a opção --saida (ARQUIVO).")},
        {"an option without its value", {"oficio", "--ini", ini, "--saida", pdf, "--mes"}, 1,
         QStringLiteral("Falta o valor da opção --mes (MM).")},
        {"unknown option", {"oficio", "--ini", ini, "--mes", "03", "--variante", "grupo", "--saida", pdf}, 1,
         QStringLiteral("Opção desconhecida: --variante")},
        {"bad letter date", {"oficio", "--ini", ini, "--mes", "03", "--data", "31/04/2016", "--saida", pdf}, 1,
         QStringLiteral("Data do ofício inválida: 31/04/2016")},
        // The letter is the installation's: an entity would be accepted and then ignored.
        {"an entity", {"oficio", "--ini", ini, "--empresa", "2", "--mes", "03", "--saida", pdf}, 1,
         QStringLiteral("O relatório oficio não aceita --empresa")},
        {"no installation", {"oficio", "--ini", inst.root() + "/nada/QORN.INI", "--mes", "03", "--saida", pdf}, 1, QStringLiteral("QORN.INI")},
    };
    // The message check is a substring match, so a case can give just part of it, as "QORN.INI"
    // does for a missing installation.
    for (const Caso& c : casos) {
        EXPECT_EQ(roda(c.args), c.status) << c.nome;
        EXPECT_TRUE(erros.contains(c.mensagem)) << c.nome << ": " << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty()) << c.nome;
        EXPECT_FALSE(QFile::exists(pdf)) << c.nome;
    }
}

TEST(OficioDemoDb, CommandLineWritesTheLetterOfTheDemoInstallation)
{
    // The demo is built in a temporary folder that is removed when dir goes out of scope; only the
    // PNG stays in the output folder.
    QTemporaryDir dir;
    const QString raiz = dir.path() + QStringLiteral("/demo");
    ASSERT_EQ(cli::runDemo({raiz}), 0);
    const QString ini = raiz + QStringLiteral("/QORN_8/QORN.INI");
    const QString pdf = dir.path() + QStringLiteral("/oficio.pdf");
    const QString png = pastaSaida() + QStringLiteral("/oficio-demo.png");
    QFile::remove(png);
    // The same command runs once for each file, without --data, so the letter's date is left to
    // the command.
    for (const QString& arquivo : {pdf, png}) {
        QString s, e;
        QTextStream out(&s), err(&e);
        ASSERT_EQ(cli::runRelatorio({QStringLiteral("oficio"), QStringLiteral("--ini"), ini, QStringLiteral("--mes"), QStringLiteral("01"),
                                     QStringLiteral("--numero"), QStringLiteral("1/2016"), QStringLiteral("--saida"), arquivo},
                                    out, err),
                  0)
            << e.toStdString();
    }
    // This test has no fixture TearDown, so the local INI is cleared here.
    DefineLocalINI(QString());
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO BELMONTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Janeiro/2016"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("mês de Janeiro do ano em curso."))) << texto.toStdString();
    pareceCarta(png);
}
