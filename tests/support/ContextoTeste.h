#pragma once
// The context of a run for the writer tests, read from the database without the run's
// checks: the working year, the entity's unit code and type, the entities of the unit, the
// commitment number form, the names of the files.
//
//   ContextoGeracao ctx = preparaGeracao(tr, {"02", 1, "/tmp/saida/"});

#include "sagres/ContextoGeracao.h"
#include "sagres/LogErros.h"

#include <QList>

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

// The context of a writer test: preparaGeracao in a transaction of its own, the fixtures'
// court element list and folder of lists (tests/fixtures/tabdef) and 5 April 2016 as the
// day of the run.
ContextoGeracao contextoDeTeste(fb::Database& db, const PedidoGeracao& pedido);

// A row the error log should hold: an error (STATUS "E"), or a notice ("A"). A null
// solution is not compared.
struct ErroEsperado {
    int seq;
    const char* tipo;
    const char* id;
    const char* erro;
    const char* solucao = nullptr;
    bool aviso = false;
};
// The log holds those rows, in that order, and no other (gtest expectations).
void confereErros(const LogErros& log, const QList<ErroEsperado>& esperados);

}  // namespace sagres
