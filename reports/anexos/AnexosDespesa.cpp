/*
 * Builds the data tables and print layouts of Annexes V, VI and XI. Each table starts from one
 * statement over DESDIS joined to the name registers. linhasComBuscas then adds to every row the
 * sums of one CampoSoma table, matched on the annex's key fields, and the annex's lambda fills the
 * calculated columns in the order of its list of names. Annexes V and XI are laid out with
 * report::Listing and VI band by band, with blocoAnexoVI placing its fifteen amounts in
 * camposAnexoVI order. The relatorios::monta methods pair each layout with its table for the run's
 * month.
 */
#include "reports/anexos/AnexosDespesa.h"

#include "platform/report/DbTable.h"
#include "platform/report/Measure.h"
#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

#include <span>

namespace anexos {

namespace {

using report::Table;
using report::Value;

// The literals with accents are UTF-8 bytes, so fromUtf8 is needed to keep them whole; fromLatin1
// would split each accented letter in two.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- Annex V: by unit and category ------------------------------------------------------------

#define ALTERACOES_V "SELECT DD.CODLO, DD.CATEC, SUM(DA.VALOR) FROM DESALD DA INNER JOIN DESDIS DD ON DD.FICHA = DA.FICHA WHERE "
#define GRUPO_V " GROUP BY DD.CODLO, DD.CATEC"
// A commitment counts on the line of the record it was made against (its unit and category):
// its own category may be recorded to the sub-element (3.3.90.30.07 against 3.3.90.30.00).
// The numbers of the reserved commitments ('RD'): those commitments and every other of their
// numbers go to the reserve only. RESERVADO marks each commitment whose number has a reserved
// one, worked out in one pass over the commitments (a commitment without a number has none).
#define EMPENHOS_V                                                                                                  \
    "SELECT DD.CODLO, DD.CATEC, SUM(DP.VADEM) FROM (SELECT FICHA, DATAE, VADEM, TPEM, CASE WHEN NEMPG IS NULL THEN 0 " \
    "ELSE MAX(CASE WHEN TPEM = 'RD' THEN 1 ELSE 0 END) OVER (PARTITION BY NEMPG) END AS RESERVADO FROM DESPES) DP "   \
    "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE "
// COALESCE keeps a commitment with a null TPEM, which a bare "<> 'RD'" would drop as unknown. With
// the RESERVADO test, EMPMES and EMPACU take exactly the non-zero commitments that EMPRESERVA
// leaves out.
#define FORA_DA_RESERVA " AND DP.VADEM <> 0 AND COALESCE(DP.TPEM, '') <> 'RD' AND DP.RESERVADO = 0" GRUPO_V
// Payments recorded on the commitment itself. Its uses keep only DP.SUBEM = 0, while payments of
// DESSUB rows are summed by SUBPAGOS_V on the record of their commitment.
#define PAGOS_V "SELECT DD.CODLO, DD.CATEC, SUM(DP.VAPAG) FROM DESPES DP INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE "
#define SUBPAGOS_V "SELECT DD.CODLO, DD.CATEC, SUM(DS.VAPAG) FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP " \
                   "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE "

// Each entry is a field added to the row and its statement. "< ?" covers the months before the
// run's month, "= ?" that month, and "<= ?" every month up to it. For month 3, SUPLEPOSANT sums
// the positive changes of January and February and SUPLEPOSMES those of March.
const CampoSoma kSomasV[] = {
    {"SUPLEPOSANT", ALTERACOES_V "DA.VALOR > 0 AND EXTRACT(MONTH FROM DA.DTLAN) < ?" GRUPO_V},
    {"SUPLENEGANT", ALTERACOES_V "DA.VALOR < 0 AND EXTRACT(MONTH FROM DA.DTLAN) < ?" GRUPO_V},
    {"SUPLEPOSMES", ALTERACOES_V "DA.VALOR > 0 AND EXTRACT(MONTH FROM DA.DTLAN) = ?" GRUPO_V},
    {"SUPLENEGMES", ALTERACOES_V "DA.VALOR < 0 AND EXTRACT(MONTH FROM DA.DTLAN) = ?" GRUPO_V},
    {"EMPMES", EMPENHOS_V "EXTRACT(MONTH FROM DP.DATAE) = ?" FORA_DA_RESERVA},
    {"EMPACU", EMPENHOS_V "EXTRACT(MONTH FROM DP.DATAE) <= ?" FORA_DA_RESERVA},
    {"EMPRESERVA", EMPENHOS_V "EXTRACT(MONTH FROM DP.DATAE) <= ? AND DP.VADEM <> 0 AND (DP.TPEM = 'RD' OR DP.RESERVADO = 1)" GRUPO_V},
    {"EMPPAGMES", PAGOS_V "EXTRACT(MONTH FROM DP.DTPAG) = ? AND DP.SUBEM = 0 AND DD.EXTRA = 'N'" GRUPO_V},
    {"EMPPAGACU", PAGOS_V "EXTRACT(MONTH FROM DP.DTPAG) <= ? AND DP.SUBEM = 0 AND DD.EXTRA = 'N'" GRUPO_V},
    {"SUBPAGMES", SUBPAGOS_V "EXTRACT(MONTH FROM DS.DTPAG) = ? AND DD.EXTRA = 'N'" GRUPO_V},
    {"SUBPAGACU", SUBPAGOS_V "EXTRACT(MONTH FROM DS.DTPAG) <= ? AND DD.EXTRA = 'N'" GRUPO_V},
};

// ---- Annexes VI and XI: by budget record -------------------------------------------------

#define ALTERACOES_F "SELECT DA.FICHA, SUM(CAST(DA.VALOR AS NUMERIC(14,2))) FROM DESALD DA WHERE "
#define EMPENHOS_F "SELECT DP.FICHA, SUM(CAST(DP.VADEM AS NUMERIC(14,2))) FROM DESPES DP WHERE "
#define PAGOS_F "SELECT DP.FICHA, SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) FROM DESPES DP LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE "
#define SUBPAGOS_F "SELECT DP.FICHA, SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP " \
                   "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA WHERE "
// Sub-commitment amounts, counted only where their commitment has no DTLIQ, while EMPLIQMES and
// EMPLIQACU take the commitments by their own DTLIQ.
#define SUBLIQ_F "SELECT DP.FICHA, SUM(CAST(DS.VADEM AS NUMERIC(14,2))) FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP WHERE "
// Payments read from the VIEWVAPAG view. The uses of this statement keep every EXTRA other than
// 'S', where Annexes V and VI require 'N'.
#define PAGOS_VIEW "SELECT VW.FICHA, SUM(CAST(VW.VAPAG AS NUMERIC(14,2))) FROM VIEWVAPAG VW INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA WHERE "

// Commitments are split by sign: positive ones go to EMPMES and EMPACU, negative ones (annulments)
// to EMPANUMES and EMPANUACU, and a zero amount to neither. Liquidations by DTLIQ take amounts of
// any sign.
const CampoSoma kSomasVI[] = {
    {"SUPLEPOSANT", ALTERACOES_F "DA.VALOR > 0 AND EXTRACT(MONTH FROM DA.DTLAN) < ? GROUP BY DA.FICHA"},
    {"SUPLENEGANT", ALTERACOES_F "DA.VALOR < 0 AND EXTRACT(MONTH FROM DA.DTLAN) < ? GROUP BY DA.FICHA"},
    {"SUPLEPOSMES", ALTERACOES_F "DA.VALOR > 0 AND EXTRACT(MONTH FROM DA.DTLAN) = ? GROUP BY DA.FICHA"},
    {"SUPLENEGMES", ALTERACOES_F "DA.VALOR < 0 AND EXTRACT(MONTH FROM DA.DTLAN) = ? GROUP BY DA.FICHA"},
    {"EMPMES", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) = ? AND DP.VADEM > 0 GROUP BY DP.FICHA"},
    {"EMPANUMES", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) = ? AND DP.VADEM < 0 GROUP BY DP.FICHA"},
    {"EMPACU", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) <= ? AND DP.VADEM > 0 GROUP BY DP.FICHA"},
    {"EMPANUACU", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) <= ? AND DP.VADEM < 0 GROUP BY DP.FICHA"},
    {"EMPPAGMES", PAGOS_F "EXTRACT(MONTH FROM DP.DTPAG) = ? AND DP.SUBEM = 0 AND DD.EXTRA = 'N' GROUP BY DP.FICHA"},
    {"EMPPAGACU", PAGOS_F "EXTRACT(MONTH FROM DP.DTPAG) <= ? AND DP.SUBEM = 0 AND DD.EXTRA = 'N' GROUP BY DP.FICHA"},
    {"SUBPAGMES", SUBPAGOS_F "EXTRACT(MONTH FROM DS.DTPAG) = ? AND DD.EXTRA = 'N' GROUP BY DP.FICHA"},
    {"SUBPAGACU", SUBPAGOS_F "EXTRACT(MONTH FROM DS.DTPAG) <= ? AND DD.EXTRA = 'N' GROUP BY DP.FICHA"},
    {"EMPLIQMES", EMPENHOS_F "EXTRACT(MONTH FROM DP.DTLIQ) = ? GROUP BY DP.FICHA"},
    {"EMPLIQACU", EMPENHOS_F "EXTRACT(MONTH FROM DP.DTLIQ) <= ? GROUP BY DP.FICHA"},
    {"SUBLIQMES", SUBLIQ_F "EXTRACT(MONTH FROM DS.DATAE) = ? AND DP.DTLIQ IS NULL GROUP BY DP.FICHA"},
    {"SUBLIQACU", SUBLIQ_F "EXTRACT(MONTH FROM DS.DATAE) <= ? AND DP.DTLIQ IS NULL GROUP BY DP.FICHA"},
};

// Annex XI puts changes of either sign in one sum and commitments of any sign in one sum.
const CampoSoma kSomasXI[] = {
    {"SUPLEANT", ALTERACOES_F "EXTRACT(MONTH FROM DA.DTLAN) < ? GROUP BY DA.FICHA"},
    {"SUPLEMES", ALTERACOES_F "EXTRACT(MONTH FROM DA.DTLAN) = ? GROUP BY DA.FICHA"},
    {"EMPMES", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) = ? GROUP BY DP.FICHA"},
    {"EMPACU", EMPENHOS_F "EXTRACT(MONTH FROM DP.DATAE) <= ? GROUP BY DP.FICHA"},
    {"PAGOSMES", PAGOS_VIEW "EXTRACT(MONTH FROM VW.DTPAG) = ? AND DD.EXTRA <> 'S' GROUP BY VW.FICHA"},
    {"PAGOSACU", PAGOS_VIEW "EXTRACT(MONTH FROM VW.DTPAG) <= ? AND DD.EXTRA <> 'S' GROUP BY VW.FICHA"},
};

// The names of power, organ, unit, category and action, whatever is missing in the registers
// (a record whose unit has no name still prints, with its amounts).
#define NOMES                                                                                                            \
    "FROM DESDIS DD LEFT JOIN TABPODER TP ON TP.PODER = DD.PODER "                                                        \
    "LEFT JOIN TABORGAO TOG ON TOG.ORGAO = DD.ORGAO AND TOG.PODER = DD.PODER "                                            \
    "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO LEFT JOIN TABCATEC TC ON TC.CATEC = DD.CATEC "

// One row per unit and category, summing the allocations of every record whose EXTRA is not 'S'.
// ORGAO joins the power and organ codes, and ORDER BY 1, 7 sorts by CODLO then CATEC, keeping each
// unit's rows together for the CODLO group.
const char* const kLinhasV =
    "SELECT DD.CODLO, DD.PODER, TP.NOME AS NOMEPODER, DD.PODER || DD.ORGAO AS ORGAO, TOG.NOME AS NOMEORGAO, TU.NOME AS NOMEUNIDADE, "
    "DD.CATEC, TC.NOME AS NOMECATEC, SUM(DD.DOTAC) AS DOTAC " NOMES "WHERE DD.EXTRA <> 'S' "
    "GROUP BY DD.CODLO, DD.PODER, TP.NOME, DD.PODER || DD.ORGAO, TOG.NOME, TU.NOME, DD.CATEC, TC.NOME ORDER BY 1, 7";

// One row per record, without grouping. Records lacking CFPRO or CATEC are left out, and sorting
// by CODLO then CFPRO keeps both group levels of layoutAnexoVI contiguous.
const char* const kLinhasVI =
    "SELECT DD.CODLO, DD.PODER, TP.NOME AS NOMEPODER, DD.PODER || DD.ORGAO AS ORGAO, TOG.NOME AS NOMEORGAO, DD.UNIDADE, "
    "TU.NOME AS NOMEUNIDADE, DD.FUNCAO, DD.PROJATIV, DD.FICHA, DD.CFPRO, DD.SUBFUNCAO, DD.PROGRAMA, DD.CATEC, "
    "CAST(DD.DOTAC AS NUMERIC(14,2)) AS DOTAC, PA.NOME AS PROJETOATIVIDADE, TC.NOME AS CATEGORIA " NOMES
    "LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = DD.PROJATIV WHERE DD.CFPRO IS NOT NULL AND DD.CATEC IS NOT NULL "
    "ORDER BY DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA";

// Like Annex VI's statement but keeps records without CATEC and leaves DOTAC uncast.
const char* const kLinhasXI =
    "SELECT DD.PODER, TP.NOME AS NOMEPODER, DD.PODER || DD.ORGAO AS ORGAO, TOG.NOME AS NOMEORGAO, DD.CODLO, TU.NOME AS NOMEUNIDADE, "
    "DD.FUNCAO, DD.PROJATIV, DD.FICHA, DD.CFPRO, DD.SUBFUNCAO, DD.PROGRAMA, DD.CATEC, DD.DOTAC " NOMES
    "WHERE DD.CFPRO IS NOT NULL ORDER BY DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA";

// Runs the line statement, then joins the month-bound sums on the key fields, then appends the
// calculated columns. These are named by `calculados` and take their values, by position, from the
// vector that calcula returns for each row.
Table linhas(fb::Transaction& tr, int mes, const char* sql, std::span<const CampoSoma> somas, const QStringList& chave,
             const QStringList& calculados, const Calculo& calcula)
{
    return linhasComBuscas(tr, QString::fromLatin1(sql), {}, somas, {fb::Value(mes)}, chave, calculados, calcula);
}

}  // namespace

report::Table linhasAnexoV(fb::Transaction& tr, int mes)
{
    // The key is CODLO plus CATEC because both the sums and the lines are grouped by unit and
    // category.
    return linhas(tr, mes, kLinhasV, kSomasV, {"CODLO", "CATEC"},
                  {"DOTACAOATU", "SUPLEMENTACAO", "SALDODISPONIVEL", "PAGOSMES", "PAGOSACU", "RESTOSPAGAR"}, [](const auto& v) {
                      // Negative changes carry their sign, so every change is added. With DOTAC
                      // 1000, SUPLEPOSANT 200, SUPLENEGANT -50, SUPLEPOSMES 100 and SUPLENEGMES 0,
                      // DOTACAOATU is 1250. If EMPACU is 900, SALDODISPONIVEL is 350; with
                      // EMPPAGACU 500 and SUBPAGACU 100, RESTOSPAGAR is 300.
                      const Decimal dotacaoAtu = v("DOTAC") + v("SUPLEPOSANT") + v("SUPLENEGANT") + v("SUPLEPOSMES") + v("SUPLENEGMES");
                      return std::vector<Value>{dotacaoAtu,
                                                v("SUPLEPOSMES") + v("SUPLENEGMES"),
                                                dotacaoAtu - v("EMPACU"),
                                                v("EMPPAGMES") + v("SUBPAGMES"),
                                                v("EMPPAGACU") + v("SUBPAGACU"),
                                                v("EMPACU") - v("EMPPAGACU") - v("SUBPAGACU")};
                  });
}

QString sqlSomaAnexoV(const QString& campo)
{
    // A linear search over kSomasV; a name not in it gives an empty string.
    for (const CampoSoma& s : kSomasV)
        if (campo == QLatin1String(s.campo)) return QString::fromLatin1(s.sql);
    return {};
}

report::Table linhasAnexoVI(fb::Transaction& tr, int mes)
{
    // Each row is keyed by FICHA alone, since these sums are taken per record.
    return linhas(tr, mes, kLinhasVI, kSomasVI, {"FICHA"},
                  {"DOTACAOATU", "SUPLEMENTACAO", "TOTALCREDITOS", "SALDODISPONIVEL", "PAGOSMES", "PAGOSACU", "LIQUIDADOMES", "LIQUIDADOACU",
                   "RESTOSPAGAR", "PAGTOEFETUAR"},
                  [](const auto& v) {
                      const Decimal dotacaoAtu = v("DOTAC") + v("SUPLEPOSANT") + v("SUPLENEGANT") + v("SUPLEPOSMES") + v("SUPLENEGMES");
                      const Decimal liquidadoMes = v("EMPLIQMES") + v("SUBLIQMES");
                      // What was liquidated in the month and not yet paid in it; nothing when
                      // the month's liquidations do not add up to more than zero.
                      const Decimal aPagarMes = liquidadoMes > zero2() ? liquidadoMes - v("EMPPAGMES") - v("SUBPAGMES") : zero2();
                      return std::vector<Value>{dotacaoAtu,
                                                v("SUPLEPOSMES") + v("SUPLENEGMES"),
                                                dotacaoAtu,
                                                dotacaoAtu - (v("EMPANUACU") + v("EMPACU")),
                                                v("EMPPAGMES") + v("SUBPAGMES"),
                                                v("EMPPAGACU") + v("SUBPAGACU"),
                                                liquidadoMes,
                                                v("EMPLIQACU") + v("SUBLIQACU"),
                                                aPagarMes,
                                                v("EMPACU") - v("EMPANUACU").abs() - v("EMPPAGACU") - v("SUBPAGACU")};
                  });
}

report::Table linhasAnexoXI(fb::Transaction& tr, int mes)
{
    return linhas(tr, mes, kLinhasXI, kSomasXI, {"FICHA"}, {"DOTACAOATU", "SUPLEMENTACAOACU", "SALDODISPONIVEL", "RESTOSPAGAR"},
                  [](const auto& v) {
                      // SUPLEANT and SUPLEMES already hold changes of both signs. With DOTAC 500,
                      // SUPLEANT 40 and SUPLEMES -10, DOTACAOATU is 530 and SUPLEMENTACAOACU is
                      // 30.
                      const Decimal dotacaoAtu = v("DOTAC") + v("SUPLEANT") + v("SUPLEMES");
                      // RESTOSPAGAR is the year's commitments less the payments read from the
                      // view.
                      return std::vector<Value>{dotacaoAtu, v("SUPLEMES") + v("SUPLEANT"), dotacaoAtu - v("EMPACU"), v("EMPACU") - v("PAGOSACU")};
                  });
}

const QStringList& camposAnexoVI()
{
    // Built once and kept. The order is row by row for blocoAnexoVI: entry linha * 5 + c is drawn
    // under caption kCaptions[linha * 5 + c]. DOTAC prints under "Saldo Inicial" and SUPLENEGMES
    // under "Reduções". The list mixes sums (EMPMES, EMPANUMES) with calculated columns (PAGOSMES,
    // PAGTOEFETUAR).
    static const QStringList campos{"DOTAC",  "SUPLEPOSMES",  "SUPLENEGMES", "TOTALCREDITOS", "SALDODISPONIVEL",
                                    "EMPMES", "LIQUIDADOMES", "EMPANUMES",   "PAGOSMES",      "RESTOSPAGAR",
                                    "EMPACU", "LIQUIDADOACU", "EMPANUACU",   "PAGOSACU",      "PAGTOEFETUAR"};
    return campos;
}

namespace {

// The fields in braces are filled from the first row of each unit; all three annexes head their
// CODLO group with this text.
const QString kGrupoUnidade = u8("Poder: {PODER} - {NOMEPODER}     Órgão: {ORGAO} - {NOMEORGAO}     Unidade: {CODLO} - {NOMEUNIDADE}");

// The column captions again on top of the summary (before its totals).
void captionsNoResumo(report::Report& r)
{
    report::Section& s = r.section();
    // The summary first gets room for one line of captions plus 1.0 mm via desceBanda, and
    // copiaBanda then copies the caption band into the summary, 0.5 mm down.
    const double h = s.columnHeader.height + 1.0;
    desceBanda(s.summary, h);
    copiaBanda(s.columnHeader, s.summary, 0.5);
}

}  // namespace

report::Report layoutAnexoV()
{
    // The group on CODLO relies on kLinhasV's order by unit. EMPMES, EMPACU and EMPRESERVA print
    // straight from the sums, and the other amount columns from the calculated fields.
    report::Report r = report::Listing(u8("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-05")})
                           .columns({{.caption = QStringLiteral("Categoria"), .width = 0, .wrap = true, .content = report::templ(QStringLiteral("{CATEC}  {NOMECATEC}"))},
                                     colunaValor(u8("Total de\nCréditos"), QStringLiteral("DOTACAOATU"), 28),
                                     colunaValor(u8("Empenhado\nMês"), QStringLiteral("EMPMES"), 28),
                                     colunaValor(u8("Pago\nMês"), QStringLiteral("PAGOSMES"), 28),
                                     colunaValor(QStringLiteral("Empenhado\nAno"), QStringLiteral("EMPACU"), 28),
                                     colunaValor(QStringLiteral("Pago\nAno"), QStringLiteral("PAGOSACU"), 28),
                                     colunaValor(u8("Saldo\nDisponível"), QStringLiteral("SALDODISPONIVEL"), 28),
                                     colunaValor(QStringLiteral("Valor\nReservado"), QStringLiteral("EMPRESERVA"), 28)})
                           .group(QStringLiteral("CODLO"), kGrupoUnidade, QStringLiteral("Total Unidade"))
                           .totals(QStringLiteral("TOTAL GERAL"))
                           .signatures(assinaturas(3))
                           .fontSize(7.5)
                           .build();
    // This runs after build(), since it works on the section that build() produced.
    captionsNoResumo(r);
    return r;
}

