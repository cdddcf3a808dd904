/*
 * Builds the printable listings of the generation window, either from rows already in hand or from
 * one query. A shared layout routine starts from a grouped Listing with the client header, then
 * replaces its detail band with one where each row prints its error and its solution on two
 * wrapping lines above a thin rule. aplicaCabecalho adds placeholder lines whose names are the
 * keys parametrosCabecalho fills, so each Listagem pairs a layout with data that carries those
 * parameters. The error log is put in order by kind before it becomes a table.
 */
#include "sagres/RelatorioErros.h"

#include "platform/db/Firebird.h"
#include "platform/report/DbTable.h"
#include "platform/report/Listing.h"
#include "platform/report/Measure.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace sagres {

namespace {

// One size for the Listing's font and for every detail text, so labels and values line up.
constexpr double kPontos = 8;

report::Style estilo(bool negrito)
{
    return report::styled(kPontos, Qt::AlignLeft | Qt::AlignTop, negrito);
}

// Title, header lines, the two groups and, for each row, "Erro:" and "Solução:" one under
// the other (both grow with their text).
report::Report listagem(const QString& titulo, const QString& campoId, const QString& cabecalhoId,
                        const CabecalhoListagem& c)
{
    report::Listing l(titulo);
    l.fontSize(kPontos);
    aplicaCabecalho(l, c);
    l.group(QStringLiteral("TIPO"), QStringLiteral("Tipo: {TIPO}"))
        .group(campoId, cabecalhoId)
        .whenEmpty(QStringLiteral("Nenhum registro encontrado."));
    report::Report r = l.build();

    report::Section& s = r.section();
    // The column header becomes an empty band because this detail carries its own labels.
    s.columnHeader = report::Band();
    const double largura = r.page.bodyWidth();
    // Each of the two detail lines is one regular text line plus 0.8 of padding. Both wrapping
    // fields start at that height and grow with their text.
    const double linha = report::detail::lineHeight(report::detail::font(estilo(false))) + 0.8;
    const double rotulo = 16;
    const double recuo = 4;
    report::Band d;
    // With recuo 4 and rotulo 16, the labels sit at x = 4 and the values start at x = 20, filling
    // the body width less 20.
    d.addText(QRectF(recuo, 0, rotulo, linha), report::text(QStringLiteral("Erro:")), estilo(true));
    d.addText(QRectF(recuo + rotulo, 0, largura - recuo - rotulo, linha), report::field(QStringLiteral("ERRO")), estilo(false))
        .wrap = true;
    d.addText(QRectF(recuo, linha, rotulo, linha), report::text(QStringLiteral("Solução:")), estilo(true));
    d.addText(QRectF(recuo + rotulo, linha, largura - recuo - rotulo, linha), report::field(QStringLiteral("SOLUCAO")),
              estilo(false))
        .wrap = true;
    // The rule sits 0.6 below the two lines, and a band height of 2 * linha + 1.0 leaves 0.4 under
    // it before the next row.
    d.addLine(QPointF(recuo, 2 * linha + 0.6), QPointF(largura, 2 * linha + 0.6), 0.1);
    d.height = 2 * linha + 1.0;
    s.detail = std::move(d);

    // The TIPO group stands out from the key groups inside it.
    s.groups.front().header.elements.front().style.pointSize = kPontos + 1;
    return r;
}

}  // namespace

void aplicaCabecalho(report::Listing& l, const CabecalhoListagem& c)
{
    // Each {NAME} must match a key of parametrosCabecalho. Without a reference, the year line
    // leaves out its "Referência" part instead of printing it empty.
    l.headerLine(QStringLiteral("{NOME}"), Qt::AlignLeft, true)
        .headerLine(QStringLiteral("{ENDERECO}"))
        .headerLine(QStringLiteral("CNPJ: {CNPJ}"))
        .headerLine(c.referencia.isEmpty() ? QStringLiteral("Exercício: {ANO}")
                                           : QStringLiteral("Exercício: {ANO}          Referência: {REFERENCIA}"))
        .footerLine(QStringLiteral("Emitido em {EMISSAO}"));
}

