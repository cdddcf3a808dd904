#pragma once
// The subcommands of mirov-cli. Messages go to stderr, results to stdout; nothing asks.

#include <QStringList>

#include <exception>

namespace cli {

// args: the whole command line (program name first). Returns the exit status.
int run(const QStringList& args);

// Shared by the subcommands.
// The program's messages break lines with a carriage return; a terminal wants line feeds.
QString paraTerminal(QString s);
// The text for the user of an exception: the program's message, the database's, a court
// file's or a report's, else its what() text.
QString mensagemDe(const std::exception& e);

}  // namespace cli
