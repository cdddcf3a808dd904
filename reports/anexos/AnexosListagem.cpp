/*
 * Builds the data tables and page layouts for a set of court annexes (TC-04, 09, 10, 12, 13, 14,
 * 16 and 17) from the accounting database. Each annex has a linhasAnexo* function that runs SQL
 * through the fb::Transaction and fills a report::Table, and a layoutAnexo* function whose field
 * names must match that table's columns. Most tables come from one query giving the printed lines
 * plus several grouped sum queries, joined to each line by a key through Buscas or
 * linhasComBuscas. The relatorios classes at the end pair each layout with its table, passing the
 * period or month they hold.
 */
#include "reports/anexos/AnexosListagem.h"

#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

#include "platform/report/DbTable.h"

#include <QHash>
#include <QSet>
#include <QLocale>

namespace anexos {

namespace {

using report::Value;

// Decodes a UTF-8 literal; used wherever a caption or name has accented letters, while ASCII-only
// text goes through QStringLiteral or fromLatin1.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// ---- Annex IV: extra-budget accounts ------------------------------------------------------

// One line per account, whatever titles the journal gives it (the first in order).
const char* const kLinhasIV =
    "SELECT CD.BALCO, MIN(CD.TITCO) AS TITCO FROM CONDIA CD "
    "INNER JOIN (SELECT DISTINCT BALCO FROM DESDIS WHERE EXTRA = 'S') DD ON DD.BALCO = CD.BALCO GROUP BY CD.BALCO ORDER BY CD.BALCO";

// Ends in "WHERE " so each entry appends its own date condition and GROUP BY; for example
// CONDIA_IV("CREDI") "DATAE < ? GROUP BY BALCO" becomes SELECT BALCO, SUM(CAST(CREDI AS
// NUMERIC(15,2))) FROM CONDIA WHERE DATAE < ? GROUP BY BALCO.
#define CONDIA_IV(soma) "SELECT BALCO, SUM(CAST(" soma " AS NUMERIC(15,2))) FROM CONDIA WHERE "
// Order matters: linhasAnexoIV binds these by index (the first two take the start date only, the
// last two start and end) and appends their columns in this order, matching ANTCRE, ANTDEB,
// INSCRICAO, BAIXA in its table header.
const CampoSoma kSomasIV[] = {
    {"ANTCRE", CONDIA_IV("CREDI") "DATAE < ? GROUP BY BALCO"},
    {"ANTDEB", CONDIA_IV("DEBIT") "DATAE < ? GROUP BY BALCO"},
    {"INSCRICAO", CONDIA_IV("CREDI") "DATAE >= ? AND DATAE <= ? GROUP BY BALCO"},
    {"BAIXA", CONDIA_IV("DEBIT") "DATAE >= ? AND DATAE <= ? GROUP BY BALCO"},
};

// ---- Annex IX: authorised and executed expense -------------------------------------------

// Records without a functional code are no line of this comparison.
const char* const kLinhasIX =
    "SELECT DD.PODER AS ORG, TP.NOME AS ORGAO, DD.PODER || DD.ORGAO AS UNID, TOG.NOME AS UNIDADE, DD.CODLO, TU.NOME AS LOCAL, DD.CFPRO, "
    "CASE WHEN SUBSTRING(DD.CFPRO FROM 18 FOR 4) <> '0000' THEN COALESCE(TA.NOME, PA.NOME) ELSE PA.NOME END AS NOMECFPRO, DD.CATEC, TC.NOME AS CATEGORIA, "
    "DD.FICHA, CAST(DD.DOTAC AS NUMERIC(15,2)) AS DOTAC "
    "FROM DESDIS DD LEFT JOIN TABPODER TP ON TP.PODER = DD.PODER LEFT JOIN TABORGAO TOG ON TOG.ORGAO = DD.ORGAO AND TOG.PODER = DD.PODER "
    "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO LEFT JOIN TABCATEC TC ON TC.CATEC = DD.CATEC "
    "LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = DD.PROJATIV LEFT JOIN TABACAO TA ON TA.ACAO = DD.ACAO "
    "WHERE DD.CFPRO IS NOT NULL AND DD.CFPRO <> '' ORDER BY DD.CODLO, DD.CFPRO, DD.CATEC, DD.FICHA";

// Sums a record's changes up to the date, split by whether its own DOTAC is zero (lado "=") or not
// (lado "<>") and by the change's sign; COALESCE counts a null dotation as zero, so such a
// record's changes fall on the extra-budget side.
#define ALTERACOES_IX(lado, sinal)                                                                                     \
    "SELECT DA.FICHA, SUM(CAST(DA.VALOR AS NUMERIC(15,2))) FROM DESALD DA INNER JOIN DESDIS DD ON DD.FICHA = DA.FICHA " \
    "WHERE COALESCE(DD.DOTAC, 0) " lado " 0 AND DA.VALOR " sinal " 0 AND DA.DTLAN <= ? GROUP BY DA.FICHA"
// Every query takes one parameter, the date given to linhasAnexoIX, and yields FICHA and a sum.
// The *MENOS sums keep the negative sign of the values, which is why linhasAnexoIX adds them
// rather than subtracting. Since the split is by the record's DOTAC, a record has either ORCA* or
// EXTRA* sums, never both.
const CampoSoma kSomasIX[] = {
    {"REALIZADA", "SELECT FICHA, SUM(CAST(VADEM AS NUMERIC(15,2))) FROM DESPES WHERE DATAE <= ? GROUP BY FICHA"},
    {"ORCAMAIS", ALTERACOES_IX("<>", ">")},
    {"ORCAMENOS", ALTERACOES_IX("<>", "<")},
    {"EXTRAMAIS", ALTERACOES_IX("=", ">")},
    {"EXTRAMENOS", ALTERACOES_IX("=", "<")},
};

// ---- Annex X: supplementations and reductions ---------------------------------------------

// Every record with changes up to the month, whatever names its tables lack: a power, organ,
// unit or category missing from its table prints without a name, and its amounts still count
// in its unit's total and the grand total.
const char* const kLinhasX =
    "SELECT DD.PODER, TP.NOME AS NOMEPODER, DD.PODER || DD.ORGAO AS ORGAO, TOG.NOME AS NOMEORGAO, DD.CODLO, TU.NOME AS NOMEUNIDADE, "
    "DD.FICHA, DD.CATEC, TC.NOME AS CATEGORIA "
    "FROM DESDIS DD INNER JOIN (SELECT DISTINCT FICHA FROM DESALD WHERE EXTRACT(MONTH FROM DTLAN) <= ?) DA ON DA.FICHA = DD.FICHA "
    "LEFT JOIN TABPODER TP ON TP.PODER = DD.PODER LEFT JOIN TABORGAO TOG ON TOG.ORGAO = DD.ORGAO AND TOG.PODER = DD.PODER "
    "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO LEFT JOIN TABCATEC TC ON TC.CATEC = DD.CATEC "
    "ORDER BY DD.CODLO, DD.PODER, DD.ORGAO, DD.FICHA";

// Reductions sum -VALOR so they come out positive; mes "=" takes the month alone and "<=" every
// month up to it. For a change of -50 in month 3: with mes 3 both SUPLENEGPER and SUPLENEGATU get
// 50; with mes 4 only SUPLENEGATU does.
#define ALTERACOES_X(valor, sinal, mes) \
    "SELECT FICHA, SUM(CAST(" valor " AS NUMERIC(15,2))) FROM DESALD WHERE VALOR " sinal " 0 AND EXTRACT(MONTH FROM DTLAN) " mes " ? GROUP BY FICHA"
// Each query takes the single month parameter and is keyed by FICHA, as linhasAnexoX asks of
// linhasComBuscas.
const CampoSoma kSomasX[] = {
    {"SUPLEPOSPER", ALTERACOES_X("VALOR", ">", "=")},
    {"SUPLENEGPER", ALTERACOES_X("-VALOR", "<", "=")},
    {"SUPLEPOSATU", ALTERACOES_X("VALOR", ">", "<=")},
    {"SUPLENEGATU", ALTERACOES_X("-VALOR", "<", "<=")},
};

// ---- Annexes XII and XIII: payments of the period -----------------------------------------

// A payment stays on the list whatever its commitment, record or creditor lack.
const char* const kPagamentosXII =
    "SELECT EXTRACT(DAY FROM VW.DTPAG) AS DIA, VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV, DP.VENCI, VW.DTPAG, VW.CODIF, DF.NOME, "
    "VW.VAPAG, DP.SUBEM, DP.PROC, VW.ORDPG FROM VIEWVAPAG_ORDPG(?, ?) VW LEFT JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
    "LEFT JOIN DESDIS DD ON DD.FICHA = DP.FICHA LEFT JOIN DESFOR DF ON DF.CODIF = VW.CODIF ORDER BY 1, 2, VW.ORDPG";

// The order's object (ORDPAG.PRODU) is looked up apart (pagamentosAnexoXIII).
const char* const kPagamentosXIII =
    "SELECT VW.DTPAG, VW.VAPAG, DF.NOME, VW.ORDPG FROM VIEWVAPAG_ORDPG(?, ?) VW "
    "LEFT JOIN DESFOR DF ON DF.CODIF = VW.CODIF ORDER BY VW.DTPAG, VW.ORDPG, VW.NEMPG, VW.NUMSUB";

// The lowest cheque and its account of each of `ordens`, all at once.
struct Cheque {
    // CONTA and CHEQN of the chosen CHEQORD row, both kept as text.
    QString conta, numero;
};
// Reads every CHEQORD row with an order, sorted by ORDPG, CHEQN, CONTA, and keeps the first one
// met for each order in `ordens`, so the lowest CHEQN wins and CONTA breaks a tie. An order with
// no cheque gets no entry.
QHash<qint64, Cheque> primeirosCheques(fb::Transaction& tr, const QSet<qint64>& ordens)
{
    QHash<qint64, Cheque> cheques;
    fb::Cursor c = tr.query(QStringLiteral("SELECT ORDPG, CONTA, CHEQN FROM CHEQORD WHERE ORDPG IS NOT NULL ORDER BY ORDPG, CHEQN, CONTA"));
    while (c.next())
        if (ordens.contains(c[0].toInt64()) && !cheques.contains(c[0].toInt64())) cheques.insert(c[0].toInt64(), {c[1].toString(), c[2].toString()});
    return cheques;
}

// The rows (with their columns `colunas`) and, for the order of each, CONTA (and CHEQN when
// asked).
report::Table pagamentos(fb::Transaction& tr, QStringList colunas, const std::vector<QList<fb::Value>>& linhas, bool comCheque)
{
    // Taken before CONTA and CHEQN are appended below, so the row loop copies only the columns
    // that were read.
    const int n = static_cast<int>(colunas.size());
    // `colunas` must name an ORDPG column; its values key both the cheque lookup and the per-row
    // match.
    const int ordem = static_cast<int>(colunas.indexOf(QStringLiteral("ORDPG")));
    QSet<qint64> ordens;
    // Distinct orders are gathered first so that primeirosCheques makes a single pass over CHEQORD
    // for all rows.
    for (const QList<fb::Value>& l : linhas) ordens.insert(l[ordem].toInt64());
    const QHash<qint64, Cheque> cheques = primeirosCheques(tr, ordens);
    colunas << QStringLiteral("CONTA");
    if (comCheque) colunas << QStringLiteral("CHEQN");
    report::Table t(colunas);
    for (const QList<fb::Value>& l : linhas) {
        std::vector<Value> row;
        for (int i = 0; i < n; ++i) row.push_back(report::fromDb(l[i]));
        const auto ch = cheques.constFind(l[ordem].toInt64());
        // A payment whose order has no cheque keeps its row with empty CONTA (and CHEQN) cells.
        row.push_back(ch == cheques.cend() ? Value() : Value(ch->conta));
        // Only Annex XIII asks for CHEQN; its layout prints "{CONTA}\n{CHEQN}" in one cell.
        if (comCheque) row.push_back(ch == cheques.cend() ? Value() : Value(ch->numero));
        t.addRow(std::move(row));
    }
    return t;
}

// ---- Annex XIV: personnel expense by organ ------------------------------------------------

const char* const kLinhasXIV =
    "SELECT O.PODER || O.ORGAO AS ORGAO, O.NOME FROM TABORGAO O "
    "INNER JOIN (SELECT DISTINCT PODER, ORGAO FROM DESDIS WHERE CATEC LIKE '3.1%') DD ON DD.PODER = O.PODER AND DD.ORGAO = O.ORGAO "
    "ORDER BY 1";

// Sums personnel expense (categories starting 3.1) per organ key PODER || ORGAO, from the table
// aliased X; `data` names the date column and `mes` picks the month alone ("=") or up to it
// ("<="). PESSOAL_XIV("X.VAPAG", "VIEWVAPAG X", "DTPAG", "=") gives payments of the month.
#define PESSOAL_XIV(soma, tabela, data, mes)                                                                            \
    "SELECT DD.PODER || DD.ORGAO, SUM(CAST(" soma " AS NUMERIC(15,2))) FROM " tabela " INNER JOIN DESDIS DD ON DD.FICHA = X.FICHA " \
    "WHERE DD.CATEC LIKE '3.1%' AND EXTRACT(MONTH FROM X." data ") " mes " ? GROUP BY 1"
// Each takes the single month parameter; the concatenated organ key matches the ORGAO column of
// kLinhasXIV, which linhasAnexoXIV names as the join key.
const CampoSoma kSomasXIV[] = {
    {"EMP_NO_MES", PESSOAL_XIV("X.VADEM", "DESPES X", "DATAE", "=")},
    {"EMP_ATE_MES", PESSOAL_XIV("X.VADEM", "DESPES X", "DATAE", "<=")},
    {"PAG_NO_MES", PESSOAL_XIV("X.VAPAG", "VIEWVAPAG X", "DTPAG", "=")},
    {"PAG_ATE_MES", PESSOAL_XIV("X.VAPAG", "VIEWVAPAG X", "DTPAG", "<=")},
};

// ---- Annex XVI: additional credits -------------------------------------------------------

// Every credit, with the budget law where there is one.
const char* const kCreditosXVI =
    "SELECT PO.LEI, PO.DTLEI, DA.DECRETO, EXTRACT(MONTH FROM DA.DTLAN) AS MES, DA.IE, CAST(DA.VALOR AS NUMERIC(15,2)) AS VALOR, "
    "CAST(DD.DOTAC AS NUMERIC(15,2)) AS DOTAC, DA.FICHA, DA.DTLAN "
    "FROM DESALD DA LEFT JOIN (SELECT FIRST 1 LEI, DTLEI FROM PARAMORC) PO ON 1 = 1 LEFT JOIN DESDIS DD ON DD.FICHA = DA.FICHA "
    "WHERE EXTRACT(MONTH FROM DA.DTLAN) <= ? AND DA.VALOR > 0 ORDER BY 4, DA.IE, DA.DTLAN, DA.DECRETO";

// ---- Annex XVII: extra-budget revenue ------------------------------------------------------

// One line per account and entity, whatever titles the journal gives it.
#define CONTAS_XVII "(BALCO LIKE '313%' OR BALCO LIKE '321%' OR BALCO LIKE '322%' OR BALCO LIKE '323%' OR BALCO LIKE '324%')"
// A null EMPRESA is grouped as 0, matching the COALESCE in the sum queries, so its key still finds
// its sums.
const char* const kLinhasXVII =
    "SELECT BALCO, MIN(TITCO) AS TITCO, COALESCE(EMPRESA, 0) AS EMPRESA FROM CONDIA WHERE " CONTAS_XVII
    " GROUP BY BALCO, COALESCE(EMPRESA, 0) ORDER BY 1, 3";
// Ends in " AND " so the caller appends its date condition and then GRUPO_XVII; the two leading
// columns, BALCO and COALESCE(EMPRESA, 0), form the key and the sum comes third.
#define CONDIA_XVII(soma) "SELECT BALCO, COALESCE(EMPRESA, 0), SUM(CAST(" soma " AS NUMERIC(15,2))) FROM CONDIA WHERE " CONTAS_XVII " AND "
#define GRUPO_XVII " GROUP BY BALCO, COALESCE(EMPRESA, 0)"

}  // namespace

// With `baixa`, the previous balance is credits minus debits before the start and the period's
// debits lower the current one; without it only credits count. With CREDITO 100, DEBITO 30,
// INSCRICAO 20 and BAIXA 10: baixa gives ANTERIOR 70 and ATUAL 80; inscription alone gives
// ANTERIOR 100 and ATUAL 120.
report::Table linhasAnexoXVII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, bool baixa)
{
    // The 2 matches the two key columns each query below leads with.
    Buscas b(tr, 2);
    b.adiciona(QStringLiteral("DEBITO"), QStringLiteral(CONDIA_XVII("DEBIT") "DATAE < ?" GRUPO_XVII), {inicio});
    b.adiciona(QStringLiteral("CREDITO"), QStringLiteral(CONDIA_XVII("CREDI") "DATAE < ?" GRUPO_XVII), {inicio});
    b.adiciona(QStringLiteral("INSCRICAO"), QStringLiteral(CONDIA_XVII("CREDI") "DATAE >= ? AND DATAE <= ?" GRUPO_XVII), {inicio, fim});
    b.adiciona(QStringLiteral("BAIXA"), QStringLiteral(CONDIA_XVII("DEBIT") "DATAE >= ? AND DATAE <= ?" GRUPO_XVII), {inicio, fim});
    report::Table t({"BALCO", "TITCO", "EMPRESA", "ANTERIOR", "INSCRICAO", "BAIXA", "ATUAL"});
    fb::Cursor c = tr.query(QString::fromLatin1(kLinhasXVII));
    while (c.next()) {
        // Built from BALCO and EMPRESA, the same two values the sum queries group by.
        const QString k = Buscas::chave({c[0], c[2]});
        // ouZero feeds the arithmetic, while the printed INSCRICAO and BAIXA cells come from
        // b.valor.
        const auto soma = [&](const char* campo) { return b.ouZero(QString::fromLatin1(campo), k); };
        const Decimal anterior = baixa ? soma("CREDITO") - soma("DEBITO") : soma("CREDITO");
        const Decimal atual = anterior + soma("INSCRICAO") - (baixa ? soma("BAIXA") : zero2());
        // BALCO is trimmed of surrounding spaces; the BAIXA cell stays empty without `baixa`, when
        // the layout has no column for it.
        t.addRow({c[0].toString().trimmed(), c[1].toString(), c[2].toInt64(), anterior, b.valor(QStringLiteral("INSCRICAO"), k),
                  baixa ? b.valor(QStringLiteral("BAIXA"), k) : Value(), atual});
    }
    return t;
}

