#pragma once
// The listing annexes: IV ("ANEXO TC-04", the extra-budget ledger accounts of a period: the
// balance before it, its entries and write-offs, the balance after it).
//
//   relatorios::AnexoIV r;  r.DTAINICIO = "01.03.2016";  r.DTAFIM = "31.03.2016";
//   report::save(r.executa(db).front(), "/tmp/anexo4.pdf");

#include "reports/Relatorio.h"

namespace anexos {

// Annex IV: one line per ledger account of the extra-budget allocation records (BALCO, TITCO)
// with ANTCRE and ANTDEB (credits and debits before the period), INSCRICAO and BAIXA (credits
// and debits in it) and, from f = ANTCRE - ANTDEB + INSCRICAO - BAIXA, ATUDEV := f when f >= 0,
// else ATUCRED := -f (the other null).
report::Table linhasAnexoIV(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

report::Report layoutAnexoIV();

}  // namespace anexos

namespace relatorios {

class AnexoIV : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_IV"); }
    QString titulo() const override { return QStringLiteral("Anexo IV - Balancete Extra-Orçamentário"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
