// The report written to files: PDF (read back with pdftotext), images, text, spreadsheet.
#include "Payments.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Zip.h"

#include "platform/file/WholeFile.h"
#include "platform/report/Errors.h"
#include "platform/report/Output.h"
#include "platform/report/Paint.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace report;

namespace {

// Lays out the payments listing once, on first call, and hands every test the same Document by
// reference; the static lives to the end of the program, so the costly layout is not repeated per
// test.
const Document& payments500()
{
    static const Document doc = layout(testdata::paymentsListing(), testdata::paymentsData(testdata::payments()));
    return doc;
}

// The expected grand total in cents, summed row by row from the test data's own amounts, so the
// PDF and spreadsheet totals are checked against the data rather than a fixed number; qint64 holds
// the whole sum.
qint64 grandCents()
{
    qint64 total = 0;
    // size() is unsigned, so the unit index is an int for cents(u, r) and is cast back to size_t
    // to index units().
    for (int u = 0; u < static_cast<int>(testdata::units().size()); ++u)
        for (int r = 0; r < testdata::units()[static_cast<size_t>(u)].rows; ++r) total += testdata::cents(u, r);
    return total;
}

// A small listing whose every line is known: two units, three rows, totals.
Document smallListing()
{
    Table t({"UNIDADE", "NOMEUNID", "DATA", "EMPENHO", "CREDOR", "HISTORICO", "VALOR"});
    // Decimal(123456, 2) is 1.234,56; with -0,10 in the same unit the unit total is 1.234,46, and
    // adding unit 02's 0,20 gives the grand total 1.234,66, the figures
    // TextRenderingKeepsRowsAndColumns expects.
    t.addRow({QStringLiteral("01"), QStringLiteral("GABINETE"), QDate(2016, 3, 1), QStringLiteral("00001/2016"),
              QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("Diárias"), Decimal(123456, 2)});
    // A negative amount, so the text output is checked to print the sign as -0,10.
    t.addRow({QStringLiteral("01"), QStringLiteral("GABINETE"), QDate(2016, 3, 15), QStringLiteral("00002/2016"),
              QStringLiteral("MARIA SOUZA"), QStringLiteral("Material"), Decimal(-10, 2)});
    t.addRow({QStringLiteral("02"), QStringLiteral("SAÚDE"), QDate(2016, 3, 31), QStringLiteral("00003/2016"),
              QStringLiteral("FARMÁCIA LTDA"), QStringLiteral("Remédios"), Decimal(20, 2)});
    return layout(testdata::paymentsListing(), testdata::paymentsData(t));
}

// Runs an external tool and returns its standard output, or an empty string when it cannot finish
// within 60 s or exits non-zero; callers test isEmpty() to catch a missing or failing tool.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // Only standard output is read, decoded as UTF-8; standard error is dropped.
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ReportOutput, PdfHoldsTheTextsOfEveryPage)
{
    const Document& doc = payments500();
    const QString path = testdata::outputDir() + QStringLiteral("/pagamentos.pdf");
    writePdf(doc, path);
    // -layout keeps the page's physical arrangement, so a row's fields stay on one text line in
    // column order, which the regular expression after the page checks relies on; "-" sends the
    // text to standard output.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read " << path.toStdString();
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page, removed on the next line before the pages are counted.
    QStringList pages = text.split(u'\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))) << p;
        // Page numbers count from 1 and name the total, so page p reads "Página p+1 de N".
        EXPECT_TRUE(page.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(doc.pageCount()))) << p;
    }
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Unidade: 01 - GABINETE DO PREFEITO")));
    EXPECT_TRUE(text.contains(QStringLiteral("SECRETARIA DE SAÚDE")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("TOTAL GERAL (500 pagamentos)")));
    // The grand total as the report itself formats numbers, with the value computed independently
    // by grandCents().
    EXPECT_TRUE(pages.last().contains(formatNumber(Decimal(grandCents(), 2))));
    // A row keeps its fields on one line, in column order.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("01/03/2016 +00001/2016 +CREDOR NÚMERO 1 +Pagamento da parcela 1 +1\\.234,56")).match(text).hasMatch());
}

