#pragma once
// Fixed corrections the main window makes in the accounting database, and the check of the
// managers' register before it opens.
//
//   app::CorrecoesIniciais c(dm->Conexao);
//   c.executa();                 // when the main window is first shown
//   c.VerificaGestores();        // before the managers' register opens
//
// Each correction takes effect at once, in a transaction of its own; an error rolls its
// correction back whole and goes on to the caller.

#include <QString>

#include <cstdint>

namespace fb {
class Database;
}

namespace app {

class CorrecoesIniciais {
public:
    explicit CorrecoesIniciais(fb::Database& db) : m_db(db) {}

    struct Resultado {
        std::uint64_t ordenadoresSemUnidade = 0;  // empty unit codes that became NULL
        bool codigosDespesaMovidos = false;       // DESDIS: BALCO_TCE moved to COD_TCE
        bool codigosReceitaMovidos = false;       // RECDIS: the same
    };

    // The corrections, in order:
    //  1. ordering officers whose unit code is empty get NULL;
    //  2. when no expense record (DESDIS) has a court code in COD_TCE yet, the codes move there
    //     from their former column BALCO_TCE, which is emptied;
    //  3. the same for the revenue records (RECDIS), decided on their own count.
    // Once one record of a table holds a court code, its move never runs again.
    Resultado executa();

    // Managers kept in the older form have no budget unit. When some do, the user is told that
    // they must be registered again by unit and asked whether to delete them; Yes deletes those
    // rows only (the rows that have a unit stay), No deletes nothing. Without such rows nothing
    // is asked. Returns the rows deleted.
    std::uint64_t VerificaGestores();

    // The question asked, for that many managers without a unit.
    static QString perguntaGestores(std::uint64_t semUnidade);

private:
    bool moveCodigosTce(const QString& tabela);

    fb::Database& m_db;
};

}  // namespace app
