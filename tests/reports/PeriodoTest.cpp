// The report period of the report menus: month or typed period, the January start, the
// refusals; leaving the first date; bimesters; the header's caption forms.
#include "reports/Periodo.h"

#include <gtest/gtest.h>

using namespace relatorios;
using Foco = ResultadoPeriodo::Foco;

// Each case gives the edits' texts (dd/MM/yyyy) and the report period (dd.MM.yyyy); the report
// start differs from the edit only when the start falls in January, where it becomes the 2nd.
TEST(Periodo, MonthOrTypedPeriodGivesTheEditsAndTheReportPeriod)
{
    struct Caso {
        const char* nome;
        EscolhaPeriodo escolha;
        const char *dtIni, *dtFim, *inicial, *final;
    };
    const Caso casos[] = {
        {"January by month", {1, "", "", 2016}, "01/01/2016", "31/01/2016", "02.01.2016", "31.01.2016"},
        {"February of a leap year", {2, "", "", 2016}, "01/02/2016", "29/02/2016", "01.02.2016", "29.02.2016"},
        {"February of a common year", {2, "", "", 2015}, "01/02/2015", "28/02/2015", "01.02.2015", "28.02.2015"},
        {"December", {12, "", "", 2016}, "01/12/2016", "31/12/2016", "01.12.2016", "31.12.2016"},
        {"the month wins over a typed period", {3, "05/01/2016", "10/01/2016", 2016}, "01/03/2016", "31/03/2016", "01.03.2016",
         "31.03.2016"},
        {"a period outside January", {0, "05/03/2016", "31/03/2016", 2016}, "05/03/2016", "31/03/2016", "05.03.2016", "31.03.2016"},
        {"a period starting on 1 January", {0, "01/01/2016", "31/03/2016", 2016}, "01/01/2016", "31/03/2016", "02.01.2016",
         "31.03.2016"},
        {"a period starting later in January", {0, "15/01/2016", "20/03/2016", 2016}, "15/01/2016", "20/03/2016", "02.01.2016",
         "20.03.2016"},
        {"a combo never touched", {-1, "05/03/2016", "06/03/2016", 2016}, "05/03/2016", "06/03/2016", "05.03.2016", "06.03.2016"},
        {"one day", {0, "31/03/2016", "31/03/2016", 2016}, "31/03/2016", "31/03/2016", "31.03.2016", "31.03.2016"},
        // A period with a day in the working year runs as typed, also across its ends; only a
        // start in January becomes the 2nd, whatever its year.
        {"straddling the start of the year", {0, "15/12/2015", "15/01/2016", 2016}, "15/12/2015", "15/01/2016", "15.12.2015", "15.01.2016"},
        {"straddling the end of the year", {0, "15/12/2016", "15/01/2017", 2016}, "15/12/2016", "15/01/2017", "15.12.2016", "15.01.2017"},
        {"from January of the year before", {0, "10/01/2015", "31/03/2016", 2016}, "10/01/2015", "31/03/2016", "02.01.2015", "31.03.2016"},
        {"its last day and the next", {0, "31/12/2016", "01/01/2017", 2016}, "31/12/2016", "01/01/2017", "31.12.2016", "01.01.2017"},
    };
    // ASSERT stops at a refused case, since its empty dates would only add noise to the checks
    // after it.
    for (const Caso& c : casos) {
        const ResultadoPeriodo r = calculaPeriodo(c.escolha);
        ASSERT_TRUE(r.aceito()) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(r.dtIni, c.dtIni) << c.nome;
        EXPECT_EQ(r.dtFim, c.dtFim) << c.nome;
        EXPECT_EQ(r.inicial, c.inicial) << c.nome;
        EXPECT_EQ(r.final, c.final) << c.nome;
    }
}

