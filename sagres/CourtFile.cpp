/*
 * Turns court records into bytes and hands them to a wholefile::WholeFile that holds the records
 * until they are installed under the final name. write() encodes each record into m_buffer and
 * sends the buffer on in blocks through flush(). finish() sends what is left and has the file
 * layer finish the temporary file; close() then installs it and releases it. Every file-layer
 * failure goes through onFile, which discards the file and throws CourtFileError, so after a
 * failure m_file is null and later writes are refused.
 */
#include "sagres/CourtFile.h"

#include "platform/text/Cp1252.h"

#include <utility>

namespace sagres {

namespace {
// write() flushes only once the buffer holds at least this many bytes, so a block can exceed it by
// up to one record; the reserve adds 1024 bytes of room for that.
constexpr qsizetype kBlockSize = 64 * 1024;
}

CourtFileError::CourtFileError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

CourtFile::CourtFile(const QString& path, LineEnd lineEnd) : m_path(path), m_lineEnd(lineEnd)
{
    try {
        m_file = std::make_unique<wholefile::WholeFile>(path);
    } catch (const wholefile::Error& e) {
        throw CourtFileError(e.message());
    }
    m_buffer.reserve(kBlockSize + 1024);
}

CourtFile::~CourtFile()
{
    discard();
}

// A failure of the file layer becomes the writer's error; the file is then discarded.
template <class F>
void CourtFile::onFile(F&& f)
{
    try {
        f(*m_file);
    } catch (const wholefile::Error& e) {
        discard();
        throw CourtFileError(e.message());
    }
}

namespace {

// The record's bytes at `out` (record.size() of them): a line break inside it becomes a
// blank so that the record stays on one line.
void encodeInto(QStringView record, char* out)
{
    // encodeUnits writes one byte per UTF-16 unit, so out[i] matches p[i] and the CR and LF bytes
    // can be overwritten in place.
    cp1252::encodeUnits(record, out);
    const char16_t* p = record.utf16();
    for (qsizetype i = 0; i < record.size(); ++i)
        if (p[i] == u'\r' || p[i] == u'\n') out[i] = ' ';
}

}  // namespace

QByteArray CourtFile::encodeRecord(const QString& record)
{
    QByteArray bytes(record.size(), Qt::Uninitialized);
    encodeInto(record, bytes.data());
    return bytes;
}

void CourtFile::write(const QString& record)
{
    // m_file is null after discard() or after any failure that went through onFile, so a writer
    // that ignored an exception is refused here.
    if (m_finished || !m_file) refused(QStringLiteral("o arquivo já foi fechado"));
    const qsizetype n = record.size();
    const qsizetype fim = m_lineEnd == LineEnd::CrLf ? 2 : 0;
    const qsizetype antes = m_buffer.size();
    // A 10-unit record with CrLf grows the buffer by 12 bytes and adds 12 to m_bytes; with
    // LineEnd::None it adds 10.
    m_buffer.resize(antes + n + fim);
    char* out = m_buffer.data() + antes;
    encodeInto(record, out);
    if (fim) {
        out[n] = '\r';
        out[n + 1] = '\n';
    }
    m_bytes += n + fim;
    ++m_lines;
    if (m_buffer.size() >= kBlockSize) flush();
}

void CourtFile::flush()
{
    if (m_buffer.isEmpty() || !m_file) return;
    // The buffer is emptied before writeAll, so a block that fails to write is never sent again.
    const QByteArray block = std::exchange(m_buffer, QByteArray());
    m_buffer.reserve(kBlockSize + 1024);
    onFile([&](wholefile::WholeFile& f) { f.writeAll(block); });
}

void CourtFile::finish()
{
    if (m_finished) return;
    // finish() after a discard or a failed write throws, because there is no temporary file left
    // to complete.
    if (!m_file) refused(QStringLiteral("o arquivo foi descartado"));
    flush();
    onFile([](wholefile::WholeFile& f) { f.finish(); });
    m_finished = true;
}

void CourtFile::close()
{
    if (m_closed) return;
    finish();
    onFile([](wholefile::WholeFile& f) { f.install(); });
    // Releasing the object after install leaves nothing for the destructor's discard() to remove.
    m_file.reset();
    m_closed = true;
}

void CourtFile::discard()
{
    m_buffer.clear();
    m_file.reset();  // removes the temporary file
}

QString CourtFile::temporaryPath() const
{
    return m_file ? m_file->temporaryPath() : QString();
}

void CourtFile::refused(const QString& what) const
{
    throw CourtFileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\n%2").arg(m_path, what));
}

}  // namespace sagres
