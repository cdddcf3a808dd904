// The court's code lists in the demo's table-definitions folder: the expense elements the
// demo uses and their sub-elements, the budget revenue built from its revenue codes (with
// their deductions, codes beginning with 9), and the lists the program has defaults for.
#include "app/demo/DemoCodeLists.h"

#include "platform/dataset/ClientDataSet.h"
#include "base/ListasTribunal.h"
#include "base/FuncoesTce.h"

#include <map>
#include <set>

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

    // The sub-elements as the commitments' file looks them up: the element as a whole
    // number ("4" for 04) and the sub-element in three digits; and for every element the
    // "999" the look-up falls back on (the restos' whole-number sub-element never matches
    // "001"), keyed by the element as the commitments carry it.
    ClientDataSet sub(QStringLiteral("cdsSUB"));
    sub.setFields({FieldDef::string(QStringLiteral("ELEMENTO"), 2), FieldDef::string(QStringLiteral("SUB"), 3),
                   FieldDef::string(QStringLiteral("DESCRICAO"), 100)});
    sub.createDataSet();
    std::set<std::pair<QString, QString>> pares;
    const auto linha = [&](const QString& elemento, const QString& codigo, const QString& nome) {
        if (!pares.emplace(elemento, codigo).second) return;
        sub.append();
        sub.setValue(QStringLiteral("ELEMENTO"), elemento);
        sub.setValue(QStringLiteral("SUB"), codigo);
        sub.setValue(QStringLiteral("DESCRICAO"), nome);
        sub.post();
    };
    for (const Element& e : m.elements) {
        for (const auto& [desdobro, nome] : e.subElements) linha(QString::number(e.elemento.toInt()), u'0' + desdobro, nome);
        linha(e.elemento, QStringLiteral("999"), e.name);
    }
    sub.mergeChangeLog();
    sub.saveToFile(layout.tabdefDir() + listas::kSubelementoDespesa);
    for (listas::ListaPadrao l : {listas::ListaPadrao::FonteRecurso, listas::ListaPadrao::ReceitaExtra, listas::ListaPadrao::DespesaExtra})
        listas::escreveListaPadrao(l, layout.tabdefDir() + listas::arquivoDaLista(l));
    writeBudgetRevenue(layout, m);
}

}  // namespace demo
