/*
 * Reads and writes XML data packets. parse decodes the bytes, requires a DATAPACKET root, and
 * reads field definitions from METADATA/FIELDS into a Packet. It then reads ROW elements from
 * ROWDATA, whose attributes are keyed by each field's attrname. Each value is read by readValue
 * for its field's type and, when the caller's Expected lists a column for that field, checked with
 * takes. write emits the same structure, reusing the type and subtype names kept in packetType and
 * packetSubtype so that a file read here is written back with the same declarations. Failures are
 * thrown as DataSetError of kind File.
 */
#include "platform/dataset/DataPacket.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cmath>

namespace datapacket {

namespace {

// Suffix appended to messages about a file's contents; the not-found, open and write failures in
// read and save go without it.
const QString kUntouched = QStringLiteral(" O arquivo não foi alterado.");

[[noreturn]] void fileError(const QString& text)
{
    throw DataSetError(DataSetError::Kind::File, text);
}

// The attribute name is matched ignoring case, and a missing attribute gives an empty string.
QString attr(const QXmlStreamAttributes& attrs, QLatin1String name)
{
    for (const QXmlStreamAttribute& a : attrs)
        if (a.name().compare(name, Qt::CaseInsensitive) == 0) return a.value().toString();
    return {};
}

// The text of the file: the encoding its declaration names (UTF-8 when it names none and
// the bytes are UTF-8, Windows-1252 otherwise).
QString decodeText(const QByteArray& bytes, const QString& name)
{
    // With this three-byte prefix, the rest is read as UTF-8, falling back to Windows-1252 if
    // UTF-8 decoding reports an error.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder dec(QStringDecoder::Utf8);
        QString s = dec.decode(bytes.mid(3));
        return dec.hasError() ? cp1252::decode(bytes.mid(3)) : s;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        return dec.decode(bytes);
    }
    // Only the first 256 bytes, taken as Latin-1, are searched for an encoding declaration; the
    // name is trimmed and lower-cased before it is compared.
    static const QRegularExpression decl(QStringLiteral("^\\s*<\\?xml[^>]*?encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const QString head = QString::fromLatin1(bytes.left(256));
    const QRegularExpressionMatch m = decl.match(head);
    const QString enc = m.hasMatch() ? m.captured(1).trimmed().toLower() : QString();
    static const QStringList ansi{"windows-1252", "cp1252", "win1252", "iso-8859-1", "iso8859-1", "latin1", "latin-1", "us-ascii", "ascii"};
    // Every name in this list is read as Windows-1252.
    if (ansi.contains(enc)) return cp1252::decode(bytes);
    // With no declaration or a UTF-8 one, the bytes are kept as UTF-8 only if they decode without
    // error. Otherwise they are read as Windows-1252, so a file declaring UTF-8 but written in a
    // single-byte encoding still opens.
    if (enc.isEmpty() || enc == QLatin1String("utf-8") || enc == QLatin1String("utf8")) {
        QStringDecoder dec(QStringDecoder::Utf8);
        QString s = dec.decode(bytes);
        return dec.hasError() ? cp1252::decode(bytes) : s;
    }
    // Any other name is handed to QStringDecoder. A name it does not know refuses the file, and
    // the message quotes the name as the file wrote it.
    QStringDecoder dec(enc.toLatin1().constData());
    if (!dec.isValid())
        fileError(QStringLiteral("O arquivo \"%1\" usa a codificação \"%2\", que este programa não lê.").arg(name, m.captured(1)) + kUntouched);
    return dec.decode(bytes);
}

// Builds a FieldDef from one FIELD element's attributes. The field's name is fieldname when
// present and attrname otherwise, and attrname is required. The type name chooses the kind:
// "string.uni" with WIDTH 40 becomes a string of 20 characters, and r8 with SUBTYPE Money becomes
// a decimal of 19 digits and 4 places.
FieldDef readField(const QXmlStreamAttributes& a, const QString& file)
{
    const QString attrname = attr(a, QLatin1String("attrname"));
    const QString fieldname = attr(a, QLatin1String("fieldname"));
    const QString name = fieldname.isEmpty() ? attrname : fieldname;
    const QString type = attr(a, QLatin1String("fieldtype"));
    const QString sub = attr(a, QLatin1String("SUBTYPE"));
    const int width = attr(a, QLatin1String("WIDTH")).toInt();
    const int decimals = attr(a, QLatin1String("DECIMALS")).toInt();
    if (attrname.isEmpty())
        fileError(QStringLiteral("O arquivo \"%1\" tem um campo sem nome na sua estrutura.").arg(file) + kUntouched);

    FieldDef f;
    const QString t = type.toLower();
    if (t == QLatin1String("string") || t == QLatin1String("string.uni")) {
        const int size = t == QLatin1String("string.uni") ? width / 2 : width;
        f = sub.startsWith(QLatin1String("Fixed"), Qt::CaseInsensitive) ? FieldDef::fixedChar(name, size) : FieldDef::string(name, size);
    } else if (t == QLatin1String("i1") || t == QLatin1String("i2") || t == QLatin1String("ui1") || t == QLatin1String("ui2")) {
        f = FieldDef::smallInt(name);
    } else if (t == QLatin1String("i4") || t == QLatin1String("ui4")) {
        f = FieldDef::integer(name);
    } else if (t == QLatin1String("i8") || t == QLatin1String("ui8")) {
        f = FieldDef::largeInt(name);
    } else if (t == QLatin1String("fixed") || t == QLatin1String("fixedfmt")) {
        f = FieldDef::decimal(name, width, decimals);
    } else if (t == QLatin1String("r8")) {
        f = sub.compare(QLatin1String("Money"), Qt::CaseInsensitive) == 0 ? FieldDef::decimal(name, 19, 4) : FieldDef::floating(name);
    } else if (t == QLatin1String("date")) {
        f = FieldDef::date(name);
    } else if (t == QLatin1String("time")) {
        f = FieldDef::time(name);
    } else if (t == QLatin1String("datetime") || t == QLatin1String("sqldatetime")) {
        f = FieldDef::timestamp(name);
    } else if (t == QLatin1String("boolean")) {
        f = FieldDef::boolean(name);
    } else if (t == QLatin1String("bin.hex")) {
        f = sub.endsWith(QLatin1String("Text"), Qt::CaseInsensitive) ? FieldDef::memo(name) : FieldDef::blob(name);
        // Memo and blob fields keep the declared WIDTH as their size.
        f.size = width;
    } else {
        fileError(QStringLiteral("O arquivo \"%1\" tem o campo %2 do tipo \"%3\", que este programa não lê.").arg(file, name, type) + kUntouched);
    }
    // A field is required only when the attribute reads "true", in any case.
    f.required = attr(a, QLatin1String("required")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // The names a file used, so that it saves back as it came.
    static const QStringList plainTypes{"string", "i2", "i4", "i8", "fixed", "r8", "date", "time", "dateTime", "boolean", "bin.hex"};
    // packetType is kept only for names outside the plain list. The comparison is case-sensitive,
    // so "dateTime" counts as plain but "DATETIME" is recorded.
    if (!plainTypes.contains(type)) f.packetType = type;
    // Subtypes other than FixedChar and Text are kept, since writeField derives those two from the
    // field's type.
    if (!sub.isEmpty() && sub.compare(QLatin1String("FixedChar"), Qt::CaseInsensitive) != 0 &&
        sub.compare(QLatin1String("Text"), Qt::CaseInsensitive) != 0)
        f.packetSubtype = sub;
    // A money r8 is read as a Decimal but must be written back as r8, so its packetType is set
    // even though r8 is a plain name.
    if (f.type == FieldType::Decimal && t == QLatin1String("r8")) f.packetType = QStringLiteral("r8");
    return f;
}

std::optional<QTime> readTime(const QString& t)
{
    // "14:30:00", "14:30:00123" (milliseconds glued to the seconds), "14:30:00.123".
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{2}):(\\d{2})(?:\\.?(\\d{1,3}))?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QString ms = m.captured(4);
    // A one- or two-digit millisecond part is padded on the right, so "14:30:00.5" gives 500 ms;
    // an hour above 23 or a minute above 59 fails QTime's check.
    const QTime tm(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms.isEmpty() ? 0 : ms.leftJustified(3, u'0').toInt());
    if (!tm.isValid()) return std::nullopt;
    return tm;
}

// The largest amount held at `scale` places: what a 64-bit amount holds and, with a
// precision (1 to 18 digits), what fits in its digits.
Decimal largest(int scale, int precision = 0)
{
    // With precision 5 the limit is 10^5 - 1 = 99999 units at the given scale. A precision of 0 or
    // one above 18 uses INT64_MAX units.
    const std::int64_t units = precision > 0 && precision <= 18 ? decimalPow10(precision) - 1 : INT64_MAX;
    return Decimal(units, scale);
}

bool fits(const Decimal& d, const Decimal& limit)
{
    // Checks both bounds: d must lie between -limit and limit.
    return d <= limit && -limit <= d;
}

// One value as the files write it; nothing when the text is not a value of the type.
std::optional<fb::Value> readValue(const FieldDef& f, const QString& t)
{
    bool ok = false;
    switch (f.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    // For text fields an empty attribute means null, not an empty string.
    case FieldType::Memo: return t.isEmpty() ? fb::Value() : fb::Value(t);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        // Integers may carry surrounding spaces. The field's own range is not checked here, only
        // by takes when the reader expects the column.
        const qlonglong v = t.trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return fb::Value(v);
    }
    case FieldType::Decimal: {
        // An amount the field cannot hold ("1e300", "NaN", more digits than its scale
        // leaves room for) is not a value of it.
        if (auto d = Decimal::parse(t)) return fits(*d, largest(f.scale)) ? std::optional(fb::Value(d->rescaled(f.scale))) : std::nullopt;
        const double v = t.trimmed().toDouble(&ok);
        // The bound keeps scaling within 64 bits: at scale 2 it is INT64_MAX / 100, about 9.2e16,
        // so 1e17 is refused.
        if (!ok || !std::isfinite(v) || std::abs(v) >= static_cast<double>(INT64_MAX / decimalPow10(f.scale))) return std::nullopt;
        const auto d = Decimal::parse(QString::number(v, 'f', f.scale));
        if (!d || !fits(*d, largest(f.scale))) return std::nullopt;
        return fb::Value(d->rescaled(f.scale));
    }
    case FieldType::Float: {
        const double v = t.trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        return fb::Value(v);
    }
    case FieldType::Date: {
        // Dates have no separators, as in "20160331".
        const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) return std::nullopt;
        return fb::Value(d);
    }
    case FieldType::Time: {
        const auto tm = readTime(t.trimmed());
        if (!tm) return std::nullopt;
        return fb::Value(*tm);
    }
    case FieldType::Timestamp: {
        const QString s = t.trimmed();
        const QDate d = QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) return std::nullopt;
        // A timestamp is eight date digits, optionally followed by "T" and a time in one of
        // readTime's forms; a bare date means midnight.
        if (s.size() == 8) return fb::Value(QDateTime(d, QTime(0, 0)));
        if (s.at(8) != u'T') return std::nullopt;
        const auto tm = readTime(s.mid(9));
        if (!tm) return std::nullopt;
        return fb::Value(QDateTime(d, *tm));
    }
    case FieldType::Boolean:
        // Only TRUE or FALSE, in any case, are booleans; any other text, empty included, is
        // refused.
        if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return fb::Value(true);
        if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return fb::Value(false);
        return std::nullopt;
    case FieldType::Blob: return fb::Value(t.toUtf8());  // kept as the file wrote it
    }
    return std::nullopt;
}

