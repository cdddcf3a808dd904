#pragma once
// The twin registers of the political agents who order the expenses of each budget unit
// ("Cadastro de Ordenador de Despesa", QUELT_ORDENADOR, dm->cdsORDENADOR) and who manage it
// ("Cadastro de Gestores por Unidade Orçamentária ", QUELT_GESTOR, dm->cdsGESTOR), each row
// for a period. One window for both, without tabs: the record area above the list. The
// main window's side bar ("Ordenadores por Unidade", "Gestores por Unidade") opens them over
// the backdrop.
//
// The agent and the unit are typed by code (the unit by its first characters) or chosen in
// the look-ups; "&Ok" requires both. The all-units button gives the agent and the period of
// the record to every budget unit, in one transaction; "&Excluir Todos" empties the table.

#include "registers/UnidadePorPeriodo.h"
#include "registers/ui/JanelaCadastro.h"

class QLabel;
class QLineEdit;

namespace registros::ui {

class CampoData;

class TFrmAgPoliticoPorUnidade : public JanelaCadastro {
    Q_OBJECT
public:
    ~TFrmAgPoliticoPorUnidade() override;

    const porunidade::Gemeo& gemeo() const { return m_gemeo; }

    // The record area.
    QLineEdit* edCodigoAg;       // "Selecione o Agente Político:" (CODIGO_AG)
    QPushButton* btnPesqAgente;  // the agent look-up
    QLineEdit* edCPF;            // the agent's CPF and name, shown
    QLineEdit* edNome;
    QLineEdit* edUnidade;        // "Selecione a Unidade Orçamentária:" (UNIDADE, 5 typed)
    QPushButton* btnPesqUnidade; // the unit look-up
    QLineEdit* edNomeUnidade;    // the unit's name, shown
    CampoData* edDtIni;          // "Data Início:"
    CampoData* edDtFim;          // "Data Final:"
    QPushButton* btnTodasUnidades;
    QLabel* lblAviso;            // the red warning on periods
    QLabel* lblLista;            // over the list
    QPushButton* btnExcluirTodos;

    // The look-ups' buttons, the same agent for every unit, and "&Excluir Todos".
    void btnPesqAgenteClick();
    void btnPesqUnidadeClick();
    void btnTodasUnidadesClick();
    void btnExcluirTodosClick();

protected:
    TFrmAgPoliticoPorUnidade(const porunidade::Gemeo& gemeo, ClientDataSet* registro, const QString& icone, QWidget* parent);

    QWidget* primeiroCampo() const override;
    bool confere() override;
    void exclui() override;
    void entradaDeixada(QWidget* entrada) override;

private:
    void buscaAgente();
    void buscaUnidade();
    // Sets fields of the record being edited and shows them.
    void poe(const QList<QPair<QString, fb::Value>>& valores);

    const porunidade::Gemeo& m_gemeo;
};

// "Ordenadores por Unidade".
class TFrmAgPoliticoOrdenador : public TFrmAgPoliticoPorUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget* parent = nullptr);
    ~TFrmAgPoliticoOrdenador() override;
};

// "Gestores por Unidade".
class TFrmAgPoliticoGestorUnidade : public TFrmAgPoliticoPorUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget* parent = nullptr);
    ~TFrmAgPoliticoGestorUnidade() override;
};

}  // namespace registros::ui

// The windows while they exist.
extern registros::ui::TFrmAgPoliticoOrdenador* FrmAgPoliticoOrdenador;
extern registros::ui::TFrmAgPoliticoGestorUnidade* FrmAgPoliticoGestorUnidade;
