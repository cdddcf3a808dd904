#pragma once
// The client dataset every window edits through: rows read into memory by a command text,
// a current row, edit states, a change log, and one transaction that writes the changes
// by key. Without a command text it is an in-memory table saved to and loaded from
// data-packet files.
//
//   ClientDataSet cdsAGENTE("cdsAGENTE");
//   cdsAGENTE.setDatabase(&conexao);
//   cdsAGENTE.setCommandText("SELECT * FROM QUELT_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO");
//   cdsAGENTE.setUpdateTable("QUELT_AGENTEPOLITICO");
//   cdsAGENTE.setFields({FieldDef::integer("CODIGO").asKey(), FieldDef::string("CPF", 15), ...});
//   cdsAGENTE.onNewRecord = [](ClientDataSet& ds) { ds.setValue("CODIGO", 0); };
//
//   cdsAGENTE.setParam("CODIGO", 0);
//   cdsAGENTE.open();                 // empty
//   cdsAGENTE.append();
//   cdsAGENTE.setValue("NOME", "MARIA");
//   cdsAGENTE.post();
//   if (cdsAGENTE.applyUpdates() == 0) ...  // written and committed; CODIGO now holds the new key
//
// A change stays pending until the transaction that wrote it commits. When applying fails,
// the transaction is rolled back, the error is reported (TrataErroBanco) and every change
// stays pending, so the user can correct it and save again.

#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/Field.h"
#include "platform/db/Firebird.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ClientDataSet;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // a text matches when it begins with the value looked for
};

namespace dataset::detail {
struct Record;
}

// One row, as a filter sees it.
class RowView {
public:
    RowView(const ClientDataSet& ds, const dataset::detail::Record& r) : m_ds(ds), m_r(r) {}
    fb::Value value(const QString& field) const;
    // Text fields as they are, other values in their display form.
    QString text(const QString& field) const;

private:
    const ClientDataSet& m_ds;
    const dataset::detail::Record& m_r;
};

