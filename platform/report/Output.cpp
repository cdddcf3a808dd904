#include "platform/report/Output.h"

#include "platform/file/WholeFile.h"
#include "platform/report/Ahead.h"
#include "platform/report/Errors.h"
#include "platform/report/Paint.h"
#include "platform/report/XlsxBook.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace report {

namespace {

QString cannotWrite(const QString& path, const QString& reason = {})
{
    QString m = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty()) m += u'\n' + reason;
    return m;
}

// The PDF writer hands its file a few dozen small pieces a page: they go to the file in
// blocks. A failed block fails the writes after it; the file reports it (check()).
class Blocks : public QIODevice {
public:
    explicit Blocks(wholefile::WholeFile& file) : m_file(file)
    {
        m_block.reserve(kBlock);
        open(QIODevice::WriteOnly);
    }
    // What waits goes to the file.
    void drain()
    {
        if (!m_block.isEmpty() && m_file.write(m_block) != m_block.size()) m_failed = true;
        m_block.resize(0);  // its room kept for the next block
    }
    bool seek(qint64 pos) override
    {
        drain();
        return !m_failed && m_file.seek(pos) && QIODevice::seek(pos);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_failed) return -1;
        m_block.append(data, size);
        if (m_block.size() >= kBlock) drain();
        return m_failed ? -1 : size;
    }

private:
    static constexpr qsizetype kBlock = 1 << 18;
    wholefile::WholeFile& m_file;
    QByteArray m_block;
    bool m_failed = false;
};

}  // namespace

