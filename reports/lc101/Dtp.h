#pragma once
// The personnel expense statement of the fiscal-responsibility law ("DTP - Despesa Total com
// Pessoal", "Anexo I - Modelo 10 - RGF"): a fixed definition of 25 lines, each value line
// summed over the twenty-four months of the previous and the working year, and the twelve
// that end with the reference month printed with their total.
//
//   lc101::gravaDefinicao(pasta);                                   // LC101_ANX10.XML, 25 lines
//   const lc101::CalculoDtp calculo(legislativo);
//   const lc101::SomasDtp anterior = calculo.leAno(trAnterior);    // the previous year's database
//   lc101::TabelaDtp t = calculo.calcula(lc101::MapaDtp{4, 2016}, calculo.leAno(tr), &anterior);
//   lc101::gravaResultado(pasta, t);                                // LC101_DP04.XML
//
// Column VALORk holds month k of the previous year for k = 1..12 and month k - 12 of the
// working year for k = 13..24. A value line ("VA") sums the commitments (DESPES) of its
// category codes and expense records (DESDIS), the revenue line ("VC") the collections of the
// servants' contributions; the subtotal and total lines follow from them. The amounts are
// worked out in memory: the data folder every workstation shares gets only the definition
// file and the result file, each written whole.

#include "platform/dataset/DataPacket.h"
#include "platform/db/Firebird.h"
#include "platform/decimal/Decimal.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lc101 {

constexpr int kMesesDtp = 24;   // VALOR1 ... VALOR24
constexpr int kLinhasDtp = 25;

// "VALOR1" ... "VALOR24".
QString colunaDtp(int k);
// The month-name table of the columns: entry k (1..24) names the month of VALORk ("Março").
QString nomeMesDtp(int k);
// The heading of the printed column j months before the reference month: "11º mes" ... "1º
// mes", and "Mes" for the reference month (j = 0).
QString cabecalhoMesDtp(int j);

// The entity the statement is for: its name is CLNT1, or CLNT2 when CLNT1 is empty; it is the
// legislative power when that name begins with "CAM" or "CÂM", in any letter case.
QString nomeEntidadeDtp(const QString& clnt1, const QString& clnt2);
bool poderLegislativo(const QString& nome);

// Where the months of a reference month stand.
struct MapaDtp {
    int mes = 0;         // the reference month a, 1..12
    int exercicio = 0;   // the working year

    // The column printed j months before the reference month (j = 11 ... 0): VALOR(a + 12 - j).
    int coluna(int j) const { return mes + 12 - j; }
    // The year of column k.
    int anoDaColuna(int k) const { return k <= 12 ? exercicio - 1 : exercicio; }
    // The months of the previous year the statement prints, ascending: a + 1 to 12; none for
    // December, whose twelve months are the working year's.
    std::vector<int> mesesImpressosAnoAnterior() const;
    // "PODER EXECUTIVO MUNICIPAL - Maio/2015 a Abril/2016".
    QString legenda(bool legislativo) const;
    // "LC101_DP04.XML" for April, August and December; empty for the other months.
    QString arquivoResultado() const;
};

// One line of the definition.
struct LinhaDefinicao {
    QString ID, NOME, TITULO;
    int SEQ = 0;
    QString FILTRO;
};
const std::array<LinhaDefinicao, kLinhasDtp>& linhasDtp();

// "LC101_ANX10.XML" and its fields, in order: ID, NOME, TITULO, SEQ, VALOR1 ... VALOR24, TOTAL,
// FILTRO (the result files have the same).
QString arquivoDefinicao();
FieldDefs camposDtp();

// Writes the definition file in `pasta` (ending with "/") whole, with exactly the 25 lines
// and no amounts, in place of whatever it held; returns its path. DataSetError (kind File)
// naming the file when it cannot be written; the file is then left as it was.
QString gravaDefinicao(const QString& pasta);

// A row of the statement.
struct LinhaDtp {
    QString ID, NOME, TITULO;
    int SEQ = 0;
    QString FILTRO;
    std::array<std::optional<Decimal>, kMesesDtp> VALOR;  // [0] is VALOR1; none on the headings

    bool ehTitulo() const { return TITULO == u"TI"; }
    Decimal valor(int k) const;  // VALORk, 0 when empty
};

struct TabelaDtp {
    MapaDtp mapa;
    bool legislativo = false;
    std::vector<LinhaDtp> linhas;  // in SEQ order
    // Why the previous year's months are 0; empty when they were read.
    QString semAnoAnterior;

    const LinhaDtp* linha(const QString& id) const;
    // "Totais": the twelve printed months VALOR(a+1) ... VALOR(a+12); none on the headings.
    std::optional<Decimal> total(const LinhaDtp& l) const;
};

// The statement as the result file holds it, and back.
datapacket::Packet pacoteDtp(const TabelaDtp& t);
std::vector<LinhaDtp> linhasDoPacoteDtp(const datapacket::Packet& p);
// Writes `t.mapa.arquivoResultado()` in `pasta`, whole; returns its path (empty for a month
// that keeps no result).
QString gravaResultado(const QString& pasta, const TabelaDtp& t);

// A year's sums of the value lines by month, as CalculoDtp::consulta() gives them: [the line's
// place in linhasDtp()][mes - 1]; 0 where the year has no entries, and on the headings.
using SomasDtp = std::array<std::array<Decimal, 12>, kLinhasDtp>;

// The computation: one grouped sum per value line on each year's database, then the totals.
class CalculoDtp {
public:
    // `legislativo`: the statement is the chamber's, whose sums take in every power; the
    // executive's leave out power '01'.
    explicit CalculoDtp(bool legislativo);

    // The statement of a line: its month (1..12) and its sum, grouped by month.
    QString consulta(const LinhaDefinicao& l) const;
    // A year's sums, read on that year's database.
    SomasDtp leAno(fb::Transaction& tr) const;
    // The statement from the working year's sums and the previous year's, or nothing for them
    // when they could not be read (`motivo` says why; its months are then 0).
    TabelaDtp calcula(const MapaDtp& mapa, const SomasDtp& ano, const SomasDtp* anterior, const QString& motivo = {}) const;

private:
    static void totaliza(TabelaDtp& t);

    bool m_legislativo;
};

}  // namespace lc101
