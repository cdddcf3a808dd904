#include "platform/report/XlsxBook.h"

#include "platform/report/Errors.h"
#include "platform/file/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace report::xlsx {

namespace {

QString cannotWrite(const QString& path, const QString& reason)
{
    QString m = path.isEmpty() ? QStringLiteral("Não foi possível montar a planilha.")
                               : QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty()) m += u'\n' + reason;
    return m;
}

// While the library works, what it writes to stderr (its failures, in English, which the
// program says in its own words) goes to memory; once it is done, what others wrote there
// meanwhile (a line that is not the library's) goes on to stderr. One at a time. The stream
// itself is left alone: it is file descriptor 2 that points at the memory for a while, so
// another thread that writes to stderr meanwhile writes there too, and nothing it holds is
// ever closed under it.
class LibraryQuiet {
public:
    LibraryQuiet() : m_lock(mutex())
    {
        std::fflush(stderr);
        m_memory = memfd_create("mirov-stderr", MFD_CLOEXEC);
        if (m_memory < 0) return;
        m_stderr = dup(STDERR_FILENO);
        if (m_stderr < 0 || dup2(m_memory, STDERR_FILENO) < 0) {
            if (m_stderr >= 0) close(m_stderr);
            close(m_memory);
            m_memory = -1;
        }
    }
    ~LibraryQuiet()
    {
        if (m_memory < 0) return;
        const int saved = errno;
        std::fflush(stderr);
        dup2(m_stderr, STDERR_FILENO);
        close(m_stderr);
        QByteArray text;
        if (lseek(m_memory, 0, SEEK_SET) == 0) {
            char buffer[4096];
            for (ssize_t n; (n = read(m_memory, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<qsizetype>(n));
        }
        close(m_memory);
        for (const QByteArray& l : text.split('\n'))
            if (!l.isEmpty() && !l.startsWith("[ERROR]") && !l.startsWith("[WARNING]")) std::fprintf(stderr, "%s\n", l.constData());
        errno = saved;
    }
    LibraryQuiet(const LibraryQuiet&) = delete;
    LibraryQuiet& operator=(const LibraryQuiet&) = delete;

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> m_lock;
    int m_memory = -1;  // the memory file descriptor 2 points at meanwhile
    int m_stderr = -1;  // where descriptor 2 pointed before
};

// A system error that says why a folder could not be written; 0 for one that does not.
int folderError(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EACCES:
    case EPERM:
    case EROFS:
    case EIO:
    case EFBIG:
    case EMFILE:
    case ENFILE:
    case ENOENT:
    case ENOTDIR:
    case ENOMEM: return errnum;
    default: return 0;
    }
}

// Why the folder could not be written when the failure left no reason: a disk without free
// room, or a folder the user may not write to; 0 when neither.
int folderState(const QString& folder)
{
    const QByteArray f = QFile::encodeName(folder);
    struct statvfs s {};
    if (::statvfs(f.constData(), &s) == 0 && s.f_bavail == 0) return ENOSPC;
    if (::access(f.constData(), W_OK) != 0) return folderError(errno);
    return 0;
}

// A write the disk refused: the library does not always look at what its writes return.
bool writeRefused(int errnum)
{
    return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG || errnum == EIO;
}

// Closes what the library left open in the workbook's folder when it gave up (its temporary
// files, already without a name, hold their room on the disk until they are closed).
void releaseLeftOpen(const QString& folder)
{
    const QString prefix = folder + u'/';
    QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget().startsWith(prefix)) ::close(fd.toInt());
    }
}

// ---- the workbook checked whole

