/*
 * Provides two database look-up dialogs. The link look-up reads the links on its first show into a
 * tree: a bold node per group, with that group's links beneath it. Choosing a link fills escolhido
 * and closes the dialog with Ok. The account look-up turns its edits and the checked ENS kinds
 * into an SQL condition and lists the matching DESCON rows in a grid. On Ok it stores the chosen
 * account so the next opening preselects it. It opens the link look-up from its button, and also
 * when a typed group or link fails its check.
 */
#include "reports/ui/Pesquisas.h"

#include "base/ui/Estilo.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Format.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace app::ui;

namespace {

// Item data roles. Each link node keeps its group, code and both names under these roles, so PEGA
// reads them back without parsing the shown text. Group nodes set only kGrupo and kNomeGrupo.
constexpr int kGrupo = Qt::UserRole, kCodigo = Qt::UserRole + 1, kNomeGrupo = Qt::UserRole + 2, kNomeCodigo = Qt::UserRole + 3;
// Selection colours, appended after each widget's own selector to form that widget's style sheet.
const QString kSelecionado = QStringLiteral("::item:selected { background: rgb(247, 222, 156); color: black; }");

}  // namespace

// ---- TFrmPesquisaVinculo ---------------------------------------------------------------

TFrmPesquisaVinculo::TFrmPesquisaVinculo(fb::Database& db, QWidget* parent) : JanelaModal(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("TCE-PE"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeWidget") + kSelecionado);
    TreeView1->installEventFilter(this);
    btnOk = estilo::botao(QStringLiteral("Ok"), QStringLiteral("ok"), this);
    btnOk->setDefault(true);
    btnCancelar = estilo::botao(QStringLiteral("Cancelar"), QStringLiteral("cancelar"), this);
    defineResultado(btnCancelar, ModalResult::Cancel);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Each change of the current node refreshes escolhido, so the choice follows the keyboard as
    // well as the mouse.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { PEGA(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        // Clicking a group moves the current node to its first link, so a single click on a group
        // already yields a link.
        if (it && it->childCount() > 0) TreeView1->setCurrentItem(it->child(0));
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("  Pesquisa de Vínculos"), QStringLiteral("relatorios"));
    corpo->addWidget(TreeView1, 1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOk, btnCancelar}));
    resize(560, 480);
}

void TFrmPesquisaVinculo::CARREGA()
{
    TreeView1->clear();
    std::vector<relatorios::Vinculo> vs;
    {
        fb::Transaction tr = m_db.startTransaction();
        vs = relatorios::vinculos(tr);
        tr.commit();
    }
    QTreeWidgetItem* raiz = nullptr;
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    for (const relatorios::Vinculo& v : vs) {
        // A new group node starts only when VINGRUPO differs from the previous link's group. This
        // relies on vinculos returning the links ordered by group; links out of order would create
        // a second node for the same group.
        if (!raiz || raiz->data(0, kGrupo).toString() != v.VINGRUPO) {
            raiz = new QTreeWidgetItem(TreeView1, {v.VINGRUPO + QStringLiteral("   ") + v.VINGRUPONOME});
            raiz->setData(0, kGrupo, v.VINGRUPO);
            raiz->setData(0, kNomeGrupo, v.VINGRUPONOME);
            raiz->setFont(0, negrito);
            raiz->setForeground(0, Qt::white);
            raiz->setBackground(0, QColor(0x33, 0x62, 0x73));
        }
        // For example, group "01" and code "002" show as "01 002", three spaces, then the code's
        // name.
        auto* item = new QTreeWidgetItem(raiz, {v.VINGRUPO + u' ' + v.VINCODIGO + QStringLiteral("   ") + v.VINCODIGONOME});
        item->setData(0, kGrupo, v.VINGRUPO);
        item->setData(0, kCodigo, v.VINCODIGO);
        item->setData(0, kNomeGrupo, v.VINGRUPONOME);
        item->setData(0, kNomeCodigo, v.VINCODIGONOME);
    }
    TreeView1->expandAll();
    m_carregado = true;
}