report::Report layoutAnexoXI()
{
    // The shared width of the ten amount columns.
    const double w = 19.9;
    report::Report r =
        report::Listing(u8("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"), report::PageSetup::letter(report::Orientation::Landscape))
            .courtHeader({.annex = QStringLiteral("ANEXO TC-11")})
            .columns({{.caption = u8("Função"), .field = QStringLiteral("FUNCAO"), .width = 13},
                      {.caption = QStringLiteral("Programa"), .field = QStringLiteral("PROGRAMA"), .width = 15},
                      {.caption = QStringLiteral("Projeto/\nAtividade"), .field = QStringLiteral("PROJATIV"), .width = 17},
                      {.caption = QStringLiteral("Natureza\nda Despesa"), .field = QStringLiteral("CATEC"), .width = 0},
                      colunaValor(u8("Dotação\nInicial"), QStringLiteral("DOTAC"), w),
                      colunaValor(u8("Alterações\nNo Mês"), QStringLiteral("SUPLEMES"), w),
                      colunaValor(u8("Alterações\nAté o Mês"), QStringLiteral("SUPLEMENTACAOACU"), w),
                      colunaValor(u8("Dotação\nAtualizada"), QStringLiteral("DOTACAOATU"), w),
                      colunaValor(u8("No Mês"), QStringLiteral("EMPMES"), w),
                      colunaValor(u8("Até o Mês"), QStringLiteral("EMPACU"), w),
                      colunaValor(u8("Saldo de\nDotação"), QStringLiteral("SALDODISPONIVEL"), w),
                      colunaValor(u8("No Mês"), QStringLiteral("PAGOSMES"), w),
                      colunaValor(u8("Até o Mês"), QStringLiteral("PAGOSACU"), w),
                      colunaValor(u8("Despesas\nà Pagar"), QStringLiteral("RESTOSPAGAR"), w)})
            .captionOver(5, 7, u8("O R Ç A M E N T O"))
            .captionOver(8, 9, QStringLiteral("Despesa Empenhada"))
            .captionOver(11, 12, QStringLiteral("Despesa Paga"))
            .group(QStringLiteral("CODLO"), kGrupoUnidade, QStringLiteral("TOTAIS"))
            .totals(QStringLiteral("TOTAL GERAL"))
            .fontSize(6.5)
            .build();
    report::Section& s = r.section();
    // The captions under each unit's header (repeated with it on every page the unit goes on)
    // and on top of the summary, not on top of the page.
    report::Group& g = s.groups.front();
    copiaBanda(s.columnHeader, g.header, g.header.height);
    captionsNoResumo(r);
    // The caption band is emptied only after both copies have been taken from it; with it empty,
    // no captions print at the top of the page.
    s.columnHeader = report::Band();

    // The city and the date, then the two signatures.
    cidadeEAssinaturas(r, 2);
    return r;
}

