/*
 * Applies fixed data corrections and the managers' check to the database held in m_db. executa
 * runs three steps in a fixed order, and each commits on its own: an UPDATE through
 * executeCommitted, then moveCodigosTce for the expense table and then for the revenue table.
 * VerificaGestores counts inside a transaction and commits it before asking the user, then deletes
 * in a separate committed statement.
 */
#include "app/CorrecoesIniciais.h"

#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"

namespace app {

namespace {
// Transaction options shared by moveCodigosTce and VerificaGestores.
const fb::TransactionOptions kEscrita{fb::Isolation::ReadCommitted, true, 0, false};
}

CorrecoesIniciais::Resultado CorrecoesIniciais::executa()
{
    Resultado r;
    r.ordenadoresSemUnidade =
        m_db.executeCommitted(QStringLiteral("UPDATE QUELT_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    r.codigosDespesaMovidos = moveCodigosTce(QStringLiteral("DESDIS"));
    r.codigosReceitaMovidos = moveCodigosTce(QStringLiteral("RECDIS"));
    return r;
}

// The table names are fixed texts of this file, never typed ones.
bool CorrecoesIniciais::moveCodigosTce(const QString& tabela)
{
    fb::Transaction tr = m_db.startTransaction(kEscrita);
    // COALESCE makes a NULL code count as empty, so only a non-empty COD_TCE blocks the move.
    const std::int64_t comCodigo =
        tr.queryValue(QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''").arg(tabela)).toInt64();
    if (comCodigo != 0) {
        tr.commit();
        return false;
    }
    // The copy comes before the clearing, in one transaction; in the reverse order the codes would
    // be lost. Example: a table with no coded rows is moved and true is returned; on the next run
    // it returns false if any BALCO_TCE was non-empty, and if all were empty it copies the same
    // empty values again.
    tr.execute(QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(tabela));
    tr.execute(QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(tabela));
    tr.commit();
    return true;
}

QString CorrecoesIniciais::perguntaGestores(std::uint64_t semUnidade)
{
    return QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r"
                          "agora os Gestores são cadastros como os Ordenadores de despesa\r"
                          "por Período e por Unidade Orçamentária, Portanto será necessário refazer esse Cadastro!\r\r") +
           (semUnidade == 1 ? QStringLiteral("Existe 1 Gestor sem Unidade Orçamentária.")
                            : QStringLiteral("Existem %1 Gestores sem Unidade Orçamentária.").arg(semUnidade)) +
           QStringLiteral("\rDeseja Excluir esses Gestores agora? Os Gestores com Unidade serão mantidos.");
}

std::uint64_t CorrecoesIniciais::VerificaGestores()
{
    fb::Transaction tr = m_db.startTransaction(kEscrita);
    if (tr.queryValue(QStringLiteral("SELECT COUNT(*) TOT FROM QUELT_GESTOR")).toInt64() <= 0) return 0;
    const std::int64_t semUnidade =
        tr.queryValue(QStringLiteral("SELECT COUNT(*) TOT FROM QUELT_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''")).toInt64();
    if (semUnidade <= 0) return 0;
    tr.commit();  // nothing stays open while the user reads the question
    // The default answer is No; any answer but Yes deletes nothing.
    if (!msg::ask(QStringLiteral("TCE-PE"), perguntaGestores(static_cast<std::uint64_t>(semUnidade)), msg::Icon::Question,
                  ModalResult::No))
        return 0;
    // The DELETE uses the same condition as the count, so the result is the number of rows it
    // removed, which can differ from the number the user was asked about.
    return m_db.executeCommitted(QStringLiteral("DELETE FROM QUELT_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''"));
}

}  // namespace app
