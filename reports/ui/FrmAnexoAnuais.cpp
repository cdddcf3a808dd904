/*
 * Builds and drives one window for each of the three annual relations. The constructor lays out
 * the period and the file path, then adds either the commitment options and category or the
 * withholding-marks grid, depending on the relation. On show, the window may preset the year from
 * the database, reloads the saved path for commitments and fills the grid. geraPlanilha gathers a
 * request, lets anuais::confere refuse it, then writes the workbook inside one transaction while a
 * second attachment counts the rows for the progress bar. Grid clicks toggle a mark, store it at
 * once and repaint from m_fichas, which follows what was stored.
 */
#include "reports/ui/FrmAnexoAnuais.h"

#include "base/AppException.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "base/ui/FuncoesUi.h"
#include "platform/db/ContagemAoLado.h"
#include "platform/dialogos/ui/DialogoArquivo.h"
#include "platform/messages/Mensagens.h"
#include "base/ui/CampoData.h"
#include "base/ParametrosMirov.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace app::ui;
using anuais::Relacao;

namespace {

// Title of every message box these windows raise.
const QString kAtencao = QStringLiteral("Atenção");
// Parameter key under which the commitments window keeps its last file path from one opening to
// the next.
const QString kChaveCaminho = QStringLiteral("CAMINHO_ANUAIS");

// Window title per relation; the empty return only covers a value outside the three cases.
QString tituloDe(Relacao r)
{
    switch (r) {
    case Relacao::Empenhos: return QStringLiteral("Relação Anual dos Empenhos");
    case Relacao::Receita: return QStringLiteral("Relação da Receita");
    case Relacao::Despesa: return QStringLiteral("Relação da Despesa");
    }
    return {};
}

// Object name per relation, which is what tells the three windows apart to anything looking them
// up by name.
QString nomeDe(Relacao r)
{
    switch (r) {
    case Relacao::Empenhos: return QStringLiteral("FRMANEXO_ANUAIS");
    case Relacao::Receita: return QStringLiteral("FRMANEXO_ANUAIS_II");
    case Relacao::Despesa: return QStringLiteral("FRMANEXO_ANUAIS_III");
    }
    return {};
}

// The grid's mark columns, in the window's order: INSS, RPPS (PREV), IRRF, ISSQN.
const anuais::Marca kMarcas[] = {anuais::Marca::Inss, anuais::Marca::Prev, anuais::Marca::Irrf, anuais::Marca::Issqn};

}  // namespace

