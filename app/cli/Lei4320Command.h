#pragma once
#include "app/cli/Comando.h"

#include <QStringList>
#include <QTextStream>

namespace cli {

// mirov-cli lei4320 [--ini QORN.INI] --empresa N (--mes MM | --de dd/mm/aaaa --ate dd/mm/aaaa)
//                   --saida ARQUIVO
// The Law 4.320 file of the entity for the month or the period, as the "LAYOUT COP - 4.320"
// window writes it, without the window and without touching COP4320.ini. Messages go to
// stderr; the status list to stdout as tab-separated lines. Exit status: 0 written, 1 wrong
// use, refused or failed.
Comando comandoLei4320();
int runLei4320(const QStringList& args);
int runLei4320(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace cli
