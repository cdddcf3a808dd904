/*
 * Builds three of the court's annexes of restos a pagar: V-A lists the payables inscribed up to
 * the cut-off, grouped by function, entity and resource; V-B lists only those of entities of TIPO
 * 8, by emission date; VI lists payables of earlier years paid or cancelled. Each `monta` works
 * out the cut-off (the last day of the menu's month in the client's year), runs one query through
 * `le`, sorts the resulting `Linha` records and turns them into a `report::Table`. A `Listing`
 * then supplies the court header, columns and totals, and `fechamento` adds the city, the date and
 * two signatures. The table's column names must match the fields the listing's columns read.
 */
#include "reports/anexos/RestosAPagar.h"

#include "platform/report/CourtForm.h"
#include "platform/report/DbTable.h"
#include "platform/report/Listing.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace relatorios {

namespace {

using report::Column;
using report::Format;

// The court's resource sources (VINCODIGO.VINCODIGO_TCE) and their names.
constexpr std::array<std::pair<const char*, const char*>, 23> kFontes{{
    {"05", "Recursos do FUNDEB - Magistério"},
    {"06", "Recursos do FUNDEB - Outras Despesas"},
    {"09", "Recursos Transferidos pelo SUS"},
    {"12", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp. financeira)"},
    {"13", "Recursos Ordinários – (Não vinculados)"},
    {"16", "Recursos Transferidos pelo FNAS"},
    {"17", "Impostos e Transferências Educação - MDE"},
    {"18", "Impostos e Transferências Saúde"},
    {"19", "Transferências da CIDE"},
    {"20", "Alienação de Bens"},
    {"21", "Recursos do Salário-Educação"},
    {"22", "Recursos do Programa Dinheiro Direto na Escola – PDDE"},
    {"23", "Recursos do Programa Nacional de Alimentação Escolar – PNAE"},
    {"24", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
    {"25", "Outras Transferências do FNDE"},
    {"26", "Transferências de Convênios – Educação"},
    {"27", "Transferências de Convênios – Saúde"},
    {"28", "Transferências de Outros Convênios"},
    {"29", "Recursos de Serviços de Saúde"},
    {"30", "Operações de Crédito – Educação"},
    {"31", "Operações de Crédito – Saúde"},
    {"32", "Outras Operações de Crédito"},
    {"99", "Outras Fontes"},
}};

// The columns every query of these annexes reads, besides its amounts: the payable's
// classification, the names around it and its commitment.
const QString kColunas = QStringLiteral(
    "COALESCE(D.CFPRO_ANT, B.CFPRO) AS FUNCIONAL, R.NOME AS NOMEFUNCAO, E.NOME AS ENTIDADE, E.TIPO AS TIPOENTIDADE, "
    "V.TIPO AS TIPOVINCULO, V.VINCODIGO_TCE, B.TIPO AS TIPOFICHA, A.PKEMP, D.NEMPG, D.DATAE, L.DATALIQ, F.NOME AS CREDOR");
// Repeats every non-summed expression of kColunas, without the aliases, as the GROUP BY of both
// queries requires; a column added to kColunas must be added here too, or the server rejects the
// query.
const QString kGrupo = QStringLiteral(
    "COALESCE(D.CFPRO_ANT, B.CFPRO), R.NOME, E.NOME, E.TIPO, V.TIPO, V.VINCODIGO_TCE, B.TIPO, A.PKEMP, D.NEMPG, D.DATAE, L.DATALIQ, F.NOME");
// The joins: the expense record and the commitment are the payable's own; the function, the
// link and the creditor are looked up and may be missing; the first liquidation of each
// commitment comes from one grouped pass over the commitments and their liquidations (every
// commitment has its row there, null when it has no liquidation, so that the join is an inner
// one and the server reads that pass once).
const QString kJuncoes = QStringLiteral(
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA"
    " INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
    " INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
    " LEFT JOIN DESFOR F ON F.CODIF = A.CODIF"
    " LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO"
    " LEFT JOIN TABFUNCAO R ON R.FUNCAO = SUBSTRING(COALESCE(D.CFPRO_ANT, B.CFPRO) FROM 1 FOR 2)"
    " INNER JOIN (SELECT PKEMP, MIN(DATAE) AS DATALIQ FROM (SELECT PKEMP, CAST(NULL AS DATE) AS DATAE FROM DESPES"
    " UNION ALL SELECT PKEMP, DATAE FROM VIEWLIQ) LQ GROUP BY PKEMP) L ON L.PKEMP = A.PKEMP");

// Processed restos are those of RPROC 'S'; not processed those of RPROC 'N' or empty. A
// record marked otherwise enters neither column (and its payable drops out with its sums).
const QString kSqlAnteriores = QStringLiteral("SELECT ") + kColunas +
                               QStringLiteral(
                                   ", SUM(CASE WHEN B.RPROC = 'S' THEN COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE 0 END) AS PAGOPROCESSADO"
                                   ", SUM(CASE WHEN COALESCE(TRIM(B.RPROC), '') IN ('', 'N') THEN COALESCE(A.VAPAG, 0) + COALESCE(A.VAPAGANULA, 0) ELSE 0 END)"
                                   " AS PAGONAOPROCESSADO"
                                   ", -SUM(CASE WHEN B.RPROC = 'S' THEN COALESCE(A.VADEMANULA, 0) ELSE 0 END) AS ANULAPROCESSADO"
                                   ", -SUM(CASE WHEN COALESCE(TRIM(B.RPROC), '') IN ('', 'N') THEN COALESCE(A.VADEMANULA, 0) ELSE 0 END) AS ANULANAOPROCESSADO"
                                   " FROM CALCULA_SITUACAO_COM_ANULACAO(?) A") +
                               kJuncoes + QStringLiteral(" WHERE B.BALCO LIKE '3211%' GROUP BY ") + kGrupo;

// One payable as the annexes print it.
struct Linha {
    // Sort keys of the annexes; `le` overwrites all three for every row it reads, so these
    // defaults only hold on a Linha built elsewhere.
    int ORDEM = 3, ORDER_FUNDO = 2, ORDER_RECUR = 1;
    // FUNCAO is the first two characters of FUNCIONAL, the same prefix the query joins TABFUNCAO
    // on; the capitalised names match the table columns `tabela` writes.
    QString FUNCAO, NOME_FUNCAO, NOME, TIPO_RECUR, NOME_FONTE_TCE, FUNCIONAL, CREDOR;
    qint64 PKEMP = 0, NEMPG = 0;
    QDate DATAE, DATALIQ;
    // One amount per name of the list given to `le`, in that order; `tabela` appends them under
    // those same names.
    std::vector<Decimal> valores;
};

// An invalid date becomes an empty value so the column prints blank; a commitment with no
// liquidation reaches here with DATALIQ null, read as QDate().
report::Value data(const QDate& d)
{
    return d.isValid() ? report::Value(d) : report::Value();
}

// Runs `sql` with the cut-off as its only parameter, the `?` of CALCULA_APAGAR or
// CALCULA_SITUACAO_COM_ANULACAO, and fills one Linha per grouped row, trimming the texts the sort
// and groups compare.
std::vector<Linha> le(fb::Transaction& tr, const QString& sql, const QDate& corte, const QStringList& valores)
{
    std::vector<Linha> out;
    fb::Cursor c = tr.query(sql, {corte});
    while (c.next()) {
        Linha l;
        l.FUNCIONAL = c["FUNCIONAL"].toString().trimmed();
        l.FUNCAO = l.FUNCIONAL.left(2);
        l.NOME_FUNCAO = l.FUNCAO + QStringLiteral(" - ") + c["NOMEFUNCAO"].toString().trimmed();
        l.NOME = c["ENTIDADE"].toString().trimmed();
        // A missing entity type reads as 0, which `ordemFundo` places with every type other than
        // 4, after the entities of type 4.
        l.ORDER_FUNDO = ordemFundo(c["TIPOENTIDADE"].isNull() ? 0 : c["TIPOENTIDADE"].toInt());
        // The trimmed entity name is passed on because, for function 10, it becomes part of
        // TIPO_RECUR.
        const ClasseRestos k = classificaRestos(l.FUNCAO, c["TIPOVINCULO"].toString(), c["TIPOFICHA"].toString(), l.NOME);
        l.ORDEM = k.ORDEM;
        l.ORDER_RECUR = k.ORDER_RECUR;
        l.TIPO_RECUR = k.TIPO_RECUR;
        l.NOME_FONTE_TCE = nomeFonteTce(c["VINCODIGO_TCE"].toString());
        l.PKEMP = c["PKEMP"].toInt64();
        l.NEMPG = c["NEMPG"].isNull() ? 0 : c["NEMPG"].toInt64();
        l.DATAE = c["DATAE"].toDate();
        l.DATALIQ = c["DATALIQ"].isNull() ? QDate() : c["DATALIQ"].toDate();
        l.CREDOR = c["CREDOR"].toString().trimmed();
        // Each name in `valores` must be a column alias of `sql`; a null sum becomes a default
        // Decimal.
        for (const QString& v : valores) l.valores.push_back(c[v].isNull() ? Decimal() : c[v].toDecimal());
        out.push_back(std::move(l));
    }
    return out;
}

// V-A's and VI's order: ORDEM, FUNCAO, ORDER_FUNDO, NOME, ORDER_RECUR, TIPO_RECUR,
// NOME_FONTE_TCE, DATAE (then the commitment, so that a run prints as the last did).
void ordenaPorFuncao(std::vector<Linha>& linhas)
{
    // Tuples compare key by key, so a later key only decides between rows equal on all earlier
    // ones; the commitment number and key come last to fix the order of otherwise equal rows.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return std::tie(a.ORDEM, a.FUNCAO, a.ORDER_FUNDO, a.NOME, a.ORDER_RECUR, a.TIPO_RECUR, a.NOME_FONTE_TCE, a.DATAE, a.NEMPG, a.PKEMP) <
               std::tie(b.ORDEM, b.FUNCAO, b.ORDER_FUNDO, b.NOME, b.ORDER_RECUR, b.TIPO_RECUR, b.NOME_FONTE_TCE, b.DATAE, b.NEMPG, b.PKEMP);
    });
}

