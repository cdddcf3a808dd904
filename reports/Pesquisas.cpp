/*
 * Reads the application links and builds the bound SQL filters of the bank-account look-up. Each
 * typed field becomes a SqlCondition whose text holds placeholders and whose params carry the
 * values. condicaoContas joins them into one WHERE clause, and the two checks run prefix
 * conditions against VINGRUPO and VINCODIGO. The account chosen last lives in one function-local
 * static that every caller shares.
 */
#include "reports/Pesquisas.h"

namespace relatorios {

namespace {

// A column that begins with the typed text (its blanks standing for any character).
funcoes::SqlCondition comecaCom(const QString& coluna, const QString& texto, bool trocaEspacos)
{
    // The trailing % makes it a prefix match. The cast width is the pattern's own length, and at
    // least 1, so "12" becomes "12%" under VARCHAR(3).
    const QString valor = (trocaEspacos ? funcoes::TrocaEspacos(texto) : texto) + u'%';
    return {QStringLiteral("%1 LIKE CAST(? AS VARCHAR(%2))").arg(coluna).arg(std::max<qsizetype>(valor.size(), 1)), {valor}};
}

}  // namespace

std::vector<Vinculo> vinculos(fb::Transaction& tr)
{
    std::vector<Vinculo> v;
    // The LEFT JOIN keeps a link whose group row is missing; it comes without a group name.
    fb::Cursor c = tr.query(QStringLiteral("SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, VINGRUPO.VINGRUPONOME, VINCODIGO.VINCODIGONOME "
                                           "FROM VINCODIGO LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO "
                                           "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO"));
    while (c.next()) v.push_back({c[0].toString(), c[1].toString(), c[2].toString(), c[3].toString()});
    return v;
}

funcoes::SqlCondition condicaoContas(const FiltroContas& f)
{
    std::vector<funcoes::SqlCondition> partes;
    // Blank fields add nothing, so a search with every field blank gives an empty condition and
    // lists every account.
    if (!funcoes::EmBranco(f.conta)) partes.push_back(funcoes::FiltroPalavras(QStringLiteral("DESCON.CONTA"), f.conta));
    if (!funcoes::EmBranco(f.recur)) partes.push_back(funcoes::FiltroPalavras(QStringLiteral("DESCON.RECUR"), f.recur));
    // The bank is an exact match, unlike the prefix fields below.
    if (!funcoes::EmBranco(f.banco)) partes.push_back({QStringLiteral("DESCON.BANCO = CAST(? AS VARCHAR(60))"), {f.banco}});
    if (funcoes::SqlCondition t = funcoes::FiltroCheckList(f.tipos, QStringLiteral("DESCON.TIPO")); !t.isEmpty()) partes.push_back(t);
    // Blanks stand for any character in the group and link fields only; in Cod Patrim. they are
    // taken as typed.
    if (!funcoes::EmBranco(f.grupo)) partes.push_back(comecaCom(QStringLiteral("DESCON.VINGRUPO"), f.grupo, true));
    if (!funcoes::EmBranco(f.codigo)) partes.push_back(comecaCom(QStringLiteral("DESCON.VINCODIGO"), f.codigo, true));
    if (!funcoes::EmBranco(f.balco)) partes.push_back(comecaCom(QStringLiteral("DESCON.BALCO"), f.balco, false));
    funcoes::SqlCondition c;
    // Parts are joined in field order, so the params stay in the order of their placeholders. The
    // first part gets " WHERE " with its leading space, so the result appends straight after the
    // FROM clause.
    for (const funcoes::SqlCondition& p : partes) {
        c.sql += (c.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + p.sql;
        c.params += p.params;
    }
    return c;
}

std::optional<QString> confereGrupo(fb::Transaction& tr, const QString& grupo)
{
    // Here the blanks are taken literally (trocaEspacos false), unlike in condicaoContas; any row
    // found means some group begins so.
    const funcoes::SqlCondition g = comecaCom(QStringLiteral("VINGRUPO"), grupo, false);
    if (tr.queryRow(QStringLiteral("SELECT 1 FROM VINGRUPO WHERE ") + g.sql, g.params)) return std::nullopt;
    return QStringLiteral("Não existem vinculos iniciando com ") + grupo;
}

std::optional<QString> confereVinculo(fb::Transaction& tr, const QString& grupo, const QString& codigo)
{
    const funcoes::SqlCondition g = comecaCom(QStringLiteral("VINGRUPO"), grupo, false);
    const funcoes::SqlCondition c = comecaCom(QStringLiteral("VINCODIGO"), codigo, false);
    // g's params go before c's, matching the order of the placeholders in the joined SQL.
    if (tr.queryRow(QStringLiteral("SELECT 1 FROM VINCODIGO WHERE ") + g.sql + QStringLiteral(" AND ") + c.sql, g.params + c.params)) return std::nullopt;
    return QStringLiteral("Não existem vinculos iniciando com grupo \"%1\" and subgrupo iniciando com \"%2\"").arg(grupo, codigo);
}

QString& ultimaContaEscolhida()
{
    // Created on the first call and written through the returned reference, so it keeps one value
    // for the whole program.
    static QString conta;
    return conta;
}

}  // namespace relatorios
