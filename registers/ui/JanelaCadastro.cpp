/*
 * Base for windows that edit one record at a time, with free helpers that build named buttons,
 * entries, labels and warnings. JanelaCadastro owns a Cadastro, which holds the record and the
 * list datasets, and a VinculoCampos that binds entries to the record's columns. Subclasses build
 * their entries, call montaComAbas, and override primeiroCampo, confere and exclui. Showing the
 * window opens the list in browse state. "&Inserir" and "&Alterar" switch to edit state, and
 * "&Ok", "&Cancelar" and deleting each go back to browse and realign the list. A row change in the
 * list opens its record unless editing, navigation or a refused change blocks it; m_edicao and
 * m_navegando hold those states.
 */
#include "registers/ui/JanelaCadastro.h"

#include "base/Funcoes.h"
#include "base/TrataErrosBanco.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "base/ui/FuncoesUi.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoCpf.h"
#include "registers/ui/VinculoCampos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace registros::ui {

namespace estilo = app::ui::estilo;

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& icone)
{
    // The button comes from the shared style with its text and icon.
    QPushButton* b = estilo::botao(texto, icone, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // autoDefault is off, so Enter never presses a button just because it is the dialog's default.
    // keyPressEvent clicks only the focused button.
    b->setAutoDefault(false);
    return b;
}

QPushButton* figura(QWidget* pai, const char* nome, const QString& dica, const QString& icone)
{
    // An icon-only button: it has no text, the hint becomes its tooltip, and the minimum width is
    // lifted so it stays narrow.
    QPushButton* b = botao(pai, nome, QString(), icone);
    b->setToolTip(dica);
    b->setStyleSheet(QStringLiteral("QPushButton { min-width: 0px; padding: 5px 9px; }"));
    return b;
}

QLineEdit* entrada(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QLabel* rotulo(QWidget* pai, const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    // The buddy links the label to its entry, so a mnemonic in the label moves the focus there.
    l->setBuddy(campo);
    return l;
}

QLabel* aviso(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    // Red text through the palette and a bold font mark the label as a warning.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The window flags give a title bar with the system menu and the close button only. Cadastro and
// VinculoCampos both work on definicao.registro, so the entries and the record share one dataset.
JanelaCadastro::JanelaCadastro(const Definicao& definicao, QWidget* parent)
    : JanelaModal(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      m_def(definicao),
      m_cadastro({definicao.registro, definicao.sqlLista, definicao.navegacaoOrdenada}),
      m_campos(new VinculoCampos(definicao.registro, this))
{
    btnInserir = botao(this, "btnInserir", QStringLiteral("&Inserir"), QStringLiteral("novo"));
    btnAlterar = botao(this, "btnAlterar", QStringLiteral("&Alterar"), QStringLiteral("alterar"));
    btnExcluir = botao(this, "btnExcluir", QStringLiteral("&Excluir"), QStringLiteral("excluir"));
    estilo::marcaPerigo(btnExcluir);
    btnOk = botao(this, "btnOk", QStringLiteral("&Ok"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("&Cancelar"), QStringLiteral("cancelar"));
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    // Active only while editing.
    btnOk->setProperty(funcoes::kTag, 55);
    // Tag 55 groups the buttons of edit state.
    btnCancelar->setProperty(funcoes::kTag, 55);
    btnPrimeiro = figura(this, "btnPrimeiro", QStringLiteral("Primeiro"), QStringLiteral("primeiro"));
    btnAnterior = figura(this, "btnAnterior", QStringLiteral("Anterior"), QStringLiteral("anterior"));
    btnProximo = figura(this, "btnProximo", QStringLiteral("Próximo"), QStringLiteral("proximo"));
    btnUltimo = figura(this, "btnUltimo", QStringLiteral("Último"), QStringLiteral("ultimo"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    // Tag 99, like edPesquisa's, keeps the state changes from enabling or disabling the help
    // button.
    btnAjuda->setProperty(funcoes::kTag, 99);
    btnAjuda->hide();

    grdLista = new DataSetGrid(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->setReadOnly(true);
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid shows the list dataset, never the record, and cannot edit it.
    grdLista->setDataSet(&m_cadastro.lista());
    grdLista->horizontalHeader()->setStretchLastSection(true);
    grdLista->verticalHeader()->hide();

    rgPesquisa = new QGroupBox(QStringLiteral(" Pesquisar por: "), this);
    rgPesquisa->setObjectName(QStringLiteral("rgPesquisa"));
    rbCodigo = new QRadioButton(QStringLiteral("&Código"), rgPesquisa);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbDescricao = new QRadioButton(QStringLiteral("&Descrição"), rgPesquisa);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    // Searches go by description unless the user picks the code.
    rbDescricao->setChecked(true);
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setProperty(funcoes::kTag, 99);  // the states leave it alone
    btnPesquisar = botao(this, "btnPesquisar", QStringLiteral("Pesquisar"), QStringLiteral("pesquisar"));
    // Shown only in the window that lays the search out.
    for (QWidget* w : std::initializer_list<QWidget*>{rgPesquisa, edPesquisa, btnPesquisar}) w->hide();

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    connect(btnInserir, &QPushButton::clicked, this, &JanelaCadastro::btnInserirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &JanelaCadastro::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &JanelaCadastro::btnExcluirClick);
    connect(btnOk, &QPushButton::clicked, this, &JanelaCadastro::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &JanelaCadastro::btnCancelarClick);
    // "&Voltar" only sets the result; done closes the Cadastro.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
    // The four navigation buttons run through navega, which holds off listaMovida while the step
    // runs.
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { navega(&Cadastro::primeiro); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { navega(&Cadastro::anterior); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { navega(&Cadastro::proximo); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { navega(&Cadastro::ultimo); });
    connect(btnAjuda, &QPushButton::clicked, this, [this] { funcoes::AbreAjuda(m_def.topicoAjuda); });
    connect(btnPesquisar, &QPushButton::clicked, this, &JanelaCadastro::btnPesquisarClick);
    // Enter in the search box searches, the same as the button.
    connect(edPesquisa, &QLineEdit::returnPressed, this, &JanelaCadastro::btnPesquisarClick);
    connect(grdLista, &QAbstractItemView::doubleClicked, this, &JanelaCadastro::grdListaDblClick);
    // wasReset refreshes the status text after the list is reopened or searched. currentRowChanged
    // opens the record of the new row through listaMovida.
    connect(&m_cadastro.lista(), &ClientDataSet::wasReset, this, &JanelaCadastro::listaAberta);
    connect(&m_cadastro.lista(), &ClientDataSet::currentRowChanged, this, &JanelaCadastro::listaMovida);
}

JanelaCadastro::~JanelaCadastro()
{
    grdLista->setDataSet(nullptr);  // the list goes before the grid
    // Runs after the grid is detached, so the grid does not follow the list while it closes.
    m_cadastro.fecha();
}

// ---- parts for the window's layout ---------------------------------------------------

QWidget* JanelaCadastro::barraBotoes()
{
    // Built once and cached, so later calls return the same widget; the same holds for
    // painelPesquisa and barraStatus.
    if (m_barraBotoes) return m_barraBotoes;
    m_barraBotoes = new QWidget(this);
    m_barraBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto* l = new QHBoxLayout(m_barraBotoes);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(estilo::kEspaco);
    // Layout order: the three record buttons, a gap, "&Ok" and "&Cancelar", a stretch, the
    // navigation group, another gap, then help and "&Voltar".
    for (QPushButton* b : {btnInserir, btnAlterar, btnExcluir}) l->addWidget(b);
    l->addSpacing(estilo::kMargem);
    for (QPushButton* b : {btnOk, btnCancelar}) l->addWidget(b);
    l->addStretch(1);
    auto* nav = new QHBoxLayout;
    nav->setSpacing(2);
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) nav->addWidget(b);
    l->addLayout(nav);
    l->addSpacing(estilo::kMargem);
    l->addWidget(btnAjuda);
    l->addWidget(btnVoltar);
    return m_barraBotoes;
}

QWidget* JanelaCadastro::painelPesquisa()
{
    // The constructor hid the search widgets; they are shown here, so they appear only in windows
    // that lay the search out.
    if (m_pesquisa) return m_pesquisa;
    auto* opcoes = new QHBoxLayout(rgPesquisa);
    opcoes->setContentsMargins(estilo::kEspaco, estilo::kEspaco + 4, estilo::kEspaco, estilo::kEspaco);
    opcoes->addWidget(rbCodigo);
    opcoes->addWidget(rbDescricao);
    m_pesquisa = new QWidget(this);
    m_pesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto* l = new QHBoxLayout(m_pesquisa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(estilo::kEspaco);
    l->addWidget(rgPesquisa);
    l->addWidget(edPesquisa, 1, Qt::AlignBottom);
    l->addWidget(btnPesquisar, 0, Qt::AlignBottom);
    for (QWidget* w : std::initializer_list<QWidget*>{rgPesquisa, edPesquisa, btnPesquisar}) w->show();
    return m_pesquisa;
}

QStatusBar* JanelaCadastro::barraStatus()
{
    if (m_status) return m_status;
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stbStatus"));
    m_status->setSizeGripEnabled(false);
    // The status label takes all the width of the status bar.
    m_status->addWidget(lblStatus, 1);
    return m_status;
}

JanelaCadastro::Abas JanelaCadastro::montaComAbas(const QString& titulo, const QString& icone, const QString& nomeAbas)
{
    // Each call builds a new tab widget and overwrites m_abas, so a window calls it once.
    m_abas.pgc = new QTabWidget(this);
    m_abas.pgc->setObjectName(nomeAbas);
    // Both pages start without a parent; addTab gives them the tab widget.
    m_abas.cadastro = new QWidget;
    m_abas.cadastro->setObjectName(QStringLiteral("tsCadastro"));
    m_abas.visualizar = new QWidget;
    m_abas.visualizar->setObjectName(QStringLiteral("tsVisualizar"));
    m_abas.pgc->addTab(m_abas.cadastro, QStringLiteral(" Cadastro "));
    m_abas.pgc->addTab(m_abas.visualizar, QStringLiteral(" Visualizar "));

    auto* lv = new QVBoxLayout(m_abas.visualizar);
    lv->setContentsMargins(estilo::kEspaco, estilo::kEspaco, estilo::kEspaco, estilo::kEspaco);
    lv->setSpacing(estilo::kEspaco);
    // The list tab holds the search panel above the list grid, and the grid takes the extra
    // height.
    lv->addWidget(painelPesquisa());
    lv->addWidget(grdLista, 1);

    // The status bar goes to the window's frame, the tabs stretch in the body, and the button bar
    // sits below them.
    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, icone, barraStatus());
    corpo->addWidget(m_abas.pgc, 1);
    corpo->addWidget(barraBotoes());
    return m_abas;
}

void JanelaCadastro::mostraCadastro()
{
    // Does nothing in a window built without montaComAbas.
    if (m_abas.pgc) m_abas.pgc->setCurrentWidget(m_abas.cadastro);
}

// ---- states ---------------------------------------------------------------------------

void JanelaCadastro::ModoConsulta()
{
    // m_edicao changes first, so the key handling and the list handler see browse state.
    m_edicao = false;
    funcoes::ModoConsulta(this);
    // A change the database refused stays pending: "&Cancelar" throws it away.
    ClientDataSet& r = m_cadastro.registro();
    // In browse state "&Cancelar" is switched on only while the record holds pending changes.
    btnCancelar->setEnabled(r.isActive() && r.hasPendingChanges());
}

void JanelaCadastro::ModoEdicao()
{
    m_edicao = true;
    // Set before the generic state change, so Esc and focus-out handling treat the window as
    // editing.
    funcoes::ModoEdicao(this);
}

// ---- opening and closing --------------------------------------------------------------

void JanelaCadastro::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Only a show event not sent by the window system runs FormShow, so a restore from minimised
    // does not reset the window.
    if (!e->spontaneous()) FormShow();
}

void JanelaCadastro::FormShow()
{
    // Enter, Down and Up move between the entries; the CPF entries check themselves first.
    for (QWidget* w : m_campos->entradas() + m_outrasEntradas) {
        // m_outrasEntradas brings entries without column bindings into the same key handling.
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
    // The record closes before the list reopens, so no record from an earlier showing remains.
    m_cadastro.registro().close();
    m_cadastro.abreLista();
    ModoConsulta();
}

void JanelaCadastro::done(int r)
{
    // The Cadastro is closed before the base finishes the dialog, whichever button or key closes
    // it.
    m_cadastro.fecha();
    JanelaModal::done(r);
}

void JanelaCadastro::keyPressEvent(QKeyEvent* e)
{
    // Esc does not throw away a record being typed: "&Cancelar" does.
    if (e->key() == Qt::Key_Escape && m_edicao) {
        e->accept();
        return;
    }
    // Enter presses the button that has the focus, and no other.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // When the focus is not on an enabled button, Enter does nothing here; the entries' Enter
        // is already used up in eventFilter.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled()) b->click();
        e->accept();
        return;
    }
    JanelaModal::keyPressEvent(e);
}

bool JanelaCadastro::eventFilter(QObject* o, QEvent* e)
{
    // Leaving an entry while editing calls entradaDeixada. A focus lost because the window was
    // deactivated or a popup opened, such as a combo's list, does not count.
    if (e->type() == QEvent::FocusOut && m_edicao) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // Only widgets are passed on, so the cast is valid.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && o->isWidgetType())
            entradaDeixada(static_cast<QWidget*>(o));
    }
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // An exit key moves the focus forward, except Up, which moves it back. A CampoCpf moves
        // only when confere passes, so an invalid CPF keeps the focus.
        if (CampoCpf::teclaDeSaida(tecla)) {
            auto* cpf = qobject_cast<CampoCpf*>(o);
            if (!cpf || cpf->confere()) focusNextPrevChild(tecla != Qt::Key_Up);
            return true;  // the Enter itself goes nowhere
        }
    }
    return JanelaModal::eventFilter(o, e);
}

// ---- the list -------------------------------------------------------------------------

void JanelaCadastro::defineLargurasLista(const QList<QPair<QString, int>>& larguras)
{
    // Takes field names and pixel widths, as in {"CODIGO", 70}.
    grdLista->setFieldWidths(larguras);
}

void JanelaCadastro::listaAberta()
{
    // An inactive list leaves the previous status text in place.
    if (m_cadastro.lista().isActive()) lblStatus->setText(m_cadastro.status());
}

void JanelaCadastro::listaMovida()
{
    // The row change is ignored while editing, and while navega's step runs, because m_navegando
    // is set only around that step.
    if (m_edicao || m_navegando) return;
    ClientDataSet& lista = m_cadastro.lista();
    ClientDataSet& registro = m_cadastro.registro();
    // An inactive list has no current row to read.
    if (!lista.isActive()) return;
    // A refused change waits for "&Cancelar"; another record would throw it away.
    if (registro.isActive() && (registro.isEditing() || registro.hasPendingChanges())) return;
    if (lista.isEmpty()) {
        // Nothing listed (a search that found nothing): nothing shown.
        if (m_cadastro.temRegistro()) m_cadastro.abreRegistro(fb::Value());
        return;
    }
    // When the shown record already has the row's CODIGO it is not reopened. This happens after
    // listaNoRegistro's locate, for example.
    if (m_cadastro.temRegistro() && registro.value(QStringLiteral("CODIGO")).toInt64() == lista.value(QStringLiteral("CODIGO")).toInt64()) return;
    // Errors are reported here and not passed on, because this runs from a signal.
    try {
        m_cadastro.abreDaLista();
    } catch (const std::exception&) {
        msg::show(QStringLiteral("Erro"), QStringLiteral("Erro ao Abrir o Registro!"), msg::Icon::Error);
    }
}

void JanelaCadastro::listaNoRegistro()
{
    ClientDataSet& lista = m_cadastro.lista();
    if (!lista.isActive() || lista.isEmpty()) return;
    // When locate finds the record, the list moves, listaMovida sees the same CODIGO and returns.
    // Otherwise listaMovida opens whatever row the list is on.
    if (m_cadastro.temRegistro() && lista.locate(QStringLiteral("CODIGO"), m_cadastro.registro().value(QStringLiteral("CODIGO")))) return;
    listaMovida();
}

void JanelaCadastro::btnPesquisarClick()
{
    // The radio button chooses whether the text is matched against the code or the description.
    m_cadastro.pesquisa(rbCodigo->isChecked() ? PesquisaPor::Codigo : PesquisaPor::Descricao, edPesquisa->text());
}

void JanelaCadastro::grdListaDblClick()
{
    // A record being typed is not thrown away by a click on the list.
    if (m_edicao || !m_cadastro.lista().isActive() || m_cadastro.lista().isEmpty()) return;
    try {
        m_cadastro.abreDaLista();
    } catch (const std::exception&) {
        msg::show(QStringLiteral("Erro"), QStringLiteral("Erro ao Abrir o Registro!"), msg::Icon::Error);
    }
    // The Cadastro tab is shown in browse state even when the open failed.
    mostraCadastro();
    ModoConsulta();
}

void JanelaCadastro::navega(void (Cadastro::*passo)())
{
    // Set around the step, so listaMovida ignores the row changes it causes.
    m_navegando = true;
    try {
        (m_cadastro.*passo)();
    } catch (const std::exception&) {
        msg::show(QStringLiteral("Erro"), QStringLiteral("Erro ao Abrir o Registro!"), msg::Icon::Error);
    }
    // Cleared after the catch, so an exception does not leave the flag set.
    m_navegando = false;
    ModoConsulta();
}

// ---- the record -----------------------------------------------------------------------

void JanelaCadastro::btnInserirClick()
{
    // Edit state comes after the new record is made, and the focus after the tab is switched, so
    // primeiroCampo is visible when it takes the focus.
    m_cadastro.insere();
    ModoEdicao();
    mostraCadastro();
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaCadastro::btnAlterarClick()
{
    // When altera refuses, the window stays in browse state.
    if (!m_cadastro.altera()) return;
    ModoEdicao();
    mostraCadastro();
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaCadastro::btnExcluirClick()
{
    exclui();
}

void JanelaCadastro::btnOkClick()
{
    // Dates are checked first, then the subclass's confere. If either fails, the window stays in
    // edit state and nothing is saved.
    if (!m_campos->confereDatas() || !confere()) return;
    // Saved or refused (the refusal was reported), the window returns to browse state; a
    // refused change stays pending until "&Cancelar".
    m_cadastro.salva();
    ModoConsulta();
    // Brings the list back to the saved record.
    listaNoRegistro();
}

void JanelaCadastro::btnCancelarClick()
{
    // Drops the record being typed, and also a change the database refused.
    m_cadastro.cancela();
    ModoConsulta();
    listaNoRegistro();
}

bool JanelaCadastro::exigePreenchidos(const QList<CampoExigido>& exigidos)
{
    for (const CampoExigido& c : exigidos) {
        // VinculoCampos::textoDe reads any kind of entry. A value made only of blanks counts as
        // empty.
        if (!VinculoCampos::textoDe(c.entrada).trimmed().isEmpty()) continue;
        app::caixaAtencao(mensagemCampoObrigatorio(c.rotulo));
        // The tab is switched before the focus is set, because an entry on a hidden tab cannot
        // take the focus.
        mostraCadastro();
        c.entrada->setFocus();
        return false;
    }
    return true;
}

bool JanelaCadastro::exigePreenchidos(const QList<CampoRequerido>& requeridos)
{
    QList<CampoExigido> exigidos;
    // Each column name is mapped to its bound entry, and the list is checked in the given order.
    for (const CampoRequerido& r : requeridos) exigidos.append({m_campos->entrada(r.campo), r.rotulo});
    return exigePreenchidos(exigidos);
}

bool JanelaCadastro::excluiRegistro()
{
    // The result is returned only after the window is back in browse state and the list is
    // realigned.
    const bool excluido = m_cadastro.exclui();
    ModoConsulta();
    listaNoRegistro();
    return excluido;
}

}  // namespace registros::ui
