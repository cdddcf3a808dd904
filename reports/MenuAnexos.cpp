/*
 * Builds the annex menu's fixed rows and turns a click on a row, together with the chosen period,
 * into a Clique. The Clique says whether to refuse, mark a separator or run the row's report.
 * linhasAnexos holds the rows, built once. clicaLinha reads them, gets the row's report from the
 * catalogue and fills in its dates and Tag. The period is computed before anything else, so every
 * outcome carries it.
 */
#include "reports/MenuAnexos.h"

#include "reports/Catalogo.h"

namespace relatorios {

namespace {

// Captions carry accented letters, hence the UTF-8 conversion. porBimestre is left false here.
LinhaAnexo linha(const char* anexo, const char* demonstrativo, const char* relatorio, bool exigeMes = false)
{
    return {QString::fromUtf8(anexo), QString::fromUtf8(demonstrativo), QString::fromUtf8(relatorio), exigeMes};
}

// The empty report name is what makes clicaLinha treat the row as a separator.
LinhaAnexo separador(const char* demonstrativo = "...")
{
    return {QStringLiteral("..."), QString::fromUtf8(demonstrativo), QString(), false};
}

constexpr bool kMes = true;

}  // namespace

const std::vector<LinhaAnexo>& linhasAnexos()
{
    static const std::vector<LinhaAnexo> linhas = [] {
        // The oficio row shows "..." in the annex column like a separator, but its report name
        // makes it a runnable row, at index 18.
        std::vector<LinhaAnexo> l{
            linha("ANEXO I", "Balancete Financeiro", "anexo1"),
            linha("ANEXO II", "Balancete da Receita", "anexo2"),
            linha("ANEXO III", "Balancete de Metas de Arrecadação", "anexo3", kMes),
            linha("ANEXO IV", "Balancete Extra-Orçamentário", "anexo4"),
            linha("ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica", "anexo5", kMes),
            linha("ANEXO VI", "Balancete da Despesa", "anexo6", kMes),
            linha("ANEXO VII", "Razão de Banco/Caixa", "anexo7"),
            linha("ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada", "anexo8"),
            linha("ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", "anexo9"),
            linha("ANEXO X", "Suplementações e Reduções Orçamentárias", "anexo10", kMes),
            linha("ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", "anexo11", kMes),
            linha("ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", "anexo12"),
            linha("ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", "anexo13"),
            linha("ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", "anexo14", kMes),
            linha("ANEXO XV", "Quadro de Detalhamento por Conta Bancária", "anexo15", kMes),
            linha("ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", "anexo16", kMes),
            linha("ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária", "anexo17"),
            separador(),
            {QStringLiteral("..."), QStringLiteral("OFÍCIO DE ENCAMINHAMENTO"), QStringLiteral("oficio"), false},
            linha("Fundo Previdência", "Execução Orçamentária", "funprev1"),
            linha("Fundo Previdência", "Acompanhamento Contábil", "funprev2"),
            linha("Extrato Bancário", "Extrato de Conta Corrente", "extrato"),
            separador(),
            linha("ANEXO V-A", "Restos a Pagar Processado e não Processado", "tc5a", kMes),
            linha("ANEXO V-B", "Restos a Pagar Processado e não Processados do RPPS", "tc5b", kMes),
            linha("ANEXO VI", "Restos a Pagar Procressados e não Processado Anteriores", "tc6", kMes),
        };
        // Index 2 is ANEXO III; its report gets the chosen month's bimester as Tag instead of the
        // month.
        l[2].porBimestre = true;
        return l;
    }();
    return linhas;
}

QString mensagemIndisponivel()
{
    return QStringLiteral("Este relatório ainda não está disponível nesta versão.");
}

Clique clicaLinha(int indice, const EscolhaPeriodo& escolha)
{
    Clique c;
    c.periodo = calculaPeriodo(escolha);
    const std::vector<LinhaAnexo>& todas = linhasAnexos();
    // Bounds and the separator's empty name are checked here because this branch runs before the
    // checks below.
    if (indice >= 0 && indice < static_cast<int>(todas.size()) && !todas[static_cast<size_t>(indice)].relatorio.isEmpty()) {
        // A report that takes the period as typed gets the date edits as they show, whatever
        // the menu would say of them: its dialog asks for what is missing.
        std::unique_ptr<Relatorio> r = criaRelatorio(todas[static_cast<size_t>(indice)].relatorio);
        // Reports that take the typed period skip both the period refusal and the month check.
        // Otherwise this object is dropped and a new one is created further down.
        if (r && r->tomaPeriodoDigitado()) {
            const PeriodoDigitado p = periodoDigitado(escolha);
            r->DTAINICIO = p.inicial;
            r->DTAFIM = p.final;
            r->Tag = escolha.mes;
            c.relatorio = std::move(r);
            c.acao = Clique::Acao::Executa;
            return c;
        }
    }
    if (!c.periodo.aceito()) {
        c.acao = Clique::Acao::Recusa;
        c.mensagem = c.periodo.mensagem;
        c.foco = c.periodo.foco;
        return c;
    }
    const std::vector<LinhaAnexo>& linhas = linhasAnexos();
    // Out of range keeps the default Nada, with only the period filled in.
    if (indice < 0 || indice >= static_cast<int>(linhas.size())) return c;  // no row: nothing at all
    const LinhaAnexo& l = linhas[static_cast<size_t>(indice)];
    if (l.relatorio.isEmpty()) {
        c.acao = Clique::Acao::Separador;
        return c;
    }

    const bool comMes = escolha.mes >= 1 && escolha.mes <= 12;
    std::unique_ptr<Relatorio> r = criaRelatorio(l.relatorio);
    // The month message comes before the unavailable one: a row that needs a month, clicked
    // without one, asks for the month even if its report is missing. For example, row 2 with mes 0
    // is refused with the focus on the month.
    if (!comMes && (l.exigeMes || (r && r->exigeMes()))) {
        c.acao = Clique::Acao::Recusa;
        c.mensagem = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");
        c.foco = ResultadoPeriodo::Foco::Mes;
        return c;
    }
    if (!r) {
        c.acao = Clique::Acao::Recusa;
        c.mensagem = mensagemIndisponivel();
        return c;
    }
    r->DTAINICIO = c.periodo.inicial;
    r->DTAFIM = c.periodo.final;
    // Dates come from the computed period; Tag is the month, or its bimester on row 2.
    r->Tag = l.porBimestre ? bimestre(escolha.mes) : escolha.mes;
    c.relatorio = std::move(r);
    c.acao = Clique::Acao::Executa;
    return c;
}

}  // namespace relatorios
