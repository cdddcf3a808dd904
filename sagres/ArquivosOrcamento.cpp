// The budget files: the budget laws (1), the budget units (2), the programmes (3), the
// projects and activities (4) and the initial appropriation of each budget line (5), and
// the pieces other budget files share with them (ArquivosOrcamento.h).

#include "sagres/ArquivosOrcamento.h"

#include "sagres/Arquivos.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

namespace sagres {

using namespace tce;

namespace {

// The project or activity type of TABPROJATIV.TIPO: 1 project, 2 activity, 9 anything else.
QString tipoAcao(const char* coluna)
{
    // Types 1 and 2 are kept. Every other value, NULL included, gives 9, so the 3 and 4 branches
    // give the same result as ELSE. The commitments' kTipoAcao differs here: it gives NULL for an
    // unknown type.
    return QStringLiteral("CASE %1 WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '9' WHEN '4' THEN '9' ELSE '9' END AS TIPO_ACAO")
        .arg(QLatin1String(coluna));
}

// ---- file 1

// A law's approval date the court accepts: a real date of a year after the working year - 2.
bool dataLeiInvalida(const Registro& r, const char* coluna)
{
    // The date is rejected when DataValida fails or its year is at most ANO − 2. With ANO "2024",
    // a date in 2022 is rejected and one in 2023 is accepted.
    const QDate d = r.data(coluna);
    return !DataValida(d) || d.year() <= r.ctx().ANO.toInt() - 2;
}

QString semChave(const Registro&)
{
    return VAZIO(QString());
}

}  // namespace

// The law number goes through FormataCodigo at 5 and is followed by ANO, filling the 9 positions
// when ANO has four characters.
Campo campoNumeroComAno(const char* coluna)
{
    return {QString::fromLatin1(coluna), 9, [coluna](const Registro& r) { return FormataCodigo(r[coluna], 5) + r.ctx().ANO; }};
}

// File 1 is one line with no line end, generated only when `ctx.chINICIAL` is false. Only the
// first row of the query is used.
Arquivo Orcamento()
{
    Arquivo a(1, QStringLiteral("Orcamento.txt"), QStringLiteral("1. ORCAMENTO"), 1,
              QStringLiteral("PPA/LDO"), 67);
    a.fimDeLinha = CourtFile::LineEnd::None;
    a.gera = [](const ContextoGeracao& ctx) { return !ctx.chINICIAL; };
    a.somentePrimeiraLinha = true;
    // FIRST 1 in the look-ups: a second parameter row or law must not end the run.
    a.consulta = [](ContextoGeracao&) {
        // DTVIGENCIA_LOA and DTVIGENCIA_PPA are read from the same column, P.DTAPROV, so their two
        // date checks always agree.
        return Sql(
            "SELECT P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA, "
            "(SELECT FIRST 1 C.LEI FROM PARAMORC C) AS LEI_ORC, "
            "P.DTAPROV AS DTVIGENCIA_LOA, "
            "(SELECT FIRST 1 L.LEI FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') AS LEI_LDO, "
            "(SELECT FIRST 1 L.DTAPROV FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = 'LDO') AS DTVIGENCIA_LDO "
            "FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'");
    };
    // When no PPA row exists, this single error is reported instead of any row check.
    a.semLinhas = [](Execucao& e) {
        e.erro(VAZIO(QString()), QStringLiteral("CADASTRO NÃO ENCONTRADO"),
               QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"));
    };
    // Every check uses semChave as its key, since the file has one row. The last entry also names
    // "ORÇAMENTO" as a fifth argument.
    a.verificacoes = {
        {[](const Registro& r) { return dataLeiInvalida(r, "DTVIGENCIA_PPA"); }, semChave,
         QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA")},
        {[](const Registro& r) { return dataLeiInvalida(r, "DTVIGENCIA_LDO"); }, semChave,
         QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO")},
        {[](const Registro& r) { return dataLeiInvalida(r, "DTVIGENCIA_LOA"); }, semChave,
         QStringLiteral("DATA DA APROVAÇÃO DA LOA INVALIDA"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LOA")},
        {[](const Registro& r) { return vazio(r["LEI_PPA"]); }, semChave,
         QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA")},
        {[](const Registro& r) { return vazio(r["LEI_LDO"]); }, semChave,
         QStringLiteral("NUMERO DA LEI LDO INVALIDO"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO")},
        {[](const Registro& r) { return vazio(r["LEI_ORC"]); }, semChave,
         QStringLiteral("NUMERO DA LEI ORÇAMENTARIA INVALIDO"),
         QStringLiteral("INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, CAMPO Nº DA LEI"),
         QStringLiteral("ORÇAMENTO")},
    };
    // Each law is sent as its date followed by its number with the year, in the order LOA, LDO,
    // PPA.
    a.campos = {
        campoZeros(),
        campoAno(),
        campoData("DTVIGENCIA_LOA"),
        campoNumeroComAno("LEI_ORC"),
        campoData("DTVIGENCIA_LDO"),
        campoNumeroComAno("LEI_LDO"),
        campoData("DTVIGENCIA_PPA"),
        campoNumeroComAno("LEI_PPA"),
        campoZeros(),
    };
    return a;
}

Arquivo UnidadeOrcamentaria()
{
    Arquivo a(2, QStringLiteral("UnidadeOrcamentaria.txt"), QStringLiteral("2. UNIDADE ORCAMENTARIA"), 2,
              QStringLiteral("UNIDADE ORCAMENTARIA"), 78);
    a.consulta = [](ContextoGeracao& ctx) {
        // `registradosNoMes` stores its filter in the shared context. The three parts of the UNION
        // then append the same `filtros`, which works because each part aliases the record table D
        // and the unit table T alike.
        ctx.FILTRA_DATA = ctx.registradosNoMes(" AND (", "T.DT_INSERIR");
        Sql filtros = ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA"));
        filtros << ctx.FILTRA_DATA << " ";
        const char* colunas =
            ", CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) AS NOME"
            ", CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS CODAUDESP ";
        Sql q;
        // The units come from three sources: units of budget records, former units of commitments,
        // and former units of start-of-year restos balances. UNION removes units repeated across
        // them. The last part LEFT JOINs TABUNIDADE, so a unit missing from the table still yields
        // a row, with an empty name and CODAUDESP 0.
        q << "SELECT DISTINCT T.CODLO AS UNIDADE" << colunas
          << "FROM TABUNIDADE T "
             "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
             "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
             "WHERE (D.EXTRA = 'N') AND (NOT T.CODLO IS NULL) AND (T.CODLO <> '')"
          << filtros << "UNION "
          << "SELECT DISTINCT P.CODLO_ANT AS UNIDADE" << colunas
          << "FROM DESPES P "
             "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
             "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
             "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
             "WHERE (NOT E.EMPRESA IS NULL) AND (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')"
          << filtros << "UNION "
          << "SELECT DISTINCT P.CODLO_ANT AS UNIDADE" << colunas
          << "FROM CALCULA_APAGAR(" << ctx.ini() << ") C "
             "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
             "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
             "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
             "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
             "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')"
          << filtros;
        return q;
    };
    // Whether the unit exists this year, looked up with the code bound (a code may hold
    // a quote or a wildcard).
    a.aoLer = [](Registro& r) {
        // A blank unit is skipped, leaving EXISTE undefined. Every check tests vazio before
        // reading it.
        const QString unidade = r["UNIDADE"];
        if (vazio(unidade)) return;
        // The code is passed as a bound parameter and compared to CODLO with NULL taken as empty.
        // Any row found means the unit exists.
        const bool existe = r.execucao()
                                .consultaLinha(QStringLiteral("SELECT FIRST 1 1 FROM TABUNIDADE WHERE COALESCE(CODLO,'') = ?"),
                                               {unidade})
                                .has_value();
        r.define(QStringLiteral("EXISTE"), existe ? QStringLiteral("S") : QStringLiteral("N"));
    };
    auto existe = [](const Registro& r) { return r.calculado(QStringLiteral("EXISTE")) == u"S"; };
    // The three checks exclude one another: a blank unit, a unit missing this year, or an existing
    // unit with a blank name. Only the third shows the unit, in parentheses.
    a.verificacoes = {
        {[](const Registro& r) { return vazio(r["UNIDADE"]); }, semChave,
         QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")},
        {[existe](const Registro& r) { return !vazio(r["UNIDADE"]) && !existe(r); }, semChave,
         QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
         QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE")},
        {[existe](const Registro& r) { return !vazio(r["UNIDADE"]) && existe(r) && vazio(r["NOME"]); },
         [](const Registro& r) { return u'(' + VAZIO(r["UNIDADE"]) + u')'; },
         QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
         QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")},
    };
    a.campos = {
        campoZeros(),
        campoZerosEsquerda("UNIDADE", 10),
        campoTexto("NOME", 50),
        campoCodigo("CODAUDESP", 6),
        campoZeros(),
    };
    return a;
}

Arquivo Programas()
{
    Arquivo a(3, QStringLiteral("Programas.txt"), QStringLiteral("3. PROGRAMAS"), 3,
              QStringLiteral("PROGRAMAS"), 236);
    a.consulta = [](ContextoGeracao& ctx) {
        // WHERE is opened here because the query has no WHERE of its own.
        ctx.FILTRA_DATA = ctx.registradosNoMes(" WHERE (", "A.DT_INSERIR");
        // The LEFT JOIN keeps a programme with no PPA entry, and its null OBJETIVOS becomes "NADA
        // INFORMADO". DISTINCT still leaves one row per distinct objectives text.
        Sql q("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
              "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ");
        q << ctx.FILTRA_DATA;
        return q;
    };
    a.verificacoes = {
        {[](const Registro& r) { return vazio(r["NOME"]); }, [](const Registro& r) { return VAZIO(r["NOME"]); },
         QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
         QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS")},
    };
    // The last position of both texts stays blank.
    a.campos = {
        campoZeros(),
        campoCodigo("PROGRAMA", 4),
        {"NOME", 70, [](const Registro& r) { return Copy(RemoveEnter(LimpaTexto(r["NOME"])), 1, 69); }},
        {"OBJETIVOS", 150,
         [](const Registro& r) {
             const QString o = vazio(r["OBJETIVOS"]) ? QStringLiteral("NADA INFORMADO") : r["OBJETIVOS"];
             // Texts are cut to 149 characters, so a 200-character objective keeps its first 149.
             return Copy(RemoveEnter(LimpaTexto(o)), 1, 149);
         }},
        campoZeros(),
    };
    return a;
}

Arquivo Acao()
{
    Arquivo a(4, QStringLiteral("Acao.txt"), QStringLiteral("4. AÇÃO"), 4,
              QStringLiteral("ACAO"), 89);
    a.consulta = [](ContextoGeracao& ctx) {
        // The filter applies to when the project was inserted. DISTINCT collapses the repeats the
        // DESORC join produces.
        ctx.FILTRA_DATA = ctx.registradosNoMes(" WHERE (", "TABPROJATIV.DT_INSERIR");
        Sql q;
        q << "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, " << tipoAcao("TABPROJATIV.TIPO")
          << " FROM TABPROJATIV LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV" << ctx.FILTRA_DATA;
        return q;
    };
    a.verificacoes = {
        {[](const Registro& r) { return vazio(r["NOME"]); }, [](const Registro& r) { return VAZIO(r["PROJATIV"]); },
         QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
         QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, PROJETO")},
    };
    a.campos = {
        campoZeros(),
        campoCodigo("PROJATIV", 6),
        campoTexto("NOME", 70),
        campoColuna("TIPO_ACAO", 1),
        campoZeros(),
    };
    return a;
}

// These fields are the budget line of files that send the link code: unit zero-filled to 10,
// function, subfunction, programme, project, action type and a 6-wide link.
QList<Campo> camposLinhaOrcamentaria()
{
    return {
        campoZerosEsquerda("UNIDADE", 10),
        campoCodigo("FUNCAO", 2),
        campoCodigo("SUBFUNCAO", 3),
        campoCodigo("PROGRAMA", 4),
        campoCodigo("PROJATIV", 6),
        campoCodigo("TIPO_ACAO", 1),
        campoCodigo("VINCODIGO_TCE", 6),
    };
}

Campo campoElemento(const char* coluna)
{
    // A trimmed blank or "00" element is sent as "99"; any other is formatted from the column's
    // untrimmed value. So " 00" gives "99", and "39" gives FormataCodigo("39", 2).
    return {QString::fromLatin1(coluna), 2, [coluna](const Registro& r) {
                const QString e = Trim(r[coluna]);
                return FormataCodigo(e.isEmpty() || e == u"00" ? QStringLiteral("99") : r[coluna], 2);
            }};
}

Verificacao verificacaoElemento()
{
    // Blank and "00" elements are exempt, matching the "99" that campoElemento sends for them. Any
    // other trimmed code must be in `ctx.elementosDespesa`.
    return {[](const Registro& r) {
                const QString e = Trim(r["ELEMENTO"]);
                return !e.isEmpty() && e != u"00" && !r.ctx().elementosDespesa.contains(e);
            },
            [](const Registro& r) {
                return QStringLiteral("CATEC: %1.%2.%3.%4  - UNIDADE: %5")
                    .arg(r["CATEGORIA"], r["GRUPO"], r["MODALIDADE"], r["ELEMENTO"], r["UNIDADE"]);
            },
            QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"), QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"),
            QStringLiteral("DOTAÇÃO"), 5};
}

namespace {

// The function codes of the court's table: 1 to 28, and 99.
void verificaFuncoes(Execucao& e)
{
    // This runs as file 5's `depois` step. It reads DESDIS again on its own cursor, reporting one
    // error per offending record without touching the file's rows.
    const ContextoGeracao& ctx = e.ctx();
    Sql q("SELECT DISTINCT D.EMPRESA, D.FICHA, D.FUNCAO, D.DOTAC FROM DESDIS D WHERE (NOT D.FUNCAO IS NULL)");
    // `ctx.FILTRA_DATA` is the value Dotacao's `consulta` left, including its EXTRA = 'N'
    // condition. Moving this step to another file would change which records it sees.
    q << ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA")) << ctx.FILTRA_DATA;
    fb::Cursor c = e.tr().query(q.texto(), q.parametros());
    while (c.next()) {
        const QString funcao = c["FUNCAO"].toString();
        // A blank function is not reported here.
        if (vazio(funcao)) continue;
        // A code that is not a number is as wrong as one outside the table.
        bool numero = false;
        // The code is trimmed and read as an integer. A value of 28 or below, or exactly 99,
        // passes: "5" and "99" pass, while "29" and "A1" are reported.
        const int n = Trim(funcao).toInt(&numero);
        if (numero && (n <= 28 || n == 99)) continue;
        e.erro(6, QStringLiteral("DOTAÇÃO"),
               QStringLiteral("\"ENTIDADE \"%1, \"FICHA. \"%2, \"FUNCAO. \"%3")
                   .arg(VAZIO(c["EMPRESA"].toString()), c["FICHA"].toString(), funcao),
               QStringLiteral("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"),
               QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
    }
}

}  // namespace

Arquivo Dotacao()
{
    Arquivo a(5, QStringLiteral("Dotacao.txt"), QStringLiteral("5. DOTAÇÃO"), 5,
              QStringLiteral("DOTAÇÃO"), 108);
    a.consulta = [](ContextoGeracao& ctx) {
        // The EXTRA = 'N' condition is appended to FILTRA_DATA itself, not to the query alone, so
        // verificaFuncoes inherits it.
        ctx.FILTRA_DATA = ctx.registradosNoMes(" AND (", "D.DT_INSERIR");
        ctx.FILTRA_DATA << " AND (D.EXTRA = 'N') ";
        Sql q;
        // Appropriations are summed per budget line, with NULL counted as 0. The INNER JOINs drop
        // a record whose unit, project or link is missing from its table, and A.TIPO is grouped so
        // that TIPO_ACAO can be selected.
        q << "SELECT DISTINCT T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
             "D.MODALIDADE, D.ELEMENTO, (D.VINGRUPO||D.VINCODIGO) AS VINCODIGO_TCE, "
          << tipoAcao("A.TIPO") << ", SUM(COALESCE(D.DOTAC,0)) AS VALOR "
          << "FROM DESDIS D "
             "INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO "
             "INNER JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
             "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
             "WHERE (NOT D.FUNCAO IS NULL)"
          << ctx.FILTRO_EMPRESA(QStringLiteral("D.EMPRESA")) << ctx.FILTRA_DATA
          << " GROUP BY T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, D.MODALIDADE, "
             "D.ELEMENTO, (D.VINGRUPO||D.VINCODIGO), A.TIPO";
        return q;
    };
    a.verificacoes = {verificacaoElemento()};
    // The layout is zeros, year, the budget line with its link, zeros, category, group, modality,
    // element and value. It ends with 38 zeros rather than a closing zeros field.
    a.campos = {campoZeros(), campoAno()};
    a.campos << camposLinhaOrcamentaria();
    a.campos << QList<Campo>{
        campoZeros(),
        campoColuna("CATEGORIA", 1),
        campoColuna("GRUPO", 1),
        campoCodigo("MODALIDADE", 2),
        campoElemento(),
        campoValor("VALOR"),
        {"zeros", 38, [](const Registro&) { return FormataCodigo(QStringLiteral("0"), 38); }},  // no closing zeros field
    };
    // The function codes are checked after the rows, using the date filter set by this file's
    // query.
    a.depois = verificaFuncoes;
    return a;
}

}  // namespace sagres
