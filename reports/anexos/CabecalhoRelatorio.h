#pragma once
// The header of the monthly annexes, read from the installation's parameter row (CADCLI):
// the entity's name, the city and the three signatories, as the report parameters `Nome`,
// `cidade`, `nome1`/`cargo1` (accountant), `nome2`/`cargo2` (mayor), `nome3`/`cargo3`
// (treasurer), and the period caption `MesRef`.

#include "platform/db/Firebird.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace anexos {

struct CabecalhoRelatorio {
    QString nome;       // CLNT1
    QString cidade;     // CID
    QString exercicio;  // MEXER
    QString nome1, cargo1, nome2, cargo2, nome3, cargo3;

    // The first row of CADCLI; an empty header when there is none.
    static CabecalhoRelatorio le(fb::Transaction& tr);

    // Sets the parameters named above.
    void preenche(QMap<QString, QString>& params) const;
};

// The period caption: "02/01/2016 até 31/01/2016".
QString mesRefPeriodo(const QDate& inicio, const QDate& fim);

}  // namespace anexos