void writeFile(const QString& path, const QByteArray& bytes)
{
    try {
        wholefile::write(path, bytes);
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

std::optional<FileFormat> formatForPath(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"pdf") return FileFormat::Pdf;
    if (ext == u"png") return FileFormat::Png;
    if (ext == u"jpg" || ext == u"jpeg") return FileFormat::Jpeg;
    if (ext == u"txt") return FileFormat::Text;
    if (ext == u"xlsx") return FileFormat::Xlsx;
    return std::nullopt;
}

// ---------------------------------------------------------------- PDF

void writePdf(const Document& doc, const QString& path)
{
    constexpr int kDpi = 600;
    // Each page goes to the temporary file as it is painted: the memory holds one page's
    // drawing, not the whole document's.
    try {
        wholefile::WholeFile file(path);
        Blocks blocks(file);
        {
            QPdfWriter writer(&blocks);
            writer.setResolution(kDpi);
            writer.setPageSize(QPageSize(doc.page.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
            writer.setPageOrientation(doc.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            writer.setTitle(doc.name);
            writer.setCreator(QStringLiteral("mirov"));
            QPainter painter;
            if (!painter.begin(&writer)) throw Error(cannotWrite(path));
            // The next pages' texts are shaped on another thread while this one draws a page
            // and the writer compresses the one before.
            Ahead<ShapedPage> shaped(doc.pageCount(), [&doc](int i) { return shapePage(doc.pages[static_cast<size_t>(i)]); });
            for (int i = 0; i < doc.pageCount(); ++i) {
                if (i > 0) writer.newPage();
                const ShapedPage page = shaped.take();
                paintPage(painter, doc.pages[static_cast<size_t>(i)], kDpi / 25.4, &page);
            }
            painter.end();
        }
        blocks.drain();
        file.check();
        file.install();
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

// ---------------------------------------------------------------- images

QStringList writeImages(const Document& doc, const QString& path, FileFormat format, double dpi)
{
    const char* kind = format == FileFormat::Jpeg ? "JPEG" : "PNG";
    const QFileInfo info(path);
    const int n = doc.pageCount();
    const int width = static_cast<int>(QString::number(n).size());
    QStringList targets;
    for (int i = 0; i < n; ++i)
        targets << (n == 1 ? path
                           : info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName(), QString::number(i + 1).rightJustified(width, u'0'), info.suffix())));
    // The set is written whole or not at all: every page to a temporary file of its own, then
    // all of them take their names together. Each image is made in memory, so that the image
    // libraries never meet a disk that refuses bytes (they would say so on the terminal, in
    // English): the disk's refusal comes from the file, in Portuguese.
    const auto nenhuma = [n](const QString& m) {
        return n > 1 ? m + QStringLiteral("\nNenhuma das %1 páginas do relatório foi gravada.").arg(n) : m;
    };
    std::vector<std::unique_ptr<wholefile::WholeFile>> files;
    try {
        for (int i = 0; i < n; ++i) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!renderPage(doc, i, dpi).save(&buffer, kind, format == FileFormat::Jpeg ? 90 : -1))
                throw Error(nenhuma(cannotWrite(targets[i], QStringLiteral("Falha ao gerar a imagem da página %1.").arg(i + 1))));
            files.push_back(std::make_unique<wholefile::WholeFile>(targets[i]));
            files.back()->writeAll(bytes);
            files.back()->finish();
        }
        std::vector<wholefile::WholeFile*> set;
        for (const auto& f : files) set.push_back(f.get());
        wholefile::installAll(set);
    } catch (const wholefile::Error& e) {
        throw Error(nenhuma(e.message()));
    }
    return targets;
}

// ---------------------------------------------------------------- the report's rows and columns

namespace {

// One value of a row: a text of a band, in the columns its box covers.
struct Cell {
    const PageItem* item = nullptr;
    int first = 0, last = 0;  // columns; the value sits in `last` when right-aligned, else in `first`
    Qt::Alignment align;      // horizontal
    bool number = false;      // an amount or a date, written as a number
    QString text;             // whole, formatted
    int indent = 0;

    bool right() const { return align & Qt::AlignRight; }
    bool centred() const { return align & Qt::AlignHCenter; }
    int anchor() const { return right() ? last : first; }
    QStringList lines() const { return text.split(u'\n'); }
    // The width of its widest line in characters.
    qsizetype textLength() const
    {
        qsizetype n = 0;
        for (const QString& l : lines()) n = std::max(n, l.size());
        return n;
    }
    // The same with its indentation as the text output prints it (a blank a level).
    qsizetype length() const { return textLength() + indent; }
};

using Row = std::vector<Cell>;

struct Grid {
    std::vector<double> stops;  // left edges of the columns, mm from the paper's edge
    double right = 0;           // the body's right edge
    std::vector<Row> rows;
    int headerRows = 0;         // the rows on top that a printed page repeats

    int columns() const
    {
        int n = static_cast<int>(stops.size());
        for (const Row& r : rows)
            for (const Cell& c : r) n = std::max(n, c.last + 1);
        return n;
    }
    double widthMm(int column) const
    {
        const auto c = static_cast<size_t>(column);
        if (c >= stops.size()) return 10;
        return (c + 1 < stops.size() ? stops[c + 1] : right) - stops[c];
    }
};

bool numericCell(const PageItem& item)
{
    const auto kind = item.format().kind();
    if (kind == Format::Kind::Custom || item.whole.isEmpty()) return false;
    if (std::holds_alternative<Decimal>(item.value) || std::holds_alternative<qint64>(item.value))
        return kind == Format::Kind::Plain || kind == Format::Kind::Number || kind == Format::Kind::Integer;
    if (std::holds_alternative<QDate>(item.value) || std::holds_alternative<QDateTime>(item.value))
        return kind == Format::Kind::Plain || kind == Format::Kind::Date || kind == Format::Kind::DateTime;
    return false;
}

bool exported(const PlacedBand& b)
{
    return b.kind != BandKind::PageFooter && !b.repeated && !(b.kind == BandKind::PageHeader && b.page > 0);
}

// The column a box starting at x starts in (a millimetre before a column's edge counts as on it).
int columnOf(const std::vector<double>& stops, double x)
{
    int c = 0;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] <= x + 1.0) c = static_cast<int>(i);
    return c;
}

// The column a box ending at x ends in (a millimetre past a column's edge counts as on it).
int columnEndingAt(const std::vector<double>& stops, double x)
{
    int c = 0;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] < x - 1.0) c = static_cast<int>(i);
    return c;
}

