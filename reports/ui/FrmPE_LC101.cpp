/*
 * Builds the LC 101 menu, with the month combo and the list of rows. Each click passes the row
 * index and the combo's index to relatorios::clicaLinhaLC101. A refusal only shows its message. A
 * report opens with this window as parent, and a run report or a separator leaves the row marked.
 * frmPE_LC101 points at the window while it lives.
 */
#include "reports/ui/FrmPE_LC101.h"

#include "base/ui/Estilo.h"
#include "platform/messages/Mensagens.h"
#include "reports/MenuLC101.h"
#include "reports/ui/MenuRelatorios.h"
#include "reports/ui/Visualizacao.h"

#include <QComboBox>
#include <QTreeWidget>

using namespace app::ui;

TfrmPE_LC101* frmPE_LC101 = nullptr;

TfrmPE_LC101::TfrmPE_LC101(QWidget* parent) : QWidget(parent)
{
    estilo::aplica();
    setObjectName(QStringLiteral("frmPE_LC101"));
    setWindowTitle(QStringLiteral("Relatórios da LC 101"));

    cbMesRef = menu::criaMesReferencia(this);

    ListView2 = menu::criaLista(QStringLiteral("ListView2"), relatorios::linhasLC101(), this);
    connect(ListView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ListView2Click(ListView2->indexOfTopLevelItem(item));
    });

    menu::monta(this, cbMesRef, ListView2);
    resize(760, 420);

    frmPE_LC101 = this;
}

TfrmPE_LC101::~TfrmPE_LC101()
{
    // The check keeps a newer window's pointer when an older window is destroyed.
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
        // Unlike the annex menu, a refusal moves no focus.
        return;
    case relatorios::Clique::Acao::Separador:
        break;
    case relatorios::Clique::Acao::Executa:
        relatorios::abre(*c.relatorio, this);
        break;
    }
    menu::marcaLinha(ListView2, linha);
}

bool TfrmPE_LC101::linhaMarcada(int linha) const
{
    return menu::linhaMarcada(ListView2, linha);
}

QWidget* criaFrmPE_LC101(QWidget* parent)
{
    // Closing the window deletes it, which clears frmPE_LC101.
    auto* w = new TfrmPE_LC101(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
