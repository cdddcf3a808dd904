#pragma once
// The treasury annexes: VII ("ANEXO TC-07", the bank and cash ledger of a period: each
// account's movements with the balance before them, the balance after each one, each day's
// closing balance and a summary) and XV ("ANEXO TC-15", each account's balance at the end of
// the month by bank, then the "TERMO DE CONFERÊNCIA DE SALDO" that attests their total).
//
//   relatorios::AnexoVII r;  r.DTAINICIO = "01.03.2016";  r.DTAFIM = "31.03.2016";
//   report::save(r.executa(db).front(), "/tmp/anexo7.pdf");

#include "reports/Relatorio.h"

namespace anexos {

// Annex VII: one row per movement (ORDCAI) of the period, by account, date and number: CONTA,
// RECUR, BANCO, BANCONOME, REG, DTLAN, NOME, DOCUM and EMPSUB (the documents and the
// "commitment/sub-commitment" of what the payment order settled in the period, one per line),
// FORNECEDOR, DEBIT, CREDI (null counts zero), VALOR and SINAL (the debit with "-", else the
// credit with "+"), SALDOANTERIOR (the account's balance before the period), ANTERIOR and
// SINALANTERIOR (its magnitude and sign), SALDOATUAL (the running balance after the row),
// SALDODIA and SINALDIA (its magnitude and sign), DEBITOS and CREDITOS (the account's sums so
// far: on its last row, the account's totals).
report::Table linhasAnexoVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);
// The movements of Annex VII as read: one row per movement, per row of its cheque (CHEQORD by
// its key) and per row of that payment order (ORDPAG): CONTA, ORDPG (the cheque's order, else
// the movement's, else 0), RECUR, BANCO, BANCONOME, REG, DTLAN, NOME, FORNECEDOR (the order's
// creditor, else the movement's name), DEBIT, CREDI; by account, date and number.
std::vector<QList<fb::Value>> movimentosAnexoVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

report::Report layoutAnexoVII();

// Annex XV: one line per account with movements up to `fim`, by bank and account: BANCO, SIGLA
// (null for an account of no bank), CONTA, RECUR, TOTAL (credits less debits, a null side
// counting zero).
report::Table linhasAnexoXV(fb::Transaction& tr, const QDate& fim);
// The attestation's text for the balance `total` at `fim`: the date and the amount in figures
// and in words, "devedor" in quotes when it is negative.
QString textoTermoXV(const QDate& fim, const Decimal& total);

report::Report layoutAnexoXV();
report::Report layoutTermoXV();

}  // namespace anexos

namespace relatorios {

class AnexoVII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_VII"); }
    QString titulo() const override { return QStringLiteral("Anexo VII - Razão de Banco/Caixa"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoXV : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_XV"); }
    QString titulo() const override { return QStringLiteral("Anexo XV - Quadro de Detalhamento por Conta Bancária"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::MesDoMenu; }

protected:
    // The listing, then the attestation.
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
