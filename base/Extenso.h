#pragma once
// Amounts written out in Portuguese words, as cheques and attestations print them:
//
//   funcoes::ValorPorExtenso(Decimal(150000, 2))    // "mil e quinhentos reais"
//   funcoes::ValorPorExtenso(Decimal(100000000, 2)) // "um milhão de reais"
//   funcoes::ValorPorExtenso(Decimal(101, 2))       // "um real e um centavo"
//
// The amount is rounded to cents; its sign is left to the caller (the magnitude is written).

#include "platform/decimal/Decimal.h"

#include <QString>

namespace funcoes {

QString ValorPorExtenso(const Decimal& valor);

}  // namespace funcoes