void TFrmPesquisaVinculo::PEGA()
{
    // escolhido is cleared first, so a group node or no node leaves its codes empty, which
    // btnOkClick treats as no choice.
    escolhido = {};
    QTreeWidgetItem* it = TreeView1->currentItem();
    if (!it) {
        msg::info(QStringLiteral("Atenção"), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        TreeView1->setFocus();
        return;
    }
    // Group nodes have children and no code, so they give nothing. Only a leaf with a code is
    // accepted.
    if (it->childCount() > 0 || it->data(0, kCodigo).toString().isEmpty()) return;
    escolhido = {it->data(0, kGrupo).toString(), it->data(0, kCodigo).toString(), it->data(0, kNomeGrupo).toString(),
                 it->data(0, kNomeCodigo).toString()};
}

void TFrmPesquisaVinculo::btnOkClick()
{
    PEGA();
    // When no node is current, PEGA has already shown the message, so the message here covers only
    // the case where a group is the current node.
    if (escolhido.VINCODIGO.isEmpty()) {
        if (TreeView1->currentItem())
            msg::info(QStringLiteral("Atenção"), QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        return;
    }
    setModalResult(ModalResult::Ok);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* e)
{
    // The tree is read from the database only on the first show; later shows reuse it.
    if (!m_carregado) CARREGA();
    TreeView1->setFocus();
    JanelaModal::showEvent(e);
}

bool TFrmPesquisaVinculo::eventFilter(QObject* o, QEvent* e)
{
    // Enter on the tree confirms like Ok and is consumed, so the dialog's default Ok button does
    // not handle the same key a second time.
    if (o == TreeView1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
    }
    return JanelaModal::eventFilter(o, e);
}

// ---- TFrmpesqconta ---------------------------------------------------------------------

TFrmpesqconta::TFrmpesqconta(fb::Database& db, QWidget* parent) : JanelaModal(parent), m_db(db)
{
    setObjectName(QStringLiteral("Frmpesqconta"));
    setWindowTitle(QStringLiteral("Pesquisa de contas"));
    // Each edit gets a maximum length and this window as its event filter, so Enter released in
    // any of them runs the search.
    const auto campo = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        e->installEventFilter(this);
        return e;
    };
    EDITCONTA = campo("EDITCONTA", 16);
    editRECUR = campo("editRECUR", 20);
    editbanco = campo("editbanco", 3);
    edVingrupo = campo("edVingrupo", 3);
    edVinCodigo = campo("edVinCodigo", 3);
    edbalco = campo("edbalco", 6);
    ENS = new QListWidget(this);
    ENS->setObjectName(QStringLiteral("ENS"));
    // The four account kinds are checkable rows. The itemChanged signal is connected only after
    // they are made, so building them runs no search, while any later check or uncheck reruns the
    // search at once.
    for (const char* t : {"FM", "FO", "EI", "EF"}) {
        auto* it = new QListWidgetItem(QString::fromLatin1(t), ENS);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    ENS->setMaximumHeight(90);
    connect(ENS, &QListWidget::itemChanged, this, [this] { btnprocuraClick(); });
    btnconsultaPre = estilo::botao(QString(), QStringLiteral("pesquisar"), this);
    btnconsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    LGRUPO = new QLabel(this);
    LCODIGO = new QLabel(this);
    connect(edVingrupo, &QLineEdit::editingFinished, this, [this] { edVingrupoExit(); });
    connect(edVinCodigo, &QLineEdit::editingFinished, this, [this] { edVinCodigoExit(); });

    btnprocura = estilo::botao(QStringLiteral("&Procurar"), QStringLiteral("pesquisar"), this);
    connect(btnprocura, &QPushButton::clicked, this, [this] { btnprocuraClick(); });
    gridpesquisa = new QTableWidget(0, 10, this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setHorizontalHeaderLabels({"BANCO", "CONTA", "RECUR", "DEBIT", "CREDI", "SALDO", "BALCO", "TIPO", "VINGRUPO", "VINCODIGO"});
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->setAlternatingRowColors(true);
    gridpesquisa->setStyleSheet(QStringLiteral("QTableWidget { color: black; background: rgb(239, 239, 230); alternate-background-color: rgb(247, 247, 239); } QTableWidget")
                                + kSelecionado);
    gridpesquisa->verticalHeader()->hide();
    gridpesquisa->installEventFilter(this);
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, [this] { btnOkClick(); });
    // A click on a column title sorts the grid by that column in ascending order, then selects the
    // new first row.
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        gridpesquisa->sortItems(coluna);
        if (gridpesquisa->rowCount()) gridpesquisa->selectRow(0);
    });

    btnOk = estilo::botao(QStringLiteral("&Ok"), QStringLiteral("ok"), this);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    btnVoltar = estilo::botao(QStringLiteral("&Voltar"), QStringLiteral("sair"), this);
    defineResultado(btnVoltar, ModalResult::Cancel);
    btnNovo = estilo::botao(QStringLiteral("&Novo"), QStringLiteral("novo"), this);
    btnNovo->setToolTip(QStringLiteral("Cadastrar Nova Conta Corrente"));
    btnNovo->setEnabled(false);  // accounts are registered in the accounting system

    auto* g = new QGridLayout;
    int c = 0;
    // Each field goes in the next column with its label above it, and c counts the columns used.
    // So the group and code edits land in columns 4 and 5, with LGRUPO and LCODIGO beneath them in
    // row 2.
    const auto rotulo = [&](const char* texto, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), this), 0, c);
        g->addWidget(w, 1, c, 1, span);
        c += span;
    };
    rotulo("N Conta", EDITCONTA);
    rotulo("Recurso", editRECUR);
    rotulo("N Banco", editbanco);
    rotulo("Cod Patrim.", edbalco);
    rotulo("Grupo", edVingrupo);
    rotulo("Codigo", edVinCodigo);
    g->addWidget(btnconsultaPre, 1, c++);
    // ENS takes column 7 across all three rows, beside the link button in column 6.
    g->addWidget(ENS, 0, c, 3, 1);
    g->addWidget(LGRUPO, 2, 4, 1, 1);
    g->addWidget(LCODIGO, 2, 5, 1, 2);
    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Pesquisa de contas"), QStringLiteral("relatorios"));
    corpo->addLayout(g);
    auto* aviso = new QLabel(QStringLiteral("PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"), this);
    aviso->setWordWrap(true);
    corpo->addWidget(aviso);
    corpo->addWidget(gridpesquisa, 1);
    corpo->addLayout(estilo::linhaBotoes({btnprocura, btnNovo}, {btnOk, btnVoltar}));
    resize(900, 560);
}

