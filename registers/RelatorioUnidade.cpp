/*
 * Produces the listing of commitments whose previous budget unit is the code typed while their
 * entity's SAGRES code differs from the unit's own. `gera` rejects an empty code, then runs two
 * reads in one transaction. The first, `codigoDaUnidade`, finds the unit's SAGRES code. The
 * second, `empenhos`, queries the year's restos payable and commitments against it. It then lays
 * the rows out on `layout()`, a landscape letter page.
 */
#include "registers/RelatorioUnidade.h"

#include "platform/report/DbTable.h"
#include "platform/report/Listing.h"
#include "registers/Reparos.h"

#include <QDate>

#include <algorithm>

namespace relatorio_unidade {

namespace {

const QString kTitulo = QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual");

// The seven columns of both parts. The manager is the one registered for the commitment's
// unit under its full code, as the registers keep it.
const QString kColunas = QStringLiteral(
    "D.EMPRESA AS ENTIDADE, P.NEMPG AS EMPENHO, CAST(SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 1 FOR 2) AS VARCHAR(2)) AS PODER, "
    "CAST(SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 2 FOR 5) AS VARCHAR(5)) AS UNI_ORC, CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS SAGRES, "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) NOME, CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)) CPF ");
// Left joins keep commitments without a registered manager, and their CPF comes out empty.
const QString kGestor = QStringLiteral(
    "LEFT JOIN QUELT_GESTOR G ON G.UNIDADE = P.CODLO_ANT LEFT JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG ");

// The code typed, bound as a text as long as itself (a longer code than the column's finds
// nothing instead of failing).
QString comoTexto(const QString& unidade)
{
    // For example, "02001" gives CAST(? AS VARCHAR(5)); an empty code still gives length 1.
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<qsizetype>(1, unidade.size()));
}

}  // namespace

std::optional<int> codigoDaUnidade(fb::Transaction& tr, const QString& unidade)
{
    // Compares the unit code against the typed text bound once; entity codes are reached through
    // the expense records of that unit.
    fb::Cursor c = tr.query(QStringLiteral("SELECT DISTINCT CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS SAGRES FROM TABUNIDADE T "
                                           "INNER JOIN DESDIS D ON D.CODLO = T.CODLO INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                           "WHERE COALESCE(T.CODLO, '') = ") + comoTexto(unidade),
                            {unidade});
    std::optional<int> codigo;
    // Only the first row is taken, though DISTINCT may return several codes. No row gives nothing,
    // which `gera` refuses.
    if (c.next()) codigo = c[0].toInt();
    c.close();
    return codigo;
}

report::Table empenhos(fb::Transaction& tr, const QString& unidade, int codigo, const QString& ano)
{
    // The restos payable at the start of the working year, and the commitments of the year.
    const QString sql =
        QStringLiteral("SELECT DISTINCT ") + kColunas +
        QStringLiteral("FROM CALCULA_APAGAR(?) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ") +
        kGestor +
        QStringLiteral("WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (COALESCE(P.CODLO_ANT, '') = ") + comoTexto(unidade) +
        QStringLiteral(") AND (E.CODAUDESP <> ?) UNION SELECT DISTINCT ") +
        kColunas +
        QStringLiteral("FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ") +
        kGestor +
        QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) AND (COALESCE(P.CODLO_ANT, '') = ") + comoTexto(unidade) +
        QStringLiteral(") AND (E.CODAUDESP <> ?) ORDER BY 1,2");
    // The bindings follow the placeholders in order: January 1 of `ano` for CALCULA_APAGAR, then
    // unit and code for the first part, then unit and code for the second. For example, ano "2024"
    // binds 2024-01-01.
    fb::Cursor c = tr.query(sql, {QDate(ano.toInt(), 1, 1), unidade, codigo, unidade, codigo});
    return report::readTable(c);
}

report::Report layout()
{
    report::Report r = report::Listing(kTitulo, report::PageSetup::letter(report::Orientation::Landscape))
                           .columns({
                               {.caption = QStringLiteral("Entidadae"), .field = QStringLiteral("ENTIDADE"), .width = 20, .align = Qt::AlignRight},
                               {.caption = QStringLiteral("Empenho"), .field = QStringLiteral("EMPENHO"), .width = 22, .align = Qt::AlignRight},
                               {.caption = QStringLiteral("Poder"), .field = QStringLiteral("PODER"), .width = 14, .align = Qt::AlignHCenter},
                               {.caption = QStringLiteral("Unidade Orc."), .field = QStringLiteral("UNI_ORC"), .width = 24},
                               {.caption = QStringLiteral("SAGRES"), .field = QStringLiteral("SAGRES"), .width = 22, .align = Qt::AlignRight},
                               {.caption = QStringLiteral("Descrição"), .field = QStringLiteral("NOME"), .width = 0, .wrap = true},
                               {.caption = QStringLiteral("CPF Agente"), .field = QStringLiteral("CPF"), .width = 34},
                           })
                           .shading(QColor(0xDB, 0xDA, 0xDB))
                           .build();
    r.name = kTitulo;
    return r;
}

report::Document gera(fb::Database& db, const QString& unidade)
{
    // An empty code is refused before any transaction starts.
    if (unidade.isEmpty()) throw UnidadeRecusada(QStringLiteral("Informe o Código da Unidade Orçamentária Conforme SAGRES!"));
    fb::Transaction tr = db.startTransaction();
    const std::optional<int> codigo = codigoDaUnidade(tr, unidade);
    if (!codigo) {
        // The read transaction is committed before the refusal is thrown, so it is not left open.
        tr.commit();
        throw UnidadeRecusada(QStringLiteral("Nenhuma Entidade Localizada para o Código ( ") + unidade + QStringLiteral(" )"));
    }
    // The working year is read in the same transaction as the two queries.
    report::Data dados(empenhos(tr, unidade, *codigo, reparos::exercicio(tr)));
    tr.commit();
    return report::layout(layout(), dados);
}

}  // namespace relatorio_unidade
