#pragma once
// What every grid window of the relationships does alike (the application links, the
// extra-budget records, the deductions, the repairs):
//
//   - F2 on a row opens the code picker (TFLista) on the row's list; "&OK" with a list that
//     holds rows puts the chosen CODIGO into the row's relationship column and posts it.
//     Nothing reaches the database before the window's "&Salvar".
//   - The relationship cell is #FF8080 (#FF0000 while selected) when its code is empty, is
//     not in its list, or the list file is missing (relacionamento::corDoCodigo).
//   - "&Voltar" drops what is pending and closes the datasets.
//
//   EscolhaNaLista e{"03", "Código da Despesa Extra", codlo + " - " + nome};
//   if (escolheNaLista(this, QRDESDIS, "COD_TCE", e)) ...
//   pintaCodigos(grdDespesa, "COD_TCE", [this] { return &m_listaDespesa; });

#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"

#include <QList>
#include <QString>

#include <functional>

class DataSetGrid;
class QComboBox;
class QWidget;

namespace registros::ui {

class TFLista;

struct EscolhaNaLista {
    QString lista;        // the list type
    QString titulo;       // the picker's title panel
    QString status;       // its status line: the row's code, " - " and name
    QString codigoFixo;   // a code typed and locked in the picker ("9"), or empty
    QString pasta;        // the lists' folder; RetornaCaminho("TD") when empty
};

// Opens the picker over the backdrop. True when a code was written into `campo` of the
// current row (posted, pending).
bool escolheNaLista(QWidget* pai, ClientDataSet& ds, const QString& campo, const EscolhaNaLista& escolha);

// How a test or another window sees the picker before it is shown (nullptr: nobody).
using PreparaLista = std::function<void(TFLista&)>;
void defineAoAbrirLista(PreparaLista prepara);

// Paints the relationship column of a grid by the list `lista` gives at paint time (see
// relacionamento::corDoCodigo for `semListaPinta`).
void pintaCodigos(DataSetGrid* grade, const QString& campo, std::function<const listas::IndiceLista*()> lista, bool semListaPinta = true);

// Fills an entity box: "00 - CONSOLIDADO" (0), then each entity of the data module's entity
// dataset as its two-digit number, " - " and name, the number kept as the item's data; the
// first item chosen.
void preencheEntidades(QComboBox* combo);

// Grid "&Voltar": the row being edited cancelled, every pending change dropped, the datasets
// closed.
void descartaGrade(const QList<ClientDataSet*>& conjuntos);

}  // namespace registros::ui
