// Pagination, groups, sums, growing texts: checked on the computed pages.
#include "Payments.h"

#include "platform/report/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "tests/support/ReportFit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace report;

namespace {

constexpr double kEps = 0.02;

std::vector<int> bandsOf(const Document& doc, BandKind kind, bool withRepeated = false)
{
    std::vector<int> out;
    for (size_t i = 0; i < doc.bands.size(); ++i)
        if (doc.bands[i].kind == kind && (withRepeated || !doc.bands[i].repeated)) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<const PageItem*> itemsOf(const Document& doc, int band)
{
    std::vector<const PageItem*> out;
    for (const PageItem& item : doc.pages[static_cast<size_t>(doc.bands[static_cast<size_t>(band)].page)].items)
        if (item.band == band) out.push_back(&item);
    return out;
}

const PageItem* textOf(const Document& doc, int band, const QString& fragment)
{
    for (const PageItem* item : itemsOf(doc, band))
        if (item->kind == PageItem::Kind::Text && item->text().contains(fragment)) return item;
    return nullptr;
}

// The bands of each page follow each other without overlapping, body bands stay between the
// page header and the page footer, and every line of text lies inside its band.
void expectNoOverlap(const Document& doc)
{
    for (int p = 0; p < doc.pageCount(); ++p) {
        double headerBottom = 0, footerTop = doc.page.paperSize().height();
        std::vector<const PlacedBand*> body;
        for (const PlacedBand& b : doc.bands) {
            if (b.page != p) continue;
            if (b.kind == BandKind::PageHeader) headerBottom = b.rect.bottom();
            else if (b.kind == BandKind::PageFooter) footerTop = b.rect.top();
            else body.push_back(&b);
        }
        double y = headerBottom;
        for (const PlacedBand* b : body) {
            EXPECT_GE(b->rect.top(), y - kEps) << "page " << p + 1;
            EXPECT_LE(b->rect.bottom(), footerTop + kEps) << "page " << p + 1;
            y = b->rect.bottom();
        }
        for (const PageItem& item : doc.pages[static_cast<size_t>(p)].items) {
            const QRectF band = doc.bands[static_cast<size_t>(item.band)].rect;
            for (int i = 0; i < item.lines.size(); ++i) {
                EXPECT_GE(item.lineRect(i).top(), band.top() - kEps) << item.text().toStdString();
                EXPECT_LE(item.lineRect(i).bottom(), band.bottom() + kEps) << item.text().toStdString();
            }
        }
    }
}

qint64 unitCents(int u)
{
    qint64 total = 0;
    for (int r = 0; r < testdata::units()[static_cast<size_t>(u)].rows; ++r) total += testdata::cents(u, r);
    return total;
}

}  // namespace

TEST(ReportLayout, GroupedListingOf500RowsBreaksPagesAndGroupsWithExactSums)
{
    const Document doc = layout(testdata::paymentsListing(), testdata::paymentsData(testdata::payments()));
    const int pages = doc.pageCount();
    ASSERT_GE(pages, 6);
    expectNoOverlap(doc);

    // Every row once, in order, whole.
    const auto details = bandsOf(doc, BandKind::Detail);
    ASSERT_EQ(details.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(doc.bands[static_cast<size_t>(details[static_cast<size_t>(i)])].firstRow, i);
        EXPECT_FALSE(doc.bands[static_cast<size_t>(details[static_cast<size_t>(i)])].continued);
    }

    // "Página N de M" on every page.
    for (int p = 0; p < pages; ++p) EXPECT_TRUE(doc.pages[static_cast<size_t>(p)].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages))) << p;

    // One header and one footer per unit, over the unit's rows; the footer's sum is exact.
    const auto headers = bandsOf(doc, BandKind::GroupHeader);
    const auto footers = bandsOf(doc, BandKind::GroupFooter);
    ASSERT_EQ(headers.size(), testdata::units().size());
    ASSERT_EQ(footers.size(), testdata::units().size());
    int first = 0;
    qint64 grand = 0;
    for (size_t u = 0; u < testdata::units().size(); ++u) {
        const auto& unit = testdata::units()[u];
        const int last = first + unit.rows - 1;
        const PlacedBand& h = doc.bands[static_cast<size_t>(headers[u])];
        EXPECT_EQ(h.firstRow, first);
        EXPECT_EQ(h.lastRow, last);
        EXPECT_NE(textOf(doc, headers[u], QStringLiteral("Unidade: %1 - %2").arg(QLatin1String(unit.code), QString::fromUtf8(unit.name))), nullptr);

        EXPECT_NE(textOf(doc, footers[u], QStringLiteral("Total da unidade %1 (%2 pagamentos)").arg(QLatin1String(unit.code)).arg(unit.rows)), nullptr);
        const qint64 cents = unitCents(static_cast<int>(u));
        const PageItem* sumItem = textOf(doc, footers[u], formatNumber(Decimal(cents, 2)));
        ASSERT_NE(sumItem, nullptr) << u;
        EXPECT_EQ(std::get<Decimal>(sumItem->value), Decimal(cents, 2));
        grand += cents;
        first = last + 1;
    }
    // 150 rows of 0,10 and 0,20 alternating: 22,50 exactly; 200 of them: 30,00.
    EXPECT_NE(textOf(doc, footers[1], QStringLiteral("22,50")), nullptr);
    EXPECT_NE(textOf(doc, footers[3], QStringLiteral("30,00")), nullptr);

    const auto summary = bandsOf(doc, BandKind::SectionSummary);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(doc.bands[static_cast<size_t>(summary[0])].page, pages - 1);
    EXPECT_NE(textOf(doc, summary[0], QStringLiteral("TOTAL GERAL (500 pagamentos)")), nullptr);
    const PageItem* total = textOf(doc, summary[0], formatNumber(Decimal(grand, 2)));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(std::get<Decimal>(total->value), Decimal(grand, 2));

    // Each page after the first opens with the column captions and, in the middle of a unit,
    // that unit's header again; no page ends on a header.
    for (int p = 0; p < pages; ++p) {
        std::vector<const PlacedBand*> body;
        for (const PlacedBand& b : doc.bands)
            if (b.page == p && b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter) body.push_back(&b);
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(body.front()->kind, BandKind::ColumnHeader) << p;
        EXPECT_NE(body.back()->kind, BandKind::GroupHeader) << p;
        EXPECT_NE(body.back()->kind, BandKind::ColumnHeader) << p;
        if (p == 0) continue;
        EXPECT_TRUE(body.front()->repeated);
        const PlacedBand* next = body[1];
        if (next->kind == BandKind::Detail) {
            FAIL() << "page " << p + 1 << " continues a unit without its header";
        } else if (next->kind == BandKind::GroupHeader && next->repeated) {
            ASSERT_EQ(body[2]->kind, BandKind::Detail);
            EXPECT_GE(body[2]->firstRow, next->firstRow);
            EXPECT_LE(body[2]->firstRow, next->lastRow);
        }
    }
}