// Writes 14 fixed columns, then one per amount name; each row is built in the same order, so
// `valores` must be the list the rows were read with.
report::Table tabela(const std::vector<Linha>& linhas, const QStringList& valores)
{
    QStringList colunas{QStringLiteral("ORDEM"),     QStringLiteral("ORDER_FUNDO"), QStringLiteral("FUNCAO"), QStringLiteral("NOME_FUNCAO"),
                        QStringLiteral("NOME"),      QStringLiteral("ORDER_RECUR"), QStringLiteral("TIPO_RECUR"), QStringLiteral("NOME_FONTE_TCE"),
                        QStringLiteral("PKEMP"),     QStringLiteral("NEMPG"),       QStringLiteral("DATAE"),  QStringLiteral("DATALIQ"),
                        QStringLiteral("FUNCIONAL"), QStringLiteral("CREDOR")};
    colunas << valores;
    report::Table t(colunas);
    for (const Linha& l : linhas) {
        // PKEMP and NEMPG go in as qint64; the dates go through `data` so that invalid dates stay
        // empty.
        std::vector<report::Value> v{qint64(l.ORDEM), qint64(l.ORDER_FUNDO), l.FUNCAO, l.NOME_FUNCAO, l.NOME, qint64(l.ORDER_RECUR), l.TIPO_RECUR,
                                     l.NOME_FONTE_TCE, l.PKEMP, l.NEMPG, data(l.DATAE), data(l.DATALIQ), l.FUNCIONAL, l.CREDOR};
        for (const Decimal& d : l.valores) v.emplace_back(d);
        t.addRow(std::move(v));
    }
    return t;
}

