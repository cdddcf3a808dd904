/*
 * Builds the two inner joins that give a query the lowest-PKEMP DESPES row matching its keys, a
 * NULL on either side compared as the key's empty value.
 */
#include "sagres/ConsultasDespesa.h"

#include <QStringList>

namespace sagres {

ChaveDespesa ChaveDespesa::numero(const char* coluna, const char* valor)
{
    return {QString::fromLatin1(coluna), QString::fromLatin1(valor), QStringLiteral("0")};
}

ChaveDespesa ChaveDespesa::texto(const char* coluna, const char* valor)
{
    // The empty value is a quoted SQL literal, so it can stand inside COALESCE next to a text
    // column.
    return {QString::fromLatin1(coluna), QString::fromLatin1(valor), QStringLiteral("''")};
}

Sql primeiraDespesa(const QString& alias, const QList<ChaveDespesa>& chaves)
{
    const QString grupo = alias + QStringLiteral("_K");
    QStringList colunas, posicoes, condicoes;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const ChaveDespesa& c = chaves.at(i);
        // Keys are named K1, K2, … in order, so the GROUP BY positions 1 to n are exactly the key
        // columns and MIN(PKEMP), at position n+1, is the aggregate.
        const QString k = QStringLiteral("K%1").arg(i + 1);
        colunas << QStringLiteral("COALESCE(%1, %2) AS %3").arg(c.coluna, c.vazio, k);
        posicoes << QString::number(i + 1);
        condicoes << QStringLiteral("%1.%2 = COALESCE(%3, %4)").arg(grupo, k, c.valor, c.vazio);
    }
    Sql s;
    s << " INNER JOIN (SELECT " << colunas.join(QStringLiteral(", ")) << ", MIN(PKEMP) AS PKEMP FROM DESPES GROUP BY "
      << posicoes.join(QStringLiteral(", ")) << ") " << grupo << " ON " << condicoes.join(QStringLiteral(" AND "))
      << " INNER JOIN DESPES " << alias << " ON " << alias << ".PKEMP = " << grupo << ".PKEMP ";
    return s;
}

}  // namespace sagres
