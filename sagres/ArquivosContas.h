#pragma once
// What the chart and bank-account files work out of an account: the level and superior
// account of a chart account (file 6), the court's key of a bank account (file 7, and the
// run's check of accounts that share one).

#include <QString>

namespace sagres {

struct NivelConta {
    int nivel = 0;     // 1 (a class) to 7; 0 for an account of zeros
    QString superior;  // the account it sums into: "111110000"; "0000000000" for a class
};

// The level and superior account of a chart account, from its digits ("111110100"). The
// chart's accounts have nine digits: a shorter one is taken as its digits followed by
// zeros, a longer one by its first nine.
//   "111110100": 6, "111110000"     "110000000": 2, "100000000"
//   "213110102": 7, "213110100"     "220100000": 3, "220000000"
NivelConta nivelConta(const QString& digitos);

// The court's key of a bank account: FormataConta (digits and check digit) zero-filled to
// 12 on the left, never cut: "1234-5" is "000000012345".
QString chaveContaBancaria(const QString& conta);

}  // namespace sagres
