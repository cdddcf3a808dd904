#pragma once
// What the files of the period's movements work out of a row: the sign of a revenue
// amount (21), of an extra-budget amount (22, 23), and the date and kind of an open item
// of the bank reconciliation (29).

#include "platform/decimal/Decimal.h"

#include <QDate>
#include <QString>

namespace sagres {

// The sign position of file 21: "1" for an amount above zero, "2" otherwise; a code whose
// first two characters are "97" or "95" (deductions) is always "1".
//   ("1112.02.00.00", 150,00): "1"    ("1112.02.00.00", -3,00): "2"    ("9721.01.02", -40,00): "1"
QString sinalReceitaOrcamentaria(const QString& codigo, const Decimal& valor);

// The sign position of files 22 and 23: "1" for an amount above zero, "2" otherwise.
QString sinalExtraOrcamentario(const Decimal& valor);

// The date of an open item: ddmmyyyy of its day, or of the period's end when it has none.
QString dataItemConciliacao(const QDate& data, const QDate& fimDoPeriodo);

// The kind of movement of an open item: "1" (a cheque) when its cheque number holds a
// digit, "4" otherwise ("", "S/N").
QString tipoMovimentoConciliacao(const QString& cheque);

}  // namespace sagres
