/*
 * Writes go to a hidden temporary file made beside the target with O_EXCL. Bytes arrive through
 * writeAll, which throws at once, or through QIODevice's writeData, which keeps the first errno in
 * m_errnum for check or finish to throw. finish syncs and closes the descriptor; only then do
 * install, installNew or installAll rename the temporary file onto the final name. fail and the
 * destructor both go through discard, which removes the temporary file unless it was installed. A
 * process-wide test seam, read before each stage, can inject an errno.
 */
#include "platform/file/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

namespace {

// A function-local static built on first use; setFault and injected share this one object.
Fault& fault()
{
    static Fault f;
    return f;
}

int injected(Stage stage, const QString& path)
{
    const Fault& f = fault();
    return f ? f(stage, path) : 0;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString randomPart()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i) s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return s;
}

// The folder's entry for the new name reaches the disk too (where the system allows it).
void syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// m_what is built from m_message, which is declared before it, so what() points into bytes that
// live as long as the Error.
Error::Error(QString message, int errnum) : m_message(std::move(message)), m_what(m_message.toUtf8()), m_errnum(errnum) {}

QString reason(int errnum)
{
    switch (errnum) {
    case ENOSPC: return QStringLiteral("Não há espaço livre no disco.");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("A cota de disco do usuário foi excedida.");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("Permissão negada: o usuário não pode gravar nessa pasta ou nesse arquivo.");
    case EROFS: return QStringLiteral("A pasta está num disco que só permite leitura.");
    case ENOENT: return QStringLiteral("A pasta não existe.");
    case ENOTDIR: return QStringLiteral("Uma parte do caminho não é uma pasta.");
    case EISDIR: return QStringLiteral("Existe uma pasta com esse nome.");
    case ENAMETOOLONG: return QStringLiteral("O nome do arquivo é longo demais.");
    case EIO: return QStringLiteral("Erro de leitura ou gravação no disco.");
    case EFBIG: return QStringLiteral("O arquivo ficou grande demais para o disco.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Há arquivos abertos demais.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("O arquivo está em uso por outro programa.");
    case EEXIST: return QStringLiteral("Já existe um arquivo com esse nome.");
    case ENOMEM: return QStringLiteral("Não há memória suficiente.");
    default: break;
    }
    return QStringLiteral("Erro %1 do sistema (%2).").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum)));
}

Fault setFault(Fault f)
{
    Fault previous = std::move(fault());
    fault() = std::move(f);
    return previous;
}