namespace {

// The document as a PDF of the pages painted one after the other on this thread, each line of
// text laid out and drawn on its own.
void writePdfPageByPage(const Document& doc, const QString& path)
{
    // The reference writer: no threads, no shaping ahead, each page painted straight onto a
    // QPdfWriter.
    QPdfWriter writer(path);
    // The 600 dpi set here must match the 600 / 25.4 dots per millimetre handed to paintPage, or
    // the pages come out scaled.
    writer.setResolution(600);
    // Any paper other than A4 is written as Letter.
    writer.setPageSize(QPageSize(doc.page.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
    writer.setPageOrientation(doc.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // Zero margins, so the page's millimetre coordinates, which already include its margins, map
    // onto the paper from its corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter(&writer);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // QPdfWriter starts with a page already open, so a new page is begun only before the
        // second and later pages.
        if (i > 0) writer.newPage();
        paintPage(painter, doc.pages[static_cast<size_t>(i)], 600 / 25.4);
    }
}

// Texts in every way the painter draws them, over several pages: sizes, bold, italic,
// underlined, coloured, on backgrounds and in borders, at odd places, between lines.
Document mixedStyles()
{
    // A landscape A4 report whose detail band, 6 mm high, holds six texts and a line; with 150
    // rows it spans more than the two pages the comparison test asserts.
    Report r;
    r.page = PageSetup::a4(Orientation::Landscape);
    Band& b = r.section().detail;
    b.height = 6;
    Style bold = styled(9, Qt::AlignLeft | Qt::AlignVCenter, true);
    Style italic;
    italic.italic = true;
    Style underlined;
    underlined.underline = true;
    Style red = styled(7.5, Qt::AlignRight | Qt::AlignVCenter);
    red.color = Qt::red;
    Style boxed;
    boxed.background = QColor(230, 230, 230);
    boxed.border = Qt::TopEdge | Qt::BottomEdge;
    // Fractional positions such as 23.3 mm and the 0.37 mm drop of the next box put text where
    // millimetres do not land on whole device units.
    b.addText(QRectF(0, 0, 23.3, 6), field(QStringLiteral("N")), bold, Format::integer(5));
    b.addText(QRectF(23.3, 0.37, 41.13, 5), field(QStringLiteral("T")), italic);
    b.addText(QRectF(64.43, 0, 51.7, 6), field(QStringLiteral("T")), underlined);
    b.addText(QRectF(116.13, 0, 33.33, 6), field(QStringLiteral("V")), red, Format::money());
    b.addLine(QPointF(150, 0), QPointF(150, 6));
    b.addText(QRectF(151.01, 0, 60.07, 6), field(QStringLiteral("T")), boxed);
    // An empty style with a money format: the default look applied to a formatted number.
    b.addText(QRectF(211.08, 0, 72.5, 6), field(QStringLiteral("V")), {}, Format::money());
    Table t({"N", "T", "V"});
    for (int i = 0; i < 150; ++i)
        t.addRow({qint64(i * 37), QStringLiteral("Crédito nº %1 — ação à vista").arg(i * 7919 % 1000), Decimal(qint64(i) * 1234567 % 99999999, 2)});
    return layout(r, Data(t));
}

// Each page of the PDF as an image, in order.
QList<QByteArray> pagesOf(const QString& pdf, const QString& prefix)
{
    // Renders each page at 50 dpi into files named after the prefix; the returned text is ignored,
    // so a failing tool shows up only as a short list of pages.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), pdf, prefix});
    QList<QByteArray> pages;
    QDir dir = QFileInfo(prefix).dir();
    // Only this prefix's page files, sorted by name; name order is page order as long as the page
    // numbers in the names have equal width.
    for (const QString& name : dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // A page file that cannot be opened is left out, which makes the list shorter and fails
        // the caller's page count check.
        if (f.open(QIODevice::ReadOnly)) pages << f.readAll();
    }
    return pages;
}

// Each glyph the PDF's pages show, in order: which glyph of which font, and where a reader
// puts it, adding up the steps the text operators make from glyph to glyph.
QStringList glyphsOf(const QString& pdf)
{
    // Reads the PDF bytes directly instead of through a PDF library, so the glyph positions are
    // compared exactly as the writer put them.
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray d = f.readAll();
    QStringList out;
    // Each "\nstream\n" opens a stream's data; the search restarts one byte further on, so every
    // stream in the file is visited in file order.
    for (qsizetype at = d.indexOf("\nstream\n"); at >= 0; at = d.indexOf("\nstream\n", at + 1)) {
        // The stream's dictionary is taken as the text from the last "<<" before the keyword;
        // streams not marked /FlateDecode are skipped.
        if (!d.mid(d.lastIndexOf("<<", at), at - d.lastIndexOf("<<", at)).contains("/FlateDecode")) continue;
        // 8 is the length of "\nstream\n", so start is the first byte of the data.
        const qsizetype start = at + 8;
        const QByteArray packed = d.mid(start, d.indexOf("\nendstream", start) - start);
        QByteArray sized(4, '\0');
        qToBigEndian(quint32(packed.size()), sized.data());  // qUncompress's header: a first guess of the size
        // FlateDecode data is a zlib stream, which is what qUncompress inflates once the size
        // header is put in front of it.
        const QByteArray content = qUncompress(sized + packed);
        // Only content streams that show text go on; font programs and other compressed streams
        // are passed over.
        if (!content.contains(" Tj")) continue;
        double x = 0, y = 0;
        QByteArray font;
        // The parser reads one operator per line, split on single spaces; any line of another
        // shape is ignored.
        for (const QByteArray& line : content.split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            // BT starts a text object with the text matrix at the origin, so the running position
            // is reset there too.
            if (line == "BT") {
                x = y = 0;
            } else if (w.size() >= 3 && w[2] == "Tf") {
                // "name size Tf" selects the font; the name and size together label each glyph
                // that follows.
                font = w[0] + ' ' + w[1];
            } else if (w.size() == 5 && w[2] == "Td" && w[4] == "Tj") {
                // Td moves relative to the start of the previous line, so the steps are summed
                // into an absolute position; each "dx dy Td glyphs Tj" line is one shown run.
                x += w[0].toDouble();
                y += w[1].toDouble();
                // 17 significant digits print a double exactly, so any difference in the summed
                // steps, down to the last bit, makes the lists differ.
                out << QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(font), QString::number(x, 'g', 17), QString::number(y, 'g', 17), QString::fromLatin1(w[3]));
            }
        }
    }
    return out;
}

}  // namespace

// The PDF writer takes pages whose texts another thread shaped, the lines of one font and
// colour drawn together: the text and the pixels come out as when each line is laid out and
// drawn on its own.
TEST(ReportOutput, PdfFromTextsShapedAheadIsThePageByPageOne)
{
    // One temporary folder for all PDFs and page images, removed when the test ends.
    QTemporaryDir dir;
    // Two documents: the shared payments listing by pointer, and nullptr, which stands for the
    // mixed-styles report built inside the loop.
    for (const auto& [name, doc] : {std::pair{"pagamentos", &payments500()}, {"estilos", nullptr}}) {
        // mixedStyles() runs only for the nullptr entry; mixed lives for the whole iteration, so
        // the reference d stays valid.
        const Document mixed = doc ? Document() : mixedStyles();
        const Document& d = doc ? *doc : mixed;
        // More than two pages, so anything carried from one page to the next in the writer is
        // exercised.
        ASSERT_GT(d.pageCount(), 2) << name;
        const QString ahead = dir.filePath(QStringLiteral("%1-ahead.pdf").arg(QLatin1String(name)));
        const QString byPage = dir.filePath(QStringLiteral("%1-pagina.pdf").arg(QLatin1String(name)));
        writePdf(d, ahead);
        // The same document through the page-by-page reference path, into a file of its own.
        writePdfPageByPage(d, byPage);
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ahead, QStringLiteral("-")});
        ASSERT_FALSE(text.isEmpty()) << name;
        // The extracted text must match character for character.
        EXPECT_EQ(text.toStdString(), run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), byPage, QStringLiteral("-")}).toStdString()) << name;
        const QStringList glyphs = glyphsOf(ahead);
        // A floor on the glyph count: without it a parser that found nothing would yield two equal
        // empty lists and pass.
        ASSERT_GT(glyphs.size(), 1000) << name;
        EXPECT_TRUE(glyphs == glyphsOf(byPage)) << name;  // to the last bit: drawn together, the glyphs' steps add up exactly
        // The prefixes "-a" and "-p" differ, so the pattern in pagesOf never picks up the other
        // PDF's page files.
        const QList<QByteArray> pages = pagesOf(ahead, dir.filePath(QStringLiteral("%1-a").arg(QLatin1String(name))));
        ASSERT_EQ(pages.size(), d.pageCount()) << name;
        // Pixels compared byte for byte, page by page.
        EXPECT_TRUE(pages == pagesOf(byPage, dir.filePath(QStringLiteral("%1-p").arg(QLatin1String(name))))) << name;
    }
}

