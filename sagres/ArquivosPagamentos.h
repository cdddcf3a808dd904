#pragma once
// What the payment files (18, 19, 26, 27, 33, 35) and the retention files (20, 28) decide
// row by row, as plain functions.

#include "platform/decimal/Decimal.h"

#include <QString>

namespace sagres {

// The item number of the payments of restos (file 27): 1 for the first row and whenever the
// unit, the commitment or the payment differs from the row before; otherwise the number
// before plus 1.
class NumeracaoItens {
public:
    int proximo(const QString& unidade, const QString& nempg, const QString& id);

private:
    QString m_unidade, m_nempg, m_id;
    int m_item = 0;
};

// The court's type of a retention from its revenue code: "1" for codes beginning with
// "1113.05", "2" for "1112.04", "5" for any other (also none).
QString tipoRetencao(const QString& codre);
// The same rule as an SQL expression on a revenue code column, for a query that groups by it.
QString tipoRetencaoSql(const QString& coluna);

// The kind of entry of a summed retention: "1" positive, "2" negative, "" zero.
QString tipoLancamento(const Decimal& soma);

// A payment from the cash: its account's ledger code is exactly "311101" (the item files
// then write twelve zeros for the bank account).
bool pagamentoEmCaixa(const QString& balco);

}  // namespace sagres
