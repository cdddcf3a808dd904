#include "reports/anexos/AnexosReceita.h"

#include "platform/report/DbTable.h"
#include "platform/report/Format.h"
#include "reports/anexos/Buscas.h"
#include "reports/anexos/Formularios.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace anexos {

namespace {

using report::Table;
using report::Value;

constexpr int kNiveis = 7;

// The lines of the classification levels: one select per level joined by UNION (a code that
// repeats at a deeper level with the same sums prints once), each with the period bound.
// Every level asks for its code: a record classified to fewer levels gives no line at the
// levels it lacks, where a line without a code would only repeat amounts the totals hold.
// `recdis`: joined to the revenue record for the application-link filter.
QString sqlNiveis(bool recdis, const QString& condicao)
{
    QStringList selects;
    for (int x = 1; x <= kNiveis; ++x) {
        QString s = QStringLiteral("SELECT A.N%1 AS NIVEL, A.NOME%1 AS NOME, SUM(A.ORCADA_ATUAL) AS PREVISTO, SUM(A.MES) AS MES, "
                                   "SUM(A.ATUAL) AS ATUAL FROM RECEITA_NIVEL(?, ?) A ")
                        .arg(x);
        if (recdis) s += QStringLiteral("INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA ");
        s += QStringLiteral("WHERE A.N%1 IS NOT NULL%2 GROUP BY A.N%1, A.NOME%1").arg(x).arg(condicao);
        selects << s;
    }
    return selects.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, 2");
}

// The filter's conditions (bound) and their values.
QString condicaoVinculo(const FiltroVinculo& f, fb::Params& valores)
{
    QString c;
    if (!f.grupo.trimmed().isEmpty()) {
        c += QStringLiteral(" AND RECDIS.VINGRUPO = CAST(? AS VARCHAR(60))");
        valores << fb::Value(f.grupo.trimmed());
    }
    if (!f.codigo.trimmed().isEmpty()) {
        c += QStringLiteral(" AND RECDIS.VINCODIGO = CAST(? AS VARCHAR(60))");
        valores << fb::Value(f.codigo.trimmed());
    }
    return c;
}

// The period and the filter's values for each of the seven selects.
fb::Params parametrosNiveis(const QDate& inicio, const QDate& fim, const fb::Params& filtro)
{
    fb::Params p;
    for (int x = 0; x < kNiveis; ++x) p << fb::Value(inicio) << fb::Value(fim) << filtro;
    return p;
}

struct Soma {
    Decimal previsto = zero2(), mes = zero2(), atual = zero2();
};

Soma somaDoProcedimento(fb::Transaction& tr, const QDate& inicio, const QDate& fim, bool recdis, const FiltroVinculo& filtro)
{
    fb::Params valores;
    const QString c = condicaoVinculo(filtro, valores);
    QString sql = QStringLiteral("SELECT SUM(A.ORCADA_ATUAL), SUM(A.MES), SUM(A.ATUAL) FROM RECEITA_NIVEL(?, ?) A");
    // Annex II's totals: the rows that carry a revenue code, within the filter.
    if (recdis) sql += QStringLiteral(" INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE A.N7 IS NOT NULL") + c;
    fb::Params p{fb::Value(inicio), fb::Value(fim)};
    p << valores;
    const std::optional<fb::Row> r = tr.queryRow(sql, p);
    Soma s;
    if (!r) return s;
    if (!(*r)[0].isNull()) s.previsto = (*r)[0].toDecimal();
    if (!(*r)[1].isNull()) s.mes = (*r)[1].toDecimal();
    if (!(*r)[2].isNull()) s.atual = (*r)[2].toDecimal();
    return s;
}

Value opcional(const std::optional<Decimal>& d)
{
    return d ? Value(*d) : Value();
}

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

const char* const kMeses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                              "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

}  // namespace

// ---- Annexes II and VIII -----------------------------------------------------------------