// Widgets that belong to one relation only (rd, editcategoria, DBGrid1) stay null for the others,
// and later code tests them for null rather than testing the relation again.
TFrmAnexoAnuais::TFrmAnexoAnuais(Relacao relacao, QWidget* parent) : JanelaModal(parent), m_relacao(relacao)
{
    setObjectName(nomeDe(relacao));
    setWindowTitle(tituloDe(relacao));
    // Default workbook factory; defineAplicacao may replace it, and geraPlanilha calls it once per
    // run.
    m_criaAplicacao = [] { return planilha::aplicacaoXlsx(); };

    EvIni = new registros::ui::CampoData(this);
    EvIni->setObjectName(QStringLiteral("EvIni"));
    EvFim = new registros::ui::CampoData(this);
    EvFim->setObjectName(QStringLiteral("EvFim"));
    // The filter makes Enter, Down and Up move focus out of the date fields, and checks the range
    // when the end date loses focus.
    EvIni->installEventFilter(this);
    EvFim->installEventFilter(this);
    edCaminho = new QLineEdit(this);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = estilo::botao(QStringLiteral("..."), QStringLiteral("pasta"), this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    // Not auto-default, so taking focus does not turn this button into the one Enter presses.
    btnAbrir->setAutoDefault(false);
    btnAbrir->setToolTip(QStringLiteral("Escolher onde salvar a planilha"));
    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    btnGerar = estilo::botao(QStringLiteral("Gerar Planilha"), QStringLiteral("planilha"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    estilo::marcaPrincipal(btnGerar);
    connect(btnGerar, &QPushButton::clicked, this, [this] { geraPlanilha(); });
    btnFechar = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    defineResultado(btnFechar, ModalResult::Cancel);
    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    // Hidden until a run starts; geraPlanilha shows it and its Restaura guard hides it again on
    // every way out.
    PROGRESS->setVisible(false);

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("relatorios"));
    auto* campos = new QFormLayout;
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(EvIni);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(EvFim);
    periodo->addStretch(1);
    campos->addRow(QStringLiteral("Período"), periodo);
    auto* caminho = new QHBoxLayout;
    caminho->addWidget(edCaminho, 1);
    caminho->addWidget(btnAbrir);
    campos->addRow(QStringLiteral("Arquivo"), caminho);
    corpo->addLayout(campos);

    if (relacao == Relacao::Empenhos) {
        auto* grupo = new QGroupBox(QStringLiteral("Empenhos"), this);
        auto* linha = new QHBoxLayout(grupo);
        // The checked id is cast straight to anuais::TipoEmpenho in geraPlanilha, so the order of
        // these labels is tied to that enum's values; button 3 is checked here and again on each
        // show.
        rd = estilo::opcoes(grupo, linha,
                            {QStringLiteral("Orçamentários"), QStringLiteral("Extra-Orçamentários"), QStringLiteral("Restos a Pagar"), QStringLiteral("Todos")},
                            QString(), this);
        rd->button(3)->setChecked(true);
        corpo->addWidget(grupo);
        editcategoria = new QLineEdit(this);
        editcategoria->setObjectName(QStringLiteral("editcategoria"));
        // Digits separated by dots, with '_' as the blank; geraPlanilha reads displayText and
        // turns '_' into spaces, so typing only 3 and 1 sends "3.1. .  .  " to confere.
        editcategoria->setInputMask(QStringLiteral("9.9.99.99.99;_"));
        editcategoria->setMaximumWidth(140);
        auto* cat = new QFormLayout;
        cat->addRow(QStringLiteral("Categoria Econômica"), editcategoria);
        corpo->addLayout(cat);
        auto* ajuda = new QLabel(QStringLiteral("A planilha abrange todo o exercício escolhido no período. Escolha onde o arquivo será "
                                                "salvo e clique em \"Gerar Planilha\"."),
                                 this);
        ajuda->setWordWrap(true);
        corpo->addWidget(ajuda);
    }
    if (relacao == Relacao::Despesa) {
        corpo->addWidget(new QLabel(QStringLiteral("Selecione as Fichas correspondentes a retenções de INSS, IRRF, ISSQN e RPPS "), this));
        // Six columns: the four marks in kMarcas order, the ficha number and its description.
        DBGrid1 = new QTableWidget(0, 6, this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setHorizontalHeaderLabels({QStringLiteral("INSS"), QStringLiteral("RPPS"), QStringLiteral("IRRF"), QStringLiteral("ISSQN"),
                                            QStringLiteral("FICHA"), QStringLiteral("Descrição da Ficha")});
        // Cells are never edited in place; a mark changes only through cellClicked and
        // marcaClicada.
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
        DBGrid1->verticalHeader()->hide();
        DBGrid1->horizontalHeader()->setStretchLastSection(true);
        for (int c = 0; c < 4; ++c) DBGrid1->setColumnWidth(c, 55);
        DBGrid1->setColumnWidth(4, 60);
        DBGrid1->setMinimumHeight(200);
        // Every cell click goes to marcaClicada, which ignores clicks outside the four mark
        // columns.
        connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int c) { marcaClicada(l, c); });
        corpo->addWidget(DBGrid1, 1);
    } else {
        corpo->addStretch(1);
    }
    corpo->addWidget(PROGRESS);
    corpo->addLayout(estilo::linhaBotoes({}, {btnGerar, btnFechar}));
    // The expense window opens at 640 by at least 520, the others at 600 by at least 300; either
    // grows taller if the layout's size hint asks for more.
    resize(relacao == Relacao::Despesa ? 640 : 600, std::max(relacao == Relacao::Despesa ? 520 : 300, sizeHint().height()));
}

// The database set with defineBanco wins, otherwise the data module's connection; every read,
// write and the count attachment's parameters come from here.
fb::Database& TFrmAnexoAnuais::banco()
{
    if (m_db) return *m_db;
    return dm->Conexao;
}

void TFrmAnexoAnuais::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Shows raised by the window system skip the presets, so restoring the window does not
    // overwrite what the user typed.
    if (e->spontaneous()) return;
    try {
        // When the tag property is 99, the first CADCLI row's MEXER value, trimmed and read as an
        // integer, is the year: a value N sets 1 January N to 31 December N, while a non-numeric
        // or empty value reads as 0 and leaves the dates alone.
        if (property(funcoes::kTag).toInt() == 99) {
            fb::Transaction tr = banco().startTransaction();
            const int ano = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt();
            tr.commit();
            if (ano > 0) {
                EvIni->setData(QDate(ano, 1, 1));
                EvFim->setData(QDate(ano, 12, 31));
            }
        }
        if (m_relacao == Relacao::Empenhos) {
            edCaminho->setText(sagres::ParametrosMirov().valor(kChaveCaminho));
            rd->button(3)->setChecked(true);
        }
        // Only the expense window has the grid.
        if (DBGrid1) abreFichas();
    } catch (...) {
        // A failure is reported and the method goes on, so focus still lands on the start date.
        app::AppException(this, std::current_exception());
    }
    EvIni->setFocus();
}

