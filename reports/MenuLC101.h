#pragma once
// The LC 101 menu's logic: its two rows and what a click on one does, apart from the window
// (reports/ui/FrmPE_LC101.h). The reports get the month chosen (Tag) and work out their
// period themselves (the net current revenue its bimester).
//
//   relatorios::Clique c = relatorios::clicaLinhaLC101(0, 7);
//   if (c.acao == relatorios::Clique::Acao::Executa) ... relatorios::abre(*c.relatorio) ...

#include "reports/MenuAnexos.h"

namespace relatorios {

struct LinhaLC101 {
    QString anexo;          // column "ANEXOS"
    QString demonstrativo;  // column "DEMONSTRATIVO"
    QString relatorio;      // the report's name in the catalogue
};

// The menu's rows, in order.
const std::vector<LinhaLC101>& linhasLC101();

// The message of a click without a month (caption "Atenção").
QString mensagemSemMesLC101();

// A click on the row (from 0) with the month combo's item (1..12 a month; 0 or -1 none):
// refused without a month, or for a report this version does not have; otherwise the report
// with its month in Tag. Outside the rows: nothing.
Clique clicaLinhaLC101(int linha, int mes);

}  // namespace relatorios