relatorios::FiltroContas TFrmpesqconta::filtro() const
{
    relatorios::FiltroContas f;
    f.conta = EDITCONTA->text();
    f.recur = editRECUR->text();
    f.banco = editbanco->text();
    for (int i = 0; i < ENS->count(); ++i)
        if (ENS->item(i)->checkState() == Qt::Checked) f.tipos << ENS->item(i)->text();
    f.grupo = edVingrupo->text();
    f.codigo = edVinCodigo->text();
    f.balco = edbalco->text();
    return f;
}

void TFrmpesqconta::mostra(const funcoes::SqlCondition& c)
{
    // Sorting is turned off before filling, since with it on Qt may move a row while its cells are
    // still being set.
    gridpesquisa->setSortingEnabled(false);
    gridpesquisa->setRowCount(0);
    fb::Transaction tr = m_db.startTransaction();
    // The condition's text is appended directly after "FROM DESCON", so it must either be empty or
    // carry its own leading space and WHERE. Its values are bound as parameters.
    fb::Cursor cur = tr.query(QStringLiteral("SELECT BANCO, CONTA, RECUR, DEBIT, CREDI, SALDO, BALCO, TIPO, VINGRUPO, VINCODIGO FROM DESCON") + c.sql +
                                  QStringLiteral(" ORDER BY RECUR"),
                              c.params);
    int n = 0;
    while (cur.next()) {
        gridpesquisa->insertRow(n);
        for (int k = 0; k < 10; ++k) {
            const fb::Value& v = cur[k];
            // Columns 3 to 5 (DEBIT, CREDI, SALDO) hold amounts: they are formatted as numbers and
            // right-aligned, and a null shows blank. The other columns are text with surrounding
            // spaces trimmed.
            const bool valor = k >= 3 && k <= 5;
            auto* it = new QTableWidgetItem(valor ? (v.isNull() ? QString() : report::formatNumber(v.toDecimal())) : v.toString().trimmed());
            if (valor) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridpesquisa->setItem(n, k, it);
        }
        ++n;
    }
    tr.commit();
    gridpesquisa->resizeColumnsToContents();
    // The first row is selected when there is one, so Ok works without a click.
    if (n) gridpesquisa->selectRow(0);
    gridpesquisa->setFocus();
}

