/*
 * Builds each twin's texts once, in a function-local static, and produces the SQL with bound
 * parameters for the list, the budget units, the code entries and the look-ups.
 * sqlPesquisaUnidades turns the typed text into a condition and hands it to sqlUnidades.
 * sqlUnidades pastes that condition into each of its three union parts and repeats the condition's
 * parameters for each, placing the year-start date between the second and third copies. The code
 * entries run one single-row query on the caller's transaction.
 */
#include "registers/UnidadePorPeriodo.h"

#include <algorithm>

namespace registros::porunidade {

namespace {

// The texts of a twin: who it registers ("ordenador", "Ordenadores") and the texts of its own.
Gemeo gemeo(const QString& tabela, const QString& apelido, const QString& quem, const QString& quemPlural, const QString& tituloJanela,
            const QString& tituloPainel, const QString& rotuloLista, const QString& botaoTodas, const QString& perguntaTodas,
            const QString& sucessoTodas, int topico)
{
    Gemeo g;
    g.tabela = tabela;
    g.apelido = apelido;
    g.tituloJanela = tituloJanela;
    g.tituloPainel = tituloPainel;
    g.rotuloLista = rotuloLista;
    // `quem` fills the warning, giving "não cadastre o mesmo ordenador" for the ordering officers.
    g.aviso = QStringLiteral("Atenção! não cadastre o mesmo %1\npara a mesma unidade no mesmo período!").arg(quem);
    g.botaoTodas = botaoTodas;
    g.perguntaTodas = perguntaTodas;
    g.sucessoTodas = sucessoTodas;
    g.perguntaExcluirTodos = QStringLiteral("Deseja Realmente Excluir Toda a Lista de %1?").arg(quemPlural);
    // No WHERE clause, so this statement removes every row of the twin's table.
    g.sqlExcluirTodos = QStringLiteral("DELETE FROM ") + tabela;
    // Topic 50 gives "::/IDH_Topic50.htm".
    g.topicoAjuda = QStringLiteral("::/IDH_Topic%1.htm").arg(topico);
    return g;
}

// A text that the column's own width could not take is typed as long as itself.
QString comoTexto(const QString& padrao)
{
    // The size counts the trailing '%' too: "0200%" gives VARCHAR(5), with a minimum of 1.
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<qsizetype>(1, padrao.size()));
}

}  // namespace

