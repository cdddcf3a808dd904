#pragma once
#include "app/cli/Comando.h"

namespace cli {
// mirov-cli demo PASTA [--escala N]: makes a demo installation in PASTA and prints the path
// of its QORN.INI.
Comando comandoDemo();
int runDemo(const QStringList& args);
}  // namespace cli
