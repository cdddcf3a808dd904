/*
 * Builds and drives the SAGRES generation window: a column of choices (reference, unit code,
 * entity, folder, options) beside a splitter that holds the status panel above an in-memory error
 * grid. On its first showing the window reads the working year, the saved folder, the unit code
 * and the grid's layout, then selects the current month. "Gerar Arquivos" combines base with the
 * controls into a PedidoExecucao for ExecucaoSagres. The run reports back through the observer
 * methods: inicio turns the choices off and Cancelar on, erroRegistrado adds grid rows and opens
 * the error panel, and fim restores the controls. Closing is refused during a run; otherwise the
 * panel share and the grid layout are saved once.
 */
#include "sagres/ui/FrmGeraArquivoTXT.h"

#include "errors/Erros.h"
#include "base/Tdm.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "base/ui/ExecucaoLonga.h"
#include "base/ui/FrmAguarde.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmOpenDiretorio.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/db/Firebird.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "base/ParametrosMirov.h"
#include "sagres/RelatorioErros.h"
#include "sagres/ui/LayoutGrade.h"
#include "sagres/ui/ListaStatusUi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace sagres::ui {

// Set by the constructor and cleared by the destructor only while it still points at that window,
// as with frmCOP.
TfrmGeraArquivoTXT* frmGeraArquivoTXT = nullptr;

