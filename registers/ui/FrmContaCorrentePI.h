#pragma once
// "Acerta Conta Corrente para Exportar para o  SAGRES": the month each bank account is first
// sent to the court (DESCON.DT_INSERIR), edited in a grid, of one entity ("Aplicar") or of
// all of them ("00 - CONSOLIDADO"). "Alterar Todas" puts one date into every account listed;
// nothing is written before "&Salvar" (the counted save); "&Voltar" drops it. The logic is
// registers/Acertos.h.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QComboBox;
class QLabel;
class QPushButton;

namespace registros::ui {

class CampoData;

class TfrmContaCorrentePI : public app::ui::JanelaModal {
    Q_OBJECT
public:
    // Made on a fresh connection: closes the main one (the first query opens it again).
    explicit TfrmContaCorrentePI(QWidget* parent = nullptr);
    ~TfrmContaCorrentePI() override;

    ClientDataSet cdsConta;

    QComboBox* cboEnt;
    QPushButton* btnAplicar;
    CampoData* edData;
    QPushButton* btnAlterarTodas;
    QLabel* lblNota;
    DataSetGrid* grdConta;
    QPushButton* btnSalvar;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden: the accounting system's help topic

    void aplica();
    void alteraTodas();
    // "&Salvar": the number of changes not saved (0: everything written).
    int salva();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_aberta = false;
};

}  // namespace registros::ui