TEST(ReportLayout, GroupFooterThatSpillsOntoANewPageHasItsGroupHeaderAbove)
{
    // One unit of n rows, for every n up to a few pages: whichever n leaves the unit's footer
    // alone on a new page must still show, above it, which unit it closes.
    int spills = 0;
    for (int n = 1; n <= 140; ++n) {
        Table t({"UNIDADE", "NOMEUNID", "DATA", "EMPENHO", "CREDOR", "HISTORICO", "VALOR"});
        for (int r = 0; r < n; ++r)
            t.addRow({QStringLiteral("02"), QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO"), QDate(2016, 3, 1), QStringLiteral("%1/2016").arg(r + 1),
                      QStringLiteral("CREDOR"), QStringLiteral("Pagamento"), Decimal(100, 2)});
        const Document doc = layout(testdata::paymentsListing(), testdata::paymentsData(std::move(t)));
        for (int p = 1; p < doc.pageCount(); ++p) {
            std::vector<const PlacedBand*> body;
            for (const PlacedBand& b : doc.bands)
                if (b.page == p && b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter && b.kind != BandKind::ColumnHeader)
                    body.push_back(&b);
            ASSERT_FALSE(body.empty()) << n;
            if (body.front()->kind == BandKind::GroupFooter) {
                ADD_FAILURE() << n << " rows: page " << p + 1 << " opens with the unit's footer and no header above it";
            } else if (body.size() > 1 && body.front()->kind == BandKind::GroupHeader && body.front()->repeated &&
                       body[1]->kind == BandKind::GroupFooter) {
                ++spills;
            }
        }
    }
    EXPECT_GT(spills, 0) << "no row count left the footer alone on a page";
}

TEST(ReportLayout, LongTextWrapsAndPushesTheNextRowDown)
{
    const QString history = QStringLiteral(
        "Pagamento referente a serviços de manutenção preventiva e corretiva de veículos da frota municipal, conforme "
        "contrato 12/2016, incluindo troca de peças, lubrificantes e mão de obra especializada, com nota fiscal 4567 e "
        "atesto da secretaria");
    const Document doc = layout(testdata::paymentsListing(), testdata::paymentsData(testdata::payments(history, 5)));
    expectNoOverlap(doc);
    const auto details = bandsOf(doc, BandKind::Detail);
    const PlacedBand& plain = doc.bands[static_cast<size_t>(details[4])];
    const PlacedBand& tall = doc.bands[static_cast<size_t>(details[5])];
    const PlacedBand& after = doc.bands[static_cast<size_t>(details[6])];

    const PageItem* text = textOf(doc, details[5], QStringLiteral("Pagamento referente"));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->lines.size(), 3);
    EXPECT_EQ(text->lines.join(u' '), history);  // nothing lost
    EXPECT_GT(tall.rect.height(), plain.rect.height() * text->lines.size() * 0.7);
    EXPECT_LE(text->lineRect(text->lines.size() - 1).bottom(), after.rect.top() + kEps);
    for (const PageItem* item : itemsOf(doc, details[6])) EXPECT_GE(item->rect.top(), text->rect.bottom() - kEps);
}

