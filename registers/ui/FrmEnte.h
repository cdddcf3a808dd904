#pragma once
// "Parâmetros de Configuração ...": the transfers with the chamber in the module's settings
// file MIROVPARAM.ini (base/ParametrosMirov.h): the court code of the transferring
// entity, the extra-budget revenue and expense codes, and the bidding switch (in a group
// that stays hidden). "&Salvar" writes the four keys and keeps the rest of the file.

#include "base/ui/JanelaModal.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace registros::ui {

class TFrmEnte : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget* parent = nullptr);

    // The settings file; the installation's when empty.
    QString arquivo;

    QLineEdit* edEnteTrans;
    QLineEdit* edRecExtra;
    QLineEdit* edDepExtra;
    QGroupBox* gbLicitacao;  // hidden
    QCheckBox* chkLicitacao;
    QPushButton* btnSalvar;
    QPushButton* btnVoltar;

    // "&Salvar": true when written ("Parâmetro Salvo Com Sucesso!").
    bool salva();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace registros::ui
