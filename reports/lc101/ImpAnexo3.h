#pragma once
// The net current revenue report of the LC 101 menu ("RCL - Receita Corrente Líquida",
// form "ImpAnexo3"), as a report of the family: the month chosen gives the bimester, the
// line tables are refreshed, the fourteen months are summed on the working year's database
// and the previous year's (read through Relatorio::leAnoAnterior()), and once shown the work
// table is kept in the data folder as "LC101_RCL<b>.XML". The computation is lc101::CalculoRcl
// (reports/lc101/Rcl.h), the form lc101::layoutRcl.
//
// Its columns hold the months 2b - 1 to 12 of the previous year. When that year's database
// cannot be read, mirov-cli refuses the run before the line tables are touched; the windows
// print those months with only their adjustments, say so before the preview, and leave the
// result file as it was.
//
//   relatorios::ImpAnexo3 r;
//   r.Tag = 7;                                         // July: the 4th bimester
//   report::save(r.executa(db).front(), "/tmp/rcl.pdf");
//   r.aposExibir();                                    // writes LC101_RCL4.XML
//
// The entity the report runs for (`empresa`, else the client row's) decides the type-2 rule:
// an entity of type 2 gets only the adjustments of the line tables, but for the FUNDEF
// deduction of the working year's months.

#include "reports/Relatorio.h"
#include "reports/lc101/Rcl.h"

#include <optional>

namespace relatorios {

class ImpAnexo3 : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("ImpAnexo3"); }
    QString titulo() const override { return QStringLiteral("RCL - Receita Corrente Líquida"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }
    // Its sums are the whole municipality's, but the entity asked for decides whether they
    // show (an entity of type 2 gets only the adjustments and the FUNDEF deduction).
    bool porEntidade() const override { return true; }
    // Writes the result file of the last run; nothing before a run, nor after one that lacks
    // months of the previous year (the file keeps what it had).
    QStringList aposExibir() override;
    QString avisoAnoAnterior() const override;

    // The work table of the last run.
    const std::optional<lc101::TabelaRcl>& tabela() const { return m_tabela; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;

private:
    std::optional<lc101::TabelaRcl> m_tabela;
    QString m_pasta;
};

}  // namespace relatorios