// Turns the reader's error code into a short phrase for the message; codes not listed share a
// generic phrase.
QString xmlProblem(const QXmlStreamReader& xml)
{
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("o arquivo termina antes do fim dos dados");
    case QXmlStreamReader::NotWellFormedError: return QStringLiteral("XML mal formado");
    case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("elemento inesperado");
    default: return QStringLiteral("XML inválido");
    }
}

// The message gives the line and column where the reader stopped.
[[noreturn]] void brokenFile(const QString& name, const QXmlStreamReader& xml)
{
    fileError(QStringLiteral("O arquivo \"%1\" está incompleto ou danificado (%2, linha %3, coluna %4).")
                  .arg(name, xmlProblem(xml))
                  .arg(xml.lineNumber())
                  .arg(xml.columnNumber()) +
              kUntouched);
}

[[noreturn]] void notAPacket(const QString& name, const QString& why)
{
    fileError(QStringLiteral("O arquivo \"%1\" não é um pacote de dados XML (%2).").arg(name, why) + kUntouched);
}

void readMetadata(QXmlStreamReader& xml, Packet& p, QStringList& attrNames, const QString& name)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("FIELDS")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("FIELD")) {
                const QXmlStreamAttributes a = xml.attributes();
                p.fields.append(readField(a, name));
                attrNames.append(attr(a, QLatin1String("attrname")));
            }
            // Runs for every child, FIELD included, to move past its end, so the next
            // readNextStartElement finds the following sibling.
            xml.skipCurrentElement();
        }
    }
}