namespace {

// The system's messages break lines with a carriage return.
QString comQuebras(QString s)
{
    // s is a copy, so replace changes only the string that is returned; the caller's text is
    // untouched.
    return s.replace(u'\r', u'\n');
}

QGroupBox* grupo(const QString& titulo, QWidget* pai)
{
    // A plain group box; montaEscolhas narrows the margins of every group box in the column once
    // they all exist.
    auto* g = new QGroupBox(titulo, pai);
    return g;
}

}  // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(fb::Database& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_execucao(std::make_unique<ExecucaoSagres>(db, static_cast<ObservadorExecucao*>(this)))
{
    app::ui::estilo::aplica();
    setObjectName(QStringLiteral("frmGeraArquivoTXT"));
    setWindowTitle(QStringLiteral("Geração de Arquivos - SAGRES"));
    setWindowIcon(app::ui::DMImg::icon(QStringLiteral("gerar")));
    frmGeraArquivoTXT = this;

    BitParar = app::ui::estilo::botao(QStringLiteral("Cancelar"), QStringLiteral("parar"), this);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    app::ui::estilo::marcaPerigo(BitParar);
    // Off until inicio turns it on; fim turns it off again.
    BitParar->setEnabled(false);
    btnGeraArq = app::ui::estilo::botao(QStringLiteral("Gerar Arquivos"), QStringLiteral("gerar"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    app::ui::estilo::marcaPrincipal(btnGeraArq);
    btnVisualizar = app::ui::estilo::botao(QStringLiteral("Imprimir Erros"), QStringLiteral("imprimir"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    // Stays hidden until fim finds a non-empty log.
    btnVisualizar->setVisible(false);
    BitVerificacao = app::ui::estilo::botao(QStringLiteral("Verificar Unidade Orçamentária"), QStringLiteral("pesquisar"), this);
    BitVerificacao->setObjectName(QStringLiteral("BitVerificacao"));

    QVBoxLayout* corpo = app::ui::estilo::montaJanela(this, QStringLiteral("S A G R E S  -  "), QStringLiteral("gerar"));
    lblTitulo = findChild<QLabel*>(QStringLiteral("cabecalhoTitulo"));

    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    RzSplitter1->setObjectName(QStringLiteral("RzSplitter1"));
    RzSplitter1->setChildrenCollapsible(true);
    RzSplitter1->setHandleWidth(7);
    RzSplitter1->addWidget(montaStatus());
    RzSplitter1->addWidget(montaErros());
    // The status panel cannot be collapsed, but the error panel can; percentualSuperior reads a
    // collapsed error panel as 100.
    RzSplitter1->setCollapsible(0, false);

    auto* meio = new QHBoxLayout;
    meio->setSpacing(app::ui::estilo::kMargem);
    meio->addWidget(montaEscolhas());
    meio->addWidget(RzSplitter1, 1);
    corpo->addLayout(meio, 1);
    corpo->addLayout(app::ui::estilo::linhaBotoes({BitVerificacao}, {btnVisualizar, BitParar, btnGeraArq}));

    // Wired only once montaEscolhas has made the controls. editingFinished fires on Enter or on
    // losing the focus, and edEmpresaExit skips text it has already checked.
    connect(cboMesSAGRES, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });
    connect(edEmpresa, &QLineEdit::editingFinished, this, [this] { edEmpresaExit(); });
    connect(btnPesquisaEmpresa, &QPushButton::clicked, this, [this] { btnPesquisaEmpresaClick(); });
    connect(btnCaminho, &QPushButton::clicked, this, [this] { btnCaminhoClick(); });
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(BitVerificacao, &QPushButton::clicked, this, [this] { BitVerificacaoClick(); });
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { lstStatusDblClick(i); });

    resize(1150, 640);
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    if (frmGeraArquivoTXT == this) frmGeraArquivoTXT = nullptr;
}

// ---------------------------------------------------------------------------------------
// Building the window

QWidget* TfrmGeraArquivoTXT::montaEscolhas()
{
    // The choices in a column of their own, each group only as tall as it needs, so that the
    // window fits the main window's work area on a 1366x768 screen.
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlEscolhas"));
    painel->setFixedWidth(330);
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(app::ui::estilo::kEspaco);

    // The month and the unit code side by side: both are short.
    auto* linha = new QHBoxLayout;
    linha->setSpacing(app::ui::estilo::kEspaco);
    auto* gMes = grupo(QStringLiteral(" Mês de Referência: "), painel);
    cboMesSAGRES = new QComboBox(gMes);
    cboMesSAGRES->setObjectName(QStringLiteral("cboMesSAGRES"));
    // The full reference list, separator included, so the box shows up to 14 items without
    // scrolling.
    cboMesSAGRES->addItems(itensReferencia());
    cboMesSAGRES->setMaxVisibleItems(14);
    cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    cboMesSAGRES->setCurrentIndex(-1);
    (new QVBoxLayout(gMes))->addWidget(cboMesSAGRES);
    linha->addWidget(gMes, 3);

    auto* gUnidade = grupo(QStringLiteral(" Unidade Gestora: "), painel);
    edUnidade = new QLineEdit(gUnidade);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    (new QVBoxLayout(gUnidade))->addWidget(edUnidade);
    linha->addWidget(gUnidade, 2);
    l->addLayout(linha);

    auto* gEmpresa = grupo(QStringLiteral(" Selecione a Entidade Contábil: "), painel);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // At most nine digits, so the number fits an int (999,999,999 at most); an empty box is
    // accepted.
    edEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
    edEmpresa->setMaximumWidth(80);
    btnPesquisaEmpresa = app::ui::estilo::botao(QString(), QStringLiteral("pesquisar"), gEmpresa);
    btnPesquisaEmpresa->setObjectName(QStringLiteral("btnPesquisaEmpresa"));
    btnPesquisaEmpresa->setToolTip(QStringLiteral("Pesquisar Entidades"));
    btnPesquisaEmpresa->setStyleSheet(QStringLiteral("min-width: 0px; padding: 4px 8px;"));
    lblNome = new QLabel(gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setWordWrap(true);
    lblNome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblNome->setFont(negrito);
    // Room for the longest names the accounting system keeps (80 characters), whole.
    lblNome->setMinimumHeight(lblNome->fontMetrics().lineSpacing() * 3 + 2);
    auto* le = new QGridLayout(gEmpresa);
    le->addWidget(edEmpresa, 0, 0);
    le->addWidget(btnPesquisaEmpresa, 0, 1);
    le->setColumnStretch(2, 1);
    le->addWidget(lblNome, 1, 0, 1, 3);
    l->addWidget(gEmpresa);

    auto* gCaminho = grupo(QStringLiteral(" Salvo Arquivos em: "), painel);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnCaminho = app::ui::estilo::botao(QString(), QStringLiteral("pasta"), gCaminho);
    btnCaminho->setObjectName(QStringLiteral("btnCaminho"));
    btnCaminho->setToolTip(QStringLiteral("Selecione o Diretório"));
    btnCaminho->setStyleSheet(QStringLiteral("min-width: 0px; padding: 4px 8px;"));
    auto* lc = new QHBoxLayout(gCaminho);
    lc->addWidget(edCaminho, 1);
    lc->addWidget(btnCaminho);
    l->addWidget(gCaminho);

    auto* gOpcoes = grupo(QStringLiteral(" Opções: "), painel);
    chINICIAL = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), gOpcoes);
    chINICIAL->setObjectName(QStringLiteral("chINICIAL"));
    chINICIAL->setToolTip(comQuebras(QStringLiteral("01. ORÇAMENTO\r24. RESTOS INSCRITOS\r29. SALDO INICIAL")));
    // Checked only until a reference is chosen: cboMesSAGRESChange then sets it from the
    // reference's period.
    chINICIAL->setChecked(true);
    chElenco = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), gOpcoes);
    chElenco->setObjectName(QStringLiteral("chElenco"));
    rzChEmpresa = new QCheckBox(QStringLiteral("Exportar Somente Dados da Prefeitura"), gOpcoes);
    rzChEmpresa->setObjectName(QStringLiteral("rzChEmpresa"));
    // Hidden until an entity whose type passes mostraSomentePrefeitura is chosen; pedido() ignores
    // it while it is hidden.
    rzChEmpresa->setVisible(false);
    auto* lo = new QVBoxLayout(gOpcoes);
    lo->setSpacing(4);
    lo->addWidget(chINICIAL);
    lo->addWidget(chElenco);
    lo->addWidget(rzChEmpresa);
    l->addWidget(gOpcoes);
    l->addStretch(1);

    // The legend of the status images.
    l->addWidget(legendaEstados({EstadoArquivo::DadosIncorretos, EstadoArquivo::Sucesso, EstadoArquivo::NenhumaInformacao,
                                 EstadoArquivo::SendoPreenchido},
                                painel));
    // Groups with narrow margins: the column holds all of them on a 1366x768 screen.
    for (QGroupBox* g : painel->findChildren<QGroupBox*>())
        if (g->layout()) g->layout()->setContentsMargins(8, 4, 8, 6);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaStatus()
{
    auto* painel = new PainelStatus({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                     QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")},
                                    QStringLiteral("Arquivo"), QStringLiteral("registros"), this);
    m_painel = painel;
    lblStatus = painel->lblStatus;
    lstStatus = painel->lstStatus;
    lblParte = painel->lblParte;
    GParte = painel->GParte;
    GTodos = painel->GTodos;
    lstStatus->setToolTip(QStringLiteral("Duplo clique abre o arquivo no editor de texto"));
    // The last column, the file's full path, takes the width left over.
    lstStatus->header()->setStretchLastSection(true);
    lstStatus->setColumnWidth(ArquivoGerado, 330);
    lstStatus->setColumnWidth(Linhas, 70);
    lstStatus->setColumnWidth(Data, 90);
    lstStatus->setColumnWidth(Tamanho, 90);
    return painel;
}

QWidget* TfrmGeraArquivoTXT::montaErros()
{
    pnlErro = new QWidget(this);
    pnlErro->setObjectName(QStringLiteral("pnlErro"));
    auto* l = new QVBoxLayout(pnlErro);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(4);

    auto* titulo = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), pnlErro);
    titulo->setObjectName(QStringLiteral("lblTituloErros"));
    titulo->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; background: #a8322c; padding: 4px 8px; font-weight: bold; }"));
    l->addWidget(titulo);

    // The error rows live only in memory. CORRIGIR is shown under the title SOLUÇÃO, while the
    // SOLUCAO memo is stored but hidden.
    cdsXML_Erros = new ClientDataSet(QStringLiteral("cdsXML_Erros"), this);
    cdsXML_Erros->setFields({
        FieldDef::fixedChar(QStringLiteral("STATUS"), 1).withCaption(QStringLiteral("...")),
        FieldDef::integer(QStringLiteral("SEQ")),
        FieldDef::fixedChar(QStringLiteral("TIPO"), 60),
        FieldDef::fixedChar(QStringLiteral("ID"), 60).withCaption(QStringLiteral("CHAVE")),
        FieldDef::fixedChar(QStringLiteral("ERRO"), 256),
        FieldDef::string(QStringLiteral("CORRIGIR"), 250).withCaption(QStringLiteral("SOLUÇÃO")),
        FieldDef::memo(QStringLiteral("SOLUCAO")).asHidden(),
    });
    // The dataset must be created before the grid is bound to it below.
    cdsXML_Erros->createDataSet();

    DBGridLog = new DataSetGrid(pnlErro);
    DBGridLog->setObjectName(QStringLiteral("DBGridLog"));
    DBGridLog->setDataSet(cdsXML_Erros);
    DBGridLog->setReadOnly(true);
    DBGridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLog->verticalHeader()->setVisible(false);
    DBGridLog->verticalHeader()->setDefaultSectionSize(DBGridLog->fontMetrics().height() + 8);
    DBGridLog->horizontalHeader()->setStretchLastSection(true);
    // Widths are set by field name, so reordering the fields in setFields does not move them to
    // other columns.
    const std::pair<const char*, int> larguras[] = {{"STATUS", 30}, {"SEQ", 46}, {"TIPO", 130}, {"ID", 120}, {"ERRO", 260}};
    for (const auto& [campo, largura] : larguras)
        DBGridLog->setColumnWidth(DBGridLog->dataSetModel()->columnOfField(QString::fromLatin1(campo)), largura);
    // The type, the error and above all the solution shown whole, in rows as tall as their
    // text wrapped at the columns' widths (those the user left in the layout file among them).
    DBGridLog->setRowsFitText(true);
    l->addWidget(DBGridLog, 1);
    return pnlErro;
}