// A money column aligned right and marked for totals, so the listing sums it into the group
// subtotals and the final total.
Column valor(const char* legenda, const char* campo)
{
    return {.caption = QString::fromUtf8(legenda), .field = QString::fromLatin1(campo), .width = 25, .align = Qt::AlignRight,
            .format = Format::money(), .total = true};
}

// With the source column there are six common columns (0 to 5), so the amounts start at column 6,
// which is why V-A and VI put their captions over 6 and up while V-B, without it, uses 5 and 6.
std::vector<Column> colunasComuns(bool comFonte)
{
    std::vector<Column> c{
        {.caption = QStringLiteral("Classificação funcional\nprogramática"), .field = QStringLiteral("FUNCIONAL"), .width = 34},
        {.caption = QStringLiteral("NEOP"), .field = QStringLiteral("NEMPG"), .width = 13, .align = Qt::AlignRight},
        {.caption = QStringLiteral("Data\nemissão"), .field = QStringLiteral("DATAE"), .width = 19, .format = Format::date()},
        {.caption = QStringLiteral("Data\nliquidação"), .field = QStringLiteral("DATALIQ"), .width = 19, .format = Format::date()},
        {.caption = QStringLiteral("Credor"), .field = QStringLiteral("CREDOR"), .width = 0, .wrap = true},
    };
    if (comFonte) c.push_back({.caption = QStringLiteral("Fonte de recursos"), .field = QStringLiteral("NOME_FONTE_TCE"), .width = 52, .wrap = true});
    return c;
}