[[noreturn]] void invalidValue(const QString& name, const QString& column, int row, const QString& text)
{
    fileError(QStringLiteral("O arquivo \"%1\" tem um valor inválido no campo %2 da linha %3 dos dados: \"%4\".")
                  .arg(name, column)
                  .arg(row)
                  .arg(text) +
              kUntouched);
}

// The columns a reader needs, by the file's field that holds each (none for the fields it
// does not read); a missing one refuses the file.
QList<const FieldDef*> expectedByField(const Packet& p, const Expected& expected, const QString& name)
{
    // The list is indexed like p.fields, and fields the reader does not need stay null. With file
    // fields {ID, NOME, VALOR} and only VALOR expected, it is {null, null, VALOR's column}.
    QList<const FieldDef*> byField(p.fields.size(), nullptr);
    for (const FieldDef& column : expected.columns) {
        const int at = fieldIndex(p.fields, column.name);
        if (at < 0)
            fileError(QStringLiteral("O arquivo \"%1\" está danificado: falta a coluna %2%3.")
                          .arg(name, column.name, expected.what.isEmpty() ? QString() : u' ' + expected.what) +
                      kUntouched);
        // If two expected columns name the same field, the later one is kept.
        byField[at] = &column;
    }
    return byField;
}

void readRows(QXmlStreamReader& xml, Packet& p, const QStringList& attrNames, const QList<const FieldDef*>& expected,
              const QString& name)
{
    // Bits of the RowState attribute.
    enum : int { kDeleted = 2, kModified = 8 };
    int ordinal = 0;  // the ROW element's, as the messages count rows
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("ROW")) {
            xml.skipCurrentElement();
            continue;
        }
        ++ordinal;
        const QXmlStreamAttributes a = xml.attributes();
        // A missing RowState reads as 0, an ordinary row.
        const int rowState = attr(a, QLatin1String("RowState")).toInt();
        // The attributes are already copied, so the element is skipped at once; the content of a
        // ROW is never read.
        xml.skipCurrentElement();
        // Deleted rows still count in ordinal, so messages number rows as they appear in the file.
        if (rowState & kDeleted) continue;
        // A change-log entry of a modified row carries the fields that changed, after the
        // row as it was.
        const bool merge = (rowState & kModified) && !p.rows.isEmpty();
        // A merge starts from a copy of the previous row; a new row starts with every field null.
        QList<fb::Value> values = merge ? p.rows.last() : QList<fb::Value>(p.fields.size());
        for (qsizetype i = 0; i < p.fields.size(); ++i) {
            const QString key = attrNames.at(i);
            // An absent attribute leaves the field null, or unchanged when merging.
            if (!a.hasAttribute(key)) continue;
            const QString text = a.value(key).toString();
            const auto v = readValue(p.fields.at(i), text);
            // A value of the type the file declares, and of the one its reader needs.
            if (!v || (expected.at(i) && !takes(*expected.at(i), *v))) invalidValue(name, p.fields.at(i).name, ordinal, text);
            values[i] = *v;
        }
        if (merge)
            p.rows.last() = values;
        else
            p.rows.append(values);
    }
}