// The Baixa column appears only with `baixa`, and the "Variação" caption spans columns 2 to 5 or 2
// to 4, that is, every value column from ANTERIOR to ATUAL in either case.
report::Report layoutAnexoXVII(bool baixa)
{
    const double w = 28;
    std::vector<report::Column> colunas{{.caption = u8("Código"), .field = QStringLiteral("BALCO"), .width = 18},
                                        {.caption = u8("Especificação\nNome da Conta"), .field = QStringLiteral("TITCO"), .width = 0, .wrap = true},
                                        colunaValor(u8("Mês Anterior"), QStringLiteral("ANTERIOR"), w),
                                        colunaValor(u8("Inscrição"), QStringLiteral("INSCRICAO"), w)};
    if (baixa) colunas.push_back(colunaValor(QStringLiteral("Baixa"), QStringLiteral("BAIXA"), w));
    colunas.push_back(colunaValor(u8("Mês Atual"), QStringLiteral("ATUAL"), w));
    report::Report r = report::Listing(u8("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA"), report::PageSetup::letter())
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-17")})
                           .columns(std::move(colunas))
                           .captionOver(2, baixa ? 5 : 4, u8("Variação"))
                           .totals(QStringLiteral("TOTAIS"))
                           .whenEmpty(u8("Sem Movimento no Período"))
                           .fontSize(7.5)
                           .build();
    cidadeEAssinaturas(r, 2);
    return r;
}

