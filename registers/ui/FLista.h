#pragma once
// The pickers of the court's code lists.
//
// TFLista ("LISTA") shows one list (base/ListasTribunal.h) and gives the row chosen. The
// caller sets the list type, the title panel and the status line, shows it over the backdrop
// and, after "&OK", reads CODIGO of the current row of cdsDados:
//
//   registros::ui::TFLista f(this);
//   f.LISTA = "03";
//   f.pNome->setText("Código da Despesa Extra");
//   f.lblStatus->setText(codlo + " - " + nome);
//   if (ExibeFundo(&f) == ModalResult::Ok && f.temEscolha()) codigo = f.cdsDados.text("CODIGO");
//
// The search runs when the window is shown, on "Pesquisa", on Enter in either entry and on
// every change of the code; it reads the list file again each time. In the budget-revenue
// list a synthetic row cannot be taken: the window does not close while one is current.
//
// TFLFonte ("SAGRES - Fonte de Recurso") shows the resource sources (its caller writes
// lblFONTE and reads CODIGO of cdsXML).

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"

class DataSetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace registros::ui {

class TFLista : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFLista(QWidget* parent = nullptr);
    ~TFLista() override;

    // The list type: "15" or "11" (budget revenue), "08", "03", "01".
    QString LISTA;
    // The table-definitions folder the lists are read from; RetornaCaminho("TD") when empty.
    QString pasta;

    ClientDataSet cdsDados;

    QLabel* pNome;      // the title panel
    QLabel* lblStatus;  // the caller's current row, on yellow
    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
    QPushButton* btnPesquisa;
    DataSetGrid* grdDados;
    QPushButton* btnOk;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden: how to bring the list up to date

    // A row is current in a list that holds rows: what "&OK" gives.
    bool temEscolha() const;
    // Runs the search.
    void pesquisa();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString pastaDasListas() const;
    bool m_avisouAusente = false;
};

class TFLFonte : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFLFonte(QWidget* parent = nullptr);
    ~TFLFonte() override;

    QString pasta;  // RetornaCaminho("TD") when empty
    ClientDataSet cdsXML;
    QLabel* lblFONTE;
    DataSetGrid* grdXML;
    QPushButton* btnOk;
    QPushButton* btnVoltar;
    QLabel* lblRegistros;  // "N Registro Encontrados"

    bool temEscolha() const;
    // Loads the sources (writing the default list first when the file is missing).
    void carrega();

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace registros::ui
