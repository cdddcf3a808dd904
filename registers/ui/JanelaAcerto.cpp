/*
 * Base for the grid repair windows. The constructor builds the grid, the note, and the save, back
 * and help buttons. A subclass then configures cds, calls pintaVazio and calls monta to bind the
 * grid and lay the window out. salva uses the counted save, and both done and the destructor drop
 * whatever is still pending.
 */
#include "registers/ui/JanelaAcerto.h"

#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "registers/Gravacao.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

// cds gets the dataset name passed in. The main connection is closed before any query runs.
JanelaAcerto::JanelaAcerto(const QString& dataset, const QString& caption, QWidget* parent) : JanelaModal(parent), cds(dataset)
{
    setWindowTitle(caption);
    if (dm) dm->desconecta();
    grade = new DataSetGrid(this);
    // The grid's name drops the first three characters of the dataset's name, so "cdsX" gives
    // "grdX".
    grade->setObjectName(QStringLiteral("grd") + dataset.mid(3));
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    lblNota = new QLabel(this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    // Plain text, so a note is never read as rich text.
    lblNota->setTextFormat(Qt::PlainText);
    lblNota->setStyleSheet(QStringLiteral("color: #B00000;"));
    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    btnAjuda->hide();
    connect(btnSalvar, &QPushButton::clicked, this, &JanelaAcerto::salva);
    // "&Voltar" only sets the result; done does the discarding.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
}

JanelaAcerto::~JanelaAcerto()
{
    // The grid is detached first, so it stops following cds while descartaGrade closes it.
    grade->setDataSet(nullptr);
    descartaGrade({&cds});
}

void JanelaAcerto::pintaVazio(const QString& campo)
{
    // The field index is looked up on every paint, so the colour still works when cds opens after
    // this call. A value made only of blanks counts as empty.
    grade->cellColours = [this, campo](const QModelIndex& i, bool) {
        DataSetGrid::CellColours cor;
        const int fi = cds.fieldIndex(campo);
        if (fi >= 0 && grade->dataSetModel()->fieldOfColumn(i.column()) == fi && cds.valueAt(i.row(), fi).toString().trimmed().isEmpty())
            cor.background = QColor(0xFF, 0x80, 0x80);
        return cor;
    };
}

void JanelaAcerto::monta(QLayout* topo, QWidget* grupo, const QString& nota)
{
    // The dataset is bound only here, after the subclass has configured it.
    grade->setDataSet(&cds);
    lblNota->setText(nota);
    auto* rodape = new QHBoxLayout;
    rodape->setSpacing(estilo::kMargem);
    rodape->addWidget(grupo);
    rodape->addWidget(lblNota, 1);
    rodape->addWidget(btnAjuda, 0, Qt::AlignBottom);
    rodape->addWidget(btnSalvar, 0, Qt::AlignBottom);
    rodape->addWidget(btnVoltar, 0, Qt::AlignBottom);

    // The header takes the caption set in the constructor.
    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("utilitarios"));
    corpo->addLayout(topo);
    corpo->addWidget(grade, 1);
    corpo->addLayout(rodape);
    resize(1100, 620);
}

bool JanelaAcerto::salva()
{
    // The save counts as done only when SalvaContando returns 0.
    return SalvaContando(cds) == 0;
}

void JanelaAcerto::done(int r)
{
    // Any way the window closes first drops what is still pending, then the base closes the
    // window.
    descartaGrade({&cds});
    JanelaModal::done(r);
}

}  // namespace registros::ui
