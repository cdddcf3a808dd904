#pragma once
// The court's expenditure spreadsheet: the commitments, liquidations, payments with their
// discounts and annulments of a period, for one entity or all of them, one row per event
// under the court's 32 headings, each entity introduced by a bold "ENTIDADE: " row. The run
// reads the events (no first row: "Sem Dados para Exportar..."), then fills a workbook of the
// spreadsheet layer with each row, and saves it whole.
//
//   sagres::PedidoPlanilha p;  p.referencia = "03 - Março";  p.ano = "2016";
//   if (auto r = sagres::confere(tr, p)) { ...r->mensagem... }
//   sagres::DespesasPlanilha linhas = sagres::leDespesas(tr, p);
//   if (!linhas.next()) { ...nothing to export... }
//   sagres::preenchePlanilha(linhas, pasta, passo, linhas.total());   // then pasta.salvarComo(...)

#include "platform/db/Firebird.h"
#include "platform/planilha/Planilha.h"
#include "sagres/ExecucaoLei4320.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sagres {

struct PedidoPlanilha {
    QString referencia;          // the month box's text ("03 - Março"); empty for none
    QString dataIni, dataFim;    // typed "dd/mm/yyyy"; both win over the month
    QString ano;                 // the working year (CADCLI.MEXER)
    QString empresa;             // the entity code as typed; empty: every entity
    bool somentePagamentos = false;
    bool restos = false;
};

struct RecusaPlanilha {
    QString mensagem;
    CampoLei4320 foco = CampoLei4320::Nenhum;
};

// The period and the entity, before any query: the month or both dates ("Escolha o Mês de
// Referência ou Informe um Período !"), a date that does not exist, an entity code that is
// not a whole number. A period of any year is taken: the working year's database holds the
// carried-over commitments with their dates of the years before.
std::optional<RecusaPlanilha> confere(const PedidoPlanilha& p);
// The same, then the entity code in TABEMPRESA: what the window and mirov-cli ask before
// reading.
std::optional<RecusaPlanilha> confere(fb::Transaction& tr, const PedidoPlanilha& p);
PeriodoLei4320 periodoPlanilha(const PedidoPlanilha& p);

// One row of the sheet's events, by its column names: EMPRESA, NEMPG, SUB, ORDEM (1
// commitment, 2 liquidation, 3 discount, 4 payment, 5 annulment), the four dates, TIPO, the
// creditor's NOME ... UF, PKEMP (the commitment, whose history goes in the row), CODLO, FUNCAO,
// SUBFUNCAO, FUNCIONAL, CATEC, ENTIDADE, PROCLIC, ORD_PAG, CONTA_BANCARIA and the ten amounts
// VEMP ... VLIQUIDO.
using LinhaDespesa = fb::Row;

// The events of a request, read whole before the first row is given: each table read once (the
// commitments, the liquidations, the payments with their discounts, the records, creditors and
// entities), the events joined to them by key and ordered here. Its rows are given one at a
// time, as a cursor gives them. The commitments' histories are read as the rows ask for them,
// in the transaction the events were read in, which stays open until the last row is written.
class DespesasPlanilha {
public:
    DespesasPlanilha();
    DespesasPlanilha(DespesasPlanilha&&) noexcept;
    DespesasPlanilha& operator=(DespesasPlanilha&&) noexcept;
    ~DespesasPlanilha();

    // How many rows there are (the progress bar's total).
    int total() const;
    // The next row; false past the last.
    bool next();
    // The row next() stands on.
    const LinhaDespesa& row() const;
    const fb::Columns& columns() const;
    // The history of a row's commitment (PKEMP): the first 200 characters of DESPES.PRODU;
    // nothing for a commitment without one.
    std::optional<QString> historico(int pkemp);

    struct Dados;

private:
    friend DespesasPlanilha leDespesas(fb::Transaction& tr, const PedidoPlanilha& p);
    std::unique_ptr<Dados> d;
};

// The events of the request, before their first row.
DespesasPlanilha leDespesas(fb::Transaction& tr, const PedidoPlanilha& p);

// The 32 headings of row 1 and their widths.
struct ColunaPlanilha {
    QString titulo;
    double largura;
};
const std::vector<ColunaPlanilha>& colunasPlanilha();
// "A", "B" ... "AF".
QString letraColuna(int coluna);

// Row 1, then the events' rows, each entity introduced by its row: `linhas` stands on its first
// row (its next() was true). `passo` after each row (done, the total given).
void preenchePlanilha(DespesasPlanilha& linhas, planilha::Pasta& pasta, const std::function<void(int feitos, int total)>& passo = {},
                      int total = 0);

// The messages of the run.
extern const QString kSemDadosPlanilha;   // "Sem Dados para Exportar..."
extern const QString kErroTransferencia;  // "\Ocorreu erro ao executar a transferência\"
// The closing message, once: where the workbook was written and, when the desktop could not
// open it, that it could not. The workbook is already saved, so nobody is asked to save it.
QString mensagemFimPlanilha(const QString& caminho, bool aberta);

// The name the save dialog offers: "Planilha TCE 01-03-2016 a 31-03-2016.xlsx".
QString nomeSugeridoPlanilha(const PeriodoLei4320& periodo);

}  // namespace sagres