// IE values 1 to 5 take the name at index ie - 1; any other value prints as its number. For
// example 3 gives "Superávit Financeiro", while 0 or 7 give "0" or "7".
QString especieDeRecurso(
int ie)
{
    static const char* const kEspecies[] = {"Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito", "Superávit de Previsão"};
    return ie >= 1 && ie <= 5 ? u8(kEspecies[ie - 1]) : QString::number(ie);
}

// A credit counts as supplementary when its record has a non-null, non-zero DOTAC, and as special
// otherwise (null or zero); its VALOR goes into exactly one of SUPLEMENTAR and ESPECIAL, the other
// staying empty.
report::Table linhasAnexoXVI(fb::Transaction& tr, int mes)
{
    // Built once and shared by every call.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Upper-cases only the first letter of the Brazilian Portuguese month name, so a lowercase
    // "março" prints as "Março".
    const auto nomeDoMes = [](int m) {
        const QString n = brasil.standaloneMonthName(m);
        return n.left(1).toUpper() + n.mid(1);
    };
    report::Table t({"LEI", "DTLEI", "DECRETO", "MES", "NOMEMES", "IE", "ESPECIE", "VALOR", "DOTAC", "FICHA", "DTLAN", "SUPLEMENTAR", "ESPECIAL"});
    // The month is the only parameter: credits of every month up to it, positive values only.
    fb::Cursor c = tr.query(QString::fromLatin1(kCreditosXVI), {mes});
    while (c.next()) {
        const bool suplementar = !c["DOTAC"].isNull() && !c["DOTAC"].toDecimal().isZero();
        const Value valor = report::fromDb(c["VALOR"]);
        t.addRow({report::fromDb(c["LEI"]), report::fromDb(c["DTLEI"]), report::fromDb(c["DECRETO"]), report::fromDb(c["MES"]), nomeDoMes(c["MES"].toInt()),
                  report::fromDb(c["IE"]), especieDeRecurso(c["IE"].toInt()), valor, report::fromDb(c["DOTAC"]), report::fromDb(c["FICHA"]),
                  report::fromDb(c["DTLAN"]), suplementar ? valor : Value(), suplementar ? Value() : valor});
    }
    return t;
}

