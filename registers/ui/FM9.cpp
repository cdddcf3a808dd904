/*
 * Window that relates one kind of record (expenses, revenues or deductions) to the court's codes,
 * with one tab per kind; only the tab chosen at construction is visible. Each tab's widgets,
 * dataset, list and menu live in a Pagina in m_abas, indexed by indice. The lambdas connected in
 * montaAba capture that Pagina by reference, so the Pagina objects must stay in place for the
 * window's life. On the first show, abre fills the entity box, loads the tab's list and opens its
 * data. After that, filtra reloads the data for one entity, F2 picks a code, salva writes every
 * visible tab, and court codes found missing by conta or filtra trigger an immediate save.
 */
#include "registers/ui/FM9.h"

#include "base/Configuracao.h"
#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;
using relacionamento::Aba;

namespace {

// Gives the tab index of a kind, matching the order of m_abas and of the tabs: Despesa is 0,
// Receita is 1, and any other kind is 2.
int indice(Aba a)
{
    return a == Aba::Despesa ? 0 : a == Aba::Receita ? 1 : 2;
}

// The grid's columns in characters, as the window was drawn.
QList<QPair<QString, int>> larguras(Aba a, int caractere)
{
    // Each width is n average characters plus 10 pixels; with 7-pixel characters, NOME gets
    // 59*7+10 = 423 pixels.
    const auto c = [caractere](int n) { return n * caractere + 10; };
    switch (a) {
    case Aba::Despesa:
        return {{"EXP_TCE", c(4)}, {"COD_TCE", c(18)}, {"BALCOEMP", c(18)}, {"FICHA", c(10)}, {"NOME", c(59)}, {"CODLO", c(15)}};
    case Aba::Receita:
        // Revenue names its description and code columns NOMRE and CODRE.
        return {{"EXP_TCE", c(4)}, {"COD_TCE", c(18)}, {"BALCOEMP", c(18)}, {"FICHA", c(10)}, {"NOMRE", c(59)}, {"CODRE", c(15)}};
    // Deductions have no EXP_TCE column, just as they get no check box in montaAba.
    case Aba::Deducao: return {{"COD_TCE", c(18)}, {"CODRE", c(18)}, {"FICHA", c(10)}, {"NOMRE", c(80)}};
    }
    return {};
}

}  // namespace

TFM9::TFM9(Aba visivel, QWidget* parent)
    : JanelaModal(parent), QRDESDIS(QStringLiteral("QRDESDIS")), QRRECDIS(QStringLiteral("QRRECDIS")), QRDEDUS(QStringLiteral("QRDEDUS")),
      m_visivel(visivel)
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("Relacionamento das Tabelas"));
    // The window starts from a fresh connection.
    if (dm) dm->desconecta();

    // Each Pagina is tied to its dataset here, before montaAba reads a.ds.
    m_abas[0].tipo = Aba::Despesa;
    m_abas[0].ds = &QRDESDIS;
    m_abas[1].tipo = Aba::Receita;
    m_abas[1].ds = &QRRECDIS;
    m_abas[2].tipo = Aba::Deducao;
    m_abas[2].ds = &QRDEDUS;

    pNome = new QLabel(this);
    pNome->setObjectName(QStringLiteral("pNome"));
    QFont titulo = pNome->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.2);
    pNome->setFont(titulo);
    cboEnt = new QComboBox(this);
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMinimumContentsLength(40);
    cboEnt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnFiltrar = botao(this, "btnFiltrar", QStringLiteral("Filtrar"), QStringLiteral("pesquisar"));
    pgcPrincipal = new QTabWidget(this);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    for (Pagina& a : m_abas) montaAba(a);
    // Only the chosen kind's tab is shown. The other two are built but hidden, and salva skips
    // them.
    for (const Pagina& a : m_abas) pgcPrincipal->setTabVisible(indice(a.tipo), a.tipo == visivel);
    pgcPrincipal->setCurrentIndex(indice(visivel));

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    btnAjuda->hide();
    connect(btnSalvar, &QPushButton::clicked, this, &TFM9::salva);
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
    connect(btnFiltrar, &QPushButton::clicked, this, &TFM9::filtra);
    // The help topic follows the visible kind.
    connect(btnAjuda, &QPushButton::clicked, this, [this] { funcoes::AbreAjuda(relacionamento::definicao(m_visivel).topicoAjuda); });

    auto* entidade = new QHBoxLayout;
    entidade->setSpacing(estilo::kEspaco);
    auto* lblEnt = new QLabel(QStringLiteral(" Selecione a Entidade "), this);
    lblEnt->setBuddy(cboEnt);
    entidade->addWidget(pNome, 1);
    entidade->addWidget(lblEnt);
    entidade->addWidget(cboEnt);
    entidade->addWidget(btnFiltrar);

    auto* lblSetas = new QLabel(QStringLiteral("Setas de Direção = Navegação"), this);
    lblSetas->setObjectName(QStringLiteral("lblSetas"));
    auto* lblF2 = new QLabel(QStringLiteral("F2 - para Relacionar com o TCE "), this);
    lblF2->setObjectName(QStringLiteral("lblF2"));
    auto* rodape = new QHBoxLayout;
    rodape->setSpacing(estilo::kMargem);
    rodape->addWidget(lblSetas);
    rodape->addWidget(lblF2);
    rodape->addStretch(1);
    rodape->addWidget(btnAjuda);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnVoltar);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Relacionamento das Tabelas"), QStringLiteral("relacionamentos"));
    corpo->addLayout(entidade);
    corpo->addWidget(pgcPrincipal, 1);
    corpo->addLayout(rodape);
    resize(1080, 600);

    const relacionamento::Definicao& d = relacionamento::definicao(visivel);
    pNome->setText(d.painel);
    // The deductions are opened without the mark panel.
    if (visivel == Aba::Deducao) aba(visivel).pnlMarca->hide();
}

