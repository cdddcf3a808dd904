#pragma once
// A client dataset as a table for grids: one column per visible field, the field's caption
// as its title, values in the Brazilian forms ("1.234,56", "31/03/2016"). An edit goes into
// the dataset's current row (the grid's row becomes the current one) and stays there, in
// edit state, until the row is posted or left, as the dataset's own editing does.

#include "platform/dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

class ClientDataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The typed value (QString, qlonglong, double, QDate, QDateTime, bool; amounts as
    // their plain text "1234.56").
    static constexpr int ValueRole = Qt::UserRole;

    explicit ClientDataSetModel(ClientDataSet* dataSet, QObject* parent = nullptr);

    ClientDataSet* dataSet() const { return m_ds; }
    // A read-only grid (lists, look-ups).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // A text field shown as a check box: checked holds `on` ("S"), unchecked `off` ("N").
    void setCheckBoxField(const QString& field, const QString& on, const QString& off);

    // The dataset's field shown in a column, -1 for none.
    int fieldOfColumn(int column) const;
    int columnOfField(const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text is read in the Brazilian forms; a value that cannot be read is reported
    // (dataset::reportInputError) and refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A title click: sorts the dataset, keeping its pending changes and current row.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void refreshColumns();

    QPointer<ClientDataSet> m_ds;
    QList<int> m_columns;  // field index of each column
    struct CheckBox {
        QString field, on, off;
    };
    QList<CheckBox> m_checkBoxes;
    const CheckBox* checkBoxOf(int field) const;
    bool m_readOnly = false;
};
