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

CourtFile::CourtFile(const QString& path, LineEnd lineEnd) : m_path(path), m_lineEnd(lineEnd), m_file(path)
{
    // Unbuffered: the blocks below are the only buffer, so a flush reaches the system.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw CourtFileError(QStringLiteral("Não foi possível criar o arquivo \"%1\".\n%2").arg(m_path, m_file.errorString()));
    m_buffer.reserve(kBlockSize + 1024);
}

CourtFile::~CourtFile()
{
    try {
        close();
    } catch (const CourtFileError&) {
        // The writer that owned the file is already unwinding from its own failure.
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
    if (!m_file.isOpen()) fail(QStringLiteral("o arquivo já foi fechado"));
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
    if (m_buffer.isEmpty() || !m_file.isOpen()) return;
    const QByteArray block = std::exchange(m_buffer, QByteArray());
    m_buffer.reserve(kBlockSize + 1024);
    qint64 done = 0;
    while (done < block.size()) {
        const qint64 n = m_file.write(block.constData() + done, block.size() - done);
        if (n <= 0) fail(m_file.errorString());
        done += n;
    }
}

void CourtFile::close()
{
    if (!m_file.isOpen()) return;
    try {
        flush();
    } catch (...) {
        m_file.close();
        throw;
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) fail(m_file.errorString());
}

void CourtFile::fail(const QString& what) const
{
    throw CourtFileError(QStringLiteral("Erro ao gravar o arquivo \"%1\".\n%2").arg(m_path, what));
}

}  // namespace sagres
