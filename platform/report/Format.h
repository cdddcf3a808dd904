#pragma once
// Brazilian number and date forms, the same whatever the machine's locale:
// "1.234,56", "(1.234,56)" or "-1.234,56", "31/03/2016".

#include "platform/report/Data.h"

#include <functional>

namespace report {

// How a negative amount shows.
enum class Negative { Minus, Parentheses };

// An amount with the given decimals (rounded half away from zero), thousands grouped by ".",
// decimals after ",". A value that rounds to zero never shows a sign.
QString formatNumber(const Decimal& value, int decimals = 2, Negative negative = Negative::Minus, bool grouping = true);
QString formatDate(const QDate& date);                 // "31/03/2016"
QString formatDateTime(const QDateTime& dateTime);     // "31/03/2016 14:05:09"
QString formatLongDate(const QDate& date);             // "quinta-feira, 31 de março de 2016"

// How a field's value becomes text. Null values always print nothing.
class Format {
public:
    enum class Kind { Plain, Number, Integer, Date, DateTime, Custom };

    // Text as it is; numbers and dates in their Brazilian form (amounts keep their own scale).
    Format() = default;
    static Format plain() { return Format(); }
    // An amount with two decimals: "1.234,56".
    static Format money(Negative negative = Negative::Minus) { return number(2, negative); }
    static Format number(int decimals, Negative negative = Negative::Minus, bool grouping = true);
    // A whole number padded with zeros to the width ("03" for width 2).
    static Format integer(int zeroPadWidth = 0);
    static Format date();
    static Format dateTime();
    static Format custom(std::function<QString(const Value&)> fn);

    // Zero prints nothing (for sparse columns of amounts).
    Format& blankWhenZero(bool on = true) { m_blankZero = on; return *this; }

    QString apply(const Value& value) const;

    Kind kind() const { return m_kind; }
    int decimals() const { return m_decimals; }
    Negative negative() const { return m_negative; }
    // The spreadsheet's number format of this form ("#,##0.00;(#,##0.00)"), empty for text.
    QString spreadsheetFormat() const;

private:
    Kind m_kind = Kind::Plain;
    int m_decimals = 2;
    Negative m_negative = Negative::Minus;
    bool m_grouping = true;
    int m_width = 0;
    bool m_blankZero = false;
    std::function<QString(const Value&)> m_custom;
};

// The value in its Brazilian form with no particular format (what Format::plain() prints).
QString toText(const Value& value);

}  // namespace report
