// The court's code lists in the demo's table-definitions folder: the expense elements the
// demo uses, the budget revenue built from its revenue codes (with their deductions, codes
// beginning with 9), and the lists the program has defaults for.
#include "app/demo/DemoCodeLists.h"

#include "platform/dataset/ClientDataSet.h"
#include "registers/ListasTribunal.h"
#include "sagres/FuncoesTce.h"

#include <map>

namespace demo {

namespace {

// The court's budget-revenue list: every revenue code of the demo without its dots, a code
// no record uses being a synthetic one ("S"), and the deductions under 9.
void writeBudgetRevenue(const InstallationLayout& layout, const Municipality& m)
{
    std::map<QString, std::pair<QString, QString>> rows;  // code -> description, kind
    std::map<QString, bool> used;
    for (const RevenueRecord& r : m.revenue)
        if (!r.extra && r.inflow != Inflow::Deduction) used[r.codre] = true;
    for (const RevenueName& n : m.revenueNames) {
        if (n.codre.startsWith(QStringLiteral("0100.")) || n.codre.startsWith(QStringLiteral("9510."))) continue;
        rows[tce::SoNumeros(n.codre)] = {n.name, used.count(n.codre) ? QStringLiteral("A") : QStringLiteral("S")};
    }
    rows[QStringLiteral("90000000")] = {QStringLiteral("DEDUÇÕES DA RECEITA CORRENTE"), QStringLiteral("S")};
    for (const RevenueRecord& r : m.revenue) {
        if (r.inflow != Inflow::Deduction) continue;
        const RevenueName* n = m.revenueName(r.codre);
        rows[tce::SoNumeros(r.codTce)] = {n ? n->name : r.codre, QStringLiteral("A")};
    }
    ClientDataSet cds(QStringLiteral("cdsXML"));
    cds.setFields({FieldDef::string(QStringLiteral("CODIGO"), 20), FieldDef::string(QStringLiteral("DESCRICAO"), 150),
                   FieldDef::string(QStringLiteral("TIPO"), 1)});
    cds.createDataSet();
    for (const auto& [codigo, linha] : rows) {
        cds.append();
        cds.setValue(QStringLiteral("CODIGO"), codigo);
        cds.setValue(QStringLiteral("DESCRICAO"), linha.first);
        cds.setValue(QStringLiteral("TIPO"), linha.second);
        cds.post();
    }
    cds.mergeChangeLog();
    cds.saveToFile(layout.tabdefDir() + listas::kReceitaOrcamentaria);
}

}  // namespace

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
    writeBudgetRevenue(layout, m);
}

}  // namespace demo
