/*
 * Keeps the rows of a SELECT in memory, with a current row, a filtered and sorted view, edit
 * states and a change log that applyUpdates writes back as INSERT, UPDATE and DELETE statements.
 * Records live in m_rows as shared pointers; m_view holds raw pointers to those that pass the
 * filter, in sort order, and m_cur, navigation and the row signals all index m_view. Editing runs
 * edit, append or insert, then setValue, then post or cancel; post stamps each change with a
 * rising sequence number. writeUpdates replays changes in that order and records them in
 * m_written, which updatesCommitted folds into the rows only once the transaction has committed.
 */
#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/CommandText.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetError.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace dataset::detail {

// One row, shared by m_rows and m_deleted; m_view points into it and m_written holds it weakly, so
// a row discarded before the commit is skipped there.
struct Record {
    QList<fb::Value> values;
    QList<fb::Value> original;  // what the database (or the last save) holds; empty for a new row
    ClientDataSet::UpdateStatus status = ClientDataSet::UpdateStatus::Unmodified;
    // Zero when nothing is pending; writeUpdates sorts changes by it, and cancelUpdates uses it to
    // restore deleted rows in reverse order.
    quint64 changeSeq = 0;      // order of the pending change
    bool posted = true;         // false for a new row until its first post
    // An index into m_rows at deletion time; undoChange puts the row back there, clamped to the
    // current size.
    qsizetype deletedAt = 0;    // where a deleted row stood
};

}  // namespace dataset::detail

using dataset::detail::Record;
using K = DataSetError::Kind;

