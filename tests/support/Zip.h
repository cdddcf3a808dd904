/*
 * Reads zip archives whole into memory and walks the central directory, which is found through the
 * end-of-central-directory record. members lists the entry names. member finds one entry by its
 * exact UTF-8 name, skips that entry's local header and returns the data, either as stored or
 * inflated with zlib as a raw deflate stream.
 */
#pragma once
// Reads one member of a zip file (stored or deflated): enough to look inside an .xlsx.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <zlib.h>

namespace testzip {

inline quint32 u16(const QByteArray& b, qsizetype at)
{
    // Zip fields are little-endian: the bytes 0x34 0x12 read as 0x1234.
    return quint8(b[at]) | quint8(b[at + 1]) << 8;
}

inline quint32 u32(const QByteArray& b, qsizetype at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

// The names of the members, in the central directory's order; empty when the file is not a zip.
inline QStringList members(const QString& zipPath)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = f.readAll();
    // The search runs from the end because the record sits at the end of the archive, before any
    // archive comment.
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0) return {};
    QStringList names;
    qsizetype at = u32(zip, eocd + 16);
    const int entries = static_cast<int>(u16(zip, eocd + 10));
    // The loop also stops at the first entry without the central-header signature, so a damaged
    // directory yields the names read up to that point.
    for (int i = 0; i < entries && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); ++i) {
        const quint32 nameLen = u16(zip, at + 28), extraLen = u16(zip, at + 30), commentLen = u16(zip, at + 32);
        names << QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
    }
    return names;
}

// The member's bytes; empty when the file is not a zip or has no such member.
inline QByteArray member(const QString& zipPath, const QString& name)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = f.readAll();
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0) return {};
    qsizetype at = u32(zip, eocd + 16);
    const int entries = static_cast<int>(u16(zip, eocd + 10));
    for (int i = 0; i < entries && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); ++i) {
        const quint32 method = u16(zip, at + 10), packed = u32(zip, at + 20), size = u32(zip, at + 24);
        const quint32 nameLen = u16(zip, at + 28), extraLen = u16(zip, at + 30), commentLen = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        if (zip.mid(at + 46, nameLen) == name.toUtf8()) {
            // The local header's name and extra lengths can differ from the central directory's.
            // So they are read from the local header itself, at offsets 26 and 28, past its 30
            // fixed bytes.
            const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray raw = zip.mid(data, packed);
            if (method == 0) return raw;
            QByteArray out(static_cast<qsizetype>(size), '\0');
            z_stream s{};
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
            s.avail_in = static_cast<uInt>(raw.size());
            s.next_out = reinterpret_cast<Bytef*>(out.data());
            s.avail_out = static_cast<uInt>(out.size());
            // Negative window bits select raw deflate without a zlib header, which is how zip
            // stores it. The output is sized from the directory's uncompressed size. Anything but
            // a complete stream gives an empty array.
            if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return {};
            const int rc = inflate(&s, Z_FINISH);
            inflateEnd(&s);
            return rc == Z_STREAM_END ? out : QByteArray();
        }
        at += 46 + nameLen + extraLen + commentLen;
    }
    return {};
}

}  // namespace testzip
