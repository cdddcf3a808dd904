#pragma once
// The current-account balances file (46, "SaldosContasCorrentes.txt"): for each account of
// the court's chart with movement in the period, broken down by its current account, the
// opening balance, the debits and credits and the closing balance. The same rows replace
// the reference's slice of the table MIROV_SALDO_CC.
//
// Its two queries are built from the chart-of-accounts engine: each reads the ledger once,
// and the type of the account (1 to 7) picks its current-account key, the engine's "G"
// expression for that type; the accounts without a breakdown have the key '99'.
//
//   const ConsultasContaCorrente q = consultasContaCorrente(ctx, *ctx.PCASP_OBJ);
//   q.saldos      // the opening balances: BALCO, CONTACORRENTE, TIPO, D_C, SALDO
//   q.movimento   // the movement of the period: BALCO, CONTACORRENTE, TIPO, D_C, CREDITO, DEBITO
//
// Started with the argument "design", the program also saves both texts, one line each, to
// "SQL_CC_PE.TXT" (movement) and "SQL_SD_PE.TXT" (opening balances) next to the program
// (arquivoDoPrograma).

#include "pcasp/IPCASP.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/Sql.h"

#include <QList>
#include <QString>

namespace sagres {

struct ConsultasContaCorrente {
    Sql saldos;
    Sql movimento;
    // Types 1 to 7 left out of both queries: the plan has no key for them, or one this
    // program does not know or that is not a single expression.
    QList<int> semChave;
    QList<int> desconhecidos;
};

// The two queries of the reference in ctx (dates and entities bound).
ConsultasContaCorrente consultasContaCorrente(const ContextoGeracao& ctx, const pcasp::IPCASP& pcasp);

// The diagnostic files of the "design" argument.
QString arquivoSqlMovimento();
QString arquivoSqlSaldos();

}  // namespace sagres
