#pragma once
// The table of current-account columns: per plan (a state abbreviation), year, type
// number and mode. TPCASP::CamposContaCorrente answers from it for its plan and year.

#include "pcasp/IPCASP.h"

#include <QString>

namespace pcasp {

// The entry for (plano, exercicio, tipo, modo). A plan without a table of its own gets
// the default entry whatever the type. Plans and modes are compared exactly (letter case
// counts). Where the entry depends on the year, the year is read as a number and an
// app::ErroConversao is thrown when it is not one.
CamposCC camposContaCorrente(const QString& plano, const QString& exercicio, int tipo, const QString& modo);

}  // namespace pcasp