// The PDF writer hands its file a few dozen pieces a page: they reach the disk in blocks, far
// fewer writes than pages, and the file is whole.
TEST(ReportOutput, PdfReachesTheDiskInBlocks)
{
    const Document& d = payments500();
    ASSERT_GE(d.pageCount(), 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocos.pdf"));
    int writes = 0;
    // The hook counts each Write stage and returns 0, which injects no error; setFault hands back
    // the previous hook.
    const wholefile::Fault before = wholefile::setFault([&writes](wholefile::Stage s, const QString&) {
        if (s == wholefile::Stage::Write) ++writes;
        return 0;
    });
    writePdf(d, path);
    // The previous hook is put back before the checks, so later tests see the file layer as
    // before.
    wholefile::setFault(before);
    EXPECT_GE(writes, 1);
    // Fewer writes than pages: the pieces are gathered into blocks rather than written page by
    // page.
    EXPECT_LT(writes, d.pageCount());
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // pdfinfo must read the file and report every page, which it cannot do with a cut-off file.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(d.pageCount())))) << info.toStdString();
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).contains(QStringLiteral("TOTAL GERAL (500 pagamentos)")));
}

TEST(ReportOutput, PngPagesAreWrittenUnderTheBuildFolder)
{
    const Document& doc = payments500();
    const QString path = testdata::outputDir() + QStringLiteral("/pagamentos.png");
    // Writes each page as its own PNG at 150 dpi and returns the file names in page order.
    const QStringList files = writeImages(doc, path, FileFormat::Png, 150);
    ASSERT_EQ(files.size(), doc.pageCount());
    EXPECT_TRUE(files.first().endsWith(QStringLiteral("pagamentos-1.png")));  // fewer than 10 pages: no padding
    QImage page(files.first());
    ASSERT_FALSE(page.isNull());
    // 210 mm at 150 dpi is 1240.2 dots and 297 mm is 1753.9, rounded to 1240 by 1754.
    EXPECT_EQ(page.size(), QSize(1240, 1754));  // A4 at 150 dpi
    // Ink where the title is, blank paper in the margin.
    auto dark = [&](QRect r) {
        // Counts pixels darker than mid-grey in the rectangle, both edges included.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    // The title area, 640 by 30 pixels near the top, must hold more than 500 dark pixels.
    EXPECT_GT(dark(QRect(300, 37, 640, 30)), 500);
    // The leftmost 30 pixels, about 5 mm at 150 dpi, over the full height must be blank paper.
    EXPECT_EQ(dark(QRect(0, 0, 30, 1754)), 0);
}

TEST(ReportOutput, JpegPagesAreNumberedToThePageCount)
{
    Report r;
    r.name = QStringLiteral("Onze páginas");
    r.page = PageSetup::a4(Orientation::Landscape);
    // A detail band 180 mm high, so that, as the assert below checks, each of the 11 rows takes a
    // page of its own.
    r.section().detail.height = 180;
    r.section().detail.addText(QRectF(0, 0, 50, 5), templ(QStringLiteral("Página {page}")));
    Table t({"N"});
    for (int i = 0; i < 11; ++i) t.addRow({qint64(i)});
    const Document doc = layout(r, Data(t));
    ASSERT_EQ(doc.pageCount(), 11);
    QTemporaryDir dir;
    // save chooses JPEG from the ".jpg" ending and returns one file per page.
    const QStringList files = save(doc, dir.filePath(QStringLiteral("paginas.jpg")));
    ASSERT_EQ(files.size(), 11);
    // With 11 pages the numbers are padded to two digits, so name order and page order agree.
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("paginas-01.jpg"));
    EXPECT_EQ(QFileInfo(files[10]).fileName(), QStringLiteral("paginas-11.jpg"));
    QImageReader reader(files[10]);
    // The reader identifies the content as JPEG, not just the name.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage last = reader.read();
    // Landscape swaps the portrait sizes; save is called without a resolution.
    EXPECT_EQ(last.size(), QSize(1754, 1240));  // A4 landscape at 150 dpi
}

