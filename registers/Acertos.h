#pragma once
// The repairs of the month a register row is first sent to the court: each row of the
// registers the court's files send once carries DT_INSERIR, and the generation sends it in
// the reference month holding that date. Moving the date to the first day of another month
// sends the row again, in that month.
//
//   acertos::executa(db, acertos::Grupo::Acao, "03.2016", "2001")     // DT_INSERIR = 01.03.2016
//   acertos::mensagem(acertos::Grupo::Acao, resultado)                  // what the window tells
//
// Every typed entry is bound, never pasted into the statement; the check and the update
// compare it as the column's type (a ficha that is not a whole number is not found), run in
// one transaction, and an update that changes no row is the not-found case.
//
// The bank accounts (DESCON) are repaired in a grid: configuraConta, abreConta,
// alteraTodas, then the counted save. The windows are registers/ui/FrmAcerto.h and
// registers/ui/FrmContaCorrentePI.h.

#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace acertos {

// The six groups of the repair window, in the order of its tabs.
enum class Grupo { Acao, Unidade, Programa, Dotacao, Vinculo, Receita };
inline constexpr Grupo kGrupos[] = {Grupo::Acao, Grupo::Unidade, Grupo::Programa, Grupo::Dotacao, Grupo::Vinculo, Grupo::Receita};

struct Definicao {
    QString nome;           // short name for the widgets' names: "Acao", "Unidade" ...
    QString aba;            // the tab: "   ORÇAMENTO   ", "   VINCULOS   ", "   RECEITAS   "
    QString titulo;         // the group's caption
    QString rotulo;         // the entry's label
    QString semEntrada;     // message for an empty entry
    QString naoEncontrado;  // box for a row that is not there
    QString sqlVerifica;    // the check; %1 is where the entry is bound
    QString sqlAtualiza;    // the update: the date, then the entry (%1), bound
    bool numero = false;    // the entry is a whole number (a ficha)
    // The look-up: its caption, base query, condition and the column copied into the entry.
    QString consulta;
    QString filtro;
    QString campo;
    QString coluna;
};
const Definicao& definicao(Grupo g);

// The references offered: "01.yyyy" to "12.yyyy".
QStringList referencias(const QString& ano);
// The first day of a reference "MM.yyyy"; invalid when it is not one.
QDate dataDaReferencia(const QString& referencia);

enum class Resultado { SemReferencia, SemEntrada, NaoEncontrado, Efetuado, Erro };

// "Executar" of a group: the reference, the entry, the row, then DT_INSERIR of the rows
// found set to the first day of the reference, committed. Nothing changes unless Efetuado.
Resultado executa(fb::Database& db, Grupo g, const QString& referencia, const QString& entrada);
// The hidden "Colocar todas as Contas na Referência": every bank account and every account
// of the chart to the reference, in one transaction.
Resultado colocaTodasContas(fb::Database& db, const QString& referencia);

// What the window tells after "Executar", and the title of its box.
QString mensagem(Grupo g, Resultado r);
QString tituloMensagem(Resultado r);
inline const QString kTituloAtencao = QStringLiteral("ATENÇÃO");

// ---- The look-up (TfrmCosulta) ----------------------------------------------------------

// The look-up's query: the base query alone for an empty text, else the base query, the
// condition and a bound "%TEXT%" in upper case.
QString sqlConsulta(const QString& filtro, const QString& campo, const QString& texto);
fb::Params parametrosConsulta(const QString& texto);

// Sizing the look-up's grid: each column as wide as its title and an "A", the spare width
// shared out by the columns' field sizes (equal shares when no column has a size), the grid
// then centred in the window.
struct ColunaConsulta {
    int larguraTitulo = 0;  // the text width of the title followed by "A"
    int tamanho = 0;        // the size of the column's field (0 for numbers and dates)
};
struct MedidasConsulta {
    int larguraCliente = 0;  // the grid's client width
    int larguraGrade = 0;    // the grid's width
    int larguraJanela = 0;   // the window's width
    int larguraSeisA = 0;    // the text width of "AAAAAA"
    int larguraDoisA = 0;    // the text width of "AA"
    bool linhas = true;      // the grid draws column lines
    bool indicador = false;  // the grid shows the row indicator
};
struct DimensoesConsulta {
    QList<int> larguras;
    int larguraGrade = 0;
    int esquerda = 0;
};
DimensoesConsulta DimensionarGrid(const QList<ColunaConsulta>& colunas, const MedidasConsulta& m);

// ---- Bank accounts (TfrmContaCorrentePI) ------------------------------------------------

// Declares cdsConta's fields: only DT_INSERIR is written, by CONTA; no row can be added or
// removed.
void configuraConta(ClientDataSet& ds, fb::Database& db);
// The bank accounts of an entity (empresa >= 1, bound) or of all of them.
QString sqlConta(int empresa);
void abreConta(ClientDataSet& ds, int empresa);
// "Alterar Todas": the date into every row listed, posted, pending until the save.
void alteraTodas(ClientDataSet& ds, const QDate& data);

}  // namespace acertos
