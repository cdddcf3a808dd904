#pragma once
// The base of every window the program shows modally: it ends with a `ModalResult` (Ok 1,
// Cancel 2, ...) as the program's windows always did, whatever ends it: a button given a
// result, Esc, or the title bar's close button (Cancel).
//
//   class TFrmExemplo : public JanelaModal { ... defineResultado(btnOk, ModalResult::Ok); ... };
//   TFrmExemplo w(this);
//   if (ExibeFundo(&w) == ModalResult::Ok) ...

#include "platform/messages/Mensagens.h"

#include <QDialog>

class QAbstractButton;

namespace app::ui {

class JanelaModal : public QDialog {
    Q_OBJECT
public:
    explicit JanelaModal(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    ModalResult modalResult() const { return m_resultado; }
    // Gives the window its result; any result but None ends its modal loop and hides it.
    void setModalResult(ModalResult r);
    // A click on the button ends the window with that result.
    void defineResultado(QAbstractButton* botao, ModalResult r);

    // Shows the window modally and returns how it ended (never None: a window that was
    // hidden without a result ended as Cancel).
    ModalResult executa();
    int exec() override;

    void done(int r) override;
    void accept() override;   // Ok
    void reject() override;   // Cancel (Esc, the close button)

    // Centres the window on the screen its parent (or the main window) is on.
    void centraNaTela();

private:
    ModalResult m_resultado = ModalResult::None;
};

// The result a plain dialog ended with, as a ModalResult (Accepted is Ok, anything else
// that is not already a result is Cancel).
ModalResult resultadoDe(const QDialog& d, int retornoExec);

}  // namespace app::ui
