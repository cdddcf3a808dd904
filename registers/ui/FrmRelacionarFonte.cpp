/*
 * Links application sources to the court's code list. cdsFonte holds each link and its
 * VINCODIGO_TCE, which the grid edits. lista, loaded from list "01" under the TD path, supplies
 * the description above the grid and the red marking of codes. The first program-triggered show
 * opens the dataset and loads the list. F2 opens the list picker for the current row, and the list
 * is reloaded afterwards. The description follows the current row through dataset signals, clicks
 * and key releases. Salvar posts pending edits, while closing or destroying the dialog drops them.
 */
#include "registers/ui/FrmRelacionarFonte.h"

#include "base/Configuracao.h"
#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "registers/Vinculos.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget* parent) : JanelaModal(parent), cdsFonte(QStringLiteral("cdsFonte"))
{
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    const QString titulo = QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES");
    setWindowTitle(titulo);
    vinculos::configuraFonte(cdsFonte, dm->Conexao);

    pNome = new QLabel(QStringLiteral("   Relação de Vinculos de Aplicação"), this);
    pNome->setObjectName(QStringLiteral("pNome"));
    QFont negrito = pNome->font();
    negrito.setBold(true);
    pNome->setFont(negrito);
    lblTCE = new QLabel(QStringLiteral("TCE-PE: "), this);
    lblTCE->setObjectName(QStringLiteral("lblTCE"));
    lblTCE->setFont(negrito);
    pDescricao = new QLabel(this);
    pDescricao->setObjectName(QStringLiteral("pDescricao"));
    pDescricao->setTextFormat(Qt::PlainText);
    pDescricao->setFont(negrito);

    grdFonte = new DataSetGrid(this);
    grdFonte->setObjectName(QStringLiteral("grdFonte"));
    grdFonte->verticalHeader()->hide();
    grdFonte->horizontalHeader()->setStretchLastSection(true);
    grdFonte->setDataSet(&cdsFonte);
    // Both code columns get room for ten average characters plus 10 px.
    const int c = fontMetrics().averageCharWidth();
    grdFonte->setFieldWidths({{QStringLiteral("VINCODIGO_TCE"), 10 * c + 10}, {QStringLiteral("CODIGO"), 10 * c + 10}});
    // Without the list file only empty codes are red.
    pintaCodigos(grdFonte, QStringLiteral("VINCODIGO_TCE"), [this] { return &lista; }, false);
    // The filter lets the window see F2 and key releases on the grid before the grid handles them.
    grdFonte->installEventFilter(this);
    // Moving the row, editing it, resetting the dataset and clicking each refresh the description.
    connect(&cdsFonte, &ClientDataSet::currentRowChanged, this, &TFrmRelacionarFonte::mostraDescricao);
    connect(&cdsFonte, &ClientDataSet::rowChanged, this, &TFrmRelacionarFonte::mostraDescricao);
    connect(&cdsFonte, &ClientDataSet::wasReset, this, &TFrmRelacionarFonte::mostraDescricao);
    connect(grdFonte, &QAbstractItemView::clicked, this, &TFrmRelacionarFonte::mostraDescricao);

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    btnAjuda->hide();
    connect(btnSalvar, &QPushButton::clicked, this, &TFrmRelacionarFonte::salva);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
    connect(btnAjuda, &QPushButton::clicked, this, [] { funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic80.htm")); });

    auto* painelTce = new QHBoxLayout;
    painelTce->addWidget(lblTCE);
    painelTce->addWidget(pDescricao, 1);

    auto* rodape = new QHBoxLayout;
    rodape->setSpacing(estilo::kMargem);
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    rodape->addStretch(1);
    rodape->addWidget(btnAjuda);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnVoltar);

    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, QStringLiteral("relacionamentos"));
    corpo->addWidget(pNome);
    corpo->addLayout(painelTce);
    corpo->addWidget(grdFonte, 1);
    corpo->addLayout(rodape);
    resize(820, 600);
}

TFrmRelacionarFonte::~TFrmRelacionarFonte()
{
    grdFonte->setDataSet(nullptr);
    // The grid is unbound before the member dataset is destroyed, and pending edits are dropped.
    descartaGrade({&cdsFonte});
}

void TFrmRelacionarFonte::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // m_aberta makes the load run once per dialog, so hiding and showing the dialog again keeps
    // unsaved edits.
    if (e->spontaneous() || m_aberta) return;
    m_aberta = true;
    vinculos::abreFonte(cdsFonte);
    carregaLista();
    if (!lista.erro().isEmpty()) msg::error(QStringLiteral("Erro"), lista.erro());  // told once, as the picker tells it
    mostraDescricao();
    grdFonte->setFocus();
}

void TFrmRelacionarFonte::carregaLista()
{
    lista.carrega(QStringLiteral("01"), RetornaCaminho(QStringLiteral("TD")));
    // The viewport is repainted so the red marks match the list just loaded.
    grdFonte->viewport()->update();
}

void TFrmRelacionarFonte::mostraDescricao()
{
    // The description is cleared unless the dataset is open, non-empty and has a current row.
    const bool temLinha = cdsFonte.isActive() && !cdsFonte.isEmpty() && cdsFonte.currentRow() >= 0;
    pDescricao->setText(temLinha ? vinculos::descricaoFonte(lista, cdsFonte.text(QStringLiteral("VINCODIGO_TCE"))) : QString());
}

bool TFrmRelacionarFonte::salva()
{
    // A change the database refuses is reported and stays pending: no success then.
    if (!Salva(cdsFonte)) return false;
    msg::info(QStringLiteral("TCE-PE"), QStringLiteral("Alteração Salva Com Sucesso!"));
    return true;
}

void TFrmRelacionarFonte::escolheCodigo()
{
    const EscolhaNaLista e{QStringLiteral("01"), QStringLiteral("01 - Relação de Vinculos de Aplicação"), vinculos::statusFonte(cdsFonte), QString(), QString()};
    try {
        // The picker works on the current row's VINCODIGO_TCE; a value the dataset rejects is
        // reported as an input error.
        escolheNaLista(this, cdsFonte, QStringLiteral("VINCODIGO_TCE"), e);
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
    // The picker may have just written the default list.
    carregaLista();
    mostraDescricao();
}

bool TFrmRelacionarFonte::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdFonte && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        escolheCodigo();
        // F2 is consumed so the grid does not also treat it as its edit key.
        return true;
    }
    // Key release is used rather than key press so an arrow key has already moved the current row
    // before the description is read.
    if (o == grdFonte && e->type() == QEvent::KeyRelease) mostraDescricao();
    return JanelaModal::eventFilter(o, e);
}

void TFrmRelacionarFonte::done(int r)
{
    // Closing drops what was not saved.
    descartaGrade({&cdsFonte});
    JanelaModal::done(r);
}

}  // namespace registros::ui