// The groups of V-A and VI: the function on pages of its own, the entity, the resource kept
// together.
void agrupaPorFuncao(report::Listing& l)
{
    // The groups are added in the order FUNCAO, NOME, TIPO_RECUR; `ajustaGrupos` reaches them by
    // that index.
    l.group(QStringLiteral("FUNCAO"), QStringLiteral("FUNÇÃO: {NOME_FUNCAO}"), QStringLiteral("Subtotal da Função {NOME_FUNCAO}"))
        .group(QStringLiteral("NOME"), QStringLiteral("{NOME}"))
        .group(QStringLiteral("TIPO_RECUR"), QStringLiteral("{TIPO_RECUR}"), QStringLiteral("Subtotal do {TIPO_RECUR}"));
}

// Must run on a report built from a listing grouped by `agrupaPorFuncao`, since it indexes groups
// 0 to 2. The compound keys make a change of function also close the entity and resource groups,
// even when the entity name or resource text repeats under the next function.
void ajustaGrupos(report::Report& r)
{
    std::vector<report::Group>& g = r.section().groups;
    g[0].newPage = true;
    g[1].keys = QStringList{QStringLiteral("FUNCAO"), QStringLiteral("NOME")};
    g[2].keys = QStringList{QStringLiteral("FUNCAO"), QStringLiteral("NOME"), QStringLiteral("TIPO_RECUR")};
    // A resource group is laid out without being split when it fits.
    g[2].keepTogether = true;
}

// After the totals: the city and the date, then the accountant's and the mayor's signatures.
void fechamento(report::Report& r)
{
    // Extends the summary band below what the listing put there: the city line starts 4 below its
    // current height, and the signatures go under that line.
    report::Band& s = r.section().summary;
    const double largura = r.page.bodyWidth();
    const double y = s.height + 4;
    s.addText(QRectF(0, y, largura, 5), report::templ(QStringLiteral("{cidade}, {nomedata}")), report::styled(8, Qt::AlignHCenter | Qt::AlignVCenter))
        .wrap = true;
    s.height = y + 5;
    // Two signatories, nome1/cargo1 and nome2/cargo2, filled from the header parameters.
    report::Signatures{.nameAndTitle = {{QStringLiteral("{nome1}"), QStringLiteral("{cargo1}")}, {QStringLiteral("{nome2}"), QStringLiteral("{cargo2}")}}}
        .addTo(s, s.height, largura);
}

report::CourtHeader blocoDoAnexo(const char* anexo, const char* titulo)
{
    return {.annex = QString::fromUtf8(anexo), .title = QString::fromUtf8(titulo)};
}

// Refuses the report when the cut-off cannot be formed, that is when MEXER is not a number or the
// month is outside 1 to 12, rather than querying with an invalid date.
QDate corteDe(const Relatorio& r, const Cliente& c)
{
    const QDate d = dataDeCorte(r.mes(), c.MEXER);
    if (!d.isValid())
        throw RelatorioRecusado(QStringLiteral("O exercício do cadastro do cliente (CADCLI.MEXER = \"%1\") não é um ano válido.").arg(c.MEXER));
    return d;
}

