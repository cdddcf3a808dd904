#pragma once
// The text editor that opens the generated files: the user picks the program and saves it to
// QORN.INI (app/EditorTexto.h).
//
//   TfrmCaminhoNotas w(this);
//   ExibeFundo(&w);

#include "base/ui/JanelaModal.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QFileDialog;

namespace app::ui {

class TfrmCaminhoNotas : public JanelaModal {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* edCaminho;
    QToolButton* btnProcurar;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;  // closes without saving

    // The file dialog the browse button runs: the folders and the files one may run (programs
    // without an extension among them).
    QFileDialog* criaDialogoArquivo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void btnProcurarClick();
    void btnSalvarClick();
};

}  // namespace app::ui
