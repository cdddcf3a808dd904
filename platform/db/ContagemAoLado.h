#pragma once
// A number of rows counted on an attachment of its own, on a thread of its own, while the
// thread that asked for it reads the rows themselves: a progress bar's total that does not
// make the rows wait for it.
//
//   fb::ContagemAoLado total([&] { return fb::Database(db.params()); },
//                            [&](fb::Transaction& tr) { return tr.queryValue(fb::countOf(sql)).toInt(); });
//   while (c.next()) { ...; if (const auto n = total.valor()) barra->setMaximum(*n); }
//   total.interrompe();   // the rows are all read: a count still running is not waited for
//
// A count that fails (the attachment refused, an error of its statement) is a count that never
// arrives: nothing is thrown and nothing is shown. Whatever happens, the thread and its
// attachment are gone once interrompe() or the destructor returns.

#include "platform/db/Firebird.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace fb {

class ContagemAoLado {
public:
    // Starts at once: `anexa` attaches, then `conta` counts in a read-only transaction of that
    // attachment; both run on the new thread.
    ContagemAoLado(std::function<Database()> anexa, std::function<int(Transaction&)> conta);
    // As interrompe().
    ~ContagemAoLado();
    ContagemAoLado(const ContagemAoLado&) = delete;
    ContagemAoLado& operator=(const ContagemAoLado&) = delete;

    // The count, once it has arrived; nothing before it, nor after a failure or an interruption.
    // Read from any thread.
    std::optional<int> valor() const;
    // Whether the count ended without a number, by itself (not interrupted).
    bool falhou() const;
    // Cancels the count if it is still running and waits until its thread has let go of its
    // attachment. A count that arrived before stays.
    void interrompe();

private:
    void executa(const std::function<Database()>& anexa, const std::function<int(Transaction&)>& conta);
    // The count, unless interrompe() came first; cancellable while it runs.
    std::optional<int> contaCancelavel(Database& db, Transaction& tr, const std::function<int(Transaction&)>& conta);

    static constexpr int kContando = -1, kFalhou = -2, kInterrompida = -3;
    std::atomic<int> m_resultado{kContando};
    std::mutex m_mutex;                // guards the two below
    Database* m_banco = nullptr;       // the attachment while the count's statement runs on it
    bool m_parar = false;
    std::thread m_thread;              // last: it starts once the rest is made
};

}  // namespace fb
