/*
 * Builds the window that sets the DT_INSERIR date of each account in the accounting chart. It sits
 * on JanelaAcerto, which owns the dataset (cds, referred to as cdsConta) and the grid (grade,
 * referred to as grdConta). The constructor binds the dataset to dm->Conexao and lays out the
 * filter row, the date group and the note through monta. Data is opened only in showEvent.
 * Filtering, bulk dating and the date correction are all passed on to reparos.
 */
#include "registers/ui/FrmContaContabilPI.h"

#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Reparos.h"
#include "base/ui/CampoData.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent)
    : JanelaAcerto(QStringLiteral("cdsConta"), QStringLiteral("Acerta Elenco Contábil para Exportar para o  SAGRES"), parent)
{
    setObjectName(QStringLiteral("frmContaContabilPI"));
    reparos::configuraElenco(cdsConta, dm->Conexao);

    edConta = entrada(this, "edConta");
    edConta->setMaxLength(18);
    edConta->setMaximumWidth(200);
    edDataFiltro = new CampoData(this);
    edDataFiltro->setObjectName(QStringLiteral("edDataFiltro"));
    btnFiltrar = botao(this, "btnFiltrar", QStringLiteral("Filtrar"), QStringLiteral("pesquisar"));
    connect(edConta, &QLineEdit::returnPressed, this, &TfrmContaContabilPI::filtra);
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmContaContabilPI::filtra);
    btnCorrigir = botao(this, "btnCorrigir", QStringLiteral("Corrigir Datas"), QStringLiteral("calendario"));
    connect(btnCorrigir, &QPushButton::clicked, this, &TfrmContaContabilPI::corrigeDatas);
    connect(btnAjuda, &QPushButton::clicked, this, [] { funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic120.htm")); });

    const int c = fontMetrics().averageCharWidth();
    // c is the font's average character width; with c = 7 the widths are 94 for DT_INSERIR, 115
    // for CONTA and 493 for TITCO.
    grdConta->setFieldWidths({{QStringLiteral("DT_INSERIR"), 12 * c + 10}, {QStringLiteral("CONTA"), 15 * c + 10}, {QStringLiteral("TITCO"), 69 * c + 10}});
    pintaVazio(QStringLiteral("DT_INSERIR"));

    auto* grupoData = new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    grupoData->setObjectName(QStringLiteral("GroupBox3"));
    edData = new CampoData(grupoData);
    edData->setObjectName(QStringLiteral("edData"));
    btnAlterarTodas = botao(grupoData, "btnAlterarTodas", QStringLiteral("Alterar Todas"), QStringLiteral("ok"));
    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmContaContabilPI::alteraTodas);
    auto* lg = new QHBoxLayout(grupoData);
    lg->setContentsMargins(estilo::kEspaco, estilo::kEspaco, estilo::kEspaco, estilo::kEspaco);
    lg->addWidget(edData);
    lg->addWidget(btnAlterarTodas);

    auto* filtros = new QHBoxLayout;
    filtros->setSpacing(estilo::kEspaco);
    filtros->addWidget(rotulo(this, QStringLiteral("Elenco de Conta Contábil "), edConta));
    filtros->addWidget(edConta);
    filtros->addSpacing(estilo::kMargem);
    filtros->addWidget(rotulo(this, QStringLiteral("Data Maior que:"), edDataFiltro));
    filtros->addWidget(edDataFiltro);
    filtros->addWidget(btnFiltrar);
    filtros->addStretch(1);
    filtros->addWidget(btnCorrigir);
    monta(filtros, grupoData, QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\nDeseja que a Conta seja Exportada para o SAGRES."));
}

void TfrmContaContabilPI::showEvent(QShowEvent* e)
{
    JanelaAcerto::showEvent(e);
    // Spontaneous shows are skipped; every other show reopens the chart, because no flag guards
    // it.
    if (e->spontaneous()) return;
    reparos::abreElenco(cdsConta);
    grdConta->setFocus();
}

void TfrmContaContabilPI::filtra()
{
    // An invalid filter date stops the filter from being applied.
    if (!edDataFiltro->confere()) return;
    cdsConta.setFilter(reparos::filtroElenco(edConta->text(), edDataFiltro->data()));
}

void TfrmContaContabilPI::alteraTodas()
{
    // An empty date warns and hands focus back; a filled but invalid date is left to confere.
    if (edData->vazia()) {
        msg::warning(QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"));
        edData->setFocus();
        return;
    }
    if (!edData->confere()) return;
    try {
        reparos::preencheTodas(cdsConta, QStringLiteral("DT_INSERIR"), edData->data());
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
    grdConta->viewport()->update();
}

void TfrmContaContabilPI::corrigeDatas()
{
    // corrigeDatas writes straight to the database and returns the year. The filter and any
    // pending edits are dropped before reopening, so the grid shows the stored dates, and the
    // message uses that year.
    const QString ano = reparos::corrigeDatas(dm->Conexao);
    cdsConta.clearFilter();
    descartaGrade({&cdsConta});
    reparos::abreElenco(cdsConta);
    msg::show(QStringLiteral("Atenção"), QStringLiteral("Foi Corrigido as Datas Anteriores à 31/01/") + ano, msg::Icon::Information);
}

}  // namespace registros::ui
