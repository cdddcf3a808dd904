// The annex menu's rows and what a click on one comes to, without the window.
#include "reports/Catalogo.h"
#include "reports/MenuAnexos.h"
#include "reports/MenuLC101.h"
#include "reports/MenuRegionais.h"

#include <gtest/gtest.h>

using namespace relatorios;
using Acao = Clique::Acao;

namespace {

EscolhaPeriodo mes(int m)
{
    return {m, QString(), QString(), 2016};
}

EscolhaPeriodo periodo(const char* de, const char* ate)
{
    return {0, QString::fromUtf8(de), QString::fromUtf8(ate), 2016};
}

const QString kExigeMes = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");

}  // namespace

// Pins the menu's 26 rows by index; clicaLinha takes these same indices, so inserting or moving a
// row shifts every index the click tests below use.
TEST(MenuAnexos, RowsInTheirOrderWithTheirReports)
{
    const std::vector<LinhaAnexo>& l = linhasAnexos();
    ASSERT_EQ(l.size(), 26u);
    EXPECT_EQ(l[0].anexo, QStringLiteral("ANEXO I"));
    EXPECT_EQ(l[0].demonstrativo, QStringLiteral("Balancete Financeiro"));
    EXPECT_EQ(l[7].demonstrativo, QStringLiteral("Comparativo da Receita Orçada com a Arrecadada"));
    EXPECT_EQ(l[18].demonstrativo, QStringLiteral("OFÍCIO DE ENCAMINHAMENTO"));
    EXPECT_EQ(l[18].relatorio, QStringLiteral("oficio"));
    EXPECT_EQ(l[25].anexo, QStringLiteral("ANEXO VI"));
    EXPECT_EQ(l[25].demonstrativo, QStringLiteral("Restos a Pagar Procressados e não Processado Anteriores"));
    int comMes = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        comMes += l[i].exigeMes;
        // Rows 17 and 22 are the only ones without a report name; the click tests expect both to
        // come back as separators.
        EXPECT_EQ(l[i].relatorio.isEmpty(), i == 17 || i == 22) << i;
    }
    EXPECT_EQ(comMes, 11);  // rows 2, 4, 5, 9, 10, 13, 14, 15, 23, 24, 25
    // Row 2 is annex III; the click test further down shows it gets the month's bimester as its
    // Tag.
    EXPECT_TRUE(l[2].porBimestre);

    // Every name the menu uses is a catalogue name or a report still to come; the catalogue
    // holds no report that neither this menu nor the LC 101 or regional menus list.
    const std::vector<LinhaLC101>& lc101 = linhasLC101();
    const std::vector<LinhaRegional>& regionais = linhasRegionais();
    // Only the catalogue side is checked: a menu name with no catalogue entry is allowed, so the
    // menu can list reports still to come.
    for (const EntradaCatalogo& e : catalogo())
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const LinhaAnexo& x) { return x.relatorio == e.nome; }) ||
                    std::any_of(lc101.begin(), lc101.end(), [&](const LinhaLC101& x) { return x.relatorio == e.nome; }) ||
                    std::any_of(regionais.begin(), regionais.end(), [&](const LinhaRegional& x) { return x.relatorio == e.nome; }))
            << e.nome.toStdString();
}

TEST(MenuAnexos, ClickOnTheCoverLetterHandsItThePeriodAndTheMonth)
{
    // Month 1 gives the report a start of 2 January while the edits show 1 January; that January
    // rule is pinned in PeriodoTest.
    const Clique c = clicaLinha(18, mes(1));
    ASSERT_EQ(c.acao, Acao::Executa);
    ASSERT_TRUE(c.relatorio);
    EXPECT_EQ(c.relatorio->formulario(), QStringLiteral("FrmAnexo_Oficio"));
    EXPECT_EQ(c.relatorio->DTAINICIO, QStringLiteral("02.01.2016"));
    EXPECT_EQ(c.relatorio->DTAFIM, QStringLiteral("31.01.2016"));
    // Tag carries the chosen month's number, here 1.
    EXPECT_EQ(c.relatorio->Tag, 1);
    EXPECT_EQ(c.periodo.dtIni, QStringLiteral("01/01/2016"));
    EXPECT_EQ(c.periodo.dtFim, QStringLiteral("31/01/2016"));
}

TEST(MenuAnexos, ClickOutcomes)
{
    struct Caso {
        const char* nome;
        int linha;
        EscolhaPeriodo escolha;
        Acao acao;
        QString mensagem;
        ResultadoPeriodo::Foco foco;
    };
    using F = ResultadoPeriodo::Foco;
    // Each case checks action, message and focus together; after the table, the report pointer is
    // expected to be set only when the action is Executa.
    const Caso casos[] = {
        {"no period at all", 0, mes(-1), Acao::Recusa, QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"), F::DtIni},
        {"a row that needs a month, with a period", 5, periodo("01/03/2016", "31/03/2016"), Acao::Recusa, kExigeMes, F::Mes},
        {"the cover letter needs a month too", 18, periodo("01/03/2016", "31/03/2016"), Acao::Recusa, kExigeMes, F::Mes},
        {"a separator with a month", 17, mes(3), Acao::Separador, QString(), F::Nenhum},
        {"a separator with a period", 22, periodo("01/03/2016", "31/03/2016"), Acao::Separador, QString(), F::Nenhum},
        {"no row", -1, mes(3), Acao::Nada, QString(), F::Nenhum},
        {"past the last row", 26, mes(3), Acao::Nada, QString(), F::Nenhum},
    };
    for (const Caso& c : casos) {
        const Clique r = clicaLinha(c.linha, c.escolha);
        EXPECT_EQ(r.acao, c.acao) << c.nome;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r.foco, c.foco) << c.nome;
        EXPECT_EQ(r.relatorio != nullptr, c.acao == Acao::Executa) << c.nome;
    }
    // Annex III takes the bimester of the month.
    const Clique b = clicaLinha(2, mes(4));
    ASSERT_EQ(b.acao, Acao::Executa);
    EXPECT_EQ(b.relatorio->formulario(), QStringLiteral("FrmAnexo_III"));
    EXPECT_EQ(b.relatorio->Tag, 2);
    // A separator still rewrites the date edits with the month's period.
    const Clique s = clicaLinha(17, mes(2));
    // 2016 is a leap year, so the separator's end edit reads 29/02.
    EXPECT_EQ(s.periodo.dtIni, QStringLiteral("01/02/2016"));
    EXPECT_EQ(s.periodo.dtFim, QStringLiteral("29/02/2016"));
}
