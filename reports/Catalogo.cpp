/*
 * Maps each report's name to a function that builds a new report of that type, and finds a report
 * by name. catalogo() owns the single table, built on its first call and kept for the program's
 * life. criaRelatorio scans that table in order and calls the matching entry's builder, so each
 * call returns a new, separately owned object.
 */
#include "reports/Catalogo.h"

#include "reports/Oficio.h"
#include "reports/anexos/AnexoI.h"
#include "reports/anexos/AnexosDespesa.h"
#include "reports/anexos/AnexosListagem.h"
#include "reports/anexos/AnexosReceita.h"
#include "reports/anexos/AnexosTesouraria.h"
#include "reports/anexos/Extrato.h"
#include "reports/anexos/FunPrev.h"
#include "reports/anexos/RestosAPagar.h"
#include "reports/lc101/ImpAnexo10.h"
#include "reports/lc101/ImpAnexo3.h"
#include "reports/regionais/ProcessoLicitatorio.h"
#include "reports/regionais/Tabelas.h"

namespace relatorios {

namespace {

// One instantiation per report type, so every table entry holds a plain function pointer with the
// same signature whatever type it builds.
template <typename R>
std::unique_ptr<Relatorio> novo()
{
    return std::make_unique<R>();
}

}  // namespace

const std::vector<EntradaCatalogo>& catalogo()
{
    // Thirty entries with distinct names. Lookup ignores case, so two names that differed only in
    // letter case would leave the later one unreachable.
    static const std::vector<EntradaCatalogo> tabela{
        {QStringLiteral("anexo1"), &novo<AnexoI>},
        {QStringLiteral("anexo2"), &novo<AnexoII>},
        {QStringLiteral("anexo3"), &novo<AnexoIII>},
        {QStringLiteral("anexo4"), &novo<AnexoIV>},
        {QStringLiteral("anexo5"), &novo<AnexoV>},
        {QStringLiteral("anexo6"), &novo<AnexoVI>},
        {QStringLiteral("anexo7"), &novo<AnexoVII>},
        {QStringLiteral("anexo8"), &novo<AnexoVIII>},
        {QStringLiteral("anexo9"), &novo<AnexoIX>},
        {QStringLiteral("anexo10"), &novo<AnexoX>},
        {QStringLiteral("anexo11"), &novo<AnexoXI>},
        {QStringLiteral("anexo12"), &novo<AnexoXII>},
        {QStringLiteral("anexo13"), &novo<AnexoXIII>},
        {QStringLiteral("anexo14"), &novo<AnexoXIV>},
        {QStringLiteral("anexo15"), &novo<AnexoXV>},
        {QStringLiteral("anexo16"), &novo<AnexoXVI>},
        {QStringLiteral("anexo17"), &novo<AnexoXVII>},
        {QStringLiteral("oficio"), &novo<Oficio>},
        {QStringLiteral("funprev1"), &novo<FunPrevI>},
        {QStringLiteral("funprev2"), &novo<FunPrevII>},
        {QStringLiteral("extrato"), &novo<Extrato>},
        {QStringLiteral("rcl"), &novo<ImpAnexo3>},
        {QStringLiteral("dtp"), &novo<ImpAnexo10>},
        {QStringLiteral("tc5a"), &novo<AnexoTC5A>},
        {QStringLiteral("tc5b"), &novo<AnexoTC5B>},
        {QStringLiteral("tc6"), &novo<AnexoTC6>},
        {QStringLiteral("tabela1"), &novo<Tabela_I>},
        {QStringLiteral("tabela2"), &novo<Tabela_II>},
        {QStringLiteral("tabela3"), &novo<Tabela_III>},
        {QStringLiteral("anexoextra"), &novo<AnexoExtra>},
    };
    return tabela;
}

std::unique_ptr<Relatorio> criaRelatorio(const QString& nome)
{
    // Linear scan where the first match wins: "OFICIO" and "Oficio" both find the "oficio" entry.
    // An empty or unknown name falls through to nullptr.
    for (const EntradaCatalogo& e : catalogo())
        if (e.nome.compare(nome, Qt::CaseInsensitive) == 0) return e.cria();
    return nullptr;
}

}  // namespace relatorios
