#pragma once
// The fields of a client dataset: name, type, width, flags, and the Brazilian text forms a
// grid shows and a user types ("1.234,56", "31/03/2016").
//
//   FieldDef::integer("CODIGO").asKey()          key and required; stands in the WHERE clause
//   FieldDef::string("NOME", 60)
//   FieldDef::string("NOME_UNIDADE", 60).asReadOnly()   joined from another table, never written
//   FieldDef::decimal("VALOR", 15, 2)            exact amount

#include "platform/db/Firebird.h"

#include <QList>
#include <QString>

enum class FieldType {
    String,     // text of at most `size` characters
    FixedChar,  // the same, kept as a fixed-width column in data-packet files
    SmallInt,
    Integer,
    LargeInt,
    Decimal,    // exact amount: `size` digits of precision, `scale` after the point
    Float,      // double precision (the accounting tables keep some amounts so)
    Date,
    Time,
    Timestamp,
    Memo,       // text BLOB
    Boolean,
    Blob,       // bytes
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;    // characters of a text field; precision of a decimal (0: unknown)
    int scale = 0;   // digits after the point of a decimal
    bool required = false;
    bool key = false;       // identifies the row: the only fields in an update's or delete's WHERE
    bool readOnly = false;  // shown but never written (joined or computed columns)
    bool calculated = false;  // not read from the query: ClientDataSet::onCalcField gives it
    bool visible = true;    // a grid shows it
    bool money = false;     // a grid shows it as money, "1.234,56", whatever its type keeps
    QString caption;        // grid title; the name when empty
    QString origin;         // the update table's column; the name when empty
    // How a data-packet file named the type, kept so a file saves back as it came
    // ("fixedFMT", "string.uni", "r8" with "Money").
    QString packetType;
    QString packetSubtype;

    static FieldDef string(const QString& name, int size);
    static FieldDef fixedChar(const QString& name, int size);
    static FieldDef smallInt(const QString& name);
    static FieldDef integer(const QString& name);
    static FieldDef largeInt(const QString& name);
    static FieldDef decimal(const QString& name, int precision, int scale);
    static FieldDef floating(const QString& name);
    static FieldDef date(const QString& name);
    static FieldDef time(const QString& name);
    static FieldDef timestamp(const QString& name);
    static FieldDef memo(const QString& name);
    static FieldDef boolean(const QString& name);
    static FieldDef blob(const QString& name);

    FieldDef& asKey() { key = true; required = true; return *this; }
    FieldDef& asRequired() { required = true; return *this; }
    FieldDef& asReadOnly() { readOnly = true; return *this; }
    FieldDef& asHidden() { visible = false; return *this; }
    FieldDef& asCalculated() { calculated = true; readOnly = true; return *this; }
    FieldDef& asMoney() { money = true; return *this; }
    FieldDef& withCaption(const QString& c) { caption = c; return *this; }
    FieldDef& withOrigin(const QString& column) { origin = column; return *this; }

    QString displayCaption() const { return caption.isEmpty() ? name : caption; }
    QString column() const { return origin.isEmpty() ? name : origin; }
    bool isText() const { return type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo; }
    bool isNumeric() const;
    bool isBlob() const { return type == FieldType::Memo || type == FieldType::Blob; }
};

using FieldDefs = QList<FieldDef>;

// The place among `fields` of the field named `name`, letter case aside; -1 when absent.
int fieldIndex(const FieldDefs& fields, const QString& name);

// A field made from what the server says of a query's column.
FieldDef fieldFromColumn(const fb::ColumnInfo& c);

namespace fieldtext {

// The value as a grid shows it: amounts "1.234,56" (all digits of the scale; money fields
// rounded to two), other numbers "1234" and "1234,5", dates "31/03/2016", timestamps "31/03/2016 14:30:00",
// booleans "Sim"/"Não", NULL as "".
QString display(const FieldDef& f, const fb::Value& v);
// The value as an editor starts from: the same without thousands separators.
QString edit(const FieldDef& f, const fb::Value& v);
// A typed text read in the Brazilian forms (throws DataSetError for text that is not a
// value of the field's type). Blank text is NULL, except for text fields.
fb::Value parse(const FieldDef& f, const QString& text);

// The plain number of a Brazilian typed amount: "1.234,56" and "1234,56" give 1234.56,
// "1.234" gives 1234; "12.5" (a point that cannot be a thousands separator) is refused.
std::optional<Decimal> parseBrazilianNumber(const QString& text);
// "31/03/2016", "31/3/16", "31032016"; an impossible date gives an invalid QDate.
QDate parseBrazilianDate(const QString& text);
// An amount with thousands separators and the decimal comma: "-1.234,56".
QString formatAmount(const Decimal& d);

}  // namespace fieldtext

// The value converted to the field's type: text that is a number for a number field, a
// date for a timestamp field, a decimal rescaled to the field's scale (half away from zero),
// text cut to the field's width when `fitWidth`. Throws DataSetError when it cannot be.
fb::Value coerceToField(const FieldDef& f, const fb::Value& v, bool fitWidth = true);