namespace {

// A plain report for pagination checks: 10 mm page header, a detail band of fixed height.
Report blocks(double detailHeight)
{
    Report r;
    r.name = QStringLiteral("Blocos");
    r.pageHeader.height = 10;
    r.pageHeader.addText(QRectF(0, 0, 100, 10), pageOfPages());
    Section& s = r.section();
    s.detail.height = detailHeight;
    s.detail.addText(QRectF(0, 0, 100, 5), templ(QStringLiteral("Bloco {N}")));
    return r;
}

Table numbers(int n, const QString& memo = {})
{
    Table t({"N", "MEMO"});
    for (int i = 1; i <= n; ++i) t.addRow({qint64(i), memo});
    return t;
}

}  // namespace

TEST(ReportLayout, BandThatDoesNotFitMovesToTheNextPage)
{
    // 297 - 2 x 6,35 margins - 10 of header leaves 274,3 mm: six bands of 40 mm per page.
    const Document doc = layout(blocks(40), Data(numbers(20)));
    expectNoOverlap(doc);
    ASSERT_EQ(doc.pageCount(), 4);
    const auto details = bandsOf(doc, BandKind::Detail);
    ASSERT_EQ(details.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const PlacedBand& b = doc.bands[static_cast<size_t>(details[static_cast<size_t>(i)])];
        EXPECT_EQ(b.page, i / 6) << i;
        EXPECT_FALSE(b.continued);
    }
    EXPECT_TRUE(doc.pages[3].contains(QStringLiteral("Página 4 de 4")));

    // A summary that does not fit under the last rows moves whole to a new page.
    Report withSummary = blocks(40);
    withSummary.section().summary.height = 40;
    withSummary.section().summary.addText(QRectF(0, 0, 100, 5), text(QStringLiteral("Fim")));
    const Document doc2 = layout(withSummary, Data(numbers(6)));
    ASSERT_EQ(doc2.pageCount(), 2);
    EXPECT_TRUE(doc2.pages[1].contains(QStringLiteral("Fim")));
    EXPECT_TRUE(doc2.pages[1].contains(QStringLiteral("Página 2 de 2")));
}

TEST(ReportLayout, LongBandBreaksBetweenLinesWhenAllowedOrTallerThanAPage)
{
    QString memo;
    for (int i = 1; i <= 150; ++i) memo += QStringLiteral("Linha %1\n").arg(i, 3, 10, QChar(u'0'));
    memo.chop(1);
    for (bool keepTogether : {false, true}) {
        SCOPED_TRACE(keepTogether);
        Report r = blocks(6);
        r.section().detail.keepTogether = keepTogether;
        r.section().detail.addText(QRectF(0, 5, 120, 1), field(QStringLiteral("MEMO"))).wrap = true;
        Table t({"N", "MEMO"});
        t.addRow({qint64(1), QStringLiteral("curto")});
        t.addRow({qint64(2), memo});  // about 500 mm of text
        const Document doc = layout(r, Data(t));
        expectNoOverlap(doc);

        const auto details = bandsOf(doc, BandKind::Detail);
        QStringList printed;
        int continued = 0;
        for (int b : details) {
            if (doc.bands[static_cast<size_t>(b)].firstRow != 1) continue;
            continued += doc.bands[static_cast<size_t>(b)].continued;
            if (const PageItem* item = textOf(doc, b, QStringLiteral("Linha"))) printed += item->lines;
        }
        EXPECT_EQ(printed.join(u'\n'), memo);  // every line once, in order
        EXPECT_GE(continued, 1);
        // Allowed to break, the long row starts right under the short one; kept together, it
        // starts on a fresh page (and still breaks, being taller than a page).
        const auto firstPart = std::find_if(details.begin(), details.end(),
                                            [&](int b) { return doc.bands[static_cast<size_t>(b)].firstRow == 1; });
        EXPECT_EQ(doc.bands[static_cast<size_t>(*firstPart)].page, keepTogether ? 1 : 0);
    }
}

