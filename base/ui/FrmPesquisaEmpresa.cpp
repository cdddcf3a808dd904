/*
 * An entity look-up window: the grid shows the rows of a LocEmpresaModel that is filled from the
 * database each time the program shows the window, not when it is built. Ok is enabled only while
 * the grid has a current row, and a double-click on a row presses Ok. The database reference is
 * used in showEvent, so it must outlive the window.
 */
#include "base/ui/FrmPesquisaEmpresa.h"

#include "base/ui/Estilo.h"
#include "base/ui/GradePesquisa.h"

#include <QItemSelectionModel>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::ui {

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(fb::Database& db, QWidget* parent)
    : JanelaModal(parent), cdsLocEmpresa(new LocEmpresaModel(this)), m_db(db)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));

    gridpesquisa = new GradePesquisa(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setModel(cdsLocEmpresa);
    gridpesquisa->destacaTitulo(LocEmpresaModel::CODAUDESP);
    gridpesquisa->setColumnWidth(LocEmpresaModel::EMPRESA, 86);
    gridpesquisa->setColumnWidth(LocEmpresaModel::NOME, 346);

    btnOk = estilo::botao(QStringLiteral("&Ok"), QStringLiteral("ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    estilo::marcaPrincipal(btnOk);
    btnVoltar = estilo::botao(QStringLiteral("&Voltar"), QStringLiteral("voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnVoltar, ModalResult::Cancel);
    // A click on a disabled button does nothing, so a double-click cannot end the window with Ok
    // when no row is current.
    connect(gridpesquisa, &GradePesquisa::escolhido, this, [this] { btnOk->click(); });
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { atualizaBotoes(); });
    // A reload resets the model without moving the current row through currentChanged, so the
    // buttons are updated here as well.
    connect(cdsLocEmpresa, &QAbstractItemModel::modelReset, this, [this] { atualizaBotoes(); });

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("entidade"));
    corpo->addWidget(gridpesquisa, 1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOk, btnVoltar}));

    resize(600, 420);
    // The list is still empty here, so Ok starts disabled.
    atualizaBotoes();
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    cdsLocEmpresa->fecha();
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Shows from the window system, such as a restore after minimising, do not reload the list;
    // only a show by the program does.
    if (e->spontaneous()) return;
    cdsLocEmpresa->abre(m_db);
    // On an empty list this moves nowhere and Ok stays off.
    gridpesquisa->vaiParaLinha(0);
    gridpesquisa->setFocus();
}

std::optional<Empresa> TFrmPesquisaEmpresa::escolhida() const
{
    return cdsLocEmpresa->empresa(gridpesquisa->linhaAtual());
}

void TFrmPesquisaEmpresa::atualizaBotoes()
{
    // Ok needs an entity to give.
    btnOk->setEnabled(gridpesquisa->linhaAtual() >= 0);
}

}  // namespace app::ui
