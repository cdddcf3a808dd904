#pragma once
#include <QStringList>
#include <QTextStream>

namespace cli {

// mirov-cli sagres --ini QORN.INI --empresa N --mes MM --pasta DIR [--arquivos 1,2,3]
//                  [--exportar-iniciais | --nao-exportar-iniciais] [--somente-prefeitura]
//                  [--log-erros ARQUIVO]
// Writes the chosen SAGRES files (every file the program writes for the reference when
// --arquivos is not given), then prints the status list and the error log as tab-separated
// lines. Exit status: 0 done (also with data errors logged), 1 wrong use or a failure,
// 2 stopped before writing (a missing code list).
int runSagres(const QStringList& args);
int runSagres(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
