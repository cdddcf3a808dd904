/*
 * Shows a ClientDataSet in a table view through a ClientDataSetModel that the grid creates and
 * replaces, and keeps the view's current row and the dataset's current row in step in both
 * directions. A private delegate paints every cell in colours the grid picks, passes shown text
 * through per-field display functions, and edits fields that have a pick list in a drop-down. Row
 * heights can follow wrapped text: model signals queue ranges of rows, and one queued call
 * measures them once the current events are handled. Pick lists and display functions are kept by
 * upper-cased field name, so they outlive a reopened dataset.
 */
#include "platform/dataset/ui/DataSetGrid.h"

#include "platform/dataset/DataSetError.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

class RowColourDelegate : public QStyledItemDelegate {
public:
    explicit RowColourDelegate(DataSetGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // The selected or focused cell has one colour; the style adds no hover or focus marks.
        const bool selected = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // The background is filled before the base paint, and the style is then stripped of its
        // selection, focus and hover states, so it draws only the text over the grid's own colour;
        // a focused cell counts as selected.
        painter->fillRect(opt.rect, m_grid->cellBackground(index, selected));
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        opt.palette.setColor(QPalette::Text, m_grid->cellText(index, selected));
        QStyledItemDelegate::paint(painter, opt, index);
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only cells that carry display text go through the grid's display function; the others
        // keep what the style set.
        if (option->features & QStyleOptionViewItem::HasDisplay) option->text = m_grid->displayText(index, option->text);
    }

    // A field with a pick list is edited in a drop-down of its items.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList itens = m_grid->pickList(index.column());
        // No pick list for this field: the ordinary editor for the value's type.
        if (itens.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* c = new QComboBox(parent);
        // The object name marks this drop-down, so setEditorData and setModelData tell it apart
        // from any combo box the base delegate may make.
        c->setObjectName(QStringLiteral("listaSuspensa"));
        c->addItems(itens);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor); c && c->objectName() == QStringLiteral("listaSuspensa")) {
            // A current value that is not among the items gives index -1, so the drop-down opens
            // with nothing chosen.
            c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor); c && c->objectName() == QStringLiteral("listaSuspensa")) {
            // With nothing chosen the cell keeps its value rather than being set to empty text.
            if (c->currentIndex() >= 0) model->setData(index, c->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DataSetGrid* m_grid;
};

}  // namespace

DataSetGrid::DataSetGrid(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowColourDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataSetGrid::titleClicked);
    // A wider or narrower column changes how its text wraps, so every row is queued to be measured
    // again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) { fitAllRowsLater(); });
}

void DataSetGrid::setRowsFitText(bool on)
{
    m_rowsFitText = on;
    if (on) {
        setWordWrap(true);
        fitAllRowsLater();
    }
}

void DataSetGrid::fitRowsLater(int first, int last)
{
    // While a measure of all rows is queued, a single range adds nothing.
    if (!m_rowsFitText || m_fitAll) return;
    // A row added comes with a change for each field then set and one for its post: the
    // range that touches or overlaps the last one joins it, so that each row is measured once.
    if (!m_rowsToFit.isEmpty()) {
        auto& [from, to] = m_rowsToFit.last();
        // Only the last queued range is merged. Example: with (5,5) queued, a change of (6,6)
        // passes 6 <= 5 + 1 and 6 >= 4, so the range becomes (5,6); a later change of (9,9) starts
        // a range of its own.
        if (first <= to + 1 && last >= from - 1) {
            from = std::min(from, first);
            to = std::max(to, last);
            return;  // already queued
        }
    }
    m_rowsToFit.append({first, last});
    // One queued call at a time: ranges added before it runs are picked up by it.
    if (m_fitQueued) return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(this, &DataSetGrid::fitPendingRows, Qt::QueuedConnection);
}

