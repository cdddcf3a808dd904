#include "platform/report/XlsxBook.h"

#include "platform/report/Errors.h"
#include "platform/file/WholeFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace report::xlsx {

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    QString m = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty()) m += u'\n' + reason;
    return m;
}

}  // namespace

Book::Book(const QString& target, bool rowByRow)
{
    if (!m_dir.isValid()) throw Error(cannotWrite(target, QStringLiteral("Sem pasta temporária para montar a planilha.")));
    m_file = m_dir.filePath(QStringLiteral("planilha.xlsx"));
    if (rowByRow) {
        // The library's own temporary files go to the workbook's folder too.
        m_tmpdir = QFile::encodeName(m_dir.path());
        lxw_workbook_options o{};
        o.constant_memory = LXW_TRUE;
        o.tmpdir = m_tmpdir.data();
        m_wb = workbook_new_opt(QFile::encodeName(m_file).constData(), &o);
    } else {
        m_wb = workbook_new(QFile::encodeName(m_file).constData());
    }
    if (!m_wb) throw Error(cannotWrite(target, QString()));
}

Book::~Book()
{
    if (m_wb) workbook_close(m_wb);
}

lxw_worksheet* Book::addSheet(const QString& name)
{
    return workbook_add_worksheet(m_wb, name.isEmpty() ? nullptr : name.toUtf8().constData());
}

lxw_format* Book::format(const QString& numberFormat, bool bold, bool wrap, Qt::Alignment align, int indent)
{
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(numberFormat).arg(bold).arg(wrap).arg(int(align)).arg(indent);
    auto it = m_formats.find(key);
    if (it != m_formats.end()) return it->second;
    lxw_format* f = workbook_add_format(m_wb);
    if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
    if (bold) format_set_bold(f);
    if (wrap) format_set_text_wrap(f);
    if (align & Qt::AlignRight)
        format_set_align(f, LXW_ALIGN_RIGHT);
    else if (align & Qt::AlignHCenter)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (indent > 0) format_set_indent(f, static_cast<uint8_t>(std::min(indent, 15)));
    format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    m_formats.emplace(key, f);
    return f;
}

void Book::install(const QString& path)
{
    const lxw_error e = workbook_close(m_wb);
    m_wb = nullptr;
    if (e != LXW_NO_ERROR) throw Error(cannotWrite(path, QString::fromUtf8(lxw_strerror(e))));
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly)) throw Error(cannotWrite(path, f.errorString()));
    // Copied in blocks: a workbook of a large year is tens of megabytes.
    try {
        wholefile::WholeFile alvo(path);
        while (!f.atEnd()) {
            const QByteArray bloco = f.read(1 << 20);
            if (bloco.isEmpty() && f.error() != QFileDevice::NoError) throw Error(cannotWrite(path, f.errorString()));
            alvo.writeAll(bloco);
        }
        alvo.install();
    } catch (const wholefile::Error& e) {
        throw Error(e.message());
    }
}

lxw_datetime dateTime(const QDate& date)
{
    return lxw_datetime{date.year(), date.month(), date.day(), 0, 0, 0.0};
}

}  // namespace report::xlsx
