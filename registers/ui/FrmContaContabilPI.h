#pragma once
// "Acerta Elenco Contábil para Exportar para o  SAGRES": the first-sending date of each account
// of the accounting system's own chart (CONPLA_QORN.DT_INSERIR), in a grid (red while empty).
// "Filtrar" (or Enter in the account) lists the accounts beginning with the one typed and
// dated after the date given; "Alterar Todas" gives the date chosen to every listed account;
// "Corrigir Datas" dates every account up to 31 January of the working year on 1 January, at
// once; "&Salvar" writes what is pending (the counted save), "&Voltar" drops it. The logic is
// registers/Reparos.h.

#include "registers/ui/JanelaAcerto.h"

class QLineEdit;

namespace registros::ui {

class CampoData;

class TfrmContaContabilPI : public JanelaAcerto {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(QWidget* parent = nullptr);

    ClientDataSet& cdsConta = cds;
    DataSetGrid*& grdConta = grade;

    QLineEdit* edConta;
    CampoData* edDataFiltro;
    QPushButton* btnFiltrar;
    CampoData* edData;
    QPushButton* btnAlterarTodas;
    QPushButton* btnCorrigir;

    void filtra();
    void alteraTodas();
    void corrigeDatas();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace registros::ui
