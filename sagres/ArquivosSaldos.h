#pragma once
// What the ledger-balances file (45) and the funded-debt files (49, 50) work out of a row:
// the balance rule of an account's month, and the creditor's name on one line.

#include "platform/decimal/Decimal.h"

#include <QString>

namespace sagres {

// Whether the closing balance equals opening - credits + debits, both sides rounded to two
// decimals (half away from zero) on the exact values: balances that differ only beyond the
// second decimal agree.
bool saldoConfere(const Decimal& inicial, const Decimal& creditos, const Decimal& debitos, const Decimal& final);

// The text with each line break (CR LF, a lone CR or LF) turned into one blank: a record
// stays on one line.
QString umaLinha(const QString& texto);

}  // namespace sagres
