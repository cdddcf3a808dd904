#pragma once
// The CPF entry of the registers. Leaving it with Enter, Down or Up checks the CPF typed
// (punctuation allowed, funcoes::CpfDigitadoValido): an invalid one shows the window's
// message and the key is dropped, so the focus stays. A click elsewhere does not check it,
// nor does the save; an empty entry is left to the save's required-field check.
//
//   auto* edCPF = new CampoCpf(QStringLiteral("CPF do Agente Político Inválido!"), this);

#include <QLineEdit>

namespace registros::ui {

class CampoCpf : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCpf(QString mensagemInvalido, QWidget* parent = nullptr);

    const QString& mensagemInvalido() const { return m_mensagem; }
    // Empty, or a valid CPF.
    bool valido() const;
    // When the CPF is invalid: the message and false (the focus stays).
    bool confere();

    // Enter, Down and Up: the keys that leave the entry and check it.
    static bool teclaDeSaida(int tecla);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_mensagem;
};

}  // namespace registros::ui
