#pragma once
// The repairs of what the court hears and when: the suppliers' reference of first sending
// (SAGRES_FORNECEDOR.REF), the first-sending date of the accounting system's own chart
// (CONPLA_QORN.DT_INSERIR), the court's code of each resource source (FONCODIGO.FONCODIGOTCE)
// and the account of the court's general cash (CADCLI.QUELTCAIXA). The windows are in
// registers/ui (TfrmAcertaFornecedorPI, TfrmContaContabilPI, TFFonte, TFrmParamCaixa); each
// edits through a client dataset declared here and saves with registers/Gravacao.h.
//
//   ClientDataSet cdsFOR("cdsFOR");
//   reparos::configuraFornecedores(cdsFOR, dm->Conexao);
//   reparos::abreFornecedores(cdsFOR);
//   reparos::filtraFornecedores(cdsFOR, "D'ÁVILA", "");       // bound, letter case kept
//   reparos::preencheTodas(cdsFOR, "REF", "03.2016");          // the listed rows, pending

#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace reparos {

// The twelve references of a year: "01.2016" ... "12.2016".
QStringList referencias(const QString& ano);

// The working year (CADCLI.MEXER) as the database holds it now.
QString exercicio(fb::Transaction& tr);
QString exercicio(fb::Database& db);

// Puts the value into `campo` of every listed row and posts each; nothing is saved.
void preencheTodas(ClientDataSet& ds, const QString& campo, const fb::Value& valor);

// ---- Suppliers --------------------------------------------------------------------------

// SAGRES_FORNECEDOR by its key CPFCNPJ; only REF is written.
void configuraFornecedores(ClientDataSet& ds, fb::Database& db);
// Every supplier, by reference and name.
void abreFornecedores(ClientDataSet& ds);
// The suppliers with a reference whose name and document contain the texts typed (an empty
// box is no condition); the texts are bound, compared in their own letter case.
void filtraFornecedores(ClientDataSet& ds, const QString& nome, const QString& cpfCnpj);
QString sqlFiltroFornecedores(const QString& nome, const QString& cpfCnpj);
fb::Params parametrosFiltroFornecedores(const QString& nome, const QString& cpfCnpj);

// ---- The accounting system's chart -------------------------------------------------------

// CONPLA_QORN by EMPRESA and BALCO with the calculated CONTA (BALCO and the entity in two
// digits); only DT_INSERIR is written.
void configuraElenco(ClientDataSet& ds, fb::Database& db);
void abreElenco(ClientDataSet& ds);
// The rows whose CONTA begins with `conta` (empty: any) and whose date comes after `depois`
// (invalid: any; a row without a date never does).
ClientDataSet::RowFilter filtroElenco(const QString& conta, const QDate& depois);
// "Corrigir Datas": every account of every entity dated up to 31 January of the working year
// is dated 1 January of it, at once. Returns the year.
QString corrigeDatas(fb::Database& db);

// ---- Resource sources --------------------------------------------------------------------

// FONCODIGO by its code; only FONCODIGOTCE is written; no row is added or removed.
void configuraFontes(ClientDataSet& ds, fb::Database& db);

// ---- The court's cash account ------------------------------------------------------------

// CADCLI's QUELTCAIXA alone. The client row has no key: the value read is the condition of
// the update, which writes that column and nothing else of the row, and a row changed by
// someone else meanwhile is refused.
void configuraCaixa(ClientDataSet& ds, fb::Database& db);

}  // namespace reparos
