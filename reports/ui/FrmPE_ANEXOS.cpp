/*
 * Builds the annex menu window and turns clicks on its list into reports. Each click packs the
 * month combo's index, both date texts and the working year into a period choice, passes it to
 * relatorios::clicaLinha, and acts on the answer. An accepted period is written into the two date
 * edits and into PeriodoInicial/PeriodoFinal before the action is looked at, so a refused click
 * can still leave new dates behind. The first date edit is watched by the event filter: Enter
 * moves to the second date, and leaving the first date fills the second from its month.
 */
#include "reports/ui/FrmPE_ANEXOS.h"

#include "base/Globais.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FuncoesUi.h"
#include "platform/messages/Mensagens.h"
#include "reports/MenuAnexos.h"
#include "reports/ui/MenuRelatorios.h"
#include "reports/ui/Visualizacao.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace app::ui;
using relatorios::ResultadoPeriodo;

// Set by the constructor and cleared by the destructor only while it still points at that same
// window, so an older window's destructor leaves a newer pointer alone.
TfrmPE_ANEXOS* frmPE_ANEXOS = nullptr;

namespace {

// The working year, read again from the client row.
int exercicio()
{
    // Closing and reopening the query reads the client row again, so a year changed elsewhere is
    // picked up. MEXER is trimmed before toInt, which gives 0 for text that is not a number.
    dm->qrCliente.close();
    dm->qrCliente.open();
    return dm->qrCliente.value(QStringLiteral("MEXER")).toString().trimmed().toInt();
}

}  // namespace

TfrmPE_ANEXOS::TfrmPE_ANEXOS(QWidget* parent) : QWidget(parent)
{
    estilo::aplica();
    setObjectName(QStringLiteral("frmPE_ANEXOS"));
    setWindowTitle(QStringLiteral("Anexos Mensais"));

    cbMesRef = menu::criaMesReferencia(this);
    evDTINI = funcoes::CampoData(QStringLiteral("evDTINI"), this);
    evDTFIM = funcoes::CampoData(QStringLiteral("evDTFIM"), this);
    // Only the first date is filtered; the second date has no Enter or leave handling.
    evDTINI->installEventFilter(this);

    ListView1 = menu::criaLista(QStringLiteral("ListView1"), relatorios::linhasAnexos(), this);
    // The row is the index among top-level items; a child item gives -1.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ListView1Click(ListView1->indexOfTopLevelItem(item));
    });

    auto* grupoPeriodo = new QGroupBox(QStringLiteral(" Filtra por Período "), this);
    auto* periodo = new QHBoxLayout(grupoPeriodo);
    periodo->addWidget(evDTINI);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), grupoPeriodo));
    periodo->addWidget(evDTFIM);
    menu::monta(this, cbMesRef, ListView1, grupoPeriodo);
    resize(760, 620);

    frmPE_ANEXOS = this;
}

TfrmPE_ANEXOS::~TfrmPE_ANEXOS()
{
    if (frmPE_ANEXOS == this) frmPE_ANEXOS = nullptr;
}

relatorios::EscolhaPeriodo TfrmPE_ANEXOS::escolha() const
{
    // The year comes from the database on each call, so every click reads the client row again.
    return {cbMesRef->currentIndex(), funcoes::TextoData(evDTINI), funcoes::TextoData(evDTFIM), exercicio()};
}

void TfrmPE_ANEXOS::ListView1Click(int linha)
{
    relatorios::Clique c = relatorios::clicaLinha(linha, escolha());
    // Dates are written back whenever the period is accepted, before the action is checked.
    if (c.periodo.aceito()) {
        evDTINI->setText(c.periodo.dtIni);
        evDTFIM->setText(c.periodo.dtFim);
        PeriodoInicial = c.periodo.inicial;
        PeriodoFinal = c.periodo.final;
    }
    switch (c.acao) {
    case relatorios::Clique::Acao::Nada:
        return;
    // A refusal shows its message, moves focus to the control it names, and leaves the row
    // unmarked.
    case relatorios::Clique::Acao::Recusa:
        msg::info(QStringLiteral("Atenção"), c.mensagem);
        foca(c.foco);
        return;
    // A separator falls through and is marked like a row whose report has run.
    case relatorios::Clique::Acao::Separador:
        break;
    case relatorios::Clique::Acao::Executa:
        relatorios::abre(*c.relatorio, this);
        break;
    }
    menu::marcaLinha(ListView1, linha);
}

bool TfrmPE_ANEXOS::linhaMarcada(int linha) const
{
    return menu::linhaMarcada(ListView1, linha);
}

void TfrmPE_ANEXOS::foca(ResultadoPeriodo::Foco foco)
{
    switch (foco) {
    case ResultadoPeriodo::Foco::DtIni:
        evDTINI->setFocus();
        break;
    case ResultadoPeriodo::Foco::DtFim:
        evDTFIM->setFocus();
        break;
    case ResultadoPeriodo::Foco::Mes:
        cbMesRef->setFocus();
        break;
    case ResultadoPeriodo::Foco::Nenhum:
        break;
    }
}

bool TfrmPE_ANEXOS::eventFilter(QObject* o, QEvent* e)
{
    if (o == evDTINI) {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                evDTFIM->setFocus();
                // Returning true swallows the key, so Enter in the first date only moves focus.
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the edit for another control of the window, not the window going to the back.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) evDTINIExit();
        }
    }
    // Every other event, including the focus-out handled above, still reaches the base filter.
    return QWidget::eventFilter(o, e);
}

void TfrmPE_ANEXOS::evDTINIExit()
{
    // When fimDoMes gives no date, both edits and the focus are left as they are.
    if (const std::optional<QString> fim = relatorios::fimDoMes(funcoes::TextoData(evDTINI), exercicio())) {
        evDTFIM->setText(*fim);
        evDTFIM->setFocus();
    }
}

QWidget* criaFrmPE_ANEXOS(QWidget* parent)
{
    auto* w = new TfrmPE_ANEXOS(parent);
    // Closing deletes the window, and its destructor then clears frmPE_ANEXOS.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}
