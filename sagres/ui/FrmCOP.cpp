/*
 * Builds and drives the Law 4.320 window: the constructor lays out a fixed column of choices
 * beside the status panel and wires the three buttons. On its first showing the window takes the
 * entity, its name and the path from the settings file and the working year from CADCLI. "Gerar
 * Arquivos" turns the choices off, gives ExecucaoLei4320 the window's clock and its request, and
 * then focuses the field the result names. While it runs, the run reports back through the
 * observer methods at the end of the file, which redraw the status panel and let events through,
 * and the window refuses to close.
 */
#include "sagres/ui/FrmCOP.h"

#include "base/Tdm.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "base/ui/ExecucaoLonga.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "base/ui/FuncoesUi.h"
#include "platform/db/Firebird.h"
#include "sagres/GeraArquivoTXT.h"
#include "sagres/ui/ListaStatusUi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sagres::ui {

// The constructor sets this pointer and the destructor clears it only if it still points at that
// window, so destroying an older window leaves a newer window's pointer in place.
TfrmCOP* frmCOP = nullptr;

namespace {

// The month box's placeholder; pedido() also sends this exact text as the reference when no month
// is picked, so the run gets this text rather than an empty string.
const QString kSemMes = QStringLiteral(" <Escolha o Mês>");

// A button that only shows its picture.
QPushButton* botaoIcone(const QString& icone, const QString& dica, QWidget* pai)
{
    QPushButton* b = app::ui::estilo::botao(QString(), icone, pai);
    b->setToolTip(dica);
    // Removes the style's minimum width, so the button, which has no text, stays as narrow as its
    // icon.
    b->setStyleSheet(QStringLiteral("min-width: 0px; padding: 4px 8px;"));
    return b;
}

}  // namespace

// The run gets this window as its observer; the cast goes to the private base, which only members
// may do. The observer methods use widgets that are only made further down in this body.
TfrmCOP::TfrmCOP(fb::Database& db, QWidget* parent)
    : QWidget(parent), m_db(db), m_execucao(std::make_unique<ExecucaoLei4320>(db, static_cast<ObservadorLei4320*>(this)))
{
    app::ui::estilo::aplica();
    setObjectName(QStringLiteral("frmCOP"));
    setWindowTitle(QStringLiteral("LAYOUT COP - 4.320"));
    setWindowIcon(app::ui::DMImg::icon(QStringLiteral("lei")));
    frmCOP = this;

    btnGeraArq = app::ui::estilo::botao(QStringLiteral("Gerar Arquivos"), QStringLiteral("gerar"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    app::ui::estilo::marcaPrincipal(btnGeraArq);

    QVBoxLayout* corpo = app::ui::estilo::montaJanela(this, QStringLiteral("LAYOUT COP - 4.320"), QStringLiteral("lei"));
    // findChild gives null if montaJanela made no label with that object name.
    lblTitulo = findChild<QLabel*>(QStringLiteral("cabecalhoTitulo"));
    auto* meio = new QHBoxLayout;
    meio->setSpacing(app::ui::estilo::kMargem);
    meio->addWidget(montaEscolhas());
    // Stretch 1: the status panel takes all the width the 390-pixel choices column leaves.
    meio->addWidget(montaStatus(), 1);
    corpo->addLayout(meio, 1);
    corpo->addLayout(app::ui::estilo::linhaBotoes({}, {btnGeraArq}));

    // Wired only here because btnAbrir and btnEntidade exist only once montaEscolhas has run.
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });

    resize(1100, 600);
}

TfrmCOP::~TfrmCOP()
{
    if (frmCOP == this) frmCOP = nullptr;
}

// ---------------------------------------------------------------------------------------
// Building the window

