/*
 * Builds a modal window that sets the DT_INSERIR date of the current accounts of an entity, using
 * its own dataset cdsConta. The constructor disconnects dm and configures the dataset. On the
 * first non-spontaneous show, the window fills the entity combo and opens the accounts with entity
 * 0. "Aplicar" reopens them for the chosen entity, and "Alterar Todas" writes one date to every
 * row. "Salvar" saves and returns the count saved; closing through done, and the destructor,
 * discard whatever is still pending.
 */
#include "registers/ui/FrmContaCorrentePI.h"

#include "base/Funcoes.h"
#include "base/Tdm.h"
#include "base/ui/Estilo.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "registers/Acertos.h"
#include "registers/Gravacao.h"
#include "base/ui/CampoData.h"
#include "registers/ui/GradeRelacionamento.h"
#include "registers/ui/JanelaCadastro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent) : JanelaModal(parent), cdsConta(QStringLiteral("cdsConta"))
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    const QString titulo = QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES");
    setWindowTitle(titulo);
    // The window starts from a fresh connection.
    if (dm) dm->desconecta();
    acertos::configuraConta(cdsConta, dm->Conexao);

    auto* gbEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    cboEnt = new QComboBox(gbEntidade);
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMinimumContentsLength(40);
    cboEnt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnAplicar = botao(gbEntidade, "btnAplicar", QStringLiteral("Aplicar"), QStringLiteral("pesquisar"));
    auto* linhaEnt = new QHBoxLayout(gbEntidade);
    linhaEnt->addWidget(cboEnt, 1);
    linhaEnt->addWidget(btnAplicar);

    auto* gbData = new QGroupBox(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this);
    edData = new CampoData(gbData);
    edData->setObjectName(QStringLiteral("edData"));
    btnAlterarTodas = botao(gbData, "btnAlterarTodas", QStringLiteral("Alterar Todas"), QStringLiteral("ok"));
    auto* linhaData = new QHBoxLayout(gbData);
    linhaData->addWidget(edData);
    linhaData->addWidget(btnAlterarTodas);

    lblNota = new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\nDeseja que Conta seja Exportada para o SAGRES."), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setTextFormat(Qt::PlainText);
    QFont negrito = lblNota->font();
    negrito.setBold(true);
    lblNota->setFont(negrito);

    grdConta = new DataSetGrid(this);
    grdConta->setObjectName(QStringLiteral("grdConta"));
    grdConta->verticalHeader()->hide();
    grdConta->horizontalHeader()->setStretchLastSection(true);
    grdConta->setDataSet(&cdsConta);
    const int c = fontMetrics().averageCharWidth();
    // w(n) = n·c + 12; with c = 7, NOME (41) gets 299 and BANCO (3) gets 33.
    const auto w = [c](int n) { return n * c + 12; };
    grdConta->setFieldWidths({{QStringLiteral("DT_INSERIR"), w(12)},
                              {QStringLiteral("CONTA"), w(9)},
                              {QStringLiteral("BANCO"), w(3)},
                              {QStringLiteral("AGENCIA"), w(8)},
                              {QStringLiteral("RECUR"), w(24)},
                              {QStringLiteral("BALCO"), w(10)},
                              {QStringLiteral("EMPRESA"), w(2)},
                              {QStringLiteral("NOME"), w(41)}});
    // An account without its date is red.
    grdConta->cellColours = [this](const QModelIndex& i, bool) {
        DataSetGrid::CellColours cor;
        // The index is looked up for every cell. Only the DT_INSERIR column with a null value gets
        // the red background; every other cell keeps the default colours.
        const int fi = cdsConta.fieldIndex(QStringLiteral("DT_INSERIR"));
        if (grdConta->dataSetModel()->fieldOfColumn(i.column()) == fi && cdsConta.valueAt(i.row(), fi).isNull()) cor.background = QColor(0xFF, 0x80, 0x80);
        return cor;
    };

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(btnSalvar);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    // Created and wired but hidden, so the help topic is reachable only if the button is shown.
    btnAjuda->hide();
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::aplica);
    connect(btnAlterarTodas, &QPushButton::clicked, this, &TfrmContaCorrentePI::alteraTodas);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmContaCorrentePI::salva);
    // Voltar only sets Cancel; done then drops the pending edits.
    connect(btnVoltar, &QPushButton::clicked, this, [this] { setModalResult(ModalResult::Cancel); });
    connect(btnAjuda, &QPushButton::clicked, this, [] { funcoes::AbreAjuda(QStringLiteral("::/IDH_Topic130.htm")); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(gbEntidade, 1);
    topo->addWidget(gbData);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblNota);
    rodape->addStretch(1);
    rodape->addWidget(btnAjuda);
    rodape->addWidget(btnSalvar);
    rodape->addWidget(btnVoltar);
    QVBoxLayout* corpo = estilo::montaJanela(this, titulo, QStringLiteral("configurar"));
    corpo->addLayout(topo);
    corpo->addWidget(grdConta, 1);
    corpo->addLayout(rodape);
    resize(1100, 600);
}

TfrmContaCorrentePI::~TfrmContaCorrentePI()
{
    // The grid is detached before the discard, so it stops reading the dataset during teardown.
    grdConta->setDataSet(nullptr);
    descartaGrade({&cdsConta});
}

void TfrmContaCorrentePI::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // m_aberta limits the load to the first show, so later shows keep the chosen entity and any
    // edits.
    if (e->spontaneous() || m_aberta) return;
    m_aberta = true;
    preencheEntidades(cboEnt);
    // The first load uses entity 0, before any entity is applied.
    acertos::abreConta(cdsConta, 0);
    grdConta->setFocus();
}

void TfrmContaCorrentePI::aplica()
{
    // Needs a selected item whose first two characters are not blank; an item starting "  " gets
    // the message.
    if (cboEnt->currentIndex() < 0 || cboEnt->currentText().left(2).trimmed().isEmpty()) {
        msg::info(acertos::kTituloAtencao, QStringLiteral("Selecione uma Entidade ..."));
        return;
    }
    // The entity is the number kept with the item, bound to the query.
    acertos::abreConta(cdsConta, cboEnt->currentData().toInt());
}

void TfrmContaCorrentePI::alteraTodas()
{
    // A filled but invalid date is reported by confere; an empty date, or one that still fails
    // isValid, gets the warning instead.
    if (!edData->vazia() && !edData->confere()) return;
    if (edData->vazia() || !edData->data().isValid()) {
        msg::warning(QStringLiteral("Aviso"), QStringLiteral("Data Inválida!"));
        edData->setFocus();
        return;
    }
    try {
        // Errors raised while writing the rows are reported, and the rows already changed stay
        // changed.
        acertos::alteraTodas(cdsConta, edData->data());
    } catch (const DataSetError& err) {
        dataset::reportInputError(err);
    }
}

int TfrmContaCorrentePI::salva()
{
    // Returns the count from SalvaContando.
    return SalvaContando(cdsConta);
}

void TfrmContaCorrentePI::done(int r)
{
    // Closing drops what was not saved.
    descartaGrade({&cdsConta});
    JanelaModal::done(r);
}

}  // namespace registros::ui