const Gemeo& ordenadores()
{
    // Built on the first call; the returned reference stays valid for the rest of the program.
    static const Gemeo g = gemeo(QStringLiteral("QUELT_ORDENADOR"), QStringLiteral("O"), QStringLiteral("ordenador"), QStringLiteral("Ordenadores"),
                                 QStringLiteral("Cadastro de Ordenador de Despesa"), QStringLiteral("  Cadastro de Ordenadores de Despesa"),
                                 QStringLiteral("Lista de Ordenadores de Despesa"),
                                 QStringLiteral("Cadastrar Ordenador para todas as Unidade Orçamentárias"),
                                 QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?"),
                                 QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!"), 50);
    return g;
}

const Gemeo& gestores()
{
    static const Gemeo g = gemeo(QStringLiteral("QUELT_GESTOR"), QStringLiteral("G"), QStringLiteral("gestor"), QStringLiteral("Gestores"),
                                 QStringLiteral("Cadastro de Gestores por Unidade Orçamentária "),
                                 QStringLiteral("  Cadastro de Gestores por Unidade Orçamentária "), QStringLiteral("Lista de Gestores de Despesa"),
                                 QStringLiteral("Cadastrar Gestor para todas as Unidade Orçamentárias"),
                                 QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?"),
                                 QStringLiteral("Gestores Cadastrados Com Sucesso!"), 60);
    return g;
}

QString sqlLista(const Gemeo& g)
{
    // %1 is the table and %2 the alias, so ordenadores() gives "FROM QUELT_ORDENADOR O" and
    // columns such as O.CODIGO. The LEFT JOIN keeps rows whose unit is missing from TABUNIDADE,
    // with a null NOME_UNIDADE.
    return QStringLiteral("SELECT DISTINCT %2.CODIGO, %2.CODIGO_AG, A.CPF, A.NOME, %2.UNIDADE, T.NOME AS NOME_UNIDADE, %2.DTINI, %2.DTFIM "
                          "FROM %1 %2 INNER JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = %2.CODIGO_AG LEFT JOIN TABUNIDADE T ON T.CODLO = %2.UNIDADE")
        .arg(g.tabela, g.apelido);
}

// ---- the budget units ----------------------------------------------------------------------

QDate inicioDoExercicio(fb::Transaction& tr)
{
    bool ok = false;
    // Only one CADCLI row is read. Empty or non-numeric text fails toInt, which yields an invalid
    // QDate.
    const int ano = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed().toInt(&ok);
    return ok ? QDate(ano, 1, 1) : QDate();
}

funcoes::SqlCondition sqlUnidades(const QDate& inicioExercicio, bool daPesquisa, const funcoes::SqlCondition& condicao)
{
    const QString cond = condicao.sql;
    funcoes::SqlCondition q;
    // The condition is appended after each part's WHERE, so it must begin with " AND" and may use
    // the aliases T and E, which all three parts define.
    q.sql = QStringLiteral("SELECT DISTINCT T.PODER, T.CODLO, T.NOME FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                           "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' AND ((NOT T.CODLO IS NULL) AND (T.CODLO<>''))") +
            cond +
            QStringLiteral(" UNION SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), P.CODLO_ANT AS CODLO, T.NOME "
                           "FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                           "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT<>''))") +
            cond +
            QStringLiteral(" UNION SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), P.CODLO_ANT AS CODLO, T.NOME "
                           "FROM CALCULA_APAGAR(?) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                           "%1 JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                           "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT<>''))")
                .arg(daPesquisa ? QStringLiteral("LEFT") : QStringLiteral("INNER")) +
            cond + QStringLiteral(" ORDER BY 1");
    // An invalid start date is bound as NULL to CALCULA_APAGAR's parameter.
    const fb::Value data = inicioExercicio.isValid() ? fb::Value(inicioExercicio) : fb::Value();
    // The parameters follow the placeholders in order: the condition in part one, the condition in
    // part two, the date in CALCULA_APAGAR(?), then the condition in part three. A one-parameter
    // condition therefore yields four parameters.
    q.params << condicao.params << condicao.params << data << condicao.params;
    return q;
}

// ---- the code entries ----------------------------------------------------------------------

std::optional<Agente> agentePorCodigo(fb::Transaction& tr, const QString& texto)
{
    bool numero = false;
    // The text is trimmed, and anything that is not a whole number ("12a", or an empty box)
    // returns nothing without querying.
    const qint64 codigo = texto.trimmed().toLongLong(&numero);
    if (!numero) return std::nullopt;
    const std::optional<fb::Row> r =
        tr.queryRow(QStringLiteral("SELECT CODIGO, CPF, NOME FROM QUELT_AGENTEPOLITICO WHERE CODIGO = ?"), {fb::Value(codigo)});
    if (!r) return std::nullopt;
    // The values are taken by position, in the SELECT's column order.
    return Agente{(*r)[0], (*r)[1], (*r)[2]};
}

std::optional<Unidade> unidadePorPrefixo(fb::Transaction& tr, const QString& texto)
{
    // An empty box gives "%", which matches any code; ORDER BY CODLO makes the first row the
    // lowest matching code.
    const QString padrao = texto.trimmed() + u'%';
    const std::optional<fb::Row> r = tr.queryRow(
        QStringLiteral("SELECT DISTINCT CODLO, NOME FROM TABUNIDADE WHERE PODER <> 99 AND CODLO LIKE %1 ORDER BY CODLO").arg(comoTexto(padrao)),
        {padrao});
    if (!r) return std::nullopt;
    return Unidade{(*r)[0], (*r)[1]};
}

// ---- the look-ups --------------------------------------------------------------------------

funcoes::SqlCondition sqlPesquisaAgentes(OpcaoPesquisa opcao, const QString& texto)
{
    funcoes::SqlCondition q;
    q.sql = QStringLiteral("SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' "
                           "WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'OUTROS' END AS TIPO "
                           "FROM QUELT_AGENTEPOLITICO");
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        if (opcao == OpcaoPesquisa::Codigo) {
            // Not a whole number: no code equals it.
            bool numero = false;
            const qint64 codigo = t.toLongLong(&numero);
            q.sql += QStringLiteral(" WHERE CODIGO = ?");
            q.params << (numero ? fb::Value(codigo) : fb::Value());
        } else {
            // For Contem, a ';' is put before the untrimmed text handed to FiltroPalavras; the
            // other option passes the text as typed.
            const funcoes::SqlCondition f = funcoes::FiltroPalavras(QStringLiteral("NOME"), opcao == OpcaoPesquisa::Contem ? u';' + texto : texto);
            q.sql += QStringLiteral(" WHERE ") + f.sql;
            q.params << f.params;
        }
    }
    // The ORDER BY comes after the optional WHERE, so it applies with or without a filter.
    q.sql += QStringLiteral(" ORDER BY CODIGO ");
    return q;
}

funcoes::SqlCondition sqlPesquisaUnidades(const QDate& inicioExercicio, OpcaoPesquisa opcao, const QString& texto)
{
    funcoes::SqlCondition cond;
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        if (opcao == OpcaoPesquisa::Codigo) {
            const QString padrao = t + u'%';
            // The typed code becomes a prefix pattern, e.g. "020" binds "020%".
            cond.sql = QStringLiteral(" AND T.CODLO LIKE %1 ").arg(comoTexto(padrao));
            cond.params << padrao;
        } else {
            const funcoes::SqlCondition f = funcoes::FiltroPalavras(QStringLiteral("T.NOME"), opcao == OpcaoPesquisa::Contem ? u';' + texto : texto);
            // The word filter gets " AND " because sqlUnidades appends it after WHERE clauses that
            // already exist.
            cond.sql = QStringLiteral(" AND ") + f.sql + u' ';
            cond.params = f.params;
        }
    }
    return sqlUnidades(inicioExercicio, true, cond);
}

}  // namespace registros::porunidade
