#pragma once
// "Relacionamento das Tabelas": the court's codes of the extra-budget expense and revenue
// records and of the revenue deductions, edited in a grid, one kind of record per opening.
// The main window opens it three ways (app/ui/JanelasDoPrograma.cpp):
//
//   TFM9.DespesaExtra   the expense tab, over the backdrop
//   TFM9.ReceitaExtra   the revenue tab, over the backdrop
//   TFM9.Deducao        the deductions tab, plainly modal, without the mark panel
//
// Each tab: a title panel with the current row's court code and its description, "Marcar
// Todos" / "Desmarcar Todos" (expense and revenue), the grid (the send mark "TCE" as a check
// box and the court code editable; F2 picks the code from the court's list) and a pop-up
// menu that marks or unmarks every row and saves. "Filtrar" lists the records of the entity
// chosen (every record with "00 - CONSOLIDADO"). "&Salvar" writes what is pending; "&Voltar"
// drops it. The logic is registers/Relacionamento.h.

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"
#include "registers/Relacionamento.h"

#include <array>

class DataSetGrid;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace registros::ui {

class TFM9 : public app::ui::JanelaModal {
    Q_OBJECT
public:
    // One tab of a kind of record.
    struct Pagina {
        relacionamento::Aba tipo;
        ClientDataSet* ds = nullptr;
        QWidget* pagina = nullptr;
        QLabel* lblCodigo = nullptr;  // 17 blanks, the code, two blanks, its description
        QWidget* pnlMarca = nullptr;
        QPushButton* btnMarcar = nullptr;
        QPushButton* btnDesmarcar = nullptr;
        DataSetGrid* grade = nullptr;
        QMenu* menu = nullptr;
        QAction* acMarcar = nullptr;
        QAction* acDesmarcar = nullptr;
        listas::IndiceLista lista;
    };

    // Made showing one tab; closes the main connection (the first query opens it again).
    TFM9(relacionamento::Aba visivel, QWidget* parent = nullptr);
    ~TFM9() override;

    ClientDataSet QRDESDIS;
    ClientDataSet QRRECDIS;
    ClientDataSet QRDEDUS;

    QLabel* pNome;
    QComboBox* cboEnt;
    QPushButton* btnFiltrar;
    QTabWidget* pgcPrincipal;
    QPushButton* btnSalvar;
    QPushButton* btnVoltar;
    QPushButton* btnAjuda;  // hidden: the accounting system's help topic of the tab

    Pagina& aba(relacionamento::Aba tipo);
    relacionamento::Aba abaVisivel() const { return m_visivel; }

    // "&Salvar": true when everything pending was written.
    bool salva();
    // "Filtrar".
    void filtra();
    // F2 on the visible tab's current row.
    void escolheCodigo();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaAba(Pagina& a);
    void abre();
    void conta(Pagina& a);
    void mostraCodigo(Pagina& a);
    void marca(Pagina& a, bool marcar, bool salvar);

    relacionamento::Aba m_visivel;
    std::array<Pagina, 3> m_abas;
    bool m_aberta = false;
};

// The three openings of the main window.
TFM9* criaFM9(relacionamento::Aba aba, QWidget* pai);

}  // namespace registros::ui