// The names match the aliases of the two queries: two sums for sqlRestosAPagar, four for
// kSqlAnteriores, in the order the annexes print their value columns.
const QStringList kValoresApagar{QStringLiteral("PROCESSADO"), QStringLiteral("NPROCESSADO")};
const QStringList kValoresAnteriores{QStringLiteral("ANULAPROCESSADO"), QStringLiteral("ANULANAOPROCESSADO"), QStringLiteral("PAGOPROCESSADO"),
                                     QStringLiteral("PAGONAOPROCESSADO")};

}  // namespace

QString sqlRestosAPagar(const QString& filtro)
{
    return QStringLiteral("SELECT ") + kColunas +
           QStringLiteral(", SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO FROM CALCULA_APAGAR(?) A") + kJuncoes +
           QStringLiteral(" WHERE B.EXTRA = 'N'") + filtro + QStringLiteral(" GROUP BY ") + kGrupo;
}

QString sqlRestosAnteriores()
{
    return kSqlAnteriores;
}

// Payables of function 10 get ORDEM 1 and their entity's name joined to own or linked resources;
// function 12 gets ORDEM 2, the rest 3. A link type that is empty or "R" counts as own resources.
// For example, function "12", link "V" and record type "fm " trim and upcase to "FM", giving ORDEM
// 2, ORDER_RECUR 3 and "Fundeb 60%".
ClasseRestos classificaRestos(const QString& funcao, const QString& tipoVinculo, const QString& tipoFicha, const QString& entidade)
{
    const QString v = tipoVinculo.trimmed().toUpper();
    const QString f = tipoFicha.trimmed().toUpper();
    const bool proprios = v.isEmpty() || v == u"R";
    ClasseRestos k;
    if (funcao == u"10") {
        k.ORDEM = 1;
        k.ORDER_RECUR = proprios ? 1 : 2;
        k.TIPO_RECUR = entidade + (proprios ? QStringLiteral(" - Recursos próprios") : QStringLiteral(" - Recursos vinculados (SUS, Convênios, etc.)"));
        return k;
    }
    k.ORDEM = funcao == u"12" ? 2 : 3;
    // The Fundeb split applies only to linked resources; an own-resource record of type FO or FM
    // still falls into "Recursos Próprios".
    if (!proprios && f == u"FO") {
        k.ORDER_RECUR = 2;
        k.TIPO_RECUR = QStringLiteral("Fundeb 40%");
    } else if (!proprios && f == u"FM") {
        k.ORDER_RECUR = 3;
        k.TIPO_RECUR = QStringLiteral("Fundeb 60%");
    } else if (proprios) {
        k.ORDER_RECUR = 1;
        k.TIPO_RECUR = QStringLiteral("Recursos Próprios");
    } else {
        k.ORDER_RECUR = 4;
        k.TIPO_RECUR = QStringLiteral("Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)");
    }
    return k;
}

// An empty code counts as "99", Outras Fontes; any other code missing from kFontes yields an empty
// name. The comparison is exact after trimming, so "5" does not match "05".
QString nomeFonteTce(const QString& codigo)
{
    QString c = codigo.trimmed();
    if (c.isEmpty()) c = QStringLiteral("99");
    for (const auto& [cod, nome] : kFontes)
        if (c == QLatin1String(cod)) return QString::fromUtf8(nome);
    return {};
}

int ordemFundo(int tipoEntidade)
{
    return tipoEntidade == 4 ? 1 : 2;
}

// The cut-off is the last day of the month: month 2 of a leap year gives 29 February, month 12
// gives 31 December.
QDate dataDeCorte(int mes, const QString& exercicio)
{
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok || mes < 1 || mes > 12) return {};
    return QDate(ano, mes, 1).addMonths(1).addDays(-1);
}

