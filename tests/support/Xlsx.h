/*
 * Parses an .xlsx with regular expressions over its XML parts, not with an XML parser. read gets
 * each part through testzip::member and builds the shared-string table and the style table first.
 * It then walks sheet1's cells, column widths, merged ranges and page setup, and reads the
 * print-titles name from the workbook. The patterns expect the attribute order and quoting the
 * program's writer produces: r first on a cell, numFmtId directly before fontId on an xf. position
 * and reference convert between "B3" and a zero-based column with a one-based row.
 */
#pragma once
// Reads back the first sheet of an .xlsx the program wrote: its cells (numbers and texts),
// its column widths and its merged ranges. Enough to check what a spreadsheet holds.
//
//   const xlsx::Sheet s = xlsx::read(path);
//   EXPECT_TRUE(s.at("D49").isNumber);
//   EXPECT_DOUBLE_EQ(s.at("D49").number, 27577766.16);

#include "tests/support/Zip.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace xlsx {

struct Cell {
    bool isNumber = false;
    double number = 0;
    QString text;    // a text cell's text
    QString format;  // its number format's code ("dd/mm/yyyy"); empty for the general one
    bool bold = false;
};

struct Sheet {
    QMap<QString, Cell> cells;   // by reference ("A1")
    QMap<int, double> widths;    // by column, from 0
    QStringList merged;          // "B1:F1"
    QString printTitles;         // the rows repeated on every printed page ("$1:$5")
    QString pageSetup;           // the <pageSetup .../> element

    // A missing reference gives a default Cell: not a number, with empty text, no format and no
    // bold.
    Cell at(const QString& ref) const { return cells.value(ref); }
    bool has(const QString& ref) const { return cells.contains(ref); }
    // The references of the cells holding exactly this text.
    QStringList find(const QString& text) const
    {
        QStringList out;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (!it->isNumber && it->text == text) out << it.key();
        return out;
    }
};

// The column (from 0) and the row (from 1) of a reference.
inline std::pair<int, int> position(const QString& ref)
{
    int col = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    return {col - 1, ref.mid(i).toInt()};
}

