#include "base/ConexaoPrincipal.h"

namespace app {

namespace {
ConexaoPrincipal* g_conexao = nullptr;

// Closes what may be a lost attachment: detaching rolls back what is open; when the server
// no longer answers, the attachment is simply dropped (the server rolls back its work).
void fecha(fb::Database& db) noexcept
{
    try {
        db.detach();
    } catch (...) {
        db.abandon();
    }
}
}  // namespace

ConexaoPrincipal* conexaoPrincipal()
{
    return g_conexao;
}

ConexaoPrincipal* setConexaoPrincipal(ConexaoPrincipal* c)
{
    ConexaoPrincipal* anterior = g_conexao;
    g_conexao = c;
    return anterior;
}

ConexaoBanco::ConexaoBanco(fb::Database& db, std::function<fb::ConnectParams()> parametros)
    : m_db(db), m_parametros(std::move(parametros)), m_fixos(db.params())
{
}

void ConexaoBanco::reconecta()
{
    const fb::ConnectParams p = parametrosBancoAno();
    fecha(m_db);
    m_db.attach(p);
}

bool ConexaoBanco::conectada() const
{
    return m_db.isAttached();
}

void ConexaoBanco::encerra() noexcept
{
    fecha(m_db);
}

fb::ConnectParams ConexaoBanco::parametrosBancoAno() const
{
    return m_parametros ? m_parametros() : m_fixos;
}

}  // namespace app
