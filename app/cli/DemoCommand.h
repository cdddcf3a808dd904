#pragma once
#include <QStringList>

namespace cli {
// mirov-cli demo PASTA [--escala N]
int runDemo(const QStringList& args);
}
