// The report preview window and printing, on the offscreen platform.
#include "platform/messages/Mensagens.h"
#include "platform/report/Errors.h"
#include "platform/report/Listing.h"
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/Printing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// Builds a laid-out document of `rows` account rows in three columns, with a centred header line
// filled from the "Nome" parameter and a totalled money column that puts negatives in parentheses.
// The preview test relies on the default of 150 rows to get at least three pages.
Document sampleDocument(int rows = 150)
{
    Table t({"CONTA", "NOME", "SALDO"});
    for (int i = 0; i < rows; ++i)
        t.addRow({QStringLiteral("1.1.1.%1").arg(i + 1, 3, 10, QChar(u'0')), QStringLiteral("Conta bancária número %1").arg(i + 1),
                  Decimal(100000 - i * 1357, 2)});
    Data d(t);
    d.params.insert(QStringLiteral("Nome"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"));
    const Report r = Listing(QStringLiteral("SALDOS DAS CONTAS BANCÁRIAS"))
                         .headerLine(QStringLiteral("{Nome}"), Qt::AlignHCenter, true)
                         .columns({
                             {.caption = QStringLiteral("Conta"), .field = QStringLiteral("CONTA"), .width = 30},
                             {.caption = QStringLiteral("Nome"), .field = QStringLiteral("NOME"), .width = 0},
                             {.caption = QStringLiteral("Saldo (R$)"), .field = QStringLiteral("SALDO"), .width = 35,
                              .align = Qt::AlignRight, .format = Format::money(Negative::Parentheses), .total = true},
                         })
                         .totals()
                         .shading(QColor(0xF0, 0xF0, 0xE8))
                         .build();
    // The Document returned by layout is what the preview window and the printing functions both
    // take.
    return layout(r, d);
}

// Searches every QAction child for one whose visible text matches exactly. If several match, the
// first found wins; if none match, it returns null, which the callers assert against.
QAction* action(QWidget& w, const QString& text)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

// mkpath does nothing when the folder already exists. The folder sits next to the test executable,
// so the preview picture outlives the run, unlike the QTemporaryDir files used elsewhere.
QString outputDir()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("report-out"));
    return dir.filePath(QStringLiteral("report-out"));
}

// Runs the external pdftotext with "-" so the text comes on stdout, and waits up to 60 s. If the
// tool is absent or fails, the result is an empty string, so content checks fail instead of
// crashing. Page breaks come out as form feeds, which the printing test counts.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ReportPreview, OpensPagesThroughAndZooms)
{
    PreviewWindow w(sampleDocument());
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int pages = w.pageCount();
    // At least three pages keeps first, next and last distinct.
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("SALDOS DAS CONTAS BANCÁRIAS")));

    auto* pageBox = w.findChild<QSpinBox*>();
    auto* view = w.findChild<QScrollArea*>()->widget();
    ASSERT_TRUE(pageBox && view);
    QAction* next = action(w, QStringLiteral("Próxima"));
    QAction* prev = action(w, QStringLiteral("Anterior"));
    QAction* last = action(w, QStringLiteral("Última"));
    QAction* first = action(w, QStringLiteral("Primeira"));
    ASSERT_TRUE(next && prev && last && first);

    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_FALSE(prev->isEnabled());
    next->trigger();
    EXPECT_EQ(w.currentPage(), 1);
    // The spin box is 1-based while currentPage is 0-based, so page index 1 shows as 2.
    EXPECT_EQ(pageBox->value(), 2);
    last->trigger();
    EXPECT_EQ(w.currentPage(), pages - 1);
    EXPECT_FALSE(next->isEnabled());
    // Next is disabled here, so triggering it must leave the page unchanged.
    next->trigger();  // already on the last page
    EXPECT_EQ(w.currentPage(), pages - 1);
    pageBox->setValue(2);  // typed page number
    EXPECT_EQ(w.currentPage(), 1);
    first->trigger();
    EXPECT_EQ(w.currentPage(), 0);

    w.setZoom(1.0);
    const QSize at100 = view->size();
    w.setZoom(2.0);
    // A 3-pixel tolerance absorbs rounding when the page is scaled.
    EXPECT_NEAR(view->width(), at100.width() * 2, 3);
    EXPECT_NEAR(view->height(), at100.height() * 2, 3);
    // Zoom steps by 0.5 here: 2.0 goes down to 1.5 and back up to 2.0. A request of 50 is clamped
    // to 4.0.
    w.zoomOut();
    EXPECT_DOUBLE_EQ(w.zoom(), 1.5);
    w.zoomIn();
    EXPECT_DOUBLE_EQ(w.zoom(), 2.0);
    w.setZoom(50.0);
    EXPECT_DOUBLE_EQ(w.zoom(), 4.0);
    // Fitting to width must keep the page within the viewport but use more than 90% of it.
    w.zoomToWidth();
    EXPECT_LE(view->width(), w.findChild<QScrollArea*>()->viewport()->width());
    EXPECT_GT(view->width(), w.findChild<QScrollArea*>()->viewport()->width() * 0.9);

    w.setZoom(0.75);
    w.setPage(pages - 1);
    // Lets the page change repaint before the window is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(outputDir() + QStringLiteral("/preview.png")));
}

