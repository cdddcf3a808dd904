#pragma once
// The dialogs of the regional menu's Tables I and II and of its monthly annex: a note on what
// the report holds, and the print button that shows it in the preview.
//
//   relatorios::Tabela_I t; t.Tag = 3;
//   TTabela w(t, this);       // "Tabela I", or "Tabela II" for a relatorios::Tabela_II
//   w.executa();
//
//   relatorios::AnexoExtra a; a.Tag = 3;
//   TFRMANEXO_EXTRA e(a, this);   // the kind of commitments; closes itself after printing
//   e.executa();

#include "base/ui/JanelaModal.h"
#include "reports/regionais/Tabelas.h"

class QButtonGroup;
class QLabel;
class QPushButton;

class TTabela : public app::ui::JanelaModal {
    Q_OBJECT
public:
    TTabela(relatorios::Relatorio& tabela, QWidget* parent = nullptr);

    QLabel* lbNota;
    QPushButton* BitBtn1;  // "&Imprimir"
    QPushButton* BitBtn2;  // "Fechar"

    void BitBtn1Click();

private:
    relatorios::Relatorio& m_tabela;
};

class TFRMANEXO_EXTRA : public app::ui::JanelaModal {
    Q_OBJECT
public:
    TFRMANEXO_EXTRA(relatorios::AnexoExtra& anexo, QWidget* parent = nullptr);

    QButtonGroup* rd;        // "Orçamentários", "Extra-Orçamentários", "Restos a Pagar" (ids 0..2)
    QPushButton* BTNIMPRIME; // "Imprimir"
    QPushButton* BTNFECHAR;  // "Fechar"

    // Prints the chosen kind, then closes the window.
    void BTNIMPRIMEClick();

private:
    relatorios::AnexoExtra& m_anexo;
};
