#include "platform/db/ContagemAoLado.h"

namespace fb {

ContagemAoLado::ContagemAoLado(std::function<Database()> anexa, std::function<int(Transaction&)> conta)
    : m_thread([this, anexa = std::move(anexa), conta = std::move(conta)] { executa(anexa, conta); })
{
}

ContagemAoLado::~ContagemAoLado()
{
    interrompe();
}

void ContagemAoLado::executa(const std::function<Database()>& anexa, const std::function<int(Transaction&)>& conta)
{
    int resultado = kFalhou;
    try {
        Database db = anexa();
        Transaction tr = db.startTransaction({Isolation::ReadCommitted, true, 0, true});
        if (const std::optional<int> n = contaCancelavel(db, tr, conta)) {
            tr.commit();
            resultado = *n;
        }
    } catch (...) {
        // The attachment refused, the statement's error or its cancellation: no number, and
        // nothing to tell. The transaction and the attachment are let go of on the way out.
    }
    bool parado = false;
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        parado = m_parar;
    }
    m_resultado.store(resultado < 0 && parado ? kInterrompida : resultado);
}

std::optional<int> ContagemAoLado::contaCancelavel(Database& db, Transaction& tr, const std::function<int(Transaction&)>& conta)
{
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        if (m_parar) return std::nullopt;
        m_banco = &db;
    }
    // Only while the statement runs may interrompe() cancel it: a cancellation asked of an
    // attachment with nothing running would fall on whatever runs next there.
    struct Solta {
        ContagemAoLado* c;
        ~Solta()
        {
            const std::lock_guard<std::mutex> trava(c->m_mutex);
            c->m_banco = nullptr;
        }
    } solta{this};
    return conta(tr);
}

std::optional<int> ContagemAoLado::valor() const
{
    const int r = m_resultado.load();
    if (r < 0) return std::nullopt;
    return r;
}

bool ContagemAoLado::falhou() const
{
    return m_resultado.load() == kFalhou;
}

void ContagemAoLado::interrompe()
{
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_parar = true;
        if (m_banco) m_banco->cancelOperation();
    }
    m_thread.join();
}

}  // namespace fb
