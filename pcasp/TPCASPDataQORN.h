#pragma once
// The engine's data access over the data module's databases.
//
//   fb::Database Conexao;                      // the working year's, attached by the data module
//   auto dados = std::make_shared<pcasp::TPCASPDataQORN>(Conexao, [this] { return parametrosPCASP(); });
//
// The reference database (TCE_PCASP.FDB) is attached for each query and detached right
// after it, also when the query fails: `parametrosPCASP` runs before every attachment,
// so the data module's rule for locating the file (and its messages when the file is
// missing) applies each time; whatever it throws reaches the caller. The working year's
// database is used as it is, attached when it is not (through its connector) and left
// attached.
//
// The year's connection must outlive this object.

#include "pcasp/IPCASP.h"
#include "platform/db/Firebird.h"

#include <functional>

namespace pcasp {

class TPCASPDataQORN final : public IPCASPDataAccess {
public:
    TPCASPDataQORN(fb::Database& conexao, std::function<fb::ConnectParams()> parametrosPCASP);

    Pacote ConsultaPCASP(const QString& sql, const fb::Params& params) override;
    Pacote ConsultaContabil(const QString& sql, const fb::Params& params) override;

    // Whether the reference database is attached (never, between queries).
    bool pcaspConectado() const { return m_pcasp.isAttached(); }

private:
    fb::Database& m_conexao;
    fb::Database m_pcasp;
};

// Every row of a SELECT, read in a read-only transaction of its own.
Pacote consultaDestacada(fb::Database& db, const QString& sql, const fb::Params& params);

}  // namespace pcasp
