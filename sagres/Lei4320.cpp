// The record groups of the Law 4.320 file, in the file's order.
//
// The movement of an expense record (groups D and U) is summed once per record over each
// source (changes, commitments, liquidations, payment splits, withholdings), the sources
// put together and grouped, then joined to the records: one pass over each table whatever
// its indexes, the same amounts as a sum per record.

#include "sagres/Lei4320.h"

#include "base/FuncoesTce.h"

#include <array>

namespace sagres::lei4320 {

using namespace tce;

namespace {

// ---- fields

// A fixed text, as wide as it is ("Re", "00000").
Campo literal(const char* texto)
{
    // The width is the text's own length, so literal("00000") fills five positions and
    // literal("Re") two. The lambda holds its own copy of the text.
    const QString t = QString::fromLatin1(texto);
    return {t, static_cast<int>(t.size()), [t](const Registro&) { return t; }};
}

// The value is empty, so the framework's blank padding fills all n positions.
Campo brancos(int n)
{
    return {QStringLiteral("brancos"), n, [](const Registro&) { return QString(); }};
}

// T(n, digits)
Campo digitos(const char* coluna, int largura)
{
    // The lambda keeps the column name as a pointer, so the name must last as long as the group.
    // Every caller of digitos and valor here passes a string literal or an entry of a static
    // array.
    return {QString::fromLatin1(coluna), largura, [coluna](const Registro& r) { return SoNumeros(r[coluna]); }};
}

// A: the exact amount in the file's form (18 positions).
Campo valor(const char* coluna)
{
    // Reads the column as a Decimal rather than as text, so the amount keeps its exact digits
    // until ValorCOP formats it.
    return {QString::fromLatin1(coluna), 18, [coluna](const Registro& r) { return ValorCOP(r.decimal(coluna)); }};
}

// A(0)
Campo valorZero()
{
    return {QStringLiteral("A(0)"), 18, [](const Registro&) { return ValorCOP(Decimal()); }};
}

// Zero-pads to two digits: month 3 gives "03" and month 11 gives "11".
QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// "MM": the end date's month.
Campo mesFim()
{
    // The month comes from the generation context, not from any column, so every record of a run
    // carries the same MM.
    return {QStringLiteral("MM"), 2, [](const Registro& r) { return doisDigitos(r.ctx().dataFim().month()); }};
}

// The entity record's first "MM": the start date's month.
Campo mesInicio()
{
    return {QStringLiteral("MM"), 2, [](const Registro& r) { return doisDigitos(r.ctx().dataIni().month()); }};
}

// "YYYY": the end date's year.
Campo anoFim()
{
    // The year is written as QString::number gives it, with no padding of its own.
    return {QStringLiteral("YYYY"), 4, [](const Registro& r) { return QString::number(r.ctx().dataFim().year()); }};
}

// L
Campo nivel(int largura)
{
    // Reads the row's EMPRESA and BALCO, so the query of each group using it must select both.
    // Groups C and T give it 10 positions and group M 15.
    return {QStringLiteral("L"), largura, [](const Registro& r) { return nivelConta(r["EMPRESA"], r["BALCO"]); }};
}

// The movement columns are all zero.
template <std::size_t N>
bool semMovimento(const Registro& r, const char* const (&colunas)[N])
{
    // Returns false at the first column with a nonzero amount. N comes from the array's
    // declaration, so every name listed is checked without a count to keep in step.
    for (const char* c : colunas)
        if (!r.decimal(c).isZero()) return false;
    return true;
}

// ---- queries

// The zero every expense record of the entity gets, so that one without movement has its
// sums too.
Sql registrosDaEntidade(const ContextoGeracao& ctx)
{
    // Every row has ORIGEM 0, which no soma() condition matches, so these rows add nothing to any
    // sum. They only make each non-extra record of the entity a FICHA of POR_FICHA, so the inner
    // join in the main SELECT keeps records with no movement.
    Sql s("SELECT F.FICHA, 0 AS ORIGEM, CAST(0 AS NUMERIC(18,2)) AS VALOR FROM DESDIS F "
          "WHERE F.EMPRESA = ");
    s << Sql::valor(ctx.empresa) << " AND F.EXTRA = 'N' ";
    return s;
}

// A source of movement for the union: its amounts by expense record in the period.
Sql origem(const ContextoGeracao& ctx, int numero, const char* valor, const char* de, const char* data)
{
    Sql s;
    // Starts with UNION ALL, so it can only follow registrosDaEntidade. ALL keeps two equal
    // movements of one record (same source and amount) both in the sums, where UNION would keep
    // one. Both period bounds are inclusive, and `de` must name an alias E that holds FICHA.
    s << "UNION ALL SELECT E.FICHA, " << QString::number(numero) << ", " << valor << " FROM " << de << " WHERE " << data
      << " >= " << ctx.ini() << " AND " << data << " <= " << ctx.fim() << " ";
    return s;
}

// The sources of the expense groups, numbered for the sums.
enum Origem { Alteracoes = 1, Empenhos, Liquidacoes, Pagamentos, Retencoes };

Sql origem(const ContextoGeracao& ctx, Origem o)
{
    // Each source gives its amount column, its table and its date column. Liquidations, payment
    // splits and withholdings reach FICHA only through DESPES on PKEMP. The enum value becomes the
    // ORIGEM number, so Empenhos is 2.
    switch (o) {
    case Alteracoes: return origem(ctx, o, "E.VALOR", "DESALD E", "E.DTLAN");
    case Empenhos: return origem(ctx, o, "E.VADEM", "DESPES E", "E.DATAE");
    case Liquidacoes: return origem(ctx, o, "L.VADEM", "VIEWLIQ L INNER JOIN DESPES E ON E.PKEMP = L.PKEMP", "L.DATAE");
    case Pagamentos:
        return origem(ctx, o, "R.VALOR", "RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP", "R.DTLAN");
    case Retencoes: return origem(ctx, o, "S.VADEM", "DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP", "S.DATAE");
    }
    return {};
}

// SUM over the movement of one source, of the amounts of a sign (">= 0", "< 0") or all.
QString soma(Origem o, const char* sinal, const char* nome)
{
    // Without a sign the CASE tests only the source. Example: soma(Empenhos, "< 0", "ANULADO")
    // gives SUM(CASE WHEN M.ORIGEM = 2 AND M.VALOR < 0 THEN M.VALOR ELSE 0 END) AS ANULADO.
    // Negative amounts therefore stay negative in their column, and an amount of 0 falls in the
    // ">= 0" column, where it adds nothing.
    const QString condicao = sinal ? QStringLiteral(" AND M.VALOR %1").arg(QLatin1String(sinal)) : QString();
    return QStringLiteral("SUM(CASE WHEN M.ORIGEM = %1%2 THEN M.VALOR ELSE 0 END) AS %3").arg(static_cast<int>(o)).arg(condicao, QLatin1String(nome));
}

// The movement of the period by expense record of the entity: MOVIMENTO (the sources put
// together) and POR_FICHA (their sums), for the main SELECT to join.
Sql movimentoPorFicha(const ContextoGeracao& ctx, const QList<Origem>& origens, const QStringList& somas)
{
    // Builds only the WITH part; the caller appends the SELECT that joins POR_FICHA. The zero rows
    // come first because every origem() piece opens with UNION ALL.
    Sql q("WITH MOVIMENTO AS (");
    q << registrosDaEntidade(ctx);
    for (Origem o : origens) q << origem(ctx, o);
    // Each entry of somas must be an aggregate over M with its alias. GROUP BY M.FICHA leaves one
    // row per record.
    q << "), POR_FICHA AS (SELECT M.FICHA, " << somas.join(QStringLiteral(", ")) << " FROM MOVIMENTO M GROUP BY M.FICHA) ";
    return q;
}

Sql entidade(ContextoGeracao& ctx)
{
    // Renumbers TABEMPRESA.TIPO through the CASE; a code not listed there gives NULL.
    Sql q("SELECT NOME, CGC, "
          "CASE TIPO WHEN 1 THEN 1 WHEN 4 THEN 2 WHEN 6 THEN 3 WHEN 5 THEN 4 WHEN 2 THEN 5 WHEN 8 THEN 6 END AS TIPO "
          "FROM TABEMPRESA WHERE EMPRESA = ");
    q << Sql::valor(ctx.empresa);
    return q;
}

Sql receitas(ContextoGeracao& ctx)
{
    // RECEITA_NIVEL is selected from as a table over the period. Rows with an empty N6 are left
    // out, and the first ten characters of N6 become CODRE. Grouping by the first four columns
    // sums the forecast and the collected amount per record, code, name and source group; TIPO is
    // always '1'.
    Sql q("SELECT DISTINCT R.FICHA, SUBSTRING(COALESCE(A.N6, '') FROM 1 FOR 10) AS CODRE, N.NOMRE, R.FONGRUPO, "
          "SUM(A.ORCADA_INICIAL) AS PREVISAO, SUM(A.MES) AS ARRECADADO, CAST('1' AS VARCHAR(1)) AS TIPO "
          "FROM RECEITA_NIVEL(");
    q << ctx.ini() << ", " << ctx.fim() << ") A "
      << "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
         "INNER JOIN RECTAB N ON N.CODRE = R.CODRE "
         "WHERE (A.N6 <> '') AND (R.EMPRESA = "
      << Sql::valor(ctx.empresa) << ") GROUP BY 1, 2, 3, 4";
    return q;
}

// Holds five pairs, one per source in the order of the loop in despesas: the ">= 0" name, then the
// "< 0" name. The same names serve as the sums of POR_FICHA, the columns of the SELECT, the fields
// of group D and the columns pula checks.
const char* const kMovimentoDespesa[] = {"SUPLEMENTADO", "REDUZIDO", "EMPENHADO", "ANULADO", "LIQUIDADO",
                                         "ESTORNADO", "PAGO", "PAGO_ESTORNADO", "RETIDO", "RETIDO_ESTORNADO"};

Sql despesas(ContextoGeracao& ctx)
{
    QStringList somas;
    QStringList colunas;
    int i = 0;
    // i moves by 2 per source, so the third source, Liquidacoes, takes indexes 4 and 5: LIQUIDADO
    // and ESTORNADO. This list of sources must stay in step with kMovimentoDespesa.
    for (Origem o : {Alteracoes, Empenhos, Liquidacoes, Pagamentos, Retencoes}) {
        somas << soma(o, ">= 0", kMovimentoDespesa[i]) << soma(o, "< 0", kMovimentoDespesa[i + 1]);
        colunas << QStringLiteral("M.") + QLatin1String(kMovimentoDespesa[i]) << QStringLiteral("M.") + QLatin1String(kMovimentoDespesa[i + 1]);
        i += 2;
    }
    // Uses the same five sources as the loop. A source left out here would have no rows with its
    // ORIGEM, so its two columns would sum to 0.
    Sql q = movimentoPorFicha(ctx, {Alteracoes, Empenhos, Liquidacoes, Pagamentos, Retencoes}, somas);
    // The inner joins to TABCATEC and TABPROJATIV leave out records with no match there.
    // TIPO_DESPESA tests DOTAC first, so a record with DOTAC above 0 gets '1' even when CREDITO is
    // 'EX'; a record that no WHEN matches gets NULL.
    q << "SELECT DISTINCT D.FICHA, D.ORGAO, (D.ORGAO || D.UNIDADE) AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
         "D.PROJATIV, D.ACAO, D.CATEC, D.FONGRUPO, D.DOTAC, T.NOME, "
         "CASE P.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 0 WHEN 4 THEN 0 END AS TIPO_ACAO, "
         "CASE WHEN (D.DOTAC > 0) THEN '1' "
         "WHEN ((D.DOTAC = 0) AND (D.CREDITO IS NULL OR D.CREDITO = 'ES')) THEN '2' "
         "WHEN (D.CREDITO = 'EX') THEN '3' END AS TIPO_DESPESA, "
      << colunas.join(QStringLiteral(", "))
      << " FROM DESDIS D "
         "INNER JOIN TABCATEC T ON T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO AND T.MODALIDADE = D.MODALIDADE "
         "AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = D.DESDOBRO "
         "INNER JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
         "INNER JOIN POR_FICHA M ON M.FICHA = D.FICHA "
         "WHERE D.EMPRESA = "
      << Sql::valor(ctx.empresa) << " AND D.EXTRA = 'N'";
    return q;
}

// Lists the ordinary column, then the linked one, for each source, in the order of the somas array
// of despesasPorRecurso. The same names are the fields of group U and the columns pula checks.
const char* const kMovimentoPorRecurso[] = {"EMPENHADO_ORD", "EMPENHADO_VIN", "LIQUIDADO_ORD",
                                            "LIQUIDADO_VIN", "PAGO_ORD",      "PAGO_VIN"};

Sql despesasPorRecurso(ContextoGeracao& ctx)
{
    const std::pair<Origem, const char*> somas[] = {{Empenhos, "EMPENHADO"}, {Liquidacoes, "LIQUIDADO"}, {Pagamentos, "PAGO"}};
    QStringList porFicha;
    QStringList colunas;
    int i = 0;
    for (const auto& [o, nome] : somas) {
        // With no sign, each sum nets the positive and negative amounts of the source, unlike the
        // split columns of group D.
        porFicha << soma(o, nullptr, nome);
        // Ordinary resources (link type R) and linked ones (U or O).
        colunas << QStringLiteral("SUM(CASE WHEN V.TIPO = 'R' THEN M.%1 ELSE 0 END) AS %2").arg(QLatin1String(nome), QLatin1String(kMovimentoPorRecurso[i]))
                << QStringLiteral("SUM(CASE WHEN (V.TIPO = 'U') OR (V.TIPO = 'O') THEN M.%1 ELSE 0 END) AS %2")
                       .arg(QLatin1String(nome), QLatin1String(kMovimentoPorRecurso[i + 1]));
        i += 2;
    }
    // Sums the per-record sums over function, subfunction, program and CATEC. VINCODIGO is a LEFT
    // JOIN, so a record without a link row stays in its group. Its V.TIPO is then NULL, so its
    // amounts fall in neither the ordinary nor the linked column; the same happens for a TIPO
    // other than R, U or O.
    Sql q = movimentoPorFicha(ctx, {Empenhos, Liquidacoes, Pagamentos}, porFicha);
    q << "SELECT D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.CATEC, " << colunas.join(QStringLiteral(", "))
      << " FROM DESDIS D "
         "INNER JOIN POR_FICHA M ON M.FICHA = D.FICHA "
         "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
         "WHERE D.EMPRESA = "
      << Sql::valor(ctx.empresa) << " AND D.EXTRA = 'N' GROUP BY 1, 2, 3, 4";
    return q;
}

// The chart's columns of group B over a table: NIVEL ('S' for the synthetic accounts,
// characters 5-6 "00") unless given, and SISTEMA by the first character.
QString colunasPlano(const char* tabela, const char* nivel = nullptr)
{
    // Returns SELECT DISTINCT with a trailing space, and the caller appends FROM with the same
    // table name. Example: BALCO "3321000000" has "00" at characters 5-6, so NIVEL is 'S', and its
    // first character '3' makes SISTEMA 'P'. A first character outside 1-4 gives NULL.
    const QString t = QLatin1String(tabela);
    const QString n = nivel ? QLatin1String(nivel)
                            : QStringLiteral("CASE WHEN SUBSTRING(%1.BALCO FROM 5 FOR 2) = '00' THEN 'S' ELSE 'A' END").arg(t);
    return QStringLiteral("SELECT DISTINCT %1.BALCO, %1.TITCO, %1.D_C, %2 AS NIVEL, "
                          "CASE SUBSTRING(%1.BALCO FROM 1 FOR 1) WHEN '1' THEN 'O' WHEN '2' THEN 'F' WHEN '3' THEN 'P' "
                          "WHEN '4' THEN 'C' END AS SISTEMA ")
        .arg(t, n);
}

Sql planoDeContas(ContextoGeracao& ctx)
{
    // The accounts the entity registered in the period, each with its level and again as
    // synthetic (UNION keeps one of two equal rows). The joins of the accounting program's
    // text to the ledger and to the functions select no column and leave no row out: the
    // UNION takes away the repetitions they made, so they are not made.
    auto registradas = [&ctx](const char* nivel) {
        // Takes only the accounts whose DT_INSERIR falls in the period, both ends included, and
        // whose BALCO is not null. When `nivel` is given, it replaces the computed NIVEL.
        Sql s(colunasPlano("CONPLA_QORN", nivel));
        s << "FROM CONPLA_QORN WHERE NOT CONPLA_QORN.BALCO IS NULL "
             "AND (CONPLA_QORN.DT_INSERIR >= "
          << ctx.ini() << " AND CONPLA_QORN.DT_INSERIR <= " << ctx.fim() << ") AND (CONPLA_QORN.EMPRESA = "
          << Sql::valor(ctx.empresa) << ") ";
        return s;
    };
    Sql q = registradas(nullptr);
    // The same UNION also drops a chart account added for a January period when it equals a row
    // already registered.
    q << "UNION " << registradas("CAST('S' AS VARCHAR(1))");
    // A period that starts in January also sends the synthetic accounts of the chart.
    if (ctx.janeiro()) q << "UNION " << colunasPlano("CONPLA") << "FROM CONPLA WHERE CONPLA.BALCO LIKE '%00'";
    return q;
}

Sql movimentoContabil(ContextoGeracao& ctx)
{
    // Returns one row per account, title and entity, ordered by BALCO. EMPRESA is selected for
    // nivel(), and groups C, T and M each run this same query.
    Sql q("SELECT C.BALCO, C.TITCO, C.EMPRESA, SUM(C.DEBIT) AS DEBIT, SUM(C.CREDI) AS CREDI FROM CONDIA C "
          "WHERE (C.EMPRESA = ");
    q << Sql::valor(ctx.empresa) << ") AND (NOT C.BALCO IS NULL) AND (C.DATAE >= " << ctx.ini() << " AND C.DATAE <= " << ctx.fim()
      << ") GROUP BY 1, 2, 3 ORDER BY 1";
    return q;
}

Sql orgaosEUnidades(ContextoGeracao&)
{
    // Ignores the context and returns every unit whose PODER does not start with '9', ordered by
    // organ, then unit. UNIDADE is ORGAO followed by UNIDADE, the same form as group D's UNIDADE
    // column.
    return Sql("SELECT T.ORGAO, O.NOME AS NORCAO, (T.ORGAO || T.UNIDADE) AS UNIDADE, T.NOME AS NUNIDADE "
               "FROM TABUNIDADE T INNER JOIN TABORGAO O ON O.PODER = T.PODER AND O.ORGAO = T.ORGAO "
               "WHERE NOT T.PODER LIKE '9%' ORDER BY 1, 3");
}

Sql projetosAtividades(ContextoGeracao&)
{
    // Uses the same renumbering as TIPO_ACAO of group D, with 3 and 4 both becoming 0, and reads
    // every row of the table.
    return Sql("SELECT T.PROJATIV, T.NOME, T.INDICADOR, "
               "CASE T.TIPO WHEN 1 THEN 1 WHEN 2 THEN 2 WHEN 3 THEN 0 WHEN 4 THEN 0 END AS TIPO FROM TABPROJATIV T");
}

Sql programas(ContextoGeracao&)
{
    // Applies no filter by entity or period, so the whole table is read.
    return Sql("SELECT T.PROGRAMA, T.NOME, T.OBJETIVO FROM TABPROGRAMA T");
}

Sql fontesDeRecurso(ContextoGeracao&)
{
    // Also reads the whole table, with no filter by entity or period.
    return Sql("SELECT T.FONGRUPO, T.FONGRUPODESC FROM FONGRUPO T");
}

// Month m uses entry m-1, both for the column alias of the query and for the field order of group
// E.
const char* const kMeses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",    "VMAIO",     "VJUNHO",
                              "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};

Sql excessoDeArrecadacao(ContextoGeracao& ctx)
{
    // Each month's forecast less what was collected in that month up to the end date. A
    // month without collections gives 0 (the forecast less nothing is nothing), as the file
    // has always had it.
    Sql q("SELECT COALESCE((SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE RECDIS.EXTRA = 'N'), 0) AS TOTOR");
    // Each month subtracts a scalar subquery on RECEIT, filtered only by the month number and by
    // DTLAN up to the end date, from PREREC's sum for that month. TOTOR's subquery reads the
    // non-extra RECDIS rows with no entity filter and gives 0 when there are none.
    for (int m = 1; m <= 12; ++m)
        q << ", COALESCE((SUM(P." << kMeses[m - 1] << ") - (SELECT SUM(RECEIT.VAREC) FROM RECEIT "
          << "WHERE (EXTRACT(MONTH FROM RECEIT.DTLAN) = " << QString::number(m) << ") AND (RECEIT.DTLAN <= " << ctx.fim()
          << "))), 0) AS " << kMeses[m - 1];
    q << " FROM PREREC P";
    return q;
}

Sql baixaDeRestos(ContextoGeracao& ctx)
{
    // Sums the payment splits in the period for records whose BALCO starts with 3211, by month of
    // the payment date. A month with no payment gives no row.
    Sql q("SELECT EXTRACT(MONTH FROM R.DTLAN) AS MES, COALESCE(SUM(R.VALOR), 0) AS VALOR "
          "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
          "WHERE (D.BALCO LIKE '3211%') AND (R.DTLAN >= ");
    q << ctx.ini() << " AND R.DTLAN <= " << ctx.fim() << ") GROUP BY EXTRACT(MONTH FROM R.DTLAN)";
    return q;
}

// ---- the groups

Arquivo grupo(int numero, const char* tipo, const char* nomeStatus, const char* rotulo, int largura,
              std::function<Sql(ContextoGeracao&)> consulta)
{
    // The status name is tipo followed by nomeStatus, so Receitas gets "R - Registro de Receitas"
    // and Entidade, with an empty tipo, just its caption. numero is passed twice, as the first and
    // the fourth argument.
    Arquivo a(numero, QString::fromUtf8(tipo) + QString::fromUtf8(nomeStatus), QString::fromUtf8(rotulo), numero,
              QString::fromUtf8(tipo), largura);
    a.consulta = std::move(consulta);
    return a;
}

Arquivo Entidade()
{
    Arquivo a = grupo(1, "", "Identificação da Entidade", "Tabela de Identificação da Entidade", 113, entidade);
    a.campos = {brancos(1),      campoAno(),           mesInicio(),         mesFim(), campoColuna("NOME", 80),
                digitos("CGC", 18), campoColuna("TIPO", 1), literal("00000")};
    return a;
}

Arquivo Receitas()
{
    // The field widths add up to the 160 given: 1+5+10+80+2+18+18+1+15+5+5.
    Arquivo a = grupo(2, "R", " - Registro de Receitas", "Registro de Receitas", 160, receitas);
    a.campos = {literal("R"),      campoColuna("FICHA", 5), digitos("CODRE", 10), campoTexto("NOMRE", 80),
                mesFim(),          valor("PREVISAO"),       valor("ARRECADADO"),  campoColuna("TIPO", 1),
                brancos(15),       literal("00000"),        campoColuna("FONGRUPO", 5)};
    return a;
}

Arquivo Despesas()
{
    Arquivo a = grupo(3, "D", " - Registro de Despesas", "Registro de Despesas", 429, despesas);
    // A period that ends in January sends every record; a later one those with movement.
    a.pula = [](const Registro& r) { return r.ctx().dataFim().month() != 1 && semMovimento(r, kMovimentoDespesa); };
    // The widths add up to 429. CATEC is written twice, as 10 digits and as 15, and the amounts
    // follow kMovimentoDespesa, with a zero amount between ANULADO and LIQUIDADO.
    a.campos = {literal("D"),
                campoColuna("FICHA", 5),
                campoColuna("ORGAO", 5),
                campoColuna("UNIDADE", 5),
                campoColuna("FUNCAO", 5),
                campoColuna("SUBFUNCAO", 5),
                campoColuna("PROGRAMA", 5),
                campoColuna("TIPO_ACAO", 1),
                campoColuna("PROJATIV", 6),
                campoColuna("ACAO", 6),
                digitos("CATEC", 10),
                campoColuna("FONGRUPO", 5),
                campoColuna("TIPO_DESPESA", 1),
                campoTexto("NOME", 80),
                mesFim(),
                valor("DOTAC"),
                valor("SUPLEMENTADO"),
                valor("REDUZIDO"),
                valor("EMPENHADO"),
                valor("ANULADO"),
                valorZero(),
                valor("LIQUIDADO"),
                valor("ESTORNADO"),
                valor("PAGO"),
                valor("PAGO_ESTORNADO"),
                valor("RETIDO"),
                valor("RETIDO_ESTORNADO"),
                digitos("CATEC", 15),
                valorZero(),
                literal("00000"),
                valorZero(),
                brancos(15)};
    return a;
}

Arquivo DespesasPorRecurso()
{
    Arquivo a = grupo(4, "U", " - Despesas - Total por Recurso Ordinário/Vinculado",
                      "Despesas - Total por Recurso Ordinário/Vinculado", 141, despesasPorRecurso);
    // Only the lines with movement.
    a.pula = [](const Registro& r) { return semMovimento(r, kMovimentoPorRecurso); };
    // These fields take 1+5+5+5+2 positions; six amounts of 18 and CATEC in 15 follow, making 141
    // in all.
    a.campos = {literal("U"), campoColuna("FUNCAO", 5), campoColuna("SUBFUNCAO", 5), campoColuna("PROGRAMA", 5), mesFim()};
    for (const char* c : kMovimentoPorRecurso) a.campos << valor(c);
    a.campos << digitos("CATEC", 15);
    return a;
}

Arquivo PlanoDeContas()
{
    Arquivo a = grupo(5, "B", " - Registro de Plano de Contas", "Registro de Plano de Contas", 109, planoDeContas);
    // BALCO keeps 10 positions here and in group M, against 6 in groups C and T.
    a.campos = {literal("B"),          campoColuna("BALCO", 10), campoTexto("TITCO", 80), campoColuna("D_C", 1),
                campoColuna("NIVEL", 1), brancos(15),            campoColuna("SISTEMA", 1)};
    return a;
}

Arquivo RegistrosContabeis()
{
    Arquivo a = grupo(6, "C", " - Registro Contábeis", "Registro Contábeis", 425, movimentoContabil);
    // The fields add up to 425: 201 positions up to the last blanks of this list, five zero
    // amounts taking 90, then 134 in the tail.
    a.campos = {literal("C"), campoColuna("BALCO", 6), nivel(10), campoTexto("TITCO", 80), mesFim(),
                valorZero(),  valor("DEBIT"),          valor("CREDI"), brancos(15), valorZero(),
                brancos(5),   brancos(10)};
    for (int i = 0; i < 5; ++i) a.campos << valorZero();
    a.campos << brancos(3) << literal("Re") << brancos(3) << brancos(3) << brancos(16) << valorZero() << valorZero() << brancos(5)
             << valorZero() << valorZero() << literal("Ou") << brancos(20) << brancos(8);
    return a;
}

Arquivo BalanceteDoRazao()
{
    Arquivo a = grupo(7, "T", " - Registro de Contas Contábeis (TC01 Balancete do Razão)",
                      "Registro de Contas Contábeis (TC01 Balancete do Razão)", 202, movimentoContabil);
    // Starts with the same fields as group C, but has 6 blanks instead of 5 and no tail after
    // them, for 202 positions.
    a.campos = {literal("T"), campoColuna("BALCO", 6), nivel(10), campoTexto("TITCO", 80), mesFim(), valorZero(),
                valor("DEBIT"), valor("CREDI"), brancos(15), valorZero(), brancos(6), brancos(10)};
    return a;
}

Arquivo OrgaosEUnidades()
{
    Arquivo a = grupo(8, "1", " - Registro Orgão/Unidade", "Registro Orgão/Unidade", 171, orgaosEUnidades);
    // The widths 1+5+80+5+80 give 171, and the records keep the query's order by organ and unit.
    a.campos = {literal("1"), campoColuna("ORGAO", 5), campoTexto("NORCAO", 80), campoColuna("UNIDADE", 5), campoTexto("NUNIDADE", 80)};
    return a;
}

Arquivo ProjetosAtividades()
{
    Arquivo a = grupo(9, "2", " - Registro Projetos/Atividades/Operações", "Registro Projetos/Atividades/Operações", 494,
                      projetosAtividades);
    // The fields add up to 494, of which 86 are blanks between the name and INDICADOR.
    a.campos = {literal("2"), campoColuna("TIPO", 1), campoColuna("PROJATIV", 6), campoTexto("NOME", 80),
                brancos(6),   brancos(80),           campoTexto("INDICADOR", 320)};
    return a;
}

Arquivo Programas()
{
    Arquivo a = grupo(10, "3", " - Registro SubPrograma", "Registro SubPrograma", 406, programas);
    a.campos = {literal("3"), campoColuna("PROGRAMA", 5), campoTexto("NOME", 80), campoTexto("OBJETIVO", 320)};
    return a;
}

Arquivo FontesDeRecurso()
{
    Arquivo a = grupo(11, "4", " - Registro Fonte de Recursos", "Registro Fonte de Recursos", 101, fontesDeRecurso);
    // The 15 trailing blanks bring 86 positions of data up to 101.
    a.campos = {literal("4"), campoColuna("FONGRUPO", 5), campoTexto("FONGRUPODESC", 80), brancos(15)};
    return a;
}

Arquivo ExcessoDeArrecadacao()
{
    Arquivo a = grupo(12, "E", " - Registro Excesso de Arrecadação", "Registro Excesso de Arrecadação", 239,
                      excessoDeArrecadacao);
    // The months follow kMeses, January first: 1+4+18 plus twelve amounts of 18 give 239.
    a.campos = {literal("E"), anoFim(), valor("TOTOR")};
    for (const char* m : kMeses) a.campos << valor(m);
    return a;
}

Arquivo MovimentacaoContabil()
{
    Arquivo a = grupo(13, "M", " - Registro Movimentação Contábil", "Registro Movimentação Contábil", 268, movimentoContabil);
    // The amounts come last here, after the year, month and blank fields, for 268 positions in
    // all.
    a.campos = {literal("M"), campoColuna("BALCO", 10), nivel(15), campoTexto("TITCO", 80), anoFim(), mesFim(),
                brancos(10),  brancos(10),              brancos(16), literal("Ou"),         brancos(20), brancos(8),
                valorZero(),  valor("DEBIT"),           valor("CREDI"), valorZero(),        valorZero()};
    return a;
}

Arquivo BaixaDeRestos()
{
    Arquivo a = grupo(14, "O", " - Registro de Baixa de Empenhos de Restos a Pagar",
                      "Registro de Baixa de Empenhos de Restos a Pagar", 21, baixaDeRestos);
    // Writes one record per month with payments, in 21 positions.
    a.campos = {literal("O"), campoCodigo("MES", 2), valor("VALOR")};
    return a;
}

}  // namespace

QString nivelConta(const QString& empresa, const QString& balco)
{
    bool numero = false;
    const qlonglong e = empresa.trimmed().toLongLong(&numero);
    // Example: EMPRESA "1" with BALCO "1110000000" starts at "6". "00" at characters 5-6 makes it
    // "4" and "000" at 4-6 makes it "3", but characters 3-6 are "1000", so the result is "3".
    QString l = numero && e != 0 ? QStringLiteral("6") : QStringLiteral("5");
    if (Copy(balco, 5, 2) == u"00") l = QStringLiteral("4");
    if (Copy(balco, 4, 3) == u"000") l = QStringLiteral("3");
    if (Copy(balco, 3, 4) == u"0000") l = QStringLiteral("2");
    if (Copy(balco, 2, 5) == u"00000") l = QStringLiteral("1");
    return l;
}

const QList<const Arquivo*>& grupos()
{
    static const std::array<Arquivo, 14> todos = {Entidade(),           Receitas(),          Despesas(),
                                                  DespesasPorRecurso(), PlanoDeContas(),     RegistrosContabeis(),
                                                  BalanceteDoRazao(),   OrgaosEUnidades(),   ProjetosAtividades(),
                                                  Programas(),          FontesDeRecurso(),   ExcessoDeArrecadacao(),
                                                  MovimentacaoContabil(), BaixaDeRestos()};
    static const QList<const Arquivo*> lista = [] {
        QList<const Arquivo*> l;
        for (const Arquivo& a : todos) l << &a;
        return l;
    }();
    return lista;
}

const QList<int>& comprimentos()
{
    // These widths are kept apart from the largura each group gets from grupo(), in the same
    // order, so a change of width must be made in both places.
    static const QList<int> c = {113, 160, 429, 141, 109, 425, 202, 171, 494, 406, 101, 239, 268, 21};
    return c;
}

}  // namespace sagres::lei4320
