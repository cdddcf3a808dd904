#pragma once
// The main connection (the working year's database) as the error handlers see it.
//
// The data module that owns the connections registers its main connection here; the
// exception handler reconnects it after a lost connection, the database-error translator
// rolls back what is open on it before a deadlock ends the program and reads the
// maintenance lock through a temporary connection to the same database.
//
//   fb::Database db(params);
//   app::ConexaoBanco conexao(db);               // or a class of the data module's own
//   app::RegistroConexaoPrincipal registro(&conexao);

#include "platform/db/Firebird.h"

#include <functional>

namespace app {

class ConexaoPrincipal {
public:
    virtual ~ConexaoPrincipal() = default;

    // Closes the connection and opens it again, reading where the database is afresh.
    // Throws fb::Error when it cannot be opened; it is then left closed.
    virtual void reconecta() = 0;
    // Whether the connection is open (it may still have been lost without knowing it).
    // While it is closed, a database error counts as a lost connection: the exception
    // handler tries to open it again.
    virtual bool conectada() const = 0;
    // Rolls back every transaction open on the connection and closes it: the program is
    // about to end. Never throws.
    virtual void encerra() noexcept = 0;
    // Where a temporary connection to the working year's database attaches. Throws when
    // it cannot be told.
    virtual fb::ConnectParams parametrosBancoAno() const = 0;
};

// The registered main connection, or nullptr.
ConexaoPrincipal* conexaoPrincipal();
// Registers (or with nullptr removes) the main connection; returns the previous one.
ConexaoPrincipal* setConexaoPrincipal(ConexaoPrincipal* c);

// Registers a connection for the life of the object and puts the previous one back.
class RegistroConexaoPrincipal {
public:
    explicit RegistroConexaoPrincipal(ConexaoPrincipal* c) : m_anterior(setConexaoPrincipal(c)) {}
    ~RegistroConexaoPrincipal() { setConexaoPrincipal(m_anterior); }
    RegistroConexaoPrincipal(const RegistroConexaoPrincipal&) = delete;
    RegistroConexaoPrincipal& operator=(const RegistroConexaoPrincipal&) = delete;

private:
    ConexaoPrincipal* m_anterior;
};

// The main connection over an fb::Database. The parameters come from `parametros` at every
// (re)connection, as the configuration says at that moment; without it, the parameters the
// database was attached with when this object was made.
class ConexaoBanco : public ConexaoPrincipal {
public:
    explicit ConexaoBanco(fb::Database& db, std::function<fb::ConnectParams()> parametros = {});

    void reconecta() override;
    bool conectada() const override;
    void encerra() noexcept override;
    fb::ConnectParams parametrosBancoAno() const override;

private:
    fb::Database& m_db;
    std::function<fb::ConnectParams()> m_parametros;
    fb::ConnectParams m_fixos;
};

}  // namespace app