// ---------------------------------------------------------------------------------------
// Showing and closing

void TfrmGeraArquivoTXT::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // FormShow runs only on the first showing, so showing the window again does not overwrite what
    // the user has typed.
    if (m_mostrada) return;
    m_mostrada = true;
    FormShow();
}

QString TfrmGeraArquivoTXT::arquivoParametros() const
{
    // An empty base.parametros means the installation's MIROVPARAM.ini.
    return base.parametros.isEmpty() ? ParametrosMirov::arquivoPadrao() : base.parametros;
}

void TfrmGeraArquivoTXT::FormShow()
{
    fb::Transaction tr = m_db.startTransaction(fb::TransactionOptions{.readOnly = true});
    AnoSAGRES = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
    tr.commit();
    // The label may not exist, since findChild gives null when montaJanela made none.
    if (lblTitulo) lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + AnoSAGRES);

    try {
        const ParametrosMirov p(arquivoParametros());
        edCaminho->setText(p.CAMINHO());
        edUnidade->setText(p.UNIDADE());
    } catch (const app::Erro&) {
        // no installation folder: the boxes stay empty, as with a missing settings file
    }
    // The window opens with the error panel closed.
    definePercentualSuperior(100);

    // A test may name the layout file to read; otherwise the reading path of DBGridLog's layout is
    // used (false here, true when saving).
    const QString layout = arquivoLayoutLeitura.isEmpty() ? arquivoLayoutGrade(QStringLiteral("DBGridLog"), false)
                                                          : arquivoLayoutLeitura;
    carregaLayoutGrade(DBGridLog, layout);

    // Selecting the current month. Example: in March the index is 3 - 1 = 2, the third item. The
    // direct call below defines the period even when the index did not change and no signal fired.
    cboMesSAGRES->setCurrentIndex(hoje().month() - 1);
    cboMesSAGRESChange();
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent* e)
{
    if (emExecucao()) {
        e->ignore();  // the run goes on inside this window: it must end (or be cancelled) first
        return;
    }
    salvaConfiguracoes();
    QWidget::closeEvent(e);
}