// Left edges of the columns: the report's own, or where the narrower texts start.
std::vector<double> columnStops(const Document& doc, const std::vector<std::vector<const PageItem*>>& bands)
{
    const double left = doc.page.margins.left();
    std::vector<double> stops = doc.columns;
    if (stops.empty()) {
        const double wide = doc.page.bodyWidth() * 0.6;
        for (const auto& items : bands)
            for (const PageItem* item : items)
                if (item->rect.width() < wide) stops.push_back(std::round(item->rect.left() * 2) / 2);
    }
    stops.push_back(left);
    std::sort(stops.begin(), stops.end());
    std::vector<double> merged;
    for (double s : stops)
        if (merged.empty() || s - merged.back() > 2.0) merged.push_back(s);
    return merged;
}

// Two values of a row that would share a column: a right-aligned one starts later, else the
// one whose box starts first ends sooner, else the later one moves right.
void separate(Row& row)
{
    std::stable_sort(row.begin(), row.end(), [](const Cell& a, const Cell& b) { return a.first < b.first; });
    for (size_t i = 0; i < row.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            Cell& a = row[j];
            Cell& b = row[i];
            if (a.last < b.first) continue;
            if (b.right() && b.last > a.last) {
                b.first = a.last + 1;
            } else if (!a.right() && a.first < b.first) {
                a.last = b.first - 1;
            } else {
                b.first = a.last + 1;
                b.last = std::max(b.last, b.first);
            }
        }
    }
}

// The texts of the bands as printed, a row per line of each band, their values whole.
Grid tabulate(const Document& doc)
{
    // The texts of each occurrence of a band, its parts on several pages together, each
    // element once.
    std::vector<std::vector<const PageItem*>> byBand(doc.bands.size());
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && item.band >= 0 && !item.pageTokens) byBand[static_cast<size_t>(item.band)].push_back(&item);
    std::vector<std::vector<const PageItem*>> occurrences;
    std::vector<const PlacedBand*> kinds;
    std::map<int, size_t> seen;  // occurrence -> index in `occurrences`
    for (size_t b = 0; b < doc.bands.size(); ++b) {
        const PlacedBand& pb = doc.bands[b];
        if (!exported(pb)) continue;
        auto [it, isNew] = seen.emplace(pb.occurrence, occurrences.size());
        if (isNew) {
            occurrences.emplace_back();
            kinds.push_back(&pb);
        }
        auto& items = occurrences[it->second];
        for (const PageItem* item : byBand[b]) {
            const bool again = std::any_of(items.begin(), items.end(), [&](const PageItem* i) { return i->element == item->element; });
            if (!again) items.push_back(item);
        }
    }

    Grid g;
    g.stops = columnStops(doc, occurrences);
    g.right = doc.page.margins.left() + doc.page.bodyWidth();
    int firstColumnHeaderEnd = -1;
    int pageHeaderEnd = 0;
    bool onlyHeadersSoFar = true;
    for (size_t o = 0; o < occurrences.size(); ++o) {
        auto items = occurrences[o];
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) { return a->designTop < b->designTop; });
        for (size_t i = 0; i < items.size();) {
            size_t j = i;
            while (j < items.size() && items[j]->designTop < items[i]->designTop + 1.0) ++j;
            Row row;
            for (size_t k = i; k < j; ++k) {
                const PageItem& item = *items[k];
                Cell c;
                c.item = &item;
                c.first = columnOf(g.stops, item.rect.left());
                c.last = std::max(c.first, columnEndingAt(g.stops, item.rect.right()));
                c.align = item.style().align & Qt::AlignHorizontal_Mask;
                c.number = numericCell(item);
                c.text = item.whole;
                c.indent = item.indent;
                if (!c.right() && !c.centred() && !c.number) c.align = Qt::AlignLeft;
                row.push_back(std::move(c));
            }
            separate(row);
            g.rows.push_back(std::move(row));
            i = j;
        }
        // The rows the printed pages repeat: the page header, and the title and the first
        // column captions when they come right under it.
        const BandKind kind = kinds[o]->kind;
        if (kind == BandKind::PageHeader) pageHeaderEnd = static_cast<int>(g.rows.size());
        if (onlyHeadersSoFar && kind == BandKind::ColumnHeader && firstColumnHeaderEnd < 0) firstColumnHeaderEnd = static_cast<int>(g.rows.size());
        if (kind != BandKind::PageHeader && kind != BandKind::Title && kind != BandKind::ColumnHeader) onlyHeadersSoFar = false;
    }
    g.headerRows = std::max(pageHeaderEnd, firstColumnHeaderEnd);
    return g;
}

}  // namespace

