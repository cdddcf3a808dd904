#pragma once
#include "app/cli/Comando.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// mirov-cli planilha [--ini QORN.INI] [--empresa N] (--mes MM | --de dd/mm/aaaa --ate dd/mm/aaaa)
//                    [--somente-pagamentos] [--restos] --saida ARQUIVO.xlsx
// The court's expenditure spreadsheet of the period, as the "Criar Planilha para Tribunal de
// Contas" window makes it, written whole and not opened. Exit status: 0 written, 1 wrong use,
// refused or failed, 2 nothing to export (no file).
Comando comandoPlanilha();
int runPlanilha(const QStringList& args);
int runPlanilha(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
