#pragma once
// The bank statement's dialog ("Extrato Bancário"): the period (preset from the annex
// menu's date edits as they show), one account or the accounts of one bank, the order and
// the three choices, and "&Imprimir", which shows the statement in the preview. The bank
// look-up ("Cadastro de Bancos") lists BANCOS by code.
//
//   relatorios::Extrato r;  r.DTAINICIO = ...; r.DTAFIM = ...;
//   TFrmextrato w(r, dm->Conexao, this);
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "platform/db/Firebird.h"
#include "reports/anexos/Extrato.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace registros::ui {
class CampoData;
}

// The bank look-up: a read-only grid of BANCOS (BANCO, SIGLA, NOME, DTINIC, CONVENIO) by
// code; "&OK" or a double click gives the row chosen.
class TFRMBancos : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFRMBancos(fb::Database& db, QWidget* parent = nullptr);

    QTableWidget* grid;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    // Reads the banks again (as each showing does).
    void carrega();
    // The code of the row chosen; empty when none.
    QString Banco() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    fb::Database& m_db;
};

class TFrmextrato : public app::ui::JanelaModal {
    Q_OBJECT
public:
    TFrmextrato(relatorios::Extrato& extrato, fb::Database& db, QWidget* parent = nullptr);

    registros::ui::CampoData* DataInicial;
    registros::ui::CampoData* DataFinal;
    QRadioButton* checkconta;
    QRadioButton* checkbanco;
    QWidget* painelconta;
    QWidget* painelbanco;
    QLineEdit* editconta;
    QLineEdit* editbanco;
    QPushButton* btnconsulta;
    QPushButton* btnconsultabancos;
    QComboBox* chordem;
    QCheckBox* chpage;
    QCheckBox* CHCAIXA;
    QCheckBox* checkdesconto;
    QPushButton* BitBtn1;
    QPushButton* btnFechar;

    // The report as the controls set it.
    void aplicaEscolhas();
    // "&Imprimir": the checks, then the preview (or the message of an empty statement).
    bool BitBtn1Click();
    // Leaving the bank edit with a code that is not registered: the question, then the look-up.
    void editbancoExit();
    void btnconsultabancosClick();
    // The account look-up (also F1 in the account edit, and leaving it with an account that is
    // not registered).
    void btnconsultaClick();
    void editcontaExit();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void escolheTipo(bool porBanco);

    relatorios::Extrato& m_extrato;
    fb::Database& m_db;
    QString m_bancoConferido;  // the bank code last checked on leaving its edit
};
