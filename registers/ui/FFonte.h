#pragma once
// "(QORN - SAGRES) Fonte de Recurso": the court's code of each resource source
// (FONCODIGO.FONCODIGOTCE), typed in the grid or chosen with F2 in the court's list of
// sources (TFLFonte). "&OK" writes what is pending and says so; "&Voltar" drops it.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QLabel;
class QPushButton;

namespace registros::ui {

class TFFonte : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFFonte(QWidget* parent = nullptr);
    ~TFFonte() override;

    ClientDataSet cdsFonte;

    QLabel* pTitulo;
    DataSetGrid* grdFonte;
    QLabel* lblF2;
    QLabel* lblNota;
    QPushButton* btnOk;
    QPushButton* btnVoltar;

    // F2 on the current row: the court's code chosen in the list, pending.
    void escolheCodigo();
    // "&OK": true when everything pending was written ("Alteração Salva Com Sucesso!").
    bool salva();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace registros::ui
