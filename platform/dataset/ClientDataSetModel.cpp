/*
 * Adapts a ClientDataSet to Qt's item model. The constructor relays the dataset's reset, insert,
 * remove and change signals as the model's begin/end notifications. m_columns maps each grid
 * column to the index of a visible field. data reads each cell through valueAt and formats it for
 * display, editing, the typed ValueRole or alignment. setData moves the dataset to the edited row,
 * puts it in edit state and writes the value by field name. Fields registered with
 * setCheckBoxField appear as check boxes whose state comes from comparing the stored text with the
 * registered on value.
 */
#include "platform/dataset/ClientDataSetModel.h"

#include "platform/dataset/DataSetError.h"

namespace {

// Builds the QVariant given for ValueRole. Decimals become text, rescaled to the field's scale
// when the field is Decimal and kept at their own scale otherwise, so a value of scale 1 in a
// Decimal field of scale 2 comes out with two places.
QVariant typedValue(const FieldDef& f, const fb::Value& v)
{
    using VK = fb::Value::Kind;
    switch (v.kind()) {
    case VK::Null: return {};
    case VK::Text: return v.toString();
    case VK::Int: return QVariant::fromValue<qlonglong>(v.toInt64());
    case VK::Dec: return v.toDecimal().rescaled(f.type == FieldType::Decimal ? f.scale : v.toDecimal().scale()).toString();
    case VK::Double: return v.toDouble();
    case VK::Date: return v.toDate();
    case VK::Time: return v.toTime();
    case VK::Timestamp: return v.toDateTime();
    case VK::Bool: return v.toBool();
    case VK::Bytes: return v.toBytes();
    }
    return {};
}

// Maps an edited QVariant back to a dataset value. An invalid variant becomes a null value, and
// all integer types go through toLongLong, so a UInt becomes a signed 64-bit value. Every other
// type, strings included, is passed on as text for the dataset to convert.
fb::Value fromVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return fb::Value(v.toLongLong());
    case QMetaType::Double: return fb::Value(v.toDouble());
    case QMetaType::QDate: return fb::Value(v.toDate());
    case QMetaType::QDateTime: return fb::Value(v.toDateTime());
    case QMetaType::QTime: return fb::Value(v.toTime());
    case QMetaType::Bool: return fb::Value(v.toBool());
    default: return fb::Value(v.toString());
    }
}

}  // namespace