// ---------------------------------------------------------------- text

QString plainText(const Document& doc)
{
    const Grid g = tabulate(doc);
    const int n = g.columns();

    // Each column as wide as its widest value of one column; a value over several columns
    // with another to its right widens the last of them, so that what follows stays in line.
    std::vector<qsizetype> width(static_cast<size_t>(n), 0);
    for (const Row& row : g.rows)
        for (const Cell& c : row)
            if (c.first == c.last) width[static_cast<size_t>(c.first)] = std::max(width[static_cast<size_t>(c.first)], c.length());
    const auto spanWidth = [&](const Cell& c) {
        qsizetype w = 0;
        for (int k = c.first; k <= c.last; ++k) w += width[static_cast<size_t>(k)] + (k > c.first ? 1 : 0);
        return w;
    };
    for (const Row& row : g.rows)
        for (size_t i = 0; i + 1 < row.size(); ++i)
            if (row[i].first != row[i].last && spanWidth(row[i]) < row[i].length())
                width[static_cast<size_t>(row[i].last)] += row[i].length() - spanWidth(row[i]);
    std::vector<qsizetype> start(static_cast<size_t>(n), 0);
    for (int k = 1; k < n; ++k) start[static_cast<size_t>(k)] = start[static_cast<size_t>(k) - 1] + width[static_cast<size_t>(k) - 1] + 1;

    QStringList out;
    for (const Row& row : g.rows) {
        qsizetype height = 1;
        for (const Cell& c : row) height = std::max(height, c.lines().size());
        for (qsizetype k = 0; k < height; ++k) {
            QString line;
            for (const Cell& c : row) {
                const QStringList lines = c.lines();
                if (k >= lines.size() || lines[k].isEmpty()) continue;
                const QString t = QString(c.indent, u' ') + lines[k];
                const qsizetype left = start[static_cast<size_t>(c.first)];
                const qsizetype end = start[static_cast<size_t>(c.last)] + width[static_cast<size_t>(c.last)];
                qsizetype at = left;
                if (c.right())
                    at = end - t.size();
                else if (c.centred())
                    at = left + (end - left - t.size()) / 2;
                at = std::max({at, qsizetype(0), line.isEmpty() ? qsizetype(0) : line.size() + 1});
                line += QString(at - line.size(), u' ') + t;
            }
            out << line;
        }
    }
    return out.join(u'\n') + u'\n';
}

void writeText(const Document& doc, const QString& path)
{
    writeFile(path, plainText(doc).toUtf8());
}

// ---------------------------------------------------------------- spreadsheet

namespace {

QString numberFormatOf(const PageItem& item)
{
    QString f = item.format().spreadsheetFormat();
    if (!f.isEmpty()) return f;
    if (const auto* d = std::get_if<Decimal>(&item.value))
        return d->scale() > 0 ? QStringLiteral("#,##0.") + QString(d->scale(), u'0') : QStringLiteral("#,##0");
    if (std::holds_alternative<QDate>(item.value)) return QStringLiteral("dd/mm/yyyy");
    if (std::holds_alternative<QDateTime>(item.value)) return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    return {};
}

QString sheetName(const QString& name)
{
    QString s = name;
    for (QChar c : QStringLiteral("[]:*?/\\")) s.remove(c);
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Relatório") : s;
}

// How wide a column must be (in the spreadsheet's character widths) to show the value whole.
double spreadsheetWidth(const Cell& c)
{
    const double chars = static_cast<double>(c.textLength()) + 3.0 * c.indent;  // an indent level is about three characters
    return (c.item->style().bold ? chars * 1.1 : chars) + 2;
}

void writeNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Value& value, lxw_format* f)
{
    if (const auto* d = std::get_if<Decimal>(&value)) {
        worksheet_write_number(sheet, row, column, d->toDouble(), f);
    } else if (const auto* i = std::get_if<qint64>(&value)) {
        worksheet_write_number(sheet, row, column, static_cast<double>(*i), f);
    } else {
        QDateTime dt;
        if (const auto* date = std::get_if<QDate>(&value))
            dt = QDateTime(*date, QTime(0, 0));
        else
            dt = std::get<QDateTime>(value);
        lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                          static_cast<double>(dt.time().second())};
        worksheet_write_datetime(sheet, row, column, &when, f);
    }
}

