#pragma once
// How every register and grid window saves what it edited through its client datasets.
//
//   if (registros::Salva(dm->cdsAGENTE)) ...   // the save protocol: committed
//   registros::SalvaContando(cdsLista);        // the counted save: "Informações Salvas Com Sucesso!"
//
// The save protocol posts the row being edited, then writes every pending change of the
// datasets in one transaction of their database and commits it; with nothing pending it
// starts and commits an empty transaction. When the database refuses a change the whole
// transaction is rolled back and the refusal is reported once, through the database-error
// translator (the dataset's own post-error handler for a post that failed); each dataset's
// reconcile handler decides what becomes of the refused change (the registers undo a refused
// delete), and every other change stays pending, to be corrected and saved again or undone
// with cancelUpdates. Nothing is marked saved before the commit.

#include "platform/dataset/ClientDataSet.h"

#include <QList>

#include <functional>

namespace registros {

// Work of a save besides the datasets' changes, in the same transaction: `antes` runs before
// the changes are written and `depois` after them (a save that lifts a lock and puts it back).
struct OpcoesGravacao {
    std::function<void(fb::Transaction&)> antes;
    std::function<void(fb::Transaction&)> depois;
    // Tells the user of a failed save in the window's own words, in place of the
    // database-error translator (a post that failed is still reported by the dataset).
    std::function<void(const QString& erro)> aoFalhar;
};

// The save protocol. True when the transaction was committed. The datasets share one
// database.
bool Salva(ClientDataSet& ds);
bool Salva(const QList<ClientDataSet*>& conjuntos, const OpcoesGravacao& opcoes = {});

// The counted save: the save protocol, then the number of changes that could not be saved:
// 0 when everything was committed (also with nothing pending), which the box "Informações
// Salvas Com Sucesso!" (title "Atenção", information icon) then tells the user.
int SalvaContando(ClientDataSet& ds);
int SalvaContando(const QList<ClientDataSet*>& conjuntos, const OpcoesGravacao& opcoes = {});

// The counted save's box, for a window that saves several datasets one after another and
// tells once that all of them were saved.
void AvisaInformacoesSalvas();

}  // namespace registros