report::Report layoutAnexoXVI()
{
    const double w = 28;
    report::Report r = report::Listing(u8("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"), report::PageSetup::letter())
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-16")})
                           .columns({{.caption = u8("Número"), .field = QStringLiteral("LEI"), .width = 21},
                                     {.caption = QStringLiteral("Data"), .field = QStringLiteral("DTLEI"), .width = 21},
                                     {.caption = u8("Número"), .field = QStringLiteral("DECRETO"), .width = 20},
                                     {.caption = QStringLiteral("Data"), .field = QStringLiteral("DTLAN"), .width = 20},
                                     {.caption = u8("Espécie"), .field = QStringLiteral("ESPECIE"), .width = 0, .wrap = true},
                                     colunaValor(QStringLiteral("Valor"), QStringLiteral("VALOR"), w),
                                     colunaValor(QStringLiteral("Suplementar"), QStringLiteral("SUPLEMENTAR"), w),
                                     colunaValor(QStringLiteral("Especial"), QStringLiteral("ESPECIAL"), w)})
                           .captionOver(0, 1, u8("AUTORIZAÇÃO LEGISLATIVA"))
                           .captionOver(2, 3, u8("DECRETO DE ABERTURA"))
                           .captionOver(4, 4, QStringLiteral("FONTE DE RECURSOS"))
                           .captionOver(5, 7, QStringLiteral("VALORES"))
                           .group(QStringLiteral("MES"), QStringLiteral("{NOMEMES}"))
                           .whenEmpty(u8("Sem Movimento no Período"))
                           .fontSize(7.5)
                           .build();
    // The kind's line is its group's footer: the last credit's law, decree and date with the
    // sums of the run; the credits themselves are not printed.
    report::Section& s = r.section();
    // A kind's run is the consecutive credits with the same MES and IE; kCreditosXVI orders by
    // month and then IE, which keeps each run together. Repeating MES in the keys makes a new
    // month close the run even when IE stays the same.
    report::Group especie;
    especie.keys = {QStringLiteral("MES"), QStringLiteral("IE")};
    // Copied from the detail band before that band is emptied, so the footer keeps every printed
    // field of the last credit of the run.
    especie.footer = s.detail;
    // Field names are matched without regard to case; only the three value fields turn into sums,
    // the law, decree and date fields stay as they are.
    for (report::Element& e : especie.footer.elements)
        if (e.content.kind == report::Content::Kind::Field &&
            QStringList({QStringLiteral("VALOR"), QStringLiteral("SUPLEMENTAR"), QStringLiteral("ESPECIAL")}).contains(e.content.name, Qt::CaseInsensitive))
            e.content = report::sum(e.content.name);
    // Pushed after the MES group that .group added, so it nests inside the month heading.
    s.groups.push_back(std::move(especie));
    // Emptied only after the copy above; left in place, every credit would print as well as its
    // kind's line.
    s.detail = report::Band();
    cidadeEAssinaturas(r, 2);
    return r;
}

