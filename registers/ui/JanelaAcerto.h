#pragma once
// What the repair windows of a grid have alike (the suppliers' reference, the chart's
// first-sending dates): a client dataset edited in a grid whose cell of the repaired field is
// red while empty, a group under it that gives one value to every listed row ("Alterar
// Todas"), a note, "&Salvar" (the counted save) and "&Voltar" (drops what is pending), and a
// hidden help button. The window adds its filters above the grid and its group.
//
//   class TfrmExemplo : public JanelaAcerto {
//       TfrmExemplo(QWidget* p) : JanelaAcerto("cdsX", "Caption", p) {
//           ... configura(cds) ...; pintaVazio("DT_INSERIR");
//           monta(filtros, grupoAlterar, "Nota ...");
//       }
//   };

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QLabel;
class QLayout;
class QPushButton;

namespace registros::ui {

class JanelaAcerto : public app::ui::JanelaModal {
    Q_OBJECT
public:
    // Closes the main connection (the first query opens it again).
    JanelaAcerto(const QString& dataset, const QString& caption, QWidget* parent);
    ~JanelaAcerto() override;

    ClientDataSet cds;

    DataSetGrid* grade;
    QLabel* lblNota;
    QPushButton* btnSalvar;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden

    // "&Salvar": true when everything pending was written.
    bool salva();
    void done(int r) override;

protected:
    // An empty value of the field paints its cell #FF8080.
    void pintaVazio(const QString& campo);
    // Lays the window out: `topo` above the grid, `grupo` and the note beside the buttons.
    void monta(QLayout* topo, QWidget* grupo, const QString& nota);
};

}  // namespace registros::ui