void makeWorkbook(const Document& doc, const Grid& g, const QString& path)
{
    xlsx::Book wb(path);
    lxw_worksheet* sheet = wb.addSheet(sheetName(doc.name));

    // Each column as wide as its part of the page, and at least as wide as its widest value
    // (texts up to a limit: a longer one goes on over the empty cells to its right).
    const int n = g.columns();
    std::vector<double> width(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) width[static_cast<size_t>(c)] = std::max(g.widthMm(c) / 1.9, 4.0);
    for (const Row& row : g.rows)
        for (const Cell& c : row)
            if (c.first == c.last && !c.text.isEmpty())
                width[static_cast<size_t>(c.first)] = std::max(width[static_cast<size_t>(c.first)], c.number ? spreadsheetWidth(c) : std::min(spreadsheetWidth(c), 100.0));
    for (int c = 0; c < n; ++c) worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width[static_cast<size_t>(c)], nullptr);

    for (size_t r = 0; r < g.rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        qsizetype lines = 1;
        for (const Cell& c : g.rows[r]) {
            if (c.text.isEmpty()) continue;
            const PageItem& item = *c.item;
            const bool wrap = !c.number && c.text.contains(u'\n');
            lines = std::max(lines, c.lines().size());
            const bool merge = c.centred() && c.last > c.first;
            lxw_format* f = wb.format(c.number ? numberFormatOf(item) : QString(), item.style().bold, wrap, c.number && !c.centred() ? Qt::Alignment() : c.align, c.indent);
            const auto column = static_cast<lxw_col_t>(merge ? c.first : c.anchor());
            if (merge)
                worksheet_merge_range(sheet, row, static_cast<lxw_col_t>(c.first), row, static_cast<lxw_col_t>(c.last), "", f);
            if (c.number)
                writeNumber(sheet, row, column, item.value, f);
            else
                worksheet_write_string(sheet, row, column, c.text.toUtf8().constData(), f);
        }
        if (lines > 1) worksheet_set_row(sheet, row, 15.0 * static_cast<double>(lines), nullptr);
    }

    // Printed as the report's pages: paper, orientation, margins, the width of one page, the
    // header's rows on every page.
    worksheet_set_paper(sheet, doc.page.paper == Paper::A4 ? 9 : 1);
    if (doc.page.orientation == Orientation::Landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    const QMarginsF& m = doc.page.margins;
    worksheet_set_margins(sheet, m.left() / 25.4, m.right() / 25.4, m.top() / 25.4, m.bottom() / 25.4);
    worksheet_fit_to_pages(sheet, 1, 0);
    if (g.headerRows > 0) worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(g.headerRows - 1));

    wb.install(path);
}

}  // namespace

void writeXlsx(const Document& doc, const QString& path)
{
    makeWorkbook(doc, tabulate(doc), path);
}

// ---------------------------------------------------------------- by extension

QStringList save(const Document& doc, const QString& path)
{
    const auto format = formatForPath(path);
    if (!format)
        throw Error(QStringLiteral("Formato de arquivo não reconhecido: \"%1\".\nUse PDF, PNG, JPEG, TXT ou XLSX.")
                        .arg(QFileInfo(path).fileName()));
    switch (*format) {
    case FileFormat::Pdf:
        writePdf(doc, path);
        return {path};
    case FileFormat::Png:
    case FileFormat::Jpeg:
        return writeImages(doc, path, *format);
    case FileFormat::Text:
        writeText(doc, path);
        return {path};
    case FileFormat::Xlsx:
        writeXlsx(doc, path);
        return {path};
    }
    return {};
}

}  // namespace report