namespace {

// The fifteen amounts of Annex VI in three rows of five, each row under its captions, from
// `top` mm down the band: the line's fields, or their sums in a footer and the summary.
double blocoAnexoVI(report::Band& b, double top, bool somas)
{
    static const char* const kCaptions[] = {
        "Saldo Inicial",    "Suplementações",   "Reduções",       "Total Créditos", "Saldo Disponível",
        "Empenhado no Mês", "Liquidado no Mês", "Anulado no Mês", "Pago no Mês",    "A Pagar do Mês",
        "Empenhado no Ano", "Liquidado no Ano", "Anulado no Ano", "Pago no Ano",    "A Pagar do Ano"};
    // Five boxes of equal width share the letter page's body past a 24 mm left column. In the
    // detail band, that column holds the record number and category.
    const double esquerda = 24, largura = (report::PageSetup::letter().bodyWidth() - esquerda) / 5;
    const report::Style legenda = report::styled(6.5, Qt::AlignRight | Qt::AlignVCenter);
    const report::Style valor = report::styled(7, Qt::AlignRight | Qt::AlignVCenter, somas);
    // Each row of five is a caption line hl high over a value line hv high, so the three rows take
    // 3 × (hl + hv) below `top`.
    const double hl = report::detail::lineHeight(report::detail::font(legenda)) + 0.2;
    const double hv = report::detail::lineHeight(report::detail::font(valor)) + 0.4;
    double y = top;
    for (int linha = 0; linha < 3; ++linha) {
        for (int c = 0; c < 5; ++c) {
            // The caption and the field come from the same index, so kCaptions and camposAnexoVI
            // must keep the same order.
            const int i = linha * 5 + c;
            const QRectF caixa(esquerda + c * largura, y, largura, hl);
            b.addText(caixa, report::text(QString::fromUtf8(kCaptions[i])), legenda);
            const QString campo = camposAnexoVI().at(i);
            // In footers and the summary, report::sum totals the field over the band's rows
            // instead of printing the line's own value.
            b.addText(QRectF(caixa.left(), y + hl, largura, hv), somas ? report::sum(campo) : report::field(campo), valor, report::Format::money());
        }
        y += hl + hv;
    }
    // The band height is only ever raised, keeping any taller content already in it, with 0.8 mm
    // below the last row.
    b.height = std::max(b.height, y + 0.8);
    // Returns the bottom of the third row without that margin; the summary places the signatures
    // from it.
    return y;
}

}  // namespace

