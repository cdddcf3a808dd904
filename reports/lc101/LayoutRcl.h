#pragma once
// The printed form of the net current revenue ("RECEITA CORRENTE LÍQUIDA", Modelo 3): on Carta
// paper, portrait, the court's header with the entity (ppcli4), the municipality (ppmuni4)
// and the bimester (pperi4); block one holds the fifteen lines over the months M11 to M5,
// block two the same lines over M4 to M1, the reference month ("Mes ref."), "Total" (the
// twelve months that end with it, under "Apuracao") and "Bim Anterior" (the twelve that end
// with the previous bimester); a note under the table when the previous year could not be read.
//
//   report::Document doc = report::layout(lc101::layoutRcl(), lc101::dadosRcl(tabela, clnt1, cid));

#include "platform/report/Report.h"
#include "reports/lc101/Rcl.h"

namespace lc101 {

report::Report layoutRcl();

// The rows the form prints: NOME (without its leading blanks), NIVEL (how far it is indented),
// NEGRITO (1 on title and total lines), ID, M..M13, MES..MES13 (amounts; none on 00070),
// TOTAL and BIM_ANTERIOR; the parameters ppcli4, ppmuni4, pperi4, the month names of the
// header (M, M1 ... M13, from the first row) and Nota.
report::Data dadosRcl(const TabelaRcl& tabela, const QString& clnt1, const QString& cid);

// The note printed under the table when the previous year's months hold only their adjustments.
QString notaSemAnoAnterior(const QString& motivo);

}  // namespace lc101
