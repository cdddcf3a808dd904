#pragma once
// The personnel expense report of the LC 101 menu ("DTP - Despesa Total com Pessoal", form
// "ImpAnexo10"), as a report of the family: the definition file is written afresh, the
// twenty-four months are summed on the working year's database and the previous year's
// (read through Relatorio::leAnoAnterior()), and once shown the statements of April, August
// and December are kept in the data folder as "LC101_DP<mm>.XML". The computation is
// lc101::CalculoDtp (reports/lc101/Dtp.h), the form lc101::layoutDtp.
//
// It prints the months a + 1 to 12 of the previous year (none in December). When that year's
// database cannot be read and some of them print, mirov-cli refuses the run before the
// definition file is written; the windows print them as 0, say so before the preview, and
// leave the result file as it was. December needs nothing of it and runs as ever.
//
//   relatorios::ImpAnexo10 r;
//   r.Tag = 4;
//   report::save(r.executa(db).front(), "/tmp/dtp.pdf");
//   r.aposExibir();                                    // writes LC101_DP04.XML
//
// The client row decides the power: CLNT1 (or CLNT2 when it is empty) beginning with "CAM" or
// "CÂM" makes it the chamber's statement, which takes in every power.

#include "reports/Relatorio.h"
#include "reports/lc101/Dtp.h"

#include <optional>

namespace relatorios {

class ImpAnexo10 : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("ImpAnexo10"); }
    QString titulo() const override { return QStringLiteral("Anexo I Modelo 10"); }
    bool exigeMes() const override { return true; }
    QString mensagemSemMes() const override { return QStringLiteral("Especifique o Mês!"); }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Mes; }
    // Writes the result file of the last run for April, August and December; nothing else,
    // nor after a run that lacks printed months of the previous year (the file keeps what it had).
    QStringList aposExibir() override;
    QString avisoAnoAnterior() const override;

    // The statement of the last run.
    const std::optional<lc101::TabelaDtp>& tabela() const { return m_tabela; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;

private:
    std::optional<lc101::TabelaDtp> m_tabela;
    QString m_pasta;
};

}  // namespace relatorios
