/*
 * Converts database values into report values by kind. readTable then builds a Table from the
 * cursor's column names and its remaining rows.
 */
#include "platform/report/DbTable.h"

namespace report {

Value fromDb(const fb::Value& v)
{
    using K = fb::Value::Kind;
    switch (v.kind()) {
    case K::Null:
        return {};
    case K::Text:
    case K::Bytes:
        return v.toString();
    case K::Int:
        return qint64(v.toInt64());
    case K::Bool:
        // A boolean becomes the integer 1 or 0, so it prints and sums as a number.
        return qint64(v.toBool() ? 1 : 0);
    case K::Dec:
    case K::Double:
        return v.toDecimal();
    case K::Date:
        return v.toDate();
    case K::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case K::Timestamp:
        return v.toDateTime();
    }
    // A kind not handled by the switch reads as null.
    return {};
}

Table readTable(fb::Cursor& cursor)
{
    Table t(cursor.columns().names());
    while (cursor.next()) {
        std::vector<Value> values;
        values.reserve(static_cast<size_t>(cursor.row().count()));
        // Each row's values are pushed in column order. A row whose count differs from the column
        // count makes addRow throw.
        for (const fb::Value& v : cursor.row().values()) values.push_back(fromDb(v));
        t.addRow(std::move(values));
    }
    return t;
}

}  // namespace report
