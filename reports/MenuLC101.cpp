/*
 * Holds the LC 101 menu's two rows and turns a click into a Clique. A month is required, the row
 * picks a catalogue report, and that report gets only the month as Tag, with no dates set.
 */
#include "reports/MenuLC101.h"

#include "reports/Catalogo.h"

namespace relatorios {

const std::vector<LinhaLC101>& linhasLC101()
{
    static const std::vector<LinhaLC101> linhas{
        {QStringLiteral("ANEXO I"), QStringLiteral("RCL - Receita Corrente Líquida"), QStringLiteral("rcl")},
        {QStringLiteral("ANEXO II"), QStringLiteral("DTP - Despesa Total com Pessoal"), QStringLiteral("dtp")},
    };
    return linhas;
}

QString mensagemSemMesLC101()
{
    return QStringLiteral("Escolha o Mês de Referência !");
}

Clique clicaLinhaLC101(int linha, int mes)
{
    Clique c;
    // The month is checked before the row, so a click outside the rows without a month is refused
    // rather than ignored.
    if (mes < 1 || mes > 12) {
        c.acao = Clique::Acao::Recusa;
        c.mensagem = mensagemSemMesLC101();
        c.foco = ResultadoPeriodo::Foco::Mes;
        return c;
    }
    const std::vector<LinhaLC101>& linhas = linhasLC101();
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return c;
    std::unique_ptr<Relatorio> r = criaRelatorio(linhas[static_cast<size_t>(linha)].relatorio);
    if (!r) {
        c.acao = Clique::Acao::Recusa;
        c.mensagem = mensagemIndisponivel();
        return c;
    }
    r->Tag = mes;
    c.relatorio = std::move(r);
    c.acao = Clique::Acao::Executa;
    return c;
}

}  // namespace relatorios
