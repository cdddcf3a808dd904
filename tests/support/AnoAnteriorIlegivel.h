#pragma once
// The ways the previous year's database of a test installation cannot be read, for the
// reports that print months of that year: the file is missing, is not a database, or opens
// but its pages of the accounting tables are damaged (the failure comes while reading).
//
//   for (const AnoAnteriorIlegivel& m : modosAnoAnteriorIlegivel()) {
//       TestInstall inst(...);
//       m.estraga(inst);
//       ... expect the message to hold m.causa
//   }

#include "tests/support/TestInstall.h"

#include <QString>

#include <vector>

struct AnoAnteriorIlegivel {
    const char* nome;
    // Leaves the installation's previous year's database in that state.
    void (*estraga)(const TestInstall& inst);
    // What the user is told of the cause (a part of it).
    QString causa;
};

const std::vector<AnoAnteriorIlegivel>& modosAnoAnteriorIlegivel();

// A result file an earlier run left, which a run lacking months of the previous year leaves
// as it is.
QByteArray resultadoAntigo();
