/*
 * A folder chooser built from a file-system model that lists only folders and drives, shown as a
 * one-column tree sorted by name. The status bar label holds the state: whenever the current tree
 * item changes, its path as diretorio::comSeparador gives it is written there, and Selecionar,
 * Nova Pasta and Deletar Pasta all read that text back rather than the tree. Selecionar stores the
 * text in DiretorioSelecionado and answers Ok only when diretorio::existe accepts it, while Sair
 * clears the text and answers Cancel. abreAte only unfolds the tree down to a path; selecionaPasta
 * also makes that path current, which fills the status.
 */
#include "base/ui/FrmOpenDiretorio.h"

#include "base/EscolhaDiretorio.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace app::ui {

// Shown whenever the status folder fails diretorio::existe before selecting, creating or deleting,
// and also when criaPasta answers PastaInvalida.
const QString TfrmOpenDiretorio::kMsgInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");
const QString TfrmOpenDiretorio::kMsgJaExiste = QStringLiteral("Diretório Já Existe!");

namespace {

// Every folder of the tree with the program's folder picture.
class IconesPastas : public QAbstractFileIconProvider {
public:
    // Both overloads give the same picture, so drives, folders and the generic icon types never
    // look different.
    QIcon icon(IconType) const override { return DMImg::icon(QStringLiteral("pasta")); }
    QIcon icon(const QFileInfo&) const override { return DMImg::icon(QStringLiteral("pasta")); }
};

// Messages of this window are plain boxes under the program's title.
void mensagem(const QString& texto)
{
    msg::show(QStringLiteral("TCE-PE"), texto, msg::Icon::None);
}
}  // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* parent)
    : JanelaModal(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));

    // Folders and drives only, without the "." and ".." entries; being read-only, the tree cannot
    // rename or move anything.
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setReadOnly(true);
    // A static object outlives every window whose model points at it, and all the windows share
    // this one object.
    static IconesPastas icones;
    m_pastas->setIconProvider(&icones);
    // Starts reading from the file system's root, so any absolute folder below it can get an
    // index.
    m_pastas->setRootPath(QStringLiteral("/"));

    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(m_pastas);
    // Columns from 1 on hold size, type and date; only the name column stays visible.
    for (int c = 1; c < m_pastas->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->hide();
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellTreeView1->setAnimated(true);
    ShellTreeView1->setIconSize(QSize(18, 18));
    ShellTreeView1->setUniformRowHeights(true);
    // Sorting is on by name, ascending, while the header is hidden, so the user cannot change the
    // order.
    ShellTreeView1->setSortingEnabled(true);
    ShellTreeView1->sortByColumn(0, Qt::AscendingOrder);
    // Keyboard and mouse moves both go through currentChanged, so the status always follows the
    // current item.
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShellTreeView1Change(); });
    // The tree sorts itself as folders are read: keep the chosen folder in sight.
    connect(m_pastas, &QAbstractItemModel::layoutChanged, this, [this] {
        if (ShellTreeView1->currentIndex().isValid()) ShellTreeView1->scrollTo(ShellTreeView1->currentIndex());
    });

    btnNovaPasta = estilo::botao(QStringLiteral("Nova Pasta"), QStringLiteral("pasta-nova"), this);
    btnNovaPasta->setObjectName(QStringLiteral("btnNovaPasta"));
    btnDeletarPasta = estilo::botao(QStringLiteral("Deletar Pasta"), QStringLiteral("pasta-excluir"), this);
    btnDeletarPasta->setObjectName(QStringLiteral("btnDeletarPasta"));
    estilo::marcaPerigo(btnDeletarPasta);
    btnSelecionar = estilo::botao(QStringLiteral("Selecionar"), QStringLiteral("ok"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setDefault(true);
    estilo::marcaPrincipal(btnSelecionar);
    btnSair = estilo::botao(QStringLiteral("Sair"), QStringLiteral("sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Only Selecionar answers the Enter key; without this line, a focused button could take over
    // as the default.
    for (QPushButton* b : {btnNovaPasta, btnDeletarPasta, btnSair}) b->setAutoDefault(false);
    connect(btnNovaPasta, &QPushButton::clicked, this, [this] { btnNovaPastaClick(); });
    connect(btnDeletarPasta, &QPushButton::clicked, this, [this] { btnDeletarPastaClick(); });
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // A label the user can select text in, so the shown path can be copied; it is also where the
    // chosen folder is kept.
    m_status = new QLabel(StatusBar1);
    m_status->setObjectName(QStringLiteral("textoStatus"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 lets the path use the whole width of the bar.
    StatusBar1->addWidget(m_status, 1);

    QVBoxLayout* corpo = estilo::montaJanela(this, windowTitle(), QStringLiteral("pasta"), StatusBar1);
    corpo->addLayout(estilo::linhaBotoes({btnNovaPasta, btnDeletarPasta}, {}));
    corpo->addWidget(ShellTreeView1, 1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnSelecionar, btnSair}));

    resize(470, 540);
    // Open at the user's home folder, without choosing it.
    abreAte(QDir::homePath());
}

QString TfrmOpenDiretorio::textoStatus() const
{
    return m_status->text();
}

void TfrmOpenDiretorio::mostraStatus(const QString& texto)
{
    m_status->setText(texto);
    // The tooltip repeats the full path for when the label is too narrow to show it.
    m_status->setToolTip(texto);
}

void TfrmOpenDiretorio::abreAte(const QString& caminho)
{
    // A path the model cannot place gives an invalid index, and then nothing unfolds.
    const QModelIndex i = m_pastas->index(caminho);
    if (!i.isValid()) return;
    // Unfolds from the parent up to the root, so the folder itself stays closed but is centred in
    // view.
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) ShellTreeView1->expand(p);
    ShellTreeView1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

bool TfrmOpenDiretorio::selecionaPasta(const QString& caminho)
{
    // The existence check comes first, so a file or a missing path never reaches the model.
    if (!diretorio::existe(caminho)) return false;
    // The path is made absolute and cleaned to match the model's spelling, for example
    // "/home/u/a/../b/" becomes "/home/u/b".
    const QModelIndex i = m_pastas->index(QDir::cleanPath(QFileInfo(caminho).absoluteFilePath()));
    if (!i.isValid()) return false;
    abreAte(m_pastas->filePath(i));
    // Making the item current fires currentChanged, so the status now shows this folder.
    ShellTreeView1->setCurrentIndex(i);
    return true;
}

void TfrmOpenDiretorio::ShellTreeView1Change()
{
    const QModelIndex i = ShellTreeView1->currentIndex();
    // With no current item the status becomes empty.
    mostraStatus(i.isValid() ? diretorio::comSeparador(m_pastas->filePath(i)) : QString());
}

void TfrmOpenDiretorio::btnSelecionarClick()
{
    // Validates exactly the text on screen, which is also what gets stored.
    const QString texto = textoStatus();
    if (!diretorio::existe(texto)) {
        mensagem(kMsgInvalido);
        return;
    }
    DiretorioSelecionado = texto;
    setModalResult(ModalResult::Ok);
}

void TfrmOpenDiretorio::btnSairClick()
{
    // Cleared so that a caller reading it after Sair finds it empty, even after an earlier failed
    // attempt.
    DiretorioSelecionado.clear();
    setModalResult(ModalResult::Cancel);
}

void TfrmOpenDiretorio::btnNovaPastaClick()
{
    // A new folder goes inside the chosen one: without one there is nowhere to put it.
    if (!diretorio::existe(textoStatus())) {
        mensagem(kMsgInvalido);
        return;
    }
    const std::optional<QString> nome = msg::askText(QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"), QStringLiteral("Nova Pasta"));
    if (!nome) return;   // cancelled: nothing is created
    // The parent is read again from the status; each criaPasta outcome other than Criada and
    // Falhou gets its own message.
    switch (diretorio::criaPasta(textoStatus(), *nome)) {
    case diretorio::ResultadoNovaPasta::Criada: break;
    case diretorio::ResultadoNovaPasta::JaExiste: mensagem(kMsgJaExiste); break;
    case diretorio::ResultadoNovaPasta::PastaInvalida: mensagem(kMsgInvalido); break;
    case diretorio::ResultadoNovaPasta::Falhou: break;   // the tree shows it was not made
    }
    // Repaints the status bar at once after the message box closes.
    StatusBar1->repaint();
}

void TfrmOpenDiretorio::btnDeletarPastaClick()
{
    const QString texto = textoStatus();
    if (!diretorio::existe(texto)) {
        mensagem(kMsgInvalido);
        return;
    }
    // Only an empty folder goes; nothing that holds files is ever removed.
    diretorio::removePasta(texto);
}

}  // namespace app::ui