TEST(ReportPreview, SavesToFilesAndSaysWhenItCannot)
{
    // Ten rows keep the saved files small.
    PreviewWindow w(sampleDocument(10));
    QTemporaryDir dir;
    // The sink records every message the windows would show. An empty list therefore proves the
    // successful saves said nothing.
    msg::RecordingSink sink;
    EXPECT_TRUE(w.saveAs(dir.filePath(QStringLiteral("saldos.pdf"))));
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("saldos.pdf"))).contains(QStringLiteral("SALDOS DAS CONTAS BANCÁRIAS")));
    EXPECT_TRUE(w.saveAs(dir.filePath(QStringLiteral("saldos.xlsx"))));
    EXPECT_TRUE(sink.shown.isEmpty());

    // The subfolder does not exist, so the save fails, and exactly one error box must explain it.
    EXPECT_FALSE(w.saveAs(dir.filePath(QStringLiteral("sem-pasta/saldos.pdf"))));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].icon, msg::Icon::Error);
    EXPECT_TRUE(sink.shown[0].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));

    // The save dialog offers the report's name.
    EXPECT_EQ(w.suggestedFileName(), QStringLiteral("SALDOS DAS CONTAS BANCÁRIAS.pdf"));
}

TEST(ReportPrinting, PrintsTheChosenPagesOnAPrinter)
{
    const Document doc = sampleDocument();
    QTemporaryDir dir;
    // With PDF output, the printed pages can be read back as text.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    setUpPrinter(printer, doc);
    printer.setPrintRange(QPrinter::PageRange);
    // The range is 1-based, so pages 2 and 3 give two form feeds and their own "Página N de total"
    // footers, and page 1 is absent.
    printer.setFromTo(2, 3);
    printTo(doc, printer);
    const QString text = pdfText(dir.filePath(QStringLiteral("impresso.pdf")));
    EXPECT_EQ(text.count(u'\f'), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Página 2 de %1").arg(doc.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 3 de %1").arg(doc.pageCount())));
    EXPECT_FALSE(text.contains(QStringLiteral("Página 1 de")));
}

TEST(ReportPrinting, NoPrinterRaisesItsOwnError)
{
    // Only a machine without printers can show the error, so the test is skipped elsewhere.
    if (hasPrinter()) GTEST_SKIP() << "this machine has a printer";
    const Document doc = sampleDocument(3);
    try {
        // Expected to throw. Reaching the next line records a failure, and any other exception
        // type escapes and fails the test.
        print(doc);
        ADD_FAILURE() << "printed without a printer";
    } catch (const NoPrinterError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Nenhuma impressora instalada.")));
    }
    PreviewWindow w(doc);
    // The preview's print goes through the same check.
    EXPECT_THROW(w.print(), NoPrinterError);
}
