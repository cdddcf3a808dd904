#pragma once
// The regional menu's logic: its seven rows and what a click on one does, apart from the
// window (reports/ui/FrmPE_REGIONAIS.h). Rows 0 to 3 need a month and run their report (the
// tables and the monthly annex); rows 4 to 6 open the annual relations' windows by their
// registered names, with or without a month.
//
//   relatorios::CliqueRegional c = relatorios::clicaLinhaRegional(3, 7);
//   if (c.acao == relatorios::CliqueRegional::Acao::Executa) ... relatorios::abre(*c.relatorio) ...

#include "reports/Relatorio.h"

#include <memory>
#include <vector>

namespace relatorios {

struct LinhaRegional {
    QString anexo;          // column "ANEXOS"
    QString demonstrativo;  // column "DEMONSTRATIVO"
    QString relatorio;      // the report's name in the catalogue (rows 0 to 3)
    QString janela;         // the registered window (rows 4 to 6)
};

const std::vector<LinhaRegional>& linhasRegionais();

// "Escolha o Mês de Referência !" (caption "Atenção").
QString mensagemSemMesRegional();

struct CliqueRegional {
    enum class Acao {
        Nada,     // no row
        Recusa,   // `mensagem` to show; nothing opens
        Executa,  // `relatorio` runs, with its month in Tag
        Janela,   // the window registered as `janela` opens (Tag 99)
    };
    Acao acao = Acao::Nada;
    QString mensagem;
    std::unique_ptr<Relatorio> relatorio;
    QString janela;
};

// A click on the row (from 0) with the month combo's item (1..12 a month; 0 or -1 none).
CliqueRegional clicaLinhaRegional(int linha, int mes);

}  // namespace relatorios
