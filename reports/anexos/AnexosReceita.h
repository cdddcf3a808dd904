#pragma once
// The revenue annexes: II ("ANEXO TC-02", the revenue by the levels of its classification
// with what is still to be collected), VIII ("ANEXO TC-08", forecast against collection with
// the difference split into excess and shortfall) and III ("ANEXO TC-03", the collection
// goals of a bimester and of the year, with the summary of the bimesters up to it).
//
//   relatorios::AnexoII r;                     // AnexoVIII alike
//   r.DTAINICIO = "01.03.2016"; r.DTAFIM = "31.03.2016";
//   report::save(r.executa(db).front(), "/tmp/anexo2.pdf");
//
//   relatorios::AnexoIII r3; r3.Tag = 2;       // the bimester (the menu gives it from the month)
//
// The lines are worked out by the functions below, which the tests call on a transaction.

#include "reports/Relatorio.h"

namespace anexos {

// The application-link filter of Annex II (the menu's hidden "Vinc Receita/Despesa" group):
// each part only when not blank.
struct FiltroVinculo {
    QString grupo;
    QString codigo;
};

// The lines of Annex II (columns NIVEL, NOME, PREVISTO, MES, ATUAL, ARRECADAR) or of Annex
// VIII (NIVEL, NOME, PREVISTO, MES, ATUAL, DIFMAIS, DIFMENOS): one per code of each of the
// seven levels of RECEITA_NIVEL over the period, in the order of the codes.
report::Table linhasAnexoII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, const FiltroVinculo& filtro = {});
report::Table linhasAnexoVIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

// Annex VIII's split of a line's difference: DIFMENOS when the collection falls short of the
// forecast, DIFMAIS when it goes beyond it (a forecast of zero or less, as of deductions, is
// compared by magnitude); each nothing when it does not apply.
struct Diferencas {
    std::optional<Decimal> mais, menos;
};
Diferencas diferencasAnexoVIII(const Decimal& previsto, const Decimal& atual);

// The totals of the two annexes: every row of the procedure over the period (Annex II: those
// of the filter), as the parameters the forms print (lblSumPrev, lblSumMes, lblSumAtual and
// lblSumArrec; lblSumPrev, lblSumMes, lblSumAtu, lblSumDifMais and lblSumDifMenos).
report::Params totaisAnexoII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, const FiltroVinculo& filtro = {});
report::Params totaisAnexoVIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim);

report::Report layoutAnexoII();
report::Report layoutAnexoVIII();

// ---- Annex III ------------------------------------------------------------------------

// The dates of bimester 1..6 of a year: the first from 2 January (1 January holds the opening
// entries) to the end of February, the others two months from the first day.
struct Bimestre {
    QDate inicio, fim;
};
Bimestre faixaBimestre(int bimestre, int ano);

// Whether a revenue code is a first-level one (a digit followed only by zeros and dots, as
// 1000.00.00.00, or 1000.00.00 in the ten-character form): its line prints its code and name
// only, though its amounts enter the Total line.
bool codigoPrimeiroNivel(const QString& codigo);

struct AnexoIIICalculado {
    // One line per revenue code of the forecast (the sums of its rows, one per revenue record
    // of the code): CODRE, NOMRE, PREVISTO, METABIM (the goal of the bimester), METAANO,
    // ARRECBIM and ARRECANO (the collection of every record that carries the code at some
    // level), DIFBIM, DIFANO; a first-level line's too, hidden in print.
    report::Table linhas;
    // The Total line's collection and differences, as the form prints them (lblSumArrecBim,
    // lblSumArrecAno, lblSumDifBim, lblSumDifAno): each record of the procedure once when it
    // carries the code of some line, though it falls under several (nested codes, a
    // first-level line), less the sums of the lines' goals. The forecast and the goals of the
    // Total are the sums of the lines.
    report::Params totais;
    // One row per bimester 1..n: BIMESTRE ("1º Bimestre"), METABIM, ARRECBIM, DIFERENCA and
    // ACUMULADA (the differences so far).
    report::Table resumo;
};
AnexoIIICalculado calculaAnexoIII(fb::Transaction& tr, int bimestre, int ano);

report::Report layoutAnexoIII();

}  // namespace anexos

namespace relatorios {

class AnexoII : public Relatorio {
public:
    anexos::FiltroVinculo filtro;

    QString formulario() const override { return QStringLiteral("FrmAnexo_II"); }
    QString titulo() const override { return QStringLiteral("Anexo II - Balancete da Receita"); }
    // "vingrupo" and "vincodigo": the application-link filter (none by default).
    std::vector<Opcao> opcoes() const override;
    void defineOpcao(const QString& nome, const QString& valor) override;

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

class AnexoVIII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_VIII"); }
    QString titulo() const override { return QStringLiteral("Anexo VIII - Comparativo da Receita Orçada com a Arrecadada"); }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

// Tag is the bimester 1..6.
class AnexoIII : public Relatorio {
public:
    QString formulario() const override { return QStringLiteral("FrmAnexo_III"); }
    QString titulo() const override { return QStringLiteral("Anexo III - Balancete de Metas de Arrecadação"); }
    bool exigeMes() const override { return true; }
    FormaMesRef formaMesRef() const override { return FormaMesRef::Bimestre; }

protected:
    std::vector<Impressao> monta(fb::Transaction& tr, const Cliente& cliente) override;
};

}  // namespace relatorios
