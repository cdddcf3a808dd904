#include "sagres/CourtFile.h"

#include "platform/text/Cp1252.h"

#include <utility>

namespace sagres {

namespace {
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

QByteArray CourtFile::encodeRecord(const QString& record)
{
    QString text = record;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n')
            c = u' ';
        else if (QChar::isSurrogate(u))
            c = u'?';  // each half is one position of the field: keep the width
    }
    return cp1252::encode(text);
}

void CourtFile::write(const QString& record)
{
    if (m_finished || !m_file) refused(QStringLiteral("o arquivo já foi fechado"));
    const QByteArray bytes = encodeRecord(record);
    m_buffer.append(bytes);
    m_bytes += bytes.size();
    if (m_lineEnd == LineEnd::CrLf) {
        m_buffer.append("\r\n", 2);
        m_bytes += 2;
    }
    ++m_lines;
    if (m_buffer.size() >= kBlockSize) flush();
}

void CourtFile::flush()
{
    if (m_buffer.isEmpty() || !m_file) return;
    const QByteArray block = std::exchange(m_buffer, QByteArray());
    m_buffer.reserve(kBlockSize + 1024);
    onFile([&](wholefile::WholeFile& f) { f.writeAll(block); });
}

void CourtFile::finish()
{
    if (m_finished) return;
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
