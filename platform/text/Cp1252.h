#pragma once
// Windows-1252 at the edges: the accounting databases and the court's files hold these bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace cp1252 {

// Text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray encode(const QString& text);

// Each UTF-16 unit of the text to one byte at `out` (text.size() bytes): a unit the code
// page lacks, each half of a surrogate pair included, becomes '?'. For fixed-width records,
// where every unit is one position.
void encodeUnits(QStringView text, char* out);

// The code page's byte for one UTF-16 unit, as encodeUnits() writes it; none for a unit the
// code page lacks.
std::optional<unsigned char> byteOf(char16_t unit);

// Windows-1252 bytes to text. The five bytes the code page leaves undefined map to the
// control characters of the same number, so every byte survives a round trip.
QString decode(const QByteArray& bytes);
QString decode(const char* data, qsizetype size);

// Whether every character of the text exists in the code page.
bool representable(const QString& text);

}  // namespace cp1252
