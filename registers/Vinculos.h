#pragma once
// The court's codes of the application links and of the accounting entities:
//
//   - VINCODIGO_TCE of each application link (VINCODIGO, key VINGRUPO + VINCODIGO), the
//     court's resource source from the list "01", pending until the window saves;
//   - CODAUDESP of each entity (TABEMPRESA), the court's code of its managing unit,
//     written row by row with the entity's lock dates lifted around the write.
//
//   ClientDataSet cdsFonte("cdsFonte");
//   vinculos::configuraFonte(cdsFonte, dm->Conexao);
//   vinculos::abreFonte(cdsFonte);
//
//   ClientDataSet cdsEntidade("cdsEntidade");
//   vinculos::configuraEntidade(cdsEntidade, dm->Conexao);
//   cdsEntidade.open();
//   ... edit CODAUDESP, post ...
//   if (auto erro = vinculos::gravaEntidades(cdsEntidade)) ... // refused: *erro
//
// The windows are registers/ui/FrmRelacionarFonte.h and registers/ui/FSagreEntidade.h.

#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"

#include <QString>

#include <optional>

namespace vinculos {

// ---- Application links ------------------------------------------------------------------

// The links, in the server's order, with their code "VINGRUPO VINCODIGO" and name.
QString sqlFonte();
// Declares the fields: only VINCODIGO_TCE is written, by the key VINGRUPO + VINCODIGO; no
// row can be added.
void configuraFonte(ClientDataSet& ds, fb::Database& db);
void abreFonte(ClientDataSet& ds);
// The title panel "TCE-PE: " of a court code: 17 blanks and the description of the list's
// row whose code is the code's digits; empty when the list is missing or has no such row.
QString descricaoFonte(const listas::IndiceLista& lista, const QString& codTce);
// The picker's status line: the current row's code, " - " and its description.
QString statusFonte(const ClientDataSet& ds);

// ---- Entities ---------------------------------------------------------------------------

// Declares the fields of "select * from TABEMPRESA": EMPRESA (key) and NOME read only,
// CODAUDESP written with the key and the value it was read with in the condition, so that a
// row another user changed since it was read is refused; the other columns hidden. No row
// can be added or removed.
void configuraEntidade(ClientDataSet& ds, fb::Database& db);

// The lock-aware save of what is pending in the entities. In one transaction: for each
// entity with a pending change its lock dates (TRAVA, TRAVADIARIO) are kept and cleared,
// the changes written, and the dates that were set put back; then the commit. Any failure
// rolls everything back, so the locks stay as they were for every other user at every
// moment, and the changes stay pending. Nothing when saved; the error's text otherwise.
std::optional<QString> gravaEntidades(ClientDataSet& ds);

// What the window tells of a failed save.
QString mensagemFalhaEntidade(const QString& erro);

}  // namespace vinculos
