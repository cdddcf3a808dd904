#pragma once
// mirov-cli: the program's work without windows. Each command is a declaration
// (app/cli/Comando.h) in the list of Cli.cpp. Messages go to stderr, results to stdout;
// nothing asks.

#include "app/cli/Comando.h"

#include <QStringList>
#include <QTextStream>

#include <exception>
#include <vector>

namespace cli {

// The commands, in the order of the program's help.
const std::vector<Comando>& comandos();

// args: the whole command line (program name first). Returns the exit status:
// "mirov-cli --help" lists the commands on stdout (0); without a command, or with one it
// does not know, the same on stderr (1).
int run(const QStringList& args);
int run(const QStringList& args, QTextStream& out, QTextStream& err);

// Set by mirov-cli's main, which ends the process at once when run() returns: a command may
// then leave what it made and no longer needs (a long report's laid-out pages) to the
// process's end instead of freeing it piece by piece. Off by default, where commands run one
// after another in one process.
void terminaAoRetornar(bool sim);
bool terminaAoRetornar();

// Shared by the commands.
// The program's messages break lines with a carriage return; a terminal wants line feeds.
QString paraTerminal(QString s);
// The text for the user of an exception: the program's message, a database error as the
// program's error handler words it (app::MensagemExcecao), a court file's or a report's
// message, else its what() text.
QString mensagemDe(const std::exception& e);

// The month or the period of a command as the windows' month box and date entries hold it:
// "--mes MM" as the box's text ("03 - Março"), "--de"/"--ate" as typed. ErroUso for a month
// that is not 01 to 12, for both ways at once, or for one date alone.
struct MesOuPeriodo {
    QString referencia;
    QString dataIni, dataFim;
};
MesOuPeriodo mesOuPeriodo(const LinhaDeComando& l);

}  // namespace cli
