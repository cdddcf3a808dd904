/*
 * Builds the window that links each accounting entity to its court code: a grid over cdsEntidade,
 * a blue note and the OK and Voltar buttons. The dataset is set up on the shared connection in the
 * constructor but opened only on the first non-spontaneous show. Saving is driven by the dataset's
 * state: when a row goes from Edit to Browse with pending changes, estadoMudou queues ok, and ok
 * hands the dataset to vinculos::gravaEntidades and reports any failure text. Enter in the grid
 * posts the row itself, so it takes the same path, and m_gravando keeps ok from running twice at
 * once.
 */
#include "registers/ui/FSagreEntidade.h"

#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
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

TFSagreEntidade::TFSagreEntidade(QWidget* parent) : JanelaModal(parent), cdsEntidade(QStringLiteral("cdsEntidade"))
{
    setObjectName(QStringLiteral("FSagreEntidade"));
    const QString titulo = QStringLiteral("Relacionamento das Entidades Contábeis (QORN - SAGRES)");
    setWindowTitle(titulo);
    vinculos::configuraEntidade(cdsEntidade, dm->Conexao);

    pTitulo = new QLabel(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"), this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    QFont negrito = pTitulo->font();
    negrito.setBold(true);
    pTitulo->setFont(negrito);
    lblNota = new QLabel(QStringLiteral("Ficam obrigados ao envio de remessa de dados e informações individualizados:\n"
                                        "Prefeituras; \nCâmaras municipais; \nEntidades vinculadas ao regime próprio de previdência social – RPPS,\n\n"
                                        "As outras entidades devem usar o mesmo Código SAGRES da Prefeitura"),
                         this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setTextFormat(Qt::PlainText);
    lblNota->setStyleSheet(QStringLiteral("color: #0000FF;"));
    lblNota->setFont(negrito);

    grdEntidade = new DataSetGrid(this);
    grdEntidade->setObjectName(QStringLiteral("grdEntidade"));
    grdEntidade->verticalHeader()->hide();
    grdEntidade->horizontalHeader()->setStretchLastSection(true);
    grdEntidade->setDataSet(&cdsEntidade);
    // Widths are counted in average character widths plus padding; with c = 7 px, EMPRESA gets 73
    // px and NOME gets 430 px.
    const int c = fontMetrics().averageCharWidth();
    grdEntidade->setFieldWidths({{QStringLiteral("EMPRESA"), 9 * c + 10}, {QStringLiteral("NOME"), 60 * c + 10}});
    // An entity without its code is red.
    grdEntidade->cellColours = [this](const QModelIndex& i, bool selecionada) {
        DataSetGrid::CellColours cor;
        // The column of CODAUDESP is looked up on every paint, so the colouring follows that field
        // wherever the grid shows it.
        const int fi = cdsEntidade.fieldIndex(QStringLiteral("CODAUDESP"));
        // Only a null code is coloured; a code that holds any value, even blanks, is painted
        // normally.
        if (grdEntidade->dataSetModel()->fieldOfColumn(i.column()) == fi && cdsEntidade.valueAt(i.row(), fi).isNull())
            cor.background = selecionada ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0x80, 0x80);
        return cor;
    };
    // The filter lets Enter reach eventFilter before the grid's own key handling.
    grdEntidade->installEventFilter(this);
    // Every state change of the dataset goes through estadoMudou, which decides when a row is
    // saved.
    connect(&cdsEntidade, &ClientDataSet::stateChanged, this, &TFSagreEntidade::estadoMudou);

    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    btnAjuda->hide();
    connect(btnOk, &QPushButton::clicked, this, &TFSagreEntidade::ok);
    // Voltar only sets Cancel; the pending changes are then discarded in done.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
    connect(btnAjuda, &QPushButton::clicked, this, [] { funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic70.htm")); });

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnAjuda);
    rodape->addWidget(btnOk);
    rodape->addWidget(btnVoltar);

    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, QStringLiteral("relacionamentos"));
    corpo->addWidget(pTitulo);
    corpo->addWidget(grdEntidade, 1);
    corpo->addWidget(lblNota);
    corpo->addLayout(rodape);
    resize(900, 560);
}

TFSagreEntidade::~TFSagreEntidade()
{
    // The grid is detached first, so it no longer reads cdsEntidade while the dataset is
    // discarded.
    grdEntidade->setDataSet(nullptr);
    descartaGrade({&cdsEntidade});
}

void TFSagreEntidade::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // A spontaneous show or a second show does not reload, so typed codes that are not yet saved
    // survive the window being hidden and shown again.
    if (e->spontaneous() || m_aberta) return;
    m_aberta = true;
    // Closing before opening makes the rows be read afresh from the database.
    cdsEntidade.close();
    cdsEntidade.open();
    cdsEntidade.first();
    grdEntidade->setFocus();
}

void TFSagreEntidade::estadoMudou()
{
    // The previous state is kept here because the signal does not carry it.
    const ClientDataSet::State antes = m_estado;
    m_estado = cdsEntidade.state();
    // A row posted (left, or Enter) is written at once, once the grid has done with it.
    if (!m_gravando && antes == ClientDataSet::State::Edit && m_estado == ClientDataSet::State::Browse && cdsEntidade.hasPendingChanges())
        QMetaObject::invokeMethod(this, &TFSagreEntidade::ok, Qt::QueuedConnection);
}

bool TFSagreEntidade::ok()
{
    // Returns false without writing if a save is already running or the dataset is closed, as it
    // can be when a queued call arrives late.
    if (m_gravando || !cdsEntidade.isActive()) return false;
    m_gravando = true;
    // No value means success, and a text means failure.
    const std::optional<QString> erro = vinculos::gravaEntidades(cdsEntidade);
    m_gravando = false;
    // An empty text: a post the dataset refused, already told.
    if (erro && !erro->isEmpty()) msg::error(QStringLiteral("TCE-PE"), vinculos::mensagemFalhaEntidade(*erro));
    // Repaints so the red colouring matches the values after the write.
    grdEntidade->viewport()->update();
    // Any error, even an empty text, gives false, so the caller knows the code is still pending.
    return !erro;
}

bool TFSagreEntidade::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdEntidade && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter is taken only while a row is being edited; otherwise the grid handles it as usual.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && cdsEntidade.isEditing()) {
            try {
                // A successful post moves the dataset from Edit to Browse, which makes estadoMudou
                // queue the save.
                cdsEntidade.post();
            } catch (const DataSetError& err) {
                // A refused value is reported, and the row stays in Edit.
                dataset::reportInputError(err);
            }
            // The key is consumed either way, so the grid does not also act on Enter.
            return true;
        }
    }
    return JanelaModal::eventFilter(o, e);
}

void TFSagreEntidade::done(int r)
{
    // done runs on every way of closing, so pending edits are discarded before the dialog ends.
    descartaGrade({&cdsEntidade});
    JanelaModal::done(r);
}

}  // namespace registros::ui
