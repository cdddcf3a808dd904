#pragma once
// "Cadastro do Técnico Responsável pelo Envio": the technicians responsible for the sending
// (QUELT_RESPOSANVEL, dm->cdsRESPO), one at a time in the tab " Cadastro ", the list and its
// search in " Visualizar ". The main window's side bar ("Técnico Resp. Envio") opens it over
// the backdrop.

#include "registers/ui/JanelaCadastro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace registros::ui {

class CampoCpf;

class TFrmTecnicoResponsavel : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmTecnicoResponsavel(QWidget* parent = nullptr);
    ~TFrmTecnicoResponsavel() override;

    QTabWidget* pgcTecnico;
    QWidget* tsCadastro;
    QWidget* tsVisualizar;
    // The record area, in the order of the entry keys.
    QLineEdit* edCodigo;
    CampoCpf* edCPF;       // 11 digits
    QLineEdit* edCRC;
    QComboBox* cbTipo;     // "Tipo de Técnico:"
    QLineEdit* edNome;
    QLineEdit* edCNPJ;
    QLineEdit* edRazao;
    QLineEdit* edDDD;
    QLineEdit* edFone;
    QLineEdit* edCelular;
    QLineEdit* edEmail;
    QLineEdit* edEndereco;
    QLineEdit* edNumero;
    QLineEdit* edComplemento;
    QLineEdit* edBairro;
    QLineEdit* edCEP;
    QLineEdit* edCidade;
    QLineEdit* edUF;
    QCheckBox* chkDesativar;  // "Desativar esse Responsável"

protected:
    QWidget* primeiroCampo() const override;
    bool confere() override;
    void exclui() override;
};

}  // namespace registros::ui

// The window while it exists.
extern registros::ui::TFrmTecnicoResponsavel* FrmTecnicoResponsavel;