quint32 u16(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 u32(const uchar* p)
{
    return u16(p) | u16(p + 2) << 16;
}

// Whether an XML part is whole, read a piece at a time: every element that opens closes, in
// order, and the part ends outside any element. A part that lost bytes (a temporary file of
// the library's whose writes the disk refused, the rest then written once it had room again)
// breaks somewhere in the middle of a tag or leaves elements open. The library writes '<' and
// '>' within texts and values as entities, so every one of them is a tag's.
class XmlBalance {
public:
    void add(const char* data, qsizetype size)
    {
        if (m_broken) return;
        m_buffer.append(data, size);
        const char* p = m_buffer.constData();
        const char* end = p + m_buffer.size();
        const char* done = p;
        for (;;) {
            const auto* lt = static_cast<const char*>(std::memchr(done, '<', static_cast<size_t>(end - done)));
            if (!lt) {
                done = end;
                break;
            }
            const auto* gt = static_cast<const char*>(std::memchr(lt, '>', static_cast<size_t>(end - lt)));
            if (!gt) {
                done = lt;
                break;
            }
            tag(lt + 1, gt);
            if (m_broken) return;
            done = gt + 1;
        }
        m_buffer.remove(0, done - m_buffer.constData());
    }
    bool whole() const { return !m_broken && m_root && m_open.empty() && m_buffer.trimmed().isEmpty(); }

private:
    void tag(const char* b, const char* e)
    {
        if (b == e) {
            m_broken = true;
            return;
        }
        if (*b == '?' || *b == '!') return;  // the declaration
        if (*b == '/') {
            if (m_open.empty() || m_open.back() != std::string_view(b + 1, static_cast<size_t>(e - b - 1))) m_broken = true;
            else m_open.pop_back();
            return;
        }
        if (m_root && m_open.empty()) {  // a second root: bytes of another part of the file
            m_broken = true;
            return;
        }
        m_root = true;
        const char* n = b;
        while (n < e && *n != ' ' && *n != '/' && *n != '\n' && *n != '\r' && *n != '\t') ++n;
        if (e[-1] != '/') m_open.emplace_back(b, static_cast<size_t>(n - b));
    }

    QByteArray m_buffer;  // the part of the last piece after its last whole tag
    std::vector<std::string> m_open;
    bool m_root = false;
    bool m_broken = false;
};

// Whether every member of the zip file the library made is whole: its bytes inflate to the
// size and checksum its entry records, and an XML part is whole (XmlBalance). The library
// does not notice a temporary file of its own that the disk cut short.
bool wholeWorkbook(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 22) return false;
    const qint64 size = f.size();
    const uchar* zip = f.map(0, size);
    if (!zip) return false;
    // The end of the central directory: its signature within the last 64 kB.
    qint64 eocd = -1;
    for (qint64 i = size - 22; i >= 0 && i >= size - 22 - 65535; --i)
        if (u32(zip + i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0) return false;
    const quint32 entries = u16(zip + eocd + 10);
    qint64 at = u32(zip + eocd + 16);
    if (entries == 0) return false;
    QByteArray out(1 << 16, Qt::Uninitialized);
    for (quint32 n = 0; n < entries; ++n) {
        if (at + 46 > size || u32(zip + at) != 0x02014b50) return false;
        const quint32 method = u16(zip + at + 10), crc = u32(zip + at + 16), packed = u32(zip + at + 20),
                      unpacked = u32(zip + at + 24), nameLength = u16(zip + at + 28),
                      following = nameLength + u16(zip + at + 30) + u16(zip + at + 32);
        const qint64 local = u32(zip + at + 42);
        if (at + 46 + nameLength > size || local + 30 > size) return false;
        const QByteArray name(reinterpret_cast<const char*>(zip + at + 46), nameLength);
        const qint64 data = local + 30 + u16(zip + local + 26) + u16(zip + local + 28);
        if (method != 8 || data + packed > size) return false;

        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
        z.next_in = const_cast<Bytef*>(zip + data);
        z.avail_in = packed;
        uLong sum = crc32(0, nullptr, 0);
        quint64 total = 0;
        const bool xml = name.endsWith(".xml") || name.endsWith(".rels") || name.endsWith(".vml");
        XmlBalance balance;
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
            const auto got = static_cast<qsizetype>(out.size() - z.avail_out);
            if (rc != Z_OK && rc != Z_STREAM_END) break;
            if (got == 0 && rc == Z_OK && z.avail_in == 0) break;
            sum = crc32(sum, reinterpret_cast<const Bytef*>(out.constData()), static_cast<uInt>(got));
            total += static_cast<quint64>(got);
            if (xml) balance.add(out.constData(), got);
        }
        inflateEnd(&z);
        if (rc != Z_STREAM_END || total != unpacked || sum != crc) return false;
        if (xml && !balance.whole()) return false;
        at += 46 + following;
    }
    return true;
}

}  // namespace

QString Book::temporaryFolder()
{
    return QDir::tempPath();
}

void Book::failInTemporaryFolder(const QString& target, int errnum) const
{
    QString reason = QStringLiteral("A planilha é montada antes na pasta temporária \"%1\", e lá não foi possível gravá-la: %2")
                         .arg(QDir::toNativeSeparators(temporaryFolder()),
                              errnum ? wholefile::reason(errnum)
                                     : QStringLiteral("ela ficou incompleta, provavelmente por falta de espaço no disco."));
    if (!target.isEmpty() && QFileInfo::exists(target)) reason += QStringLiteral("\nO arquivo que havia com esse nome foi mantido.");
    throw Error(cannotWrite(target, reason));
}

