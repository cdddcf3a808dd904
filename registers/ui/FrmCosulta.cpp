/*
 * Runs the look-up dialog: a search line, a read-only grid bound to cdsConsulta, and OK/Voltar
 * buttons that set the modal result. Each program-triggered show and each search rebuild the
 * dataset's SQL and parameters from filtro, campo and the typed text through acertos, then reopen
 * it. After every successful open and every resize, DimensionarGrid measures each column's title
 * and text size and applies the widths that acertos::DimensionarGrid returns. The opener must set
 * filtro and campo before showing the dialog, because the first search runs at that point.
 */
#include "registers/ui/FrmCosulta.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/GradePesquisa.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "registers/Acertos.h"
#include "registers/ui/JanelaCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TfrmCosulta::TfrmCosulta(QWidget* parent) : JanelaModal(parent), cdsConsulta(QStringLiteral("cdsConsulta"))
{
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    cdsConsulta.setDatabase(dm ? &dm->Conexao : nullptr);

    ED = new QLineEdit(this);
    ED->setObjectName(QStringLiteral("ED"));
    btnPesquisar = botao(this, "btnPesquisar", QStringLiteral("Pesquisar"), QStringLiteral("pesquisar"));
    grdConsulta = new DataSetGrid(this);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setReadOnly(true);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->verticalHeader()->hide();
    const app::ui::CoresGrade cores = app::ui::CoresGrade::lista();
    grdConsulta->setRowColours(cores.impar, cores.par, cores.selecao);
    grdConsulta->setDataSet(&cdsConsulta);
    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnVoltar, ModalResult::Cancel);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmCosulta::pesquisa);
    connect(ED, &QLineEdit::returnPressed, this, &TfrmCosulta::pesquisa);
    // The double click is routed through btnOk's click, so it ends the dialog the same way OK
    // does.
    connect(grdConsulta, &QAbstractItemView::doubleClicked, btnOk, &QPushButton::click);

    auto* busca = new QHBoxLayout;
    busca->addWidget(ED, 1);
    busca->addWidget(btnPesquisar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnOk);
    rodape->addWidget(btnVoltar);
    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("pesquisar"));
    corpo->addLayout(busca);
    corpo->addWidget(grdConsulta, 1);
    corpo->addLayout(rodape);
    resize(760, 480);
    // The opener names the look-up after it is made: the header follows the caption.
    if (auto* t = findChild<QLabel*>(QStringLiteral("cabecalhoTitulo")))
        connect(this, &QWidget::windowTitleChanged, t, &QLabel::setText);
}

TfrmCosulta::~TfrmCosulta()
{
    // cdsConsulta is a member and is destroyed before the child grid, which QWidget deletes later,
    // so the grid is unbound here to stop it pointing at a dead dataset.
    grdConsulta->setDataSet(nullptr);
}

void TfrmCosulta::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Spontaneous shows come from the window system, such as restoring a minimised window, so only
    // the program's own show runs the first search and a restore keeps the list.
    if (e->spontaneous()) return;
    pesquisa();
    ED->setFocus();
}

void TfrmCosulta::resizeEvent(QResizeEvent* e)
{
    JanelaModal::resizeEvent(e);
    // Before the first successful open this returns at once, because DimensionarGrid checks
    // isActive.
    DimensionarGrid();
}

bool TfrmCosulta::pesquisa()
{
    // The dataset is closed first so the new command text and parameters take effect on the next
    // open.
    cdsConsulta.close();
    // The same typed text feeds both the condition and its parameters, so they stay in step.
    cdsConsulta.setCommandText(acertos::sqlConsulta(filtro, campo, ED->text()));
    cdsConsulta.setParams(acertos::parametrosConsulta(ED->text()));
    try {
        cdsConsulta.open();
    } catch (const fb::Error& err) {
        // The error is handed to TrataErroBanco and the columns are not resized.
        dataset::TrataErroBanco(err.message());
        return false;
    }
    DimensionarGrid();
    return true;
}

void TfrmCosulta::DimensionarGrid()
{
    // There is nothing to measure before the first search or after a failed one.
    if (!cdsConsulta.isActive()) return;
    ClientDataSetModel* m = grdConsulta->dataSetModel();
    const QFontMetrics fm = grdConsulta->horizontalHeader()->fontMetrics();
    QList<acertos::ColunaConsulta> colunas;
    for (int col = 0; col < m->columnCount(); ++col) {
        // The model maps each grid column to its field index, and the measuring uses that field's
        // caption and size.
        const FieldDef& f = cdsConsulta.fields().at(m->fieldOfColumn(col));
        // The title as the header draws it (its own font, margins and sort mark) when wider.
        const int titulo = std::max(fm.horizontalAdvance(f.displayCaption() + QStringLiteral("A")), grdConsulta->horizontalHeader()->sectionSizeHint(col));
        // Text fields pass their declared size in characters; every other field passes 0.
        colunas.append({titulo, f.isText() ? f.size : 0});
    }
    acertos::MedidasConsulta medidas;
    medidas.larguraCliente = grdConsulta->viewport()->width();
    medidas.larguraGrade = grdConsulta->width();
    medidas.larguraJanela = width();
    // The widths of six and two 'A's in the header font give the sizing routine its character
    // units.
    medidas.larguraSeisA = fm.horizontalAdvance(QStringLiteral("AAAAAA"));
    medidas.larguraDoisA = fm.horizontalAdvance(QStringLiteral("AA"));
    // The grid-line and row-indicator flags let the sizing subtract what they take from the width.
    medidas.linhas = grdConsulta->showGrid();
    medidas.indicador = grdConsulta->verticalHeader()->isVisible();
    const acertos::DimensoesConsulta d = acertos::DimensionarGrid(colunas, medidas);
    // The layout keeps the grid in the window; only the columns follow the sizing.
    for (int col = 0; col < d.larguras.size(); ++col) grdConsulta->horizontalHeader()->resizeSection(col, d.larguras.at(col));
}

}  // namespace registros::ui
