/*
 * Builds the look-up's options, text, grid, navigation and answer buttons, then runs its searches.
 * pesquisa asks the window's consulta for a statement and parameters from the chosen option and
 * the typed text, reopens cdsPesquisa with them, refreshes the counter and moves the focus to the
 * grid. Every row change or reset of cdsPesquisa reaches movido, so " Registro n de m" follows
 * clicks, keys and the picture buttons alike. An event filter on the text and the grid turns Enter
 * into a search or into "&OK", and the caller reads the chosen row from cdsPesquisa after the
 * modal result.
 */
#include "registers/ui/JanelaPesquisa.h"

#include "base/ui/Estilo.h"
#include "base/ui/GradePesquisa.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "registers/ui/JanelaCadastro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

// Both the main Return key and the keypad Enter count; only key presses match, so the release and
// every other event pass on.
bool ehEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

}  // namespace

JanelaPesquisa::JanelaPesquisa(fb::Database& db, const QString& titulo, const QString& icone, QWidget* parent)
    : JanelaModal(parent), cdsPesquisa(QStringLiteral("cdsPesquisa"))
{
    setWindowTitle(titulo);
    // The dataset gets its database but stays closed until the first search, so the grid is empty
    // and the counter blank at start.
    cdsPesquisa.setDatabase(&db);

    rgOpcoes = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    rgOpcoes->setObjectName(QStringLiteral("rgOpcoes"));
    rbCodigo = new QRadioButton(QStringLiteral("&1- Código"), rgOpcoes);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbComecaCom = new QRadioButton(QStringLiteral("&2- Começa com"), rgOpcoes);
    rbComecaCom->setObjectName(QStringLiteral("rbComecaCom"));
    rbContem = new QRadioButton(QStringLiteral("&3- Contém"), rgOpcoes);
    rbContem->setObjectName(QStringLiteral("rbContem"));
    // opcao also falls back to this option when no button is checked.
    rbComecaCom->setChecked(true);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btnPesquisar = botao(this, "btnPesquisar", QStringLiteral("&Pesquisar"), QStringLiteral("pesquisar"));

    grdPesquisa = new DataSetGrid(this);
    grdPesquisa->setObjectName(QStringLiteral("grdPesquisa"));
    grdPesquisa->setReadOnly(true);
    grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesquisa->horizontalHeader()->setStretchLastSection(true);
    grdPesquisa->verticalHeader()->hide();
    const app::ui::CoresGrade cores = app::ui::CoresGrade::lista();
    grdPesquisa->setRowColours(cores.impar, cores.par, cores.selecao);
    grdPesquisa->setDataSet(&cdsPesquisa);

    btnPrimeiro = figura(this, "btnPrimeiro", QStringLiteral("Primeiro"), QStringLiteral("primeiro"));
    btnAnterior = figura(this, "btnAnterior", QStringLiteral("Anterior"), QStringLiteral("anterior"));
    btnProximo = figura(this, "btnProximo", QStringLiteral("Próximo"), QStringLiteral("proximo"));
    btnUltimo = figura(this, "btnUltimo", QStringLiteral("Último"), QStringLiteral("ultimo"));
    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    // "&OK" gives Ok without checking that a row is current, so a caller tests temEscolha before
    // reading cdsPesquisa.
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnVoltar, ModalResult::Cancel);

    lblRegistro = new QLabel(this);
    lblRegistro->setObjectName(QStringLiteral("lblRegistro"));
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbStatus"));
    status->setSizeGripEnabled(false);
    status->addWidget(lblRegistro, 1);

    for (QRadioButton* rb : {rbCodigo, rbComecaCom, rbContem})
        connect(rb, &QRadioButton::clicked, this, [this] { edPesquisa->setFocus(); });
    connect(btnPesquisar, &QPushButton::clicked, this, &JanelaPesquisa::pesquisa);
    // A double click goes through the button, so it gives the same modal result as pressing "&OK".
    connect(grdPesquisa, &QAbstractItemView::doubleClicked, this, [this] { btnOk->click(); });
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { vai(&ClientDataSet::first); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { vai(&ClientDataSet::prior); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { vai(&ClientDataSet::next); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { vai(&ClientDataSet::last); });
    connect(&cdsPesquisa, &ClientDataSet::currentRowChanged, this, &JanelaPesquisa::movido);
    // A reset (the reopen in pesquisa) refreshes the counter as well as a plain row move.
    connect(&cdsPesquisa, &ClientDataSet::wasReset, this, &JanelaPesquisa::movido);
    // The filters see Enter before the text or the grid handles it.
    edPesquisa->installEventFilter(this);
    grdPesquisa->installEventFilter(this);

    auto* opcoes = new QHBoxLayout(rgOpcoes);
    opcoes->setContentsMargins(estilo::kEspaco, estilo::kEspaco + 4, estilo::kEspaco, estilo::kEspaco);
    for (QRadioButton* rb : {rbCodigo, rbComecaCom, rbContem}) opcoes->addWidget(rb);
    auto* busca = new QHBoxLayout;
    busca->setSpacing(estilo::kEspaco);
    busca->addWidget(rgOpcoes);
    busca->addWidget(edPesquisa, 1, Qt::AlignBottom);
    busca->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) nav->addWidget(b);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(estilo::kEspaco);
    botoes->addLayout(nav);
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnVoltar);

    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, icone, status);
    corpo->addLayout(busca);
    corpo->addWidget(grdPesquisa, 1);
    corpo->addLayout(botoes);
    resize(720, 480);
}

