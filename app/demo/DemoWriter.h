#pragma once
// Writes the rows of one table through one prepared INSERT, committing every few
// thousand rows; and small helpers for the values of the demo's rows.

#include "app/demo/DemoRandom.h"
#include "platform/db/Firebird.h"

#include <QDate>
#include <QStringList>

namespace demo {

class TableWriter {
public:
    TableWriter(fb::Database& db, const QString& table, const QStringList& columns, int batch = 5000);
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;
    // An unfinished writer rolls back what it has not committed.
    ~TableWriter();

    void add(const fb::Params& values);
    // Commits what is left.
    void finish();
    std::int64_t rows() const { return m_rows; }

private:
    void begin();

    fb::Database& m_db;
    QString m_table;
    QString m_sql;
    int m_batch;
    int m_pending = 0;
    std::int64_t m_rows = 0;
    fb::Transaction m_tr;
    fb::Statement m_st;
};

// NULL for an empty text, an invalid date, a zero key.
inline fb::Value text(const QString& s)
{
    return s.isEmpty() ? fb::Value() : fb::Value(s);
}
inline fb::Value date(const QDate& d)
{
    return d.isValid() ? fb::Value(d) : fb::Value();
}
inline fb::Value key(int v)
{
    return v == 0 ? fb::Value() : fb::Value(v);
}
inline fb::Value money(Cents c)
{
    return fb::Value(Decimal(c, 2));
}

}  // namespace demo