TEST(ReportLayout, NestedGroupsSumTheirOwnRows)
{
    Table t({"ORGAO", "UNIDADE", "VALOR"});
    const struct {
        const char* orgao;
        const char* unidade;
        qint64 cents;
    } rows[] = {{"01", "0101", 10}, {"01", "0101", 20}, {"01", "0102", 10}, {"02", "0201", 10},
                {"02", "0201", 10}, {"02", "0201", 10}, {"02", "0202", 70}};
    for (const auto& r : rows) t.addRow({QString::fromLatin1(r.orgao), QString::fromLatin1(r.unidade), Decimal(r.cents, 2)});

    Report r;
    Section& s = r.section();
    Group orgao;
    orgao.keys = {QStringLiteral("ORGAO")};
    orgao.header.height = 5;
    orgao.header.addText(QRectF(0, 0, 60, 5), templ(QStringLiteral("Órgão {ORGAO}")));
    orgao.footer.height = 5;
    orgao.footer.addText(QRectF(0, 0, 60, 5), templ(QStringLiteral("Total órgão {ORGAO}: {count} linhas")));
    orgao.footer.addText(QRectF(60, 0, 30, 5), sum(QStringLiteral("VALOR")), {}, Format::money());
    Group unidade = orgao;
    unidade.keys = {QStringLiteral("UNIDADE")};
    unidade.header.elements[0].content = templ(QStringLiteral("Unidade {UNIDADE}"));
    unidade.footer.elements[0].content = templ(QStringLiteral("Total unidade {UNIDADE}"));
    unidade.footer.visible = [](const Context& c) { return c.count() > 1; };  // one-row units need no total
    s.groups = {orgao, unidade};
    s.detail.height = 5;
    s.detail.addText(QRectF(60, 0, 30, 5), field(QStringLiteral("VALOR")), {}, Format::money());
    s.summary.height = 5;
    s.summary.addText(QRectF(60, 0, 30, 5), sum(QStringLiteral("VALOR")), {}, Format::money());

    const Document doc = layout(r, Data(t));
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList seen;
    for (const PageItem& item : doc.pages[0].items) seen << item.text();
    EXPECT_EQ(seen, (QStringList{"Órgão 01", "Unidade 0101", "0,10", "0,20", "Total unidade 0101", "0,30", "Unidade 0102", "0,10",
                                 "Total órgão 01: 3 linhas", "0,40", "Órgão 02", "Unidade 0201", "0,10", "0,10", "0,10",
                                 "Total unidade 0201", "0,30", "Unidade 0202", "0,70", "Total órgão 02: 4 linhas", "1,00", "1,40"}));
}

TEST(ReportLayout, GroupOptionsStartGroupsOnNewPages)
{
    Table t({"G", "N"});
    for (int g = 1; g <= 3; ++g)
        for (int i = 0; i < 20; ++i) t.addRow({qint64(g), qint64(i)});
    Report r = blocks(10);
    r.section().detail.elements[0].content = templ(QStringLiteral("{G}.{N}"));
    Group g;
    g.keys = {QStringLiteral("G")};
    g.header.height = 10;
    g.header.addText(QRectF(0, 0, 50, 10), templ(QStringLiteral("Grupo {G}")));
    r.section().groups = {g};

    // Each group is 210 mm tall: kept together, the second and third start new pages.
    r.section().groups[0].keepTogether = true;
    Document doc = layout(r, Data(t));
    expectNoOverlap(doc);
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_TRUE(doc.pages[static_cast<size_t>(p)].contains(QStringLiteral("Grupo %1").arg(p + 1)));

    // Without it they follow each other.
    r.section().groups[0].keepTogether = false;
    doc = layout(r, Data(t));
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pages[0].contains(QStringLiteral("Grupo 2")));

    // With newPage, a group of two rows still gets a page of its own.
    Table small({"G", "N"});
    for (int g2 = 1; g2 <= 3; ++g2) small.addRow({qint64(g2), qint64(0)});
    r.section().groups[0].newPage = true;
    doc = layout(r, Data(small));
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(doc.pages[2].contains(QStringLiteral("3.0")));
}

