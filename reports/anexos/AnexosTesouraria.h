#pragma once
// The treasury annexes: VII ("ANEXO TC-07", the bank and cash ledger of a period: each
// account's movements with the balance before them, the balance after each one, each day's
// closing balance and a summary).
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

report::Report layoutAnexoVII();

}  // namespace anexos

namespace relatorios {

class AnexoVII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_VII"); }
    QString titulo() const override { return QStringLiteral("Anexo VII - Razão de Banco/Caixa"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