// The line query takes no parameter; every sum query takes the month, keyed by ORGAO.
report::Table linhasAnexoXIV(fb::Transaction& tr, int mes)
{
    return linhasComBuscas(tr, QString::fromLatin1(kLinhasXIV), {}, kSomasXIV, {mes}, {QStringLiteral("ORGAO")});
}

report::Report layoutAnexoXIV()
{
    const double w = 34;
    report::Report r = report::Listing(u8("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-14")})
                           .columns({{.caption = u8(" O R G Ã O"), .width = 0, .wrap = true, .content = report::templ(QStringLiteral("{ORGAO}  {NOME}"))},
                                     colunaValor(u8("NO MÊS"), QStringLiteral("EMP_NO_MES"), w), colunaValor(u8("ATÉ O MÊS"), QStringLiteral("EMP_ATE_MES"), w),
                                     colunaValor(u8("NO MÊS"), QStringLiteral("PAG_NO_MES"), w), colunaValor(u8("ATÉ O MÊS"), QStringLiteral("PAG_ATE_MES"), w)})
                           .captionOver(1, 2, QStringLiteral("EMPENHADO / CONTABILIZADO"))
                           .captionOver(3, 4, QStringLiteral("P A G O"))
                           .totals(QStringLiteral("TOTAL"))
                           .build();
    cidadeEAssinaturas(r, 2);
    return r;
}

// CONTA is appended to the read rows and printed as "Fonte dos Recursos"; no CHEQN column is
// added.
report::Table linhasAnexoXII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    const LinhasLidas l = leLinhas(tr, QString::fromLatin1(kPagamentosXII), {inicio, fim});
    return pagamentos(tr, l.colunas, l.linhas, false);
}