TFM9::~TFM9()
{
    // The grids are detached before their datasets are discarded.
    for (Pagina& a : m_abas) a.grade->setDataSet(nullptr);
    descartaGrade({&QRDESDIS, &QRRECDIS, &QRDEDUS});
}

TFM9::Pagina& TFM9::aba(relacionamento::Aba tipo)
{
    // The index comes from indice, so aba(Aba::Receita) is m_abas[1].
    return m_abas[static_cast<size_t>(indice(tipo))];
}

void TFM9::montaAba(Pagina& a)
{
    const relacionamento::Definicao& d = relacionamento::definicao(a.tipo);
    const QString sufixo = a.tipo == Aba::Despesa ? QStringLiteral("Despesa") : a.tipo == Aba::Receita ? QStringLiteral("Receita") : QStringLiteral("Deducao");
    a.pagina = new QWidget(pgcPrincipal);
    a.pagina->setObjectName(a.tipo == Aba::Despesa ? QStringLiteral("tDespesa") : a.tipo == Aba::Receita ? QStringLiteral("tReceita") : QStringLiteral("tabDeducao"));
    // Every tab's dataset is configured on the shared connection while the tab is built, whether
    // or not the tab is visible.
    relacionamento::configura(a.tipo, *a.ds, dm->Conexao);

    a.lblCodigo = new QLabel(a.pagina);
    a.lblCodigo->setObjectName(QStringLiteral("lblCodigo") + sufixo);
    a.lblCodigo->setTextFormat(Qt::PlainText);
    QFont negrito = a.lblCodigo->font();
    negrito.setBold(true);
    a.lblCodigo->setFont(negrito);
    a.pnlMarca = new QWidget(a.pagina);
    a.pnlMarca->setObjectName(QStringLiteral("pnlMarca") + sufixo);
    a.btnMarcar = botao(a.pnlMarca, "btnMarcar", QStringLiteral("Marcar Todos"), QStringLiteral("ok"));
    a.btnDesmarcar = botao(a.pnlMarca, "btnDesmarcar", QStringLiteral("Desmarcar Todos"), QStringLiteral("cancelar"));
    auto* linhaMarca = new QHBoxLayout(a.pnlMarca);
    linhaMarca->setContentsMargins(0, 0, 0, 0);
    linhaMarca->addWidget(a.btnMarcar);
    linhaMarca->addWidget(a.btnDesmarcar);
    if (a.tipo == Aba::Deducao) a.pnlMarca->hide();

    a.grade = new DataSetGrid(a.pagina);
    a.grade->setObjectName(QStringLiteral("grd") + sufixo);
    a.grade->verticalHeader()->hide();
    a.grade->horizontalHeader()->setStretchLastSection(true);
    a.grade->setDataSet(a.ds);
    // EXP_TCE is shown as a check box stored as "S" or "N"; deductions have no check box.
    if (a.tipo != Aba::Deducao)
        a.grade->dataSetModel()->setCheckBoxField(QStringLiteral("EXP_TCE"), QStringLiteral("S"), QStringLiteral("N"));
    a.grade->setFieldWidths(larguras(a.tipo, fontMetrics().averageCharWidth()));
    // The painter gets the list through a lambda, so it always sees the latest load; abre, filtra
    // and escolheCodigo all reload the list.
    pintaCodigos(a.grade, QStringLiteral("COD_TCE"), [&a] { return &a.lista; });
    a.grade->installEventFilter(this);

    if (a.tipo != Aba::Deducao) {
        a.menu = new QMenu(a.grade);
        a.acMarcar = a.menu->addAction(QStringLiteral("Marcar Todos os Itens"));
        a.acDesmarcar = a.menu->addAction(QStringLiteral("Desmarcar Todos os Itens"));
        a.grade->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu pops up at the click point, mapped from the viewport to screen coordinates.
        connect(a.grade, &QWidget::customContextMenuRequested, this, [&a](const QPoint& p) { a.menu->popup(a.grade->viewport()->mapToGlobal(p)); });
        // The menu actions mark and also save, while the buttons below only mark.
        connect(a.acMarcar, &QAction::triggered, this, [this, &a] { marca(a, true, true); });
        connect(a.acDesmarcar, &QAction::triggered, this, [this, &a] { marca(a, false, true); });
    }
    connect(a.btnMarcar, &QPushButton::clicked, this, [this, &a] { marca(a, true, false); });
    connect(a.btnDesmarcar, &QPushButton::clicked, this, [this, &a] { marca(a, false, false); });
    // The code label follows the current row, edits to a row, and reloads of the dataset.
    connect(a.ds, &ClientDataSet::currentRowChanged, this, [this, &a] { mostraCodigo(a); });
    connect(a.ds, &ClientDataSet::rowChanged, this, [this, &a] { mostraCodigo(a); });
    connect(a.ds, &ClientDataSet::wasReset, this, [this, &a] { mostraCodigo(a); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(a.lblCodigo, 1);
    topo->addWidget(a.pnlMarca);
    auto* l = new QVBoxLayout(a.pagina);
    l->setContentsMargins(estilo::kEspaco, estilo::kEspaco, estilo::kEspaco, estilo::kEspaco);
    l->addLayout(topo);
    l->addWidget(a.grade, 1);
    pgcPrincipal->addTab(a.pagina, d.aba);
}

void TFM9::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // m_aberta keeps the data from being opened again when the program hides and then shows the
    // window again.
    if (e->spontaneous() || m_aberta) return;
    m_aberta = true;
    abre();
    aba(m_visivel).grade->setFocus();
}

void TFM9::abre()
{
    preencheEntidades(cboEnt);

    Pagina& a = aba(m_visivel);
    const relacionamento::Definicao& d = relacionamento::definicao(m_visivel);
    setWindowTitle(d.caption);
    // A list that cannot be read is told once, as the picker tells it; its codes are then
    // painted as codes no list holds.
    a.lista.carrega(d.lista, RetornaCaminho(QStringLiteral("TD")));
    if (!a.lista.erro().isEmpty()) msg::error(QStringLiteral("Erro"), a.lista.erro());
    // Only the visible tab's dataset is passed to abre; the hidden tabs' datasets are not opened
    // here.
    relacionamento::abre(a.tipo, *a.ds);
    conta(a);
}

void TFM9::conta(Pagina& a)
{
    // Records without a court code: the rows are read again and saved.
    const std::optional<int> semCodigo = relacionamento::semCodigo(a.tipo, dm->Conexao);
    // No count, or a count of zero, does nothing. A positive count reopens the dataset and saves
    // every visible tab, so the saved-information notice can appear during opening.
    if (!semCodigo || *semCodigo <= 0) return;
    a.ds->close();
    a.ds->open();
    salva();
}

void TFM9::filtra()
{
    // Nothing is filtered unless an item is selected and its first two characters are not blank.
    if (cboEnt->currentIndex() < 0 || cboEnt->currentText().left(2).trimmed().isEmpty()) {
        msg::info(QStringLiteral("TCE-PE"), QStringLiteral("Selecione uma Entidade ..."));
        return;
    }
    // The entity is the number kept with the item, bound to the query.
    const int empresa = cboEnt->currentData().toInt();
    Pagina& a = aba(m_visivel);
    const relacionamento::Definicao& d = relacionamento::definicao(m_visivel);
    if (m_visivel == Aba::Deducao) setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
    // The list is reloaded before filtering, so changes to its file are seen.
    a.lista.carrega(d.lista, RetornaCaminho(QStringLiteral("TD")));
    relacionamento::filtra(a.tipo, *a.ds, empresa);
    // Deductions skip the missing-code check that the expense and revenue tabs get after
    // filtering.
    if (m_visivel != Aba::Deducao) {
        const std::optional<int> semCodigo = relacionamento::semCodigo(a.tipo, dm->Conexao);
        if (semCodigo && *semCodigo > 0) {
            relacionamento::filtra(a.tipo, *a.ds, empresa);
            salva();
        }
    }
}

bool TFM9::salva()
{
    // One save per visible tab, in the order revenue, expense, deductions; each commits or
    // rolls back on its own, a refused change is reported and stays pending with its tab's.
    bool todas = true;
    for (Aba tipo : {Aba::Receita, Aba::Despesa, Aba::Deducao}) {
        // Hidden tabs are never saved, so only the visible kind is written.
        if (!pgcPrincipal->isTabVisible(indice(tipo))) continue;
        // A failure does not stop the loop; the later tabs are still saved.
        if (!Salva(*aba(tipo).ds)) todas = false;
    }
    // The notice appears only when every visible tab was saved.
    if (todas) AvisaInformacoesSalvas();
    return todas;
}

void TFM9::escolheCodigo()
{
    Pagina& a = aba(m_visivel);
    const relacionamento::Definicao& d = relacionamento::definicao(m_visivel);
    // The picker gets the tab's list, its title and a status line built from the current row. The
    // last two fields start empty, and deductions then set codigoFixo to "9".
    EscolhaNaLista e{d.lista, d.tituloLista, relacionamento::statusDoPicker(a.tipo, *a.ds), QString(), QString()};
    if (a.tipo == Aba::Deducao) e.codigoFixo = QStringLiteral("9");
    try {
        // COD_TCE is passed as the field that receives the chosen code; a rejected value raises
        // DataSetError, which is reported as an input error.
        escolheNaLista(this, *a.ds, QStringLiteral("COD_TCE"), e);
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
    // The picker may have just written the default list.
    a.lista.carrega(d.lista, RetornaCaminho(QStringLiteral("TD")));
    mostraCodigo(a);
    a.grade->viewport()->update();
}

void TFM9::mostraCodigo(Pagina& a)
{
    // The same current-row test as the pickers' temEscolha; with no current row the label is
    // cleared.
    const bool temLinha = a.ds->isActive() && !a.ds->isEmpty() && a.ds->currentRow() >= 0;
    a.lblCodigo->setText(temLinha ? relacionamento::linhaDoCodigo(a.lista, a.ds->text(QStringLiteral("COD_TCE"))) : QString());
}

void TFM9::marca(Pagina& a, bool marcar, bool salvar)
{
    try {
        // A DataSetError during marking is reported and ends the call here, with no save.
        relacionamento::marcaTodos(*a.ds, marcar);
    } catch (const DataSetError& e) {
        dataset::reportInputError(e);
        return;
    }
    if (!salvar) return;
    a.ds->first();
    salva();
}

bool TFM9::eventFilter(QObject* o, QEvent* e)
{
    // F2 counts only on the visible tab's grid; keys on other widgets pass on to the base filter.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 && o == aba(m_visivel).grade) {
        escolheCodigo();
        return true;
    }
    return JanelaModal::eventFilter(o, e);
}

void TFM9::done(int r)
{
    // Closing drops what was not saved.
    descartaGrade({&QRDESDIS, &QRRECDIS, &QRDEDUS});
    JanelaModal::done(r);
}

TFM9* criaFM9(relacionamento::Aba aba, QWidget* pai)
{
    // The window is parented to pai, so Qt deletes it together with pai when pai is not null.
    return new TFM9(aba, pai);
}

}  // namespace registros::ui