report::Report layoutAnexoVI()
{
    using namespace report;
    // Built band by band rather than with report::Listing, since each line is a block of three
    // rows and not a row of columns.
    Report r;
    r.name = u8("ANEXO TC-06 - BALANCETE DA DESPESA");
    r.page = PageSetup::letter();
    const double largura = r.page.bodyWidth();
    CourtHeader cabecalho;
    cabecalho.annex = QStringLiteral("ANEXO TC-06");
    cabecalho.title = QStringLiteral("BALANCETE DA DESPESA");
    // addTo returns the height the court header takes, and the rule and band height are set below
    // it.
    const double y = cabecalho.addTo(r.pageHeader, largura);
    r.pageHeader.addLine(QPointF(0, y + 1.0), QPointF(largura, y + 1.0), 0.4);
    r.pageHeader.height = y + 2.0;

    Section& s = r.section();
    const Style negrito = styled(7.5, Qt::AlignLeft | Qt::AlignVCenter, true);
    const double h = detail::lineHeight(detail::font(negrito)) + 0.8;

    Group unidade;
    unidade.keys = {QStringLiteral("CODLO")};
    // The unit header prints again on each page the unit continues on.
    unidade.reprintHeader = true;
    unidade.header.addText(QRectF(0, 1.0, largura, h), templ(kGrupoUnidade), negrito).wrap = true;
    unidade.header.height = h + 1.5;
    unidade.footer.addLine(QPointF(0, 0.3), QPointF(largura, 0.3), 0.2);
    unidade.footer.addText(QRectF(0, 0.8, 30, h), text(QStringLiteral("TOTAIS")), negrito);
    // The unit footer carries the same block as each line, as sums over the unit.
    blocoAnexoVI(unidade.footer, 0.8, true);
    s.groups.push_back(std::move(unidade));

    Group projeto;
    // Both keys are given so that the same CFPRO under another unit starts a new project group.
    projeto.keys = {QStringLiteral("CODLO"), QStringLiteral("CFPRO")};
    projeto.header.addText(QRectF(4, 0.5, largura - 4, h), templ(QStringLiteral("{CFPRO}  {PROJETOATIVIDADE}")), negrito).wrap = true;
    projeto.header.height = h + 0.5;
    s.groups.push_back(std::move(projeto));

    const Style normal = styled(7, Qt::AlignLeft | Qt::AlignVCenter);
    // The left 24 mm column holds the caption, the record number and its category code, which may
    // wrap; the category name runs across the top of the block.
    s.detail.addText(QRectF(4, 0.3, 20, 3), text(u8("Dotação")), styled(6.5, Qt::AlignLeft | Qt::AlignVCenter));
    s.detail.addText(QRectF(4, 3.3, 20, h), field(QStringLiteral("FICHA")), normal);
    s.detail.addText(QRectF(4, 3.3 + h, 20, h), field(QStringLiteral("CATEC")), normal).wrap = true;
    s.detail.addText(QRectF(24, 0.3, largura - 24, 3), field(QStringLiteral("CATEGORIA")), styled(6.5, Qt::AlignLeft | Qt::AlignVCenter, true));
    blocoAnexoVI(s.detail, 3.3, false);
    // Drawn after blocoAnexoVI, which sets the detail height that places this line at the bottom
    // of each record.
    s.detail.addLine(QPointF(4, s.detail.height - 0.2), QPointF(largura, s.detail.height - 0.2), 0.1);

    s.summary.addLine(QPointF(0, 0.3), QPointF(largura, 0.3), 0.4);
    s.summary.addText(QRectF(0, 0.8, 40, h), text(QStringLiteral("TOTAL GERAL")), negrito);
    // The signatures go 2 mm under the bottom of the total block.
    const double fim = blocoAnexoVI(s.summary, 0.8, true);
    Signatures sig;
    sig.nameAndTitle = assinaturas(3);
    sig.addTo(s.summary, fim + 2, largura);
    return r;
}

}  // namespace anexos

namespace relatorios {

std::vector<Impressao> AnexoV::monta(fb::Transaction& tr, const Cliente&)
{
    // The month is required for this report, and mes() is bound to every sum's month test.
    return {{anexos::layoutAnexoV(), report::Data(anexos::linhasAnexoV(tr, mes()))}};
}

std::vector<Impressao> AnexoVI::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoVI(), report::Data(anexos::linhasAnexoVI(tr, mes()))}};
}

std::vector<Impressao> AnexoXI::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXI(), report::Data(anexos::linhasAnexoXI(tr, mes()))}};
}

}  // namespace relatorios