namespace {

// Unlike the other messages, this one carries no dataset name.
const QString kClosed = QStringLiteral("Cannot perform this operation on a closed dataset");
const QString kRecordChanged = QStringLiteral("Record not found or changed by another user");

// Three-way comparison: a null comes before any value and two nulls are equal. The kind of a
// decides how both values are read, so an Int against a Dec compares as decimals (Int 2 against
// Dec 2.5 gives -1). Text follows the Brazilian Portuguese collation, not code points.
int compareValues(const fb::Value& a, const fb::Value& b)
{
    using VK = fb::Value::Kind;
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    auto three = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (a.kind()) {
    case VK::Text: {
        // Created on the first text comparison and reused for every later one.
        static QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const int c = collator.compare(a.toString(), b.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case VK::Int: return b.kind() == VK::Int ? three(a.toInt64(), b.toInt64()) : three(a.toDecimal(), b.toDecimal());
    case VK::Dec: return three(a.toDecimal(), b.toDecimal());
    case VK::Double: return three(a.toDouble(), b.toDouble());
    case VK::Date: return three(a.toDate(), b.toDate());
    case VK::Time: return three(a.toTime(), b.toTime());
    case VK::Timestamp: return three(a.toDateTime(), b.toDateTime());
    case VK::Bool: return three(a.toBool(), b.toBool());
    case VK::Bytes: return three(a.toBytes(), b.toBytes());
    case VK::Null: break;
    }
    return 0;
}

// n default-constructed values, one per field of a new row.
QList<fb::Value> nulls(int n)
{
    QList<fb::Value> v;
    v.resize(n);
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// RowView

fb::Value RowView::value(const QString& field) const
{
    // An unknown field name throws FieldNotFound, even inside a filter callback.
    return m_r.values.at(m_ds.requireField(field));
}

QString RowView::text(const QString& field) const
{
    const int fi = m_ds.requireField(field);
    const FieldDef& f = m_ds.m_fields.at(fi);
    // Text fields give their raw string; every other kind is formatted by fieldtext::display for
    // its field.
    return f.isText() ? m_r.values.at(fi).toString() : fieldtext::display(f, m_r.values.at(fi));
}

// ---------------------------------------------------------------------------------------
// Source and fields

ClientDataSet::ClientDataSet(const QString& name, QObject* parent) : QObject(parent)
{
    // The name prefixes most of the error messages thrown below.
    setObjectName(name);
}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setCommandText(const QString& sql)
{
    m_commandText = sql;
}

QString ClientDataSet::updateTable() const
{
    // An explicit update table takes precedence; otherwise the table is taken from the command
    // text.
    return m_updateTable.isEmpty() ? tableOfCommandText(m_commandText) : m_updateTable;
}

void ClientDataSet::setParam(const QString& name, const fb::Value& value)
{
    // Both setParam and param upper-case the name, so "cod" and "COD" are the same parameter.
    m_params.insert(name.toUpper(), value);
}

fb::Value ClientDataSet::param(const QString& name) const
{
    return m_params.value(name.toUpper());
}

void ClientDataSet::setFields(const FieldDefs& fields)
{
    // Field definitions may change only while the dataset is closed.
    if (isActive())
        throw DataSetError(K::Other, QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(objectName()));
    emit aboutToReset();
    // m_declared is kept apart from m_fields because close restores m_fields from it, discarding
    // any fields that were built from columns.
    m_declared = fields;
    m_fields = fields;
    emit wasReset();
}

int ClientDataSet::fieldIndex(const QString& name) const
{
    return ::fieldIndex(m_fields, name);
}

int ClientDataSet::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DataSetError(K::FieldNotFound, QStringLiteral("%1: Field '%2' not found").arg(objectName(), name), name);
    return i;
}

const FieldDef& ClientDataSet::field(const QString& name) const
{
    return m_fields.at(requireField(name));
}

// Changes every field whose name matches, ignoring case, in both the declared and the current
// lists, so the change survives a close and reopen. The reset signals are emitted even when no
// field matches.
void ClientDataSet::changeField(const QString& field, const std::function<void(FieldDef&)>& change)
{
    emit aboutToReset();
    for (FieldDefs* list : {&m_declared, &m_fields})
        for (FieldDef& f : *list)
            if (f.name.compare(field, Qt::CaseInsensitive) == 0) change(f);
    emit wasReset();
}

void ClientDataSet::setCaption(const QString& field, const QString& caption)
{
    changeField(field, [&](FieldDef& f) { f.caption = caption; });
}

void ClientDataSet::setVisible(const QString& field, bool visible)
{
    changeField(field, [&](FieldDef& f) { f.visible = visible; });
}

// ---------------------------------------------------------------------------------------
// Opening and closing

void ClientDataSet::open()
{
    // Opening an open dataset does nothing. The rows are read in a read-only transaction of its
    // own, which is committed once every row has been copied.
    if (isActive()) return;
    if (!m_db || m_commandText.trimmed().isEmpty())
        throw DataSetError(K::NoProvider, QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));
    fb::TransactionOptions ro;
    ro.readOnly = true;
    fb::Transaction tr = m_db->startTransaction(ro);
    open(tr);
    tr.commit();
}

// Builds the parameters in the order the command text lists them: an unnamed one takes the next
// positional value (a default value once those run out), and a named one takes m_params. For "a =
// ? and b = :B" with one positional value 1, the parameters are {1, value of B}.
void ClientDataSet::open(fb::Transaction& tr)
{
    if (isActive()) return;
    const CommandText cmd = parseCommandText(m_commandText);
    fb::Params params;
    qsizetype positional = 0;
    for (const QString& name : cmd.params) {
        if (name.isEmpty())
            params.append(positional < m_positional.size() ? m_positional.at(positional++) : fb::Value());
        else
            params.append(m_params.value(name));
    }
    fb::Cursor c = tr.query(cmd.sql, params);

    // Declared fields take precedence; only without them is one field derived per column.
    FieldDefs fields = m_declared;
    if (fields.isEmpty()) {
        // One field per column; columns of other tables than the one written are only shown.
        const QString table = updateTable();
        for (const fb::ColumnInfo& info : c.columns().info()) {
            FieldDef f = fieldFromColumn(info);
            // A column with no relation (an expression) or from another table is read-only, so
            // writeOne leaves it out of INSERT and UPDATE statements.
            if (info.relation.isEmpty() || (!table.isEmpty() && info.relation.compare(table, Qt::CaseInsensitive) != 0))
                f.readOnly = true;
            fields.append(f);
        }
    }
    // Maps each field to its cursor column, or -1 for a calculated field. A declared field missing
    // from the result throws before any row is read.
    std::vector<int> columnOf;
    for (const FieldDef& f : fields) {
        if (f.calculated) {
            columnOf.push_back(-1);
            continue;
        }
        const int ci = c.columns().indexOf(f.name);
        if (ci < 0) throw DataSetError(K::FieldNotFound, QStringLiteral("%1: Field '%2' not found").arg(objectName(), f.name), f.name);
        columnOf.push_back(ci);
    }
    std::vector<RecordPtr> rows;
    while (c.next()) {
        auto r = std::make_shared<Record>();
        r->values.reserve(fields.size());
        for (int fi = 0; fi < fields.size(); ++fi)
            r->values.append(columnOf[fi] < 0 ? fb::Value() : coerceToField(fields.at(fi), c[columnOf[fi]], false));
        // Calculated fields are computed only after every read column is in place. The lookup sees
        // the read columns and any calculated field earlier in the list; a later calculated field
        // or an unknown name yields a default value. Without onCalcField, calculated fields keep
        // their default value.
        for (int fi = 0; fi < fields.size(); ++fi) {
            if (columnOf[fi] >= 0 || !onCalcField) continue;
            const auto valor = [&](const QString& nome) {
                for (int i = 0; i < fields.size(); ++i)
                    if (fields.at(i).name.compare(nome, Qt::CaseInsensitive) == 0) return r->values.at(i);
                return fb::Value();
            };
            r->values[fi] = coerceToField(fields.at(fi), onCalcField(fields.at(fi).name, valor), true);
        }
        // A freshly read row equals its original, so post can tell later edits apart from it.
        r->original = r->values;
        rows.push_back(std::move(r));
    }
    replaceContent(std::move(fields), std::move(rows));
}

// Gives an empty, active dataset from the declared fields, or from the current fields when none
// are declared; an open dataset is closed first, so its rows and pending changes are lost.
void ClientDataSet::createDataSet()
{
    if (m_declared.isEmpty() && m_fields.isEmpty())
        throw DataSetError(K::Other, QStringLiteral("%1: Field definitions are missing").arg(objectName()));
    if (isActive()) close();
    replaceContent(m_declared.isEmpty() ? m_fields : m_declared, {});
}

void ClientDataSet::close()
{
    // Closing drops the rows and every pending change without writing them.
    if (!isActive()) return;
    emit aboutToReset();
    m_rows.clear();
    m_view.clear();
    m_deleted.clear();
    m_written.clear();
    m_editBackup.clear();
    m_fields = m_declared;
    m_cur = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    emit wasReset();
    emit currentRowChanged(m_cur);
    emit stateChanged();
}

// The common end of open, createDataSet and loadFromFile: it clears the change log and any edit
// backup, and it keeps the sort and filter, which rebuildView applies. The first row becomes
// current; bof is set, and eof only when there are no rows.
void ClientDataSet::replaceContent(FieldDefs fields, std::vector<RecordPtr> rows)
{
    emit aboutToReset();
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_deleted.clear();
    m_written.clear();
    m_editBackup.clear();
    m_modified = false;
    m_state = State::Browse;
    rebuildView(nullptr);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit wasReset();
    emit currentRowChanged(m_cur);
    emit stateChanged();
}

// ---------------------------------------------------------------------------------------
// The rows shown

bool ClientDataSet::passes(const Record& r) const
{
    // A row still being inserted always passes, so it stays visible while its values are set.
    return !m_filter || !r.posted || m_filter(RowView(*this, r));
}

int ClientDataSet::compareRows(const Record& a, const Record& b) const
{
    // Sort names that match no field are skipped; one order applies to every key, and rows that
    // compare equal keep their m_rows order through stable_sort.
    for (const QString& name : m_sortNames) {
        const int fi = fieldIndex(name);
        if (fi < 0) continue;
        const int c = compareValues(a.values.at(fi), b.values.at(fi));
        if (c != 0) return m_sortOrder == Qt::DescendingOrder ? -c : c;
    }
    return 0;
}

// The kept record stays current when it is still in the view; otherwise the old index is clamped
// (current row 7 in a view shrunk to 3 rows becomes row 2). No signal is emitted here; resetView
// does that.
void ClientDataSet::rebuildView(Record* keep)
{
    const int oldCur = m_cur;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (const RecordPtr& r : m_rows)
        if (passes(*r)) m_view.push_back(r.get());
    if (!m_sortNames.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Record* a, const Record* b) { return compareRows(*a, *b) < 0; });
    const auto it = keep ? std::find(m_view.begin(), m_view.end(), keep) : m_view.end();
    if (it != m_view.end())
        m_cur = static_cast<int>(it - m_view.begin());
    else
        m_cur = m_view.empty() ? -1 : std::clamp(oldCur, 0, static_cast<int>(m_view.size()) - 1);
}

void ClientDataSet::resetView(Record* keep)
{
    emit aboutToReset();
    rebuildView(keep);
    // After a reset, bof and eof are both true only for an empty view.
    m_bof = m_eof = m_view.empty();
    emit wasReset();
    emit currentRowChanged(m_cur);
}

qsizetype ClientDataSet::indexInRows(const Record* r) const
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_rows.size()); ++i)
        if (m_rows[i].get() == r) return i;
    return -1;
}

