#pragma once
// A grid over a client dataset: its rows through ClientDataSetModel, the grid's current row
// and the dataset's current row kept as one, a title click that sorts (ascending, then
// descending), and the register windows' row colours: odd records #DADAC5, even #F9F9F7,
// the selected cell #FFB66C with black text.

#include "platform/dataset/ClientDataSetModel.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTableView>

#include <functional>
#include <optional>

class DataSetGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataSetGrid(QWidget* parent = nullptr);

    void setDataSet(ClientDataSet* dataSet);
    ClientDataSet* dataSet() const { return m_model ? m_model->dataSet() : nullptr; }
    ClientDataSetModel* dataSetModel() const { return m_model; }
    void setReadOnly(bool readOnly);

    // The look-up windows paint #EFEFE6 / #F7F7EF with the selection #F7DE9C.
    void setRowColours(const QColor& odd, const QColor& even, const QColor& selected);
    QColor rowColour(int row) const { return row % 2 == 0 ? m_odd : m_even; }
    QColor selectedColour() const { return m_selected; }

    // Cells painted otherwise than their row: a background and a text colour for a cell,
    // selected or not (a relationship code missing from its list, a synthetic row).
    struct CellColours {
        std::optional<QColor> background;
        std::optional<QColor> text;
    };
    std::function<CellColours(const QModelIndex& index, bool selected)> cellColours;
    // The colours a cell is painted with.
    QColor cellBackground(const QModelIndex& index, bool selected) const;
    QColor cellText(const QModelIndex& index, bool selected) const;

    // A field edited by choosing one of these items in a drop-down ("01.2016" ... "12.2016");
    // an empty list edits it as typed text again.
    void setPickList(const QString& field, const QStringList& items);
    // The drop-down's items of the field shown in a column (empty: none).
    QStringList pickList(int column) const;

    // The text a field's cells show, made from the text the dataset gives (a CPF kept in any
    // form shown in one); nothing: the dataset's text.
    void setFieldDisplay(const QString& field, std::function<QString(const QString&)> display);
    QString displayText(const QModelIndex& index, const QString& text) const;

    // The widths of the columns of some fields, kept each time the dataset opens again.
    void setFieldWidths(const QList<QPair<QString, int>>& widths);

    // Rows as tall as their cells' text wrapped at the width of its column, so that a long
    // text shows whole: a row is measured when it is added or changed, every row again when
    // a column's width changes (each once the events of the moment are handled).
    void setRowsFitText(bool on);
    bool rowsFitText() const { return m_rowsFitText; }

    // A click on a column title, for the columns a grid sorts by (not memo or binary
    // fields, not an empty grid). Without it the dataset sorts by that field, ascending and
    // then descending, keeping its current row.
    std::function<void(ClientDataSet&, const QString& field)> onTitleClick;

private:
    void titleClicked(int column);
    void fitRowsLater(int first, int last);
    void fitAllRowsLater();
    void fitPendingRows();
    void followDataSet(int row);
    void applyFieldWidths();

    ClientDataSetModel* m_model = nullptr;
    QColor m_odd{0xDA, 0xDA, 0xC5};
    QColor m_even{0xF9, 0xF9, 0xF7};
    QColor m_selected{0xFF, 0xB6, 0x6C};
    bool m_readOnly = false;
    QList<QPair<QString, int>> m_fieldWidths;
    QHash<QString, QStringList> m_pickLists;
    QHash<QString, std::function<QString(const QString&)>> m_displays;
    bool m_rowsFitText = false;
    bool m_fitAll = false;
    bool m_fitQueued = false;
    QList<QPair<int, int>> m_rowsToFit;  // ranges of rows to measure again
    QString fieldNameOfColumn(int column) const;
};