QWidget* TfrmCOP::montaEscolhas()
{
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlEscolhas"));
    painel->setFixedWidth(390);
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(app::ui::estilo::kEspaco);

    auto* gMes = new QGroupBox(QStringLiteral(" Por Referência "), painel);
    cbMesRef = new QComboBox(gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    // Only the first twelve items of the reference list go into this box.
    cbMesRef->addItems(itensReferencia().mid(0, 12));
    cbMesRef->setMaxVisibleItems(12);
    cbMesRef->setPlaceholderText(kSemMes);
    // Index -1 shows the placeholder: no month counts as chosen until the user picks one.
    cbMesRef->setCurrentIndex(-1);
    (new QVBoxLayout(gMes))->addWidget(cbMesRef);
    l->addWidget(gMes);

    auto* gPeriodo = new QGroupBox(QStringLiteral(" Por Período "), painel);
    evDataIni = funcoes::CampoData(QStringLiteral("evDataIni"), gPeriodo);
    evDataFim = funcoes::CampoData(QStringLiteral("evDataFim"), gPeriodo);
    auto* lp = new QHBoxLayout(gPeriodo);
    lp->addWidget(evDataIni);
    lp->addWidget(new QLabel(QStringLiteral("até"), gPeriodo));
    lp->addWidget(evDataFim);
    lp->addStretch(1);
    l->addWidget(gPeriodo);

    auto* gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil: "), painel);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // Digits only, at most nine, so the largest number accepted, 999,999,999, still fits a 32-bit
    // int; an empty box is accepted too.
    edEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
    edEmpresa->setMaximumWidth(80);
    btnEntidade = botaoIcone(QStringLiteral("pesquisar"), QStringLiteral("Pesquisar Entidades"), gEmpresa);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    lblNome = new QLabel(QStringLiteral(". . . "), gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setWordWrap(true);
    // Two text lines plus 4 pixels, so a name that wraps onto a second line does not move the
    // controls below it.
    lblNome->setMinimumHeight(lblNome->fontMetrics().height() * 2 + 4);
    lblNome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblNome->setFont(negrito);
    auto* le = new QGridLayout(gEmpresa);
    le->addWidget(edEmpresa, 0, 0);
    le->addWidget(btnEntidade, 0, 1);
    le->setColumnStretch(2, 1);
    le->addWidget(lblNome, 1, 0, 1, 3);
    l->addWidget(gEmpresa);

    auto* gCaminho = new QGroupBox(QStringLiteral(" Salvar Arquivo em:  ( Nome do Arquivo = Lei4320.txt )"), painel);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = botaoIcone(QStringLiteral("pasta"), QStringLiteral("Salvar Arquivo Como..."), gCaminho);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    auto* lc = new QHBoxLayout(gCaminho);
    lc->addWidget(edCaminho, 1);
    lc->addWidget(btnAbrir);
    l->addWidget(gCaminho);
    l->addStretch(1);

    // The key to the status pictures, limited to these four states.
    l->addWidget(legendaEstados({EstadoArquivo::SendoPreenchido, EstadoArquivo::Sucesso, EstadoArquivo::NenhumaInformacao,
                                 EstadoArquivo::DadosIncorretos},
                                painel));
    return painel;
}

QWidget* TfrmCOP::montaStatus()
{
    m_painel = new PainelStatus({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                 QStringLiteral("Erros")},
                                QStringLiteral("Grupo"), QStringLiteral("linhas"), this);
    // The panel's own labels, list and gauges are kept in the window's public members, so they can
    // be reached by name.
    lblStatus = m_painel->lblStatus;
    lstStatus = m_painel->lstStatus;
    lblParte = m_painel->lblParte;
    GParte = m_painel->GParte;
    GTodos = m_painel->GTodos;
    // Columns are indexed by ColunaStatus, whose order must match the order of the titles given to
    // PainelStatus above.
    lstStatus->setColumnWidth(ArquivoGerado, 380);
    lstStatus->setColumnWidth(Linhas, 80);
    lstStatus->setColumnWidth(Data, 100);
    return m_painel;
}

// ---------------------------------------------------------------------------------------
// Showing and closing

void TfrmCOP::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // FormShow runs only on the first showing, so showing the window again reloads nothing and
    // keeps what the user has typed.
    if (m_mostrada) return;
    m_mostrada = true;
    FormShow();
}

QString TfrmCOP::arquivoConfiguracoes() const
{
    // An empty configuracoes means the installation's COP4320.ini.
    return configuracoes.isEmpty() ? ConfiguracoesLei4320::arquivoPadrao() : configuracoes;
}

void TfrmCOP::FormShow()
{
    // The last entity, its name and the path; the reference is not read back.
    const ConfiguracoesLei4320 c = ConfiguracoesLei4320::le(arquivoConfiguracoes());
    edEmpresa->setText(c.EMPRESA);
    lblNome->setText(c.NOME);
    edCaminho->setText(c.CAMINHO);

    // A read-only transaction, committed at once; only the first CADCLI row is read, and the year
    // is kept as trimmed text for pedido().
    fb::Transaction tr = m_db.startTransaction(fb::TransactionOptions{.readOnly = true});
    mexer = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
    tr.commit();
}

void TfrmCOP::closeEvent(QCloseEvent* e)
{
    if (emExecucao()) {
        e->ignore();  // the run goes on inside this window: it must end first
        return;
    }
    QWidget::closeEvent(e);
}

// ---------------------------------------------------------------------------------------
// Entity and file

QFileDialog* TfrmCOP::criaDialogoSalvar()
{
    // The dialog has this window as parent, but btnAbrirClick takes ownership and deletes it after
    // use. It is Qt's own dialog rather than the platform's, so it stays a QFileDialog that has
    // the object name SaveDialog1.
    auto* d = new QFileDialog(this, QStringLiteral("Salvando Arquivo Texto"));
    d->setObjectName(QStringLiteral("SaveDialog1"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilter(QStringLiteral("Arquivo Texto (*.txt)"));
    d->setDefaultSuffix(QStringLiteral("txt"));
    // Where the file last went, else the user's documents.
    const QFileInfo atual(edCaminho->text().trimmed());
    // The empty check is needed because QFileInfo of an empty path points at ".", which always
    // exists. Example: "C:/x/Lei4320.txt", where C:/x exists, opens in C:/x with Lei4320.txt
    // selected.
    if (!edCaminho->text().trimmed().isEmpty() && atual.dir().exists()) {
        d->setDirectory(atual.absolutePath());
        d->selectFile(atual.fileName());
    } else {
        QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // If the system has no usable documents folder, the dialog opens in the home folder.
        if (documentos.isEmpty() || !QDir(documentos).exists()) documentos = QDir::homePath();
        d->setDirectory(documentos);
        d->selectFile(QStringLiteral("Lei4320.txt"));
    }
    return d;
}

void TfrmCOP::btnAbrirClick()
{
    std::unique_ptr<QFileDialog> d(criaDialogoSalvar());
    // Only an accepted dialog with a selection replaces the path; cancelling leaves the box as it
    // was.
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty()) edCaminho->setText(d->selectedFiles().constFirst());
}

void TfrmCOP::btnEntidadeClick()
{
    {
        // Scoped, so the search window is destroyed before the focus goes back to the entity box.
        app::ui::TFrmPesquisaEmpresa pesquisa(m_db, this);
        if (app::ui::ExibeFundo(&pesquisa) == ModalResult::Ok) {
            if (const std::optional<app::Empresa> e = pesquisa.escolhida()) {
                // Both boxes are filled from the search result alone; the name is not read again
                // from the database.
                edEmpresa->setText(QString::number(e->empresa));
                lblNome->setText(e->nome);
            }
        }
    }
    // The focus returns to the entity box however the search ended, cancelled included.
    edEmpresa->setFocus();
}

// ---------------------------------------------------------------------------------------
// The run

PedidoLei4320 TfrmCOP::pedido() const
{
    PedidoLei4320 p;
    // The boxes are sent as typed, untrimmed; the run does its own checks.
    p.empresa = edEmpresa->text();
    p.nome = lblNome->text();
    p.referencia = cbMesRef->currentIndex() < 0 ? kSemMes : cbMesRef->currentText();
    p.dataIni = funcoes::TextoData(evDataIni);
    p.dataFim = funcoes::TextoData(evDataFim);
    p.caminho = edCaminho->text();
    // The year comes from FormShow, so pedido() must not be called before the window has been
    // shown.
    p.ano = mexer;
    p.configuracoes = arquivoConfiguracoes();
    return p;
}

void TfrmCOP::btnGeraArqClick()
{
    // processaEventos lets clicks through during a run, so a second click on the button must not
    // start a nested run.
    if (emExecucao()) return;
    // The rest of the program waits: the side bar opens nothing and no window closes.
    app::ui::ExecucaoLonga longa;
    ResultadoLei4320 r;
    {
        // The choices are off while the run goes, and on again however it ends.
        const QList<QWidget*> escolhas = {btnGeraArq, cbMesRef, evDataIni, evDataFim, edEmpresa, btnEntidade, edCaminho, btnAbrir};
        for (QWidget* w : escolhas) w->setEnabled(false);
        // The guard turns the choices back on however executa ends, even when it throws.
        const auto reativa = qScopeGuard([&escolhas] {
            for (QWidget* w : escolhas) w->setEnabled(true);
        });
        // The run uses the window's clock, which a test may replace through hoje.
        m_execucao->defineHoje(hoje);
        r = m_execucao->executa(pedido());
    }
    // This switch comes after the block because a disabled widget cannot take the focus; by now
    // the guard has turned the choices back on.
    switch (r.foco) {
    case CampoLei4320::Empresa: edEmpresa->setFocus(); break;
    case CampoLei4320::Referencia: cbMesRef->setFocus(); break;
    case CampoLei4320::DataIni: evDataIni->setFocus(); break;
    case CampoLei4320::DataFim: evDataFim->setFocus(); break;
    case CampoLei4320::Caminho: edCaminho->setFocus(); break;
    case CampoLei4320::Nenhum: break;
    }
}

// ---------------------------------------------------------------------------------------
// What the run shows

void TfrmCOP::inicio()
{
    // Clears the last run's rows and gauges. repaint draws at once, because during a run the event
    // loop turns only when processaEventos is called.
    lstStatus->clear();
    m_painel->zera();
    repaint();
}

void TfrmCOP::fim()
{
    m_painel->zera();
    repaint();
}

void TfrmCOP::linhaStatus(int indice, const LinhaStatus& linha)
{
    // The row's texts go in ColunaStatus order: file, lines, date, errors.
    m_painel->mostraLinha(indice, {linha.arquivo, linha.linhas, linha.data, linha.erros}, linha.estado, {Linhas, Erros});
}

void TfrmCOP::titulo(const QString& texto)
{
    // A group begins: its label, and its gauge at 0.
    m_painel->titulo(texto);
    // Every group starts its own 0-100 gauge, whatever the last group left on it.
    GParte->setRange(0, 100);
    GParte->setValue(0);
}

void TfrmCOP::linhasLidas(qint64 lidas)
{
    m_painel->contagem(lidas);
}

void TfrmCOP::progressoGeral(int feitos, int total)
{
    m_painel->geral(feitos, total);
}

void TfrmCOP::processaEventos()
{
    // The run calls this between steps so the window repaints and its clicks are handled while the
    // run holds the thread.
    QCoreApplication::processEvents();
}

QWidget* criaFrmCOP(QWidget* parent)
{
    // WA_DeleteOnClose deletes the window once it has closed; its destructor then clears frmCOP.
    auto* w = new TfrmCOP(dm->Conexao, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

}  // namespace sagres::ui
