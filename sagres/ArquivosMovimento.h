#pragma once
// What the files of the period's movements work out of a row: the sign of a revenue
// amount (21), of an extra-budget amount (22, 23), and the date and kind of an open item
// of the bank reconciliation (29).

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace sagres {

// The sign position of file 21: "1" for an amount above zero, "2" otherwise; a code whose
// first two characters are "97" or "95" (deductions) is always "1".
//   ("1112.02.00.00", 150,00): "1"    ("1112.02.00.00", -3,00): "2"    ("9721.01.02", -40,00): "1"
QString sinalReceitaOrcamentaria(const QString& codigo, const Decimal& valor);

// The sign position of files 22 and 23: "1" for an amount above zero, "2" otherwise.
QString sinalExtraOrcamentario(const Decimal& valor);

// The court account of an extra-budget record (22: revenue, 23: expense), by the first four
// characters of its ledger account BALCO (and, for restos a pagar, whether they are
// processed, RPROC), else the first of the court accounts given (a null QString is a missing
// one), else the file's default:
//
//   22: 3237 -> 451120100;  the extra item's, the record's, 451120100
//   23: 3237 -> 351120100;  3211 with RPROC "N" -> 531200000, with "S" -> 532200000;
//       the record's, the extra item's, 351120100
//
// The query of each file works it out from the same rules (sqlContaTribunalExtra), so that
// the records are summed by it.
struct RegraContaExtra {
    const char* balco;  // the first four characters of BALCO
    const char* rproc;  // nullptr: any
    const char* conta;
};
struct ContaTribunalExtra {
    QList<RegraContaExtra> regras;
    const char* primeira;  // the columns tried in turn after the rules
    const char* segunda;
    const char* padrao;
};
const ContaTribunalExtra& contaReceitaExtra();
const ContaTribunalExtra& contaDespesaExtra();
// The account by the rules: `primeira` and `segunda` are the values of those columns.
QString contaTribunalExtra(const ContaTribunalExtra& c, const QString& balco, const QString& rproc, const QString& primeira,
                           const QString& segunda);
// The same as an SQL expression on B.BALCO, B.RPROC and the two columns.
QString sqlContaTribunalExtra(const ContaTribunalExtra& c);

// The date of an open item: ddmmyyyy of its day, or of the period's end when it has none.
QString dataItemConciliacao(const QDate& data, const QDate& fimDoPeriodo);

// The kind of movement of an open item: "1" (a cheque) when its cheque number holds a
// digit, "4" otherwise ("", "S/N").
QString tipoMovimentoConciliacao(const QString& cheque);

}  // namespace sagres