report::Table linhasAnexoII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, const FiltroVinculo& filtro)
{
    fb::Params valores;
    const QString c = condicaoVinculo(filtro, valores);
    fb::Cursor cur = tr.query(sqlNiveis(true, c), parametrosNiveis(inicio, fim, valores));
    Table t({"NIVEL", "NOME", "PREVISTO", "MES", "ATUAL", "ARRECADAR"});
    while (cur.next()) {
        const Value previsto = report::fromDb(cur[2]), atual = report::fromDb(cur[4]);
        t.addRow({report::fromDb(cur[0]), report::fromDb(cur[1]), previsto, report::fromDb(cur[3]), atual, ouZero(previsto) - ouZero(atual)});
    }
    return t;
}

Diferencas diferencasAnexoVIII(const Decimal& previsto, const Decimal& atual)
{
    const bool positivo = previsto > zero2();
    const Decimal p = positivo ? previsto : -previsto, a = positivo ? atual : -atual;
    Diferencas d;
    if (p - a > zero2())
        d.menos = previsto - atual;
    else if (p - a < zero2())
        d.mais = atual - previsto;
    return d;
}

report::Table linhasAnexoVIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    fb::Cursor cur = tr.query(sqlNiveis(false, QString()), parametrosNiveis(inicio, fim, {}));
    Table t({"NIVEL", "NOME", "PREVISTO", "MES", "ATUAL", "DIFMAIS", "DIFMENOS"});
    while (cur.next()) {
        const Value previsto = report::fromDb(cur[2]), atual = report::fromDb(cur[4]);
        const Diferencas d = diferencasAnexoVIII(ouZero(previsto), ouZero(atual));
        t.addRow({report::fromDb(cur[0]), report::fromDb(cur[1]), previsto, report::fromDb(cur[3]), atual, opcional(d.mais), opcional(d.menos)});
    }
    return t;
}

report::Params totaisAnexoII(fb::Transaction& tr, const QDate& inicio, const QDate& fim, const FiltroVinculo& filtro)
{
    const Soma s = somaDoProcedimento(tr, inicio, fim, true, filtro);
    return {{QStringLiteral("lblSumPrev"), s.previsto},
            {QStringLiteral("lblSumMes"), s.mes},
            {QStringLiteral("lblSumAtual"), s.atual},
            {QStringLiteral("lblSumArrec"), s.previsto - s.atual}};
}

report::Params totaisAnexoVIII(fb::Transaction& tr, const QDate& inicio, const QDate& fim)
{
    const Soma s = somaDoProcedimento(tr, inicio, fim, false, {});
    // The form's difference, forecast less collection, in the column of its sign: a
    // collection beyond the forecast shows negative under "PARA (+)".
    const Decimal d = s.previsto - s.atual;
    return {{QStringLiteral("lblSumPrev"), s.previsto},
            {QStringLiteral("lblSumMes"), s.mes},
            {QStringLiteral("lblSumAtu"), s.atual},
            {QStringLiteral("lblSumDifMais"), d < zero2() ? d : zero2()},
            {QStringLiteral("lblSumDifMenos"), d > zero2() ? d : zero2()}};
}

report::Report layoutAnexoII()
{
    report::Report r = report::Listing(u8("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-02")})
                           .columns({{.caption = u8("Código"), .field = QStringLiteral("NIVEL"), .width = 32},
                                     {.caption = u8("Título"), .field = QStringLiteral("NOME"), .width = 0, .wrap = true},
                                     colunaValor(QStringLiteral("Receita\nPrevista"), QStringLiteral("PREVISTO"), 32),
                                     colunaValor(u8("No Mês"), QStringLiteral("MES"), 32),
                                     colunaValor(u8("Até o Mês"), QStringLiteral("ATUAL"), 32),
                                     colunaValor(QStringLiteral("Por\nArrecadar"), QStringLiteral("ARRECADAR"), 32)})
                           .captionOver(0, 1, u8("Classificação Orçamentária"))
                           .captionOver(3, 4, u8("Arrecadação"))
                           .totals(QStringLiteral("TOTAIS"))
                           .fontSize(7.5)
                           .build();
    report::Band& s = r.section().summary;
    trocaSoma(s, QStringLiteral("PREVISTO"), report::param(QStringLiteral("lblSumPrev")));
    trocaSoma(s, QStringLiteral("MES"), report::param(QStringLiteral("lblSumMes")));
    trocaSoma(s, QStringLiteral("ATUAL"), report::param(QStringLiteral("lblSumAtual")));
    trocaSoma(s, QStringLiteral("ARRECADAR"), report::param(QStringLiteral("lblSumArrec")));
    return r;
}