// The pages of a report as images are one set: a page that cannot be written (its bytes
// refused, or its name not taken) leaves none of the new pages, the old set byte for byte
// and nothing else in the folder, and the message names the page and says none was written.
TEST(ReportOutput, ImagePagesAreWrittenWholeOrNotAtAll)
{
    // A one-page listing, used at the end for the single-file case.
    const Document doc = smallListing();
    Report r;
    r.section().detail.height = 180;
    r.section().detail.addText(QRectF(0, 0, 50, 5), templ(QStringLiteral("Página {page}")));
    Table t({"N"});
    for (int i = 0; i < 3; ++i) t.addRow({qint64(i)});
    // Three pages, one row each, by the same tall band, so the second page can be made to fail
    // alone.
    const Document tres = layout(r, Data(t));
    ASSERT_EQ(tres.pageCount(), 3);
    using S = wholefile::Stage;
    struct Caso {
        const char* nome;
        S etapa;
        // Chooses whether the folder already holds a full set of pages under the same names.
        bool conjuntoAntigo;  // a set of that name was there
    };
    // Both failing stages, with and without an old set, each for PNG and JPEG: eight runs.
    for (const Caso& c : {Caso{"bytes refused, no old set", S::Write, false}, Caso{"bytes refused, old set", S::Write, true},
                          Caso{"name not taken, no old set", S::Rename, false}, Caso{"name not taken, old set", S::Rename, true}}) {
        for (const char* ext : {"png", "jpg"}) {
            // Labels every failure below with the case and the format.
            SCOPED_TRACE(std::string(c.nome) + " " + ext);
            QTemporaryDir dir;
            const QString alvo = dir.filePath(QStringLiteral("a12.%1").arg(QLatin1String(ext)));
            QStringList antes;
            if (c.conjuntoAntigo)
                for (int p = 1; p <= 3; ++p) {
                    const QString f = dir.filePath(QStringLiteral("a12-%1.%2").arg(p).arg(QLatin1String(ext)));
                    // The old pages are marker bytes, not images, so the check after the failure
                    // shows they were not touched, and the final check shows they were replaced.
                    gravaArquivo(f, QByteArray("ANTIGA ") + QByteArray::number(p));
                    // Names are added in creation order, which is also name order, matching the
                    // sorted listing compared later.
                    antes << QFileInfo(f).fileName();
                }
            // The second page file, the only path the hook fails.
            const QString segunda = dir.filePath(QStringLiteral("a12-2.%1").arg(QLatin1String(ext)));
            // ENOSPC only at this case's stage and only for the second page; every other step
            // succeeds.
            const wholefile::Fault anterior = wholefile::setFault([&](S s, const QString& p) { return s == c.etapa && p == segunda ? ENOSPC : 0; });
            QString mensagem;
            // If save does not throw, mensagem stays empty and the message check fails.
            try {
                save(tres, alvo);
            } catch (const Error& e) {
                mensagem = e.message();
            }
            // The hook is removed before the second save, which must succeed.
            wholefile::setFault(anterior);
            // The message names the failing page, the cause from ENOSPC, a line about the kept
            // file only when an old set existed, and the page count of 3.
            EXPECT_EQ(mensagem, QStringLiteral("Não foi possível gravar o arquivo \"%1\".\nNão há espaço livre no disco.%2\nNenhuma das 3 "
                                               "páginas do relatório foi gravada.")
                                    .arg(segunda, c.conjuntoAntigo ? QStringLiteral("\nO arquivo que havia com esse nome foi mantido.") : QString()));
            // Hidden files are listed too, so no temporary or partly written page may remain; with
            // no old set the folder must be empty.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), antes);
            // Each old page keeps its own marker.
            for (int p = 1; p <= antes.size(); ++p)
                EXPECT_EQ(bytesDoArquivo(dir.filePath(antes[p - 1])), QByteArray("ANTIGA ") + QByteArray::number(p));
            // Without the failure the whole set replaces the old one.
            EXPECT_EQ(save(tres, alvo).size(), 3);
            // Exactly three files afterwards: the new set took the old names and left nothing
            // else.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
            // The second page now decodes as an image, unlike the marker it replaced.
            EXPECT_FALSE(QImage(segunda).isNull());
        }
    }
    // One page: the file itself, whole or not at all as any other.
    QTemporaryDir dir;
    ASSERT_EQ(doc.pageCount(), 1);
    // A single page is saved under the given name itself, with no page number added.
    EXPECT_EQ(save(doc, dir.filePath(QStringLiteral("um.png"))), QStringList{dir.filePath(QStringLiteral("um.png"))});
}

