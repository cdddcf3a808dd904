#pragma once
// The report that finds which entity's records disagree with a budget unit the court's
// consistency report names: the commitments of the unit (the restos payable at 1 January of
// the working year on accounts 3211, and the commitments of the year) whose entity carries
// another court code than the unit's, with the entity, the commitment, the power (the unit
// code's first two characters), the unit (its characters 2 to 6), the entity's court code,
// the unit's name and the CPF of the unit's manager.
//
//   report::Document d = relatorio_unidade::gera(dm->Conexao, "02001");   // UnidadeRecusada
//
// The window is registers/ui/FrmRelUnidade.h.

#include "errors/Erros.h"
#include "platform/db/Firebird.h"
#include "platform/report/Layout.h"

#include <QString>

#include <optional>

namespace relatorio_unidade {

// The unit code is empty, or no record of the unit's has an entity: the message says which.
class UnidadeRecusada : public app::Erro {
public:
    using app::Erro::Erro;
};

// The court code of the entity of the unit's first budget line; nothing when no budget line
// of an entity uses the unit.
std::optional<int> codigoDaUnidade(fb::Transaction& tr, const QString& unidade);

// The report's rows (ENTIDADE, EMPENHO, PODER, UNI_ORC, SAGRES, NOME, CPF), ordered by entity
// and commitment. `ano` is the working year.
report::Table empenhos(fb::Transaction& tr, const QString& unidade, int codigo, const QString& ano);

// The layout: landscape Letter, the title and column titles on every page, every other row
// on grey.
report::Report layout();

// The checks, the queries and the laid-out document.
report::Document gera(fb::Database& db, const QString& unidade);

}  // namespace relatorio_unidade