report::Report layoutAnexoVIII()
{
    report::Report r = report::Listing(u8("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-08")})
                           .columns({{.caption = u8("TÍTULOS"), .field = QStringLiteral("NOME"), .width = 0, .wrap = true},
                                     colunaValor(u8("ORÇADA (R$)"), QStringLiteral("PREVISTO"), 32),
                                     colunaValor(u8("NO MÊS"), QStringLiteral("MES"), 32),
                                     colunaValor(u8("ATÉ O MÊS"), QStringLiteral("ATUAL"), 32),
                                     colunaValor(QStringLiteral("PARA (+)"), QStringLiteral("DIFMAIS"), 32),
                                     colunaValor(QStringLiteral("PARA (-)"), QStringLiteral("DIFMENOS"), 32)})
                           .captionOver(2, 3, QStringLiteral("ARRECADADA (R$)"))
                           .captionOver(4, 5, u8("DIFERENÇAS (R$)"))
                           .totals(QStringLiteral("TOTAIS"))
                           .signatures(assinaturas(3))
                           .fontSize(7.5)
                           .build();
    report::Band& s = r.section().summary;
    trocaSoma(s, QStringLiteral("PREVISTO"), report::param(QStringLiteral("lblSumPrev")));
    trocaSoma(s, QStringLiteral("MES"), report::param(QStringLiteral("lblSumMes")));
    trocaSoma(s, QStringLiteral("ATUAL"), report::param(QStringLiteral("lblSumAtu")));
    trocaSoma(s, QStringLiteral("DIFMAIS"), report::param(QStringLiteral("lblSumDifMais")));
    trocaSoma(s, QStringLiteral("DIFMENOS"), report::param(QStringLiteral("lblSumDifMenos")));
    return r;
}

// ---- Annex III ---------------------------------------------------------------------------

Bimestre faixaBimestre(int bimestre, int ano)
{
    const int primeiroMes = 2 * bimestre - 1;
    const QDate inicio = bimestre == 1 ? QDate(ano, 1, 2) : QDate(ano, primeiroMes, 1);
    const QDate fimMes(ano, primeiroMes + 1, 1);
    return {inicio, fimMes.addMonths(1).addDays(-1)};
}

bool codigoPrimeiroNivel(const QString& codigo)
{
    static const QRegularExpression re(QStringLiteral("^[0-9][0.]*$"));
    return re.match(codigo.trimmed()).hasMatch();
}

