/*
 * Runs each engine query as a complete read of a SELECT in a read-only transaction of its own;
 * reference-database queries attach first and detach afterwards, while the accounting connection
 * is only attached when needed.
 */
#include "pcasp/TPCASPDataQORN.h"

namespace pcasp {

// Every row is copied into the packet and the cursor is closed before the commit, so the result
// stays usable after the transaction ends.
Pacote consultaDestacada(fb::Database& db, const QString& sql, const fb::Params& params)
{
    fb::TransactionOptions o;
    o.readOnly = true;
    fb::Transaction tr = db.startTransaction(o);
    Pacote linhas;
    fb::Cursor c = tr.query(sql, params);
    while (c.next()) linhas.append(c.row());
    c.close();
    tr.commit();
    return linhas;
}

// Borrows the caller's reference connection; m_pcaspProprio stays empty.
TPCASPDataQORN::TPCASPDataQORN(fb::Database& conexao, fb::Database& conexaoPCASP) : m_conexao(conexao), m_pcasp(&conexaoPCASP) {}

// Owns its reference connection, whose connector calls the given function on each attach.
TPCASPDataQORN::TPCASPDataQORN(fb::Database& conexao, std::function<fb::ConnectParams()> parametrosPCASP)
    : m_conexao(conexao), m_pcaspProprio(std::make_unique<fb::Database>()), m_pcasp(m_pcaspProprio.get())
{
    m_pcasp->setConnector(std::move(parametrosPCASP));
}

Pacote TPCASPDataQORN::ConsultaPCASP(const QString& sql, const fb::Params& params)
{
    // Detaches whatever happens; a detach that fails drops the attachment.
    struct Desconecta {
        fb::Database& db;
        ~Desconecta()
        {
            try {
                db.detach();
            } catch (...) {
                db.abandon();
            }
        }
    };
    m_pcasp->ensureAttached();
    // The guard is created only after ensureAttached succeeds, so a failed attach never triggers a
    // detach.
    Desconecta desconecta{*m_pcasp};
    return consultaDestacada(*m_pcasp, sql, params);
}

Pacote TPCASPDataQORN::ConsultaContabil(const QString& sql, const fb::Params& params)
{
    m_conexao.ensureAttached();
    return consultaDestacada(m_conexao, sql, params);
}

}  // namespace pcasp