TEST(ReportLayout, EmptyDataStillPrintsOnePageWithZeroTotals)
{
    const Document doc = layout(testdata::paymentsListing(), testdata::paymentsData(Table(testdata::payments().columns())));
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    EXPECT_TRUE(page.contains(QStringLiteral("Sem Movimento no Período")));
    EXPECT_TRUE(page.contains(QStringLiteral("TOTAL GERAL (0 pagamentos)")));
    EXPECT_TRUE(page.contains(QStringLiteral("0,00")));
    EXPECT_TRUE(page.contains(QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(page.contains(QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO")));
    EXPECT_TRUE(bandsOf(doc, BandKind::Detail).empty());
}

TEST(ReportLayout, GrownTextMovesWhatLiesBelowAndStretchesBoxes)
{
    Report r;
    Band& d = r.section().detail;
    d.height = 12;
    d.addText(QRectF(0, 0, 40, 5), field(QStringLiteral("MEMO"))).wrap = true;
    d.addText(QRectF(50, 0, 30, 5), text(QStringLiteral("ao lado")));
    d.addText(QRectF(0, 6, 40, 5), text(QStringLiteral("abaixo")));
    d.addLine(QPointF(45, 0), QPointF(45, 12)).stretch = true;
    Element& hidden = d.addText(QRectF(50, 6, 30, 5), text(QStringLiteral("oculto")));
    hidden.visible = [](const Context& c) { return std::get<qint64>(c.value(QStringLiteral("N"))) == 1; };

    const QString memo = QStringLiteral("um texto longo que não cabe numa linha de quarenta milímetros de largura");
    const Document doc = layout(r, Data(numbers(2, memo)));
    const auto details = bandsOf(doc, BandKind::Detail);
    ASSERT_EQ(details.size(), 2u);
    const PageItem* grown = textOf(doc, details[0], QStringLiteral("um texto"));
    const PageItem* beside = textOf(doc, details[0], QStringLiteral("ao lado"));
    const PageItem* below = textOf(doc, details[0], QStringLiteral("abaixo"));
    ASSERT_TRUE(grown && beside && below);
    ASSERT_GE(grown->lines.size(), 2);
    const double growth = grown->rect.height() - 5;
    EXPECT_GT(growth, 0);
    EXPECT_NEAR(beside->rect.top(), doc.bands[static_cast<size_t>(details[0])].rect.top(), kEps);  // beside: stays
    EXPECT_NEAR(below->rect.top() - grown->rect.top(), 6 + growth, kEps);                           // below: moves down
    EXPECT_NEAR(doc.bands[static_cast<size_t>(details[0])].rect.height(), 12 + growth, kEps);
    for (const PageItem* item : itemsOf(doc, details[0]))
        if (item->kind == PageItem::Kind::Line) {
            EXPECT_NEAR(item->rect.bottom(), doc.bands[static_cast<size_t>(details[0])].rect.bottom(), kEps);
        }
    EXPECT_NE(textOf(doc, details[0], QStringLiteral("oculto")), nullptr);
    EXPECT_EQ(textOf(doc, details[1], QStringLiteral("oculto")), nullptr);
}

TEST(ReportLayout, DeclarationErrorsNameWhatIsMissing)
{
    Report r;
    r.section().detail.height = 5;
    r.section().detail.addText(QRectF(0, 0, 50, 5), field(QStringLiteral("NAOEXISTE")));
    const struct {
        Report report;
        Data data;
        const char* name;
    } cases[] = {
        {r, Data(numbers(1)), "NAOEXISTE"},
        {blocks(5), Data(), "tabela"},
        {testdata::paymentsListing(), Data(testdata::payments()), "Emissao"},  // parameters not filled
    };
    for (const auto& c : cases) {
        try {
            layout(c.report, c.data);
            ADD_FAILURE() << c.name;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.name))) << e.message().toStdString();
        }
    }
}

TEST(ReportLayout, SectionsTitleAndSummaryOfTheReport)
{
    Report r = blocks(40);
    r.title.height = 8;
    r.title.addText(QRectF(0, 0, 100, 8), templ(QStringLiteral("Título de {Nome}")));
    r.summary.height = 8;
    r.summary.addText(QRectF(0, 0, 100, 8), templ(QStringLiteral("Fim: {count} blocos")));
    r.section().columnHeader.height = 5;
    r.section().columnHeader.addText(QRectF(0, 0, 100, 5), text(QStringLiteral("Cabeçalho dos blocos")));
    Section& second = r.section(1);
    second.table = QStringLiteral("resumo");
    second.newPage = true;
    second.columnHeader.height = 5;
    second.columnHeader.addText(QRectF(0, 0, 100, 5), text(QStringLiteral("Cabeçalho do resumo")));
    second.detail.height = 100;
    second.detail.addText(QRectF(0, 0, 100, 5), templ(QStringLiteral("Resumo {N}")));

    Data d(numbers(8));
    d.tables.insert(QStringLiteral("resumo"), numbers(3));
    d.params.insert(QStringLiteral("Nome"), QStringLiteral("Teste"));
    const Document doc = layout(r, d);
    expectNoOverlap(doc);
    // Blocks: six on page 1 (under the title), two on page 2; the summary section starts on
    // page 3 and takes two pages; the report's summary counts the first section's rows.
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_TRUE(doc.pages[0].contains(QStringLiteral("Título de Teste")));
    int titles = 0, blockHeaders = 0, summaryHeaders = 0;
    for (const Page& p : doc.pages) {
        titles += !p.find(QStringLiteral("Título")).empty();
        blockHeaders += p.contains(QStringLiteral("Cabeçalho dos blocos"));
        summaryHeaders += p.contains(QStringLiteral("Cabeçalho do resumo"));
    }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(blockHeaders, 2);
    EXPECT_EQ(summaryHeaders, 2);
    EXPECT_TRUE(doc.pages[2].contains(QStringLiteral("Resumo 1")));
    EXPECT_TRUE(doc.pages[3].contains(QStringLiteral("Resumo 3")));
    EXPECT_TRUE(doc.pages[3].contains(QStringLiteral("Fim: 8 blocos")));
}

TEST(ReportLayout, ListingCaptionsOverColumnsAndSignatures)
{
    Table t({"CODIGO", "MES", "ATE"});
    t.addRow({QStringLiteral("1100"), Decimal(1050, 2), Decimal(123450, 2)});
    Data d(t);
    d.params = {{QStringLiteral("nome1"), QStringLiteral("JOÃO CONTADOR")}, {QStringLiteral("cargo1"), QStringLiteral("Contador")},
                {QStringLiteral("nome2"), QStringLiteral("MARIA PREFEITA")}, {QStringLiteral("cargo2"), QStringLiteral("Prefeita")}};
    const Report r = Listing(QStringLiteral("BALANCETE"))
                         .columns({{.caption = QStringLiteral("Código"), .field = QStringLiteral("CODIGO"), .width = 0},
                                   {.caption = QStringLiteral("No Mês"), .field = QStringLiteral("MES"), .width = 40, .align = Qt::AlignRight,
                                    .format = Format::money(), .total = true},
                                   {.caption = QStringLiteral("Até o Mês"), .field = QStringLiteral("ATE"), .width = 40,
                                    .align = Qt::AlignRight, .format = Format::money(), .total = true}})
                         .captionOver(1, 2, QStringLiteral("Arrecadação"))
                         .totals(QStringLiteral("TOTAIS"))
                         .signatures({{QStringLiteral("{nome1}"), QStringLiteral("{cargo1}")}, {QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}})
                         .build();
    const Document doc = layout(r, d);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page& page = doc.pages[0];
    const PageItem* span = page.find(QStringLiteral("Arrecadação")).at(0);
    const PageItem* month = page.find(QStringLiteral("No Mês")).at(0);
    const PageItem* year = page.find(QStringLiteral("Até o Mês")).at(0);
    EXPECT_NEAR(span->rect.left(), month->rect.left(), kEps);
    EXPECT_NEAR(span->rect.right(), year->rect.right(), kEps);
    EXPECT_LE(span->rect.bottom(), month->rect.top() + kEps);

    const PageItem* total = page.find(QStringLiteral("TOTAIS")).at(0);
    const PageItem* name1 = page.find(QStringLiteral("JOÃO CONTADOR")).at(0);
    const PageItem* name2 = page.find(QStringLiteral("MARIA PREFEITA")).at(0);
    const PageItem* title2 = page.find(QStringLiteral("Prefeita")).at(0);
    EXPECT_GT(name1->rect.top(), total->rect.bottom() + 10);  // room to sign
    EXPECT_NEAR(name1->rect.top(), name2->rect.top(), kEps);  // side by side
    EXPECT_LT(name1->rect.right(), name2->rect.left() + kEps);
    EXPECT_GE(title2->rect.top(), name2->rect.bottom() - kEps);
    EXPECT_TRUE(page.contains(QStringLiteral("1.234,50")));
    writeImages(doc, testdata::outputDir() + QStringLiteral("/balancete.png"));
}

// A letter whose addressee has 40 lines: its title band is taller than the page and goes on
// on the next page with every line, in order, and the signature under them.
TEST(ReportLayout, TitleTallerThanThePageGoesOnOnTheNextWithEveryLine)
{
    Report r;
    r.name = QStringLiteral("Carta");
    r.page = PageSetup::letter();
    r.pageHeader.height = 32;
    r.pageHeader.addText(QRectF(0, 0, 100, 10), pageOfPages());
    Band& t = r.title;
    t.height = 180;
    const Style corpo = styled(11, Qt::AlignLeft | Qt::AlignVCenter);
    t.addText(QRectF(15, 48, 170, 7), text(QStringLiteral("Ofício GP Nº 1/2016")), corpo);
    t.addText(QRectF(15, 72, 170, 6), param(QStringLiteral("Destinatario")), corpo).wrap = true;
    t.addText(QRectF(15, 84, 170, 6), text(QStringLiteral("ASSUNTO: Encaminha Relatórios,")), corpo);
    Signatures{.nameAndTitle = {{QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}}, .pointSize = 11}.addTo(t, 134, 170, 15);

    QStringList linhas;
    for (int i = 1; i <= 40; ++i) linhas << QStringLiteral("Linha %1 do destinatário").arg(i);
    Data d;
    d.params = {{QStringLiteral("Destinatario"), linhas.join(u'\n')}, {QStringLiteral("nome2"), QStringLiteral("MARIA PREFEITA")},
                {QStringLiteral("cargo2"), QStringLiteral("Prefeita")}};
    const Document doc = layout(r, d);
    ASSERT_EQ(doc.pageCount(), 2);
    expectNoOverlap(doc);
    expectFits(doc);

    QStringList impressas;
    for (const Page& p : doc.pages)
        for (const PageItem* item : p.find(QStringLiteral("do destinatário"))) impressas += item->lines;
    EXPECT_EQ(impressas, linhas);
    EXPECT_FALSE(doc.pages[0].find(QStringLiteral("Linha 1 ")).empty());
    EXPECT_FALSE(doc.pages[1].find(QStringLiteral("Linha 40 ")).empty());
    EXPECT_TRUE(doc.pages[1].contains(QStringLiteral("ASSUNTO: Encaminha Relatórios,")));
    EXPECT_TRUE(doc.pages[1].contains(QStringLiteral("MARIA PREFEITA")));
    EXPECT_TRUE(doc.pages[1].contains(QStringLiteral("Página 2 de 2")));
    writeImages(doc, testdata::outputDir() + QStringLiteral("/carta-longa.png"));
}

// The items of an element draw with the element's one look, not each with a copy of it (a
// long report has hundreds of thousands); a text shrunk to fit has a look of its own, shared by
// the element's texts shrunk to the same size.
TEST(ReportLayout, ItemsOfAnElementShareOneLook)
{
    const QString longo = QStringLiteral("UM NOME LONGO DEMAIS PARA A CAIXA");
    Report r;
    Band& b = r.section().detail;
    b.height = 6;
    b.addText(QRectF(4, 0, 40, 5), field(QStringLiteral("NOME")), styled(8, Qt::AlignLeft | Qt::AlignVCenter));
    Table t({"NOME"});
    for (const QString& nome : {QStringLiteral("ANA"), QStringLiteral("BIA"), longo, longo}) t.addRow({nome});
    const Document doc = layout(r, Data(t));
    ASSERT_EQ(doc.pageCount(), 1);
    const PageItem* ana = doc.pages[0].find(QStringLiteral("ANA")).at(0);
    const PageItem* bia = doc.pages[0].find(QStringLiteral("BIA")).at(0);
    const std::vector<const PageItem*> longos = doc.pages[0].find(longo);
    ASSERT_EQ(longos.size(), 2u);
    EXPECT_EQ(ana->style().pointSize, 8);
    EXPECT_EQ(ana->look, bia->look);
    EXPECT_LT(longos[0]->style().pointSize, 8);
    EXPECT_NE(longos[0]->look, ana->look);
    EXPECT_EQ(longos[0]->look, longos[1]->look);
}

// A text that does not wrap and is wider than its box prints smaller until it fits; one that
// cannot fit even at the smallest size prints as it is and is reported, and the fit check
// of the tests finds it.
TEST(ReportLayout, TextWiderThanItsBoxShrinksOrIsReported)
{
    const QString nome = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DE SÃO JOSÉ DO BELMONTE");
    Report r;
    Band& b = r.section().detail;
    b.height = 20;
    b.addText(QRectF(4, 0, 190, 7), field(QStringLiteral("NOME")), styled(12, Qt::AlignHCenter | Qt::AlignVCenter, true));
    b.addText(QRectF(4, 8, 20, 5), field(QStringLiteral("NOME")), styled(8, Qt::AlignLeft | Qt::AlignVCenter));  // too small on purpose
    Table t({"NOME"});
    t.addRow({nome});
    const Document doc = layout(r, Data(t));
    ASSERT_EQ(doc.pageCount(), 1);
    const std::vector<const PageItem*> items = doc.pages[0].find(nome);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_LT(items[0]->style().pointSize, 12);
    EXPECT_GE(items[0]->style().pointSize, 9);
    EXPECT_EQ(items[0]->lines, QStringList{nome});                   // whole, on its line
    EXPECT_EQ(items[1]->style().pointSize, kMinPointSize);
    ASSERT_EQ(doc.unfit.size(), 1u);
    EXPECT_EQ(doc.unfit[0].text, nome);
    EXPECT_FALSE(doc.unfit[0].belowPage);
    EXPECT_TRUE(doc.unfit[0].message().startsWith(QStringLiteral("Página 1: o texto \"FUNDO MUNICIPAL")));

    const QStringList problemas = textsThatDoNotFit(doc);
    ASSERT_EQ(problemas.size(), 2);  // the line too wide for its box, and the engine's report of it
    EXPECT_TRUE(problemas[0].contains(QStringLiteral("in a box of 20.0 mm"))) << problemas[0].toStdString();

    // The check measures by itself: a page whose text was put in too small a box by hand
    // fails it too, though the engine reported nothing.
    Document feito;
    feito.page = r.page;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(10, 10, 30, 5);
    item.lines = QStringList{nome};
    item.lineHeight = 4;
    item.textTop = 10;
    feito.pages.push_back(Page{{item}});
    EXPECT_EQ(textsThatDoNotFit(feito).size(), 1);
}

// A listing under the court's header: the block on top of every page with the page numbers,
// the listing's title as the block's title, the signatures after the totals; with a name of
// 80 characters and no row at all, every text is on the page.
TEST(ReportLayout, ListingUnderTheCourtsHeader)
{
    const Report r = Listing(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))
                         .courtHeader({.annex = QStringLiteral("ANEXO TC-12")})
                         .columns({{.caption = QStringLiteral("Credor"), .field = QStringLiteral("CREDOR"), .width = 0},
                                   {.caption = QStringLiteral("Valor"), .field = QStringLiteral("VALOR"), .width = 30, .align = Qt::AlignRight,
                                    .format = Format::money(), .total = true}})
                         .totals()
                         .signatures({{QStringLiteral("{nome1}"), QStringLiteral("{cargo1}")}, {QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}})
                         .whenEmpty(QStringLiteral("Sem Movimento no Período"))
                         .build();
    const QString nome = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS DE SÃO JOSÉ DO BELMONTE").left(80);
    ASSERT_EQ(nome.size(), 80);
    Data d(Table({"CREDOR", "VALOR"}));
    d.params = {{QStringLiteral("Nome"), nome},
                {QStringLiteral("MesRef"), QStringLiteral("Março/2016")},
                {QStringLiteral("nome1"), QStringLiteral("JOSÉ CONTADOR")},
                {QStringLiteral("cargo1"), QStringLiteral("Contador")},
                {QStringLiteral("nome2"), QStringLiteral("MARIA PREFEITA")},
                {QStringLiteral("cargo2"), QStringLiteral("Prefeita")}};
    const Document doc = layout(r, d);
    ASSERT_EQ(doc.pageCount(), 1);
    expectFits(doc);
    const Page& page = doc.pages[0];
    for (const char* t : {"TRIBUNAL DE CONTAS", "ESTADO DE PERNAMBUCO", "ANEXO TC-12", "Página 1 de 1", "Março/2016", "Sem Movimento no Período",
                          "TOTAL GERAL", "0,00", "JOSÉ CONTADOR", "Prefeita"})
        EXPECT_EQ(page.find(QString::fromUtf8(t)).size(), 1u) << t;
    EXPECT_TRUE(textOfPages(doc).contains(nome));  // both wrap in the middle of the block
    EXPECT_TRUE(textOfPages(doc).contains(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")));
    // The page numbers are in the header: the listing has no footer of its own.
    for (const PlacedBand& b : doc.bands) EXPECT_NE(b.kind, BandKind::PageFooter);
    writeImages(doc, testdata::outputDir() + QStringLiteral("/listagem-tribunal.png"));
}

namespace {

// Everything a page holds, to the last bit of every position and size.
QStringList dump(const Document& doc)
{
    QStringList out;
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        for (const PageItem& item : doc.pages[p].items) {
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 [%10] %11")
                       .arg(p)
                       .arg(static_cast<int>(item.kind))
                       .arg(item.band)
                       .arg(n(item.rect.left()), n(item.rect.top()), n(item.rect.width()), n(item.rect.height()), n(item.textTop))
                       .arg(n(item.style().pointSize), item.lines.join(u'|'), n(item.overflow));
        }
    }
    for (const PlacedBand& b : doc.bands) out << QStringLiteral("band %1 %2 %3 %4").arg(b.page).arg(static_cast<int>(b.kind)).arg(b.rect.top(), 0, 'g', 17).arg(b.rect.height(), 0, 'g', 17);
    return out;
}

}  // namespace

// Threads that measure the rows' texts ahead of the layout change nothing: the same pages
// however many they are, over sections of many rows whose texts break over lines, shrink to
// fit or come from templates; and a field the data lacks is the layout's error as ever.
TEST(ReportLayout, TextsMeasuredAheadLeaveThePagesAsTheyAre)
{
    Report r = testdata::paymentsListing();
    Section second = r.sections.front();
    second.newPage = true;
    second.table = QStringLiteral("OUTRA");
    second.detail.addText(QRectF(0, 0, 12, 4), templ(QStringLiteral("{EMPENHO} de {CREDOR}")));  // shrinks
    r.sections.push_back(second);
    const auto table = [](int rows, int shift) {
        Table t({"UNIDADE", "NOMEUNID", "DATA", "EMPENHO", "CREDOR", "HISTORICO", "VALOR"});
        for (int i = 0; i < rows; ++i) {
            QString history = QStringLiteral("Pagamento da parcela %1").arg(i % 37);
            for (int k = 0; k < (i + shift) % 9; ++k) history += QStringLiteral(" referente ao contrato nº %1/2016 e seus aditivos").arg(k * 13 + i % 5);
            t.addRow({QStringLiteral("%1").arg(i / 300, 2, 10, QChar(u'0')), QStringLiteral("UNIDADE %1").arg(i / 300), QDate(2016, 3, 1 + i % 31),
                      QStringLiteral("%1/2016").arg(i % 701, 5, 10, QChar(u'0')), QStringLiteral("CREDOR NÚMERO %1").arg(i % 97), history,
                      Decimal(qint64(i) * 7919 % 1000000, 2)});
        }
        return t;
    };
    // A layout slower than its helpers (they never ask whether a row shows), so that they
    // are ahead of it and it takes what they made.
    for (Section& s : r.sections)
        s.detail.visible = [](const Context&) {
            std::this_thread::sleep_for(std::chrono::microseconds(60));
            return true;
        };
    Data d = testdata::paymentsData(table(1500, 0));
    d.tables.insert(QStringLiteral("OUTRA"), table(700, 4));
    // Each on a thread of its own, whose measures start empty: what this thread measured
    // before would spare the layout asking the helpers.
    const auto laidOut = [&](int threads) {
        QStringList pages;
        std::thread([&] { pages = dump(layout(r, d, threads)); }).join();
        return pages;
    };
    const QStringList alone = laidOut(0);
    ASSERT_GT(alone.size(), 10000);
    for (int threads : {1, 2, 3}) EXPECT_TRUE(laidOut(threads) == alone) << threads;

    r.sections.back().detail.addText(QRectF(0, 0, 10, 4), field(QStringLiteral("NAO_HA")));
    for (int threads : {0, 2}) {
        try {
            layout(r, d, threads);
            ADD_FAILURE() << threads;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O relatório usa o campo \"NAO_HA\", que os dados não têm.")) << threads;
        }
    }
}