// Null when m_cur is -1, or the -2 placeholder used by addRow, cancel and remove.
Record* ClientDataSet::currentRecord() const
{
    return m_cur >= 0 && m_cur < static_cast<int>(m_view.size()) ? m_view[m_cur] : nullptr;
}

void ClientDataSet::setIndexFieldNames(const QString& fields)
{
    checkActive();
    checkBrowseMode();
    // "a; b" sorts by a, then b; empty parts are dropped and the order is always ascending.
    m_sortNames = fields.split(u';', Qt::SkipEmptyParts);
    for (QString& n : m_sortNames) n = n.trimmed();
    m_sortOrder = Qt::AscendingOrder;
    resetView(currentRecord());
}

QString ClientDataSet::indexFieldNames() const
{
    return m_sortNames.join(u';');
}

void ClientDataSet::sortBy(const QString& field, Qt::SortOrder order)
{
    checkActive();
    checkBrowseMode();
    // field() throws for an unknown name and supplies the field's own spelling, so indexFieldNames
    // shows that spelling.
    m_sortNames = QStringList{this->field(field).name};
    m_sortOrder = order;
    resetView(currentRecord());
}

Qt::SortOrder ClientDataSet::toggleSort(const QString& field)
{
    const bool same = sortField().compare(field, Qt::CaseInsensitive) == 0;
    // The same field sorted ascending turns descending; any other case, including a different
    // field, gives ascending.
    const Qt::SortOrder order = same && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortBy(field, order);
    return order;
}

QString ClientDataSet::indexName() const
{
    // With a single sort field CODIGO descending this gives "idxCODIGODec"; with no sort field or
    // several, the empty text.
    if (m_sortNames.size() != 1) return {};
    return QStringLiteral("idx") + m_sortNames.front() + (m_sortOrder == Qt::AscendingOrder ? QStringLiteral("Asc") : QStringLiteral("Dec"));
}

