// The court's code lists in the demo's table-definitions folder: the expense elements the
// demo uses, and the lists the program has defaults for.
#include "app/demo/DemoCodeLists.h"

#include "platform/dataset/ClientDataSet.h"
#include "registers/ListasTribunal.h"

#include <map>

namespace demo {

void writeCodeLists(const InstallationLayout& layout, const Municipality& m)
{
    std::map<QString, QString> elements;
    for (const Element& e : m.elements) elements.emplace(e.elemento, e.name);
    ClientDataSet cds(QStringLiteral("cdsXML"));
    cds.setFields({FieldDef::string(QStringLiteral("CODIGO"), 2), FieldDef::string(QStringLiteral("DESCRICAO"), 100)});
    cds.createDataSet();
    for (const auto& [codigo, nome] : elements) {
        cds.append();
        cds.setValue(QStringLiteral("CODIGO"), codigo);
        cds.setValue(QStringLiteral("DESCRICAO"), nome);
        cds.post();
    }
    cds.mergeChangeLog();
    cds.saveToFile(layout.tabdefDir() + listas::kElementoDespesa);
    for (listas::ListaPadrao l : {listas::ListaPadrao::FonteRecurso, listas::ListaPadrao::ReceitaExtra, listas::ListaPadrao::DespesaExtra})
        listas::escreveListaPadrao(l, layout.tabdefDir() + listas::arquivoDaLista(l));
}

}  // namespace demo
