#pragma once
// Annex I's dialog: the kind of balance sheet ("Financeiro - Orçamentário", "Financeiro -
// Função", "Financeiro - Grupo Econ.") and the print button that shows it in the preview.
// The user may print one kind after another; "Sair" (or Esc) closes it.
//
//   relatorios::AnexoI anexo;  anexo.DTAINICIO = ...; anexo.DTAFIM = ...; anexo.Tag = 3;
//   TFrmAnexo_I w(anexo, this);
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "reports/anexos/AnexoI.h"

class QButtonGroup;
class QPushButton;

class TFrmAnexo_I : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmAnexo_I(relatorios::AnexoI& anexo, QWidget* parent = nullptr);

    relatorios::AnexoI& anexo() { return m_anexo; }

    QButtonGroup* rd;        // the three kinds, ids 0..2 in the order of anexos::TipoBalancete
    QPushButton* btnprint;   // "Imprimir"
    QPushButton* btnSair;    // "Sair"

    // Runs the chosen kind and shows it.
    void btnprintClick();

private:
    relatorios::AnexoI& m_anexo;
};
