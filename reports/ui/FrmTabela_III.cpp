/*
 * Runs the Tabela III window: a grid over the cdsDados client dataset of procurement processes,
 * loaded from a file on construction and saved back by OK. m_aberto records whether that file
 * opened. When it did not, OK is disabled, the grid's own keys do nothing, and printing hands the
 * report the path instead of the dataset. Keys in the grid add rows, delete them, or open a text
 * editor for the two long fields. Closing with unsaved changes asks first, and Yes saves through
 * the same path as OK.
 */
#include "reports/ui/FrmTabela_III.h"

#include "base/ui/Estilo.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "reports/ui/Visualizacao.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace app::ui;

TTabela_III::TTabela_III(relatorios::Tabela_III& tabela, QWidget* parent, const QString& caminho)
    : JanelaModal(parent), cdsDados(QStringLiteral("cdsDados")), m_tabela(tabela), m_caminho(caminho)
{
    setObjectName(QStringLiteral("Tabela_III"));
    setWindowTitle(QStringLiteral("Tabela III"));

    grid = new DataSetGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // The filter routes the grid's keys to eventFilter.
    grid->installEventFilter(this);

    auto* ajuda = new QLabel(QStringLiteral("Setas de Direção = Navegação     Ctrl + Del = Excluir     F2 = Inserir empresas"), this);
    ajuda->setObjectName(QStringLiteral("lbTeclas"));

    btnOK = estilo::botao(QStringLiteral("&OK"), QStringLiteral("salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    estilo::marcaPrincipal(btnOK);
    BtnImprimir = estilo::botao(QStringLiteral("Imprimir"), QStringLiteral("imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    // Print and close are kept from becoming the default on focus, so Enter stays with the main
    // button.
    BtnImprimir->setAutoDefault(false);
    btncancelar = estilo::botao(QStringLiteral("Fechar"), QStringLiteral("sair"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { reject(); });

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("Processo Licitatório"), QStringLiteral("relatorios"));
    corpo->addWidget(grid, 1);
    corpo->addWidget(ajuda);
    corpo->addLayout(estilo::linhaBotoes({}, {btnOK, BtnImprimir, btncancelar}));
    resize(1180, 560);
    // FormShow runs last, because it uses grid and btnOK. An empty caminho is replaced there by
    // relatorios::arquivoProcessos.
    FormShow();
}

TTabela_III::~TTabela_III()
{
    // Members such as cdsDados are destroyed before the base destructor deletes child widgets, so
    // the grid is deleted here and never outlives the dataset it shows.
    delete grid;
}

void TTabela_III::FormShow()
{
    if (m_caminho.isEmpty()) m_caminho = relatorios::arquivoProcessos();
    try {
        relatorios::abreProcessos(cdsDados, m_caminho);
        m_aberto = true;
    } catch (const DataSetError& e) {
        msg::error(QStringLiteral("Atenção"), e.portuguese());
        // A load failure shows the message and leaves the window usable with m_aberto false,
        // instead of throwing out of the constructor.
        m_aberto = false;
    }
    // The grid gets the dataset even when the load failed.
    grid->setDataSet(&cdsDados);
    // Each column at least as wide as its whole title.
    QList<QPair<QString, int>> larguras{{QStringLiteral("PROCESSO"), 110},     {QStringLiteral("MODALIDADE"), 140},
                                        {QStringLiteral("PARTICIPANTES"), 200}, {QStringLiteral("VENCEDORA"), 205},
                                        {QStringLiteral("INICIAL"), 160},       {QStringLiteral("ADITIVOS"), 175}};
    // Each width becomes the larger of the fixed width and the header's size hint. For example, a
    // title needing 230 widens VENCEDORA from 205 to 230. A field the model lacks (c < 0) keeps
    // its fixed width.
    if (grid->dataSetModel())
        for (auto& [campo, largura] : larguras)
            if (const int c = grid->dataSetModel()->columnOfField(campo); c >= 0) largura = std::max(largura, grid->horizontalHeader()->sectionSizeHint(c));
    grid->setFieldWidths(larguras);
    btnOK->setEnabled(m_aberto);
}

bool TTabela_III::btnOKClick()
{
    // Without an open file there is nothing to save, so the method returns false with no message.
    if (!m_aberto) return false;
    try {
        relatorios::salvaProcessos(cdsDados, m_caminho);
    } catch (const DataSetError& e) {
        msg::error(QStringLiteral("Atenção"), QStringLiteral("Os dados não foram salvos.\n") + e.portuguese());
        // A failed save returns false, which through podeFechar keeps the window open with its
        // changes.
        return false;
    }
    msg::info(QStringLiteral("Atenção"), QStringLiteral("Dados Salvos !"));
    return true;
}

void TTabela_III::Imprime()
{
    try {
        // Posting first stores a row still being edited in the dataset the report reads; a failed
        // post stops the print.
        if (m_aberto) cdsDados.post();
    } catch (const DataSetError& e) {
        msg::error(QStringLiteral("Atenção"), e.portuguese());
        return;
    }
    // A file the window refused is read again by the report, which tells why it refuses it.
    m_tabela.processos = m_aberto ? &cdsDados : nullptr;
    // The path is handed over only in that case, so after a good load the report's caminho is left
    // untouched.
    if (!m_aberto) m_tabela.caminho = m_caminho;
    relatorios::visualiza(m_tabela, this);
}

void TTabela_III::editaMemo(const QString& campo)
{
    if (!m_aberto) return;
    // An empty dataset gets a row first, so the editor has a record to write to.
    if (cdsDados.isEmpty()) cdsDados.append();
    QDialog d(this);
    d.setObjectName(QStringLiteral("EditorMemo"));
    d.setWindowTitle(cdsDados.field(campo).displayCaption());
    auto* texto = new QPlainTextEdit(&d);
    texto->setObjectName(QStringLiteral("Memo"));
    // A null value starts the editor empty.
    texto->setPlainText(cdsDados.value(campo).isNull() ? QString() : cdsDados.value(campo).toString());
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(texto);
    l->addWidget(botoes);
    d.resize(460, 300);
    // editorMemo points at the dialog only while exec runs, and is reset before d is destroyed on
    // return.
    editorMemo = &d;
    const int r = d.exec();
    editorMemo = nullptr;
    if (r != QDialog::Accepted) return;
    // Cancel leaves the record untouched. OK puts the record in edit if needed and sets the text,
    // without posting it.
    if (!cdsDados.isEditing()) cdsDados.edit();
    cdsDados.setValue(campo, texto->toPlainText());
}

bool TTabela_III::podeFechar()
{
    // There is nothing to ask when no file opened or processosAlterados finds no change.
    if (!m_aberto || !relatorios::processosAlterados(cdsDados)) return true;
    const ModalResult r = msg::show(QStringLiteral("Atenção"), QStringLiteral("Os dados foram alterados e não foram salvos. Deseja salvá-los?"),
                                    msg::Icon::Question, msg::Buttons::YesNoCancel);
    // Yes closes only if the save succeeds. No cancels a pending edit and closes. Cancel keeps the
    // window.
    if (r == ModalResult::Yes) return btnOKClick();
    if (r == ModalResult::No) {
        if (cdsDados.isEditing()) cdsDados.cancel();
        return true;
    }
    return false;
}

void TTabela_III::reject()
{
    // Fechar and Escape both come through here, so each path asks before closing.
    if (!podeFechar()) return;
    JanelaModal::reject();
}

bool TTabela_III::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid && e->type() == QEvent::KeyPress && m_aberto) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The current column is mapped to a dataset field. A column without a field gives an empty
        // name, which matches neither long field.
        const QString campo = [&] {
            const int f = grid->dataSetModel() ? grid->dataSetModel()->fieldOfColumn(grid->currentIndex().column()) : -1;
            return f >= 0 ? cdsDados.fields().at(f).name : QString();
        }();
        if (k->key() == Qt::Key_F2 && (campo == u"PARTICIPANTES" || campo == u"VENCEDORA")) {
            editaMemo(campo);
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Del is consumed even when the table is empty or the answer is No.
            if (!cdsDados.isEmpty() && msg::ask(QStringLiteral("Atenção"), QStringLiteral("Excluir o processo?"))) cdsDados.remove();
            return true;
        }
        const bool noFim = cdsDados.isEmpty() || grid->currentIndex().row() >= cdsDados.recordCount() - 1;
        // Insert always appends a row. Down appends only on the last row or in an empty table, and
        // not while a new row is already being inserted, so repeated Down adds no blank rows. With
        // 3 records, row index 2 counts as the end.
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && noFim && cdsDados.state() != ClientDataSet::State::Insert)) {
            cdsDados.append();
            return true;
        }
    }
    // Other keys, and every key while no file is open, pass on to the base filter and the grid.
    return JanelaModal::eventFilter(o, e);
}
