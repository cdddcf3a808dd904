#pragma once
// "Configuração do Elenco Contábil para as Contas Caixa": the account the court's general
// cash is related to (CADCLI.QUELTCAIXA: the ledger account's six digits and the entity's
// number in two), with its notes; "Help" shows a picture of how the code is made (TFrmHelp).
// "&Salvar" writes that column alone and says so.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace registros::ui {

class TFrmHelp : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);
    QLabel* imgHelp;
    QPushButton* btnFechar;
    // The picture: an account and an entity put together.
    static QPixmap figura();
};

class TFrmParamCaixa : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmParamCaixa(QWidget* parent = nullptr);
    ~TFrmParamCaixa() override;

    ClientDataSet cdsCaixa;

    QLineEdit* edCaixa;
    QLabel* lblNota1;
    QLabel* lblNota2;
    QPushButton* btnSalvar;
    QPushButton* btnHelp;
    QPushButton* btnVoltar;

    // "&Salvar": true when written ("Alteração Salva Com Sucesso!").
    bool salva();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace registros::ui
