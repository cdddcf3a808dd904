#pragma once
// Small pieces the annexes' forms share on top of report::Listing: an amount column, totals
// that print a run's parameter in place of the sum of the lines, a band's elements copied
// into another (captions repeated in a group's header).

#include "platform/report/Listing.h"

namespace anexos {

// An amount column: right-aligned, "1.234,56" ("(1.234,56)" with parênteses), summed in the
// totals unless told otherwise.
report::Column colunaValor(const QString& caption, const QString& campo, double largura, bool total = true,
                           report::Negative negativo = report::Negative::Minus);

// The first `n` signatories of the report family's header ({nome1}/{cargo1}...).
std::vector<std::pair<QString, QString>> assinaturas(int n);

// Under the summary's totals: "{cidade}, {nomedata}" at the right, then the first `n`
// signatories.
void cidadeEAssinaturas(report::Report& r, int n);

// The band's sums of `campo` print `conteudo` instead (a parameter, another field's sum).
void trocaSoma(report::Band& banda, const QString& campo, const report::Content& conteudo);

// The elements of `de` added to `para` `dy` mm lower; `para` grows to hold them.
void copiaBanda(const report::Band& de, report::Band& para, double dy);

// The band's elements moved `dy` mm down (room for something above them).
void desceBanda(report::Band& banda, double dy);

}  // namespace anexos