Book::Book(const QString& target, bool rowByRow)
{
    QByteArray pattern = QFile::encodeName(QDir(temporaryFolder()).filePath(QStringLiteral("mirov-planilha-XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        const int e = errno;
        failInTemporaryFolder(target, folderError(e) ? e : folderState(temporaryFolder()));
    }
    m_dir = QFile::decodeName(pattern);
    m_file = QDir(m_dir).filePath(QStringLiteral("planilha.xlsx"));
    // The library's own temporary files go to the workbook's folder too.
    m_tmpdir = pattern;
    m_rowByRow = rowByRow;
    lxw_workbook_options o{};
    o.constant_memory = rowByRow ? LXW_TRUE : LXW_FALSE;
    o.tmpdir = m_tmpdir.data();
    {
        LibraryQuiet quiet;
        m_wb = workbook_new_opt(QFile::encodeName(m_file).constData(), &o);
    }
    if (!m_wb) {
        QDir(m_dir).removeRecursively();
        throw Error(cannotWrite(target, wholefile::reason(ENOMEM)));
    }
}

Book::~Book()
{
    // A workbook not installed (a failure on the way): closed here, and what the library left
    // open closed after it. One installed was closed by install(), which did the same when the
    // library gave up.
    if (m_wb) {
        {
            LibraryQuiet quiet;
            workbook_close(m_wb);
        }
        releaseLeftOpen(m_dir);
    }
    QDir(m_dir).removeRecursively();
}

lxw_worksheet* Book::addSheet(const QString& name)
{
    lxw_worksheet* sheet = nullptr;
    int e = 0;
    {
        LibraryQuiet quiet;
        sheet = workbook_add_worksheet(m_wb, name.isEmpty() ? nullptr : name.toUtf8().constData());
        e = errno;
    }
    // In constant-memory mode the sheet's rows need a temporary file of their own.
    if (!sheet) failInTemporaryFolder(QString(), folderError(e) ? e : folderState(m_dir));
    m_sheets.push_back(sheet);
    return sheet;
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
    // Rows written in constant-memory mode went to the sheets' temporary files, whose failed
    // writes the library does not look at: they are looked at here.
    // Closing copies each such file into the sheet's own before it lets the first go: the
    // folder must hold both at once, and the workbook besides.
    qint64 needed = 1 << 20;
    for (lxw_worksheet* sheet : m_sheets) {
        FILE* rows = sheet->optimize_tmpfile;
        if (!rows) continue;
        if (std::fflush(rows) != 0 || std::ferror(rows)) {
            const int e = errno;
            failInTemporaryFolder(path, folderError(e) ? e : folderState(m_dir));
        }
        struct stat st {};
        if (::fstat(::fileno(rows), &st) == 0) needed += 2 * static_cast<qint64>(st.st_size);
    }
    struct statvfs room {};
    if (m_rowByRow && ::statvfs(QFile::encodeName(m_dir).constData(), &room) == 0
        && static_cast<qint64>(room.f_bavail) * static_cast<qint64>(room.f_frsize) < needed)
        failInTemporaryFolder(path, ENOSPC);
    lxw_error closed = LXW_NO_ERROR;
    int e = 0;
    {
        LibraryQuiet quiet;
        errno = 0;
        closed = workbook_close(m_wb);
        e = errno;
    }
    m_wb = nullptr;
    if (closed != LXW_NO_ERROR) releaseLeftOpen(m_dir);
    if (closed == LXW_ERROR_MEMORY_MALLOC_FAILED) throw Error(cannotWrite(path, wholefile::reason(ENOMEM)));
    if (closed != LXW_NO_ERROR) failInTemporaryFolder(path, folderError(e) ? e : folderState(m_dir));
    // The library says it closed the workbook, yet a write of one of its temporary files may
    // have been refused (the disk filled, then had room again once a file went): what it put
    // in the workbook from that file is cut short.
    if (writeRefused(e)) failInTemporaryFolder(path, e);
    if (!wholeWorkbook(m_file)) failInTemporaryFolder(path, folderState(m_dir));
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly)) failInTemporaryFolder(path, folderState(m_dir));
    // Copied in blocks: a workbook of a large year is tens of megabytes.
    try {
        wholefile::WholeFile alvo(path);
        while (!f.atEnd()) {
            const QByteArray bloco = f.read(1 << 20);
            if (bloco.isEmpty() && f.error() != QFileDevice::NoError) failInTemporaryFolder(path, EIO);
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
