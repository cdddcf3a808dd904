#include "platform/report/Output.h"

#include "platform/file/WholeFile.h"
#include "platform/report/Errors.h"
#include "platform/report/Paint.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace report {

namespace {

QString cannotWrite(const QString& path, const QString& reason = {})
{
    QString m = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty()) m += u'\n' + reason;
    return m;
}

// Opens a file that replaces `path` only when whole (wholefile::WholeFile).
std::unique_ptr<wholefile::WholeFile> openForWriting(const QString& path)
{
    try {
        return std::make_unique<wholefile::WholeFile>(path);
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

void commit(wholefile::WholeFile& file)
{
    try {
        file.install();
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

// A writer that failed: the disk's reason when a write was refused.
void checkWrites(wholefile::WholeFile& file)
{
    try {
        file.check();
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

}  // namespace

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
    auto file = openForWriting(path);
    {
        QPdfWriter writer(file.get());
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(doc.page.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter));
        writer.setPageOrientation(doc.page.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(doc.name);
        writer.setCreator(QStringLiteral("mirov"));
        QPainter painter;
        if (!painter.begin(&writer)) throw Error(cannotWrite(path));
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) writer.newPage();
            paintPage(painter, doc.pages[static_cast<size_t>(i)], kDpi / 25.4);
        }
        painter.end();
    }
    commit(*file);
}

// ---------------------------------------------------------------- images

QStringList writeImages(const Document& doc, const QString& path, FileFormat format, double dpi)
{
    const char* kind = format == FileFormat::Jpeg ? "JPEG" : "PNG";
    const QFileInfo info(path);
    const int n = doc.pageCount();
    const int width = static_cast<int>(QString::number(n).size());
    QStringList written;
    for (int i = 0; i < n; ++i) {
        const QString target =
            n == 1 ? path
                   : info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName(), QString::number(i + 1).rightJustified(width, u'0'), info.suffix()));
        auto file = openForWriting(target);
        if (!renderPage(doc, i, dpi).save(file.get(), kind, format == FileFormat::Jpeg ? 90 : -1)) {
            checkWrites(*file);
            throw Error(cannotWrite(target, QStringLiteral("Falha ao gerar a imagem da página %1.").arg(i + 1)));
        }
        commit(*file);
        written << target;
    }
    return written;
}

// ---------------------------------------------------------------- text

namespace {

constexpr double kCharWidth = 1.6;  // mm per character of the text rendering

struct Piece {
    double y;
    double left, right;
    Qt::Alignment align;
    QString text;
};

}  // namespace

QString plainText(const Page& page)
{
    std::vector<Piece> pieces;
    double origin = 1e9;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Kind::Text) continue;
        origin = std::min(origin, item.rect.left());
        for (int i = 0; i < item.lines.size(); ++i) {
            if (item.lines[i].isEmpty()) continue;
            const QRectF r = item.lineRect(i);
            pieces.push_back({r.top(), r.left(), r.right(), item.style.align, item.lines[i]});
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.y < b.y; });

    QStringList out;
    double lastY = -1;
    for (size_t i = 0; i < pieces.size();) {
        const double rowY = pieces[i].y;
        size_t j = i;
        while (j < pieces.size() && pieces[j].y < rowY + 1.2) ++j;
        std::vector<Piece> row(pieces.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin() + static_cast<std::ptrdiff_t>(j));
        std::stable_sort(row.begin(), row.end(), [](const Piece& a, const Piece& b) { return a.left < b.left; });
        if (lastY >= 0 && rowY - lastY > 8.0) out << QString();
        QString line;
        for (const Piece& p : row) {
            const auto col = [&](double x) { return static_cast<qsizetype>(std::lround((x - origin) / kCharWidth)); };
            const qsizetype len = p.text.size();
            qsizetype start = col(p.left);
            if (p.align & Qt::AlignRight)
                start = col(p.right) - len;
            else if (p.align & Qt::AlignHCenter)
                start = col((p.left + p.right) / 2) - len / 2;
            start = std::max(start, line.isEmpty() ? qsizetype(0) : line.size() + 1);
            line += QString(start - line.size(), u' ') + p.text;
        }
        out << line;
        lastY = rowY;
        i = j;
    }
    return out.join(u'\n') + u'\n';
}

QString plainText(const Document& doc)
{
    QStringList pages;
    for (const Page& p : doc.pages) pages << plainText(p);
    return pages.join(u'\f');
}

void writeText(const Document& doc, const QString& path)
{
    auto file = openForWriting(path);
    const QByteArray bytes = plainText(doc).toUtf8();
    file->write(bytes);  // a failed write is reported by commit()
    commit(*file);
}

// ---------------------------------------------------------------- spreadsheet

namespace {

// Left edges of the columns, mm from the paper's edge: the report's own, or the edges where
// texts start.
std::vector<double> spreadsheetColumns(const Document& doc, const std::vector<std::vector<const PageItem*>>& rows)
{
    const double left = doc.page.margins.left();
    std::vector<double> stops = doc.columns;
    if (stops.empty()) {
        const double wide = doc.page.bodyWidth() * 0.6;
        for (const auto& row : rows)
            for (const PageItem* item : row)
                if (item->rect.width() < wide) stops.push_back(std::round(item->rect.left() * 2) / 2);
    }
    stops.push_back(left);
    std::sort(stops.begin(), stops.end());
    std::vector<double> merged;
    for (double s : stops)
        if (merged.empty() || s - merged.back() > 2.0) merged.push_back(s);
    return merged;
}

int columnOf(const std::vector<double>& stops, double x)
{
    int c = 0;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] <= x + 1.0) c = static_cast<int>(i);
    return c;
}