inline QString reference(int column, int row)
{
    QString letters;
    // This is the inverse of position. For column 27, c=28 gives 'A'+27%26 = "B", then c=27/26=1
    // gives "A", so the result is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

inline QString unescaped(QString s)
{
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and is not unescaped a second time
    // into "<".
    return s.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

inline Sheet read(const QString& path)
{
    Sheet s;
    QStringList strings;
    const QString shared = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/sharedStrings.xml")));
    static const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression t(QStringLiteral("<t[^>]*>(.*?)</t>"), QRegularExpression::DotMatchesEverythingOption);
    // The text of each <si> item is all of its <t> runs joined, so a rich-text string in several
    // runs becomes one string. The list index is the shared-string index that a cell's <v> holds.
    for (auto it = si.globalMatch(shared); it.hasNext();) {
        QString text;
        for (auto jt = t.globalMatch(it.next().captured(1)); jt.hasNext();) text += unescaped(jt.next().captured(1));
        strings << text;
    }
    const QString sheet = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Captures the reference, the attributes up to the first ">" or "/", and the content when the
    // element is not self-closing.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>/]*)(?:/>|>(.*?)</c>)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    // The styles of the cells: each one's number format and bold.
    const QString styles = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/styles.xml")));
    // Id 14 is a built-in date format that styles.xml need not list, so it is seeded here. Other
    // built-in ids that are not listed map to an empty code through value().
    QMap<int, QString> codes{{14, QStringLiteral("mm-dd-yy")}};
    static const QRegularExpression numFmt(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
    for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
        const auto m = it.next();
        codes.insert(m.captured(1).toInt(), unescaped(m.captured(2)));
    }
    QList<bool> fontBold;
    static const QRegularExpression font(QStringLiteral("<font>(.*?)</font>|<font/>"), QRegularExpression::DotMatchesEverythingOption);
    // Only fonts inside <fonts> are counted, so their positions match the fontId indices the xf
    // entries use. A font is bold when its body holds <b/>.
    const QString fonts = QRegularExpression(QStringLiteral("<fonts[^>]*>(.*?)</fonts>"), QRegularExpression::DotMatchesEverythingOption)
                              .match(styles)
                              .captured(1);
    for (auto it = font.globalMatch(fonts); it.hasNext();) fontBold << it.next().captured(1).contains(QStringLiteral("<b/>"));
    QList<std::pair<QString, bool>> xfs;
    // Only the <cellXfs> list is read, in order, so a position in xfs is the s attribute of a
    // cell.
    const QString cellXfs = QRegularExpression(QStringLiteral("<cellXfs[^>]*>(.*?)</cellXfs>"), QRegularExpression::DotMatchesEverythingOption)
                                .match(styles)
                                .captured(1);
    static const QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\" fontId=\"(\\d+)\""));
    for (auto it = xf.globalMatch(cellXfs); it.hasNext();) {
        const auto m = it.next();
        xfs << std::make_pair(codes.value(m.captured(1).toInt()), fontBold.value(m.captured(2).toInt()));
    }
    static const QRegularExpression estilo(QStringLiteral("s=\"(\\d+)\""));
    static const QRegularExpression inlineStr(QStringLiteral("<is>(.*?)</is>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        Cell c;
        // A cell without s keeps an empty format and no bold. An s past the end of xfs gives the
        // same, through value().
        if (const auto e = estilo.match(m.captured(2)); e.hasMatch()) {
            c.format = xfs.value(e.captured(1).toInt()).first;
            c.bold = xfs.value(e.captured(1).toInt()).second;
        }
        if (m.captured(2).contains(QStringLiteral("t=\"inlineStr\""))) {
            // A text written row by row, in the cell itself.
            for (auto jt = t.globalMatch(inlineStr.match(m.captured(3)).captured(1)); jt.hasNext();) c.text += unescaped(jt.next().captured(1));
            s.cells.insert(m.captured(1), c);
            continue;
        }
        const auto value = v.match(m.captured(3));
        // A cell with neither an inline string nor a <v>, such as a styled empty cell, is left out
        // of cells, so has() is false for it.
        if (!value.hasMatch()) continue;
        // t="s" marks a shared-string index. Every other cell with a <v> is stored as a number.
        if (m.captured(2).contains(QStringLiteral("t=\"s\""))) {
            c.text = strings.value(value.captured(1).toInt());
        } else {
            c.isNumber = true;
            c.number = value.captured(1).toDouble();
        }
        s.cells.insert(m.captured(1), c);
    }
    static const QRegularExpression col(QStringLiteral("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\""));
    for (auto it = col.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        // A <col> covers columns min to max, counted from 1, and each is stored from 0. So min="2"
        // max="3" width="10" sets widths[1] and widths[2] to 10.
        for (int c = m.captured(1).toInt(); c <= m.captured(2).toInt(); ++c) s.widths.insert(c - 1, m.captured(3).toDouble());
    }
    static const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([^\"]+)\""));
    for (auto it = merge.globalMatch(sheet); it.hasNext();) s.merged << it.next().captured(1);
    // The whole element is kept, for tests to search for its attributes. It is empty when the
    // sheet has none.
    s.pageSetup = QRegularExpression(QStringLiteral("<pageSetup[^>]*/>")).match(sheet).captured(0);
    const QString book = QString::fromUtf8(testzip::member(path, QStringLiteral("xl/workbook.xml")));
    // The defined name's text looks like "Sheet!$1:$5", and what follows the "!" up to the next
    // "<" is kept. It is empty when the workbook has no print-titles name.
    s.printTitles = QRegularExpression(QStringLiteral("Print_Titles[^>]*>[^!<]*!([^<]*)<")).match(book).captured(1);
    return s;
}

}  // namespace xlsx
