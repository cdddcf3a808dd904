/*
 * Stores the message and a UTF-8 copy of it for what().
 */
#include "app/Erro.h"

namespace app {

// m_what is built from m_mensagem, which works because m_mensagem is declared first.
Erro::Erro(QString mensagem) : m_mensagem(std::move(mensagem)), m_what(m_mensagem.toUtf8()) {}

}  // namespace app
