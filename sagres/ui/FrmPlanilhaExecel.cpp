/*
 * Builds a dialog that produces a spreadsheet of expenses for the court, either for a reference
 * month or for a date period, optionally restricted to one accounting entity (left blank to
 * consolidate), with switches for payments only and for remaining-payable commitments. On show it
 * reads the MEXER value from CADCLI, which later becomes the request's year. "Criar Panilha"
 * builds a PedidoPlanilha and checks it without the database, then against it. It reads the rows,
 * asks where to save, and fills a workbook with progress. It then commits, saves, closes the
 * workbook and displays the file. escolheArquivo and criaAplicacao are replaceable hooks that the
 * constructor sets to the real save dialog and xlsx application.
 */
#include "sagres/ui/FrmPlanilhaExecel.h"

#include "base/AppException.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "base/ui/FuncoesUi.h"
#include "platform/db/Firebird.h"
#include "platform/dialogos/ui/DialogoArquivo.h"
#include "platform/messages/Mensagens.h"
#include "sagres/GeraArquivoTXT.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace sagres::ui {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
// Placeholder the month box shows while its index is -1, that is, while no month is chosen.
const QString kSemMes = QStringLiteral(" <Escolha o Mês>");

}  // namespace

TFrmPlanilhaExecel::TFrmPlanilhaExecel(fb::Database& db, QWidget* parent) : JanelaModal(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmPlanilhaExecel"));
    setWindowTitle(QStringLiteral("TCE-PE"));
    // Empty means the save dialog was cancelled and is passed through; otherwise ".xlsx" is
    // appended unless already present in any case, e.g. "despesas" becomes "despesas.xlsx" while
    // "a.XLSX" stays as is.
    escolheArquivo = [this](const QString& nome) {
        const QString c = dialogos::salvarArquivo(this, QStringLiteral("Salvar Planilha"), nome, QStringLiteral("Arquivos XLSX (*.xlsx)"));
        return c.isEmpty() || c.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? c : c + QStringLiteral(".xlsx");
    };
    criaAplicacao = [] { return planilha::aplicacaoXlsx(); };

    QVBoxLayout* corpo = app::ui::estilo::montaJanela(this, QStringLiteral("  Criar Planilha para Tribunal de Contas"), QStringLiteral("planilha"));

    auto* gMes = new QGroupBox(QStringLiteral(" Por Referência "), this);
    cbMesRef = new QComboBox(gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    // Only the first twelve reference items are offered.
    cbMesRef->addItems(itensReferencia().mid(0, 12));
    cbMesRef->setMaxVisibleItems(12);
    cbMesRef->setPlaceholderText(kSemMes);
    // Starts with no month chosen so that a period can be used instead; BitPlanilhaClick turns
    // index -1 into an empty reference.
    cbMesRef->setCurrentIndex(-1);
    (new QVBoxLayout(gMes))->addWidget(cbMesRef);

    auto* gPeriodo = new QGroupBox(QStringLiteral(" Por Período "), this);
    evDataIni = funcoes::CampoData(QStringLiteral("evDataIni"), gPeriodo);
    evDataFim = funcoes::CampoData(QStringLiteral("evDataFim"), gPeriodo);
    auto* lp = new QHBoxLayout(gPeriodo);
    lp->addWidget(evDataIni);
    lp->addWidget(new QLabel(QStringLiteral("até"), gPeriodo));
    lp->addWidget(evDataFim);
    lp->addStretch(1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(gMes, 1);
    topo->addWidget(gPeriodo, 1);
    corpo->addLayout(topo);

    auto* gEmpresa = new QGroupBox(QStringLiteral(" Entidade Contábil:   (não selecione para consolidar)"), this);
    edEmpresa = new QLineEdit(gEmpresa);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // Accepts zero to nine digits, so the field may stay empty to consolidate all entities.
    edEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
    edEmpresa->setMaximumWidth(80);
    btnEntidade = app::ui::estilo::botao(QString(), QStringLiteral("pesquisar"), gEmpresa);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setToolTip(QStringLiteral("Pesquisar Entidades"));
    btnEntidade->setAutoDefault(false);
    lblNome = new QLabel(QStringLiteral(". . . "), gEmpresa);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setWordWrap(true);
    QFont negrito = lblNome->font();
    negrito.setBold(true);
    lblNome->setFont(negrito);
    auto* le = new QGridLayout(gEmpresa);
    le->addWidget(edEmpresa, 0, 0);
    le->addWidget(btnEntidade, 0, 1);
    le->addWidget(lblNome, 0, 2);
    le->setColumnStretch(2, 1);
    corpo->addWidget(gEmpresa);

    chPagamentos = new QCheckBox(QStringLiteral("Gerar Somente os Pagamentos"), this);
    chPagamentos->setObjectName(QStringLiteral("chPagamentos"));
    chRestos = new QCheckBox(QStringLiteral("Mostrar os Empenhos de Restos à Pagar"), this);
    chRestos->setObjectName(QStringLiteral("chRestos"));
    corpo->addWidget(chPagamentos);
    corpo->addWidget(chRestos);

    lblAtencao = new QLabel(QStringLiteral("Aguarde.... gerando arquivo, processo pode demorar vários minutos."), this);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    corpo->addWidget(lblAtencao);
    corpo->addWidget(ProgressBar);
    // The notice and bar stay hidden until a spreadsheet is being written.
    mostraAndamento(false);
    corpo->addStretch(1);

    BitPlanilha = app::ui::estilo::botao(QStringLiteral("Criar Panilha .xls"), QStringLiteral("planilha"), this);
    BitPlanilha->setObjectName(QStringLiteral("BitPlanilha"));
    app::ui::estilo::marcaPrincipal(BitPlanilha);
    BitFechar = app::ui::estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    BitFechar->setObjectName(QStringLiteral("BitFechar"));
    BitFechar->setAutoDefault(false);
    corpo->addLayout(app::ui::estilo::linhaBotoes({}, {BitPlanilha, BitFechar}));

    connect(btnEntidade, &QPushButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(BitPlanilha, &QPushButton::clicked, this, [this] { BitPlanilhaClick(); });
    // Fechar closes the dialog with a Cancel result.
    defineResultado(BitFechar, ModalResult::Cancel);
    resize(620, std::max(400, sizeHint().height()));
}

void TFrmPlanilhaExecel::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Show events from the window system, such as restoring a minimized window, skip the query;
    // only shows the application itself triggers re-read MEXER.
    if (e->spontaneous()) return;
    try {
        fb::Transaction tr = m_db.startTransaction();
        // If this query throws, the error is shown and mexer keeps its previous value, which
        // BitPlanilhaClick still sends as the year.
        mexer = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
        tr.commit();
    } catch (...) {
        app::AppException(this, std::current_exception());
    }
    cbMesRef->setFocus();
}

void TFrmPlanilhaExecel::mostraAndamento(bool sim)
{
    lblAtencao->setVisible(sim);
    ProgressBar->setVisible(sim);
}

void TFrmPlanilhaExecel::foco(CampoLei4320 campo)
{
    switch (campo) {
    case CampoLei4320::Referencia: cbMesRef->setFocus(); break;
    case CampoLei4320::DataIni: evDataIni->setFocus(); break;
    case CampoLei4320::DataFim: evDataFim->setFocus(); break;
    case CampoLei4320::Empresa: edEmpresa->setFocus(); break;
    default: break;
    }
}

void TFrmPlanilhaExecel::btnEntidadeClick()
{
    {
        // Scoped so the search dialog is destroyed before focus returns to the entity field; the
        // name is filled only when a row was chosen with OK.
        app::ui::TFrmPesquisaEmpresa pesquisa(m_db, this);
        if (app::ui::ExibeFundo(&pesquisa) == ModalResult::Ok) {
            if (const std::optional<app::Empresa> e = pesquisa.escolhida()) {
                edEmpresa->setText(QString::number(e->empresa));
                lblNome->setText(e->nome);
            }
        }
    }
    edEmpresa->setFocus();
}

void TFrmPlanilhaExecel::BitPlanilhaClick()
{
    PedidoPlanilha p;
    p.referencia = cbMesRef->currentIndex() < 0 ? QString() : cbMesRef->currentText();
    p.dataIni = funcoes::TextoData(evDataIni);
    p.dataFim = funcoes::TextoData(evDataFim);
    p.ano = mexer;
    p.empresa = edEmpresa->text();
    p.somentePagamentos = chPagamentos->isChecked();
    p.restos = chRestos->isChecked();
    // First check, needing no database: a refusal carries the message and the field to focus.
    if (const auto recusa = confere(p)) {
        msg::info(kAtencao, recusa->mensagem);
        foco(recusa->foco);
        return;
    }

    // The rows are read first (their count is the progress bar's total), then written, in the
    // same transaction (the histories are read as the rows are written).
    std::optional<fb::Transaction> tr;
    DespesasPlanilha linhas;
    int total = 0;
    try {
        tr.emplace(m_db.startTransaction());
        // Returning here drops the transaction without committing it.
        if (const auto recusa = confere(*tr, p)) {
            msg::info(kAtencao, recusa->mensagem);
            foco(recusa->foco);
            return;
        }
        linhas = leDespesas(*tr, p);
        total = linhas.total();
    } catch (...) {
        app::AppException(this, std::current_exception());
        return;
    }
    // No rows means nothing to write, so no path is asked for.
    if (total == 0) {
        msg::info(kAtencao, kSemDadosPlanilha);
        return;
    }
    // The workbook is saved before it is shown: where it goes is asked first.
    const QString caminho = escolheArquivo(nomeSugeridoPlanilha(periodoPlanilha(p)));
    // An empty path is a cancelled dialog: the read rows and uncommitted transaction are simply
    // dropped.
    if (caminho.isEmpty()) return;

    std::unique_ptr<planilha::Aplicacao> app;
    ProgressBar->setRange(0, total);
    ProgressBar->setValue(0);
    mostraAndamento(true);
    // Repaints the notice and bar while ignoring clicks and keys, so the user cannot act on the
    // dialog mid-run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        linhas.next();
        app = criaAplicacao();
        planilha::Pasta& pasta = app->adicionaPasta();
        preenchePlanilha(
            linhas, pasta,
            [this](int feitos, int) {
                ProgressBar->setValue(feitos);
                // Repaints only every 100 rows to keep the loop fast, e.g. 250 rows repaint at 100
                // and 200.
                if (feitos % 100 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            total);
        linhas = DespesasPlanilha();  // its reading of the histories ends before the transaction
        tr->commit();
        // The workbook is saved only after the commit, then closed before being displayed.
        pasta.salvarComo(caminho);
        pasta.fechar();
    } catch (...) {
        // On any failure the progress is hidden and the transfer error plus the exception text is
        // shown; the transaction is left uncommitted and no file is displayed.
        mostraAndamento(false);
        msg::error(kAtencao, kErroTransferencia + u'\n' + app::MensagemExcecao(std::current_exception()));
        return;
    }
    mostraAndamento(false);
    // exibe reports whether the saved file could be shown; the final message is an info when it
    // was and a warning otherwise, with the path in both.
    if (app->exibe(caminho))
        msg::info(kAtencao, mensagemFimPlanilha(caminho, true));
    else
        msg::warning(kAtencao, mensagemFimPlanilha(caminho, false));
}

}  // namespace sagres::ui