// Reads the payments and the orders they name, then looks up PRODU in ORDPAG for those orders
// apart from the payment query. Each payment yields one row per value valoresOuNulo returns for
// its order, placed between VAPAG and NOME.
std::vector<QList<fb::Value>> pagamentosAnexoXIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // Indexes follow the select list of kPagamentosXIII, with ORDPG as the key column passed to
    // leLinhas.
    enum { Dtpag, Vapag, Nome, Ordem };
    const LinhasLidas lidos = leLinhas(tr, QString::fromLatin1(kPagamentosXIII), {inicio, fim}, Ordem);
    const QMultiHash<qint64, fb::Value> objetos = valoresDasChaves(tr, QStringLiteral("SELECT ORDPG, PRODU FROM ORDPAG WHERE ORDPG BETWEEN ? AND ?"), lidos.chaves);
    std::vector<QList<fb::Value>> linhas;
    // Only a lower bound, since a payment can yield more than one row.
    linhas.reserve(lidos.linhas.size());
    for (const QList<fb::Value>& p : lidos.linhas)
        for (const fb::Value& objeto : valoresOuNulo(objetos, p[Ordem])) linhas.push_back({p[Dtpag], p[Vapag], objeto, p[Nome], p[Ordem]});
    return linhas;
}

report::Table linhasAnexoXIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    return pagamentos(tr, {"DTPAG", "VAPAG", "PRODU", "NOME", "ORDPG"}, pagamentosAnexoXIII(tr, inicio, fim), true);
}

// DIA prints as a whole number; the "E M P E N H O" caption spans columns 2 to 5, which are NEMPG,
// DATAE, CATEC and PROJATIV.
report::Report layoutAnexoXII()
{
    report::Report r =
        report::Listing(u8("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"), report::PageSetup::letter(report::Orientation::Landscape))
            .courtHeader({.annex = QStringLiteral("ANEXO TC-12")})
            .columns({{.caption = QStringLiteral("DIA"), .field = QStringLiteral("DIA"), .width = 8, .format = report::Format::number(0, report::Negative::Minus, false)},
                      {.caption = QStringLiteral("PROCESSO"), .field = QStringLiteral("PROC"), .width = 20},
                      {.caption = QStringLiteral("No."), .field = QStringLiteral("NEMPG"), .width = 12, .align = Qt::AlignRight},
                      {.caption = QStringLiteral("Data"), .field = QStringLiteral("DATAE"), .width = 19},
                      {.caption = QStringLiteral("Elem.Desp."), .field = QStringLiteral("CATEC"), .width = 22},
                      {.caption = QStringLiteral("Proj./Ativ."), .field = QStringLiteral("PROJATIV"), .width = 16},
                      {.caption = QStringLiteral("Fonte dos\nRecursos"), .field = QStringLiteral("CONTA"), .width = 22},
                      {.caption = u8("Data\nLiquidação"), .field = QStringLiteral("VENCI"), .width = 21},
                      {.caption = QStringLiteral("Data\nPagamento"), .field = QStringLiteral("DTPAG"), .width = 21},
                      {.caption = QStringLiteral("CREDOR"), .field = QStringLiteral("NOME"), .width = 0, .wrap = true},
                      colunaValor(QStringLiteral("VALOR (R$)"), QStringLiteral("VAPAG"), 26)})
            .captionOver(2, 5, QStringLiteral("E M P E N H O"))
            .totals(QStringLiteral("TOTAL GERAL"))
            .fontSize(7.5)
            .build();
    cidadeEAssinaturas(r, 2);
    return r;
}

// The Conta/Cheque cell combines the CONTA and CHEQN columns that pagamentos adds to the rows.
report::Report layoutAnexoXIII()
{
    report::Report r =
        report::Listing(u8("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"), report::PageSetup::letter(report::Orientation::Landscape))
            .courtHeader({.annex = QStringLiteral("ANEXO TC-13")})
            .columns({{.caption = QStringLiteral("DIA"), .field = QStringLiteral("DTPAG"), .width = 18},
                      {.caption = QStringLiteral("No. Processo/\nOrdem Pg"), .field = QStringLiteral("ORDPG"), .width = 20, .align = Qt::AlignRight},
                      {.caption = QStringLiteral("Conta /\nCheque"), .width = 24, .wrap = true, .content = report::templ(QStringLiteral("{CONTA}\n{CHEQN}"))},
                      {.caption = QStringLiteral("O B J E T O"), .field = QStringLiteral("PRODU"), .width = 0, .wrap = true},
                      {.caption = QStringLiteral("CREDOR"), .field = QStringLiteral("NOME"), .width = 60, .wrap = true},
                      colunaValor(QStringLiteral("VALOR (R$)"), QStringLiteral("VAPAG"), 26)})
            .totals(QStringLiteral("TOTAL GERAL"))
            .fontSize(7.5)
            .build();
    cidadeEAssinaturas(r, 2);
    return r;
}

// The month is bound twice: once in the line query, to keep records with changes up to it, and
// once in each sum query.
report::Table linhasAnexoX(fb::Transaction& tr, int mes)
{
    return linhasComBuscas(tr, QString::fromLatin1(kLinhasX), {mes}, kSomasX, {mes}, {QStringLiteral("FICHA")});
}

