#pragma once
// Folder chooser: a tree of the machine's folders; the folder chosen ends with "/".
//
//   TfrmOpenDiretorio w(this);
//   ExibeFundo(&w);
//   if (!w.DiretorioSelecionado.isEmpty()) pasta = w.DiretorioSelecionado;   // empty: "Sair"

#include "base/ui/JanelaModal.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeView;

namespace app::ui {

class TfrmOpenDiretorio : public JanelaModal {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget* parent = nullptr);

    // The folder chosen with "Selecionar", ending with "/"; empty after "Sair".
    QString DiretorioSelecionado;

    // The folder the status bar shows: the selected one, ending with "/"; empty before any.
    QString textoStatus() const;
    // Opens the tree at that folder and selects it; false when it is not a folder.
    bool selecionaPasta(const QString& caminho);

    static const QString kMsgInvalido;   // "Diretório Selecionado Não Existe ou Caminho Inválido!"
    static const QString kMsgJaExiste;   // "Diretório Já Existe!"

    QPushButton* btnNovaPasta;
    QPushButton* btnDeletarPasta;
    QPushButton* btnSelecionar;
    QPushButton* btnSair;
    QTreeView* ShellTreeView1;
    QStatusBar* StatusBar1;

private:
    void ShellTreeView1Change();
    void btnSelecionarClick();
    void btnSairClick();
    void btnNovaPastaClick();
    void btnDeletarPastaClick();
    void mostraStatus(const QString& texto);
    void abreAte(const QString& caminho);

    QFileSystemModel* m_pastas;
    QLabel* m_status;
};

}  // namespace app::ui