void TfrmGeraArquivoTXT::salvaConfiguracoes()
{
    // Saves once per window, and only if the window was shown, so a second close or a window that
    // was never shown writes nothing.
    if (m_configuracoesSalvas || !m_mostrada) return;
    m_configuracoesSalvas = true;
    QStringList falhas;
    const int p = percentualSuperior();
    // 100 means the panel is closed, and that share is not saved. Each failure is collected, so
    // the layout is still saved after a failed write, and all failures are shown in one warning.
    if (p < 100) {
        // A closed panel keeps the share it last opened to.
        try {
            ParametrosMirov(arquivoParametros()).gravaPNLERRO(p);
        } catch (const IniError& e) {
            falhas << e.message();
        } catch (const app::Erro& e) {
            falhas << e.mensagem();
        }
    }
    try {
        salvaLayoutGrade(DBGridLog, arquivoLayoutGravacao.isEmpty() ? arquivoLayoutGrade(QStringLiteral("DBGridLog"), true)
                                                                    : arquivoLayoutGravacao);
    } catch (const app::Erro& e) {
        falhas << e.mensagem();
    }
    if (!falhas.isEmpty()) msg::warning(kTituloAtencao, falhas.join(u'\n'));
}

// ---------------------------------------------------------------------------------------
// Reference, entity and folder

