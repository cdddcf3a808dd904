#pragma once
#include "app/cli/Comando.h"

namespace cli {

// mirov-cli extrato --de dd/mm/aaaa --ate dd/mm/aaaa [--conta C | --banco B] [--ordem cheque|valor]
//                   [--sem-caixa] [--sem-descontos] [--pagina-por-conta] --saida ARQUIVO [--ini QORN.INI]
// The bank statement (reports/anexos/Extrato.h) for the period as typed, written like
// "mirov-cli relatorio extrato". Exit status: 0 written, 1 wrong use or a failure, 2 no movement
// in the period, or an account or bank longer than its field.
Comando comandoExtrato();

}  // namespace cli
