#pragma once
// The annex menu's logic: its rows and what a click on one does, apart from the window
// (reports/ui/FrmPE_ANEXOS.h), which shows the outcome.
//
//   relatorios::Clique c = relatorios::clicaLinha(18, {.mes = 3, .exercicio = 2016});
//   if (c.acao == relatorios::Clique::Acao::Executa) ... c.relatorio->executa(db) ...

#include "reports/Periodo.h"
#include "reports/Relatorio.h"

#include <memory>
#include <vector>

namespace relatorios {

struct LinhaAnexo {
    QString anexo;          // column "ANEXOS"
    QString demonstrativo;  // column "DEMONSTRATIVO"
    QString relatorio;      // the report's name in the catalogue; empty for a separator
    bool exigeMes = false;  // the row runs only with a month chosen
    bool porBimestre = false;  // the report receives the month's bimester as its Tag
};

// The 26 rows of the menu, in order.
const std::vector<LinhaAnexo>& linhasAnexos();

// What a click on a row comes to.
struct Clique {
    enum class Acao {
        Nada,          // no row: nothing runs and nothing is marked
        Recusa,        // a message to show; nothing runs and the row is not marked
        Separador,     // nothing runs; the row is marked
        Executa,       // `relatorio` runs; the row is marked afterwards
    };
    Acao acao = Acao::Nada;
    QString mensagem;                        // Recusa: for a box captioned "Atenção"
    ResultadoPeriodo::Foco foco = ResultadoPeriodo::Foco::Nenhum;  // Recusa: the control to focus
    ResultadoPeriodo periodo;                // the period computed (its edits' texts), when it was
    std::unique_ptr<Relatorio> relatorio;    // Executa: with DTAINICIO, DTAFIM and Tag set
};

// The message of a row whose report this version does not have yet.
QString mensagemIndisponivel();

// A click on the row (from 0): the period is computed first (a refusal stops there), then the
// row decides. A row or report that needs a month refuses without one.
Clique clicaLinha(int linha, const EscolhaPeriodo& escolha);

}  // namespace relatorios
