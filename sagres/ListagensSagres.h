#pragma once
// The inconsistency listings that the checks of a SAGRES run print before they ask whether
// to stop (and the budget-unit check of the generation window): each is a report layout
// with its data, handed to whoever shows it (the window's preview, a PDF of mirov-cli).
//
//   Listagem l = listagemCheques(cabecalho, report::readTable(cursor));
//   report::PreviewWindow::preview(l.documento());   // or report::writePdf(l.documento(), path)

#include "platform/db/Firebird.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QString>

namespace sagres {

struct Listagem {
    QString nome;               // short name; mirov-cli writes the listing as <nome>.pdf
    report::Report relatorio;
    report::Data dados;

    QString titulo() const { return relatorio.name; }
    int linhas() const;
    // Laid out for the preview or a file (needs a QGuiApplication).
    report::Document documento() const;
};

// The header lines of every listing: "Exercício: " + year, the client's name, address and
// tax number (CADCLI.CLNT1, ENDERE, CGC).
struct CabecalhoListagem {
    QString ano;
    QString nome;
    QString endereco;
    QString cgc;
};
CabecalhoListagem cabecalhoListagem(fb::Transaction& tr, const QString& ano);

// "RELAÇÃO DE PROBLEMAS ENCONTRADOS": rows with EMPRESA, TIPO, CHAVE, VALOR, ERRO and
// SOLUCAO, grouped by TIPO and CHAVE.
Listagem listagemProblemas(const CabecalhoListagem& c, report::Table linhas);
// Payment orders with more than one cheque: CODLO, ORDPG, EMPRESA, NEMPG, NUMSUB, ANO, COUNT.
Listagem listagemCheques(const CabecalhoListagem& c, report::Table linhas);
// Restos a pagar dated in the working year: EMPRESA, NEMPG, DATAE, VADEM, ANO_RESTO.
Listagem listagemRestos(const CabecalhoListagem& c, report::Table linhas);
// Bank accounts that share a court account number: sagres, empresa, banco, agencia,
// conta, contac, recur, in the order of the court's number.
Listagem listagemContasDuplicadas(const CabecalhoListagem& c, report::Table linhas);

}  // namespace sagres