std::vector<Impressao> AnexoTC5A::monta(fb::Transaction& tr, const Cliente& cliente)
{
    // Reads, then sorts by function before building the listing, since the groups break on changes
    // of the sorted keys.
    std::vector<Linha> linhas = le(tr, sqlRestosAPagar(), corteDe(*this, cliente), kValoresApagar);
    ordenaPorFuncao(linhas);
    std::vector<Column> colunas = colunasComuns(true);
    colunas.push_back(valor("Processado", "PROCESSADO"));
    colunas.push_back(valor("Não Processado", "NPROCESSADO"));
    report::Listing l(QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO"),
                      report::PageSetup::a4(report::Orientation::Landscape));
    l.courtHeader(blocoDoAnexo("ANEXO TC - V-A", "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO"))
        .columns(colunas)
        .captionOver(6, 7, QStringLiteral("VALORES"))
        .totals(QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"))
        .whenEmpty(QStringLiteral("Não há restos a pagar inscritos até a data."));
    agrupaPorFuncao(l);
    report::Report r = l.build();
    ajustaGrupos(r);
    fechamento(r);
    return {{std::move(r), report::Data(tabela(linhas, kValoresApagar))}};
}

std::vector<Impressao> AnexoTC5B::monta(fb::Transaction& tr, const Cliente& cliente)
{
    // Keeps only payables of entities of TIPO 8 and orders them by emission date alone; this annex
    // has no groups, so `ajustaGrupos` is not called.
    std::vector<Linha> linhas = le(tr, sqlRestosAPagar(QStringLiteral(" AND E.TIPO = 8")), corteDe(*this, cliente), kValoresApagar);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& a, const Linha& b) { return std::tie(a.DATAE, a.NEMPG, a.PKEMP) < std::tie(b.DATAE, b.NEMPG, b.PKEMP); });
    std::vector<Column> colunas = colunasComuns(false);
    colunas.push_back(valor("Processado", "PROCESSADO"));
    colunas.push_back(valor("Não Processado", "NPROCESSADO"));
    report::Listing l(QStringLiteral("RESTOS A PAGAR DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL"));
    l.courtHeader(blocoDoAnexo("ANEXO TC - V-B",
                            "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, "
                            "INSCRITOS NO EXERCÍCIO"))
        .columns(colunas)
        .captionOver(5, 6, QStringLiteral("VALORES"))
        .totals(QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS"))
        .whenEmpty(QStringLiteral("Não há restos a pagar do RPPS inscritos até a data."));
    report::Report r = l.build();
    fechamento(r);
    return {{std::move(r), report::Data(tabela(linhas, kValoresApagar))}};
}

std::vector<Impressao> AnexoTC6::monta(fb::Transaction& tr, const Cliente& cliente)
{
    std::vector<Linha> linhas = le(tr, sqlRestosAnteriores(), corteDe(*this, cliente), kValoresAnteriores);
    // Drops payables with all four amounts zero, including those whose records carry an RPROC
    // other than S, N or empty, which the query sums into neither column.
    std::erase_if(linhas, [](const Linha& l) { return std::all_of(l.valores.begin(), l.valores.end(), [](const Decimal& d) { return d.isZero(); }); });
    ordenaPorFuncao(linhas);
    std::vector<Column> colunas = colunasComuns(true);
    // Column 5 is the source column, present because `colunasComuns(true)` added it; it is made
    // narrower here to leave room for the four value columns.
    colunas[5].width = 44;
    colunas.push_back(valor("Processado", "ANULAPROCESSADO"));
    colunas.push_back(valor("Não Processado", "ANULANAOPROCESSADO"));
    colunas.push_back(valor("Processado", "PAGOPROCESSADO"));
    colunas.push_back(valor("Não Processado", "PAGONAOPROCESSADO"));
    report::Listing l(QStringLiteral("RESTOS A PAGAR DE EXERCÍCIOS ANTERIORES PAGOS OU CANCELADOS NO EXERCÍCIO"),
                      report::PageSetup::a4(report::Orientation::Landscape));
    l.courtHeader(blocoDoAnexo("ANEXO TC - VI",
                            "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS EM EXERCÍCIO ANTERIORES "
                            "CUJO PAGAMENTO OU CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO"))
        .columns(colunas)
        .captionOver(6, 7, QStringLiteral("Valor cancelado R$"))
        .captionOver(8, 9, QStringLiteral("Valor pago R$"))
        .totals(QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES PAGOS OU CANCELADOS NO EXERCÍCIO"))
        .whenEmpty(QStringLiteral("Não há restos a pagar de exercícios anteriores pagos ou cancelados até a data."));
    agrupaPorFuncao(l);
    report::Report r = l.build();
    ajustaGrupos(r);
    fechamento(r);
    return {{std::move(r), report::Data(tabela(linhas, kValoresAnteriores))}};
}

}  // namespace relatorios
