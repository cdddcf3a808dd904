/*
 * Checks laid-out report documents for text that overflows its box or the page's body, pulls out
 * their text, and prepares installations with worst-case header values. textsThatDoNotFit measures
 * each laid-out line with the report's font and room functions, checks item and line rectangles
 * against the body, and adds the problems the document recorded itself. expectFits turns each
 * problem into a gtest failure. The other helpers fill header fields with eighty-character values,
 * name a folder for output, and read PDFs back through pdftotext.
 */
#include "tests/support/ReportFit.h"

#include "platform/report/Measure.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

// A tolerance for rounding: a width that exceeds the room by less than a twentieth of a millimetre
// still passes.
constexpr double kEps = 0.05;  // mm

// A text of exactly 80 characters made of the words given, repeated.
QString of80(const QString& words)
{
    // Repeats the words with single spaces until the text reaches at least 80 characters, then
    // cuts it.
    QString t = words;
    while (t.size() < 80) t += u' ' + words;
    t = t.left(80);
    // A cut that ends on a space gets a letter there instead, so the text ends in a visible
    // character and is still 80 long.
    if (t.back() == u' ') t.back() = u'X';
    return t;
}

}  // namespace

QStringList textsThatDoNotFit(const report::Document& doc)
{
    using namespace report;
    QStringList out;
    const QSizeF paper = doc.page.paperSize();
    const QMarginsF& m = doc.page.margins;
    // The body is the paper less its margins, in the same units as the item rectangles and the
    // messages.
    const QRectF body(m.left(), m.top(), paper.width() - m.left() - m.right(), paper.height() - m.top() - m.bottom());
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& item : doc.pages[static_cast<size_t>(p)].items) {
            // Only text items with laid-out lines are measured; the others have nothing to
            // overflow.
            if (item.kind != PageItem::Kind::Text || item.lines.isEmpty()) continue;
            const QString where = QStringLiteral("page %1, \"%2\"").arg(p + 1).arg(item.text().simplified());
            const QFont f = detail::font(item.style());
            // Lines are measured against the room the style leaves in the box's width, not against
            // the raw width.
            const double room = detail::textRoom(item.style(), item.rect.width());
            for (const QString& line : item.lines) {
                const double w = detail::textWidth(line, f);
                if (w > room + kEps)
                    out << QStringLiteral("%1: \"%2\" is %3 mm wide in a box of %4 mm").arg(where, line).arg(w, 0, 'f', 1).arg(item.rect.width(), 0, 'f', 1);
            }
            // The box's horizontal edges are checked once for each item, whatever its lines
            // measure.
            if (item.rect.left() < body.left() - kEps || item.rect.right() > body.right() + kEps)
                out << QStringLiteral("%1: its box (%2 to %3 mm) leaves the page's body").arg(where).arg(item.rect.left()).arg(item.rect.right());
            // Only the first line found off the body is reported for an item, so a long
            // overflowing block gives one message.
            for (int i = 0; i < item.lines.size(); ++i) {
                const QRectF r = item.lineRect(i);
                if (r.top() < body.top() - kEps || r.bottom() > body.bottom() + kEps) {
                    out << QStringLiteral("%1: line %2 is off the page's body").arg(where).arg(i + 1);
                    break;
                }
            }
        }
    }
    // Problems the document itself recorded come after the measured ones, each marked "reported".
    for (const Unfit& u : doc.unfit) out << QStringLiteral("reported: ") + u.message();
    return out;
}

void expectFits(const report::Document& doc)
{
    for (const QString& problem : textsThatDoNotFit(doc)) ADD_FAILURE() << doc.name.toStdString() << ": " << problem.toStdString();
}

QString textOfPages(const report::Document& doc)
{
    QStringList all;
    for (const report::Page& p : doc.pages)
        for (const report::PageItem& item : p.items)
            if (item.kind == report::PageItem::Kind::Text && !item.lines.isEmpty()) all << item.lines.join(u' ');
    return all.join(u' ').simplified();
}

QMap<QString, QString> headerOf80Characters(const TestInstall& inst)
{
    // The columns are widened before the update below, so they can hold the 80-character values
    // written there.
    inst.execYear(QStringLiteral("ALTER TABLE CADCLI ALTER CID TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER CONN TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER CON TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER PREN TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER PRE TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER TESN TYPE VARCHAR(80);\n"
                                 "ALTER TABLE CADCLI ALTER TES TYPE VARCHAR(80);\n"));
    const QMap<QString, QString> v{
        {QStringLiteral("Nome"), of80(QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA DOS SERVIDORES DE SÃO JOSÉ DO BELMONTE WWM"))},
        {QStringLiteral("cidade"), of80(QStringLiteral("SÃO LOURENÇO DA MATA MWMW"))},
        {QStringLiteral("nome1"), of80(QStringLiteral("MARIA DAS GRAÇAS WANDERLEY DE ALBUQUERQUE"))},
        {QStringLiteral("cargo1"), of80(QStringLiteral("CONTADORA RESPONSÁVEL CRC-PE 012345/O-8"))},
        {QStringLiteral("nome2"), of80(QStringLiteral("WALDEMAR MONTENEGRO CAVALCANTI DE MENDONÇA"))},
        {QStringLiteral("cargo2"), of80(QStringLiteral("PREFEITO MUNICIPAL EM EXERCÍCIO"))},
        {QStringLiteral("nome3"), of80(QStringLiteral("MÔNICA WANDERLEY BRANDÃO"))},
        {QStringLiteral("cargo3"), of80(QStringLiteral("SECRETÁRIA DE FINANÇAS E TESOUREIRA"))},
    };
    fb::Database db(inst.yearParams());
    fb::Transaction tr = db.startTransaction();
    // CLNT1 takes the entity's name. The same map is returned, so tests can look for exactly the
    // text written.
    tr.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?, CID = ?, CONN = ?, CON = ?, PREN = ?, PRE = ?, TESN = ?, TES = ?"),
               {v["Nome"], v["cidade"], v["nome1"], v["cargo1"], v["nome2"], v["cargo2"], v["nome3"], v["cargo3"]});
    // Committed before returning, so a report run afterwards in another connection reads the new
    // values.
    tr.commit();
    return v;
}

QString reportOutputDir()
{
    QDir dir(QCoreApplication::applicationDirPath());
    // mkpath leaves an existing folder as it is, so files from earlier runs stay in it.
    dir.mkpath(QStringLiteral("report-out"));
    return dir.filePath(QStringLiteral("report-out"));
}

QString pdfText(const QString& pdf, bool layout)
{
    QProcess p;
    QStringList args;
    // "-layout" keeps text at its place on the page, so columns stay side by side in the output.
    if (layout) args << QStringLiteral("-layout");
    // "-" as the output file sends the text to standard output, which is read below.
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    // Returns whatever pdftotext wrote to standard output within the 60-second wait.
    return QString::fromUtf8(p.readAllStandardOutput());
}