namespace {

// The two months' goal of bimester b (1..6) from a row read with the twelve month columns
// at `primeira`..`primeira + 11`.
Decimal metaDoBimestre(const fb::Row& r, int primeira, int b)
{
    Decimal m = zero2();
    for (int k = 0; k < 2; ++k) {
        const fb::Value& v = r[primeira + 2 * (b - 1) + k];
        if (!v.isNull()) m += v.toDecimal();
    }
    return m;
}

QString colunasDosMeses(const QString& tabela)
{
    QStringList c;
    for (const char* m : kMeses) c << tabela + u'.' + QString::fromLatin1(m);
    return c.join(QStringLiteral(", "));
}

// A sum that stays nothing until a value comes (a code whose rows hold no amount prints empty).
void soma(std::optional<Decimal>& s, const fb::Value& v)
{
    if (v.isNull()) return;
    s = s ? *s + v.toDecimal() : v.toDecimal();
}

// A line of Annex III: a revenue code with the sums of its forecast rows and its collection.
struct LinhaAnexoIII {
    QString codre;
    Value nomre;
    std::optional<Decimal> previsto;
    Decimal metaBim = zero2(), metaAno = zero2();
    std::optional<Decimal> arrecBim, arrecAno;
};

// The lines: one per revenue code of the forecast, in the order of the codes, each with the
// sums of that code's forecast rows (a code has a row per revenue record that carries it).
// `indice`: each line's code (as Buscas keys it) to its place.
std::vector<LinhaAnexoIII> linhasDaPrevisao(fb::Transaction& tr, int bimestre, QHash<QString, int>& indice)
{
    std::vector<LinhaAnexoIII> linhas;
    fb::Cursor c = tr.query(QStringLiteral("SELECT P.CODRE, R.NOMRE, P.TOTAL, ") + colunasDosMeses(QStringLiteral("P")) +
                            QStringLiteral(" FROM PREREC P INNER JOIN RECTAB R ON R.CODRE = P.CODRE ORDER BY P.CODRE, P.FICHA"));
    while (c.next()) {
        const fb::Row& r = c.row();
        const QString k = Buscas::chave({r[0]});
        auto it = indice.constFind(k);
        if (it == indice.constEnd()) {
            it = indice.insert(k, static_cast<int>(linhas.size()));
            LinhaAnexoIII l;
            l.codre = r[0].isNull() ? QString() : r[0].toString();
            l.nomre = report::fromDb(r[1]);
            linhas.push_back(std::move(l));
        }
        LinhaAnexoIII& l = linhas[static_cast<size_t>(*it)];
        soma(l.previsto, r[2]);
        for (int b = 1; b <= 6; ++b) l.metaAno += metaDoBimestre(r, 3, b);
        l.metaBim += metaDoBimestre(r, 3, bimestre);
    }
    return linhas;
}

// The collection of the range, with one reading of RECEITA_NIVEL: each line's, from every
// row that carries its code at any level (a row once, though it carries the code at several
// levels), and the Total's, from every row that carries the code of some line, each row once
// however many lines it falls under (a record under both 1210.46.00 and 1210.46.01, or under
// a first-level line and one below it).
struct ArrecadacaoTotal {
    Decimal mes = zero2(), atual = zero2();
};
ArrecadacaoTotal arrecadacaoDasLinhas(fb::Transaction& tr, const Bimestre& faixa, std::vector<LinhaAnexoIII>& linhas, const QHash<QString, int>& indice)
{
    QStringList niveis;
    for (int x = 1; x <= kNiveis; ++x) niveis << QStringLiteral("A.N%1").arg(x);
    fb::Cursor c = tr.query(QStringLiteral("SELECT ") + niveis.join(QStringLiteral(", ")) + QStringLiteral(", A.MES, A.ATUAL FROM RECEITA_NIVEL(?, ?) A"),
                            {fb::Value(faixa.inicio), fb::Value(faixa.fim)});
    ArrecadacaoTotal total;
    while (c.next()) {
        const fb::Value &mes = c[kNiveis], &atual = c[kNiveis + 1];
        QString vistos[kNiveis];
        int nVistos = 0;
        bool naTotal = false;
        for (int x = 0; x < kNiveis; ++x) {
            if (c[x].isNull()) continue;
            const QString k = Buscas::chave({c[x]});
            if (std::find(vistos, vistos + nVistos, k) != vistos + nVistos) continue;
            vistos[nVistos++] = k;
            const auto it = indice.constFind(k);
            if (it == indice.constEnd()) continue;
            LinhaAnexoIII& l = linhas[static_cast<size_t>(*it)];
            soma(l.arrecBim, mes);
            soma(l.arrecAno, atual);
            naTotal = true;
        }
        if (!naTotal) continue;
        if (!mes.isNull()) total.mes += mes.toDecimal();
        if (!atual.isNull()) total.atual += atual.toDecimal();
    }
    return total;
}

}  // namespace

