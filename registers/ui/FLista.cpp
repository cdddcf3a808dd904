/*
 * Two modal pickers over the court's code lists, which share one grid builder. TFLista loads the
 * list named by LISTA from the pasta folder on each search and filters it by the code and
 * description entries. The search runs when the window is shown, on the button, on Enter and on
 * each edit of the code, and done refuses to close while a synthetic budget-revenue row is
 * current. TFLFonte loads list "01" each time the program shows it and counts the rows found. In
 * both, temEscolha tells whether a row is current, and the caller reads CODIGO from the dataset
 * after an OK result.
 */
#include "registers/ui/FLista.h"

#include "base/Configuracao.h"
#include "base/ui/Estilo.h"
#include "base/ui/FuncoesUi.h"
#include "base/ui/GradePesquisa.h"
#include "platform/dataset/DataSetError.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "base/ListasTribunal.h"
#include "registers/ui/JanelaCadastro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace registros::ui {

namespace estilo = app::ui::estilo;

namespace {

// Field names shared by both grids and by the callers that read the chosen row.
const QString kCodigo = QStringLiteral("CODIGO");
const QString kDescricao = QStringLiteral("DESCRICAO");

// The grid of a list: code and description, read-only, in the list pickers' colours.
DataSetGrid* gradeDeLista(QWidget* pai, const char* nome, ClientDataSet& ds)
{
    // TIPO is loaded but hidden, because pesquisa's cell colours and the synthetic-row check read
    // it.
    ds.setFields({FieldDef::fixedChar(kCodigo, 256).withCaption(QStringLiteral(" Código")),
                  FieldDef::fixedChar(kDescricao, 256).withCaption(QStringLiteral(" Descrição")),
                  FieldDef::string(QStringLiteral("TIPO"), 1).asHidden()});
    auto* g = new DataSetGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setReadOnly(true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    const app::ui::CoresGrade cores = app::ui::CoresGrade::lista();
    g->setRowColours(cores.impar, cores.par, cores.selecao);
    g->setDataSet(&ds);
    // Only the code column gets a fixed width; the description stretches to fill the rest.
    g->setFieldWidths({{kCodigo, 130}});
    return g;
}

QString pastaOu(const QString& pasta)
{
    // An empty folder falls back to the configured TD path, so the pickers work without the caller
    // setting pasta.
    return pasta.isEmpty() ? RetornaCaminho(QStringLiteral("TD")) : pasta;
}

// Returns true only for a key press whose key is in teclas. Any other event type returns false
// before the event is cast to read its key.
bool tecla(QEvent* e, std::initializer_list<int> teclas)
{
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    for (int t : teclas)
        if (k == t) return true;
    return false;
}

}  // namespace

TFLista::TFLista(QWidget* parent) : JanelaModal(parent), cdsDados(QStringLiteral("cdsDados"))
{
    setObjectName(QStringLiteral("FLista"));
    setWindowTitle(QStringLiteral("LISTA"));
    // A list's rows are the court's: none is added or removed here.
    cdsDados.beforeInsert = [](ClientDataSet&) { return false; };
    cdsDados.beforeDelete = [](ClientDataSet&) { return false; };

    pNome = new QLabel(this);
    pNome->setObjectName(QStringLiteral("pNome"));
    QFont negrito = pNome->font();
    negrito.setBold(true);
    // The title is 15% larger than the default font; for example, 9 pt becomes 10.35 pt.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.15);
    pNome->setFont(negrito);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAutoFillBackground(true);
    QPalette amarelo = lblStatus->palette();
    amarelo.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
    amarelo.setColor(QPalette::WindowText, Qt::black);
    lblStatus->setPalette(amarelo);
    lblStatus->setMargin(4);

    edCodigo = entrada(this, "edCodigo");
    edDescricao = entrada(this, "edDescricao");
    btnPesquisa = botao(this, "btnPesquisa", QStringLiteral("Pesquisa"), QStringLiteral("pesquisar"));
    grdDados = gradeDeLista(this, "grdDados", cdsDados);
    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    btnAjuda = botao(this, "btnAjuda", QStringLiteral("Aj&uda"), QStringLiteral("ajuda"));
    // The help button stays hidden, but its message still shows if a caller makes the button
    // visible.
    btnAjuda->hide();
    // OK and Voltar close the window with their result, but done still decides whether it may
    // close.
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnVoltar, ModalResult::Cancel);

