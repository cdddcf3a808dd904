#pragma once
// The inconsistency listings that the checks of a SAGRES run print before they ask whether
// to stop (besides "RELAÇÃO DE PROBLEMAS ENCONTRADOS", RelatorioErros.h): each is a report
// layout with its data, handed to whoever shows it (the window's preview, a PDF of
// mirov-cli).
//
//   Listagem l = listagemCheques(CabecalhoListagem::doCliente(tr, ano), report::readTable(cursor));
//   report::PreviewWindow::preview(report::layout(l.layout, l.dados));

#include "sagres/RelatorioErros.h"

namespace sagres {

// Payment orders with more than one cheque: CODLO, ORDPG, EMPRESA, NEMPG, NUMSUB, ANO, COUNT.
Listagem listagemCheques(const CabecalhoListagem& c, report::Table linhas);
// Restos a pagar dated in the working year: EMPRESA, NEMPG, DATAE, VADEM, ANO_RESTO.
Listagem listagemRestos(const CabecalhoListagem& c, report::Table linhas);
// Bank accounts that share a court account number: sagres, empresa, banco, agencia,
// conta, contac, recur, in the order of the court's number.
Listagem listagemContasDuplicadas(const CabecalhoListagem& c, report::Table linhas);

}  // namespace sagres
