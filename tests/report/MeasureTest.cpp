// Lines of text as the report engine measures, breaks and draws them.
#include "platform/report/Measure.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextLayout>

using namespace report;

namespace {

constexpr double kDotsPerMm = 300 / 25.4;

QImage blank()
{
    QImage image(900, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The line drawn by the engine at (2 mm, 1 mm), left-aligned.
QImage drawn(const QString& text, const QFont& f)
{
    QImage image = blank();
    QPainter p(&image);
    p.setWorldTransform(detail::textTransform(QTransform(), kDotsPerMm));
    detail::drawLine(p, QRectF(2, 1, 70, 3), Qt::AlignLeft | Qt::AlignVCenter, text, f);
    return image;
}

}  // namespace

// A line drawn from the glyphs kept since it was measured lands where the text layout itself
// draws it, in every style.
TEST(ReportMeasure, DrawnLineIsTheTextLayoutsOwn)
{
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        Style s;
        s.bold = bold;
        s.italic = italic;
        const QFont f = detail::font(s);
        const QString text = QStringLiteral("Fulano de Tál, AV. 1.234,56 fiança (Wyatt) T.Y.");
        detail::textWidth(text, f);  // measured first, as the layout does

        QImage expected = blank();
        {
            QPainter p(&expected);
            p.setWorldTransform(detail::textTransform(QTransform(), kDotsPerMm));
            // As the engine lays a line out: at 1200 dpi, design metrics, no wrapping.
            QImage reference(1, 1, QImage::Format_RGB32);
            reference.setDotsPerMeterX(qRound(1200 / 0.0254));
            reference.setDotsPerMeterY(qRound(1200 / 0.0254));
            QTextLayout atReference(text, f, &reference);
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            option.setUseDesignMetrics(true);
            atReference.setTextOption(option);
            atReference.beginLayout();
            QTextLine line = atReference.createLine();
            line.setLineWidth(1e6);
            atReference.endLayout();
            const double dotsPerMm = 1200 / 25.4;
            atReference.draw(&p, QPointF(2 * dotsPerMm, 1 * dotsPerMm + (3 * dotsPerMm - line.height()) / 2));
        }
        for (int time = 1; time <= 3; ++time) EXPECT_EQ(drawn(text, f), expected) << bold << italic << time;  // from its glyphs the third time
    }
}

// The engine keeps the lines it shaped lately, and lets the oldest go: a long report draws
// lines it shaped long before, among a stream of new ones, and each comes out as at first.
TEST(ReportMeasure, LinesDrawnAgainLongAfterAreTheSame)
{
    const QFont f = detail::font(Style());
    const auto text = [](int i) { return QStringLiteral("Credor número %1").arg(i); };
    constexpr int kLines = 20000;
    std::vector<double> widths;
    QImage image = blank();
    QPainter p(&image);
    p.setWorldTransform(detail::textTransform(QTransform(), kDotsPerMm));
    for (int i = 0; i < kLines; ++i) {
        widths.push_back(detail::textWidth(text(i), f));
        detail::drawLine(p, QRectF(2, 1, 70, 3), Qt::AlignLeft, text(i), f);
        for (int later : {1000, 2500, 4000, 5500, 7000}) {  // lines of earlier pages
            if (i < later) continue;
            detail::drawLine(p, QRectF(2, 1, 70, 3), Qt::AlignLeft, text(i - later), f);
            ASSERT_EQ(detail::textWidth(text(i - later), f), widths[static_cast<size_t>(i - later)]) << i;
        }
    }
    p.end();
    EXPECT_EQ(drawn(text(0), f), drawn(text(0), f));
}

// A paragraph breaks into the lines the line breaker makes of it, also when it fits whole
// (trailing blanks dropped, leading ones kept).
TEST(ReportMeasure, WrapKeepsTheLineBreakersLines)
{
    const QFont f = detail::font(Style());
    const QString longText = QStringLiteral("Pagamento de diárias ao servidor em viagem à capital para reunião no tribunal");
    struct Case {
        QString text;
        double width;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Diárias   "), 50, {QStringLiteral("Diárias")}},
        {QStringLiteral("   recuo"), 50, {QStringLiteral("   recuo")}},
        {QStringLiteral("um\ndois\r\n\ntrês"), 50, {QStringLiteral("um"), QStringLiteral("dois"), QString(), QStringLiteral("três")}},
        {longText, 200, {longText}},
        {longText, 60, {QStringLiteral("Pagamento de diárias ao servidor em"), QStringLiteral("viagem à capital para reunião no tribunal")}},
        {QStringLiteral("a\tb"), 50, {QStringLiteral("a\tb")}},
        {longText, 45, {QStringLiteral("Pagamento de diárias ao"), QStringLiteral("servidor em viagem à capital"), QStringLiteral("para reunião no tribunal")}},  // the same paragraph at another width breaks anew
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::wrap(c.text, f, c.width).join(u'|').toStdString(), c.lines.join(u'|').toStdString()) << c.width;
}
