#pragma once
// Creating the chart-of-accounts engine: what the data module calls at start-up.
//
//   PCASP_OBJ = pcasp::cria(cliente["EST"].toString(), cliente["MEXER"].toString(),
//                           std::make_shared<pcasp::TPCASPDataQORN>(Conexao, regraPCASP));

#include "pcasp/IPCASP.h"
#include "pcasp/TPCASPDataQORN.h"

#include <memory>

namespace pcasp {

// The engine for the entity's state (CADCLI.EST) and the working year (CADCLI.MEXER). It
// queries both databases before it returns; their errors propagate.
std::shared_ptr<IPCASP> cria(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dados);

}  // namespace pcasp
