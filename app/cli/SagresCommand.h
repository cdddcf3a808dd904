#pragma once
#include "app/cli/Comando.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// mirov-cli sagres --ini QORN.INI --empresa N --mes MM --pasta DIR [--unidade CODIGO]
//                  [--arquivos 1,2,3] [--exportar-iniciais | --nao-exportar-iniciais]
//                  [--exportar-elenco | --nao-exportar-elenco] [--somente-prefeitura]
//                  [--log-erros ARQUIVO] [--responder CHAVE=sim|nao ...] [--listagens DIR]
//                  [--sql-log ARQUIVO] [--cancelar-apos N]
// A generation run without the window: the checks (each question answered from
// --responder, or with the answer that stops the run), then the files of the reference
// (only those of --arquivos when given). Messages go to stderr; the status list and the
// error log to stdout as tab-separated lines. Exit status: 0 done (also with data errors
// logged), 1 wrong use or a failure, 2 stopped by a check, 3 cancelled (--cancelar-apos).
Comando comandoSagres();
int runSagres(const QStringList& args);
int runSagres(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
