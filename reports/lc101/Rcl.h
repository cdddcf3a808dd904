#pragma once
// The net current revenue of the fiscal-responsibility law ("RCL - Receita Corrente Líquida",
// Modelo 3): fifteen fixed lines over the fourteen months that end with the reference month
// of a bimester, the months of the previous year read from that year's database.
//
//   const lc101::MapaRcl mapa = lc101::MapaRcl::doMes(7, 2016);      // 4th bimester, August
//   const auto linhas = lc101::atualizaTabelaLinhas(pasta, 2016);     // the line tables
//   const auto linhasAnt = lc101::atualizaTabelaLinhas(pasta, 2015);
//   const lc101::SomasDoAno somasAnt = lc101::leSomas(trAnterior);  // the previous year's database
//   lc101::TabelaRcl t = lc101::CalculoRcl(tr, &somasAnt, false).calcula(mapa, linhas, linhasAnt);
//   lc101::gravaResultado(pasta, t);                                  // LC101_RCL4.XML
//
// Column MES holds the reference month (2b), MESk the month k months earlier; beside each,
// Mk holds its name as MesesSemAcento spells it. The line tables ("LC101_Anexo3_<ano>.xml",
// both years' in the working year's data folder) keep each line's adjustment per month; the
// program that types the adjustments shares them, so they are rewritten only when missing or
// when a fixed column of the fifteen lines differs, and then whole.

#include "platform/dataset/DataPacket.h"
#include "platform/db/Firebird.h"
#include "platform/decimal/Decimal.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lc101 {

// The line and result files' helpers, shared by the LC 101 reports: a currency field as the
// platform's packets hold it ("r8", subtype "Money"), an empty text as a null cell and back (a
// field's index by name is fieldIndex, platform/dataset/Field.h).
FieldDef campoMoeda(const QString& nome);
fb::Value texto(const QString& t);
QString textoDe(const QList<fb::Value>& linha, int i);

constexpr int kColunas = 14;   // MES, MES1 ... MES13
constexpr int kLinhasFixas = 15;

// "MES", "MES1" ... "MES13" and "M", "M1" ... "M13".
QString colunaValor(int k);
QString colunaNome(int k);

struct MesDaColuna {
    int ano = 0;
    int mes = 0;
};

// Where the months of a bimester stand.
struct MapaRcl {
    int exercicio = 0;
    int bimestre = 0;        // (m + 1) div 2
    int mesReferencia = 0;   // 2b, the bimester's last month
    std::array<MesDaColuna, kColunas> colunas{};  // [0] MES, [k] MESk

    // The bimester of month `mes` (1..12) of the working year.
    static MapaRcl doMes(int mes, int exercicio);
    bool doExercicio(int k) const { return colunas[static_cast<size_t>(k)].ano == exercicio; }
    // The months of the previous year its columns hold (MES(2b) ... MES13), ascending: 2b - 1 to
    // 12. All of them print, MES12 and MES13 in "Bim Anterior" only.
    std::vector<int> mesesAnoAnterior() const;
    // "4º BIMESTRE DE 2016"
    QString legenda() const;
    // "LC101_RCL4.XML"
    QString arquivoResultado() const;
};

// One of the fifteen lines, as the line tables hold its fixed columns.
struct LinhaFixa {
    QString RECEITA, NOME, TIPO, TITULO, ID, FILTRO;
};
const std::array<LinhaFixa, kLinhasFixas>& linhasFixas();

// "LC101_Anexo3_2016.xml"
QString arquivoLinhas(int ano);
// The fields of a line table, in order; the twelve adjustments are currency fields named
// JANEIRO ... DEZEMBRO ("MARCO").
FieldDefs camposLinhas();
// The adjustment column of a month (1..12): "JANEIRO", "MARCO".
QString colunaAjuste(int mes);
// What the program reads of a line table: every column of camposLinhas, the adjustments
// amounts (datapacket::read refuses a table without one, or with an adjustment no amount holds).
datapacket::Expected leituraLinhas();

// A line as a line table holds it.
struct LinhaTabela {
    QString RECEITA, NOME, TIPO, TITULO, ID, FILTRO;
    std::array<Decimal, 12> ajuste{};  // JANEIRO .. DEZEMBRO; an empty cell is 0
};

struct TabelaLinhas {
    std::vector<LinhaTabela> linhas;  // in the file's order
    bool gravada = false;             // the refresh wrote the file
    // The adjustment of the line with that RECEITA in month `mes`, 0 when there is none.
    Decimal ajuste(const QString& receita, int mes) const;
};

