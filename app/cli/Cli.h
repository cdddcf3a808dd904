#pragma once
// The subcommands of mirov-cli. Messages go to stderr, results to stdout; nothing asks.

#include <QStringList>

namespace cli {

// args: the whole command line (program name first). Returns the exit status.
int run(const QStringList& args);

}  // namespace cli