void TFrmAnexoAnuais::gravaCaminho()
{
    // Only commitments store a path. The flag makes the write happen once even though closeEvent
    // and done both call this. It is set before the write, so a failing write is reported once and
    // not retried.
    if (m_relacao != Relacao::Empenhos || m_caminhoGravado) return;
    m_caminhoGravado = true;
    try {
        sagres::ParametrosMirov().grava(kChaveCaminho, edCaminho->text());
    } catch (...) {
        app::AppException(this, std::current_exception());
    }
}

void TFrmAnexoAnuais::closeEvent(QCloseEvent* e)
{
    gravaCaminho();
    JanelaModal::closeEvent(e);
}

void TFrmAnexoAnuais::done(int r)
{
    gravaCaminho();
    JanelaModal::done(r);
}

bool TFrmAnexoAnuais::eventFilter(QObject* o, QEvent* e)
{
    // Enter, Down and Up move to the next field and Up to the previous one, and the key is
    // consumed so the date field never sees it.
    if ((o == EvIni || o == EvFim) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    // Leaving the end date while the window is visible warns when both dates are valid and the
    // start is later, then sends focus back to the start; the event still goes on to the base
    // filter.
    if (o == EvFim && e->type() == QEvent::FocusOut && isVisible()) {
        const QDate ini = EvIni->data(), fim = EvFim->data();
        if (ini.isValid() && fim.isValid() && ini > fim) {
            msg::warning(kAtencao, QStringLiteral("A Data Inicial não deve ser posterior a Data Final"));
            EvIni->setFocus();
        }
    }
    return JanelaModal::eventFilter(o, e);
}

void TFrmAnexoAnuais::btnAbrirClick()
{
    // The save dialog starts with the file name of the current path; cancelling returns an empty
    // name and leaves the path as it was.
    const QString nome = dialogos::salvarArquivo(this, QStringLiteral("Salvar Planilha"), QFileInfo(edCaminho->text()).fileName(),
                                                 QStringLiteral("Arquivos XLSX (*.xlsx)"));
    // comExtensaoXlsx is applied to whatever name was chosen.
    if (!nome.isEmpty()) edCaminho->setText(anuais::comExtensaoXlsx(nome));
}

void TFrmAnexoAnuais::geraPlanilha()
{
    anuais::Pedido p;
    p.caminho = edCaminho->text().trimmed();
    p.inicio = EvIni->data();
    p.fim = EvFim->data();
    // For relations without these widgets the Pedido keeps its own defaults for tipo and
    // categoria.
    if (rd) p.tipo = static_cast<anuais::TipoEmpenho>(rd->checkedId());
    if (editcategoria) p.categoria = editcategoria->displayText().replace(u'_', u' ');
    // A refusal picks an error or a warning box by its erro flag, then puts focus on the field it
    // names, and nothing runs.
    if (const auto recusa = anuais::confere(p)) {
        if (recusa->erro)
            msg::error(kAtencao, recusa->texto);
        else
            msg::warning(kAtencao, recusa->texto);
        switch (recusa->campo) {
        case anuais::Recusa::Campo::Caminho: edCaminho->setFocus(); break;
        case anuais::Recusa::Campo::Inicio: EvIni->setFocus(); break;
        case anuais::Recusa::Campo::Fim: EvFim->setFocus(); break;
        }
        return;
    }
    // An existing file needs a Yes to be replaced; No is the default answer and stops the run
    // before anything opens.
    if (QFileInfo::exists(p.caminho)
        && !msg::ask(kAtencao, QStringLiteral("O arquivo \"%1\" já existe.\nDeseja substituí-lo?").arg(p.caminho), msg::Icon::Question,
                     ModalResult::No))
        return;
    try {
        // A new application per run; the unique_ptr releases it when the try block ends, also on
        // failure.
        const std::unique_ptr<planilha::Aplicacao> app = m_criaAplicacao();
        fb::Transaction tr = banco().startTransaction();
        // The total is counted on an attachment of its own while the rows are read here, from the
        // first row on: before it the rows' own statements run, which a count beside them would
        // slow as much as it gained (they share the database's cache). The bar is busy until the
        // count arrives, and stays so if it never does.
        std::function<fb::Database()> anexa = m_anexaContagem;
        // The database parameters are copied into the lambda here, so the counting thread builds
        // its attachment from that copy rather than calling banco().
        if (!anexa) anexa = [params = banco().params()] { return fb::Database(params); };
        std::optional<fb::ContagemAoLado> contagem;
        // A 0..0 range puts QProgressBar into its busy mode until a total is known.
        PROGRESS->setRange(0, 0);
        PROGRESS->setVisible(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Its destructor hides the bar and restores the cursor on every exit from the try block,
        // exceptions included, pairing with setOverrideCursor above.
        struct Restaura {
            QProgressBar* bar;
            ~Restaura()
            {
                bar->setVisible(false);
                QApplication::restoreOverrideCursor();
            }
        } restaura{PROGRESS};
        // While the bar is busy and the count has a value, the range becomes 0..max(total, 1); the
        // 1 keeps a zero total from meaning busy again. The value is then clamped to the maximum:
        // with a total of 120 and 130 rows done, the bar shows 120.
        auto mostra = [&](int feitos) {
            if (PROGRESS->maximum() == 0 && contagem)
                if (const std::optional<int> total = contagem->valor()) PROGRESS->setRange(0, std::max(*total, 1));
            if (PROGRESS->maximum() > 0) PROGRESS->setValue(std::min(feitos, PROGRESS->maximum()));
        };
        // The count starts on the first callback, taking copies of the relation and the request
        // for its own thread. Every 50th row, pending events other than user input are processed,
        // so the bar repaints without letting clicks reach the window.
        const int escritos = anuais::gera(m_relacao, tr, p, *app, [&](int feitos) {
            if (!contagem)
                contagem.emplace(std::move(anexa), [relacao = m_relacao, p](fb::Transaction& t) { return anuais::contaRegistros(relacao, t, p); });
            mostra(feitos);
            if (feitos % 50 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Every row is written: a count still running is not waited for, the rows written are
        // the total.
        if (contagem) contagem->interrompe();
        // A failed count leaves the bar as it is. Otherwise, when no total ever arrived, the rows
        // written become the range, at least 1; 0 rows gives 0..1 with value 0.
        if (!contagem || !contagem->falhou()) {
            if (!contagem || !contagem->valor()) PROGRESS->setRange(0, std::max(escritos, 1));
            mostra(escritos);
        }
        // Committed only after every row has been written; an exception skips the commit.
        tr.commit();
    } catch (...) {
        // A failure is reported, and the window stays open without the success message.
        app::AppException(this, std::current_exception());
        return;
    }
    msg::info(kAtencao, anuais::mensagemSucesso(p.caminho));
    // The Ok result closes the window once the workbook is saved.
    setModalResult(ModalResult::Ok);
}

// Reads the fichas under a transaction of its own, then repaints; exceptions go to the caller, and
// showEvent and marcaClicada both catch them.
void TFrmAnexoAnuais::abreFichas()
{
    fb::Transaction tr = banco().startTransaction();
    m_fichas = anuais::fichasRetencao(tr);
    tr.commit();
    pintaFichas();
}

void TFrmAnexoAnuais::pintaFichas()
{
    // Every item is rebuilt on each call, so the grid always matches m_fichas exactly.
    DBGrid1->setRowCount(static_cast<int>(m_fichas.size()));
    const QColor impar(0xEF, 0xEF, 0xE6), par(0xF7, 0xF7, 0xEF);
    for (int l = 0; l < static_cast<int>(m_fichas.size()); ++l) {
        const anuais::FichaMarcada& f = m_fichas[static_cast<size_t>(l)];
        // Row 0 gets the first shade and row 1 the second, alternating from there.
        const QColor fundo = l % 2 ? par : impar;
        for (int c = 0; c < 4; ++c) {
            // A mark counts as set only when its value is exactly "S"; the state is also kept in
            // Qt::UserRole next to the box glyph.
            const bool marcada = f.marca(kMarcas[c]) == QStringLiteral("S");
            auto* item = new QTableWidgetItem(marcada ? QStringLiteral("☑") : QStringLiteral("☐"));
            item->setTextAlignment(Qt::AlignCenter);
            item->setData(Qt::UserRole, marcada);
            item->setBackground(fundo);
            item->setForeground(Qt::black);
            DBGrid1->setItem(l, c, item);
        }
        auto* ficha = new QTableWidgetItem(QString::number(f.ficha));
        ficha->setBackground(fundo);
        ficha->setForeground(Qt::black);
        DBGrid1->setItem(l, 4, ficha);
        auto* nome = new QTableWidgetItem(f.nome);
        nome->setBackground(fundo);
        nome->setForeground(Qt::black);
        DBGrid1->setItem(l, 5, nome);
    }
}

void TFrmAnexoAnuais::marcaClicada(int linha, int coluna)
{
    // Only the four mark columns of an existing row act; other clicks are ignored.
    if (coluna < 0 || coluna > 3 || linha < 0 || linha >= static_cast<int>(m_fichas.size())) return;
    // The toggled copy is stored first, and m_fichas changes only after the store succeeds.
    const anuais::FichaMarcada nova = anuais::clicaMarca(m_fichas[static_cast<size_t>(linha)], kMarcas[coluna]);
    try {
        anuais::gravaMarcas(banco(), nova);
        m_fichas[static_cast<size_t>(linha)] = nova;
    } catch (...) {
        // On failure the error is shown, then the grid is reloaded; a failing reload is reported
        // in turn.
        msg::error(kAtencao, anuais::mensagemErroMarcas(app::MensagemExcecao(std::current_exception())));
        // The grid shows what the database holds.
        try {
            abreFichas();
        } catch (...) {
            app::AppException(this, std::current_exception());
        }
        return;
    }
    // Repainting replaced every item, so the clicked cell is made current again.
    pintaFichas();
    DBGrid1->setCurrentCell(linha, coluna);
}

// Returns a new window with the given parent as its Qt parent.
QWidget* criaFrmAnexoAnuais(Relacao relacao, QWidget* parent)
{
    return new TFrmAnexoAnuais(relacao, parent);
}
