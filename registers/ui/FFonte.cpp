/*
 * Window where the court code of each resource source is typed in the grid or chosen from the
 * court's list with F2. The constructor configures cdsFonte through reparos::configuraFontes and
 * builds the grid, labels and buttons around it. showEvent reopens the data each time the program
 * shows the window, escolheCodigo writes and posts a chosen code, and salva writes what is
 * pending. Both the destructor and done pass cdsFonte to descartaGrade when the window goes.
 */
#include "registers/ui/FFonte.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "registers/Reparos.h"
#include "registers/ui/FLista.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TFFonte::TFFonte(QWidget* parent) : JanelaModal(parent), cdsFonte(QStringLiteral("cdsFonte"))
{
    setObjectName(QStringLiteral("FFonte"));
    const QString caption = QStringLiteral("(QORN - SAGRES) Fonte de Recurso");
    setWindowTitle(caption);
    // The dataset is configured before setDataSet attaches the grid to it below.
    reparos::configuraFontes(cdsFonte, dm->Conexao);

    pTitulo = new QLabel(QStringLiteral("  Relacionamento dos Códigos da Fonte de Recurso com os Códigos SAGRES"), this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    QFont negrito = pTitulo->font();
    negrito.setBold(true);
    pTitulo->setFont(negrito);
    grdFonte = new DataSetGrid(this);
    grdFonte->setObjectName(QStringLiteral("grdFonte"));
    grdFonte->verticalHeader()->hide();
    grdFonte->horizontalHeader()->setStretchLastSection(true);
    grdFonte->setDataSet(&cdsFonte);
    const int c = fontMetrics().averageCharWidth();
    // Each width is a number of average characters plus 10 pixels. With 7-pixel characters,
    // FONCODIGOTCE gets 18*7+10 = 136 pixels and FONCODIGO gets 10*7+10 = 80.
    grdFonte->setFieldWidths({{QStringLiteral("FONCODIGOTCE"), 18 * c + 10}, {QStringLiteral("FONCODIGO"), 10 * c + 10}});
    // The filter catches F2 on the grid (see eventFilter).
    grdFonte->installEventFilter(this);
    lblF2 = new QLabel(QStringLiteral("F2 - Localizar o Código da Fonte de Recurso"), this);
    lblF2->setObjectName(QStringLiteral("lblF2"));
    lblNota = new QLabel(QStringLiteral("Preencha a coluna \"Código do TCE\" de cada Fonte de Recurso com o código correspondente do SAGRES."), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setStyleSheet(QStringLiteral("color: #B00000;"));
    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    connect(btnOk, &QPushButton::clicked, this, &TFFonte::salva);
    // Voltar only sets the cancel result; done then discards the pending edits.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });

    QVBoxLayout* corpo = estilo::montaJanela(this, caption, QStringLiteral("relacionamentos"));
    corpo->addWidget(pTitulo);
    corpo->addWidget(grdFonte, 1);
    corpo->addWidget(lblF2);
    corpo->addWidget(lblNota);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOk, btnVoltar}));
    resize(900, 560);
}

TFFonte::~TFFonte()
{
    // The grid is detached before the dataset is discarded, so it holds no pointer into it while
    // the window goes.
    grdFonte->setDataSet(nullptr);
    descartaGrade({&cdsFonte});
}

void TFFonte::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // keep the current data. Only a show made by the program reopens cdsFonte and reads the rows
    // again.
    if (e->spontaneous()) return;
    cdsFonte.close();
    cdsFonte.open();
    grdFonte->setFocus();
}

void TFFonte::escolheCodigo()
{
    // With no current row there is nothing to relate.
    if (!cdsFonte.isActive() || cdsFonte.isEmpty()) return;
    TFLFonte f(this);
    // The picker's header shows the source being related, as "code - description".
    f.lblFONTE->setText(cdsFonte.text(QStringLiteral("FONCODIGO")) + QStringLiteral(" - ") + cdsFonte.text(QStringLiteral("FONCODIGODESC")));
    // A cancelled picker, or one with no current row, leaves the source unchanged.
    if (app::ui::ExibeFundo(&f) != ModalResult::Ok || !f.temEscolha()) return;
    try {
        // The row may already be in edit from typing in the grid. Calling edit only when it is not
        // editing keeps that edit.
        if (!cdsFonte.isEditing()) cdsFonte.edit();
        cdsFonte.setValue(QStringLiteral("FONCODIGOTCE"), f.cdsXML.text(QStringLiteral("CODIGO")).trimmed());
        // Posting makes the code pending at once. A rejected value raises DataSetError, which is
        // reported as an input error.
        cdsFonte.post();
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
    // The grid's cells are repainted after either the change or the error.
    grdFonte->viewport()->update();
}

bool TFFonte::salva()
{
    // On failure the window shows nothing more and returns false.
    if (!Salva(cdsFonte)) return false;
    msg::show(QStringLiteral("Atenção"), QStringLiteral("Alteração Salva Com Sucesso!"), msg::Icon::Information);
    return true;
}

bool TFFonte::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdFonte && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        escolheCodigo();
        // The key is consumed, so the grid never receives F2.
        return true;
    }
    return JanelaModal::eventFilter(o, e);
}

void TFFonte::done(int r)
{
    // Whatever the result, closing discards what is still pending; only what salva already wrote
    // remains.
    descartaGrade({&cdsFonte});
    JanelaModal::done(r);
}

}  // namespace registros::ui