    connect(btnPesquisa, &QPushButton::clicked, this, &TFLista::pesquisa);
    // The search runs only while the window is visible, so setting edCodigo before showing the
    // window does not load the list; showEvent runs the search then.
    connect(edCodigo, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) pesquisa();
    });
    // A double click clicks OK.
    connect(grdDados, &QAbstractItemView::doubleClicked, this, [this] { btnOk->click(); });
    connect(btnAjuda, &QPushButton::clicked, this, [] {
        msg::show(QStringLiteral("ATENÇÃO"),
                  QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\n\nArquivos Auxiliares (Tabdef)\n\nInstale o Aplicativo "),
                  msg::Icon::Information);
    });
    // Enter and Down on these three widgets are handled in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(edCodigo), static_cast<QWidget*>(edDescricao), static_cast<QWidget*>(grdDados)})
        w->installEventFilter(this);

    auto* filtro = new QGridLayout;
    filtro->setHorizontalSpacing(estilo::kEspaco);
    filtro->addWidget(rotulo(this, QStringLiteral("Código:"), edCodigo), 0, 0);
    filtro->addWidget(rotulo(this, QStringLiteral("Descrição:"), edDescricao), 0, 1);
    filtro->addWidget(edCodigo, 1, 0);
    filtro->addWidget(edDescricao, 1, 1);
    filtro->addWidget(btnPesquisa, 1, 2);
    filtro->setColumnStretch(1, 1);
    edCodigo->setMaximumWidth(160);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("LISTA"), QStringLiteral("relacionamentos"));
    corpo->addWidget(pNome);
    corpo->addWidget(lblStatus);
    corpo->addLayout(filtro);
    corpo->addWidget(grdDados, 1);
    corpo->addLayout(estilo::linhaBotoes({btnAjuda}, {btnOk, btnVoltar}));
    resize(760, 540);
}

TFLista::~TFLista()
{
    grdDados->setDataSet(nullptr);
    cdsDados.close();
}

QString TFLista::pastaDasListas() const
{
    return pastaOu(pasta);
}

bool TFLista::temEscolha() const
{
    // All three checks must hold: the dataset is open, it is not empty, and a row is current.
    return cdsDados.isActive() && !cdsDados.isEmpty() && cdsDados.currentRow() >= 0;
}

void TFLista::pesquisa()
{
    try {
        // The list file is read again on every search, so a file replaced while the window is open
        // is picked up.
        if (listas::carregaLista(LISTA, pastaDasListas(), cdsDados) == listas::Carga::Ausente) {
            // Told once per opening, not at every key typed in the code.
            if (!m_avisouAusente) listas::avisaListaAusente();
            m_avisouAusente = true;
            return;
        }
    } catch (const DataSetError& e) {
        // A read error closes the dataset, so temEscolha is false and OK gives nothing. The error
        // shares the once-per-opening flag with the missing-list warning.
        cdsDados.close();
        if (!m_avisouAusente) msg::error(QStringLiteral("Erro"), e.portuguese());
        m_avisouAusente = true;
        return;
    }
    // The filter is applied to the freshly loaded rows, and then the first matching row becomes
    // current.
    cdsDados.setFilter(listas::filtroDaLista(edCodigo->text(), edDescricao->text()));
    cdsDados.first();
    // Synthetic rows of the budget revenue: painted apart, their text blue while selected.
    if (listas::ehReceitaOrcamentaria(LISTA)) {
        // The painter looks up TIPO for every cell and colours a row whose trimmed TIPO is "S".
        // Any other row, or a dataset without TIPO, keeps the default colours.
        grdDados->cellColours = [this](const QModelIndex& i, bool selecionada) {
            DataSetGrid::CellColours c;
            const int tipo = cdsDados.fieldIndex(QStringLiteral("TIPO"));
            if (tipo < 0 || cdsDados.valueAt(i.row(), tipo).toString().trimmed() != u"S") return c;
            if (selecionada)
                c.text = QColor(0x00, 0x00, 0xFF);
            else
                c.background = QColor(0x53, 0xA6, 0xA7);
            return c;
        };
    } else {
        // Other lists drop any painter left over from an earlier search of a revenue list.
        grdDados->cellColours = {};
    }
    // The repaint lets a changed painter apply to the rows already on screen.
    grdDados->viewport()->update();
}