// ---- writing

void appendEscaped(QByteArray& out, const QString& text)
{
    // Works on code points, so a character outside the 16-bit range becomes one reference rather
    // than two. Characters below 0x20 become three-digit decimal references (a tab becomes
    // "&#009;"), and everything from 0x7F up becomes a decimal reference, so the output is plain
    // ASCII.
    const QList<uint> points = text.toUcs4();
    for (uint c : points) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 0x20)
                out += "&#" + QByteArray::number(c).rightJustified(3, '0') + ';';
            else if (c >= 0x7F)
                out += "&#" + QByteArray::number(c) + ';';
            else
                out += static_cast<char>(c);
        }
    }
}

// The name is written as given, so it must already be a valid attribute name, as attrNameOf
// ensures.
void appendAttr(QByteArray& out, const char* name, const QString& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

// A name the ROW elements can carry as an attribute.
QString attrNameOf(const QString& field)
{
    // A name that already fits is kept. Otherwise every character that is not an ASCII letter,
    // digit or underscore becomes "_", and an empty result or a leading digit gets a "_" prefix,
    // so "2º VALOR" gives "_2__VALOR".
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (valid.match(field).hasMatch()) return field;
    QString n;
    for (QChar c : field) n += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'_' ? c : QChar(u'_');
    if (n.isEmpty() || n.at(0).isDigit()) n.prepend(u'_');
    return n;
}

// Chooses the declared type, width and decimals for one field, preferring the packetType read from
// the file. A string without a size takes the longest value in the rows, but at least 1.
// string.uni counts two per character, so size 20 is written as WIDTH 40. Width and decimals stay
// at -1 and are left out for types that carry none.
void writeField(QByteArray& out, const FieldDef& f, const QString& attrName, int longest)
{
    QString type;
    QString sub = f.packetSubtype;
    int width = -1;
    int decimals = -1;
    switch (f.type) {
    case FieldType::String:
    case FieldType::FixedChar: {
        const int size = f.size > 0 ? f.size : std::max(1, longest);
        const bool uni = f.packetType == QLatin1String("string.uni");
        type = uni ? QStringLiteral("string.uni") : QStringLiteral("string");
        width = uni ? size * 2 : size;
        if (f.type == FieldType::FixedChar) sub = uni ? QStringLiteral("FixedWideChar") : QStringLiteral("FixedChar");
        break;
    }
    case FieldType::SmallInt: type = f.packetType.isEmpty() ? QStringLiteral("i2") : f.packetType; break;
    case FieldType::Integer: type = f.packetType.isEmpty() ? QStringLiteral("i4") : f.packetType; break;
    case FieldType::LargeInt: type = f.packetType.isEmpty() ? QStringLiteral("i8") : f.packetType; break;
    case FieldType::Decimal:
        // A money r8 is written as r8 with no width or places; other decimals carry their scale
        // and their size, or 18 when none is set.
        if (f.packetType == QLatin1String("r8")) {
            type = QStringLiteral("r8");
        } else {
            type = f.packetType.isEmpty() ? QStringLiteral("fixed") : f.packetType;
            decimals = f.scale;
            width = f.size > 0 ? f.size : 18;
        }
        break;
    case FieldType::Float: type = QStringLiteral("r8"); break;
    case FieldType::Date: type = QStringLiteral("date"); break;
    case FieldType::Time: type = QStringLiteral("time"); break;
    case FieldType::Timestamp: type = f.packetType.isEmpty() ? QStringLiteral("dateTime") : f.packetType; break;
    case FieldType::Boolean: type = QStringLiteral("boolean"); break;
    case FieldType::Memo:
    case FieldType::Blob:
        type = QStringLiteral("bin.hex");
        if (sub.isEmpty()) sub = f.type == FieldType::Memo ? QStringLiteral("Text") : QStringLiteral("Binary");
        if (f.size > 0) width = f.size;
        break;
    }
    out += "<FIELD";
    appendAttr(out, "attrname", attrName);
    // fieldname is written only when attrNameOf changed the name, so readField recovers the
    // original name from it.
    if (attrName != f.name) appendAttr(out, "fieldname", f.name);
    appendAttr(out, "fieldtype", type);
    if (f.required) appendAttr(out, "required", QStringLiteral("true"));
    if (!sub.isEmpty()) appendAttr(out, "SUBTYPE", sub);
    if (decimals >= 0) appendAttr(out, "DECIMALS", QString::number(decimals));
    if (width >= 0) appendAttr(out, "WIDTH", QString::number(width));
    out += "/>";
}

QString writeTime(const QTime& t)
{
    // Milliseconds follow the seconds with no dot: 14:30:05.007 gives "14:30:05007", a form
    // readTime accepts.
    return t.toString(QStringLiteral("hh:mm:ss")) + QString::number(t.msec()).rightJustified(3, u'0');
}

// Formats one non-null value the way readValue reads it back. Float uses the shortest text that
// gives back the same double, and a blob's bytes are turned into text as UTF-8, the reverse of
// readValue.
QString writeValue(const FieldDef& f, const fb::Value& v)
{
    switch (f.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(v.toInt64());
    case FieldType::Decimal: return v.toDecimal().rescaled(f.scale).toString();
    case FieldType::Float: return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time: return writeTime(v.toTime());
    case FieldType::Timestamp: {
        const QDateTime dt = v.toDateTime();
        return dt.date().toString(QStringLiteral("yyyyMMdd")) + u'T' + writeTime(dt.time());
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob: return QString::fromUtf8(v.toBytes());
    default: return v.toString();
    }
}

}  // namespace

bool isBinaryPacket(const QByteArray& bytes)
{
    // Checks the first four bytes so that parse can give its own message for the binary format.
    return bytes.startsWith(QByteArray("\x96\x19\xE0\xBD", 4));
}

// Decides whether a value may go into a column. Null always fits, and text and blob columns take
// anything. Integers must be whole and within their type's signed range. Decimals must fit their
// precision and scale. Dates, times, timestamps and booleans must be of that kind, or a text the
// file reader accepts, or convertible by coerceToField.
bool takes(const FieldDef& column, const fb::Value& value)
{
    if (value.isNull()) return true;
    using K = fb::Value::Kind;
    try {
        switch (column.type) {
        case FieldType::String:
        case FieldType::FixedChar:
        case FieldType::Memo:
        case FieldType::Blob: return true;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt: {
            if (value.kind() == K::Bool || value.kind() == K::Date || value.kind() == K::Time || value.kind() == K::Timestamp) return false;
            const Decimal d = value.toDecimal();
            // A value with a fractional part, such as 2.5, is refused because rounding it to 0
            // places changes it.
            if (d.rescaled(0) != d) return false;
            const std::int64_t limit = column.type == FieldType::SmallInt ? INT16_MAX : column.type == FieldType::Integer ? INT32_MAX : INT64_MAX;
            // -limit - 1 is the lowest value, so SmallInt takes -32768 to 32767.
            return d <= Decimal::fromInt(limit) && Decimal::fromInt(-limit - 1) <= d;
        }
        case FieldType::Decimal:
            if (value.kind() == K::Bool) return false;
            // column.size is used as the precision; a size of 0 or above 18 falls back to the
            // 64-bit limit.
            return fits(value.toDecimal(), largest(column.scale, column.size));
        case FieldType::Float: {
            // The amount the program makes of it; shown as money, at two places.
            if (value.kind() == K::Bool) return false;
            const Decimal d = value.toDecimal();
            // Float columns not marked money take any number; money columns must fit an amount at
            // 2 places.
            return !column.money || fits(d, largest(2));
        }
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::Timestamp:
        case FieldType::Boolean: {
            // A value of its kind, or a text the files write for one.
            if (value.kind() == K::Text) return readValue(column, value.toString()).has_value();
            const fb::Value v = coerceToField(column, value, false);
            return !v.isNull();
        }
        }
    } catch (const std::exception&) {
        return false;  // not a number (toDecimal), or beyond what an amount holds
    }
    return false;
}

Packet parse(const QByteArray& bytes, const QString& name, const Expected& expected)
{
    // Empty or all-whitespace input is refused before any decoding.
    if (bytes.trimmed().isEmpty()) fileError(QStringLiteral("O arquivo \"%1\" está vazio.").arg(name) + kUntouched);
    if (isBinaryPacket(bytes))
        fileError(QStringLiteral("O arquivo \"%1\" é um pacote de dados no formato binário, que este programa não lê. "
                                 "Grave-o novamente no formato XML pelo programa que o gerou.")
                      .arg(name) +
                  kUntouched);
    const QString text = decodeText(bytes, name);
    const qsizetype firstChar = [&] {
        qsizetype i = 0;
        while (i < text.size() && text.at(i).isSpace()) ++i;
        return i;
    }();
    // The first non-space character after decoding must be '<', which rejects plain text before
    // the XML reader sees it.
    if (firstChar >= text.size() || text.at(firstChar) != u'<') notAPacket(name, QStringLiteral("não é um arquivo XML"));

    QXmlStreamReader xml(text);
    // Finding no start element means either an XML error or a document with no elements.
    if (!xml.readNextStartElement()) {
        if (xml.hasError()) brokenFile(name, xml);
        notAPacket(name, QStringLiteral("não há elementos"));
    }
    if (xml.name() != QLatin1String("DATAPACKET"))
        notAPacket(name, QStringLiteral("o elemento principal é %1, não DATAPACKET").arg(xml.name().toString()));

    Packet p;
    QStringList attrNames;
    QList<const FieldDef*> byField;
    bool haveMetadata = false;
    // Top-level children are read in order. METADATA must come first because rows are read by the
    // attribute names and types it gives.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("METADATA")) {
            readMetadata(xml, p, attrNames, name);
            haveMetadata = true;
            // Expected columns are matched once the fields are known; with no fields byField stays
            // empty and the check below refuses the file.
            if (!p.fields.isEmpty()) byField = expectedByField(p, expected, name);
        } else if (xml.name() == QLatin1String("ROWDATA")) {
            if (!haveMetadata) notAPacket(name, QStringLiteral("os dados vêm antes da estrutura"));
            readRows(xml, p, attrNames, byField, name);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Whatever follows the packet must still be well formed (a file cut short fails here).
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) brokenFile(name, xml);
    if (!haveMetadata) notAPacket(name, QStringLiteral("não há a estrutura METADATA"));
    if (p.fields.isEmpty()) notAPacket(name, QStringLiteral("não há campos"));
    return p;
}

