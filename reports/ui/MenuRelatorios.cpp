/*
 * Builds the widgets the report menus share and lays them out: a month combo with no initial
 * choice, a read-only two-column list with a row per report, and a check mark on the rows that
 * have run. The caller creates the combo and the list first, then passes them to monta, which
 * places them in the window's layout.
 */
#include "reports/ui/MenuRelatorios.h"

#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "reports/Periodo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace app::ui;

namespace menu {

QComboBox* criaMesReferencia(QWidget* pai)
{
    auto* cb = new QComboBox(pai);
    cb->setObjectName(QStringLiteral("cbMesRef"));
    cb->addItems(relatorios::itensMesReferencia());
    cb->setMaxVisibleItems(13);
    // Index -1 leaves the combo blank until the user picks a month, so callers can tell that no
    // month was chosen.
    cb->setCurrentIndex(-1);  // never chosen
    cb->setMinimumWidth(160);
    return cb;
}

void monta(QWidget* janela, QComboBox* cbMesRef, QTreeWidget* lista, QWidget* outraEscolha)
{
    auto* grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), janela);
    (new QHBoxLayout(grupoMes))->addWidget(cbMesRef);
    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(grupoMes);
    if (outraEscolha) escolhas->addWidget(outraEscolha);
    escolhas->addStretch(1);

    QVBoxLayout* corpo = estilo::montaJanela(janela, janela->windowTitle(), QStringLiteral("relatorios"));
    corpo->addLayout(escolhas);
    corpo->addWidget(lista, 1);
}

QTreeWidget* criaLista(const QString& nome, const std::vector<QStringList>& linhas, QWidget* pai)
{
    auto* lista = new QTreeWidget(pai);
    lista->setObjectName(nome);
    lista->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    lista->setColumnWidth(0, 160);
    lista->setColumnWidth(1, 400);
    lista->header()->setSectionsClickable(false);
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setUniformRowHeights(true);
    lista->setIconSize(QSize(18, 18));
    for (const QStringList& colunas : linhas) {
        auto* item = new QTreeWidgetItem(lista, colunas);
        item->setIcon(0, DMImg::icon(QStringLiteral("relatorios")));
        // Rows can be selected but the user cannot check them. Their check state is set only
        // through marcaLinha.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return lista;
}

void marcaLinha(QTreeWidget* lista, int linha)
{
    // Setting a check state also makes the row show its check box, so rows that were never marked
    // show none.
    if (QTreeWidgetItem* item = lista->topLevelItem(linha)) item->setCheckState(0, Qt::Checked);
}

bool linhaMarcada(const QTreeWidget* lista, int linha)
{
    const QTreeWidgetItem* item = lista->topLevelItem(linha);
    // A row that was never marked has no check-state data. That converts to 0 (Qt::Unchecked), so
    // the row reads as not marked.
    return item && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace menu