void TFLista::done(int r)
{
    // The check runs on every close, Voltar included, so a current synthetic row also blocks
    // cancelling.
    if (listas::ehReceitaOrcamentaria(LISTA) && listas::ehSintetica(cdsDados)) {
        msg::info(QStringLiteral("TCE-PE"), QStringLiteral("Conta Sintética não pode ser Relacionada!"));
        // Returning without calling the base keeps the window open on the same row.
        return;
    }
    JanelaModal::done(r);
}

void TFLista::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    if (e->spontaneous()) return;
    // The once-per-opening warning flag is reset before the first search.
    m_avisouAusente = false;
    pesquisa();
    (edCodigo->isEnabled() ? static_cast<QWidget*>(edCodigo) : static_cast<QWidget*>(edDescricao))->setFocus();
}

bool TFLista::eventFilter(QObject* o, QEvent* e)
{
    if (o == edCodigo || o == edDescricao) {
        // Enter in an entry runs the search instead of triggering OK.
        if (tecla(e, {Qt::Key_Return, Qt::Key_Enter})) {
            pesquisa();
            return true;
        }
        // Down moves the focus to the grid, so the results can be browsed from the keyboard.
        if (tecla(e, {Qt::Key_Down})) {
            grdDados->setFocus();
            return true;
        }
    } else if (o == grdDados && tecla(e, {Qt::Key_Return, Qt::Key_Enter})) {
        // Enter in the grid chooses the current row, as OK does.
        btnOk->click();
        return true;
    }
    return JanelaModal::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------

TFLFonte::TFLFonte(QWidget* parent) : JanelaModal(parent), cdsXML(QStringLiteral("cdsXML"))
{
    setObjectName(QStringLiteral("FLFonte"));
    setWindowTitle(QStringLiteral("SAGRES - Fonte de Recurso"));
    // Inserts and deletes are refused, as in TFLista.
    cdsXML.beforeInsert = [](ClientDataSet&) { return false; };
    cdsXML.beforeDelete = [](ClientDataSet&) { return false; };
    lblFONTE = new QLabel(this);
    lblFONTE->setObjectName(QStringLiteral("lblFONTE"));
    grdXML = gradeDeLista(this, "grdXML", cdsXML);
    btnOk = botao(this, "btnOk", QStringLiteral("&OK"), QStringLiteral("ok"));
    estilo::marcaPrincipal(btnOk);
    btnVoltar = botao(this, "btnVoltar", QStringLiteral("&Voltar"), QStringLiteral("voltar"));
    defineResultado(btnOk, ModalResult::Ok);
    defineResultado(btnVoltar, ModalResult::Cancel);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(lblRegistros, 1);
    connect(grdXML, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click closes the window only on a row whose code is not blank.
        if (temEscolha() && !cdsXML.text(kCodigo).trimmed().isEmpty()) btnOk->click();
    });

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("SAGRES - Fonte de Recurso"), QStringLiteral("relacionamentos"), status);
    corpo->addWidget(lblFONTE);
    corpo->addWidget(grdXML, 1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOk, btnVoltar}));
    resize(720, 520);
}

TFLFonte::~TFLFonte()
{
    grdXML->setDataSet(nullptr);
    cdsXML.close();
}

bool TFLFonte::temEscolha() const
{
    return cdsXML.isActive() && !cdsXML.isEmpty() && cdsXML.currentRow() >= 0;
}

void TFLFonte::carrega()
{
    try {
        // Unlike in TFLista, the load's return value is ignored. Only a thrown DataSetError closes
        // the dataset and shows the error.
        listas::carregaLista(QStringLiteral("01"), pastaOu(pasta), cdsXML);
    } catch (const DataSetError& e) {
        cdsXML.close();
        msg::error(QStringLiteral("Erro"), e.portuguese());
    }
    // A closed dataset counts as 0 rows, so an error shows "0 Registro Encontrados".
    lblRegistros->setText(QStringLiteral("%1 Registro Encontrados").arg(cdsXML.isActive() ? cdsXML.recordCount() : 0));
}

void TFLFonte::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // The list is loaded on each show made by the program; no filter is applied, so every row of
    // list "01" is shown.
    if (!e->spontaneous()) carrega();
}

}  // namespace registros::ui