void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    // An empty code means no month is chosen, which is the case at index -1, where currentText is
    // empty.
    const QString ref = referenciaDoItem(cboMesSAGRES->currentText());
    if (ref.isEmpty() || ehSeparador(ref)) return;  // the separator keeps the period chosen before
    try {
        // On an invalid year the option boxes keep their ticks and the period stays as it was.
        periodo.definePeriodo(ref, AnoSAGRES);
    } catch (const app::Erro&) {
        return;  // a year that is not valid is said when the files are generated
    }
    // The reference's defaults replace whatever the user had ticked.
    chINICIAL->setChecked(periodo.chINICIAL);
    chElenco->setChecked(periodo.chElenco);
}

void TfrmGeraArquivoTXT::mostraEmpresa(const EmpresaGeracao& e, const QString& avisoSemUnidade)
{
    edEmpresa->setText(QString::number(e.empresa));
    lblNome->setText(e.nome);
    // With no unit code the box keeps its current text and the caller's warning is shown.
    if (e.codaudesp.isEmpty())
        msg::warning(kTituloAtencao, avisoSemUnidade);
    else
        edUnidade->setText(e.codaudesp);
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    const QString texto = edEmpresa->text().trimmed();
    // Text equal to what was last checked does nothing, so moving the focus in and out does not
    // repeat the lookup or its warnings.
    if (texto == m_empresaConferida) return;
    m_empresaConferida = texto;
    if (texto.isEmpty()) {
        lblNome->clear();
        return;
    }
    // Text that is not a number, or a number with no entity, opens the search window instead.
    const std::optional<int> numero = numeroEmpresa(texto);
    const std::optional<EmpresaGeracao> e = numero ? consultaEmpresa(m_db, *numero) : std::nullopt;
    if (!e) {
        btnPesquisaEmpresaClick();
        return;
    }
    mostraEmpresa(*e, kMsgUnidadeGestora);
    // The unit code is checked first; with no type the prefecture option keeps its current
    // visibility.
    if (e->tipo.isEmpty())
        msg::warning(kTituloTipo, kMsgTipoNaoDefinido);
    else
        rzChEmpresa->setVisible(mostraSomentePrefeitura(e->tipo));
}