AnexoIIICalculado calculaAnexoIII(fb::Transaction& tr, int bimestre, int ano)
{
    const Bimestre faixa = faixaBimestre(bimestre, ano);
    QHash<QString, int> indice;
    std::vector<LinhaAnexoIII> linhas = linhasDaPrevisao(tr, bimestre, indice);
    const ArrecadacaoTotal arrecadado = arrecadacaoDasLinhas(tr, faixa, linhas, indice);

    AnexoIIICalculado a;
    a.linhas = Table({"CODRE", "NOMRE", "PREVISTO", "METABIM", "METAANO", "ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"});
    Decimal metaBim = zero2(), metaAno = zero2();
    for (const LinhaAnexoIII& l : linhas) {
        // A first-level code keeps its values: the print hides them, the totals count them.
        a.linhas.addRow({l.codre, l.nomre, opcional(l.previsto), l.metaBim, l.metaAno, opcional(l.arrecBim), opcional(l.arrecAno),
                         l.arrecBim.value_or(zero2()) - l.metaBim, l.arrecAno.value_or(zero2()) - l.metaAno});
        metaBim += l.metaBim;
        metaAno += l.metaAno;
    }
    a.totais = {{QStringLiteral("lblSumArrecBim"), arrecadado.mes},
                {QStringLiteral("lblSumArrecAno"), arrecadado.atual},
                {QStringLiteral("lblSumDifBim"), arrecadado.mes - metaBim},
                {QStringLiteral("lblSumDifAno"), arrecadado.atual - metaAno}};

    // The summary, bimester by bimester: the goal of every forecast row and the collection of
    // the budget revenue records.
    Decimal metas[7];
    for (Decimal& m : metas) m = zero2();
    fb::Cursor p = tr.query(QStringLiteral("SELECT ") + colunasDosMeses(QStringLiteral("P")) + QStringLiteral(" FROM PREREC P"));
    while (p.next())
        for (int b = 1; b <= 6; ++b) metas[b] += metaDoBimestre(p.row(), 0, b);
    a.resumo = Table({"BIMESTRE", "METABIM", "ARRECBIM", "DIFERENCA", "ACUMULADA"});
    Decimal acumulada = zero2();
    for (int b = 1; b <= bimestre; ++b) {
        const Bimestre f = faixaBimestre(b, ano);
        const fb::Value v = tr.queryValue(QStringLiteral("SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA "
                                                         "WHERE RECEIT.DTLAN >= ? AND RECEIT.DTLAN <= ? AND RECDIS.EXTRA = 'N'"),
                                          {fb::Value(f.inicio), fb::Value(f.fim)});
        const Decimal arrec = v.isNull() ? zero2() : v.toDecimal();
        const Decimal dif = arrec - metas[b];
        acumulada += dif;
        a.resumo.addRow({QStringLiteral("%1º Bimestre").arg(b), metas[b], arrec, dif, acumulada});
    }
    return a;
}

