/*
 * A read-only table for look-up lists: rows are selected whole, one at a time, and a double-click
 * on a cell emits escolhido with its row. DelegateGradePesquisa paints every cell background
 * itself, using the corEspecial hook first, then the selection colour, then alternating row
 * colours from CoresGrade, and draws the text in one fixed colour. TitulosGrade shows the marked
 * columns bold, underlined, centred and a little wider. linhaAtual and vaiParaLinha give access by
 * row, with -1 and false meaning there is none.
 */
#include "base/ui/GradePesquisa.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionHeader>

namespace app::ui {

DelegateGradePesquisa::DelegateGradePesquisa(QObject* parent, CoresGrade cores) : QStyledItemDelegate(parent), m_cores(cores) {}

QColor DelegateGradePesquisa::fundo(const QModelIndex& index, bool selecionada) const
{
    // When the hook is set and returns a colour, that colour wins, even over the selection colour.
    if (corEspecial) {
        if (const std::optional<QColor> c = corEspecial(index, selecionada)) return *c;
    }
    // Row index 0 is record 1, so it gets impar; row index 1 gets par.
    if (selecionada) return m_cores.selecao;
    // Record numbers start at 1: the first row is odd.
    return (index.row() % 2 == 0) ? m_cores.impar : m_cores.par;
}

void DelegateGradePesquisa::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // A cell that has focus is painted as selected even when it is not selected.
    const bool selecionada = opt.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // The background is filled before the style draws, and the brush is cleared below so the style
    // does not paint over it.
    painter->fillRect(opt.rect, fundo(index, selecionada));
    // Then the cell the standard way, without the style's own selection and focus marks.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = Qt::NoBrush;
    // Every cell, selected or not, uses the same text colour, because the selection states were
    // removed above.
    opt.palette.setColor(QPalette::Text, m_cores.texto);
    opt.palette.setColor(QPalette::WindowText, m_cores.texto);
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

TitulosGrade::TitulosGrade(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TitulosGrade::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The font is saved and restored so that the bold font of a marked section does not carry over
    // to the next one.
    painter->save();
    if (m_destacadas.contains(logicalIndex)) {
        QFont f = font();
        f.setBold(true);
        f.setUnderline(true);
        painter->setFont(f);
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

void TitulosGrade::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (m_destacadas.contains(logicalIndex)) option->textAlignment = Qt::AlignCenter;
}

QSize TitulosGrade::sectionSizeFromContents(int logicalIndex) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Two average characters wider so the bold text fits; with an average width of 7 px this adds
    // 14 px.
    if (m_destacadas.contains(logicalIndex)) s.rwidth() += fontMetrics().averageCharWidth() * 2;
    return s;
}

GradePesquisa::GradePesquisa(QWidget* parent)
    : QTableView(parent), m_delegate(new DelegateGradePesquisa(this)), m_titulos(new TitulosGrade(this))
{
    setHorizontalHeader(m_titulos);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Turned off because the delegate already alternates the row colours itself.
    setAlternatingRowColors(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_titulos->setSectionResizeMode(QHeaderView::Interactive);
    m_titulos->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    // Rows are the font height plus 8 px: a 16 px font gives 24 px rows, and they can shrink no
    // lower than 20 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit escolhido(i.row());
    });
}

int GradePesquisa::linhaAtual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool GradePesquisa::vaiParaLinha(int linha)
{
    // Returns false with no model or with a row outside 0 to rowCount-1, leaving the current row
    // as it was.
    if (!model() || linha < 0 || linha >= model()->rowCount()) return false;
    // Keeps the current column so the view does not scroll sideways when the row changes.
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(linha, coluna));
    // Selects the whole row as well as moving the current index.
    selectRow(linha);
    return true;
}

}  // namespace app::ui