report::Params parametrosCabecalho(const CabecalhoListagem& c)
{
    return {
        {QStringLiteral("ANO"), c.ano},
        {QStringLiteral("NOME"), c.nome},
        {QStringLiteral("ENDERECO"), c.endereco},
        {QStringLiteral("CNPJ"), c.cnpj},
        {QStringLiteral("REFERENCIA"), c.referencia},
        {QStringLiteral("EMISSAO"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))},
    };
}

CabecalhoListagem CabecalhoListagem::doCliente(fb::Transaction& tr, const QString& ano)
{
    CabecalhoListagem c;
    c.ano = ano;
    // Only the first client row is read. Without one, the name, address and tax number stay empty
    // while the year is still set.
    if (const std::optional<fb::Row> r = tr.queryRow(QStringLiteral("SELECT FIRST 1 CLNT1, ENDERE, CGC FROM CADCLI"))) {
        c.nome = (*r)["CLNT1"].toString();
        c.endereco = (*r)["ENDERE"].toString();
        c.cnpj = (*r)["CGC"].toString();
    }
    return c;
}

Listagem relatorioErrosExportacao(const QList<LinhaErro>& linhas, const CabecalhoListagem& cabecalho)
{
    // Rows of one TIPO together, in the order the kinds first appeared and, within one,
    // in the order they were found.
    QStringList ordemTipos;
    // Each TIPO is recorded when it first appears, so its position in ordemTipos is its rank:
    // kinds B, A, B give the order [B, A].
    for (const LinhaErro& e : linhas)
        if (!ordemTipos.contains(e.TIPO)) ordemTipos << e.TIPO;
    QList<LinhaErro> ordenadas = linhas;
    // The stable sort by that rank keeps the found order within a kind, so rows B1, A1, B2 come
    // out as B1, B2, A1.
    std::stable_sort(ordenadas.begin(), ordenadas.end(), [&](const LinhaErro& a, const LinhaErro& b) {
        return ordemTipos.indexOf(a.TIPO) < ordemTipos.indexOf(b.TIPO);
    });

    // These column names are the fields the layout uses: TIPO and ID for the groups, ERRO and
    // SOLUCAO for the detail lines.
    report::Table t({QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("ID"), QStringLiteral("ERRO"),
                     QStringLiteral("SOLUCAO")});
    for (const LinhaErro& e : ordenadas) t.addRow({qint64(e.SEQ), e.TIPO, e.ID, e.ERRO, e.SOLUCAO});

    Listagem l;
    l.layout = listagem(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"), QStringLiteral("ID"),
                        QStringLiteral("ID: {ID}"), cabecalho);
    l.dados = report::Data(std::move(t));
    l.dados.params = parametrosCabecalho(cabecalho);
    return l;
}

report::Table unidadesDeRestosInexistentes(fb::Transaction& tr, const QString& ano)
{
    // NOT EXISTS rather than NOT IN: one unit without a code would make NOT IN find nothing.
    fb::Cursor c = tr.query(QStringLiteral(
        "SELECT DISTINCT D.EMPRESA,"
        " CAST('EMPENHO' AS VARCHAR(60)) AS TIPO,"
        " CAST(P.NEMPG AS VARCHAR(30)) AS CHAVE,"
        " CAST(P.CODLO_ANT AS VARCHAR(30)) AS VALOR,"
        " CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS ERRO,"
        " CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS SOLUCAO"
        " FROM CALCULA_APAGAR(?) C"
        " INNER JOIN DESDIS D ON D.FICHA = C.FICHA"
        " INNER JOIN DESPES P ON P.PKEMP = C.PKEMP"
        " WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE T WHERE T.CODLO = P.CODLO_ANT)"
        " ORDER BY 1, 2"),
        {QDate(ano.toInt(), 1, 1)});
    // The cursor is read whole into a table and closed before returning, so the table outlives the
    // query.
    report::Table t = report::readTable(c);
    c.close();
    return t;
}

Listagem relatorioProblemasEncontrados(const report::Table& problemas, const CabecalhoListagem& cabecalho)
{
    Listagem l;
    l.layout = listagem(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"), QStringLiteral("CHAVE"),
                        QStringLiteral("ID: {CHAVE}          CAMPO: {VALOR}"), cabecalho);
    l.dados = report::Data(problemas);
    l.dados.params = parametrosCabecalho(cabecalho);
    return l;
}

}  // namespace sagres
