#pragma once
// The SAGRES court files the program writes, by number, and the order in which a run of a
// reference writes them.

#include "sagres/Arquivo.h"

#include <QList>
#include <QString>

namespace sagres {

// The budget files (orçamento): 1 to 5.
Arquivo Orcamento();
Arquivo UnidadeOrcamentaria();
Arquivo Programas();
Arquivo Acao();
Arquivo Dotacao();

// The chart, bank-account and revenue-relation files: 6 to 8.
Arquivo ElencoContas();
Arquivo CadastroContas();
Arquivo RelacionamentoReceitaOrcamentaria();

// The revenue forecast and the budget updates: 11 to 13.
Arquivo PrevisaoReceita();
Arquivo AtualizacaoOrcamentaria();
Arquivo NormaAtualizacao();

// The payments and their retentions, of the year's commitments and of restos a pagar:
// headers (18, 26), items by bank account (19, 27), retentions (20, 28) and annulments
// (33, 35).
Arquivo Pagamentos();
Arquivo ItemPagamento();
Arquivo Retencao();
Arquivo PagamentosRestos();
Arquivo ItemPagamentosRestos();
Arquivo RetencaoRestos();
Arquivo PagamentoEstorno();
Arquivo PagamentoRestoEstorno();

// The suppliers (32), with the table SAGRES_FORNECEDOR (Fornecedores.h).
Arquivo Fornecedores();

// The current-account balances (46), with the table MIROV_SALDO_CC.
Arquivo SaldosContasCorrentes();

// Every declared file, in the run's order.
const QList<Arquivo>& arquivosDeclarados();
// The declaration of file `numero`, or nullptr when it is not built yet.
const Arquivo* arquivoSagres(int numero);
// The numbers of the files a run of the reference writes, in order: 1 to 8, 11 to 46 for a
// month; 45 to 50 for "13".
QList<int> ordemDaReferencia(const QString& mes);
// The name of the writer of file `numero` ("Orcamento", "SaldosContasCorrentes"), the same
// whether it is built yet or not; empty for a number that is no court file (9, 10, 51).
QString escritorDoArquivo(int numero);

}  // namespace sagres