TEST(ReportOutput, TextRenderingKeepsRowsAndColumns)
{
    const Document doc = smallListing();
    // The report as plain text: rows and columns, not pages.
    const QString text = plainText(doc);
    QStringList lines = text.split(u'\n');
    QStringList simplified;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty()) simplified << l.simplified();
    EXPECT_EQ(simplified, (QStringList{
                              "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS",
                              "PREFEITURA MUNICIPAL DE EXEMPLO",
                              "Referência: Março/2016",
                              "Data Empenho Credor Histórico Valor (R$)",
                              "Unidade: 01 - GABINETE",
                              "01/03/2016 00001/2016 JOSÉ DA SILVA Diárias 1.234,56",
                              "15/03/2016 00002/2016 MARIA SOUZA Material -0,10",
                              "Total da unidade 01 (2 pagamentos) 1.234,46",
                              "Unidade: 02 - SAÚDE",
                              "31/03/2016 00003/2016 FARMÁCIA LTDA Remédios 0,20",
                              "Total da unidade 02 (1 pagamentos) 0,20",
                              "TOTAL GERAL (3 pagamentos) 1.234,66",
                          }));
    // Columns line up: dates start together, amounts end together.
    QList<qsizetype> dateStarts, amountEnds;
    // A row line starts with a March 2016 date followed by its commitment number; the match's
    // start is the date column.
    const QRegularExpression row(QStringLiteral("\\d\\d/03/2016 +0000"));
    for (const QString& l : lines) {
        if (const auto m = row.match(l); m.hasMatch()) dateStarts << m.capturedStart();
        // Lines ending in an amount: three rows, two unit totals and the grand total make 6; a
        // line's length is where its amount ends.
        if (l.contains(QRegularExpression(QStringLiteral("\\d,\\d\\d$")))) amountEnds << l.size();
    }
    ASSERT_EQ(dateStarts.size(), 3);
    ASSERT_EQ(amountEnds.size(), 6);
    // Every start equals the first one only when all dates begin in the same column; the same test
    // is applied to the amount ends.
    EXPECT_EQ(dateStarts.count(dateStarts.first()), dateStarts.size());
    EXPECT_EQ(amountEnds.count(amountEnds.first()), amountEnds.size());

    // Rows, not pages: the header and the captions once, every row once, no page numbers.
    const QString all = plainText(payments500());
    EXPECT_EQ(all.count(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")), 1);
    // The column captions appear once, not once per page.
    EXPECT_EQ(all.count(QStringLiteral("Histórico")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Pagamento da parcela")), 500);
    // No form feeds: the text output has no page breaks.
    EXPECT_FALSE(all.contains(u'\f'));
    EXPECT_FALSE(all.contains(QStringLiteral("Página")));
}

TEST(ReportOutput, SpreadsheetHoldsOneRowPerLineWithAmountsAsNumbers)
{
    const QString path = testdata::outputDir() + QStringLiteral("/pagamentos.xlsx");
    // The shared listing written to the output folder as a workbook; its zip members are read back
    // as XML.
    writeXlsx(payments500(), path);
    const QString sheet = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString strings = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/sharedStrings.xml")));
    const QString styles = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/styles.xml")));
    ASSERT_FALSE(sheet.isEmpty());
    // Title, entity, reference, captions, then per unit a header, its rows and its total; the
    // grand total. Page footers and headers repeated on later pages are left out.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 3 + 1 + 5 * 2 + 500 + 1);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.56</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>0.1</v>")));
    // Decimal's toString gives the dot-decimal form the sheet stores for numbers.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(Decimal(grandCents(), 2).toString())));
    // 42430 is the number of days from 30 December 1899 to 1 March 2016, the spreadsheet date
    // serial.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>42430</v>")));  // 01/03/2016 as a date serial
    EXPECT_TRUE(strings.contains(QStringLiteral("TOTAL GERAL (500 pagamentos)")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Unidade: 04 - SECRETARIA DE SAÚDE")));
    EXPECT_FALSE(strings.contains(QStringLiteral("Página")));
    // Amounts and dates carry number formats rather than being stored as text.
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    // Row 6 is the first payment: date, commitment, creditor, history and amount in A..E.
    const QRegularExpression row6(QStringLiteral("<row r=\"6\"[^>]*>(.*?)</row>"));
    const QString cells = row6.match(sheet).captured(1);
    // The first payment fills five cells, A6 to E6.
    for (const char* ref : {"A6", "B6", "C6", "D6", "E6"}) EXPECT_TRUE(cells.contains(QStringLiteral("r=\"%1\"").arg(QLatin1String(ref)))) << ref;
}

TEST(ReportOutput, SaveChoosesTheFormatAndReportsFailures)
{
    const Document doc = smallListing();
    QTemporaryDir dir;
    // The ending decides the format regardless of case (".PDF"), and ".jpeg" counts as JPEG; a
    // one-page document saves to the given path alone.
    for (const char* name : {"r.PDF", "r.png", "r.jpeg", "r.txt", "r.xlsx"}) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_EQ(save(doc, path), QStringList{path});
        EXPECT_GT(QFileInfo(path).size(), 0) << name;
    }
    QFile txt(dir.filePath(QStringLiteral("r.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // The saved text file is exactly plainText(), read as UTF-8.
    EXPECT_EQ(QString::fromUtf8(txt.readAll()), plainText(doc));

    try {
        save(doc, dir.filePath(QStringLiteral("r.doc")));
        // Reached only if save accepts an ending it does not know.
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Formato de arquivo não reconhecido")));
    }
    // Writes into a folder that does not exist must fail with the common write-failure message for
    // every format.
    for (const char* name : {"nao-existe/r.pdf", "nao-existe/r.xlsx", "nao-existe/r.txt", "nao-existe/r.png"}) {
        try {
            save(doc, dir.filePath(QLatin1String(name)));
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo"))) << name;
        }
    }
    // No format creates the missing folder.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nao-existe"))));
}

TEST(ReportOutput, ImagesBordersAndRectanglesAreDrawn)
{
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Report r;
    Band& b = r.section().detail;
    b.height = 30;
    // The 20 by 10 logo fills 40 mm across, so it is 20 mm tall, centred, from 10 mm to 30 mm.
    b.addImage(QRectF(0, 0, 40, 40), logo);  // kept in proportion: 40 x 20 mm, centred
    Style boxed;
    boxed.border = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;
    boxed.background = QColor(Qt::yellow);
    b.addText(QRectF(50, 0, 40, 10), text(QStringLiteral("Caixa")), boxed);
    b.addRect(QRectF(100, 0, 20, 20), 0.5, QColor(Qt::blue));
    Table t({"N"});
    t.addRow({qint64(1)});
    const Document doc = layout(r, Data(t));
    // At 254 dpi one millimetre is exactly 10 pixels.
    const QImage page = renderPage(doc, 0, 254);  // 10 dots per mm
    // Millimetres in the band are shifted by 6.35 mm, where the band's origin lies on the page,
    // then scaled by 10: at(20, 20) is pixel (264, 264).
    const auto at = [&](double xMm, double yMm) { return page.pixelColor(qRound((6.35 + xMm) * 10), qRound((6.35 + yMm) * 10)); };
    EXPECT_EQ(at(20, 20), QColor(Qt::red));
    EXPECT_EQ(at(20, 5), QColor(Qt::white));   // above the image, inside its box
    // Inside the box, clear of its text: the yellow background.
    EXPECT_EQ(at(52, 8), QColor(Qt::yellow));
    EXPECT_EQ(at(50, 5), QColor(Qt::black));   // the box's left border
    // Inside the rectangle, the blue fill; its outline at x = 100 must be black.
    EXPECT_EQ(at(110, 10), QColor(Qt::blue));
    EXPECT_EQ(at(100, 10), QColor(Qt::black));
}

TEST(ReportOutput, SpreadsheetColumnsFollowTheTextsWhenTheReportNamesNone)
{
    Report r;
    r.name = QStringLiteral("Sem colunas: [teste]");
    Band& b = r.section().detail;
    b.height = 5;
    b.addText(QRectF(0, 0, 30, 5), field(QStringLiteral("A")));
    // Money with negatives in parentheses, which the sheet must carry as its number format.
    b.addText(QRectF(40, 0, 30, 5), field(QStringLiteral("B")), {}, Format::money(Negative::Parentheses));
    Table t({"A", "B"});
    t.addRow({QStringLiteral("um"), Decimal(-150, 2)});
    t.addRow({QStringLiteral("dois"), Value()});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.xlsx"));
    writeXlsx(layout(r, Data(t)), path);
    const QString sheet = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString book = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/workbook.xml")));
    const QString styles = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/styles.xml")));
    // With no columns named, the sheet's columns follow the texts: the second text, at 40 mm,
    // fills column B.
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"B1\"")));
    // -150 cents is stored as the number -1.5.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-1.5</v>")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"B2\"")));  // a null prints nothing
    // The colon and brackets, which sheet names may not contain, are dropped from the report name.
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Sem colunas teste\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("#,##0.00;(#,##0.00)")));
}

TEST(ReportOutput, WrappedTextStaysInsideItsBoxAtAnyResolution)
{
    Report r;
    Band& b = r.section().detail;
    b.height = 5;
    // A 150 mm wide wrapping text; the 3000 letters at the end form one word longer than any line.
    b.addText(QRectF(0, 0, 150, 5), field(QStringLiteral("T"))).wrap = true;
    QString words;  // words that fill each line to within a letter of its end
    for (int i = 1; i <= 60; ++i) words += QStringLiteral("comprido que se repete ");
    words += QString(3000, u'i');
    Table t({"T"});
    t.addRow({words});
    const Document doc = layout(r, Data(t));
    // The first band's rectangle on the page, in millimetres, bounds the rows scanned for ink.
    const QRectF band = doc.bands.at(0).rect;
    for (double dpi : {72.0, 96.0, 110.0, 150.0, 300.0}) {
        const QImage page = renderPage(doc, 0, dpi);
        // Dots per millimetre at this resolution: 300 dpi gives about 11.81.
        const double k = dpi / 25.4;
        int ink = 0, spilled = 0;
        for (int y = qRound(band.top() * k); y < qRound(band.bottom() * k); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                // Pixels lighter than grey 160 count as paper.
                if (qGray(page.pixel(x, y)) > 160) continue;
                ++ink;
                // Ink more than 149 mm right of the box's left edge counts as spilled: at 300 dpi,
                // past about 1760 dots from it.
                spilled += x > (band.left() + 150 - 1.0) * k;  // past the box's inner edge
            }
        }
        // Enough ink shows the text was drawn at all, so zero spilled pixels is not a blank page.
        EXPECT_GT(ink, 1000) << dpi;
        EXPECT_EQ(spilled, 0) << dpi;
    }
}
