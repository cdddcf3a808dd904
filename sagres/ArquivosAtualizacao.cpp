// The revenue forecast and budget update files: the initial forecast by court revenue code
// (11), the month's budget updates by line and decree with the court's type of update (12)
// and the decrees behind them (13).

#include "sagres/ArquivosOrcamento.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

namespace sagres {

using namespace tce;

// Gives the court's type of a budget update from the row's IE, whether the decree created the
// line, and the sign of the amount. For example, IE "1" with 500,00 on a created line gives "8",
// and on an existing line "4"; IE "1" with 0 or a negative amount gives "11". For IE "8" or "9", a
// zero amount gives an empty type.
QString tipoAtualizacao(bool linhaCriada, const QString& IE, const Decimal& valor)
{
    // Zero counts as not positive, so it falls into the same branch as a reduction for IE "1".
    const bool positivo = valor.sign() > 0;
    // IE is trimmed first, so a padded " 2" still matches "2".
    const QString ie = Trim(IE);
    if (ie == u"1") return positivo ? (linhaCriada ? QStringLiteral("8") : QStringLiteral("4")) : QStringLiteral("11");
    if (ie == u"2") return linhaCriada ? QStringLiteral("9") : QStringLiteral("3");
    if (ie == u"3") return linhaCriada ? QStringLiteral("7") : QStringLiteral("2");
    if (ie == u"4") return linhaCriada ? QStringLiteral("6") : QStringLiteral("1");
    if (ie == u"5") return QStringLiteral("2");
    // Any IE other than 1, 2, 3, 4, 5, 8 and 9 also falls through to the empty type below.
    if (ie == u"8" || ie == u"9") return positivo ? QStringLiteral("13") : valor.isNegative() ? QStringLiteral("12") : QString();
    // No rule for the row: it has no type (never the type of the row before it).
    return {};
}

Arquivo PrevisaoReceita()
{
    Arquivo a(11, QStringLiteral("PrevisaoReceita.txt"), QStringLiteral("11. RECEITA PREVISTA "), 11,
              QStringLiteral("RECEITA PREVISTA"), 49);
    // The file is written only when chINICIAL is false.
    a.gera = [](const ContextoGeracao& ctx) { return !ctx.chINICIAL; };
    // The forecast by revenue code; in January also the forecast deductions.
    a.consulta = [](ContextoGeracao& ctx) {
        const Sql entidades = ctx.FILTRO_EMPRESA(QStringLiteral("E.EMPRESA"));
        Sql q;
        // Sums the initial forecast by the first 13 characters of N7 and by the entity's
        // CODAUDESP. It skips rows with an empty N7, rows with a zero forecast, and revenue codes
        // that begin with 9510.
        q << "SELECT DISTINCT SUBSTRING(COALESCE(A.N7,'') FROM 1 FOR 13) AS CODRE, E.CODAUDESP, "
             "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM RECEITA_NIVEL("
          << ctx.ini() << "," << ctx.fim() << ") A "
          << "   INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
             "   INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
             "WHERE "
             "     (COALESCE(A.N7,'') <> '') "
          << entidades
          << " AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) "
             " AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
             "GROUP BY 1,2 ";
        // The deductions come in through UNION, which also drops any row that duplicates one from
        // the first branch. Their code is rebuilt as '9' followed by characters 2 to 13 of CODRE.
        if (ctx.janeiro()) {
            q << "UNION "
                 "SELECT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)) AS CODRE,  E.CODAUDESP, "
                 "SUM(COALESCE(D.VALOR, 0)) AS TOTOR "
                 "FROM  RECORC_DEDUCOES D "
                 "   INNER JOIN RECDIS R ON R.FICHA  = D.FICHA "
                 "   INNER JOIN RECTAB T ON T.CODRE  = D.CODRE "
                 "   INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                 "WHERE "
                 "    (R.EXTRA = 'N') "
                 "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                 "AND (T.VALIDO = 'S') "
              << entidades
              << "GROUP BY CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), E.CODAUDESP";
        }
        return q;
    };
    a.campos = {
        campoZeros(),
        campoAno(),
        campoDigitos("CODRE", 11),
        campoValorSemSinal("TOTOR"),  // a deduction (its code begins with 9) is kept negative
        campoCodigo("CODAUDESP", 6),
        campoZeros(),
    };
    return a;
}

namespace {

const QString kTipo = QStringLiteral("TIPO");

}  // namespace

Arquivo AtualizacaoOrcamentaria()
{
    // Its element errors are file 5's.
    Arquivo a(12, QStringLiteral("AtualizacaoOrcamentaria.txt"), QStringLiteral("12. ATUALIZACAO ORCAMENTARIA "), 5,
              QStringLiteral("DOTAÇÃO"), 88);
    a.consulta = [](ContextoGeracao& ctx) {
        Sql q;
        // Groups by the whole budget line, the decree and IE. The project type becomes TIPO_ACAO
        // (1 and 2 kept, 3 and 4 mapped to 9, any other to NULL). HAVING drops any group whose
        // updates sum to zero.
        q << "SELECT DISTINCT C.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, B.DECRETO, "
             "'1' AS TIPO_DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
             "(C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE, "
             "CASE A.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '9' WHEN '4' THEN '9' ELSE NULL END AS TIPO_ACAO, "
             "SUM(COALESCE(B.VALOR,0)) AS VALOR, SUM(COALESCE(C.DOTAC,0)) AS DOTAC "
             "FROM DESDIS C "
             "INNER JOIN DESALD B ON B.FICHA = C.FICHA "
             "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
             "INNER JOIN TABPROJATIV A ON A.PROJATIV = C.PROJATIV "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO AND V.VINCODIGO = C.VINCODIGO "
             "WHERE B.DTLAN >= "
          << ctx.ini() << " AND B.DTLAN <= " << ctx.fim() << ctx.FILTRO_EMPRESA(QStringLiteral("C.EMPRESA"))
          << " GROUP BY C.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, "
             "C.GRUPO, C.MODALIDADE, C.ELEMENTO, (C.VINGRUPO||C.VINCODIGO), A.TIPO "
             "HAVING (SUM(B.VALOR) <> 0)";
        return q;
    };
    // A line whose appropriation is zero was created by the decree.
    a.aoLer = [](Registro& r) { r.define(kTipo, tipoAtualizacao(r.decimal("DOTAC").isZero(), r["IE"], r.decimal("VALOR"))); };
    // Only the element check runs, and its errors are filed under file 5.
    a.verificacoes = {verificacaoElemento()};
    // The record is zeros and year, then the budget line's fields, then the decree part below; the
    // order of these fields is the order of the record.
    a.campos = {campoZeros(), campoAno()};
    a.campos << camposLinhaOrcamentaria();
    a.campos << QList<Campo>{
        campoZeros(),
        campoCodigo("TIPO_DECRETO", 1),
        campoNumeroComAno("DECRETO"),
        {kTipo, 2, [](const Registro& r) { return FormataCodigo(r.calculado(kTipo), 2); }},
        campoCodigo("CATEGORIA", 1),
        campoCodigo("GRUPO", 1),
        campoCodigo("MODALIDADE", 2),
        campoElemento(),
        campoValorSemSinal("VALOR"),  // the type tells an increase from a reduction
        campoZeros(),
    };
    return a;
}

Arquivo NormaAtualizacao()
{
    Arquivo a(13, QStringLiteral("NormaAtualizacao.txt"), QStringLiteral("13. NORMA ATUALIZAÇÃO "), 13,
              QStringLiteral("DECRETOS"), 43);
    // A decree without its own law rests on the budget law.
    a.consulta = [](ContextoGeracao& ctx) {
        // A decree whose LEI is null takes the LEI of a row of PARAMORC.
        Sql q("SELECT DECRETO, '1' AS TIPO_DECRETO, COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS \"LEI\", "
              "DTLAN FROM CADDECRETO WHERE (DTLAN >= ");
        // Only decrees registered (DTLAN) within the period are listed.
        q << ctx.ini() << " AND DTLAN <= " << ctx.fim() << ")";
        return q;
    };
    // A record is flagged when LEI is still empty after that fallback, which happens when PARAMORC
    // gives no law either.
    a.verificacoes = {
        {[](const Registro& r) { return vazio(r["LEI"]); }, [](const Registro& r) { return VAZIO(r["DECRETO"]); },
         QStringLiteral("NUMERO DA LEI INVALIDO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO")},
    };
    a.campos = {
        campoZeros(),
        campoAno(),
        campoNumeroComAno("DECRETO"),
        campoNumeroComAno("LEI"),
        campoData("DTLAN"),
        campoCodigo("TIPO_DECRETO", 1),
        campoZeros(),
    };
    return a;
}

}  // namespace sagres
