#pragma once
// What the error-handler tests share: the box expected, and a main connection that only
// counts what the handlers ask of it.

#include "base/ConexaoPrincipal.h"
#include "platform/messages/Mensagens.h"

#include <QString>

#include <stdexcept>

struct Caixa {
    QString titulo;
    msg::Icon icone;
    QString texto;
};

struct ConexaoFalsa : app::ConexaoPrincipal {
    int reconexoes = 0;
    int encerramentos = 0;
    mutable int consultasParametros = 0;
    bool aberta = true;

    void reconecta() override
    {
        ++reconexoes;
        aberta = true;
    }
    bool conectada() const override { return aberta; }
    void encerra() noexcept override
    {
        ++encerramentos;
        aberta = false;
    }
    fb::ConnectParams parametrosBancoAno() const override
    {
        ++consultasParametros;
        throw std::runtime_error("sem banco");
    }
};