// Grouping by CODLO relies on kLinhasX ordering by CODLO first; the reduction columns print as
// positive amounts because their queries sum -VALOR.
report::Report layoutAnexoX()
{
    const double w = 26;
    return report::Listing(u8("SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS"), report::PageSetup::letter())
        .courtHeader({.annex = QStringLiteral("ANEXO TC-10")})
        .columns({{.caption = u8("Dotação"), .field = QStringLiteral("FICHA"), .width = 17, .align = Qt::AlignRight},
                  {.caption = QStringLiteral("Categoria"), .width = 0, .wrap = true, .content = report::templ(QStringLiteral("{CATEC}  {CATEGORIA}"))},
                  colunaValor(u8("No Período"), QStringLiteral("SUPLEPOSPER"), w), colunaValor(QStringLiteral("No Ano"), QStringLiteral("SUPLEPOSATU"), w),
                  colunaValor(u8("No Período"), QStringLiteral("SUPLENEGPER"), w), colunaValor(QStringLiteral("No Ano"), QStringLiteral("SUPLENEGATU"), w)})
        .captionOver(2, 3, u8("----------------- Suplementações ---------------"))
        .captionOver(4, 5, u8("----------------- Reduções ---------------"))
        .group(QStringLiteral("CODLO"), u8("Poder: {PODER} - {NOMEPODER}   Órgão: {ORGAO} - {NOMEORGAO}   Unidade: {CODLO} - {NOMEUNIDADE}"),
               QStringLiteral("Total "))
        .totals(QStringLiteral("TOTAL GERAL"))
        .signatures(assinaturas(3))
        .fontSize(7.5)
        .build();
}

// Adds four columns computed per line from DOTAC and the sums. With DOTAC 1000, ORCAMAIS 200,
// ORCAMENOS -50, no extra changes and REALIZADA 900: ORCAMENTARIO 1150, EXTRAORCAMENTARIO 0, TOTAL
// 1150, DIFERENCA 250.
report::Table linhasAnexoIX(fb::Transaction& tr, const QDate& data)
{
    return linhasComBuscas(tr, QString::fromLatin1(kLinhasIX), {}, kSomasIX, {data}, {QStringLiteral("FICHA")},
                           {"ORCAMENTARIO", "EXTRAORCAMENTARIO", "TOTAL", "DIFERENCA"}, [](const auto& v) {
                               // ORCAMENOS is already negative, so adding it lowers the authorised
                               // amount.
                               const Decimal orcamentario = v("DOTAC") + v("ORCAMAIS") + v("ORCAMENOS");
                               const Decimal extra = v("EXTRAMAIS") + v("EXTRAMENOS");
                               const Decimal total = orcamentario + extra;
                               return std::vector<Value>{orcamentario, extra, total, total - v("REALIZADA")};
                           });
}

// Four nested groups, organ, unit, place and functional code, each with its own heading and all
// but the unit with a total line.
report::Report layoutAnexoIX()
{
    const double w = 32;
    report::Report r =
        report::Listing(u8("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"), report::PageSetup::a4(report::Orientation::Landscape))
            .courtHeader({.annex = QStringLiteral("ANEXO TC-09")})
            .columns({{.caption = u8("Código"), .field = QStringLiteral("CATEC"), .width = 26},
                      {.caption = u8("Título"), .field = QStringLiteral("CATEGORIA"), .width = 0, .wrap = true},
                      colunaValor(u8("Orçamentário e\nSuplementares"), QStringLiteral("ORCAMENTARIO"), w),
                      colunaValor(u8("Especiais e\nExtraorçamentário"), QStringLiteral("EXTRAORCAMENTARIO"), w),
                      colunaValor(QStringLiteral("Total"), QStringLiteral("TOTAL"), w),
                      colunaValor(QStringLiteral("Realizada"), QStringLiteral("REALIZADA"), w),
                      colunaValor(u8("Diferença"), QStringLiteral("DIFERENCA"), w)})
            .captionOver(2, 4, QStringLiteral("Autorizada"))
            .group(QStringLiteral("ORG"), QStringLiteral("{ORG} - {ORGAO}"), u8("Total Orgão"))
            .group(QStringLiteral("UNID"), QStringLiteral("{UNID} - {UNIDADE}"))
            .group(QStringLiteral("CODLO"), QStringLiteral("{CODLO} - {LOCAL}"), QStringLiteral("Total Local"))
            .group(QStringLiteral("CFPRO"), QStringLiteral("{CFPRO} - {NOMECFPRO}"), QStringLiteral("Total Funcional (Projeto/Atividade)"))
            .totals(u8("Total Orçamentário"))
            .signatures(assinaturas(3))
            .fontSize(7.5)
            .build();
    // Each group lies inside the one around it.
    std::vector<report::Group>& g = r.section().groups;
    // Each group takes on the keys of every group outside it, ending as {ORG}, {ORG, UNID}, {ORG,
    // UNID, CODLO} and {ORG, UNID, CODLO, CFPRO}, so a change in an outer key also closes every
    // inner group.
    for (size_t i = 1; i < g.size(); ++i) g[i].keys = g[i - 1].keys + g[i].keys;
    return r;
}

// The closing balance f is ANTCRE - ANTDEB + INSCRICAO - BAIXA; a negative f prints as a positive
// ATUCRED with ATUDEV empty, otherwise f goes into ATUDEV, a zero included. For example 100 - 300
// + 50 - 20 = -170 gives ATUCRED 170.
report::Table linhasAnexoIV(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    // The balance before the period takes its start alone; the period's sums, start and end.
    report::Table t({"BALCO", "TITCO", "ANTCRE", "ANTDEB", "INSCRICAO", "BAIXA", "ATUCRED", "ATUDEV"});
    // Keyed by BALCO alone, matching the one-value chave built for each line.
    Buscas b(tr);
    b.adiciona(QStringLiteral("ANTCRE"), QString::fromLatin1(kSomasIV[0].sql), {inicio});
    b.adiciona(QStringLiteral("ANTDEB"), QString::fromLatin1(kSomasIV[1].sql), {inicio});
    b.adiciona(QStringLiteral("INSCRICAO"), QString::fromLatin1(kSomasIV[2].sql), {inicio, fim});
    b.adiciona(QStringLiteral("BAIXA"), QString::fromLatin1(kSomasIV[3].sql), {inicio, fim});
    fb::Cursor c = tr.query(QString::fromLatin1(kLinhasIV));
    while (c.next()) {
        const QString k = Buscas::chave({c[0]});
        std::vector<Value> row{c[0].toString().trimmed(), c[1].toString()};
        // Appends the four raw sums in kSomasIV order, which is also the header's order after
        // TITCO.
        for (const CampoSoma& s : kSomasIV) row.push_back(b.valor(QString::fromLatin1(s.campo), k));
        const Decimal f = b.ouZero(QStringLiteral("ANTCRE"), k) - b.ouZero(QStringLiteral("ANTDEB"), k) + b.ouZero(QStringLiteral("INSCRICAO"), k) - b.ouZero(QStringLiteral("BAIXA"), k);
        row.push_back(f.isNegative() ? Value(-f) : Value());
        row.push_back(f.isNegative() ? Value() : Value(f));
        t.addRow(std::move(row));
    }
    return t;
}

