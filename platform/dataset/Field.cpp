/*
 * Describes dataset fields and converts values among the kinds a field type holds, typed Brazilian
 * text and display text. coerceToField turns any fb::Value into its field's kind and throws
 * DataSetError with the English texts the error translator recognises. fieldtext reads Brazilian
 * numbers (1.234,56) and dates (dd/mm/yyyy), and formats values for display and editing.
 * fieldtext::parse runs typed text through those readers and then through coerceToField, so typed
 * and programmatic values end as the same kinds. fieldFromColumn maps database column descriptions
 * to FieldDef.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DataSetError.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// For Decimal, size carries the precision; other types leave scale at 0.
FieldDef make(const QString& name, FieldType type, int size = 0, int scale = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.scale = scale;
    return f;
}

const QLocale& brazil()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

[[noreturn]] void invalidNumber(const QString& text, bool integer)
{
    throw DataSetError(DataSetError::Kind::InvalidNumber,
                       QStringLiteral("'%1' is not a valid %2 value").arg(text, integer ? QStringLiteral("integer") : QStringLiteral("floating point")),
                       text);
}

[[noreturn]] void invalidDate(const QString& text)
{
    throw DataSetError(DataSetError::Kind::InvalidDate, QStringLiteral("'%1' is not a valid date").arg(text), text);
}

bool isIntegral(const Decimal& d)
{
    // 12,00 at scale 2 has units 1200, and 1200 % 100 == 0, so it is integral; 12,50 gives 1250 %
    // 100 == 50, so it is not.
    return d.scale() == 0 || d.units() % decimalPow10(d.scale()) == 0;
}

std::int64_t integerFromText(const QString& text)
{
    // Only the Brazilian form is read, so "1.234" is one thousand two hundred thirty-four, and
    // "12,50" is refused as not whole.
    const auto d = fieldtext::parseBrazilianNumber(text);
    if (!d || !isIntegral(*d)) invalidNumber(text, true);
    // Exact, since the value was just shown to be integral.
    return d->rescaled(0).units();
}

Decimal decimalFromText(const QString& text)
{
    // Code passes plain numbers ("1234.56"); a typed text goes through fieldtext::parse.
    if (auto d = Decimal::parse(text)) return *d;
    // The plain reading is tried first and wins whenever Decimal::parse accepts the text; the
    // Brazilian form is read only when it does not.
    if (auto d = fieldtext::parseBrazilianNumber(text)) return *d;
    invalidNumber(text, false);
}

bool boolFromText(const QString& text)
{
    // Trimming and upper-casing make " sim " and "não" match the lists.
    const QString t = text.trimmed().toUpper();
    static const QStringList yes{"TRUE", "T", "S", "SIM", "1", "VERDADEIRO", "Y", "YES"};
    static const QStringList no{"FALSE", "F", "N", "NAO", QString::fromUtf8("NÃO"), "0", "FALSO", "NO"};
    if (yes.contains(t)) return true;
    if (no.contains(t)) return false;
    throw DataSetError(DataSetError::Kind::Other, QStringLiteral("'%1' is not a valid boolean value").arg(text), text);
}

QTime timeFromText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* fmt : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm", "h:mm:ss", "h:mm"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(fmt));
        if (tm.isValid()) return tm;
    }
    // When no format matches, the QTime returned is invalid, and every caller tests isValid.
    return {};
}

QDateTime timestampFromText(const QString& text)
{
    const QString t = text.trimmed();
    // ISO with milliseconds comes first; otherwise the text is split at its first blank into a
    // date part and an optional time part.
    QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (iso.isValid()) return iso;
    const qsizetype blank = t.indexOf(u' ');
    const QDate d = blank < 0 ? fieldtext::parseBrazilianDate(t) : fieldtext::parseBrazilianDate(t.left(blank));
    if (!d.isValid()) {
        const QDate isoDate = QDate::fromString(blank < 0 ? t : t.left(blank), Qt::ISODate);
        if (!isoDate.isValid()) return {};
        return QDateTime(isoDate, blank < 0 ? QTime(0, 0) : timeFromText(t.mid(blank + 1)));
    }
    // A date alone gets midnight; a time part that cannot be read makes the whole result invalid.
    if (blank < 0) return QDateTime(d, QTime(0, 0));
    const QTime tm = timeFromText(t.mid(blank + 1));
    if (!tm.isValid()) return {};
    return QDateTime(d, tm);
}

}  // namespace

FieldDef FieldDef::string(const QString& name, int size) { return make(name, FieldType::String, size); }
FieldDef FieldDef::fixedChar(const QString& name, int size) { return make(name, FieldType::FixedChar, size); }
FieldDef FieldDef::smallInt(const QString& name) { return make(name, FieldType::SmallInt); }
FieldDef FieldDef::integer(const QString& name) { return make(name, FieldType::Integer); }
FieldDef FieldDef::largeInt(const QString& name) { return make(name, FieldType::LargeInt); }
FieldDef FieldDef::decimal(const QString& name, int precision, int scale) { return make(name, FieldType::Decimal, precision, scale); }
FieldDef FieldDef::floating(const QString& name) { return make(name, FieldType::Float); }
FieldDef FieldDef::date(const QString& name) { return make(name, FieldType::Date); }
FieldDef FieldDef::time(const QString& name) { return make(name, FieldType::Time); }
FieldDef FieldDef::timestamp(const QString& name) { return make(name, FieldType::Timestamp); }
FieldDef FieldDef::memo(const QString& name) { return make(name, FieldType::Memo); }
FieldDef FieldDef::boolean(const QString& name) { return make(name, FieldType::Boolean); }
FieldDef FieldDef::blob(const QString& name) { return make(name, FieldType::Blob); }

bool FieldDef::isNumeric() const
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Decimal:
    case FieldType::Float: return true;
    default: return false;
    }
}

int fieldIndex(const FieldDefs& fields, const QString& name)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

FieldDef fieldFromColumn(const fb::ColumnInfo& c)
{
    using T = fb::ColumnInfo::Type;
    FieldDef f;
    switch (c.type) {
    case T::Text: f = FieldDef::string(c.name, c.length); break;
    case T::FixedText: f = FieldDef::fixedChar(c.name, c.length); break;
    case T::SmallInt: f = FieldDef::smallInt(c.name); break;
    case T::Integer: f = FieldDef::integer(c.name); break;
    // A scaled BigInt becomes Decimal(18, scale), 18 being the digits a 64-bit amount holds; scale
    // 0 stays a LargeInt.
    case T::BigInt: f = c.scale > 0 ? FieldDef::decimal(c.name, 18, c.scale) : FieldDef::largeInt(c.name); break;
    case T::Float:
    case T::Double: f = FieldDef::floating(c.name); break;
    case T::Date: f = FieldDef::date(c.name); break;
    case T::Time: f = FieldDef::time(c.name); break;
    case T::Timestamp: f = FieldDef::timestamp(c.name); break;
    case T::TextBlob: f = FieldDef::memo(c.name); break;
    case T::Blob: f = FieldDef::blob(c.name); break;
    case T::Boolean: f = FieldDef::boolean(c.name); break;
    case T::Other: f = FieldDef::string(c.name, c.length); break;
    }
    f.required = !c.nullable;
    // origin is set only when the source field's name differs from the column name beyond case, as
    // with an alias.
    if (!c.field.isEmpty() && c.field.compare(c.name, Qt::CaseInsensitive) != 0) f.origin = c.field;
    return f;
}

fb::Value coerceToField(const FieldDef& f, const fb::Value& v, bool fitWidth)
{
    using K = fb::Value::Kind;
    // Null passes through unchanged for every type, so an empty cell never throws.
    if (v.isNull()) return v;
    switch (f.type) {
    case FieldType::String:
    case FieldType::FixedChar: {
        const QString s = v.toString();
        // Text is cut to size only when fitWidth is set and size is positive; otherwise it is kept
        // whole.
        return fitWidth && f.size > 0 && s.size() > f.size ? fb::Value(s.left(f.size)) : fb::Value(s);
    }
    case FieldType::Memo: return v.kind() == K::Text ? v : fb::Value(v.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        switch (v.kind()) {
        case K::Int: return v;
        case K::Bool: return fb::Value(v.toBool() ? 1 : 0);
        case K::Dec:
            // 3,00 becomes 3, while 3,50 throws InvalidNumber.
            if (!isIntegral(v.toDecimal())) invalidNumber(v.toString(), true);
            return fb::Value(static_cast<long long>(v.toDecimal().rescaled(0).units()));
        case K::Double: {
            const double d = v.toDouble();
            // The round trip through long long tells whole doubles from fractional ones: 2.0
            // passes, 2.5 throws.
            if (d != static_cast<double>(static_cast<long long>(d))) invalidNumber(v.toString(), true);
            return fb::Value(static_cast<long long>(d));
        }
        // Text and other kinds are read through the Brazilian number form.
        default: return fb::Value(static_cast<long long>(integerFromText(v.toString())));
        }
    case FieldType::Decimal: {
        Decimal d;
        switch (v.kind()) {
        case K::Dec: d = v.toDecimal(); break;
        case K::Int: d = Decimal::fromInt(v.toInt64()); break;
        case K::Double: d = v.toDecimal(); break;
        case K::Bool: d = Decimal::fromInt(v.toBool() ? 1 : 0); break;
        default: d = decimalFromText(v.toString()); break;
        }
        // Every source kind leaves with the field's scale.
        return fb::Value(d.rescaled(f.scale));
    }
    case FieldType::Float:
        switch (v.kind()) {
        case K::Double: return v;
        case K::Int:
        case K::Dec: return fb::Value(v.toDouble());
        // Text goes through decimalFromText, so both "1234.56" and "1.234,56" are taken.
        default: return fb::Value(decimalFromText(v.toString()).toDouble());
        }
    case FieldType::Date:
        switch (v.kind()) {
        case K::Date: return v;
        case K::Timestamp: return fb::Value(v.toDateTime().date());
        default: {
            const QString t = v.toString();
            // ISO ("2016-03-01") is tried before the Brazilian forms; the error quotes the
            // untrimmed text.
            QDate d = QDate::fromString(t.trimmed(), Qt::ISODate);
            if (!d.isValid()) d = fieldtext::parseBrazilianDate(t);
            if (!d.isValid()) invalidDate(t);
            return fb::Value(d);
        }
        }
    case FieldType::Time:
        switch (v.kind()) {
        case K::Time: return v;
        case K::Timestamp: return fb::Value(v.toDateTime().time());
        default: {
            const QTime tm = timeFromText(v.toString());
            if (!tm.isValid())
                throw DataSetError(DataSetError::Kind::InvalidDate, QStringLiteral("'%1' is not a valid time").arg(v.toString()), v.toString());
            return fb::Value(tm);
        }
        }
    case FieldType::Timestamp:
        switch (v.kind()) {
        case K::Timestamp: return v;
        // A date widened to a timestamp gets midnight.
        case K::Date: return fb::Value(QDateTime(v.toDate(), QTime(0, 0)));
        default: {
            const QDateTime dt = timestampFromText(v.toString());
            if (!dt.isValid()) invalidDate(v.toString());
            return fb::Value(dt);
        }
        }
    case FieldType::Boolean:
        switch (v.kind()) {
        case K::Bool: return v;
        case K::Int: return fb::Value(v.toInt64() != 0);
        default: return fb::Value(boolFromText(v.toString()));
        }
    case FieldType::Blob: return v.kind() == K::Bytes ? v : fb::Value(v.toBytes());
    }
    // Reached only for a type value outside the switch.
    return v;
}

namespace fieldtext {

std::optional<Decimal> parseBrazilianNumber(const QString& text)
{
    // The sign is optional. The whole part is either dot-separated groups of three or plain
    // digits, with an optional comma fraction. "-1.234,5" gives sign "-", whole "1234" and
    // fraction "5", so "-1234.5"; "1.23" does not match; ",5" becomes "0.5".
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(u'.');
    const QString frac = m.captured(3);
    // An empty text, a lone sign, or a lone comma has no digits and is refused.
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    QString plain = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!frac.isEmpty()) plain += u'.' + frac;
    return Decimal::parse(plain);
}

QDate parseBrazilianDate(const QString& text)
{
    const QString t = text.trimmed();
    int d = 0, m = 0, y = 0;
    // Six or eight digits without separators, such as "010316" or "01032016", are read as day,
    // month and year.
    static const QRegularExpression digits(QStringLiteral("^\\d{6}(\\d{2})?$"));
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    QString ys;
    if (digits.match(t).hasMatch()) {
        d = t.left(2).toInt();
        m = t.mid(2, 2).toInt();
        ys = t.mid(4);
    } else if (const auto pm = parts.match(t); pm.hasMatch()) {
        d = pm.captured(1).toInt();
        m = pm.captured(2).toInt();
        ys = pm.captured(3);
    } else {
        return {};
    }
    y = ys.toInt();
    // Two-digit years below 50 go to the 2000s and others to the 1900s: "49" is 2049, "50" is
    // 1950.
    if (ys.size() == 2) y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);  // invalid for an impossible day or month
}

QString formatAmount(const Decimal& d)
{
    const QString plain = d.abs().toString();
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A dot goes before each digit that leaves a multiple of three digits after it: "1234567"
        // gives "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += u'.';
        grouped += whole.at(i);
    }
    if (point >= 0) grouped += u',' + plain.mid(point + 1);
    return d.isNegative() ? u'-' + grouped : grouped;
}

QString display(const FieldDef& f, const fb::Value& v)
{
    if (v.isNull()) return {};
    // Money columns always show two places, whatever a Decimal field's own scale.
    if (f.money && f.isNumeric()) return formatAmount(v.toDecimal().rescaled(2));
    switch (f.type) {
    case FieldType::Decimal: return formatAmount(v.toDecimal().rescaled(f.scale));
    case FieldType::Float: return brazil().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    default: return edit(f, v);
    }
}

QString edit(const FieldDef& f, const fb::Value& v)
{
    if (v.isNull()) return {};
    switch (f.type) {
    case FieldType::Decimal: return v.toDecimal().rescaled(f.scale).toStringComma();
    case FieldType::Float: {
        QLocale l = brazil();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // Unlike display, the edit text has no group dots, so "1234,5" reads back through
        // parseBrazilianNumber.
        return l.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(v.toInt64());
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Timestamp: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("Sim") : QString::fromUtf8("Não");
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

fb::Value parse(const FieldDef& f, const QString& text)
{
    // Text fields keep blank text as text; every other type takes blank text as null.
    if (f.isText()) return coerceToField(f, fb::Value(text));
    if (text.trimmed().isEmpty()) return {};
    switch (f.type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: return fb::Value(static_cast<long long>(integerFromText(text)));
    case FieldType::Decimal:
    case FieldType::Float: {
        const auto d = parseBrazilianNumber(text);
        if (!d) invalidNumber(text, false);
        // Only the Brazilian form is read here, so typed "1.5" is refused, while coerceToField
        // given the same text as a value tries the plain form first.
        return coerceToField(f, fb::Value(*d));
    }
    case FieldType::Date: {
        // Typed dates take only the Brazilian forms; ISO text is refused here, though
        // coerceToField accepts it.
        const QDate d = parseBrazilianDate(text);
        if (!d.isValid()) invalidDate(text);
        return fb::Value(d);
    }
    case FieldType::Timestamp: {
        const QDateTime dt = timestampFromText(text);
        if (!dt.isValid()) invalidDate(text);
        return fb::Value(dt);
    }
    // The remaining types get their checks from coerceToField.
    default: return coerceToField(f, fb::Value(text));
    }
}

}  // namespace fieldtext