WholeFile::WholeFile(const QString& path) : m_path(path)
{
    const QFileInfo info(path);
    m_hadOld = info.exists();
    const QString folder = info.absolutePath();
    int e = injected(Stage::Create, path);
    mode_t mode = 0666;  // less the user's mask, as for any new file
    struct stat old {};
    // stat follows a symlink, so a replaced file keeps the mode of what the name pointed to. Only
    // a regular file's permission bits are copied, by fchmod below.
    const bool keepMode = ::stat(native(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A random name already taken (EEXIST) is retried with a new one, up to 102 tries. Any other
    // errno, or an injected Create failure, ends the loop.
    for (int attempt = 0; e == 0 && m_fd < 0; ++attempt) {
        m_temp = QDir(folder).filePath(u'.' + info.fileName() + u'.' + randomPart() + QStringLiteral(".tmp"));
        m_fd = ::open(native(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0 && (errno != EEXIST || attempt > 100)) e = errno;
    }
    if (e != 0)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason(e)), e);
    if (keepMode) ::fchmod(m_fd, old.st_mode & 07777);
    // With Unbuffered, each QIODevice write reaches writeData at once, so no bytes wait in the
    // device's buffer when finish syncs.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

WholeFile::~WholeFile()
{
    discard();
}

void WholeFile::fail(int errnum)
{
    discard();
    QString m = QStringLiteral("Não foi possível gravar o arquivo \"%1\".\n%2").arg(QDir::toNativeSeparators(m_path), reason(errnum));
    if (m_hadOld) m += QStringLiteral("\nO arquivo que havia com esse nome foi mantido.");
    throw Error(m, errnum);
}

int WholeFile::writeRaw(const char* data, qint64 size)
{
    if (m_fd < 0) return EBADF;
    if (const int e = injected(Stage::Write, m_path)) return e;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that accepts nothing would loop forever, so it is reported as a full disk.
        if (n == 0) return ENOSPC;
        done += n;
    }
    m_written += size;
    return 0;
}

void WholeFile::writeAll(const char* data, qint64 size)
{
    if (m_errnum) fail(m_errnum);
    if (m_finished || m_fd < 0) fail(EBADF);
    if (const int e = writeRaw(data, size)) fail(e);
    m_size = std::max(m_size, m_written);
}

qint64 WholeFile::writeData(const char* data, qint64 size)
{
    // After one failed device write every later one is refused, so the first errno is the one
    // reported.
    if (m_errnum) return -1;
    // The device's position may have moved back (a writer that fills in an offset later).
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (const int e = writeRaw(data, size)) {
        m_errnum = e;
        setErrorString(reason(e));
        return -1;
    }
    // The size grows only past the old end: after 100 bytes, a seek to 10 and a 4-byte write
    // there, it stays 100.
    m_size = std::max<qint64>(m_size, at + size);
    return size;
}

bool WholeFile::seek(qint64 pos)
{
    if (m_fd < 0 || ::lseek(m_fd, static_cast<off_t>(pos), SEEK_SET) < 0) return false;
    return QIODevice::seek(pos);
}

void WholeFile::closeFd()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void WholeFile::check()
{
    if (m_errnum) fail(m_errnum);
}

void WholeFile::finish()
{
    if (m_finished) return;
    if (m_fd < 0) fail(EBADF);
    if (m_errnum) fail(m_errnum);
    if (const int e = injected(Stage::Sync, m_path)) fail(e);
    if (::fsync(m_fd) != 0 && errno != EINVAL) fail(errno);
    // m_fd is cleared before close, so discard inside fail never closes it a second time. EINTR on
    // close still counts as closed.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
    QIODevice::close();
    m_finished = true;
}

void WholeFile::install()
{
    finish();
    if (m_installed) return;
    int e = injected(Stage::Rename, m_path);
    // rename replaces the final name in one step, so readers see either the old file or the new
    // one.
    if (e == 0 && ::rename(native(m_temp).constData(), native(m_path).constData()) != 0) e = errno;
    if (e != 0) fail(e);
    m_installed = true;
    syncFolder(QFileInfo(m_path).absolutePath());
}

bool WholeFile::installNew()
{
    finish();
    if (m_installed) return true;
    int e = injected(Stage::Rename, m_path);
    const QByteArray from = native(m_temp);
    const QByteArray to = native(m_path);
    bool renamed = false;
    if (e == 0) {
        // RENAME_NOREPLACE fails with EEXIST when the name is taken. EINVAL or ENOSYS means the
        // disk or system lacks it, and a hard link, which also refuses an existing name, is tried
        // instead.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
            renamed = true;
        } else if (errno != EINVAL && errno != ENOSYS) {
            e = errno;
        } else if (::link(from.constData(), to.constData()) != 0) {
            // Neither an exclusive rename nor a hard link on this disk: look, then rename.
            e = errno;
            if (e != EEXIST) {
                // With no hard link either, the final name is checked and, when free, the
                // temporary file is renamed onto it.
                e = QFileInfo::exists(m_path) ? EEXIST : 0;
                if (e == 0 && ::rename(from.constData(), to.constData()) != 0) e = errno;
                renamed = e == 0;
            }
        }
    }
    if (e == EEXIST) {
        discard();
        return false;
    }
    if (e != 0) fail(e);
    if (!renamed) ::unlink(from.constData());
    m_installed = true;
    syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

void WholeFile::discard()
{
    closeFd();
    if (isOpen()) QIODevice::close();
    if (!m_installed && !m_temp.isEmpty()) ::unlink(native(m_temp).constData());
    m_temp.clear();
}

void installAll(const std::vector<WholeFile*>& files)
{
    // Every file is synced and closed before any rename, so a failing finish throws while every
    // old file still stands.
    for (WholeFile* f : files) f->finish();
    // An old file is first given a second, hidden name (a link, or a rename where the disk
    // has no links), so that it can be put back.
    struct Installed {
        WholeFile* file;
        QString old;  // the old file's second name, empty when there was none
    };
    std::vector<Installed> done;
    // Puts the old files back, the last installed first; removes what stood in for none.
    const auto putBack = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const QByteArray path = native(it->file->m_path);
            if (it->old.isEmpty())
                ::unlink(path.constData());
            else
                ::rename(native(it->old).constData(), path.constData());
            it->file->m_installed = false;
        }
    };
    for (WholeFile* f : files) {
        if (f->m_installed) continue;
        const QByteArray path = native(f->m_path);
        QString old;
        bool moved = false;  // the old file left its name for the second one
        int e = 0;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0) {
            const QFileInfo info(f->m_path);
            old = info.dir().filePath(u'.' + info.fileName() + u'.' + randomPart() + QStringLiteral(".old"));
            // A hard link leaves the old file under its name until the new one replaces it. Where
            // links fail, the old file is renamed away, and the name stays empty until the rename
            // below.
            if (::link(path.constData(), native(old).constData()) != 0) {
                moved = ::rename(path.constData(), native(old).constData()) == 0;
                if (!moved) e = errno;
            }
        }
        if (e == 0) e = injected(Stage::Rename, f->m_path);
        if (e == 0 && ::rename(native(f->m_temp).constData(), path.constData()) != 0) e = errno;
        if (e == 0) {
            f->m_installed = true;
            done.push_back({f, old});
            continue;
        }
        // This file's own second name is undone: a moved old file goes back, and an extra link is
        // removed.
        if (moved)
            ::rename(native(old).constData(), path.constData());
        else if (!old.isEmpty())
            ::unlink(native(old).constData());
        putBack();
        // The other files are discarded, and fail on this one removes its temporary file and
        // throws Error naming it.
        for (WholeFile* other : files)
            if (other != f) other->discard();
        f->fail(e);
    }
    // The second names go only after every rename succeeded. For a link this frees the old bytes;
    // for a moved file the second name was the old file itself.
    for (const Installed& i : done)
        if (!i.old.isEmpty()) ::unlink(native(i.old).constData());
    if (!done.empty()) syncFolder(QFileInfo(done.front().file->m_path).absolutePath());
}

void write(const QString& path, const QByteArray& bytes)
{
    WholeFile f(path);
    f.writeAll(bytes);
    f.install();
}

}  // namespace wholefile
