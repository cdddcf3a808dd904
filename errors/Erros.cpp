/*
 * Each error keeps its message and a UTF-8 copy that what() returns.
 */
#include "errors/Erros.h"

namespace app {

Erro::Erro(QString mensagem) : m_mensagem(std::move(mensagem)), m_what(m_mensagem.toUtf8()) {}

ErroSemImpressora::ErroSemImpressora(QString detalhe) : Erro(std::move(detalhe)) {}

}  // namespace app
