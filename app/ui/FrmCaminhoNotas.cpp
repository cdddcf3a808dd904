/*
 * Builds the dialog where the user picks and saves the text-editor program: a note, a path field
 * with a browse button, and save and cancel buttons. Each show requested by the program refills
 * the field from EditorTexto(). Browsing runs Qt's own file dialog, with a proxy that keeps only
 * folders and executable files. Saving writes the field through GravaEditorTexto and reports
 * either success or the INI failure in a message box. Cancel closes through the modal result
 * without saving.
 */
#include "app/ui/FrmCaminhoNotas.h"

#include "app/EditorTexto.h"
#include "errors/Erros.h"
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace app::ui {

namespace {

const QString kTitulo = QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");

// The folders and the files one may run, as the chooser lists them. The dialog's own
// permission filter does not do it: its file model hides every entry that has a permission
// it was not asked for, so QDir::Executable alone hides every readable file and the chooser
// lists nothing.
class SoExecutaveis : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Without a file-system source model, every row passes.
        if (!arquivos) return true;
        const QFileInfo f = arquivos->fileInfo(arquivos->index(linha, 0, pai));
        // Folders stay so the user can move through the tree; files pass only if they are
        // executable.
        return f.isDir() || f.isExecutable();
    }
};

}  // namespace

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent)
    : JanelaModal(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(kTitulo);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QString texto = QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\r"
                                   "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\r\r"
                                   "Ex: /usr/bin/gedit\r"
                                   "Sem editor definido, o arquivo abre no programa padrão do sistema.");
    // The literal marks line breaks with \r; they become \n before the label shows them.
    Label1->setText(texto.replace(u'\r', u'\n'));
    Label1->setTextFormat(Qt::PlainText);

    auto* grupo = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    edCaminho = new QLineEdit(grupo);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    edCaminho->setMinimumWidth(420);
    btnProcurar = new QToolButton(grupo);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnProcurar->setIcon(DMImg::icon(QStringLiteral("pasta")));
    btnProcurar->setIconSize(QSize(20, 20));
    btnProcurar->setToolTip(QStringLiteral("Procurar o aplicativo"));
    btnProcurar->setCursor(Qt::PointingHandCursor);
    auto* lg = new QHBoxLayout(grupo);
    lg->setContentsMargins(estilo::kMargem, estilo::kEspaco + 4, estilo::kMargem, estilo::kMargem);
    lg->setSpacing(estilo::kEspaco);
    lg->addWidget(edCaminho, 1);
    lg->addWidget(btnProcurar);

    btnSalvar = estilo::botao(QStringLiteral("&Salvar"), QStringLiteral("salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setDefault(true);
    estilo::marcaPrincipal(btnSalvar);
    btnCancelar = estilo::botao(QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    // Cancel only sets the modal result and closes; nothing saves on that path.
    defineResultado(btnCancelar, ModalResult::Cancel);

    connect(btnProcurar, &QToolButton::clicked, this, &TfrmCaminhoNotas::btnProcurarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnSalvarClick);

    QVBoxLayout* corpo = estilo::montaJanela(this, QStringLiteral("  ") + kTitulo, QStringLiteral("editor-texto"));
    corpo->setSpacing(estilo::kMargem);
    corpo->addWidget(Label1);
    corpo->addWidget(grupo);
    corpo->addStretch(1);
    corpo->addLayout(estilo::linhaBotoes({}, {btnSalvar, btnCancelar}));

    // The width is fixed at 640 and the height comes from the layout's hint.
    resize(640, sizeHint().height());
}

void TfrmCaminhoNotas::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // Only shows the program asks for reload the field. A show from the window system, such as
    // restoring from minimised, keeps what the user typed.
    if (!e->spontaneous()) FormShow();
}

void TfrmCaminhoNotas::FormShow()
{
    edCaminho->setText(EditorTexto());
    edCaminho->setFocus();
    // Puts the cursor at the end of the path without selecting it.
    edCaminho->end(false);
}

QFileDialog* TfrmCaminhoNotas::criaDialogoArquivo()
{
    auto* d = new QFileDialog(this, kTitulo);
    d->setObjectName(QStringLiteral("OpenDialog1"));
    // The proxy model takes effect only in Qt's own dialog, not the native one.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setNameFilter(QStringLiteral("Aplicativos (*)"));
    // Linux programs have no extension: the dialog lists the files one may run.
    d->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot);
    d->setProxyModel(new SoExecutaveis(d));
    // It opens where the chosen editor is, or among the installed programs.
    const QString atual = edCaminho->text().trimmed();
    const QFileInfo arquivo(atual);
    // Example: "/opt/ed/bin/ed" in an existing folder opens /opt/ed/bin with "ed" preselected. An
    // empty field, or a folder that no longer exists, opens /usr/bin.
    d->setDirectory(!atual.isEmpty() && arquivo.dir().exists() ? arquivo.absolutePath() : QStringLiteral("/usr/bin"));
    if (!atual.isEmpty() && arquivo.isFile()) d->selectFile(arquivo.fileName());
    return d;
}

void TfrmCaminhoNotas::btnProcurarClick()
{
    // The dialog is owned here and deleted when the handler returns, whatever the result.
    std::unique_ptr<QFileDialog> d(criaDialogoArquivo());
    // Only an accepted dialog with a selection replaces the field; cancelling keeps the text as it
    // was.
    if (d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty())
        edCaminho->setText(QDir::toNativeSeparators(d->selectedFiles().constFirst()));
}

void TfrmCaminhoNotas::btnSalvarClick()
{
    try {
        // The field's text is passed as typed, without trimming.
        GravaEditorTexto(edCaminho->text());
    } catch (const IniError& e) {
        msg::error(QStringLiteral("Erro"), e.message());
        return;
    } catch (const Erro& e) {  // QORN.INI could not be found or read
        msg::error(QStringLiteral("Erro"), e.mensagem());
        return;
    }
    msg::show(QStringLiteral("TCE-PE"), QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}

}  // namespace app::ui
