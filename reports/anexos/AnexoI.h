#pragma once
// Annex I, the financial balance sheet ("ANEXO TC-01"), as a report of the family: the menu's
// period, the kind of sheet the window's radio group chose, the header from the client row.
// The lines are worked out by anexos::CalculoAnexoI, the form by anexos::layoutAnexoI; its
// window is reports/ui/FrmAnexo_I.h.
//
//   relatorios::AnexoI r;
//   r.DTAINICIO = "01.03.2016"; r.DTAFIM = "31.03.2016"; r.Tag = 3;
//   r.tipo = anexos::TipoBalancete::Funcao;            // or r.defineOpcao("tipo", "funcao")
//   report::save(r.executa(db).front(), "/tmp/anexo1.pdf");
//
// It runs for a period as well as for a month: without a month, the two "Empenhos a Pagar"
// lines (worked out per month) show the ledger's movement and the sheet says so.

#include "reports/Relatorio.h"
#include "reports/anexos/CalculoAnexoI.h"

namespace relatorios {

class AnexoI : public Relatorio {
public:
    anexos::TipoBalancete tipo = anexos::TipoBalancete::Orcamentario;

    QString formulario() const override { return QStringLiteral("FrmAnexo_I"); }
    QString titulo() const override { return QStringLiteral("Anexo I - Balancete Financeiro"); }
    std::vector<Opcao> opcoes() const override;
    // "tipo": "orcamentario", "funcao" or "grupo" (accents and letter case do not matter).
    void defineOpcao(const QString& nome, const QString& valor) override;

    // The period and month this run works on.
    anexos::PeriodoAnexo periodo() const;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