class ClientDataSet : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    enum class UpdateKind { Insert, Modify, Delete };
    // What becomes of a change the database refused: it stays pending (to be corrected and
    // applied again), or it is undone (the row returns to what the database holds).
    enum class ReconcileAction { KeepPending, Cancel };

    struct UpdateError {
        UpdateKind kind;
        std::int64_t code = 0;  // the server's status code, 0 for the dataset's own errors
        QString message;
    };

    using RowFilter = std::function<bool(const RowView&)>;

    explicit ClientDataSet(const QString& name = {}, QObject* parent = nullptr);
    ~ClientDataSet() override;

    // ---- Source ------------------------------------------------------------------------
    void setDatabase(fb::Database* db) { m_db = db; }
    fb::Database* database() const { return m_db; }
    // A SELECT with ":NAME" or "?" parameters.
    void setCommandText(const QString& sql);
    const QString& commandText() const { return m_commandText; }
    // The table changes are written to; by default the first table after FROM.
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const;
    // How an update finds its row: by the key alone, or by the key and the values the
    // changed columns held when they were read, so that a row someone else changed in the
    // meantime is not found and the change is refused rather than written over theirs.
    enum class UpdateMode { KeyOnly, KeyAndChangedOld };
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setParam(const QString& name, const fb::Value& value);
    fb::Value param(const QString& name) const;
    // Values of the "?" markers, in order.
    void setParams(const fb::Params& positional) { m_positional = positional; }

    // ---- Fields ------------------------------------------------------------------------
    // Declares the fields (while closed). Without a declaration, opening makes one field
    // per column of the query.
    void setFields(const FieldDefs& fields);
    const FieldDefs& fields() const { return m_fields; }
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    // Throws DataSetError "<dataset>: Field 'X' not found".
    const FieldDef& field(const QString& name) const;
    void setCaption(const QString& field, const QString& caption);
    void setVisible(const QString& field, bool visible);

    // ---- Opening -----------------------------------------------------------------------
    // Reads the rows of the command text in a read-only transaction of its own; does
    // nothing when already open.
    void open();
    // Reads them in the caller's transaction (which sees what it has written).
    void open(fb::Transaction& tr);
    // Opens an empty in-memory table with the declared fields.
    void createDataSet();
    // Closes, discarding the rows and every pending change.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // ---- Rows and the current row ------------------------------------------------------
    int recordCount() const { return static_cast<int>(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    int currentRow() const { return m_cur; }   // -1 when empty
    int recNo() const { return m_cur + 1; }    // 1-based; 0 when empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    // Moving posts a row being edited first, as leaving a row in a grid does.
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QString& field, const fb::Value& value, LocateOptions options = {});
    bool locate(const QStringList& fields, const fb::Params& values, LocateOptions options = {});

    // ---- Values ------------------------------------------------------------------------
    fb::Value value(const QString& field) const;
    fb::Value value(int field) const;
    fb::Value valueAt(int row, int field) const;
    // The value before the pending change (as read from the database or last saved).
    fb::Value oldValue(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // Text fields as they are, other values in their display form ("1.234,56").
    QString text(const QString& field) const;
    // Sets a value of the row being edited, converted to the field's type. Text fields
    // keep at most their width; an empty text is NULL, as in the platform's datasets.
    void setValue(const QString& field, const fb::Value& value);
    void setValue(int field, const fb::Value& value);
    // Sets a value from what a user typed, in the Brazilian forms ("1.234,56", "31/03/2016").
    void setText(const QString& field, const QString& typed);
    void clearValue(const QString& field) { setValue(field, fb::Value()); }

    // ---- Editing -----------------------------------------------------------------------
    // A new row at the end (append) or before the current row (insert), in insert state;
    // onNewRecord fills it. False when beforeInsert refused it.
    bool append();
    bool insert();
    void edit();
    // Checks the required fields and records the change; does nothing in browse state.
    void post();
    void cancel();
    // Deletes the current row (a row being inserted is cancelled). False when beforeDelete
    // refused it.
    bool remove();

    // ---- Change log --------------------------------------------------------------------
    int changeCount() const;
    bool hasPendingChanges() const { return changeCount() > 0; }
    UpdateStatus updateStatus() const { return updateStatusAt(m_cur); }
    UpdateStatus updateStatusAt(int row) const;
    // Undoes every pending change.
    void cancelUpdates();
    // Accepts every change as the dataset's own data (in-memory tables).
    void mergeChangeLog();
    // Removes every row, without logging deletes.
    void emptyDataSet();

    // Writes every pending change in one transaction of its own and commits it. Returns
    // the number of changes that failed: 0 when everything was written and committed.
    // On a failure the transaction is rolled back, onReconcileError decides what becomes of
    // the failed change, the message goes to TrataErroBanco, and nothing is marked saved.
    [[nodiscard]] int applyUpdates();
    // The same inside the caller's transaction, for a save that writes more than this
    // dataset: throws fb::Error (after onReconcileError) or DataSetError, reports nothing and
    // marks nothing as saved. Call updatesCommitted() once the caller's commit succeeded;
    // after a rollback the changes simply stay pending.
    void writeUpdates(fb::Transaction& tr);
    void updatesCommitted();

    // ---- Order and filter --------------------------------------------------------------
    // Sorts by fields separated by ";" ascending ("" for the order the rows came in).
    void setIndexFieldNames(const QString& fields);
    QString indexFieldNames() const;
    void sortBy(const QString& field, Qt::SortOrder order);
    // A title click: ascending on a new field, then descending, then ascending again.
    Qt::SortOrder toggleSort(const QString& field);
    // "idxNOMEAsc" / "idxNOMEDec" while sorted by one field through sortBy or toggleSort.
    QString indexName() const;
    QString sortField() const { return m_sortNames.size() == 1 ? m_sortNames.front() : QString(); }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter({}); }
    bool isFiltered() const { return static_cast<bool>(m_filter); }

    // ---- Files -------------------------------------------------------------------------
    // Loads a data-packet file (its name matched without regard to case), replacing the
    // fields and rows. A file that cannot be read, or that lacks a column `expected` names or
    // holds a value it cannot take, leaves the dataset as it was and throws DataSetError with
    // a message in Portuguese (datapacket::read).
    void loadFromFile(const QString& path, const datapacket::Expected& expected = {});
    // Saves the rows (as they are now, without the change log) through a temporary file.
    void saveToFile(const QString& path);

    // ---- Events ------------------------------------------------------------------------
    std::function<void(ClientDataSet&)> onNewRecord;
    std::function<bool(ClientDataSet&)> beforeInsert;  // false: no row is added
    std::function<bool(ClientDataSet&)> beforeDelete;  // false: the row stays
    // A post that failed; the exception continues to the code that posted.
    std::function<void(ClientDataSet&, const DataSetError&)> onPostError;
    // A change the database refused while applying; without it the change stays pending.
    std::function<ReconcileAction(ClientDataSet&, const UpdateError&)> onReconcileError;
    // The value of a calculated field (FieldDef::asCalculated) of a row as it is read;
    // `valor` gives the row's other fields by name.
    std::function<fb::Value(const QString& field, const std::function<fb::Value(const QString&)>& valor)> onCalcField;

signals:
    void aboutToReset();
    void wasReset();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged();

private:
    using Record = dataset::detail::Record;
    using RecordPtr = std::shared_ptr<Record>;
    friend class RowView;

    struct Written {
        std::weak_ptr<Record> record;
        UpdateKind kind;
        QList<fb::Value> values;
    };

    void checkActive() const;
    void checkEditing() const;
    [[noreturn]] void throwEmpty() const;
    bool addRow(bool atEnd);
    int requireField(const QString& name) const;
    void changeField(const QString& field, const std::function<void(FieldDef&)>& change);
    Record* currentRecord() const;
    void setState(State s);
    void setCurrent(int row);
    void checkBrowseMode();
    void replaceContent(FieldDefs fields, std::vector<RecordPtr> rows);
    void rebuildView(Record* keep);
    void resetView(Record* keep);
    bool passes(const Record& r) const;
    int compareRows(const Record& a, const Record& b) const;
    qsizetype indexInRows(const Record* r) const;
    void undoChange(const RecordPtr& r);
    QString quoted(const QString& name) const;
    void writeOne(fb::Transaction& tr, const RecordPtr& r, UpdateKind kind);

    fb::Database* m_db = nullptr;
    QString m_commandText;
    QString m_updateTable;
    UpdateMode m_updateMode = UpdateMode::KeyOnly;
    QHash<QString, fb::Value> m_params;
    fb::Params m_positional;

    FieldDefs m_declared;
    FieldDefs m_fields;
    std::vector<RecordPtr> m_rows;     // every live row in the order it came or was added
    std::vector<Record*> m_view;       // the rows shown: filtered and sorted
    std::vector<RecordPtr> m_deleted;  // deleted rows not yet written
    State m_state = State::Inactive;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    QList<fb::Value> m_editBackup;
    quint64 m_changeSeq = 0;
    std::vector<Written> m_written;

    QStringList m_sortNames;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_modified = false;  // a value was set since the row entered edit or insert state
    RowFilter m_filter;
};
