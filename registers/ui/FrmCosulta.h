#pragma once
// "Cosulta ...": the look-up of the repair window. Its opener sets the caption, the base
// query `filtro` and the condition `campo` (" where UPPER(X) LIKE "); showing it and
// "Pesquisar" list the base query's rows, only those holding the text typed (in upper case)
// when there is one. "&OK" (or a double click) ends it with the row chosen in cdsConsulta;
// "&Voltar" ends it without. The grid's columns are sized by acertos::DimensionarGrid after
// every search and resize.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QLineEdit;
class QPushButton;

namespace registros::ui {

class TfrmCosulta : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TfrmCosulta(QWidget* parent = nullptr);
    ~TfrmCosulta() override;

    QString filtro;
    QString campo;
    ClientDataSet cdsConsulta;

    QLineEdit* ED;
    QPushButton* btnPesquisar;
    DataSetGrid* grdConsulta;
    QPushButton* btnOk;
    QPushButton* btnVoltar;

    // The search; false when the database refused it (told to the user).
    bool pesquisa();
    void DimensionarGrid();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace registros::ui
