/*
 * Runs the save protocol over a list of client datasets. It posts every row being edited, then
 * writes each active dataset's pending changes in one transaction of the first dataset's database,
 * between the optional `antes` and `depois` hooks, and commits. Changes are marked committed only
 * after the commit succeeds. On any failure it rolls back, reports once, and leaves the changes
 * pending. The counted save turns that result into a number of unsaved changes and shows the
 * success box.
 */
#include "registers/Gravacao.h"

#include "platform/dataset/DataSetError.h"
#include "platform/messages/Mensagens.h"

#include <optional>

namespace registros {

namespace {

// Posts the rows being edited. A failed post was reported by the dataset's own handler, or
// here when it has none.
bool postaEdicoes(const QList<ClientDataSet*>& conjuntos)
{
    // Stops at the first post that fails, so later datasets are not posted and nothing reaches the
    // database.
    for (ClientDataSet* ds : conjuntos) {
        try {
            if (ds->isEditing()) ds->post();
        } catch (const DataSetError& e) {
            if (!ds->onPostError) dataset::TrataErroBanco(e.message());
            return false;
        }
    }
    return true;
}

// Counts the pending changes of the active datasets only; used after a failed save.
int pendentes(const QList<ClientDataSet*>& conjuntos)
{
    int n = 0;
    for (const ClientDataSet* ds : conjuntos)
        if (ds->isActive()) n += ds->changeCount();
    return n;
}

}  // namespace

bool Salva(ClientDataSet& ds)
{
    return Salva(QList<ClientDataSet*>{&ds});
}

bool Salva(const QList<ClientDataSet*>& conjuntos, const OpcoesGravacao& opcoes)
{
    // An empty list counts as committed and touches no database.
    if (conjuntos.isEmpty()) return true;
    if (!postaEdicoes(conjuntos)) return false;

    // Every dataset is written through the first one's database; the assert below checks this in
    // debug builds only.
    fb::Database* db = conjuntos.constFirst()->database();
    // Left empty when no database is set or starting the transaction throws, so the rollback below
    // runs only on a transaction that exists.
    std::optional<fb::Transaction> tr;
    QString falha;
    try {
        // A dataset without a database is reported through the same failure path as a database
        // refusal.
        if (!db) throw DataSetError(DataSetError::Kind::NoProvider, QStringLiteral("%1: Missing data provider or data packet").arg(conjuntos.constFirst()->objectName()));
        tr = db->startTransaction();
        if (opcoes.antes) opcoes.antes(*tr);
        for (ClientDataSet* ds : conjuntos) {
            Q_ASSERT(ds->database() == db);
            if (ds->isActive()) ds->writeUpdates(*tr);
        }
        if (opcoes.depois) opcoes.depois(*tr);
        tr->commit();
    } catch (const fb::Error& e) {
        falha = e.message();
    } catch (const DataSetError& e) {
        falha = e.message();
    }
    // `falha` stays null unless one of the two catches above ran.
    if (!falha.isNull()) {
        if (tr && tr->isActive()) {
            try {
                tr->rollback();
            } catch (const fb::Error&) {
                // The server dropped the transaction with the connection: nothing was committed.
            }
        }
        if (opcoes.aoFalhar)
            opcoes.aoFalhar(falha);
        else
            dataset::TrataErroBanco(falha);
        return false;
    }
    // Reached only after the commit, so no change is marked saved while the transaction could
    // still be refused.
    for (ClientDataSet* ds : conjuntos)
        if (ds->isActive()) ds->updatesCommitted();
    return true;
}

int SalvaContando(ClientDataSet& ds)
{
    return SalvaContando(QList<ClientDataSet*>{&ds});
}

int SalvaContando(const QList<ClientDataSet*>& conjuntos, const OpcoesGravacao& opcoes)
{
    // A failed save never returns 0. For example, a failed post or a refused empty transaction
    // leaves 0 pending, yet the caller gets 1.
    if (!Salva(conjuntos, opcoes)) return std::max(1, pendentes(conjuntos));
    AvisaInformacoesSalvas();
    return 0;
}

void AvisaInformacoesSalvas()
{
    msg::show(QStringLiteral("Atenção"), QStringLiteral("Informações Salvas Com Sucesso!"), msg::Icon::Information);
}

}  // namespace registros