ClientDataSetModel::ClientDataSetModel(ClientDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_ds(dataSet)
{
    // Columns are built before any signal is connected, so columnCount is already right when the
    // first view attaches.
    refreshColumns();
    connect(m_ds, &ClientDataSet::aboutToReset, this, [this] { beginResetModel(); });
    // The column list is rebuilt between beginResetModel and endResetModel, so views see columns
    // that match the dataset's new fields.
    connect(m_ds, &ClientDataSet::wasReset, this, [this] {
        refreshColumns();
        endResetModel();
    });
    // Each row signal carries a single row, so every insert or removal is announced as a one-row
    // range.
    connect(m_ds, &ClientDataSet::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(m_ds, &ClientDataSet::rowInserted, this, [this](int) { endInsertRows(); });
    connect(m_ds, &ClientDataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(m_ds, &ClientDataSet::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(m_ds, &ClientDataSet::rowChanged, this, [this](int row) {
        // A changed row is reported from column 0 to the last visible column; with no visible
        // columns there is no index range to report.
        if (row >= 0 && !m_columns.isEmpty()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

// Rebuilds the map from scratch, and hidden fields get no column. With fields 0 to 4 where 1 and 3
// are hidden, m_columns is {0, 2, 4}, so column 2 shows field 4.
void ClientDataSetModel::refreshColumns()
{
    m_columns.clear();
    // QPointer becomes null once the dataset is destroyed, and the model then has no columns.
    if (!m_ds) return;
    const FieldDefs& fields = m_ds->fields();
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).visible) m_columns.append(i);
}

void ClientDataSetModel::setCheckBoxField(const QString& field, const QString& on, const QString& off)
{
    // Registrations are appended even when the field already has one; checkBoxOf returns the first
    // match, so the earliest registration wins. Every cell is announced as changed because the
    // field's column may be anywhere.
    m_checkBoxes.append({field, on, off});
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const ClientDataSetModel::CheckBox* ClientDataSetModel::checkBoxOf(int field) const
{
    if (!m_ds || field < 0) return nullptr;
    for (const CheckBox& c : m_checkBoxes)
        if (c.field.compare(m_ds->fields().at(field).name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

int ClientDataSetModel::fieldOfColumn(int column) const
{
    // Out-of-range columns give -1, which every caller here treats as "no field".
    return column >= 0 && column < m_columns.size() ? m_columns.at(column) : -1;
}

int ClientDataSetModel::columnOfField(const QString& name) const
{
    if (!m_ds) return -1;
    // The column is the position of the dataset's field index in m_columns, or -1 when that field
    // has no column.
    return static_cast<int>(m_columns.indexOf(m_ds->fieldIndex(name)));
}

int ClientDataSetModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows, and a null dataset has none either.
    return parent.isValid() || !m_ds ? 0 : m_ds->recordCount();
}

int ClientDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ClientDataSetModel::data(const QModelIndex& index, int role) const
{
    const int fi = fieldOfColumn(index.column());
    if (!m_ds || !index.isValid() || fi < 0) return {};
    const FieldDef& f = m_ds->fields().at(fi);
    const fb::Value v = m_ds->valueAt(index.row(), fi);
    // A check-box field shows only its state. Any text other than the on value, after trimming,
    // counts as unchecked, and that includes null. Display and edit roles return nothing for it,
    // while ValueRole and alignment still fall through to the switch.
    if (const CheckBox* cb = checkBoxOf(fi)) {
        if (role == Qt::CheckStateRole) return v.toString().trimmed() == cb->on ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
    }
    switch (role) {
    case Qt::DisplayRole: return fieldtext::display(f, v);
    case Qt::EditRole: return fieldtext::edit(f, v);
    case ValueRole: return typedValue(f, v);
    case Qt::TextAlignmentRole:
        return f.isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ClientDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers number rows from 1, so row 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    const int fi = fieldOfColumn(section);
    return fi < 0 ? QVariant() : QVariant(m_ds->fields().at(fi).displayCaption());
}

Qt::ItemFlags ClientDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int fi = fieldOfColumn(index.column());
    // Editing is offered only when the model and the field are both writable and the field is not
    // a Blob; check-box fields become checkable instead of editable.
    if (m_ds && fi >= 0 && !m_readOnly) {
        const FieldDef& f = m_ds->fields().at(fi);
        if (!f.readOnly && f.type != FieldType::Blob) fl |= checkBoxOf(fi) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return fl;
}

bool ClientDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int fi = fieldOfColumn(index.column());
    if (!m_ds || !index.isValid() || fi < 0) return false;
    const CheckBox* cb = checkBoxOf(fi);
    if (cb) {
        // The role must match how the field is shown: CheckStateRole for check boxes, and EditRole
        // or ValueRole otherwise. flags is consulted so that its read-only rules also hold for
        // programmatic writes.
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    } else if ((role != Qt::EditRole && role != ValueRole) || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    try {
        // Leaving a row being edited posts it; a post error was reported by the dataset's
        // own handler when it has one.
        m_ds->moveTo(index.row());
        m_ds->edit();
    } catch (const DataSetError& e) {
        // The failure is reported here only when the dataset has no handler, so it produces one
        // message, not two.
        if (!m_ds->onPostError) dataset::reportInputError(e);
        return false;
    }
    try {
        const QString name = m_ds->fields().at(fi).name;
        // A check state is written as the registered on or off text. A QString from an editor goes
        // through setText, so the dataset parses its text form. Any other variant is converted
        // with fromVariant.
        if (cb)
            m_ds->setValue(name, value.toInt() == Qt::Checked ? cb->on : cb->off);
        else if (role == Qt::EditRole && value.typeId() == QMetaType::QString)
            m_ds->setText(name, value.toString());
        else
            m_ds->setValue(name, fromVariant(value));
    } catch (const DataSetError& e) {
        // A value the dataset refuses is reported, and false tells the view the cell was not set.
        dataset::reportInputError(e);
        return false;
    }
    return true;
}

void ClientDataSetModel::sort(int column, Qt::SortOrder order)
{
    const int fi = fieldOfColumn(column);
    // Sorting needs an open dataset and a column mapped to a field; the dataset sorts by that
    // field's name.
    if (!m_ds || !m_ds->isActive() || fi < 0) return;
    m_ds->sortBy(m_ds->fields().at(fi).name, order);
}
