// The generation's error log printed through the engine.
#include "ErrorLogReport.h"
#include "Payments.h"

#include "platform/report/Layout.h"
#include "platform/report/Output.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace report;

namespace {

// Long enough to wrap over three or more lines of its column; it is the solution of two rows, so
// the whole text must be found twice.
const QString kLongSolution = QStringLiteral(
    "Entre no módulo Contabilidade, menu \"Cadastros Auxiliares\" - \"Credores\", localize o credor pelo código e "
    "informe o CPF ou o CNPJ com todos os dígitos. Depois de corrigido o cadastro, gere novamente os arquivos do mês: "
    "o arquivo de credores só é aceito pelo SAGRES quando todos os credores do mês têm o documento preenchido.");

// Forty PROGRAMAS rows of type 3, then three CREDORES rows of type 16 whose IDs form two groups:
// VÁZIO with two rows and 00077 with one. The parameters fill the page header.
Data errorLog()
{
    Table t = example::errorLogTable();
    // IDs run from 1001 to 1040 as four zero-padded digits; forty rows are enough for the test's
    // demand of at least two pages.
    for (int i = 1; i <= 40; ++i)
        t.addRow({qint64(3), QStringLiteral("PROGRAMAS"), QStringLiteral("%1").arg(1000 + i, 4, 10, QChar(u'0')),
                  QStringLiteral("Programa sem código do TCE."), QStringLiteral("Relacione o programa em Relacionamento das Tabelas.")});
    t.addRow({qint64(16), QStringLiteral("CREDORES"), QStringLiteral("VÁZIO"), QStringLiteral("Credor sem CPF/CNPJ."), kLongSolution});
    t.addRow({qint64(16), QStringLiteral("CREDORES"), QStringLiteral("VÁZIO"), QStringLiteral("Credor sem nome."),
              QStringLiteral("Informe o nome do credor.")});
    t.addRow({qint64(16), QStringLiteral("CREDORES"), QStringLiteral("00077"), QStringLiteral("Credor sem CPF/CNPJ."), kLongSolution});
    Data d(t);
    d.params = {{QStringLiteral("Nome"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO")},
                {QStringLiteral("Endereco"), QStringLiteral("Rua do Sol, 100 - Centro")},
                {QStringLiteral("CNPJ"), QStringLiteral("10.000.000/0001-00")},
                {QStringLiteral("Exercicio"), QStringLiteral("2016")},
                {QStringLiteral("Referencia"), QStringLiteral("03 - Março")}};
    return d;
}

}  // namespace

TEST(ErrorLogReport, GroupsByTypeAndKeyWithTheWholeSolution)
{
    const Document doc = layout(example::errorLogReport(), errorLog());
    ASSERT_GE(doc.pageCount(), 2);

    QStringList groupTexts;
    for (const PlacedBand& b : doc.bands) {
        // Repeated bands are headers printed again at the top of a following page; skipping them
        // counts each group only once.
        if (b.repeated || (b.kind != BandKind::GroupHeader && b.kind != BandKind::GroupFooter)) continue;
        // An item belongs to this band when its band index refers to this very element, compared
        // by address.
        for (const PageItem& item : doc.pages[static_cast<size_t>(b.page)].items)
            if (item.kind == PageItem::Kind::Text && &b == &doc.bands[static_cast<size_t>(item.band)]) groupTexts << item.text();
    }
    // One PROGRAMAS header, forty ID headers and its footer, then one CREDORES header, two ID
    // headers and its footer: 46 in all, since no footer is printed for an ID group.
    ASSERT_EQ(groupTexts.size(), 1 + 40 + 1 + 1 + 2 + 1);
    EXPECT_EQ(groupTexts.first(), QStringLiteral("Tipo: PROGRAMAS"));
    EXPECT_EQ(groupTexts[1], QStringLiteral("ID: 1001"));
    EXPECT_EQ(groupTexts[41], QStringLiteral("40 erro(s) em PROGRAMAS"));
    EXPECT_EQ(groupTexts.mid(42), (QStringList{"Tipo: CREDORES", "ID: VÁZIO", "ID: 00077", "3 erro(s) em CREDORES"}));

    // The long solution wraps inside its column and is printed whole, twice.
    int found = 0;
    for (const Page& page : doc.pages)
        for (const PageItem* item : page.find(QStringLiteral("Entre no módulo"))) {
            EXPECT_GE(item->lines.size(), 3);
            // Joining the wrapped lines with single spaces gives the original back, so wrapping
            // breaks only at spaces and loses nothing.
            EXPECT_EQ(item->lines.join(u' '), kLongSolution);
            ++found;
        }
    EXPECT_EQ(found, 2);

    const QString pdf = testdata::outputDir() + QStringLiteral("/erros.pdf");
    writePdf(doc, pdf);
    writeImages(doc, testdata::outputDir() + QStringLiteral("/erros.png"));
    QProcess p;
    // pdftotext writes the PDF's text to standard output ("-"); the wait allows 60 seconds, and
    // the test fails if the process does not finish in that time.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : {"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Exercício: 2016", "Referência: 03 - Março", "CNPJ: 10.000.000/0001-00",
                                 "Tipo: CREDORES", "ID: VÁZIO", "Solução", "Credor sem CPF/CNPJ."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST(ErrorLogReport, EmptyLogSaysSo)
{
    Data d = errorLog();
    // Keeps the parameters but swaps in a table with only the columns, so the layout gets an empty
    // log.
    d.tables[QString()] = example::errorLogTable();
    const Document doc = layout(example::errorLogReport(), d);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].contains(QStringLiteral("Nenhum erro encontrado.")));
}
