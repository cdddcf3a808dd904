/*
 * Holds the regional menu's rows and turns a click into a CliqueRegional. A row names either a
 * registered window, which opens as is, or a catalogue report, which needs a month and receives it
 * as Tag.
 */
#include "reports/MenuRegionais.h"

#include "reports/Catalogo.h"
#include "reports/MenuAnexos.h"

namespace relatorios {

const std::vector<LinhaRegional>& linhasRegionais()
{
    static const std::vector<LinhaRegional> linhas{
        {QStringLiteral("TABELA I"), QStringLiteral("Informações Gerais"), QStringLiteral("tabela1"), {}},
        {QStringLiteral("TABELA II"), QStringLiteral("Relatório de Empenhos"), QStringLiteral("tabela2"), {}},
        {QStringLiteral("TABELA III"), QStringLiteral("Processo Licitatório"), QStringLiteral("tabela3"), {}},
        {QStringLiteral("ANEXO "), QStringLiteral("Empenhos/Liquidações/Pagamentos"), QStringLiteral("anexoextra"), {}},
        {QStringLiteral("ANUAIS"), QStringLiteral("Empenhos/Liquidações/Pagamentos"), {}, QStringLiteral("TFRMANEXO_ANUAIS")},
        {QStringLiteral("ANUAIS II"), QStringLiteral("Relação da Receita"), {}, QStringLiteral("TFRMANEXO_ANUAIS_II")},
        {QStringLiteral("ANUAIS III"), QStringLiteral("Relação da Despesa"), {}, QStringLiteral("TFRMANEXO_ANUAIS_III")},
    };
    return linhas;
}

QString mensagemSemMesRegional()
{
    return QStringLiteral("Escolha o Mês de Referência !");
}

CliqueRegional clicaLinhaRegional(int linha, int mes)
{
    CliqueRegional c;
    const std::vector<LinhaRegional>& linhas = linhasRegionais();
    // Unlike the LC 101 menu, the row is checked first: a click outside the rows gives Nada even
    // without a month.
    if (linha < 0 || linha >= static_cast<int>(linhas.size())) return c;
    const LinhaRegional& l = linhas[static_cast<size_t>(linha)];
    // A non-empty janela decides the row before any month check; these rows carry no report name.
    if (!l.janela.isEmpty()) {  // the annual relations need no month
        c.acao = CliqueRegional::Acao::Janela;
        c.janela = l.janela;
        return c;
    }
    if (mes < 1 || mes > 12) {
        c.acao = CliqueRegional::Acao::Recusa;
        c.mensagem = mensagemSemMesRegional();
        return c;
    }
    // The report goes straight into the result; if none is created, the null pointer stays and the
    // action becomes Recusa.
    c.relatorio = criaRelatorio(l.relatorio);
    if (!c.relatorio) {
        c.acao = CliqueRegional::Acao::Recusa;
        c.mensagem = mensagemIndisponivel();
        return c;
    }
    c.relatorio->Tag = mes;
    c.acao = CliqueRegional::Acao::Executa;
    return c;
}

}  // namespace relatorios
