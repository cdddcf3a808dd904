// The court's spreadsheet without a database: the checks before the query, the columns' letters
// and the ranges of the spreadsheet layer.
#include "platform/planilha/Planilha.h"
#include "sagres/PlanilhaTribunal.h"

#include <gtest/gtest.h>

using namespace sagres;

// Given a year but neither a month nor a period, confere returns a problem whose focus is the
// reference field; once a month is chosen it returns nothing.
TEST(PlanilhaTribunal, TheChecksBeforeTheQuery)
{
    PedidoPlanilha p;
    p.ano = QStringLiteral("2016");
    ASSERT_TRUE(confere(p));
    EXPECT_EQ(confere(p)->mensagem, "Escolha o Mês de Referência ou Informe um Período !");
    EXPECT_EQ(confere(p)->foco, CampoLei4320::Referencia);
    p.referencia = QStringLiteral("02 - Fevereiro");
    EXPECT_FALSE(confere(p));
    // The month's period runs to its real last day: February 2016 ends on the 29th, a leap day.
    EXPECT_EQ(periodoPlanilha(p).fim, QDate(2016, 2, 29));
    p.dataIni = QStringLiteral("10/03/2016");
    p.dataFim = QStringLiteral("31/02/2016");
    ASSERT_TRUE(confere(p));
    // A date that does not exist is refused, and the message quotes the text as it was typed.
    EXPECT_EQ(confere(p)->mensagem, "Data Inválida! (31/02/2016)");
    p.dataFim = QStringLiteral("20/03/2016");
    EXPECT_EQ(periodoPlanilha(p).inicio, QDate(2016, 3, 10));  // both dates win over the month
    // Each of these entity texts is refused with the focus on the entity field: letters, a
    // condition, a sign, a decimal point.
    for (const char* e : {"1a", "1 OR 1=1", "-1", "1.0"}) {
        p.empresa = QString::fromUtf8(e);
        ASSERT_TRUE(confere(p)) << e;
        EXPECT_EQ(confere(p)->foco, CampoLei4320::Empresa) << e;
    }
    // Spaces around the number are accepted.
    p.empresa = QStringLiteral(" 12 ");
    EXPECT_FALSE(confere(p));
}

TEST(PlanilhaTribunal, ColumnLettersAndRanges)
{
    // letraColuna counts from 1, so 26 is Z and 27 rolls over to AA; 32, the last of the 32 sheet
    // columns, is AF.
    EXPECT_EQ(letraColuna(1), "A");
    EXPECT_EQ(letraColuna(26), "Z");
    EXPECT_EQ(letraColuna(27), "AA");
    EXPECT_EQ(letraColuna(32), "AF");
    EXPECT_EQ(colunasPlanilha().size(), 32u);
    // A1:AF1 covers row 1 only, across columns 1 to 32.
    const auto a = planilha::intervalo(QStringLiteral("A1:AF1"));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->contem(1, 32));
    EXPECT_FALSE(a->contem(2, 1));
    // A whole-column range holds any row of its column and no other column.
    const auto h = planilha::intervalo(QStringLiteral("H:H"));
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->contem(5000, 8));
    EXPECT_FALSE(h->contem(1, 9));
    // A malformed range or a reversed one gives no range at all.
    EXPECT_FALSE(planilha::intervalo(QStringLiteral("1:A")));
    EXPECT_FALSE(planilha::intervalo(QStringLiteral("B2:A1")));
}