void ClientDataSet::setFilter(RowFilter filter)
{
    // A filter set while the dataset is closed is applied at the next open, through
    // replaceContent.
    if (isActive()) checkBrowseMode();
    m_filter = std::move(filter);
    if (isActive()) resetView(currentRecord());
}

// ---------------------------------------------------------------------------------------
// Navigation

void ClientDataSet::checkActive() const
{
    if (!isActive()) throw DataSetError(K::Closed, kClosed);
}

void ClientDataSet::checkEditing() const
{
    checkActive();
    if (!isEditing())
        throw DataSetError(K::NotEditing, QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
}

void ClientDataSet::throwEmpty() const
{
    throw DataSetError(K::Empty, QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
}

void ClientDataSet::setState(State s)
{
    if (m_state == s) return;
    m_state = s;
    // No signal when the state is unchanged.
    emit stateChanged();
}

void ClientDataSet::setCurrent(int row)
{
    // No signal when the row is unchanged, which is why addRow, cancel and remove first set m_cur
    // to -2.
    if (row == m_cur) return;
    m_cur = row;
    emit currentRowChanged(m_cur);
}

// Leaves edit or insert mode by posting when a value was set, and by cancelling otherwise. An
// inserted row whose only values came from onNewRecord is therefore discarded, because addRow
// clears m_modified after that callback.
void ClientDataSet::checkBrowseMode()
{
    if (!isEditing()) return;
    if (m_modified)
        post();
    else
        cancel();
}

void ClientDataSet::first()
{
    checkActive();
    checkBrowseMode();
    setCurrent(m_view.empty() ? -1 : 0);
    m_bof = true;
    // eof is set only on an empty view, so a loop of first, then next until eof, visits every row.
    m_eof = m_view.empty();
}

void ClientDataSet::last()
{
    checkActive();
    checkBrowseMode();
    // On an empty view this sets the current row to -1.
    setCurrent(static_cast<int>(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void ClientDataSet::next()
{
    checkActive();
    checkBrowseMode();
    // At the last row the current row stays put and only eof is set; bof is cleared either way.
    if (m_cur + 1 < static_cast<int>(m_view.size())) {
        setCurrent(m_cur + 1);
        m_eof = false;
    } else {
        m_eof = true;
    }
    m_bof = false;
}

void ClientDataSet::prior()
{
    checkActive();
    checkBrowseMode();
    if (m_cur > 0) {
        setCurrent(m_cur - 1);
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = false;
}

void ClientDataSet::moveTo(int row)
{
    checkActive();
    // Moving to the current row does nothing, and does not even leave edit mode.
    if (row == m_cur) return;
    checkBrowseMode();
    if (m_view.empty()) return;
    // Out-of-range rows are clamped: row 10 of 4 rows goes to row 3, and a negative row to row 0.
    setCurrent(std::clamp(row, 0, static_cast<int>(m_view.size()) - 1));
    m_bof = m_eof = false;
}

bool ClientDataSet::locate(const QString& field, const fb::Value& value, LocateOptions options)
{
    return locate(QStringList{field}, fb::Params{value}, options);
}

// Searches the view from the top, and the first match becomes current; with no match the current
// row is unchanged. Text fields compare as text, by prefix with partialKey, and case folding
// applies only to them. Other values are first converted to the field's type. A null matches only
// a null, and fields beyond the values given are compared with a default value. An unknown field
// throws.
bool ClientDataSet::locate(const QStringList& fields, const fb::Params& values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    std::vector<int> idx;
    QList<fb::Value> wanted;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int fi = requireField(fields.at(i));
        idx.push_back(fi);
        const FieldDef& f = m_fields.at(fi);
        const fb::Value v = i < values.size() ? values.at(i) : fb::Value();
        if (f.isText() || v.isNull()) {
            wanted.append(v.isNull() ? v : fb::Value(v.toString()));
        } else {
            try {
                wanted.append(coerceToField(f, v, false));
            } catch (const DataSetError&) {
                return false;  // not a value of the field's type: nothing can match
            }
        }
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < static_cast<int>(m_view.size()); ++row) {
        const Record& r = *m_view[row];
        bool all = true;
        for (size_t i = 0; i < idx.size() && all; ++i) {
            const fb::Value& have = r.values.at(idx[i]);
            const fb::Value& want = wanted.at(static_cast<qsizetype>(i));
            if (want.isNull() || have.isNull()) {
                all = want.isNull() && have.isNull();
            } else if (m_fields.at(idx[i]).isText()) {
                const QString h = have.toString();
                const QString w = want.toString();
                all = options.partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                all = compareValues(have, want) == 0;
            }
        }
        if (all) {
            setCurrent(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Values

fb::Value ClientDataSet::value(const QString& field) const
{
    return value(requireField(field));
}

fb::Value ClientDataSet::value(int field) const
{
    const Record* r = currentRecord();
    // Gives a default value when there is no current row; the field index is not range-checked.
    return r ? r->values.at(field) : fb::Value();
}

fb::Value ClientDataSet::valueAt(int row, int field) const
{
    // Gives a default value for any row or field out of range.
    if (row < 0 || row >= static_cast<int>(m_view.size()) || field < 0 || field >= m_fields.size()) return {};
    return m_view[row]->values.at(field);
}

// Right after edit on a row with no pending change, this is the value backed up at edit; otherwise
// it is the original as read or as last saved. A new row has no original, so it gives a default
// value.
fb::Value ClientDataSet::oldValue(const QString& field) const
{
    const int fi = requireField(field);
    const Record* r = currentRecord();
    if (!r) return {};
    if (m_state == State::Edit && r->status == UpdateStatus::Unmodified) return m_editBackup.value(fi);
    return r->original.value(fi);
}

QString ClientDataSet::text(const QString& field) const
{
    const int fi = requireField(field);
    const FieldDef& f = m_fields.at(fi);
    const fb::Value v = value(fi);
    return f.isText() ? v.toString() : fieldtext::display(f, v);
}

void ClientDataSet::setValue(const QString& field, const fb::Value& value)
{
    setValue(requireField(field), value);
}

void ClientDataSet::setValue(int field, const fb::Value& value)
{
    checkEditing();
    const FieldDef& f = m_fields.at(field);
    fb::Value v = coerceToField(f, value, true);
    // An empty text becomes null, so a required text field rejects "" at post.
    if (f.isText() && !v.isNull() && v.toString().isEmpty()) v = fb::Value();
    // checkEditing guarantees a current row, because edit and addRow leave edit or insert mode
    // only with one.
    Record* r = currentRecord();
    r->values[field] = v;
    m_modified = true;
    emit rowChanged(m_cur);
}

void ClientDataSet::setText(const QString& field, const QString& typed)
{
    const int fi = requireField(field);
    checkEditing();
    // The typed text is parsed by the field's own format before the usual conversion in setValue.
    setValue(fi, fieldtext::parse(m_fields.at(fi), typed));
}

// ---------------------------------------------------------------------------------------
// Editing

bool ClientDataSet::append()
{
    return addRow(true);
}

bool ClientDataSet::insert()
{
    return addRow(false);
}

// append adds the row at the end of both lists; insert adds it before the current record, at that
// record's place in the view and in m_rows, or at the end when the view is empty. A pending edit
// is settled first, and beforeInsert returning false stops there with no row added.
bool ClientDataSet::addRow(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    if (beforeInsert && !beforeInsert(*this)) return false;
    auto r = std::make_shared<Record>();
    r->values = nulls(static_cast<int>(m_fields.size()));
    r->posted = false;
    Record* before = atEnd ? nullptr : currentRecord();
    const int row = before ? m_cur : static_cast<int>(m_view.size());
    const qsizetype at = before ? indexInRows(before) : static_cast<qsizetype>(m_rows.size());
    emit rowAboutToBeInserted(row);
    m_rows.insert(m_rows.begin() + at, r);
    m_view.insert(m_view.begin() + row, r.get());
    emit rowInserted(row);
    m_cur = -2;  // so that setCurrent signals even when the row number did not change
    setCurrent(row);
    m_bof = m_eof = false;
    setState(State::Insert);
    if (onNewRecord) onNewRecord(*this);
    // Cleared after onNewRecord so that default values alone do not count as a change.
    m_modified = false;
    return true;
}

// A no-op while editing. It throws Empty without a current row, and backs up the values for cancel
// and oldValue.
void ClientDataSet::edit()
{
    checkActive();
    if (isEditing()) return;
    Record* r = currentRecord();
    if (!r) throwEmpty();
    m_editBackup = r->values;
    m_modified = false;
    setState(State::Edit);
}

void ClientDataSet::post()
{
    checkActive();
    if (!isEditing()) return;
    Record* r = currentRecord();
    // A null required field aborts the post: onPostError sees the error, it is rethrown, and the
    // row stays in edit or insert mode.
    try {
        for (int fi = 0; fi < m_fields.size(); ++fi) {
            const FieldDef& f = m_fields.at(fi);
            if (f.required && r->values.at(fi).isNull())
                throw DataSetError(K::RequiredField, QStringLiteral("Field '%1' must have a value").arg(f.displayCaption()), f.displayCaption());
        }
    } catch (const DataSetError& e) {
        if (onPostError) onPostError(*this, e);
        throw;
    }
    // An Inserted row stays Inserted and keeps its sequence number; a Modified row that still
    // differs keeps its first number. So if A is posted (1), then B (2), then A again, A still
    // writes before B.
    if (m_state == State::Insert) {
        r->posted = true;
        r->status = UpdateStatus::Inserted;
        r->changeSeq = ++m_changeSeq;
    } else if (r->status == UpdateStatus::Unmodified && r->values != r->original) {
        r->status = UpdateStatus::Modified;
        r->changeSeq = ++m_changeSeq;
    } else if (r->status == UpdateStatus::Modified && r->values == r->original) {
        r->status = UpdateStatus::Unmodified;
        r->changeSeq = 0;
    }
    m_editBackup.clear();
    m_modified = false;
    setState(State::Browse);
    // The new values may move the row in the sort or hide it behind the filter, so the view is
    // rebuilt with the row kept current when it is still visible.
    if (m_filter || !m_sortNames.isEmpty())
        resetView(r);
    else
        emit rowChanged(m_cur);
}

void ClientDataSet::cancel()
{
    checkActive();
    // Cancelling an insert removes the new row from both lists and makes the row at the same index
    // current, or the last row.
    if (m_state == State::Insert) {
        Record* r = currentRecord();
        const int row = m_cur;
        emit rowAboutToBeRemoved(row);
        m_view.erase(m_view.begin() + row);
        m_rows.erase(m_rows.begin() + indexInRows(r));
        emit rowRemoved(row);
        m_state = State::Browse;
        m_cur = -2;
        setCurrent(m_view.empty() ? -1 : std::min(row, static_cast<int>(m_view.size()) - 1));
        m_bof = m_eof = m_view.empty();
        emit stateChanged();
    } else if (m_state == State::Edit) {
        // Restores the values backed up at edit.
        currentRecord()->values = m_editBackup;
        m_editBackup.clear();
        setState(State::Browse);
        emit rowChanged(m_cur);
    }
    m_modified = false;
}

bool ClientDataSet::remove()
{
    checkActive();
    // Deleting a row being inserted only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    checkBrowseMode();
    Record* r = currentRecord();
    if (!r) throwEmpty();
    if (beforeDelete && !beforeDelete(*this)) return false;
    const qsizetype at = indexInRows(r);
    // Holds the record alive past the erase below.
    RecordPtr keep = m_rows[at];
    const int row = m_cur;
    emit rowAboutToBeRemoved(row);
    m_view.erase(m_view.begin() + row);
    m_rows.erase(m_rows.begin() + at);
    emit rowRemoved(row);
    // A row inserted locally and never written just vanishes. Any other row keeps its original
    // values, which writeOne uses to find it, and its position, which undoChange uses to put it
    // back.
    if (keep->status != UpdateStatus::Inserted) {
        // The database holds the row: its delete is pending, by the key it was read with.
        keep->status = UpdateStatus::Deleted;
        keep->changeSeq = ++m_changeSeq;
        keep->deletedAt = at;
        m_deleted.push_back(keep);
    }
    m_cur = -2;
    setCurrent(m_view.empty() ? -1 : std::min(row, static_cast<int>(m_view.size()) - 1));
    m_bof = m_eof = m_view.empty();
    return true;
}

// ---------------------------------------------------------------------------------------
// Change log

int ClientDataSet::changeCount() const
{
    // Counts pending deletions plus posted rows with a pending change; a row being inserted does
    // not count.
    int n = static_cast<int>(m_deleted.size());
    for (const RecordPtr& r : m_rows)
        if (r->posted && r->status != UpdateStatus::Unmodified) ++n;
    return n;
}

ClientDataSet::UpdateStatus ClientDataSet::updateStatusAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_view.size())) return UpdateStatus::Unmodified;
    return m_view[row]->status;
}

// Reverts one change in the lists only; the callers rebuild the view. A row that was modified and
// then deleted comes back with its original values.
void ClientDataSet::undoChange(const RecordPtr& r)
{
    switch (r->status) {
    case UpdateStatus::Inserted: {
        const qsizetype at = indexInRows(r.get());
        if (at >= 0) m_rows.erase(m_rows.begin() + at);
        break;
    }
    case UpdateStatus::Modified: r->values = r->original; break;
    case UpdateStatus::Deleted: {
        const auto it = std::find(m_deleted.begin(), m_deleted.end(), r);
        if (it != m_deleted.end()) m_deleted.erase(it);
        r->values = r->original;
        m_rows.insert(m_rows.begin() + std::min<qsizetype>(r->deletedAt, static_cast<qsizetype>(m_rows.size())), r);
        break;
    }
    case UpdateStatus::Unmodified: break;
    }
    r->status = UpdateStatus::Unmodified;
    r->changeSeq = 0;
}

void ClientDataSet::cancelUpdates()
{
    checkActive();
    if (isEditing()) cancel();
    Record* keep = currentRecord();
    // Deleted rows go back where they stood, the last deleted first.
    std::vector<RecordPtr> deleted = m_deleted;
    // Reinserting in reverse order of deletion restores the old indices: from A B C, delete B (at
    // 1), then C (now at 1); C goes back to 1, giving A C, then B to 1, giving A B C.
    std::sort(deleted.begin(), deleted.end(), [](const RecordPtr& a, const RecordPtr& b) { return a->changeSeq > b->changeSeq; });
    for (const RecordPtr& r : deleted) undoChange(r);
    // A copy, because undoChange erases inserted rows from m_rows during the loop.
    const std::vector<RecordPtr> rows = m_rows;
    for (const RecordPtr& r : rows)
        if (r->status != UpdateStatus::Unmodified) undoChange(r);
    m_written.clear();
    resetView(keep);
}

// Accepts the current values as what the database holds, without writing anything; pending
// deletions are forgotten.
void ClientDataSet::mergeChangeLog()
{
    checkActive();
    checkBrowseMode();
    for (const RecordPtr& r : m_rows) {
        r->original = r->values;
        r->status = UpdateStatus::Unmodified;
        r->changeSeq = 0;
    }
    m_deleted.clear();
    m_written.clear();
}

// Removes every row without recording deletions; the fields, sort and filter stay.
void ClientDataSet::emptyDataSet()
{
    checkActive();
    if (isEditing()) cancel();
    emit aboutToReset();
    m_rows.clear();
    m_view.clear();
    m_deleted.clear();
    m_written.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    emit wasReset();
    emit currentRowChanged(m_cur);
}

// ---------------------------------------------------------------------------------------
// Applying

QString ClientDataSet::quoted(const QString& name) const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // Plain names are upper-cased inside quotes, matching how Firebird stores unquoted
    // identifiers: codigo becomes "CODIGO". Any other name keeps its case, with embedded quotes
    // doubled: a"b becomes "a""b".
    if (plain.match(name).hasMatch()) return u'"' + name.toUpper() + u'"';
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

void ClientDataSet::writeOne(fb::Transaction& tr, const RecordPtr& r, UpdateKind kind)
{
    const QString table = quoted(updateTable());
    std::vector<int> keys;
    for (int fi = 0; fi < m_fields.size(); ++fi)
        if (m_fields.at(fi).key) keys.push_back(fi);

    // Updates and deletes find the row by the key it was read with.
    QStringList where;
    fb::Params whereParams;
    // Insert statements need no WHERE clause; writeUpdates has already checked that a key field
    // exists whenever an update or delete is present.
    if (kind != UpdateKind::Insert)
    for (int k : keys) {
        const fb::Value& v = r->original.at(k);
        if (v.isNull()) {
            where << quoted(m_fields.at(k).column()) + QStringLiteral(" IS NULL");
        } else {
            where << quoted(m_fields.at(k).column()) + QStringLiteral(" = ?");
            whereParams << v;
        }
    }

    // Starts as the values written; for an insert the keys returned by the database replace them
    // below. It reaches m_written only when the statement succeeds.
    Written w{r, kind, r->values};
    switch (kind) {
    case UpdateKind::Insert: {
        QStringList cols;
        fb::Params params;
        for (int fi = 0; fi < m_fields.size(); ++fi) {
            const FieldDef& f = m_fields.at(fi);
            // Read-only and null fields are left out, so the database supplies their defaults; a
            // row with none left uses DEFAULT VALUES.
            if (f.readOnly || r->values.at(fi).isNull()) continue;
            cols << quoted(f.column());
            params << r->values.at(fi);
        }
        QString sql = QStringLiteral("INSERT INTO ") + table;
        if (cols.isEmpty())
            sql += QStringLiteral(" DEFAULT VALUES");
        else
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        QStringList returning;
        for (int k : keys) returning << quoted(m_fields.at(k).column());
        if (!returning.isEmpty()) sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
        fb::Statement st = tr.prepare(sql);
        st.execute(params);
        // The database may have given the row its key (a trigger numbers rows inserted with 0).
        for (size_t i = 0; i < keys.size(); ++i)
            w.values[keys[i]] = coerceToField(m_fields.at(keys[i]), st.returned()[static_cast<int>(i)], false);
        break;
    }
    case UpdateKind::Modify: {
        QStringList sets;
        fb::Params params;
        for (int fi = 0; fi < m_fields.size(); ++fi) {
            const FieldDef& f = m_fields.at(fi);
            // Only changed, writable columns are set. In KeyAndChangedOld mode their old values
            // join the WHERE clause, so a row changed in those columns by someone else matches
            // nothing.
            if (f.readOnly || r->values.at(fi) == r->original.at(fi)) continue;
            sets << quoted(f.column()) + QStringLiteral(" = ?");
            params << r->values.at(fi);
            if (m_updateMode == UpdateMode::KeyAndChangedOld) {
                const fb::Value& antes = r->original.at(fi);
                if (antes.isNull()) {
                    where << quoted(f.column()) + QStringLiteral(" IS NULL");
                } else {
                    where << quoted(f.column()) + QStringLiteral(" = ?");
                    whereParams << antes;
                }
            }
        }
        if (sets.isEmpty()) break;  // only shown columns changed: nothing to write
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        // The SET parameters come before the WHERE parameters, in the order their placeholders
        // appear. Any row count other than one is reported as the row having changed.
        if (tr.execute(sql, params + whereParams) != 1) throw fb::Error(0, kRecordChanged);
        break;
    }
    case UpdateKind::Delete: {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
        if (tr.execute(sql, whereParams) != 1) throw fb::Error(0, kRecordChanged);
        break;
    }
    }
    m_written.push_back(std::move(w));
}

// Writes every pending change in tr but never commits; the caller commits and then calls
// updatesCommitted. On a database error, onReconcileError may undo that change locally, and the
// error is rethrown either way, so later changes are not written and earlier statements wait for
// the caller's rollback.
void ClientDataSet::writeUpdates(fb::Transaction& tr)
{
    checkActive();
    checkBrowseMode();
    m_written.clear();
    struct Change {
        RecordPtr record;
        UpdateKind kind;
    };
    std::vector<Change> changes;
    for (const RecordPtr& r : m_rows) {
        if (!r->posted || r->status == UpdateStatus::Unmodified) continue;
        changes.push_back({r, r->status == UpdateStatus::Inserted ? UpdateKind::Insert : UpdateKind::Modify});
    }
    for (const RecordPtr& r : m_deleted) changes.push_back({r, UpdateKind::Delete});
    if (changes.empty()) return;
    // Changes replay in the order they were posted, deletes included, so a delete and a later
    // insert of the same key reach the database in that order.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.record->changeSeq < b.record->changeSeq; });

    const bool needsKey = std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.kind != UpdateKind::Insert; });
    const bool hasKey = std::any_of(m_fields.begin(), m_fields.end(), [](const FieldDef& f) { return f.key; });
    if (needsKey && !hasKey)
        throw DataSetError(K::NoKey, QStringLiteral("%1: Unable to find record. No key specified").arg(objectName()));
    if (updateTable().isEmpty())
        throw DataSetError(K::NoProvider, QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));

    for (const Change& c : changes) {
        try {
            writeOne(tr, c.record, c.kind);
        } catch (const fb::Error& e) {
            m_written.clear();
            const UpdateError err{c.kind, e.code(), e.message()};
            if (onReconcileError && onReconcileError(*this, err) == ReconcileAction::Cancel) {
                undoChange(c.record);
                resetView(currentRecord());
            }
            throw;
        }
    }
}

void ClientDataSet::updatesCommitted()
{
    // Empty when nothing was written, or when the last write failed.
    if (m_written.empty()) return;
    QSet<const Record*> touched;
    for (const Written& w : m_written) {
        const RecordPtr r = w.record.lock();
        if (!r) continue;
        if (w.kind == UpdateKind::Delete) {
            const auto it = std::find(m_deleted.begin(), m_deleted.end(), r);
            if (it != m_deleted.end()) m_deleted.erase(it);
            continue;
        }
        // The key the database gave, and what it now holds.
        for (int fi = 0; fi < m_fields.size(); ++fi)
            if (m_fields.at(fi).key) r->values[fi] = w.values.at(fi);
        r->original = w.values;
        if (r->values == r->original) {
            r->status = UpdateStatus::Unmodified;
            r->changeSeq = 0;
        } else {
            r->status = UpdateStatus::Modified;  // changed again after it was written
        }
        touched.insert(r.get());
    }
    m_written.clear();
    // A key the database gave may move the row in the sort or in or out of the filter, so the view
    // is rebuilt; otherwise only the touched rows signal.
    if (m_filter || !m_sortNames.isEmpty()) {
        resetView(currentRecord());  // a key the database gave may move the row
        return;
    }
    for (int row = 0; row < static_cast<int>(m_view.size()); ++row)
        if (touched.contains(m_view[row])) emit rowChanged(row);
}

int ClientDataSet::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    // With nothing pending it returns 0 before the database is checked.
    if (changeCount() == 0) return 0;
    if (!m_db) throw DataSetError(K::NoProvider, QStringLiteral("%1: Missing data provider or data packet").arg(objectName()));
    std::optional<fb::Transaction> tr;
    QString failure;
    // Database and dataset errors alike end in a rollback, a message through TrataErroBanco and a
    // return of 1. Local rows keep their pending changes, except one undone by reconciliation, so
    // the apply can be retried. Any other exception propagates.
    try {
        tr = m_db->startTransaction();
        writeUpdates(*tr);
        tr->commit();
    } catch (const fb::Error& e) {
        failure = e.message();
    } catch (const DataSetError& e) {
        failure = e.message();
    }
    if (!failure.isNull()) {
        m_written.clear();
        if (tr && tr->isActive()) {
            try {
                tr->rollback();
            } catch (const fb::Error&) {
                // The server dropped the transaction with the connection; nothing was committed.
            }
        }
        dataset::TrataErroBanco(failure);
        return 1;
    }
    updatesCommitted();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Files

void ClientDataSet::loadFromFile(const QString& path, const datapacket::Expected& expected)
{
    // Fields and rows come from the file and replace the content even of an open dataset;
    // m_declared is untouched, so a close brings back the declared fields.
    datapacket::Packet p = datapacket::read(path, expected);
    // Captions, visibility and the money form declared for a field of the same name stay.
    for (FieldDef& f : p.fields) {
        for (const FieldDef& d : m_declared) {
            if (d.name.compare(f.name, Qt::CaseInsensitive) != 0) continue;
            f.caption = d.caption;
            f.visible = d.visible;
            f.money = d.money;
        }
    }
    std::vector<RecordPtr> rows;
    rows.reserve(static_cast<size_t>(p.rows.size()));
    for (QList<fb::Value>& values : p.rows) {
        auto r = std::make_shared<Record>();
        r->values = std::move(values);
        // Every loaded row starts Unmodified, whatever it was when saved.
        r->original = r->values;
        rows.push_back(std::move(r));
    }
    replaceContent(std::move(p.fields), std::move(rows));
}

void ClientDataSet::saveToFile(const QString& path)
{
    checkActive();
    checkBrowseMode();
    datapacket::Packet p;
    p.fields = m_fields;
    // Only the current values of posted rows are saved: pending deletions, originals and statuses
    // are not.
    for (const RecordPtr& r : m_rows)
        if (r->posted) p.rows.append(r->values);
    datapacket::save(path, p);
}
