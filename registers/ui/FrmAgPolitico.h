#pragma once
// "Cadastro de Agente Político": the political agents (QUELT_AGENTEPOLITICO, dm->cdsAGENTE),
// one at a time in the tab " Cadastro ", the list and its search in " Visualizar ". The main
// window's side bar ("Agentes Políticos") opens it over the backdrop.

#include "registers/ui/JanelaCadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace registros::ui {

class CampoCpf;
class CampoData;

class TFrmAgPolitico : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFrmAgPolitico(QWidget* parent = nullptr);
    ~TFrmAgPolitico() override;

    QTabWidget* pgcAgente;
    QWidget* tsCadastro;
    QWidget* tsVisualizar;
    // The record area, in the order of the entry keys.
    QLineEdit* edCodigo;  // not reachable with the tab key
    CampoData* edData;
    CampoCpf* edCPF;
    QLineEdit* edRG;
    QLineEdit* edOrgao;
    QLineEdit* edNome;
    QLineEdit* edCidade;
    QLineEdit* edUF;
    QLineEdit* edEmail;
    QComboBox* cbTipo;
    QLabel* lblAviso;  // the red note on the registration date

protected:
    QWidget* primeiroCampo() const override;
    bool confere() override;
    void exclui() override;
};

}  // namespace registros::ui

// The window while it exists.
extern registros::ui::TFrmAgPolitico* FrmAgPolitico;