// BALCO is not printed; each line shows only its title, followed by previous balance, period
// movement and current balance in pairs of columns.
report::Report layoutAnexoIV()
{
    const double w = 30;
    return report::Listing(u8("BALANCETE EXTRA ORÇAMENTARIO"), report::PageSetup::a4(report::Orientation::Landscape))
        .courtHeader({.annex = QStringLiteral("ANEXO TC-04")})
        .columns({{.caption = u8("Descrição"), .field = QStringLiteral("TITCO"), .width = 0, .wrap = true},
                  colunaValor(QStringLiteral("Devedor\nAtivo Realizado"), QStringLiteral("ANTCRE"), w),
                  colunaValor(QStringLiteral("Credor\nPassivo Financ."), QStringLiteral("ANTDEB"), w),
                  colunaValor(u8("Débito\nReceita"), QStringLiteral("INSCRICAO"), w),
                  colunaValor(u8("Crédito\nDespesa"), QStringLiteral("BAIXA"), w),
                  colunaValor(QStringLiteral("Devedor\nAtivo Realizado"), QStringLiteral("ATUCRED"), w),
                  colunaValor(QStringLiteral("Credor\nPassivo Financ."), QStringLiteral("ATUDEV"), w)})
        .captionOver(1, 2, QStringLiteral("Saldo Anterior"))
        .captionOver(3, 4, u8("Movimento do Período"))
        .captionOver(5, 6, QStringLiteral("Saldo Atual"))
        .totals(QStringLiteral("Total Geral"))
        .signatures(assinaturas(3))
        .build();
}

}  // namespace anexos

namespace relatorios {

// Each monta returns a single print job, this annex's layout paired with its table for the
// report's own period or month; the Cliente is not used.
std::vector<Impressao> AnexoIV::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoIV(), report::Data(anexos::linhasAnexoIV(tr, inicio(), fim()))}};
}

std::vector<Impressao> AnexoIX::monta(fb::Transaction& tr, const Cliente&)
{
    // Annex IX takes only the end of the period: every amount runs up to that date.
    return {{anexos::layoutAnexoIX(), report::Data(anexos::linhasAnexoIX(tr, fim()))}};
}

std::vector<Impressao> AnexoX::monta(fb::Transaction& tr, const Cliente&)
{
    // Annexes X, XIV and XVI work by month number rather than by dates.
    return {{anexos::layoutAnexoX(), report::Data(anexos::linhasAnexoX(tr, mes()))}};
}

std::vector<Impressao> AnexoXII::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXII(), report::Data(anexos::linhasAnexoXII(tr, inicio(), fim()))}};
}

std::vector<Impressao> AnexoXIII::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXIII(), report::Data(anexos::linhasAnexoXIII(tr, inicio(), fim()))}};
}

std::vector<Impressao> AnexoXIV::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXIV(), report::Data(anexos::linhasAnexoXIV(tr, mes()))}};
}

std::vector<Impressao> AnexoXVI::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXVI(), report::Data(anexos::linhasAnexoXVI(tr, mes()))}};
}

// The single option, "processar", chooses between inscription alone and inscription with
// write-off.
std::vector<Opcao> AnexoXVII::opcoes() const
{
    return {{QStringLiteral("processar"), QString::fromUtf8("inscricao (Só Inscrição) ou baixa (Inscrição e Baixa, padrão)"), {}}};
}

// Any other option name goes to the base class. The value is trimmed and lowercased, so " BAIXA "
// sets baixa; "inscricao" and "inscrição" clear it, and anything else throws RelatorioRecusado
// quoting the value as given.
void AnexoXVII::defineOpcao(const QString& nome, const QString& valor)
{
    if (nome != u"processar") {
        Relatorio::defineOpcao(nome, valor);
        return;
    }
    const QString v = valor.trimmed().toLower();
    if (v == u"inscricao" || v == QString::fromUtf8("inscrição"))
        baixa = false;
    else if (v == u"baixa")
        baixa = true;
    else
        throw RelatorioRecusado(QString::fromUtf8("Valor inválido para processar: %1 (use inscricao ou baixa).").arg(valor));
}

// The same `baixa` goes to both the layout and the lines, so the Baixa column and its cells appear
// together or not at all.
std::vector<Impressao> AnexoXVII::monta(fb::Transaction& tr, const Cliente&)
{
    return {{anexos::layoutAnexoXVII(baixa), report::Data(anexos::linhasAnexoXVII(tr, inicio(), fim(), baixa))}};
}

}  // namespace relatorios
