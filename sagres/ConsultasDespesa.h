#pragma once
// Pieces of the queries over commitments (DESPES), the biggest table the court files read.
// DESPES has only its primary key: a sub-select per row ("the history of the first DESPES
// row with the same NEMPG and FICHA") reads the whole table once for every row of the
// file. The files take such a value from the original commitment (the lowest PKEMP of its
// keys) through a grouped derived table joined once, and that row joined by its key:
//
//   Sql q("SELECT A.NEMPG, H.PRODU FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA");
//   q << primeiraDespesa("H", {ChaveDespesa::numero("NEMPG", "A.NEMPG"), ChaveDespesa::numero("FICHA", "A.FICHA")});
//   // ... INNER JOIN (SELECT COALESCE(NEMPG, 0) AS K1, COALESCE(FICHA, 0) AS K2, MIN(PKEMP) AS PKEMP
//   //     FROM DESPES GROUP BY 1, 2) H_K ON H_K.K1 = COALESCE(A.NEMPG, 0) AND H_K.K2 = COALESCE(A.FICHA, 0)
//   //     INNER JOIN DESPES H ON H.PKEMP = H_K.PKEMP
//
// The joins are inner: as an outer join the server goes through the derived table again for
// each row. A NULL key matches as empty (0 for a number, '' for a text), so that a row whose
// keys come from DESPES always finds at least itself and is never lost by the join.

#include "sagres/Sql.h"

#include <QList>
#include <QString>

namespace sagres {

// One key: the DESPES column and the expression of the query's row it must equal.
struct ChaveDespesa {
    QString coluna;
    QString valor;
    QString vazio;  // what NULL matches as

    static ChaveDespesa numero(const char* coluna, const char* valor);
    static ChaveDespesa texto(const char* coluna, const char* valor);
};

// " INNER JOIN (...) alias_K ON ... INNER JOIN DESPES alias ON alias.PKEMP = alias_K.PKEMP ":
// `alias` is then the first DESPES row (lowest PKEMP) whose columns equal the keys.
Sql primeiraDespesa(const QString& alias, const QList<ChaveDespesa>& chaves);

}  // namespace sagres