void DataSetGrid::fitAllRowsLater()
{
    if (!m_rowsFitText) return;
    // Every row will be measured, so the ranges gathered so far are dropped.
    m_fitAll = true;
    m_rowsToFit.clear();
    if (m_fitQueued) return;
    m_fitQueued = true;
    QMetaObject::invokeMethod(this, &DataSetGrid::fitPendingRows, Qt::QueuedConnection);
}

void DataSetGrid::fitPendingRows()
{
    // The flags are cleared before any early return, so a change that comes during or after this
    // call can queue a new one.
    m_fitQueued = false;
    const bool all = m_fitAll;
    const QList<QPair<int, int>> ranges = std::exchange(m_rowsToFit, {});
    m_fitAll = false;
    if (!m_rowsFitText || !m_model) return;
    if (all) {
        resizeRowsToContents();
        return;
    }
    const int rows = m_model->rowCount();
    for (const auto& [first, last] : ranges)
        for (int r = std::max(first, 0); r <= std::min(last, rows - 1); ++r) resizeRowToContents(r);
}

void DataSetGrid::setDataSet(ClientDataSet* dataSet)
{
    // The old dataset's connections to this grid are cut before its model goes, so its signals no
    // longer move this grid.
    if (m_model) {
        if (m_model->dataSet()) disconnect(m_model->dataSet(), nullptr, this, nullptr);
        // Deleted later rather than at once: the view still has it as its model until setModel
        // runs below.
        m_model->deleteLater();
        m_model = nullptr;
    }
    if (!dataSet) {
        setModel(nullptr);
        return;
    }
    m_model = new ClientDataSetModel(dataSet, this);
    // A read-only setting made before any dataset was given carries over to the new model.
    m_model->setReadOnly(m_readOnly);
    setModel(m_model);
    // Rows added at the end or changed are measured alone; any other insertion, a removal or
    // a new content measures them all.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Rows added at the end (their last is the model's last row) are measured alone; rows
        // inserted higher up shift those below, so all are measured.
        if (last == m_model->rowCount() - 1)
            fitRowsLater(first, last);
        else
            fitAllRowsLater();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) { fitRowsLater(topLeft.row(), bottomRight.row()); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { fitAllRowsLater(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { fitAllRowsLater(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { fitAllRowsLater(); });
    fitAllRowsLater();
    connect(dataSet, &ClientDataSet::currentRowChanged, this, &DataSetGrid::followDataSet);
    connect(dataSet, &ClientDataSet::wasReset, this, [this] {
        // A reset may bring other columns, so the saved widths are applied again and the grid goes
        // back to the dataset's current row.
        applyFieldWidths();
        followDataSet(this->dataSet()->currentRow());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        ClientDataSet* ds = this->dataSet();
        // A move to the row the dataset already has does nothing; this stops the echo when
        // followDataSet's setCurrentIndex fires this handler.
        if (!ds || !current.isValid() || current.row() == ds->currentRow()) return;
        try {
            // Moving may post the row being edited first, which is where a DataSetError comes
            // from.
            ds->moveTo(current.row());
        } catch (const DataSetError& e) {
            // The row being edited cannot be posted: the grid stays on it.
            if (!ds->onPostError) dataset::reportInputError(e);
            // The grid goes back to the row the dataset stayed on; the error is shown here only
            // when the dataset has no onPostError of its own.
            followDataSet(ds->currentRow());
        }
    });
    followDataSet(dataSet->currentRow());
}

void DataSetGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_model) m_model->setReadOnly(readOnly);
    // When editable, a double click, the edit key or any typed key starts editing.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                                         QAbstractItemView::AnyKeyPressed);
}

void DataSetGrid::setRowColours(const QColor& odd, const QColor& even, const QColor& selected)
{
    m_odd = odd;
    m_even = even;
    m_selected = selected;
    viewport()->update();
}

QColor DataSetGrid::cellBackground(const QModelIndex& index, bool selected) const
{
    // The callback may set either colour, both or neither; an unset one falls back to the
    // selection colour or the row's stripe.
    if (cellColours)
        if (const auto c = cellColours(index, selected).background) return *c;
    // Stripes go by row number: row 0, the first record, takes the odd colour, row 1 the even one.
    return selected ? m_selected : rowColour(index.row());
}

QColor DataSetGrid::cellText(const QModelIndex& index, bool selected) const
{
    if (cellColours)
        if (const auto c = cellColours(index, selected).text) return *c;
    // Without a callback's text colour every cell, selected or not, is written in black.
    return Qt::black;
}

void DataSetGrid::setFieldWidths(const QList<QPair<QString, int>>& widths)
{
    m_fieldWidths = widths;
    applyFieldWidths();
}

void DataSetGrid::applyFieldWidths()
{
    if (!m_model) return;
    // Fields the model has no column for are skipped; the list stays kept so the next reset
    // applies it again.
    for (const auto& [field, width] : m_fieldWidths)
        if (const int c = m_model->columnOfField(field); c >= 0) setColumnWidth(c, width);
}

void DataSetGrid::followDataSet(int row)
{
    // A row outside the model, such as -1 for an empty dataset, leaves the grid's current cell as
    // it is.
    if (!m_model || row < 0 || row >= m_model->rowCount()) return;
    // The column stays where the user had it; a grid with no current cell starts at the first
    // column.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, std::max(column, 0));
    // The same index is not set twice, which together with the check in the selection handler
    // keeps the two from calling each other without end.
    if (currentIndex() != target) setCurrentIndex(target);
}

void DataSetGrid::titleClicked(int column)
{
    ClientDataSet* ds = dataSet();
    const int fi = m_model ? m_model->fieldOfColumn(column) : -1;
    // No dataset, a column with no field, a closed dataset or one with no rows: the click does
    // nothing.
    if (!ds || fi < 0 || !ds->isActive() || ds->isEmpty()) return;
    const FieldDef& f = ds->fields().at(fi);
    // Memo and binary fields are never sorted by, whatever onTitleClick would do.
    if (f.isBlob()) return;
    const QString name = f.name;
    try {
        // A set onTitleClick replaces toggleSort entirely; its DataSetError is reported the same
        // way.
        if (onTitleClick)
            onTitleClick(*ds, name);
        else
            ds->toggleSort(name);
    } catch (const DataSetError& e) {
        dataset::reportInputError(e);
    }
}

void DataSetGrid::setPickList(const QString& field, const QStringList& items)
{
    // Keys are upper-cased so lookups through fieldNameOfColumn match whatever case the caller
    // used; an empty list removes the field's entry.
    if (items.isEmpty())
        m_pickLists.remove(field.toUpper());
    else
        m_pickLists.insert(field.toUpper(), items);
}

QString DataSetGrid::fieldNameOfColumn(int column) const
{
    ClientDataSet* ds = dataSet();
    const int fi = ds && m_model ? m_model->fieldOfColumn(column) : -1;
    // A column with no field gives an empty name, which matches no pick list or display function.
    return fi < 0 ? QString() : ds->fields().at(fi).name.toUpper();
}

QStringList DataSetGrid::pickList(int column) const
{
    // With no pick lists at all the column's field name is never looked up.
    return m_pickLists.isEmpty() ? QStringList() : m_pickLists.value(fieldNameOfColumn(column));
}

void DataSetGrid::setFieldDisplay(const QString& field, std::function<QString(const QString&)> display)
{
    if (display)
        m_displays.insert(field.toUpper(), std::move(display));
    else
        m_displays.remove(field.toUpper());
    // Cells already shown are repainted so they take the new text.
    viewport()->update();
}

QString DataSetGrid::displayText(const QModelIndex& index, const QString& text) const
{
    if (m_displays.isEmpty()) return text;
    const auto f = m_displays.constFind(fieldNameOfColumn(index.column()));
    // A field with no display function shows the dataset's text unchanged.
    return f == m_displays.constEnd() ? text : (*f)(text);
}
