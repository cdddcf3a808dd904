/*
 * Keeps a table's column names, an upper-cased name index and its rows. Lookups by name try the
 * name as given first, then upper-cased.
 */
#include "platform/report/Data.h"

#include "platform/report/Errors.h"

namespace report {

Table::Table(QStringList columns) : m_columns(std::move(columns))
{
    // When two names are equal ignoring case, the later column overwrites the earlier one in the
    // index.
    for (int i = 0; i < m_columns.size(); ++i) m_index.insert(m_columns[i].toUpper(), i);
}

int Table::columnIndex(const QString& name) const
{
    const auto it = m_index.constFind(name);  // most names come as the columns are named
    // Index keys are upper-cased, so "valor" misses the first lookup and is found as "VALOR". An
    // unknown name gives -1.
    return it != m_index.cend() ? *it : m_index.value(name.toUpper(), -1);
}

void Table::addRow(std::vector<Value> values)
{
    // A row of the wrong width throws, and the table is left unchanged.
    if (values.size() != static_cast<size_t>(m_columns.size()))
        throw Error(QStringLiteral("Linha com %1 campos numa tabela de %2 colunas.").arg(values.size()).arg(m_columns.size()));
    m_rows.push_back(std::move(values));
}

const Value& Table::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    if (c < 0) throw Error(QStringLiteral("O relatório usa o campo \"%1\", que os dados não têm.").arg(column));
    return value(row, c);
}

}  // namespace report
