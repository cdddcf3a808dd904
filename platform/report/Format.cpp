/*
 * Turns report values into Brazilian-style text (dot thousands, comma decimals, dd/MM/yyyy) and
 * expresses the same formats as spreadsheet number codes. A Format is built through named
 * constructors that set its kind and options. apply blanks nulls and, when asked, zeros before
 * dispatching by kind. toDecimal accepts decimals, integers and numeric text, and throws
 * report::Error for anything else.
 */
#include "platform/report/Format.h"

#include "platform/report/Errors.h"

#include <QLocale>

namespace report {

namespace {

// Groups the integer digits by three with ".".
QString grouped(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each digit that starts a group of three counted from the right.
        // "1234567" (n = 7) gets dots before i = 1 and i = 4, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out += u'.';
        out += digits[i];
    }
    return out;
}

bool isZeroValue(const Value& v)
{
    if (const auto* d = std::get_if<Decimal>(&v)) return d->isZero();
    if (const auto* i = std::get_if<qint64>(&v)) return *i == 0;
    return false;
}

Decimal toDecimal(const Value& v)
{
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    if (const auto* i = std::get_if<qint64>(&v)) return Decimal::fromInt(*i);
    if (const auto* s = std::get_if<QString>(&v)) {
        if (auto parsed = Decimal::parse(*s)) return *parsed;
    }
    throw Error(QStringLiteral("Valor \"%1\" num campo numérico do relatório.").arg(toText(v)));
}

}  // namespace

QString formatNumber(const Decimal& value, int decimals, Negative negative, bool grouping)
{
    // The value is brought to `decimals` places before it is split. With 0 decimals the text has
    // no dot and no fractional part.
    const Decimal r = value.rescaled(decimals);
    QString digits = r.abs().toString();  // "1234.56"
    QString intPart = digits;
    QString fracPart;
    if (const qsizetype dot = digits.indexOf(u'.'); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    QString text = grouping ? grouped(intPart) : intPart;
    if (!fracPart.isEmpty()) text += u',' + fracPart;
    if (!r.isNegative()) return text;
    // The sign comes from the rescaled value. Parentheses give "(1.234,56)"; otherwise the result
    // is "-1.234,56".
    return negative == Negative::Parentheses ? u'(' + text + u')' : u'-' + text;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString formatLongDate(const QDate& date)
{
    // The locale is built once; weekday and month names come out in Portuguese.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return date.isValid() ? brazil.toString(date, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")) : QString();
}

QString toText(const Value& value)
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString& s) const { return s; }
        QString operator()(qint64 i) const { return QString::number(i); }
        // Decimals print at their own scale, so no digit is dropped.
        QString operator()(const Decimal& d) const { return formatNumber(d, d.scale()); }
        QString operator()(const QDate& d) const { return formatDate(d); }
        QString operator()(const QDateTime& d) const { return formatDateTime(d); }
    };
    return std::visit(Visitor{}, value);
}

Format Format::number(int decimals, Negative negative, bool grouping)
{
    Format f;
    f.m_kind = Kind::Number;
    f.m_decimals = decimals;
    f.m_negative = negative;
    f.m_grouping = grouping;
    return f;
}

Format Format::integer(int zeroPadWidth)
{
    Format f;
    f.m_kind = Kind::Integer;
    f.m_width = zeroPadWidth;
    f.m_decimals = 0;
    return f;
}

Format Format::date()
{
    Format f;
    f.m_kind = Kind::Date;
    return f;
}

Format Format::dateTime()
{
    Format f;
    f.m_kind = Kind::DateTime;
    return f;
}

Format Format::custom(std::function<QString(const Value&)> fn)
{
    Format f;
    f.m_kind = Kind::Custom;
    f.m_custom = std::move(fn);
    return f;
}

QString Format::apply(const Value& value) const
{
    // A null is always blank, even for a custom format. Blank-zero applies only to zero decimals
    // and zero integers.
    if (isNull(value)) return {};
    if (m_blankZero && isZeroValue(value)) return {};
    switch (m_kind) {
    case Kind::Plain:
        return toText(value);
    case Kind::Number:
        return formatNumber(toDecimal(value), m_decimals, m_negative, m_grouping);
    case Kind::Integer: {
        // The value is rounded to a whole number, and its magnitude is zero-padded with the sign
        // in front. With width 5, -42 gives "-00042".
        const Decimal d = toDecimal(value).rescaled(0);
        QString digits = QString::number(d.abs().units()).rightJustified(m_width, u'0');
        return d.isNegative() ? u'-' + digits : digits;
    }
    case Kind::Date:
        // A timestamp shows only its date. Values that are not dates fall back to plain text.
        if (const auto* dt = std::get_if<QDateTime>(&value)) return formatDate(dt->date());
        if (const auto* d = std::get_if<QDate>(&value)) return formatDate(*d);
        return toText(value);
    case Kind::DateTime:
        // A bare date under a date-time format shows without a time.
        if (const auto* d = std::get_if<QDate>(&value)) return formatDate(*d);
        return toText(value);
    case Kind::Custom:
        // A custom format without a function prints as plain text.
        return m_custom ? m_custom(value) : toText(value);
    }
    return toText(value);
}

QString Format::spreadsheetFormat() const
{
    switch (m_kind) {
    case Kind::Number: {
        QString body = m_grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (m_decimals > 0) body += u'.' + QString(m_decimals, u'0');
        // For 2 decimals, grouped, with parentheses: "#,##0.00;(#,##0.00)".
        return m_negative == Negative::Parentheses ? body + QStringLiteral(";(") + body + u')' : body;
    }
    case Kind::Integer:
        // Width 6 gives "000000", so the spreadsheet pads with zeros as the text does.
        return m_width > 0 ? QString(m_width, u'0') : QStringLiteral("0");
    case Kind::Date:
        return QStringLiteral("dd/mm/yyyy");
    case Kind::DateTime:
        return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    // Plain and custom formats have no spreadsheet code.
    default:
        return {};
    }
}

}  // namespace report