void TfrmGeraArquivoTXT::btnPesquisaEmpresaClick()
{
    {
        // Scoped, so the search window is destroyed before the focus moves and the closing warning
        // shows.
        app::ui::TFrmPesquisaEmpresa pesquisa(m_db, this);
        if (app::ui::ExibeFundo(&pesquisa) == ModalResult::Ok) {
            if (const std::optional<app::Empresa> escolhida = pesquisa.escolhida()) {
                EmpresaGeracao e;
                e.empresa = escolhida->empresa;
                e.nome = escolhida->nome;
                e.codaudesp = escolhida->codaudesp.trimmed();
                mostraEmpresa(e, kMsgUnidadeGestoraPesquisa);
                // Recorded as checked, so the editingFinished that follows for the same text does
                // not run the lookup again.
                m_empresaConferida = edEmpresa->text();
                // The type is read again from the database by number before the prefecture option
                // is shown or hidden.
                const std::optional<EmpresaGeracao> lida = consultaEmpresa(m_db, e.empresa);
                if (!lida || lida->tipo.isEmpty()) {
                    msg::warning(kTituloTipo, kMsgTipoNaoDefinido);
                    // Returning here skips both the focus change and the obligatory-fields warning
                    // below.
                    return;
                }
                rzChEmpresa->setVisible(mostraSomentePrefeitura(lida->tipo));
            }
        }
    }
    edEmpresa->setFocus();
    // Reached on a cancelled search as well as after a complete choice.
    msg::warning(kTituloObrigados, kMsgObrigados);
}

void TfrmGeraArquivoTXT::btnCaminhoClick()
{
    app::ui::TfrmOpenDiretorio escolha(this);
    // The folder dialog starts in the typed folder only when that folder exists.
    if (QFileInfo(edCaminho->text()).isDir()) escolha.selecionaPasta(edCaminho->text());
    app::ui::ExibeFundo(&escolha);
    // An empty selection, as after cancelling, leaves the box unchanged.
    if (!escolha.DiretorioSelecionado.isEmpty()) edCaminho->setText(escolha.DiretorioSelecionado);
}

// ---------------------------------------------------------------------------------------
// The run

PedidoExecucao TfrmGeraArquivoTXT::pedido() const
{
    // base supplies every field this method does not set: logErros, parametros, listas and
    // arquivos.
    PedidoExecucao p = base;
    // No month gives an empty reference; the separator gives its own code, which the checks
    // reject.
    p.referencia = cboMesSAGRES->currentIndex() < 0 ? QString() : referenciaDoItem(cboMesSAGRES->currentText());
    p.empresa = edEmpresa->text();
    p.unidade = edUnidade->text();
    p.pasta = edCaminho->text();
    // Hidden (not a city hall), the option does not apply, whatever it was left at.
    p.somentePrefeitura = !rzChEmpresa->isHidden() && rzChEmpresa->isChecked();
    // Both options are always sent, so the reference's defaults in PedidoExecucao never apply to a
    // run started here.
    p.chINICIAL = chINICIAL->isChecked();
    p.chElenco = chElenco->isChecked();
    return p;
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // processaEventos lets clicks through during a run, so this click must not start a nested run.
    if (emExecucao()) return;
    // The rest of the program waits: the side bar opens nothing and no window closes. The
    // run's fim() leaves the controls ready for the next run however it ends (a database
    // error then goes on to the program's error handling).
    app::ui::ExecucaoLonga longa;
    // Nenhum when the run was not stopped by a check, which moves no focus.
    focaCampo(m_execucao->executa(pedido()).parada.foco);
}

