#pragma once
// The data a report prints, kept apart from its layout: tables of rows whose fields are
// read by name, and named parameters (entity name, period caption, totals...) filled by the
// code that runs the report. Fields and parameters are typed values: an amount stays an exact
// decimal, a date a date, up to the page and the spreadsheet (where they are numbers).
//
//   report::Table t({"CODIGO", "NOME", "VALOR", "DATA"});
//   t.addRow({QString("1100"), QString("Receita Tributária"), Decimal(123456, 2), QDate(2016, 3, 31)});
//   report::Data d(std::move(t));
//   d.params.insert("Nome", QString("PREFEITURA MUNICIPAL DE ..."));   // a text
//   d.params.insert("Total", Decimal(123456, 2));                        // an amount: a number in the .xlsx

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace report {

// One field of a row. Amounts are exact decimals; a null prints nothing and counts zero.
using Value = std::variant<std::monostate, QString, qint64, Decimal, QDate, QDateTime>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Rows with named columns. Rows keep the order they were added in: the engine never sorts,
// groups break where the key changes from one row to the next.
class Table {
public:
    Table() = default;
    explicit Table(QStringList columns);

    const QStringList& columns() const { return m_columns; }
    // The index of a column, -1 when the table has none of that name (names ignore case).
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Adds a row; it must hold one value per column.
    void addRow(std::vector<Value> values);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    const Value& value(int row, int column) const { return m_rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)); }
    // Throws report::Error for a column the table lacks.
    const Value& value(int row, const QString& column) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;  // upper-cased name -> column
    std::vector<std::vector<Value>> m_rows;
};

// Named values of a run: the header's texts, computed totals, dates.
using Params = QMap<QString, Value>;

// Everything one run of a report prints: its tables by name ("" is the main one) and its
// parameters. Report layouts refer to both by name.
struct Data {
    QMap<QString, Table> tables;
    Params params;

    Data() = default;
    explicit Data(Table main) { tables.insert(QString(), std::move(main)); }
};

}  // namespace report