report::Report layoutAnexoIII()
{
    const auto parenteses = report::Negative::Parentheses;
    report::Report r = report::Listing(u8("BALANCETE DE METAS DE ARRECADAÇÃO"), report::PageSetup::a4(report::Orientation::Landscape))
                           .courtHeader({.annex = QStringLiteral("ANEXO TC-03")})
                           .columns({{.caption = u8("Código"), .field = QStringLiteral("CODRE"), .width = 27},
                                     {.caption = u8("Descrição da Receita"), .field = QStringLiteral("NOMRE"), .width = 0, .wrap = true},
                                     colunaValor(QStringLiteral("Valor Previsto"), QStringLiteral("PREVISTO"), 27),
                                     colunaValor(QStringLiteral("Meta Bimestre"), QStringLiteral("METABIM"), 27),
                                     colunaValor(QStringLiteral("Meta no Ano"), QStringLiteral("METAANO"), 27),
                                     colunaValor(QStringLiteral("Arrec. Bimestre"), QStringLiteral("ARRECBIM"), 27),
                                     colunaValor(QStringLiteral("Arrec. no Ano"), QStringLiteral("ARRECANO"), 27),
                                     colunaValor(QStringLiteral("Dif. Bimestre"), QStringLiteral("DIFBIM"), 27, true, parenteses),
                                     colunaValor(QStringLiteral("Dif. no Ano"), QStringLiteral("DIFANO"), 27, true, parenteses)})
                           .totals(QStringLiteral("Total .................."))
                           .fontSize(7)
                           .build();
    // The Total's collection counts each record once (AnexoIIICalculado::totais), and its
    // differences follow from it; the forecast and the goals are the sums of the lines.
    report::Band& total = r.section().summary;
    for (const auto& [campo, rotulo] : {std::pair{"ARRECBIM", "lblSumArrecBim"}, std::pair{"ARRECANO", "lblSumArrecAno"},
                                        std::pair{"DIFBIM", "lblSumDifBim"}, std::pair{"DIFANO", "lblSumDifAno"}})
        trocaSoma(total, QString::fromLatin1(campo), report::param(QString::fromLatin1(rotulo)));
    // A first-level line prints its code and name alone; its values still enter the totals.
    for (report::Element& e : r.section().detail.elements)
        if (e.content.kind == report::Content::Kind::Field && e.content.name != u"CODRE" && e.content.name != u"NOMRE")
            e.visible = [](const report::Context& c) { return !codigoPrimeiroNivel(report::toText(c.value(QStringLiteral("CODRE")))); };

    report::Report resumo = report::Listing(QStringLiteral("Resumo"), r.page)
                                .columns({{.caption = u8("Período"), .field = QStringLiteral("BIMESTRE"), .width = 40},
                                          colunaValor(QStringLiteral("Meta"), QStringLiteral("METABIM"), 32),
                                          colunaValor(QStringLiteral("Arrecadado"), QStringLiteral("ARRECBIM"), 32),
                                          colunaValor(u8("Diferença\ndo Período"), QStringLiteral("DIFERENCA"), 32, true, parenteses),
                                          colunaValor(u8("Diferença\nAcumulada"), QStringLiteral("ACUMULADA"), 32, true, parenteses)})
                                .captionOver(0, 4, QStringLiteral("Resumo"))
                                .totals(QStringLiteral("Total ....."))
                                .signatures(assinaturas(3))
                                .fontSize(7.5)
                                .build();
    report::Section s = resumo.sections.front();
    s.table = QStringLiteral("Resumo");
    // The accumulated column's total is the total of the differences.
    trocaSoma(s.summary, QStringLiteral("ACUMULADA"), report::sum(QStringLiteral("DIFERENCA")));
    // Some room between the totals of the lines and the summary.
    desceBanda(s.columnHeader, 6);
    r.sections.push_back(std::move(s));
    return r;
}

}  // namespace anexos

namespace relatorios {

std::vector<Opcao> AnexoII::opcoes() const
{
    return {{QStringLiteral("vingrupo"), QStringLiteral("só as receitas deste grupo de vínculo"), {}, 3},
            {QStringLiteral("vincodigo"), QStringLiteral("só as receitas deste código de vínculo"), {}, 3}};
}

void AnexoII::defineOpcao(const QString& nome, const QString& valor)
{
    if (nome == u"vingrupo")
        filtro.grupo = valor.trimmed();
    else if (nome == u"vincodigo")
        filtro.codigo = valor.trimmed();
    else
        Relatorio::defineOpcao(nome, valor);
}

std::vector<Impressao> AnexoII::monta(fb::Transaction& tr, const Cliente&)
{
    report::Data d(anexos::linhasAnexoII(tr, inicio(), fim(), filtro));
    d.params = anexos::totaisAnexoII(tr, inicio(), fim(), filtro);
    return {{anexos::layoutAnexoII(), std::move(d)}};
}

std::vector<Impressao> AnexoVIII::monta(fb::Transaction& tr, const Cliente&)
{
    report::Data d(anexos::linhasAnexoVIII(tr, inicio(), fim()));
    d.params = anexos::totaisAnexoVIII(tr, inicio(), fim());
    return {{anexos::layoutAnexoVIII(), std::move(d)}};
}

std::vector<Impressao> AnexoIII::monta(fb::Transaction& tr, const Cliente& cliente)
{
    if (Tag < 1 || Tag > 6) throw RelatorioRecusado(QStringLiteral("Bimestre inválido: %1 (de 1 a 6).").arg(Tag));
    anexos::AnexoIIICalculado a = anexos::calculaAnexoIII(tr, Tag, cliente.MEXER.toInt());
    report::Data d(std::move(a.linhas));
    d.tables.insert(QStringLiteral("Resumo"), std::move(a.resumo));
    d.params = std::move(a.totais);
    return {{anexos::layoutAnexoIII(), std::move(d)}};
}

}  // namespace relatorios