void TfrmGeraArquivoTXT::focaCampo(CampoFoco campo)
{
    switch (campo) {
    case CampoFoco::Referencia: cboMesSAGRES->setFocus(); break;
    case CampoFoco::Empresa: edEmpresa->setFocus(); break;
    case CampoFoco::Unidade: edUnidade->setFocus(); break;
    case CampoFoco::Pasta: edCaminho->setFocus(); break;
    case CampoFoco::Nenhum: break;
    }
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    // Asks the run to stop. This handler itself runs inside a processaEventos call made by the
    // run.
    m_execucao->cancela();
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------------------
// What the run shows

namespace {

// The controls a run turns off from its first file to its end.
QList<QWidget*> controlesDaEscolha(TfrmGeraArquivoTXT& w)
{
    // BitParar is left out: inicio and fim switch it the other way round from these controls.
    return {w.btnGeraArq, w.btnVisualizar, w.BitVerificacao, w.cboMesSAGRES, w.edEmpresa, w.btnPesquisaEmpresa,
            w.edUnidade, w.edCaminho, w.btnCaminho, w.chINICIAL, w.chElenco, w.rzChEmpresa};
}

}  // namespace

void TfrmGeraArquivoTXT::zeraProgresso()
{
    m_painel->zera();
}

void TfrmGeraArquivoTXT::inicio()
{
    // A new run clears what the last one showed; the checks before it changed nothing.
    lstStatus->clear();
    // The grid is emptied and the panel closed, so a new error reopens the panel at the saved
    // share.
    cdsXML_Erros->emptyDataSet();
    definePercentualSuperior(100);
    zeraProgresso();
    btnVisualizar->setVisible(false);
    // Cancelar is the only choice left on while the run goes.
    for (QWidget* w : controlesDaEscolha(*this)) w->setEnabled(false);
    BitParar->setEnabled(true);
    repaint();
}

void TfrmGeraArquivoTXT::fim(const ResultadoExecucao&)
{
    zeraProgresso();
    for (QWidget* w : controlesDaEscolha(*this)) w->setEnabled(true);
    BitParar->setEnabled(false);
    // After a check stopped the run, the log is still the last run's, and so is the grid.
    btnVisualizar->setVisible(!m_execucao->log().isEmpty());
    repaint();
}

void TfrmGeraArquivoTXT::listagem(const Listagem& l)
{
    // The run's inconsistency listings are laid out and shown through mostra, so a test's
    // visualizaRelatorio also receives them.
    mostra(report::layout(l.layout, l.dados));
}

void TfrmGeraArquivoTXT::instrucoesContaCaixa()
{
    msg::info(kTituloContaCaixa, kMsgContaCaixa);
}

void TfrmGeraArquivoTXT::aguarde(bool mostra)
{
    // The wait window lives as long as m_aguarde holds it; reset closes it.
    if (mostra)
        m_aguarde = app::ui::TFrmAguarde::exibe(this);
    else
        m_aguarde.reset();
}

void TfrmGeraArquivoTXT::falhaNoRegistro(const QString& mensagem)
{
    // The run's messages break lines with carriage returns, so they are converted before showing.
    msg::show(QStringLiteral("TCE-PE"), comQuebras(mensagem), msg::Icon::None);
}

void TfrmGeraArquivoTXT::linhaStatus(int indice, const LinhaStatus& linha)
{
    // Texts in ColunaStatus order; the file's path goes into the last column, ArquivoGeradoEm,
    // which lstStatusDblClick reads.
    m_painel->mostraLinha(indice, {linha.arquivo, linha.linhas, linha.data, linha.tamanho, linha.caminho}, linha.estado,
                          {Linhas, Tamanho});
    emit linhaStatusMudou(indice);
}

void TfrmGeraArquivoTXT::titulo(const QString& texto)
{
    m_painel->titulo(texto);
}

void TfrmGeraArquivoTXT::progressoArquivo(qint64 registros)
{
    m_painel->contagem(registros);
}

void TfrmGeraArquivoTXT::progressoGeral(int feitos, int total)
{
    m_painel->geral(feitos, total);
}

void TfrmGeraArquivoTXT::erroRegistrado(const LinhaErro& linha)
{
    // Each error becomes one posted row, and every new row may open the closed error panel.
    cdsXML_Erros->append();
    cdsXML_Erros->setValue(QStringLiteral("STATUS"), linha.STATUS);
    cdsXML_Erros->setValue(QStringLiteral("SEQ"), linha.SEQ);
    cdsXML_Erros->setValue(QStringLiteral("TIPO"), linha.TIPO);
    cdsXML_Erros->setValue(QStringLiteral("ID"), linha.ID);
    cdsXML_Erros->setValue(QStringLiteral("ERRO"), linha.ERRO);
    cdsXML_Erros->setValue(QStringLiteral("CORRIGIR"), linha.CORRIGIR());
    cdsXML_Erros->setValue(QStringLiteral("SOLUCAO"), linha.SOLUCAO);
    cdsXML_Erros->post();
    abrePainelErros();
}

void TfrmGeraArquivoTXT::abrePainelErros()
{
    if (percentualSuperior() < 100) return;  // already open: the user's size stays
    // 70 when the parameters cannot be read; otherwise the share saved last time the panel was
    // closed after use.
    int p = 70;
    try {
        p = ParametrosMirov(arquivoParametros()).PNLERRO();
    } catch (const app::Erro&) {
    }
    definePercentualSuperior(p);
}

void TfrmGeraArquivoTXT::processaEventos()
{
    QCoreApplication::processEvents();
}

int TfrmGeraArquivoTXT::percentualSuperior() const
{
    const QList<int> s = RzSplitter1->sizes();
    // No lower part, or a lower part collapsed to zero, counts as a closed panel: 100.
    if (s.size() < 2 || s.at(1) <= 0) return 100;
    const int total = s.at(0) + s.at(1);
    // Rounded percentage. Example: sizes 200 and 100 give (20000 + 150) / 300 = 67.
    return total > 0 ? (s.at(0) * 100 + total / 2) / total : 100;
}

void TfrmGeraArquivoTXT::definePercentualSuperior(int percentual)
{
    // Clamped to the 1 to 100 range: 100 leaves the error panel at size 0, and 1 keeps the status
    // panel from ever getting zero.
    percentual = std::clamp(percentual, 1, 100);
    // In tenths, so that the share holds also before the window has its size.
    RzSplitter1->setSizes({percentual * 10, (100 - percentual) * 10});
    RzSplitter1->setStretchFactor(0, percentual);
    RzSplitter1->setStretchFactor(1, 100 - percentual);
}

// ---------------------------------------------------------------------------------------
// Listings and files

void TfrmGeraArquivoTXT::mostra(const report::Document& d)
{
    // A test may take the document through visualizaRelatorio; otherwise it opens in the preview
    // window.
    if (visualizaRelatorio)
        visualizaRelatorio(d);
    else
        report::PreviewWindow::preview(d, this);
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    report::Document d;
    {
        // The wait window lives only in this block, so it closes before the preview opens.
        auto aviso = app::ui::TFrmAguarde::exibe(this);
        fb::Transaction tr = m_db.startTransaction(fb::TransactionOptions{.readOnly = true});
        CabecalhoListagem c = CabecalhoListagem::doCliente(tr, AnoSAGRES);
        tr.commit();
        c.referencia = cboMesSAGRES->currentText();
        // Built from the last run's log; the header's reference is whatever the month box shows
        // now.
        const Listagem l = relatorioErrosExportacao(m_execucao->log().linhas(), c);
        d = report::layout(l.layout, l.dados);
    }
    mostra(d);
}

void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    fb::Transaction tr = m_db.startTransaction(fb::TransactionOptions{.readOnly = true});
    const report::Table problemas = unidadesDeRestosInexistentes(tr, AnoSAGRES);
    // With nothing found, the transaction is committed and only a message is shown.
    if (problemas.isEmpty()) {
        tr.commit();
        msg::show(QStringLiteral("TCE-PE"), QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"),
                  msg::Icon::None);
        return;
    }
    // The header is read in the same transaction, before it is committed.
    const CabecalhoListagem c = CabecalhoListagem::doCliente(tr, AnoSAGRES);
    tr.commit();
    const Listagem l = relatorioProblemasEncontrados(problemas, c);
    mostra(report::layout(l.layout, l.dados));
}

void TfrmGeraArquivoTXT::lstStatusDblClick(QTreeWidgetItem* item)
{
    if (!item) return;
    // The path that linhaStatus put into the ArquivoGeradoEm column.
    const QString arquivo = item->text(ArquivoGeradoEm);
    // The system's default program is tried only when abreNoEditor finds no editor; a test may
    // replace that step through abrePadrao.
    if (abreNoEditor(arquivo, iniciaEditor) != AberturaEditor::SemEditor) return;
    const bool aberto = abrePadrao ? abrePadrao(arquivo) : QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    if (!aberto) msg::info(kTituloAtencao, kSemEditor);
}

QWidget* criaFrmGeraArquivoTXT(QWidget* parent)
{
    auto* w = new TfrmGeraArquivoTXT(dm->Conexao, parent);
    // WA_DeleteOnClose deletes the window once it has closed; its destructor then clears
    // frmGeraArquivoTXT.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

}  // namespace sagres::ui
