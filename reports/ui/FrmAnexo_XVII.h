#pragma once
// Annex XVII's dialog: whether write-offs are processed (" Processar: " "Só Inscrição" or
// "Inscrição e Baixa", the latter chosen at start) and the print button, which shows the
// report and closes the dialog; "Fechar" closes it.
//
//   relatorios::AnexoXVII anexo;  anexo.DTAINICIO = ...; anexo.DTAFIM = ...;
//   TFrmAnexo_XVII w(anexo, this);
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "reports/anexos/AnexosListagem.h"

class QButtonGroup;
class QPushButton;

class TFrmAnexo_XVII : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmAnexo_XVII(relatorios::AnexoXVII& anexo, QWidget* parent = nullptr);

    QButtonGroup* RadioGroup1;  // 0 "Só Inscrição", 1 "Inscrição e Baixa"
    QPushButton* BitImprimir;   // "Imprimir"
    QPushButton* BitFechar;     // "Fechar"

    // Runs the report with the choice, shows it and closes the dialog (also when it fails).
    void BitImprimirClick();

private:
    relatorios::AnexoXVII& m_anexo;
};