// A refusal carries a message and the edit to focus, and leaves the report's start and end empty.
TEST(Periodo, RefusesWhatCannotMakeAPeriod)
{
    const QString vazio = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
    const QString invertido = QStringLiteral("A Data Inicial do Período é Maior que a Data Final!");
    struct Caso {
        const char* nome;
        EscolhaPeriodo escolha;
        QString mensagem;
        Foco foco;
    };
    const Caso casos[] = {
        {"nothing chosen", {-1, "", "", 2016}, vazio, Foco::DtIni},
        {"blank month, empty edits", {0, "00/00/0000", "00/00/0000", 2016}, vazio, Foco::DtIni},
        {"only the start", {0, "01/03/2016", "  /  /    ", 2016}, vazio, Foco::DtFim},
        {"only the end", {0, "", "31/03/2016", 2016}, vazio, Foco::DtIni},
        {"a day that does not exist", {0, "31/02/2016", "31/03/2016", 2016}, QStringLiteral("Data Inválida! (31/02/2016)"), Foco::DtIni},
        {"an end that does not exist", {0, "01/03/2016", "32/03/2016", 2016}, QStringLiteral("Data Inválida! (32/03/2016)"), Foco::DtFim},
        {"start after end", {0, "31/03/2016", "01/03/2016", 2016}, invertido, Foco::DtIni},
        {"1 January alone becomes the 2nd, after the end", {0, "01/01/2016", "01/01/2016", 2016}, invertido, Foco::DtIni},
        {"a period of the year before", {0, "01/03/2015", "31/03/2015", 2016},
         QStringLiteral("O Período de 01/03/2015 a 31/03/2015 está fora do Exercício de 2016!\rInforme datas de 2016: a base de dados "
                        "aberta é a do exercício de 2016."),
         Foco::DtIni},
        {"a period of the year after", {0, "01/01/2017", "31/01/2017", 2016},
         QStringLiteral("O Período de 01/01/2017 a 31/01/2017 está fora do Exercício de 2016!\rInforme datas de 2016: a base de dados "
                        "aberta é a do exercício de 2016."),
         Foco::DtIni},
        {"ending on the last day of the year before", {0, "02/02/2015", "31/12/2015", 2016},
         QStringLiteral("O Período de 02/02/2015 a 31/12/2015 está fora do Exercício de 2016!\rInforme datas de 2016: a base de dados "
                        "aberta é a do exercício de 2016."),
         Foco::DtIni},
        {"start after end across years", {0, "15/01/2016", "15/12/2015", 2016}, invertido, Foco::DtIni},
    };
    for (const Caso& c : casos) {
        const ResultadoPeriodo r = calculaPeriodo(c.escolha);
        EXPECT_FALSE(r.aceito()) << c.nome;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.nome;
        EXPECT_EQ(r.foco, c.foco) << c.nome;
        EXPECT_TRUE(r.inicial.isEmpty() && r.final.isEmpty()) << c.nome;
    }
}

TEST(Periodo, LeavingTheStartFillsTheEndOfItsMonthInTheWorkingYear)
{
    // The end takes the start's month but the working year: 10/02/2015 with year 2016 gives
    // 29/02/2016, a leap February.
    EXPECT_EQ(fimDoMes(QStringLiteral("05/03/2016"), 2016), QStringLiteral("31/03/2016"));
    EXPECT_EQ(fimDoMes(QStringLiteral("10/02/2015"), 2016), QStringLiteral("29/02/2016"));  // the working year's February
    EXPECT_EQ(fimDoMes(QStringLiteral("10/02/2016"), 2015), QStringLiteral("28/02/2015"));
    // Blank or empty text, or a month 13, gives no end at all.
    EXPECT_EQ(fimDoMes(QStringLiteral("  /  /    "), 2016), std::nullopt);
    EXPECT_EQ(fimDoMes(QString(), 2016), std::nullopt);
    EXPECT_EQ(fimDoMes(QStringLiteral("01/13/2016"), 2016), std::nullopt);
}

TEST(Periodo, BimestersAndCaptions)
{
    // The table matches (m+1)/2 with integer division: 1→1, 2→1, 3→2, 12→6, and 0 or -1 give 0.
    const int esperado[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    for (int m = 0; m <= 12; ++m) EXPECT_EQ(bimestre(m), esperado[m]) << m;
    EXPECT_EQ(bimestre(-1), 0);

    // The dotted report dates come back with slashes, joined by "até".
    EXPECT_EQ(legendaPeriodo(QStringLiteral("02.01.2016"), QStringLiteral("31.01.2016")), QStringLiteral("02/01/2016 até 31/01/2016"));
    EXPECT_EQ(legendaMes(1, QStringLiteral("2016")), QStringLiteral("Janeiro/2016"));
    // The "NN - " prefix of a menu item is dropped, leaving the month's name and the year.
    EXPECT_EQ(legendaMesDoMenu(QStringLiteral("03 - Março"), QStringLiteral("2016")), QStringLiteral("Março/2016"));
    EXPECT_EQ(legendaBimestre(3, QStringLiteral("2016")), QStringLiteral("3º Bimestre de 2016"));

    // Item 0 is empty, so each item's index is its month number and index 0 stands for no month.
    const QStringList itens = itensMesReferencia();
    ASSERT_EQ(itens.size(), 13);
    EXPECT_EQ(itens[0], QString());
    EXPECT_EQ(itens[1], QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(itens[3], QStringLiteral("03 - Março"));
    EXPECT_EQ(itens[12], QStringLiteral("12 - Dezembro"));
}
