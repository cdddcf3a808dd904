/*
 * Inserts the rows of one table through a single prepared INSERT, each batch in its own
 * transaction. The constructor opens the first transaction, add commits it and opens the next one
 * each time the batch fills, finish commits the remainder, and the destructor rolls back whatever
 * an unfinished writer still holds.
 */
#include "app/demo/DemoWriter.h"

namespace demo {

TableWriter::TableWriter(fb::Database& db, const QString& table, const QStringList& columns, int batch) : m_db(db), m_table(table), m_batch(batch)
{
    QStringList marks;
    // One "?" placeholder per column, so three columns give VALUES (?, ?, ?).
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    begin();
}

TableWriter::~TableWriter()
{
    if (m_tr.isActive()) m_tr.rollback();
}

void TableWriter::begin()
{
    m_tr = m_db.startTransaction();
    m_st = m_tr.prepare(m_sql);
    m_pending = 0;
}

void TableWriter::add(const fb::Params& values)
{
    try {
        m_st.execute(values);
    } catch (const fb::Error& e) {
        // Say which table the row was for.
        throw fb::Error(e.code(), m_table + QStringLiteral(": ") + e.message(), e.codes(), e.sqlCode());
    }
    ++m_rows;
    // With the default batch of 5000, commits happen after rows 5000, 10000 and so on.
    if (++m_pending >= m_batch) {
        // The statement was prepared on the transaction being committed, so it is dropped first;
        // begin prepares it again on the new transaction.
        m_st = fb::Statement();
        m_tr.commit();
        begin();
    }
}

void TableWriter::finish()
{
    m_st = fb::Statement();
    if (m_tr.isActive()) m_tr.commit();
}

}  // namespace demo
