#pragma once
// Checks of a report's computed lines (report::Table) against a table of expected rows
// written as they print: each expected row gives, for the columns named, the text of the
// value ("1.234,56" for an amount, "" for nothing).
//
//   const std::vector<const char*> colunas{"NIVEL", "PREVISTO", "ATUAL"};
//   confereLinhas(t, colunas, {{"1000.00.00.00", "13.200,00", "5.050,00"}, ...});

#include "platform/report/Data.h"

#include <initializer_list>
#include <vector>

// The value as it prints: an amount "1.234,56" (negatives "-1.234,56"), nothing "".
QString textoDoValor(const report::Value& v);

// The row's value of the column as it prints.
QString textoDe(const report::Table& t, int linha, const char* coluna);

// Every row of the table, in order, against the expected rows.
void confereLinhas(const report::Table& t, const std::vector<const char*>& colunas, const std::vector<std::vector<const char*>>& esperadas);

// The exact sum of a column over the rows whose `coluna` equals `valor` (all rows when
// `coluna` is null).
Decimal somaDe(const report::Table& t, const char* campo, const char* coluna = nullptr, const QString& valor = {});
