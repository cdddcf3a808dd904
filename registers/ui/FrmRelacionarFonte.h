#pragma once
// "Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES": the court's resource
// source (VINCODIGO_TCE) of each application link, typed in the grid or chosen with F2 in the
// court's list "01". The title panel "TCE-PE: " shows the description of the current row's
// code. Codes stay pending until "&Salvar"; "&Voltar" drops them. The logic is
// registers/Vinculos.h.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"

class DataSetGrid;
class QLabel;
class QPushButton;

namespace registros::ui {

class TFrmRelacionarFonte : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget* parent = nullptr);
    ~TFrmRelacionarFonte() override;

    ClientDataSet cdsFonte;
    listas::IndiceLista lista;  // the court's sources, when the file exists

    QLabel* pNome;       // "   Relação de Vinculos de Aplicação"
    QLabel* lblTCE;      // "TCE-PE: "
    QLabel* pDescricao;  // 17 blanks and the description of the current row's code
    DataSetGrid* grdFonte;
    QPushButton* btnSalvar;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden: the accounting system's help topic

    // "&Salvar": true when everything pending was written.
    bool salva();
    // F2 on the current row.
    void escolheCodigo();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregaLista();
    void mostraDescricao();
    bool m_aberta = false;
};

}  // namespace registros::ui