void TFrmpesqconta::btnprocuraClick()
{
    mostra(relatorios::condicaoContas(filtro()));
}

QString TFrmpesqconta::CONTA() const
{
    const int r = gridpesquisa->currentRow();
    // Column 1 is CONTA in the query's column order.
    return r >= 0 && gridpesquisa->item(r, 1) ? gridpesquisa->item(r, 1)->text() : QString();
}

void TFrmpesqconta::btnOkClick()
{
    if (CONTA().isEmpty()) return;
    // The choice is kept in relatorios::ultimaContaEscolhida so the next showing of this dialog
    // selects the same account.
    relatorios::ultimaContaEscolhida() = CONTA();
    setModalResult(ModalResult::Ok);
}

void TFrmpesqconta::btnconsultaPreClick()
{
    TFrmPesquisaVinculo v(m_db, this);
    // Only Ok copies the link's codes and names into the edits and labels. Either way, focus
    // returns to the group edit.
    if (v.executa() == ModalResult::Ok) {
        edVingrupo->setText(v.escolhido.VINGRUPO);
        edVinCodigo->setText(v.escolhido.VINCODIGO);
        LGRUPO->setText(v.escolhido.VINGRUPONOME);
        LCODIGO->setText(v.escolhido.VINCODIGONOME);
    }
    edVingrupo->setFocus();
}

void TFrmpesqconta::edVingrupoExit()
{
    // An empty group is not checked. confereGrupo returns a message only when the group fails its
    // check; then the message is shown and the link look-up opens so the user can pick a valid
    // link.
    if (edVingrupo->text().isEmpty()) return;
    std::optional<QString> m;
    {
        fb::Transaction tr = m_db.startTransaction();
        m = relatorios::confereGrupo(tr, edVingrupo->text());
        tr.commit();
    }
    if (!m) return;
    msg::info(QStringLiteral("Atenção"), *m);
    btnconsultaPreClick();
}

void TFrmpesqconta::edVinCodigoExit()
{
    if (edVinCodigo->text().isEmpty()) return;
    std::optional<QString> m;
    {
        fb::Transaction tr = m_db.startTransaction();
        // The code is checked together with the group edit's current text, whatever that is at the
        // moment.
        m = relatorios::confereVinculo(tr, edVingrupo->text(), edVinCodigo->text());
        tr.commit();
    }
    if (!m) return;
    msg::info(QStringLiteral("Atenção"), *m);
    btnconsultaPreClick();
}

void TFrmpesqconta::showEvent(QShowEvent* e)
{
    // The base show runs first. Then the grid is filled with a default-constructed condition, and
    // the last chosen account, if any, is selected and made current.
    JanelaModal::showEvent(e);
    mostra({});
    const QString ultima = relatorios::ultimaContaEscolhida();
    if (!ultima.isEmpty())
        for (int r = 0; r < gridpesquisa->rowCount(); ++r)
            if (gridpesquisa->item(r, 1)->text() == ultima) {
                gridpesquisa->selectRow(r);
                gridpesquisa->setCurrentCell(r, 1);
                break;
            }
    gridpesquisa->setFocus();
}

bool TFrmpesqconta::eventFilter(QObject* o, QEvent* e)
{
    // Releasing Enter in any filtered widget other than the grid (each of the six edits) runs the
    // search. The event still goes on to the base filter.
    if (e->type() == QEvent::KeyRelease && o != gridpesquisa) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) btnprocuraClick();
    }
    // Pressing Enter in the grid confirms the current row, and the key is consumed.
    if (e->type() == QEvent::KeyPress && o == gridpesquisa) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
    }
    return JanelaModal::eventFilter(o, e);
}
