#pragma once
// Table III ("Processo Licitatório"): the procurement processes the user keeps, edited in a
// grid over MIROVLICITPROCESSO.XML (reports/regionais/ProcessoLicitatorio.h). F2 opens the
// companies' memo of the cell; Ctrl+Del deletes the row; the down arrow on the last row (or
// Insert) adds one. "&OK" saves the file whole, "Imprimir" prints what the grid holds,
// "Fechar" closes, asking first whether to save edits not yet saved.
//
//   relatorios::Tabela_III t; t.Tag = 3;
//   TTabela_III w(t, this);      // opens (or creates) the file
//   w.executa();

#include "base/ui/JanelaModal.h"
#include "platform/dataset/ClientDataSet.h"
#include "reports/regionais/ProcessoLicitatorio.h"

class DataSetGrid;
class QPushButton;

class TTabela_III : public app::ui::JanelaModal {
    Q_OBJECT
public:
    // `caminho`: the file to edit; empty: relatorios::arquivoProcessos().
    TTabela_III(relatorios::Tabela_III& tabela, QWidget* parent = nullptr, const QString& caminho = {});
    ~TTabela_III() override;  // the grid goes before the dataset it shows

    ClientDataSet cdsDados;
    DataSetGrid* grid;
    QPushButton* btnOK;        // "&OK"
    QPushButton* BtnImprimir;  // "Imprimir"
    QPushButton* btncancelar;  // "Fechar"

    // Opens the file (FormShow); a file that cannot be read is said and the grid stays empty.
    void FormShow();
    // Saves and says "Dados Salvos !"; false when the file could not be written (said too).
    bool btnOKClick();
    void Imprime();
    // Edits the memo of the current cell in a window of its own (F2).
    void editaMemo(const QString& campo);
    // Whether the window may close: nothing unsaved, or the user chose to save or discard.
    bool podeFechar();
    void reject() override;

    // The memo editor's window while it is open (tests fill and close it).
    class QDialog* editorMemo = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    relatorios::Tabela_III& m_tabela;
    QString m_caminho;
    bool m_aberto = false;
};
