/*
 * Builds the engine behind IPCASP and normalizes a client's state text: trimmed, and upper-cased
 * only when it is a known abbreviation.
 */
#include "pcasp/PCASP.h"

#include "pcasp/TPCASP.h"

namespace pcasp {

std::shared_ptr<IPCASP> cria(const QString& estado, const QString& exercicio, std::shared_ptr<IPCASPDataAccess> dados)
{
    return std::make_shared<TPCASP>(estado, exercicio, std::move(dados));
}

QString estadoDoCliente(const QString& est)
{
    const QString uf = est.trimmed();
    return IndiceUF(uf) >= 0 ? uf.toUpper() : uf;
}

}  // namespace pcasp
