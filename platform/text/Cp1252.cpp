/*
 * Converts between UTF-16 and Windows-1252 through one 32-entry table for bytes 0x80..0x9F; every
 * other byte is the same number as its code point. encodeOne decides each unit and looks up
 * characters outside Latin-1 in a reverse map. The public encoders differ only in what they do
 * with a unit it refuses: one '?' per character, one '?' per unit, or no value.
 */
#include "platform/text/Cp1252.h"

#include <array>
#include <unordered_map>

namespace {

// 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const std::unordered_map<char16_t, char>& reverseHigh()
{
    // The map is built on first use and never freed; the initialiser of a local static runs once,
    // even with threads.
    static const auto* map = [] {
        auto* m = new std::unordered_map<char16_t, char>();
        for (int i = 0; i < 32; ++i)
            if (kHigh[i]) (*m)[kHigh[i]] = static_cast<char>(0x80 + i);
        return m;
    }();
    return *map;
}

inline bool encodeOne(char16_t c, char& out)
{
    // These ranges are the same number in both encodings: U+00E7 becomes byte 0xE7, and 'A' stays
    // 0x41.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        out = static_cast<char>(c);
        return true;
    }
    if (c >= 0x80 && c <= 0x9F) {  // an undefined byte kept as its control character
        // Take U+0080: the table gives byte 0x80 another character, so U+0080 has no byte of its
        // own and is refused.
        if (!kHigh[c - 0x80]) {
            out = static_cast<char>(c);
            return true;
        }
        return false;
    }
    const auto& m = reverseHigh();
    auto it = m.find(c);
    if (it == m.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

namespace cp1252 {

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char b;
        if (encodeOne(c, b)) {
            out.append(b);
        } else {
            // A surrogate pair is one character: one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
                ++i;
            out.append('?');
        }
    }
    return out;
}

std::optional<unsigned char> byteOf(char16_t unit)
{
    char b;
    if (!encodeOne(unit, b)) return std::nullopt;
    return static_cast<unsigned char>(b);
}

void encodeUnits(QStringView text, char* out)
{
    const char16_t* p = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!encodeOne(p[i], out[i])) out[i] = '?';
}

QString decode(const char* data, qsizetype size)
{
    QString out;
    out.resize(size);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        char16_t c = b;
        // Only the 27 defined bytes of 0x80..0x9F are remapped; byte 0x81, whose table entry is 0,
        // stays U+0081.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) c = kHigh[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

bool representable(const QString& text)
{
    for (QChar ch : text) {
        char b;
        if (!encodeOne(ch.unicode(), b)) return false;
    }
    return true;
}

}  // namespace cp1252
