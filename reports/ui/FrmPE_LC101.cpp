#include "reports/ui/FrmPE_LC101.h"

#include "app/ui/DMImg.h"
#include "app/ui/Estilo.h"
#include "platform/messages/Mensagens.h"
#include "reports/MenuLC101.h"
#include "reports/Periodo.h"
#include "reports/ui/Visualizacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace app::ui;

TfrmPE_LC101* frmPE_LC101 = nullptr;

TfrmPE_LC101::TfrmPE_LC101(QWidget* parent) : QWidget(parent)
{
    estilo::aplica();
    setObjectName(QStringLiteral("frmPE_LC101"));
    setWindowTitle(QStringLiteral("Relatórios da LC 101"));

    cbMesRef = new QComboBox(this);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->addItems(relatorios::itensMesReferencia());
    cbMesRef->setMaxVisibleItems(13);
    cbMesRef->setCurrentIndex(-1);  // never chosen
    cbMesRef->setMinimumWidth(160);

    ListView2 = new QTreeWidget(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    ListView2->setColumnWidth(0, 160);
    ListView2->setColumnWidth(1, 400);
    ListView2->header()->setSectionsClickable(false);
    ListView2->setRootIsDecorated(false);
    ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView2->setUniformRowHeights(true);
    ListView2->setIconSize(QSize(18, 18));
    for (const relatorios::LinhaLC101& l : relatorios::linhasLC101()) {
        auto* item = new QTreeWidgetItem(ListView2, {l.anexo, l.demonstrativo});
        item->setIcon(0, DMImg::icon(QStringLiteral("relatorios")));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    connect(ListView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ListView2Click(ListView2->indexOfTopLevelItem(item));
    });

    auto* grupoMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    (new QHBoxLayout(grupoMes))->addWidget(cbMesRef);
    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(grupoMes);
    escolhas->addStretch(1);

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("relatorios"));
    corpo->addLayout(escolhas);
    corpo->addWidget(ListView2, 1);
    resize(760, 420);

    frmPE_LC101 = this;
}

TfrmPE_LC101::~TfrmPE_LC101()
{
    if (frmPE_LC101 == this) frmPE_LC101 = nullptr;
}

void TfrmPE_LC101::ListView2Click(int linha)
{
    relatorios::Clique c = relatorios::clicaLinhaLC101(linha, cbMesRef->currentIndex());
    switch (c.acao) {
    case relatorios::Clique::Acao::Nada:
        return;
    case relatorios::Clique::Acao::Recusa:
        msg::info(QStringLiteral("Atenção"), c.mensagem);
        return;
    case relatorios::Clique::Acao::Separador:
        break;
    case relatorios::Clique::Acao::Executa:
        relatorios::abre(*c.relatorio, this);
        break;
    }
    if (QTreeWidgetItem* item = ListView2->topLevelItem(linha)) item->setCheckState(0, Qt::Checked);
}

bool TfrmPE_LC101::linhaMarcada(int linha) const
{
    const QTreeWidgetItem* item = ListView2->topLevelItem(linha);
    return item && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

QWidget* criaFrmPE_LC101(QWidget* parent)
{
    auto* w = new TfrmPE_LC101(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
