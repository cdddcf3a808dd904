/*
 * The folder last chosen is held in one file-scope string shared by every dialog of the process.
 * lembraPasta sets it and pastaInicial reads it with fallbacks. salvarArquivo builds a dialog
 * through criaDialogoSalvar, runs it modally and remembers the folder of the accepted path.
 */
#include "platform/dialogos/ui/DialogoArquivo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace dialogos {

namespace {
QString g_ultimaPasta;
}  // namespace

QString pastaInicial()
{
    // A remembered folder that has since gone, or is no longer a folder, is passed over.
    if (!g_ultimaPasta.isEmpty() && QFileInfo(g_ultimaPasta).isDir()) return g_ultimaPasta;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
    return QDir::homePath();
}

void lembraPasta(const QString& arquivoOuPasta)
{
    if (arquivoOuPasta.isEmpty()) return;
    const QFileInfo f(arquivoOuPasta);
    // A save target usually does not exist yet, so isDir is false and its containing folder is
    // kept.
    g_ultimaPasta = f.isDir() ? f.absoluteFilePath() : f.absolutePath();
}

void esquecePasta()
{
    g_ultimaPasta.clear();
}

std::unique_ptr<QFileDialog> criaDialogoSalvar(QWidget* pai, const QString& titulo, const QString& nomeSugerido,
                                               const QString& filtros)
{
    auto d = std::make_unique<QFileDialog>(pai, titulo, pastaInicial(), filtros);
    d->setObjectName(QStringLiteral("SaveDialog1"));
    // Qt's own dialog on every desktop: it speaks the program's language.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    if (!nomeSugerido.isEmpty()) d->selectFile(nomeSugerido);
    return d;
}

QString salvarArquivo(QWidget* pai, const QString& titulo, const QString& nomeSugerido, const QString& filtros,
                      QString* filtroEscolhido)
{
    const std::unique_ptr<QFileDialog> d = criaDialogoSalvar(pai, titulo, nomeSugerido, filtros);
    // A cancelled dialog leaves both the remembered folder and the caller's chosen filter
    // untouched.
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return {};
    const QString arquivo = d->selectedFiles().constFirst();
    if (filtroEscolhido) *filtroEscolhido = d->selectedNameFilter();
    lembraPasta(arquivo);
    return arquivo;
}

}  // namespace dialogos
