#pragma once
// "Acerta Informações Gerais para Importação": moves the month a register row is first sent
// to the court. Six groups on three tabs (actions, units, programmes, allocations; application
// links; revenue records), each an entry with its look-up (TfrmCosulta), a reference
// "MM.yyyy" of the working year and "Executar". The logic is registers/Acertos.h.

#include "base/ui/JanelaModal.h"
#include "registers/Acertos.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace registros::ui {

class TfrmAcerto : public app::ui::JanelaModal {
    Q_OBJECT
public:
    struct Grupo {
        acertos::Grupo tipo;
        QGroupBox* caixa = nullptr;
        QLineEdit* edEntrada = nullptr;
        QPushButton* btnConsulta = nullptr;
        QComboBox* cbReferencia = nullptr;
        QPushButton* btnExecutar = nullptr;
    };

    explicit TfrmAcerto(QWidget* parent = nullptr);

    QTabWidget* pgcAcerto;
    QPushButton* btnVoltar;
    QPushButton* btnTodasContas;  // hidden: "Colocar todas as Contas na Referência"
    QPushButton* btnAjuda;        // hidden: the accounting system's help topic

    Grupo& grupo(acertos::Grupo g) { return m_grupos[static_cast<size_t>(g)]; }

    // "Executar" of a group.
    acertos::Resultado executa(acertos::Grupo g);
    // The look-up button of a group.
    void consulta(acertos::Grupo g);
    void colocaTodasContas();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* montaGrupo(Grupo& g, QWidget* pai);
    void avisa(acertos::Grupo g, acertos::Resultado r);
    std::array<Grupo, 6> m_grupos;
};

}  // namespace registros::ui
