#pragma once
// The suppliers the court hears of, once a year each: the table SAGRES_FORNECEDOR keeps
// every creditor already sent this year with the reference ("MM.YYYY") of its first sending,
// and the suppliers file (32, "Fornecedores.txt") sends the creditors of its reference.
//
//   GRAVA_Fornecedores(e, "02.2016");   // inside a file's hook: rebuilds February's rows
//
// The gathering of a reference, in the file's transaction (a run that fails midway leaves
// the table as it was):
//   1. the reference's rows are deleted;
//   2. every accounting entity must be registered as a creditor (its CNPJ digits as some
//      creditor's AUDESP_NUMERO), and no two creditors may share a document;
//   3. the creditors of the reference: those with commitments of the year up to the end of
//      the period and those the journal names in the period, of the run's entities;
//   4. each creditor is checked (document, name, city, state, check digits), classified
//      (documentoFornecedor) and stored under the reference unless some other reference
//      (or an earlier creditor of this one) already holds its key.
// Errors go to the run's log with SEQ 32 and TIPO "FORNECEDORES", and the file ends in
// state 0; a creditor with errors is stored all the same. A creditor the table refuses is
// logged ("FORNECEDOR NÃO GRAVADO", with the database's message) and the others are stored.
//
// The period: the run's for its own reference; for another reference (January's, gathered
// during a later month when January has no row yet) that month's, first to last day.

#include "sagres/Arquivo.h"

#include <QString>

namespace sagres {

class Execucao;

// How SAGRES_FORNECEDOR keeps a creditor, from its document as typed (DESFOR.INSMF) and
// its code (CODIF):
//   "123.456.789-09"      TIPO "1"  key "12345678909"      (14 characters: a CPF)
//   "12.345.678/0001-95"  TIPO "2"  key "12345678000195"   (anything else: a CNPJ)
//   "" (code 57)          TIPO "3"  key "00000000000057"   (no document: the code)
//   "12345678909"         TIPO "2"  key "00012345678909"   (unformatted: logged elsewhere)
struct DocumentoFornecedor {
    QString TIPO;
    QString chave;  // CPFCNPJ
    // The CPF (TIPO "1") or the formatted CNPJ (18 characters) has wrong check digits. The
    // payroll's internal creditor (code "0") is not checked.
    bool digitosInvalidos = false;
};
DocumentoFornecedor documentoFornecedor(const QString& INSMF, const QString& CODIF);

// Gathers the creditors of REFERENCIA ("MM.YYYY") into SAGRES_FORNECEDOR through the
// transaction, context and log of the file being written.
void GRAVA_Fornecedores(Execucao& e, const QString& REFERENCIA);

// The reference the run's suppliers are stored under: the month and year of the period's
// last day ("12.2016" for the annual reference).
QString referenciaFornecedores(const ContextoGeracao& ctx);

}  // namespace sagres
