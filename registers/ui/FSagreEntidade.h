#pragma once
// "Relacionamento das Entidades Contábeis (QORN - SAGRES)": the court's code of the managing
// unit of each accounting entity (TABEMPRESA.CODAUDESP), typed in the grid. A row is written
// as soon as it is posted (left, or Enter), and "&OK" writes what is pending: the entity's
// lock dates are lifted and put back around the write, all in one transaction (see
// vinculos::gravaEntidades). A failure is told and the code stays pending.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QLabel;
class QPushButton;

namespace registros::ui {

class TFSagreEntidade : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);
    ~TFSagreEntidade() override;

    ClientDataSet cdsEntidade;

    QLabel* pTitulo;
    QLabel* lblNota;  // the blue note: who sends on their own
    DataSetGrid* grdEntidade;
    QPushButton* btnOk;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden: the accounting system's help topic

    // "&OK": true when everything pending was written.
    bool ok();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void estadoMudou();
    ClientDataSet::State m_estado = ClientDataSet::State::Inactive;
    bool m_gravando = false;
    bool m_aberta = false;
};

}  // namespace registros::ui
