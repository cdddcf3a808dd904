#pragma once
// "Acerta de Forncedores para o  SAGRES": moves suppliers to another reference of sending.
// The grid lists SAGRES_FORNECEDOR with its reference REF (chosen in a drop-down of the
// working year's twelve references; red while empty); "Filtrar" (or Enter in a box) lists
// the suppliers with a reference whose name and document contain what was typed; "Alterar
// Todas" gives the reference chosen below to every listed supplier; "&Salvar" writes what is
// pending (the counted save), "&Voltar" drops it. The logic is registers/Reparos.h.

#include "registers/ui/JanelaAcerto.h"

class QComboBox;
class QLineEdit;

namespace registros::ui {

class TfrmAcertaFornecedorPI : public JanelaAcerto {
    Q_OBJECT
public:
    explicit TfrmAcertaFornecedorPI(QWidget* parent = nullptr);

    ClientDataSet& cdsFOR = cds;
    DataSetGrid*& grdFOR = grade;

    QLabel* Label1;
    QLineEdit* edNome;
    QLineEdit* edCPFCNPJ;
    QPushButton* btnFiltrar;
    QComboBox* cbRef;
    QPushButton* btnAlterarTodas;

    void filtra();
    void alteraTodas();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace registros::ui
