// The rules of the payables annexes and of the regional menu that need no database: where a
// payable is classified, the court's source names, Table I's address and procurement
// columns, the monthly annex's conditions and period, and the menu's month rules.
#include "reports/MenuRegionais.h"
#include "reports/anexos/RestosAPagar.h"
#include "reports/regionais/Tabelas.h"

#include <gtest/gtest.h>

using namespace relatorios;

TEST(RestosAPagar, ClassifiesByFunctionLinkAndRecord)
{
    const QString ent = QStringLiteral("PREFEITURA");
    struct Caso {
        const char *funcao, *vinculo, *ficha;
        int ordem, orderRecur;
        const char* tipoRecur;
    };
    // Each case maps function, link and record to ORDEM, ORDER_RECUR and TIPO_RECUR. Function 10
    // gives ORDEM 1 with the entity in the name: link U gives linked resources (2), and R or an
    // empty link gives own resources (1). Under 12, link U with FO gives Fundeb 40% (2), with FM
    // Fundeb 60% (3), and with no record other linked resources (4). Function 04 gives ORDEM 3,
    // and link O with FM is still Fundeb 60%.
    const Caso casos[] = {
        {"10", "R", "", 1, 1, "PREFEITURA - Recursos próprios"},
        {"10", "", "FO", 1, 1, "PREFEITURA - Recursos próprios"},
        {"10", "U", "", 1, 2, "PREFEITURA - Recursos vinculados (SUS, Convênios, etc.)"},
        {"10", "U", "FO", 1, 2, "PREFEITURA - Recursos vinculados (SUS, Convênios, etc.)"},
        {"12", "U", "FO", 2, 2, "Fundeb 40%"},
        {"12", "U", "FM", 2, 3, "Fundeb 60%"},
        {"12", "R", "FO", 2, 1, "Recursos Próprios"},
        {"12", "", "FM", 2, 1, "Recursos Próprios"},
        {"12", "U", "", 2, 4, "Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)"},
        {"04", "U", "OU", 3, 4, "Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)"},
        {"04", "O", "FM", 3, 3, "Fundeb 60%"},
        {"04", "R", "", 3, 1, "Recursos Próprios"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + "/" + c.vinculo + "/" + c.ficha);
        // Inputs are Latin-1 literals, while TIPO_RECUR is compared from UTF-8 because the names
        // carry accents.
        const ClasseRestos k = classificaRestos(QString::fromLatin1(c.funcao), QString::fromLatin1(c.vinculo), QString::fromLatin1(c.ficha), ent);
        EXPECT_EQ(k.ORDEM, c.ordem);
        EXPECT_EQ(k.ORDER_RECUR, c.orderRecur);
        EXPECT_EQ(k.TIPO_RECUR, QString::fromUtf8(c.tipoRecur));
    }
}

TEST(RestosAPagar, SourceNamesFundOrderAndCutOff)
{
    EXPECT_EQ(nomeFonteTce(QStringLiteral("13")), QStringLiteral("Recursos Ordinários – (Não vinculados)"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("05")), QStringLiteral("Recursos do FUNDEB - Magistério"));
    // An empty code, blanks and "99" all give "Outras Fontes", but "07" gives an empty name.
    EXPECT_EQ(nomeFonteTce(QString()), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("  ")), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("99")), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(nomeFonteTce(QStringLiteral("07")), QString());
    // Fund type 4 sorts first (1); types 1 and 8 both give 2.
    EXPECT_EQ(ordemFundo(4), 1);
    EXPECT_EQ(ordemFundo(1), 2);
    EXPECT_EQ(ordemFundo(8), 2);
    // The cut-off is the month's last day in the given year, so 2016's February ends on the 29th.
    // Month 0 or an empty year gives an invalid date.
    EXPECT_EQ(dataDeCorte(12, QStringLiteral("2016")), QDate(2016, 12, 31));
    EXPECT_EQ(dataDeCorte(2, QStringLiteral("2016")), QDate(2016, 2, 29));
    EXPECT_FALSE(dataDeCorte(0, QStringLiteral("2016")).isValid());
    EXPECT_FALSE(dataDeCorte(3, QStringLiteral("")).isValid());
}

TEST(TabelasRegionais, AddressOverTheSixteenCombinations)
{
    const QString compl_ = QStringLiteral("SALA 2"), cid = QStringLiteral("RECIFE"), uf = QStringLiteral("PE"), cep = QStringLiteral("50000-000");
    // Each bit of m turns on one part: 1 the complement, 2 the city, 4 the state, 8 the CEP. Every
    // combination is tried with and without a street; m = 6, for example, expects " - RECIFE/PE".
    for (int m = 0; m < 16; ++m) {
        const QString c = m & 1 ? compl_ : QString(), ci = m & 2 ? cid : QString(), u = m & 4 ? uf : QString(), ce = m & 8 ? cep : QString();
        QString esperado;
        if (m & 1) esperado += QStringLiteral(" - SALA 2");
        if (m & 2) esperado += QStringLiteral(" - RECIFE");
        if (m & 4) esperado += QStringLiteral("/PE");
        if (m & 8) esperado += QStringLiteral(" - 50000-000");
        EXPECT_EQ(cpEndereco(QString(), c, ci, u, ce), esperado) << m;
        EXPECT_EQ(cpEndereco(QStringLiteral("RUA A, 10"), c, ci, u, ce), QStringLiteral("RUA A, 10") + esperado) << m;
    }
    // Street and complement are trimmed, and a blank complement adds nothing.
    EXPECT_EQ(cpEndereco(QStringLiteral(" RUA A "), QStringLiteral("  "), QString(), QString(), QString()), QStringLiteral("RUA A"));
    // DISPENSA gives "não há" with or without a number; other kinds join kind and number with a
    // space.
    EXPECT_EQ(cpLicitacao(QStringLiteral("DISPENSA"), QStringLiteral("12/2016")), QStringLiteral("não há"));
    EXPECT_EQ(cpLicitacao(QStringLiteral("DISPENSA"), QString()), QStringLiteral("não há"));
    EXPECT_EQ(cpLicitacao(QStringLiteral("PREGÃO"), QStringLiteral("001/2016")), QStringLiteral("PREGÃO 001/2016"));
    // The month is zero-padded to two digits before the year.
    EXPECT_EQ(mesRefRegional(3, QStringLiteral("2016")), QStringLiteral("03/2016"));
    EXPECT_EQ(mesRefRegional(12, QStringLiteral("2016")), QStringLiteral("12/2016"));
}

