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

// The client's state (CADCLI.EST) as the engine's UFValida reads it: without the blanks
// around it and whatever its letter case, the abbreviation of one of the 27 states ("pe"
// and " PE" are "PE"); any other text as it is, without its blanks (the engine then knows
// no plan of it). The data module and mirov-cli give the engine this.
QString estadoDoCliente(const QString& est);

}  // namespace pcasp
