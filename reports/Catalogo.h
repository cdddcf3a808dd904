#pragma once
// The reports the program can run, by name: the annex menu finds the report of a row here and
// mirov-cli the report it was asked for ("mirov-cli relatorio oficio ..."). A new report adds
// one line to the table in Catalogo.cpp.

#include "reports/Relatorio.h"

#include <memory>
#include <vector>

namespace relatorios {

struct EntradaCatalogo {
    QString nome;  // "oficio", "anexo1"
    std::unique_ptr<Relatorio> (*cria)();
};

// Every report, in the table's order.
const std::vector<EntradaCatalogo>& catalogo();

// A new report of that name (letter case does not matter); nothing when there is none.
std::unique_ptr<Relatorio> criaRelatorio(const QString& nome);

}  // namespace relatorios
