#pragma once
// The engine's data access over the data module's databases.
//
//   // the data module's own reference connection, whose connector locates TCE_PCASP.FDB:
//   auto dados = std::make_shared<pcasp::TPCASPDataQORN>(Conexao, ConexaoPCASP);
//   // or a connection of its own, located by the rule given:
//   auto dados = std::make_shared<pcasp::TPCASPDataQORN>(Conexao, [] { return regraPCASP(); });
//
// The reference database (TCE_PCASP.FDB) is attached for each query and detached right
// after it, also when the query fails, so its connector runs before every query: the
// data module's rule for locating the file (and its messages when the file is missing)
// applies each time, and whatever it throws reaches the caller. The working year's
// database is used as it is, attached when it is not (through its connector) and left
// attached.
//
// The connections given must outlive this object.

#include "pcasp/IPCASP.h"
#include "platform/db/Firebird.h"

#include <functional>
#include <memory>

namespace pcasp {

class TPCASPDataQORN final : public IPCASPDataAccess {
public:
    // `conexaoPCASP` must have a connector (fb::Database::setConnector).
    TPCASPDataQORN(fb::Database& conexao, fb::Database& conexaoPCASP);
    TPCASPDataQORN(fb::Database& conexao, std::function<fb::ConnectParams()> parametrosPCASP);

    Pacote ConsultaPCASP(const QString& sql, const fb::Params& params) override;
    Pacote ConsultaContabil(const QString& sql, const fb::Params& params) override;

    // Whether the reference database is attached (never, between queries).
    bool pcaspConectado() const { return m_pcasp->isAttached(); }

private:
    fb::Database& m_conexao;
    std::unique_ptr<fb::Database> m_pcaspProprio;
    fb::Database* m_pcasp;
};

// Every row of a SELECT, read in a read-only transaction of its own.
Pacote consultaDestacada(fb::Database& db, const QString& sql, const fb::Params& params);

}  // namespace pcasp
