/*
 * Loads the rows of TABEMPRESA into a list of Empresa and presents them as a flat three-column Qt
 * table model. consulta reads the rows in a read-only transaction of its own. abre with a database
 * runs consulta and passes the list to the list overload, which swaps it in between
 * beginResetModel and endResetModel so attached views reload; fecha empties it the same way.
 * rowCount, data, headerData and empresa all read that one list, and the aberto flag records
 * whether a list has been loaded.
 */
#include "base/LocEmpresa.h"

#include "platform/db/Firebird.h"

namespace app {

const QString& LocEmpresaModel::sql()
{
    static const QString kSql = QStringLiteral("select EMPRESA, NOME, CODAUDESP from TABEMPRESA order by EMPRESA");
    return kSql;
}

QList<Empresa> LocEmpresaModel::consulta(fb::Database& db)
{
    fb::TransactionOptions o;
    o.readOnly = true;
    fb::Transaction tr = db.startTransaction(o);
    QList<Empresa> r;
    // Columns are read by position, so the select list in sql() must keep this order: 0 code, 1
    // name, 2 unit code.
    fb::Cursor c = tr.query(sql());
    while (c.next()) r.append(Empresa{c[0].toInt(), c[1].toString(), c[2].toString()});
    c.close();
    tr.commit();
    return r;
}

LocEmpresaModel::LocEmpresaModel(QObject* parent) : QAbstractTableModel(parent) {}

void LocEmpresaModel::abre(fb::Database& db)
{
    abre(consulta(db));
}

void LocEmpresaModel::abre(QList<Empresa> linhas)
{
    // The list and the flag change inside the same reset, so a view never sees the new row count
    // with the old rows.
    beginResetModel();
    m_linhas = std::move(linhas);
    m_aberto = true;
    endResetModel();
}

void LocEmpresaModel::fecha()
{
    beginResetModel();
    m_linhas.clear();
    m_aberto = false;
    endResetModel();
}

std::optional<Empresa> LocEmpresaModel::empresa(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size()) return std::nullopt;
    return m_linhas.at(linha);
}

int LocEmpresaModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, which keeps tree-aware views from looking
    // below any row.
    return parent.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int LocEmpresaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColunas;
}

QVariant LocEmpresaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size()) return {};
    const Empresa& e = m_linhas.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        // The code is turned into text here, and the alignment role below right-aligns only this
        // column.
        case EMPRESA: return QString::number(e.empresa);
        case NOME: return e.nome;
        case CODAUDESP: return e.codaudesp;
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == EMPRESA)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // Columns outside the three cases and any other role give an empty QVariant, which views show
    // as nothing.
    return {};
}

QVariant LocEmpresaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case EMPRESA: return QStringLiteral("EMPRESA");
    case NOME: return QStringLiteral("NOME");
    // The unit-code column is headed with a label other than its field name.
    case CODAUDESP: return QStringLiteral("SAGRES");
    }
    return {};
}

}  // namespace app
