#pragma once
// "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes": the code of a
// budget unit the court's consistency report names, and "Imprimir", which shows in the
// preview the unit's commitments whose entity carries another court code
// (registers/RelatorioUnidade.h). "Sair" closes.

#include "base/ui/JanelaModal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace registros::ui {

class TfrmRelUnidade : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TfrmRelUnidade(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* Label1;
    QLineEdit* edUO;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    // "Imprimir": true when the report was shown.
    bool imprime();
};

}  // namespace registros::ui