bool numericCell(const PageItem& item)
{
    const auto kind = item.format.kind();
    if (kind == Format::Kind::Custom || item.text().isEmpty()) return false;
    if (std::holds_alternative<Decimal>(item.value) || std::holds_alternative<qint64>(item.value))
        return kind == Format::Kind::Plain || kind == Format::Kind::Number || kind == Format::Kind::Integer;
    if (std::holds_alternative<QDate>(item.value) || std::holds_alternative<QDateTime>(item.value))
        return kind == Format::Kind::Plain || kind == Format::Kind::Date || kind == Format::Kind::DateTime;
    return false;
}

QString numberFormatOf(const PageItem& item)
{
    QString f = item.format.spreadsheetFormat();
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

class Workbook {
public:
    explicit Workbook(const QByteArray& path) : m_wb(workbook_new(path.constData())) {}
    ~Workbook()
    {
        if (m_wb) workbook_close(m_wb);
    }
    lxw_workbook* get() const { return m_wb; }
    lxw_error close()
    {
        lxw_error e = workbook_close(m_wb);
        m_wb = nullptr;
        return e;
    }

    lxw_format* format(const QString& numberFormat, bool bold, bool wrap)
    {
        const QString key = numberFormat + (bold ? u'B' : u'-') + (wrap ? u'W' : u'-');
        auto it = m_formats.find(key);
        if (it != m_formats.end()) return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold) format_set_bold(f);
        if (wrap) format_set_text_wrap(f);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        m_formats.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    std::map<QString, lxw_format*> m_formats;
};

}  // namespace

void writeXlsx(const Document& doc, const QString& path)
{
    // Lines of the bands that go to the spreadsheet, in the order they were printed.
    std::vector<std::vector<const PageItem*>> bandItems(doc.bands.size());
    for (const Page& page : doc.pages)
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Kind::Text && !item.lines.isEmpty() && item.band >= 0)
                bandItems[static_cast<size_t>(item.band)].push_back(&item);
    std::vector<std::vector<const PageItem*>> rows;
    for (size_t b = 0; b < doc.bands.size(); ++b) {
        const PlacedBand& pb = doc.bands[b];
        if (pb.kind == BandKind::PageFooter || pb.repeated || (pb.kind == BandKind::PageHeader && pb.page > 0)) continue;
        auto items = bandItems[b];
        std::stable_sort(items.begin(), items.end(), [](const PageItem* x, const PageItem* y) { return x->rect.top() < y->rect.top(); });
        for (size_t i = 0; i < items.size();) {
            size_t j = i;
            while (j < items.size() && items[j]->rect.top() < items[i]->rect.top() + 1.0) ++j;
            rows.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    const std::vector<double> stops = spreadsheetColumns(doc, rows);

    // The library writes the file by its name: it fills the temporary file, which replaces
    // the target only when whole.
    auto file = openForWriting(path);
    {
        Workbook wb(QFile::encodeName(file->temporaryPath()));
        if (!wb.get()) throw Error(cannotWrite(path));
        lxw_worksheet* sheet = workbook_add_worksheet(wb.get(), sheetName(doc.name).toUtf8().constData());
        const double right = doc.page.margins.left() + doc.page.bodyWidth();
        for (size_t c = 0; c < stops.size(); ++c) {
            const double w = (c + 1 < stops.size() ? stops[c + 1] : right) - stops[c];
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::max(w / 1.9, 4.0), nullptr);
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            std::map<int, std::vector<const PageItem*>> cells;
            for (const PageItem* item : rows[r]) cells[columnOf(stops, item->rect.left())].push_back(item);
            for (const auto& [col, items] : cells) {
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(col);
                const PageItem& first = *items.front();
                if (items.size() == 1 && numericCell(first)) {
                    lxw_format* f = wb.format(numberFormatOf(first), first.style.bold, false);
                    if (const auto* d = std::get_if<Decimal>(&first.value)) {
                        worksheet_write_number(sheet, row, column, d->toDouble(), f);
                    } else if (const auto* i = std::get_if<qint64>(&first.value)) {
                        worksheet_write_number(sheet, row, column, static_cast<double>(*i), f);
                    } else {
                        QDateTime dt;
                        if (const auto* date = std::get_if<QDate>(&first.value)) dt = QDateTime(*date, QTime(0, 0));
                        else dt = std::get<QDateTime>(first.value);
                        lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                          static_cast<double>(dt.time().second())};
                        worksheet_write_datetime(sheet, row, column, &when, f);
                    }
                    continue;
                }
                QStringList parts;
                bool multiLine = false;
                for (const PageItem* item : items) {
                    parts << item->lines.join(u' ');
                    multiLine = multiLine || item->lines.size() > 1;
                }
                worksheet_write_string(sheet, row, column, parts.join(u' ').toUtf8().constData(), wb.format({}, first.style.bold, multiLine));
            }
        }
        errno = 0;
        if (const lxw_error e = wb.close(); e != LXW_NO_ERROR)
            throw Error(cannotWrite(path, errno ? wholefile::reason(errno) : QString::fromUtf8(lxw_strerror(e))));
    }
    commit(*file);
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
