#pragma once
// The two reports of the municipal pension fund (annex menu rows 19 and 20), both Carta
// portrait over the menu's period, with the court's header and the three signatures.
//
// "FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA" (FunPrevI): the revenue of the fund's
// revenue records (RECDIS.TIPO 'PR') and the commitments of its budget lines (DESDIS.TIPO
// 'PR') on 41 fixed lines of the two classifications, for the period (VALMES) and from the
// start of the year to its end (VALACU). Every upper line and "TOTAL" is the sum of the lines
// below it, so that what the report prints adds up.
//
// "FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL" (FunPrevII): the debit and credit
// balances of the journal's accounts (CONDIA) in four sections (assets, liabilities, asset
// variations, liability variations), each account with its summary accounts of three higher
// levels from the chart (CONPLA), the closing rows of 391101 and 491101 and the "SOMA: " rows.
//
//   relatorios::FunPrevI r;  r.DTAINICIO = "01.04.2016"; r.DTAFIM = "30.04.2016";
//   const funprev::Execucao e = funprev::calculaExecucao(tr, r.inicio(), r.fim());

#include "reports/Relatorio.h"

#include <optional>

namespace funprev {

// ---- Budget execution ------------------------------------------------------------------

struct LinhaExecucao {
    QString conta;   // the classification code, or "TOTAL"
    QString nome;    // indented by the code's level; empty on "TOTAL"
    Decimal valMes;
    Decimal valAcu;
};

struct Execucao {
    std::vector<LinhaExecucao> receitas;  // 23 lines
    std::vector<LinhaExecucao> despesas;  // 18 lines
};

// The blanks that indent a line's name: receipts NNNN.NN.NN, expenditure N.N.NN.NN.
int recuoReceita(const QString& conta);
int recuoDespesa(const QString& conta);

// The codes (prefixes, as LIKE 'x%') a line sums: its own and those of the lines below it.
QStringList filtroReceita(const QString& conta);
QStringList filtroDespesa(const QString& conta);

Execucao calculaExecucao(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

// ---- Accounting statement --------------------------------------------------------------

enum class Secao { Ativo, Passivo, VarAtiva, VarPassiva };

struct LinhaContabil {
    QString balco;   // empty on the "SOMA: " row
    QString titco;   // indented by level
    Decimal devMes, creMes, devAcu, creAcu;
    bool soma = false;
};

struct Contabil {
    std::vector<LinhaContabil> secoes[4];
};

// How many leading characters of an account the row sums: 2 for a class (characters 3-6
// "0000"), 3 when characters 4-6 are "000", 4 when 5-6 are "00", else all 6.
int tamanhoPrefixo(const QString& balco);
// Whether the row enters the running totals (characters 3-6 "0000").
bool nivelDeClasse(const QString& balco);

Contabil calculaContabil(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

}  // namespace funprev

namespace relatorios {

class FunPrevI : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmFunPrev_I"); }
    QString titulo() const override { return QStringLiteral("Fundo de Previdência - Execução Orçamentária"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class FunPrevII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmFunPrev_II"); }
    QString titulo() const override { return QStringLiteral("Fundo de Previdência - Acompanhamento Contábil"); }
    QString avisoDeEspera() const override { return QStringLiteral("Pode Demorar Alguns Minutos"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

report::Report layoutFunPrevI();
report::Data dadosFunPrevI(const funprev::Execucao& e);
report::Report layoutFunPrevII();
report::Data dadosFunPrevII(const funprev::Contabil& c);

}  // namespace relatorios
