#pragma once
// The relationship of the extra-budget records (expense and revenue) and of the revenue
// deductions to the court's codes: the module columns COD_TCE and EXP_TCE of DESDIS and
// RECDIS and COD_TCE of RECORC_DEDUCOES, edited in a grid, one kind of record at a time.
//
//   relacionamento::Aba aba = relacionamento::Aba::Despesa;
//   ClientDataSet QRDESDIS("QRDESDIS");
//   relacionamento::configura(aba, QRDESDIS, dm->Conexao);
//   relacionamento::abre(aba, QRDESDIS);              // the opening query
//   relacionamento::filtra(aba, QRDESDIS, 2);         // "Filtrar" on entity 2 (0: every entity)
//   relacionamento::escreveCodigo(aba, QRDESDIS, "20000053");   // pending until the save
//
// The window is registers/ui/FM9.h; the court lists come from base/ListasTribunal.h.

#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"

#include <QColor>
#include <QString>

#include <optional>

namespace relacionamento {

enum class Aba { Despesa, Receita, Deducao };

// What a kind of record shows and which list relates it.
struct Definicao {
    QString dataset;       // "QRDESDIS", "QRRECDIS", "QRDEDUS"
    QString tabela;        // the table written
    QString lista;         // the court list of its codes: "03", "08", "15"
    QString aba;           // the tab's text
    QString painel;        // the title panel of the window
    QString caption;       // the window's caption once shown
    QString tituloLista;   // the picker's title
    QString topicoAjuda;   // the accounting system's help topic
    QString campoNome;     // the field the picker's status line names after the code
    QString campoCodigo;   // ... and the code it shows before it
};
const Definicao& definicao(Aba aba);

// The opening query (rows with some court account only).
QString sqlAbertura(Aba aba);
// The query "Filtrar" opens: every row of the kind, of one entity (empresa >= 1, bound) or
// of all of them (empresa < 1).
QString sqlFiltro(Aba aba, int empresa);
fb::Params parametrosFiltro(Aba aba, int empresa);
// How many extra-budget records of the kind have no court code (every entity); nothing for
// the deductions.
std::optional<int> semCodigo(Aba aba, fb::Database& db);

// Declares the fields, the table written and its key, on the database.
void configura(Aba aba, ClientDataSet& ds, fb::Database& db);
void abre(Aba aba, ClientDataSet& ds);
void filtra(Aba aba, ClientDataSet& ds, int empresa);

// One value into a field of every row listed, each row posted, nothing saved; the current
// row stays where it was.
void escreveEmTodas(ClientDataSet& ds, const QString& campo, const fb::Value& valor);
// "Marcar Todos" / "Desmarcar Todos": EXP_TCE "S" / "N" on every row, posted, not saved.
void marcaTodos(ClientDataSet& ds, bool marcar);
// Puts the code chosen in a picker into the current row's COD_TCE and posts it.
void escreveCodigo(ClientDataSet& ds, const QString& codigo);
// The picker's status line: the current row's code, " - " and its name.
QString statusDoPicker(Aba aba, const ClientDataSet& ds);

// The line the tab's title panel shows for a court code: 17 blanks, the list's code, two
// blanks and its description; empty when the list is missing or the code is not in it.
QString linhaDoCodigo(const listas::IndiceLista& lista, const QString& codTce);

// The colour of a relationship cell: #FF8080 (#FF0000 while selected) when the code is
// empty, the list is missing or the code is not in it; nothing when the cell keeps the
// grid's usual colours. With `semListaPinta` false a missing list paints only empty codes.
std::optional<QColor> corDoCodigo(const listas::IndiceLista& lista, const QString& codTce, bool selecionada, bool semListaPinta = true);

}  // namespace relacionamento
