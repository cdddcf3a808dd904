#pragma once
// A budget-revenue list as the court publishes it, for the tests of the pickers and the
// relationship windows: codes, descriptions and the kind of each row ("S" synthetic).

#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"

#include <initializer_list>

struct LinhaLista {
    const char* codigo;
    const char* descricao;
    const char* tipo;
};

// Writes MIROV_RECEITAORC_2014.XML into the folder (ending with "/").
inline void escreveReceitaOrcamentaria(const QString& pasta, std::initializer_list<LinhaLista> linhas)
{
    ClientDataSet cds;
    cds.setFields({FieldDef::string("CODIGO", 20), FieldDef::string("DESCRICAO", 120), FieldDef::string("TIPO", 1)});
    cds.createDataSet();
    for (const LinhaLista& l : linhas) {
        cds.append();
        cds.setValue("CODIGO", QString::fromUtf8(l.codigo));
        cds.setValue("DESCRICAO", QString::fromUtf8(l.descricao));
        cds.setValue("TIPO", QString::fromUtf8(l.tipo));
        cds.post();
    }
    cds.mergeChangeLog();
    cds.saveToFile(pasta + listas::kReceitaOrcamentaria);
}
