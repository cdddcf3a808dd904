#pragma once
// The context of a run for the writer tests, read from the database without the run's
// checks: the working year, the entity's unit code and type, the entities of the unit, the
// commitment number form, the names of the files.
//
//   ContextoGeracao ctx = preparaGeracao(tr, {"02", 1, "/tmp/saida/"});

#include "sagres/ContextoGeracao.h"

#include <optional>

namespace sagres {

// What a writer test asks for.
struct PedidoGeracao {
    QString mes;                     // "01" to "13"
    int empresa = 0;
    QString pasta;                   // an existing folder
    bool somentePrefeitura = false;  // "Exportar Somente Dados da Prefeitura"
    std::optional<bool> chINICIAL;   // the month's default when not given
    std::optional<bool> chElenco;
};

// The context of a run read from the database: the working year (CADCLI.MEXER), the
// entity's unit code and type, the entities of the unit (a city hall or pension fund run
// covers every entity with its unit code unless only the city hall is asked for) and the
// commitment number form. app::Erro with the message for the user when the folder does not
// exist, the entity is unknown, has no unit code or no type.
ContextoGeracao preparaGeracao(fb::Transaction& tr, const PedidoGeracao& pedido);

}  // namespace sagres
