#pragma once
// The printed form of Annex I: on Carta paper, portrait, the header of the court's form, the
// receipts ("RECEITA") on the left and the payments ("DESPESA") on the right, each with its
// caption column and three value columns, the two totals and the three signatures.
//
//   report::Document doc = report::layout(anexos::layoutAnexoI(b), dados);   // dados: dadosAnexoI(b) + header

#include "platform/report/Report.h"
#include "reports/anexos/CalculoAnexoI.h"

namespace anexos {

// The layout of the form for a sheet. The "R$" over the first value columns shows on the
// orçamentário sheet only (the others leave that column empty). Amounts too wide for their
// columns at the usual size (hundreds of millions) print smaller, the same size throughout.
// It prints the header's parameters of the report family: Nome, MesRef, nome1..nome3,
// cargo1..cargo3.
report::Report layoutAnexoI(const Balancete& balancete);

// What the layout prints of the sheet: one row per line of the longer side, the receipts in
// the fields R_NOME, R_V1..R_V3 and the payments in D_NOME, D_V1..D_V3 (R_NIVEL, D_NIVEL: how
// far the caption is indented, 0 for the headings; a caption too long for its column goes on
// in the rows below, R_TITULO and D_TITULO hold it whole on its first row); the parameters
// `Titulo`, `TotalReceita` and `TotalDespesa` (amounts) and `Nota` (the note of a sheet worked
// out without a month, else empty).
report::Data dadosAnexoI(const Balancete& balancete);

// The note printed under the totals of a sheet whose "Empenhos a Pagar" lines could not be
// worked out for lack of a reference month.
QString notaSemMes();

}  // namespace anexos