// Refreshes the line table of year `ano` in `pasta` (ending with "/"): created with the
// fifteen lines when missing; the fifteen lines found by their RECEITA and their fixed
// columns restored where they differ, a missing line put back in its place, their
// adjustments and any other rows and fields kept. A table without one of the columns is
// damaged and refused, as is an adjustment no currency amount can hold. The file is written only when it
// was missing or something differed, and then whole (a temporary file renamed over it).
// DataSetError (kind File) naming the file when it cannot be read (a binary packet, broken
// XML) or written; the file is then left as it was.
TabelaLinhas atualizaTabelaLinhas(const QString& pasta, int ano);

// A row of the work table.
struct LinhaRcl {
    QString RECEITA, NOME, TIPO, TITULO, ID, FILTRO;
    std::array<QString, kColunas> M;                   // month names (value lines only)
    std::array<std::optional<Decimal>, kColunas> MES;  // no amount: 00070, extra rows

    bool ehValor() const { return TITULO == u"VA"; }
};

struct TabelaRcl {
    MapaRcl mapa;
    std::vector<LinhaRcl> linhas;
    // Why the previous year's months hold only their adjustments; empty when they were read.
    QString semAnoAnterior;

    const LinhaRcl* linha(const QString& id) const;
    // "Total": MES ... MES11, the twelve months that end with the reference month.
    static std::optional<Decimal> total(const LinhaRcl& l);
    // "Bim Anterior": MES2 ... MES13, the twelve months that end with the previous bimester.
    static std::optional<Decimal> bimestreAnterior(const LinhaRcl& l);
};

// The work table as the result file holds it (fields RECEITA, NOME, TIPO, the pairs M/MES ...
// M13/MES13, TITULO, ID, FILTRO) and back.
datapacket::Packet pacoteResultado(const TabelaRcl& t);
std::vector<LinhaRcl> linhasDoPacote(const datapacket::Packet& p);
// Writes `mapa.arquivoResultado()` in `pasta`, whole; returns its path.
QString gravaResultado(const QString& pasta, const TabelaRcl& t);

// The sums the value lines and the FUNDEF rule are made of, in order: one per value line
// (00010, 00030, 00040, 00050, 00080 ... 00130), then the rule's A (the deductions for the
// fund's formation, negative entries) and B (its receipts).
enum class Soma {
    AdministracaoDireta, Autarquias, Fundacoes, EmpresasDependentes, Transferencias, Contribuicao, Compensacao, Fundef,
    Restos, Outras, DeducoesFundef, ReceitasFundef
};
constexpr int kSomas = 12;
// A year's sums by month: [mes - 1][soma]; a month or a sum without entries is 0.
using SomasDoAno = std::array<std::array<Decimal, kSomas>, 12>;

// The statement that gives them in one reading of the year's entries: a row per month that
// has entries (MES, then the twelve sums, empty where none counted), the entries summed by
// record and month before their records and links are looked at.
QString consultaSomas();
// The year's sums, read with that statement.
SomasDoAno leSomas(fb::Transaction& tr);

// The computation: the year's sums (and the previous year's for its months), the
// adjustments, the FUNDEF deduction, the totals.
class CalculoRcl {
public:
    // `anterior`: the previous year's sums (leSomas on its database), or nothing when they
    // could not be read (`motivo` says why). `tipo2`: the entity is of type 2, whose value
    // lines show only their adjustments (FUNDEF's working-year months still get the deduction
    // rule), and which needs nothing of the previous year's database.
    CalculoRcl(fb::Transaction& ano, const SomasDoAno* anterior, bool tipo2, QString motivo = {});

    TabelaRcl calcula(const MapaRcl& mapa, const TabelaLinhas& linhasAno, const TabelaLinhas& linhasAnterior);

    // The FUNDEF rule of line 00110: with B (the FUNDEF receipts) above zero, the smaller of
    // A (the deductions for its formation, as a positive amount) and B; otherwise what the
    // line had.
    static Decimal deducaoFundef(const Decimal& a, const Decimal& b, const Decimal& valor);

private:
    void valores(TabelaRcl& t, const QString& id, Soma soma, const SomasDoAno& doAno, const SomasDoAno* doAnterior,
                 const TabelaLinhas& ano, const TabelaLinhas& anterior);
    void liquido(TabelaRcl& t, const SomasDoAno& doAno, const SomasDoAno* doAnterior);
    void totaliza(TabelaRcl& t, const QString& id, const QString& de, const QString& ate);

    fb::Transaction& m_ano;
    const SomasDoAno* m_anterior;
    bool m_tipo2;
    QString m_motivo;
};

}  // namespace lc101