JanelaPesquisa::~JanelaPesquisa()
{
    // cdsPesquisa is a member, destroyed before the base class deletes its children, the grid
    // among them, so the grid is unbound here while the dataset still exists.
    grdPesquisa->setDataSet(nullptr);  // the rows go before the grid
    cdsPesquisa.close();
}

porunidade::OpcaoPesquisa JanelaPesquisa::opcao() const
{
    // With "&1- Código" checked it wins; otherwise "&3- Contém"; anything else gives "&2- Começa
    // com".
    if (rbCodigo->isChecked()) return porunidade::OpcaoPesquisa::Codigo;
    if (rbContem->isChecked()) return porunidade::OpcaoPesquisa::Contem;
    return porunidade::OpcaoPesquisa::ComecaCom;
}

bool JanelaPesquisa::temEscolha() const
{
    // False before the first search (closed), after a search that found nothing (empty), and while
    // no row is current.
    return cdsPesquisa.isActive() && !cdsPesquisa.isEmpty() && cdsPesquisa.currentRow() >= 0;
}

void JanelaPesquisa::pesquisa()
{
    const funcoes::SqlCondition q = consulta(opcao(), edPesquisa->text());
    // The command text and parameters are changed only with the dataset closed, then it is opened
    // with them.
    cdsPesquisa.close();
    cdsPesquisa.setCommandText(q.sql);
    cdsPesquisa.setParams(q.params);
    cdsPesquisa.open();
    // The counter is set right after the open; with twelve rows found it reads " Registro n de
    // 12". The focus then goes to the grid, where Enter chooses.
    movido();
    grdPesquisa->setFocus();
}

void JanelaPesquisa::movido()
{
    // A closed dataset leaves the label empty.
    lblRegistro->setText(cdsPesquisa.isActive() ? QStringLiteral(" Registro %1 de %2").arg(cdsPesquisa.recNo()).arg(cdsPesquisa.recordCount())
                                                : QString());
}

void JanelaPesquisa::vai(void (ClientDataSet::*passo)())
{
    // Before the first search the picture buttons do nothing.
    if (cdsPesquisa.isActive()) (cdsPesquisa.*passo)();
}

void JanelaPesquisa::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // A spontaneous show comes from the window system (a restore), not from the program; the focus
    // goes to the text only on the program's own show.
    if (!e->spontaneous()) edPesquisa->setFocus();
}

bool JanelaPesquisa::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the text searches; on the grid it acts as "&OK". Returning true consumes the key,
    // so no default button also fires.
    if (ehEnter(e) && (o == edPesquisa || o == grdPesquisa)) {
        if (o == edPesquisa)
            pesquisa();
        else
            btnOk->click();
        return true;
    }
    return JanelaModal::eventFilter(o, e);
}

}  // namespace registros::ui