TEST(TabelasRegionais, AnnexConditionsAndPeriod)
{
    // Each kind is an SQL fragment on DESDIS. Extra and Restos both need EXTRA = 'S' and differ
    // only by whether BALCO starts with 3211.
    EXPECT_EQ(condicaoTipoEmpenhos(TipoEmpenhos::Orcamentarios), QStringLiteral("DESDIS.EXTRA = 'N'"));
    EXPECT_EQ(condicaoTipoEmpenhos(TipoEmpenhos::Extra), QStringLiteral("DESDIS.EXTRA = 'S' AND DESDIS.BALCO NOT LIKE '3211%'"));
    EXPECT_EQ(condicaoTipoEmpenhos(TipoEmpenhos::Restos), QStringLiteral("DESDIS.EXTRA = 'S' AND DESDIS.BALCO LIKE '3211%'"));
    // January starts on the 2nd; February and December start on the 1st. Each month ends on its
    // last day, the 29th for February 2016.
    EXPECT_EQ(periodoAnexoExtra(1, 2016), std::make_pair(QDate(2016, 1, 2), QDate(2016, 1, 31)));
    EXPECT_EQ(periodoAnexoExtra(2, 2016), std::make_pair(QDate(2016, 2, 1), QDate(2016, 2, 29)));
    EXPECT_EQ(periodoAnexoExtra(12, 2016), std::make_pair(QDate(2016, 12, 1), QDate(2016, 12, 31)));

    AnexoExtra a;
    a.defineOpcao(QStringLiteral("tipo"), QStringLiteral("Restos"));
    EXPECT_EQ(a.tipo, TipoEmpenhos::Restos);
    a.defineOpcao(QStringLiteral("tipo"), QStringLiteral("extra"));
    EXPECT_EQ(a.tipo, TipoEmpenhos::Extra);
    a.defineOpcao(QStringLiteral("tipo"), QStringLiteral("Orçamentários"));
    EXPECT_EQ(a.tipo, TipoEmpenhos::Orcamentarios);
    EXPECT_THROW(a.defineOpcao(QStringLiteral("tipo"), QStringLiteral("todos")), RelatorioRecusado);
}

TEST(MenuRegionais, RowsAndMonthRules)
{
    const std::vector<LinhaRegional>& l = linhasRegionais();
    // The menu has seven rows; anexo and demonstrativo are checked row by row, row 3's anexo
    // included with its trailing space.
    ASSERT_EQ(l.size(), 7u);
    const char* anexos[] = {"TABELA I", "TABELA II", "TABELA III", "ANEXO ", "ANUAIS", "ANUAIS II", "ANUAIS III"};
    const char* demonstrativos[] = {"Informações Gerais", "Relatório de Empenhos", "Processo Licitatório", "Empenhos/Liquidações/Pagamentos",
                                    "Empenhos/Liquidações/Pagamentos", "Relação da Receita", "Relação da Despesa"};
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].anexo, QString::fromUtf8(anexos[i]));
        EXPECT_EQ(l[i].demonstrativo, QString::fromUtf8(demonstrativos[i]));
    }

    // Rows 0 to 3 need a month: -1 and 0 are refused with the same message, while 12 returns a
    // report whose Tag is 12 and which requires a month.
    for (int linha = 0; linha < 4; ++linha) {
        SCOPED_TRACE(linha);
        for (int semMes : {-1, 0}) {
            const CliqueRegional c = clicaLinhaRegional(linha, semMes);
            EXPECT_EQ(c.acao, CliqueRegional::Acao::Recusa);
            EXPECT_EQ(c.mensagem, QStringLiteral("Escolha o Mês de Referência !"));
        }
        const CliqueRegional c = clicaLinhaRegional(linha, 12);
        ASSERT_EQ(c.acao, CliqueRegional::Acao::Executa);
        EXPECT_EQ(c.relatorio->Tag, 12);
        EXPECT_TRUE(c.relatorio->exigeMes());
    }
    // Rows 4 to 6 open their window whatever the month, -1 included.
    const char* janelas[] = {"TFRMANEXO_ANUAIS", "TFRMANEXO_ANUAIS_II", "TFRMANEXO_ANUAIS_III"};
    for (int linha = 4; linha < 7; ++linha)
        for (int mes : {-1, 0, 5}) {
            const CliqueRegional c = clicaLinhaRegional(linha, mes);
            EXPECT_EQ(c.acao, CliqueRegional::Acao::Janela);
            EXPECT_EQ(c.janela, QString::fromLatin1(janelas[linha - 4]));
        }
    // Rows outside 0 to 6, such as 7 and -1, do nothing.
    EXPECT_EQ(clicaLinhaRegional(7, 3).acao, CliqueRegional::Acao::Nada);
    EXPECT_EQ(clicaLinhaRegional(-1, 3).acao, CliqueRegional::Acao::Nada);
}
