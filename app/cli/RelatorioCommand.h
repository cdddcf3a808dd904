#pragma once
#include "app/cli/Comando.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// mirov-cli relatorio NOME [--ini QORN.INI] [--empresa N] (--mes MM | --de dd/mm/aaaa --ate dd/mm/aaaa)
//                    --saida ARQUIVO [--OPÇÃO VALOR ...]
// Runs the report NOME (reports/Catalogo.h) for the month or the period, as the report menu
// would, and writes it in the format of ARQUIVO's extension (.pdf .png .jpg .txt .xlsx);
// the files written go to stdout, one a line. Exit status: 0 written, 1 wrong use or a
// failure, 2 the report refused the month or period it was given.
Comando comandoRelatorio();
int runRelatorio(const QStringList& args);
int runRelatorio(const QStringList& args, QTextStream& out, QTextStream& err);

// The same run on a command line already read as relatorio's (the report's name as the one
// argument, its own options as LinhaDeComando::livres), for a command that runs one report
// under a name of its own: wrong use throws ErroUso, which that command answers with its own
// usage.
int executaRelatorio(const LinhaDeComando& l, QTextStream& out, QTextStream& err);

}  // namespace cli