// The path is resolved with pathnocase::resolve before opening. The not-found message names the
// path as given, and later messages name the resolved path.
Packet read(const QString& path, const Expected& expected)
{
    const QString real = pathnocase::resolve(path);
    QFile f(real);
    if (!f.exists()) fileError(QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        fileError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(real, f.errorString()));
    return parse(f.readAll(), real, expected);
}

QByteArray write(const Packet& packet)
{
    // The whole packet is built in memory as ASCII, since appendEscaped writes every other
    // character as a reference.
    QByteArray out;
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    QStringList attrNames;
    for (qsizetype i = 0; i < packet.fields.size(); ++i) {
        const FieldDef& f = packet.fields.at(i);
        int longest = 0;
        // Only strings without a declared size need the longest value, measured in characters of
        // its text form.
        if (f.size <= 0 && (f.type == FieldType::String || f.type == FieldType::FixedChar))
            for (const auto& row : packet.rows) longest = std::max(longest, static_cast<int>(row.value(i).toString().size()));
        // Attribute names are computed once per field and reused for every row, so the header and
        // the rows agree.
        attrNames.append(attrNameOf(f.name));
        writeField(out, f, attrNames.last(), longest);
    }
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto& row : packet.rows) {
        out += "<ROW";
        for (qsizetype i = 0; i < packet.fields.size(); ++i) {
            const fb::Value v = row.value(i);
            // Null values are left out of their ROW, and readRows reads an absent attribute back
            // as null.
            if (v.isNull()) continue;
            // toLatin1 loses nothing, because attrNameOf returns only ASCII characters.
            appendAttr(out, attrNames.at(i).toLatin1().constData(), writeValue(packet.fields.at(i), v));
        }
        out += "/>";
    }
    out += "</ROWDATA></DATAPACKET>\r\n";
    return out;
}

void save(const QString& path, const Packet& packet)
{
    const QFileInfo info(path);
    // The directory and the file are resolved with pathnocase::resolve. An existing resolved file
    // is written over; otherwise the file is created in the resolved directory under the name as
    // given.
    const QString dir = pathnocase::resolve(info.absolutePath());
    const QString existing = pathnocase::resolve(dir + u'/' + info.fileName());
    const QString target = QFileInfo::exists(existing) ? existing : dir + u'/' + info.fileName();
    try {
        wholefile::write(target, write(packet));
    } catch (const wholefile::Error& e) {
        // Write failures are rethrown as DataSetError of kind File, carrying the same message.
        fileError(e.message());
    }
}

}  // namespace datapacket
