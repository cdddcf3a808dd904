#pragma once
// The court's expenditure spreadsheet: the commitments, liquidations, payments with their
// discounts and annulments of a period, for one entity or all of them, one row per event
// under the court's 32 headings, each entity introduced by a bold "ENTIDADE: " row. The run
// opens the query (no first row: "Sem Dados para Exportar..."), then fills a workbook of the
// spreadsheet layer with each row as it is read, and saves it whole.
//
//   sagres::PedidoPlanilha p;  p.referencia = "03 - Março";  p.ano = "2016";
//   if (auto r = sagres::confere(tr, p)) { ...r->mensagem... }
//   fb::Cursor c = sagres::abreDespesas(tr, p);
//   if (!c.next()) { ...nothing to export... }
//   sagres::preenchePlanilha(c, sagres::historicosPlanilha(tr), pasta, passo);   // then pasta.salvarComo(...)

#include "platform/db/Firebird.h"
#include "platform/planilha/Planilha.h"
#include "sagres/ExecucaoLei4320.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace sagres {

struct PedidoPlanilha {
    QString referencia;          // the month box's text ("03 - Março"); empty for none
    QString dataIni, dataFim;    // typed "dd/mm/yyyy"; both win over the month
    QString ano;                 // the working year (CADCLI.MEXER)
    QString empresa;             // the entity code as typed; empty: every entity
    bool somentePagamentos = false;
    bool restos = false;
};

struct RecusaPlanilha {
    QString mensagem;
    CampoLei4320 foco = CampoLei4320::Nenhum;
};

// The period and the entity, before any query: the month or both dates ("Escolha o Mês de
// Referência ou Informe um Período !"), a date that does not exist, an entity code that is
// not a whole number.
std::optional<RecusaPlanilha> confere(const PedidoPlanilha& p);
// The same, then the entity code in TABEMPRESA: what the window and mirov-cli ask before
// reading.
std::optional<RecusaPlanilha> confere(fb::Transaction& tr, const PedidoPlanilha& p);
PeriodoLei4320 periodoPlanilha(const PedidoPlanilha& p);

// The statement of the request and its bound values (the period, once per part, and the
// entity when there is one). Its columns are the sheet's, by name, with the commitment's key
// PKEMP where its history goes: the histories are read apart (historicosPlanilha).
struct ConsultaPlanilha {
    QString sql;
    fb::Params parametros;
};
ConsultaPlanilha consultaPlanilha(const PedidoPlanilha& p);

// One row of the query, by its column names.
using LinhaDespesa = fb::Row;
// The query opened, before its first row.
fb::Cursor abreDespesas(fb::Transaction& tr, const PedidoPlanilha& p);
// How many rows the query gives (the progress bar's total).
int contaDespesas(fb::Transaction& tr, const PedidoPlanilha& p);
// The commitments' histories (the first 200 characters of DESPES.PRODU, as UTF-8) by PKEMP,
// read once; a commitment without history has none.
using HistoricosPlanilha = QHash<int, QByteArray>;
HistoricosPlanilha historicosPlanilha(fb::Transaction& tr);

// The 32 headings of row 1 and their widths.
struct ColunaPlanilha {
    QString titulo;
    double largura;
};
const std::vector<ColunaPlanilha>& colunasPlanilha();
// "A", "B" ... "AF".
QString letraColuna(int coluna);

// Row 1, then the rows of an open query, written as they are read, each entity introduced by
// its row: `cursor` stands on its first row (its next() was true). `passo` after each row
// (done, the total given).
void preenchePlanilha(fb::Cursor& cursor, const HistoricosPlanilha& historicos, planilha::Pasta& pasta,
                      const std::function<void(int feitos, int total)>& passo = {}, int total = 0);

// The messages of the run.
extern const QString kSemDadosPlanilha;   // "Sem Dados para Exportar..."
extern const QString kErroTransferencia;  // "\Ocorreu erro ao executar a transferência\"
// The closing message, once: where the workbook was written and, when the desktop could not
// open it, that it could not. The workbook is already saved, so nobody is asked to save it.
QString mensagemFimPlanilha(const QString& caminho, bool aberta);

// The name the save dialog offers: "Planilha TCE 01-03-2016 a 31-03-2016.xlsx".
QString nomeSugeridoPlanilha(const PeriodoLei4320& periodo);

}  // namespace sagres
