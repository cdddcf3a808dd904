#pragma once
// The cover letter's dialog: the letter's number, date and addressee, the letterhead choice,
// and the print button that shows the letter in the preview.
//
//   relatorios::Oficio oficio;  oficio.Tag = 3;
//   TFrmAnexo_Oficio w(oficio, this);
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "reports/Oficio.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmAnexo_Oficio : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmAnexo_Oficio(relatorios::Oficio& oficio, QWidget* parent = nullptr);

    relatorios::Oficio& oficio() { return m_oficio; }

    QLineEdit* Edit2;          // "Nº do Ofício"
    QLineEdit* MaskEdit1;      // "Data", dd/mm/aaaa
    QPlainTextEdit* Memo1;     // the addressee's lines
    QCheckBox* CheckBox1;      // "Imprimir em Papel Timbrado"
    QPushButton* BitBtn1;      // "&Imprimir"
    QPushButton* btnFechar;

    // Hands the dialog's choices to the letter and shows it. A date that is not one is
    // reported and nothing prints.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    relatorios::Oficio& m_oficio;
};
