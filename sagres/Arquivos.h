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

// The commitments of the month (14) and the restos a pagar inscribed, in January (24).
Arquivo Empenhos();
Arquivo RestosInscritos();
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

// The annulments (15) and reinforcements (16) of the year's commitments, the annulments of
// restos a pagar (25).
Arquivo EmpenhoEstorno();
Arquivo EmpenhoReforco();
Arquivo EstornoRestos();

// The liquidations of the year's commitments (17) and their annulments (34); of the restos
// a pagar (43) and their annulments (44).
Arquivo Liquidacao();
Arquivo LiquidacaoEstorno();
Arquivo LiquidacaoRestos();
Arquivo LiquidacaoRestosEstorno();

// The budget revenue (21), the extra-budget revenue (22) and expense (23).
Arquivo ReceitaOrcamentaria();
Arquivo ReceitaExtra();
Arquivo DespesaExtra();

// The bank reconciliation (29), the opening (30) and month-end (31) balances.
Arquivo ConciliacaoBancaria();
Arquivo SaldoInicial();
Arquivo SaldoMensal();

// The suppliers (32), with the table SAGRES_FORNECEDOR (Fornecedores.h).
Arquivo Fornecedores();

// The registers of people: political agents (36), ordering officers (37), managers (38)
// and the technicians responsible for the sending (39); the transfers between entities
// received (40) and made (41); the application links with their court resource source (42).
Arquivo AgentePolitico();
Arquivo Ordenador();
Arquivo Gestor();
Arquivo TecnicoResponsavel();
Arquivo TransferenciaRecebida();
Arquivo TransferenciaConcedida();
Arquivo RelacionamentoFonteRecurso();

// The ledger-account balances (45).
Arquivo SaldosContasContabeis();

// The current-account balances (46), with the table MIROV_SALDO_CC.
Arquivo SaldosContasCorrentes();

// The annual files of reference 13: elected agents' pay (47) and pension contributions
// (48), always empty; the funded debt, loans (49) and other credit operations (50).
Arquivo RemuneracaoAgentesEletivos();
Arquivo ContribuicaoPrevidenciaria();
Arquivo DividaFundadaOperacaoCredito();
Arquivo DividaFundadaOutraOperacaoCredito();

// Every declared file, in the run's order.
const QList<Arquivo>& arquivosDeclarados();
// The declaration of file `numero`: every file of the court's order has one (ordemDaReferencia);
// nullptr for a number that is no court file (9, 10, 51).
const Arquivo* arquivoSagres(int numero);
// The numbers of the files a run of the reference writes, in order: 1 to 8, 11 to 46 for a
// month; 45 to 50 for "13".
QList<int> ordemDaReferencia(const QString& mes);
// The name of the writer of file `numero` ("Orcamento", "SaldosContasCorrentes"); empty for a
// number that is no court file (9, 10, 51).
QString escritorDoArquivo(int numero);

}  // namespace sagres
