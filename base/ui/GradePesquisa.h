#pragma once
// The grid of the program's look-up windows: read-only, whole rows selected, rows painted in
// two alternating colours and the selected cell in orange with black text.
//
//   auto* grade = new GradePesquisa(this);
//   grade->setModel(modelo);
//   grade->destacaTitulo(2);                 // centred, bold, underlined title
//   connect(grade, &GradePesquisa::escolhido, this, ...);   // double click

#include "base/ui/Estilo.h"

#include <QColor>
#include <QHeaderView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

namespace app::ui {

// The colours a look-up grid paints with.
struct CoresGrade {
    QColor impar = estilo::cor::kGradeImpar;     // rows 1, 3, 5... (record numbers)
    QColor par = estilo::cor::kGradePar;         // rows 2, 4, 6...
    QColor selecao = estilo::cor::kGradeSelecao; // a selected or focused cell
    QColor texto = Qt::black;

    // The look-up grids of the registers and relationships.
    static CoresGrade pesquisa() { return {}; }
    // The grids of the list pickers and source lists.
    static CoresGrade lista() { return {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C), Qt::black}; }
};

class DelegateGradePesquisa : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegateGradePesquisa(QObject* parent = nullptr, CoresGrade cores = {});

    void setCores(const CoresGrade& c) { m_cores = c; }
    const CoresGrade& cores() const { return m_cores; }
    // The background of a cell, before the rules of the colours: selected says whether the
    // cell is selected or focused. A grid that marks some cells (a missing code) sets it;
    // nothing means the usual colour.
    std::function<std::optional<QColor>(const QModelIndex&, bool selecionada)> corEspecial;

    // The colour the cell is painted.
    QColor fundo(const QModelIndex& index, bool selecionada) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CoresGrade m_cores;
};

// Column titles, some of them centred, bold and underlined.
class TitulosGrade : public QHeaderView {
    Q_OBJECT
public:
    explicit TitulosGrade(QWidget* parent = nullptr);
    void destaca(int coluna) { m_destacadas.insert(coluna); viewport()->update(); }
    bool destacada(int coluna) const { return m_destacadas.contains(coluna); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QSet<int> m_destacadas;
};

class GradePesquisa : public QTableView {
    Q_OBJECT
public:
    explicit GradePesquisa(QWidget* parent = nullptr);

    DelegateGradePesquisa* delegate() const { return m_delegate; }
    TitulosGrade* titulos() const { return m_titulos; }
    void destacaTitulo(int coluna) { m_titulos->destaca(coluna); }
    // The model row of the current row, -1 when there is none.
    int linhaAtual() const;
    // Makes a row the current one (and selects it); false when there is no such row.
    bool vaiParaLinha(int linha);

signals:
    // A row was double-clicked.
    void escolhido(int linha);

private:
    DelegateGradePesquisa* m_delegate;
    TitulosGrade* m_titulos;
};

}  // namespace app::ui
