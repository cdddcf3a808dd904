// Annexes II, VIII and III on the fixture tests/fixtures/data/anexos-receita-despesa.sql:
// every line against the values worked out by hand from its rows, the totals, the bimesters.
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "base/Configuracao.h"
#include "reports/anexos/AnexosReceita.h"
#include "tests/support/Linhas.h"
#include "tests/support/ReportFit.h"
#include "tests/reports/AnexosDb.h"

#include <gtest/gtest.h>

using namespace anexos;

namespace {

const QDate kInicio(2016, 3, 1), kFim(2016, 3, 31);

QString dinheiro(const report::Params& p, const char* nome)
{
    return report::formatNumber(std::get<Decimal>(p.value(QString::fromLatin1(nome))));
}

class AnexosReceitaDb : public AnexosDb {};

// The Total line's collection and differences of Annex III as they print, "Arrec. Bimestre |
// Arrec. no Ano | Dif. Bimestre | Dif. no Ano".
std::string totaisAnexoIII(const AnexoIIICalculado& a)
{
    QStringList t;
    for (const char* n : {"lblSumArrecBim", "lblSumArrecAno", "lblSumDifBim", "lblSumDifAno"}) t << textoDoValor(a.totais.value(QString::fromLatin1(n)));
    return t.join(QStringLiteral(" | ")).toStdString();
}

// Beside the fixture's forecast, as the accounting system keeps it: a code repeated, a forecast
// row for each of its records (record 7, a second 1112.02.00.00: 2.400,00, 200,00 a month),
// and a code above another line's code with a record of its own (record 8, 1722.00.00.00,
// over record 3's 1722.01.00.00: 600,00, 50,00 a month); their collections of bimester 2,
// 100,00 and 50,00, all in it.
void acrescentaCodigoRepetidoEAninhado(fb::Transaction& tr)
{
    const char* const sql[] = {
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1722.00.00.00', 'TRANSFERÊNCIAS DOS ESTADOS')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (7, 1, '1112.02.00.00', 'N', '001', '001')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) VALUES (8, 1, '1722.00.00.00', 'N', '001', '002')",
        "INSERT INTO PREREC (FICHA, CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, "
        "VNOVEMBRO, VDEZEMBRO) VALUES (7, '1112.02.00.00', 2400.00, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200)",
        "INSERT INTO PREREC (FICHA, CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, "
        "VNOVEMBRO, VDEZEMBRO) VALUES (8, '1722.00.00.00', 600.00, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (7, '2016-03-20', 100.00)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (8, '2016-04-10', 50.00)",
        "INSERT INTO FX_RECEITA_NIVEL (ARG_INICIO, ARG_FIM, FICHA, N1, N2, N3, N4, N5, N7, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL) "
        "VALUES ('2016-03-01', '2016-04-30', 7, '1000.00.00.00', '1100.00.00.00', '1110.00.00.00', '1112.00.00.00', '1112.02.00.00', "
        "'1112.02.00.00', 2400.00, 2400.00, 100.00, 100.00)",
        "INSERT INTO FX_RECEITA_NIVEL (ARG_INICIO, ARG_FIM, FICHA, N1, N2, N3, N4, N5, N7, ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL) "
        "VALUES ('2016-03-01', '2016-04-30', 8, '1000.00.00.00', '1700.00.00.00', '1720.00.00.00', '1722.00.00.00', '1722.00.00.00', "
        "'1722.00.00.00', 600.00, 600.00, 50.00, 50.00)",
    };
    for (const char* s : sql) tr.execute(QString::fromUtf8(s));
}

}  // namespace

// March: one line per level code in the order of the codes; 1325.01.00.00, at levels 4 and 5
// of the same record, once. Forecast 1.200,00 and collection 1.500,00: -300,00 to collect.
TEST_F(AnexosReceitaDb, AnnexIIOfMarchByLevel)
{
    const report::Table t = linhasAnexoII(tr, kInicio, kFim);
    confereLinhas(t, {"NIVEL", "PREVISTO", "MES", "ATUAL", "ARRECADAR"},
                  {
                      {"1000.00.00.00", "13.200,00", "2.800,00", "5.050,00", "8.150,00"},
                      {"1100.00.00.00", "6.000,00", "700,00", "1.450,00", "4.550,00"},
                      {"1110.00.00.00", "6.000,00", "700,00", "1.450,00", "4.550,00"},
                      {"1112.00.00.00", "6.000,00", "700,00", "1.450,00", "4.550,00"},
                      {"1112.02.00.00", "6.000,00", "700,00", "1.450,00", "4.550,00"},
                      {"1300.00.00.00", "1.200,00", "1.500,00", "1.500,00", "-300,00"},
                      {"1325.00.00.00", "1.200,00", "1.500,00", "1.500,00", "-300,00"},
                      {"1325.01.00.00", "1.200,00", "1.500,00", "1.500,00", "-300,00"},
                      {"1700.00.00.00", "6.000,00", "600,00", "2.100,00", "3.900,00"},
                      {"1720.00.00.00", "6.000,00", "600,00", "2.100,00", "3.900,00"},
                      {"1722.00.00.00", "6.000,00", "600,00", "2.100,00", "3.900,00"},
                      {"1722.01.00.00", "6.000,00", "600,00", "2.100,00", "3.900,00"},
                  });
    EXPECT_EQ(textoDe(t, 0, "NOME"), QStringLiteral("RECEITAS CORRENTES"));
    for (int i = 0; i < t.rowCount(); ++i)
        EXPECT_EQ(std::get<Decimal>(t.value(i, QStringLiteral("ARRECADAR"))), std::get<Decimal>(t.value(i, QStringLiteral("PREVISTO"))) - std::get<Decimal>(t.value(i, QStringLiteral("ATUAL"))));

    // The totals: the rows of the procedure that carry a revenue code (level 7), the level-1
    // line's; the row without one (40,00 collected) is left out.
    const report::Params p = totaisAnexoII(tr, kInicio, kFim);
    EXPECT_EQ(dinheiro(p, "lblSumPrev"), QStringLiteral("13.200,00"));
    EXPECT_EQ(dinheiro(p, "lblSumMes"), QStringLiteral("2.800,00"));
    EXPECT_EQ(dinheiro(p, "lblSumAtual"), QStringLiteral("5.050,00"));
    EXPECT_EQ(dinheiro(p, "lblSumArrec"), QStringLiteral("8.150,00"));
}

// The application-link filter, bound: group 002 is record 4 alone; a quote is only a value
// matching nothing. A month with no revenue: no line, totals 0,00.
TEST_F(AnexosReceitaDb, AnnexIIFilterAndAnEmptyPeriod)
{
    const report::Table t = linhasAnexoII(tr, kInicio, kFim, {QStringLiteral("002"), QString()});
    confereLinhas(t, {"NIVEL", "PREVISTO", "ATUAL", "ARRECADAR"},
                  {{"1000.00.00.00", "1.200,00", "1.500,00", "-300,00"},
                   {"1300.00.00.00", "1.200,00", "1.500,00", "-300,00"},
                   {"1325.00.00.00", "1.200,00", "1.500,00", "-300,00"},
                   {"1325.01.00.00", "1.200,00", "1.500,00", "-300,00"}});
    EXPECT_EQ(dinheiro(totaisAnexoII(tr, kInicio, kFim, {QStringLiteral("001"), QStringLiteral("002")}), "lblSumPrev"), QStringLiteral("6.000,00"));
    EXPECT_EQ(linhasAnexoII(tr, kInicio, kFim, {QStringLiteral("0' OR '1'='1"), QString()}).rowCount(), 0);

    const QDate junho(2016, 6, 1), fimJunho(2016, 6, 30);
    EXPECT_EQ(linhasAnexoII(tr, junho, fimJunho).rowCount(), 0);
    const report::Params p = totaisAnexoII(tr, junho, fimJunho);
    for (const char* n : {"lblSumPrev", "lblSumMes", "lblSumAtual", "lblSumArrec"}) EXPECT_EQ(dinheiro(p, n), QStringLiteral("0,00")) << n;
}

// Annex VIII: the difference of each line in the column of its direction, none empty of code;
// the totals keep the form's sign (forecast less collection).
TEST_F(AnexosReceitaDb, AnnexVIIIOfMarch)
{
    const report::Table t = linhasAnexoVIII(tr, kInicio, kFim);
    // The lines of Annex II, each with its difference in one column: short of the forecast
    // under "PARA (-)", beyond it under "PARA (+)".
    const report::Table ii = linhasAnexoII(tr, kInicio, kFim);
    ASSERT_EQ(t.rowCount(), ii.rowCount());
    for (int i = 0; i < t.rowCount(); ++i) {
        SCOPED_TRACE(textoDe(t, i, "NIVEL").toStdString());
        for (const char* c : {"NIVEL", "NOME", "PREVISTO", "MES", "ATUAL"}) EXPECT_EQ(textoDe(t, i, c), textoDe(ii, i, c));
        const bool alem = textoDe(ii, i, "ARRECADAR").startsWith(u'-');
        EXPECT_EQ(textoDe(t, i, alem ? "DIFMAIS" : "DIFMENOS"), QString(textoDe(ii, i, "ARRECADAR")).remove(u'-'));
        EXPECT_EQ(textoDe(t, i, alem ? "DIFMENOS" : "DIFMAIS"), QString());
    }
    // Annex VIII's totals read every row of the procedure: the level-1 line's and the row
    // without any level (100,00 forecast, 40,00 collected).
    const report::Params p = totaisAnexoVIII(tr, kInicio, kFim);
    EXPECT_EQ(dinheiro(p, "lblSumPrev"), QStringLiteral("13.300,00"));
    EXPECT_EQ(dinheiro(p, "lblSumMes"), QStringLiteral("2.840,00"));
    EXPECT_EQ(dinheiro(p, "lblSumAtu"), QStringLiteral("5.090,00"));
    EXPECT_EQ(dinheiro(p, "lblSumDifMenos"), QStringLiteral("8.210,00"));
    EXPECT_EQ(dinheiro(p, "lblSumDifMais"), QStringLiteral("0,00"));
}

// A record classified to six levels (7, 1990.99.01.01) beside records classified to five:
// Annex VIII prints a line for each code there is and none for a level a record lacks (no
// line without a code for the records short of a sixth or seventh level); its totals are
// every record's: the level-1 line's and the row without any level (100,00 forecast, 40,00).
TEST_F(AnexosReceitaDb, AnnexVIIIPrintsNoLineForALevelARecordLacks)
{
    tr.execute(QStringLiteral("INSERT INTO FX_RECEITA_NIVEL (ARG_INICIO, ARG_FIM, FICHA, N1, N2, N3, N4, N5, N6, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, "
                              "ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL) VALUES ('2016-03-01', '2016-03-31', 7, '1000.00.00.00', '1900.00.00.00', "
                              "'1990.00.00.00', '1990.99.00.00', '1990.99.01.00', '1990.99.01.01', 'RECEITAS CORRENTES', 'OUTRAS RECEITAS CORRENTES', "
                              "'DIVERSAS', 'OUTRAS RECEITAS', 'MULTAS', 'MULTAS DE TRANSITO', 1440.00, 1440.00, 100.00, 300.00)"));
    const report::Table t = linhasAnexoVIII(tr, kInicio, kFim);
    confereLinhas(t, {"NIVEL", "PREVISTO", "MES", "ATUAL", "DIFMAIS", "DIFMENOS"},
                  {
                      {"1000.00.00.00", "14.640,00", "2.900,00", "5.350,00", "", "9.290,00"},
                      {"1100.00.00.00", "6.000,00", "700,00", "1.450,00", "", "4.550,00"},
                      {"1110.00.00.00", "6.000,00", "700,00", "1.450,00", "", "4.550,00"},
                      {"1112.00.00.00", "6.000,00", "700,00", "1.450,00", "", "4.550,00"},
                      {"1112.02.00.00", "6.000,00", "700,00", "1.450,00", "", "4.550,00"},
                      {"1300.00.00.00", "1.200,00", "1.500,00", "1.500,00", "300,00", ""},
                      {"1325.00.00.00", "1.200,00", "1.500,00", "1.500,00", "300,00", ""},
                      {"1325.01.00.00", "1.200,00", "1.500,00", "1.500,00", "300,00", ""},
                      {"1700.00.00.00", "6.000,00", "600,00", "2.100,00", "", "3.900,00"},
                      {"1720.00.00.00", "6.000,00", "600,00", "2.100,00", "", "3.900,00"},
                      {"1722.00.00.00", "6.000,00", "600,00", "2.100,00", "", "3.900,00"},
                      {"1722.01.00.00", "6.000,00", "600,00", "2.100,00", "", "3.900,00"},
                      {"1900.00.00.00", "1.440,00", "100,00", "300,00", "", "1.140,00"},
                      {"1990.00.00.00", "1.440,00", "100,00", "300,00", "", "1.140,00"},
                      {"1990.99.00.00", "1.440,00", "100,00", "300,00", "", "1.140,00"},
                      {"1990.99.01.00", "1.440,00", "100,00", "300,00", "", "1.140,00"},
                      {"1990.99.01.01", "1.440,00", "100,00", "300,00", "", "1.140,00"},
                  });
    EXPECT_EQ(textoDe(t, 16, "NOME"), QStringLiteral("MULTAS DE TRANSITO"));
    const report::Params p = totaisAnexoVIII(tr, kInicio, kFim);
    EXPECT_EQ(dinheiro(p, "lblSumPrev"), QStringLiteral("14.740,00"));
    EXPECT_EQ(dinheiro(p, "lblSumMes"), QStringLiteral("2.940,00"));
    EXPECT_EQ(dinheiro(p, "lblSumAtu"), QStringLiteral("5.390,00"));
    EXPECT_EQ(dinheiro(p, "lblSumDifMenos"), QStringLiteral("9.350,00"));
}

TEST(AnexoVIII, TheDifferenceGoesToExactlyOneColumn)
{
    struct Caso {
        const char *previsto, *atual, *mais, *menos;
    };
    for (const Caso& c : {Caso{"1000", "800", "", "200,00"}, Caso{"1000", "1200", "200,00", ""}, Caso{"-500", "-300", "", "-200,00"},
                          Caso{"-500", "-700", "-200,00", ""}, Caso{"1000", "1000", "", ""}}) {
        SCOPED_TRACE(testing::Message() << c.previsto << " / " << c.atual);
        const Diferencas d = diferencasAnexoVIII(*Decimal::parse(QString::fromLatin1(c.previsto)), *Decimal::parse(QString::fromLatin1(c.atual)));
        EXPECT_EQ(d.mais ? report::formatNumber(*d.mais) : QString(), QString::fromLatin1(c.mais));
        EXPECT_EQ(d.menos ? report::formatNumber(*d.menos) : QString(), QString::fromLatin1(c.menos));
    }
}

TEST(AnexoIII, BimestersAndFirstLevelCodes)
{
    struct Caso {
        int bimestre;
        QDate inicio, fim;
    };
    for (const Caso& c : {Caso{1, QDate(2016, 1, 2), QDate(2016, 2, 29)}, Caso{1, QDate(2015, 1, 2), QDate(2015, 2, 28)},
                          Caso{2, QDate(2016, 3, 1), QDate(2016, 4, 30)}, Caso{3, QDate(2016, 5, 1), QDate(2016, 6, 30)},
                          Caso{4, QDate(2016, 7, 1), QDate(2016, 8, 31)}, Caso{5, QDate(2016, 9, 1), QDate(2016, 10, 31)},
                          Caso{6, QDate(2016, 11, 1), QDate(2016, 12, 31)}}) {
        const Bimestre b = faixaBimestre(c.bimestre, c.inicio.year());
        EXPECT_EQ(b.inicio, c.inicio) << c.bimestre;
        EXPECT_EQ(b.fim, c.fim) << c.bimestre;
    }
    for (const char* s : {"1000.00.00.00", "1000000000", "9.0.0.0", "2000.00"}) EXPECT_TRUE(codigoPrimeiroNivel(QString::fromLatin1(s))) << s;
    for (const char* s : {"1100.00.00.00", "1000.00.00.01", "", "A000.00"}) EXPECT_FALSE(codigoPrimeiroNivel(QString::fromLatin1(s))) << s;
}

// Bimester 2: the goals of March and April, the collection of each code at whatever level it
// is carried (1325.01.00.00 once though at two levels), a code with no collection, the
// first-level line with its values (the print hides them, the totals count them); the summary
// of bimesters 1 and 2 from the goals of every forecast row and the budget collections.
TEST_F(AnexosReceitaDb, AnnexIIIOfTheSecondBimester)
{
    const AnexoIIICalculado a = calculaAnexoIII(tr, 2, 2016);
    confereLinhas(a.linhas, {"CODRE", "PREVISTO", "METABIM", "METAANO", "ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"},
                  {
                      {"1000.00.00.00", "12.000,00", "2.000,00", "12.000,00", "3.000,00", "5.250,00", "1.000,00", "-6.750,00"},
                      {"1112.02.00.00", "6.000,00", "1.000,00", "6.000,00", "900,00", "1.650,00", "-100,00", "-4.350,00"},
                      {"1325.01.00.00", "1.200,00", "200,00", "1.200,00", "1.500,00", "1.500,00", "1.300,00", "300,00"},
                      {"1722.01.00.00", "6.000,00", "1.000,00", "6.000,00", "600,00", "2.100,00", "-400,00", "-3.900,00"},
                      {"1990.99.00.00", "1.440,00", "240,00", "1.440,00", "", "", "-240,00", "-1.440,00"},
                  });
    EXPECT_EQ(textoDe(a.linhas, 0, "NOMRE"), QStringLiteral("RECEITAS CORRENTES"));
    confereLinhas(a.resumo, {"BIMESTRE", "METABIM", "ARRECBIM", "DIFERENCA", "ACUMULADA"},
                  {{"1º Bimestre", "5.440,00", "2.200,00", "-3.240,00", "-3.240,00"}, {"2º Bimestre", "4.440,00", "3.000,00", "-1.440,00", "-4.680,00"}});
    // The last accumulated difference is the total; bimester 2's collection is the first-level
    // line's, and its goal that of all the lines.
    EXPECT_EQ(somaDe(a.resumo, "DIFERENCA"), std::get<Decimal>(a.resumo.value(1, QStringLiteral("ACUMULADA"))));
    EXPECT_EQ(textoDe(a.linhas, 0, "ARRECBIM"), report::formatNumber(std::get<Decimal>(a.resumo.value(1, QStringLiteral("ARRECBIM")))));
    EXPECT_EQ(somaDe(a.linhas, "METABIM"), std::get<Decimal>(a.resumo.value(1, QStringLiteral("METABIM"))));
}

// The printed form: the first-level line shows its code and name without values, and the
// Total line counts them (the goal of bimester 2: 2.440,00 of the lines below and 2.000,00
// of 1000.00.00.00); its collection covers the records under it, which the Total counts
// once: 3.000,00 in the bimester and 5.250,00 in the year (not 6.000,00 and 10.500,00, the
// column's sums), less the goals 4.440,00 and 26.640,00. The summary's goals count every
// forecast row.
TEST_F(AnexosReceitaDb, AnnexIIIHidesTheFirstLevelValuesButTotalsThem)
{
    DefineLocalINI(inst.iniPath());
    relatorios::AnexoIII r;
    r.Tag = 2;
    const std::vector<report::Document> docs = r.executa(db);
    DefineLocalINI(QString());
    ASSERT_EQ(docs.size(), 1u);
    expectFits(docs.front());
    const QString texto = textOfPages(docs.front());
    EXPECT_TRUE(texto.contains(QStringLiteral("RECEITAS CORRENTES"))) << texto.toStdString();
    const QString linhas = report::plainText(docs.front());
    EXPECT_TRUE(linhas.simplified().contains(QStringLiteral("Total .................. 26.640,00 4.440,00 26.640,00 3.000,00 5.250,00 (1.440,00) (21.390,00)")))
        << linhas.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("12.000,00"))) << texto.toStdString();    // the first-level line's own forecast
}

// A code with a forecast row per record (1112.02.00.00, records 2 and 7) prints one line, its
// forecast and goals the sums of its rows and its collection that of both records; a code
// over another line's (1722.00.00.00 over 1722.01.00.00) takes its own record's collection
// and that of the records under it. The Total counts each record of the bimester once, under
// however many lines it falls: with the first-level line, 3.150,00 and 5.400,00, which every
// record reaches through it (the columns add 6.900,00 and 12.900,00); without it, the same (record 3 once
// though under two lines: the columns add 3.750,00 and 7.500,00). The summary's collection of
// the bimester is the same 3.150,00.
TEST_F(AnexosReceitaDb, AnnexIIIGivesOneLinePerCodeAndCountsEachRecordOnce)
{
    acrescentaCodigoRepetidoEAninhado(tr);
    const std::vector<const char*> colunas{"CODRE", "PREVISTO", "METABIM", "METAANO", "ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"};
    const std::vector<std::vector<const char*>> abaixoDoPrimeiroNivel{
        {"1112.02.00.00", "8.400,00", "1.400,00", "8.400,00", "1.000,00", "1.750,00", "-400,00", "-6.650,00"},
        {"1325.01.00.00", "1.200,00", "200,00", "1.200,00", "1.500,00", "1.500,00", "1.300,00", "300,00"},
        {"1722.00.00.00", "600,00", "100,00", "600,00", "650,00", "2.150,00", "550,00", "1.550,00"},
        {"1722.01.00.00", "6.000,00", "1.000,00", "6.000,00", "600,00", "2.100,00", "-400,00", "-3.900,00"},
        {"1990.99.00.00", "1.440,00", "240,00", "1.440,00", "", "", "-240,00", "-1.440,00"},
    };

    AnexoIIICalculado a = calculaAnexoIII(tr, 2, 2016);
    std::vector<std::vector<const char*>> linhas{{"1000.00.00.00", "12.000,00", "2.000,00", "12.000,00", "3.150,00", "5.400,00", "1.150,00", "-6.600,00"}};
    linhas.insert(linhas.end(), abaixoDoPrimeiroNivel.begin(), abaixoDoPrimeiroNivel.end());
    confereLinhas(a.linhas, colunas, linhas);
    EXPECT_EQ(textoDe(a.linhas, 1, "NOMRE"), QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA"));
    EXPECT_EQ(totaisAnexoIII(a), "3.150,00 | 5.400,00 | -1.790,00 | -24.240,00");  // goals 4.940,00 and 29.640,00
    EXPECT_EQ(textoDe(a.resumo, 1, "ARRECBIM"), QStringLiteral("3.150,00"));

    tr.execute(QStringLiteral("DELETE FROM PREREC WHERE CODRE = '1000.00.00.00'"));
    a = calculaAnexoIII(tr, 2, 2016);
    confereLinhas(a.linhas, colunas, abaixoDoPrimeiroNivel);
    EXPECT_EQ(totaisAnexoIII(a), "3.150,00 | 5.400,00 | 210,00 | -12.240,00");  // goals 2.940,00 and 17.640,00
    EXPECT_EQ(textoDe(a.resumo, 1, "ARRECBIM"), QStringLiteral("3.150,00"));
}

// A forecast that holds each code once and none under another: the Total line is the sums of
// the columns, and the report prints, as text and on its pages, exactly what it prints with
// the engine's sums of the columns in the Total line.
TEST_F(AnexosReceitaDb, AnnexIIIOfAFlatForecastTotalsTheColumns)
{
    tr.execute(QStringLiteral("DELETE FROM PREREC WHERE CODRE = '1000.00.00.00'"));
    tr.commit();
    tr = db.startTransaction();
    const AnexoIIICalculado a = calculaAnexoIII(tr, 2, 2016);
    ASSERT_EQ(a.linhas.rowCount(), 4);
    EXPECT_EQ(totaisAnexoIII(a), "3.000,00 | 5.250,00 | 560,00 | -9.390,00");
    QStringList somas;
    for (const char* c : {"ARRECBIM", "ARRECANO", "DIFBIM", "DIFANO"}) somas << textoDoValor(somaDe(a.linhas, c));
    EXPECT_EQ(totaisAnexoIII(a), somas.join(QStringLiteral(" | ")).toStdString());

    DefineLocalINI(inst.iniPath());
    relatorios::AnexoIII r;
    r.Tag = 2;
    std::vector<relatorios::Impressao> imp = r.prepara(db);
    DefineLocalINI(QString());
    ASSERT_EQ(imp.size(), 1u);
    // The same form with the engine's sums of the columns in the Total line.
    report::Report somasDasColunas = imp.front().layout;
    for (report::Element& e : somasDasColunas.section().summary.elements)
        for (const auto& [campo, rotulo] : {std::pair{"ARRECBIM", "lblSumArrecBim"}, std::pair{"ARRECANO", "lblSumArrecAno"},
                                            std::pair{"DIFBIM", "lblSumDifBim"}, std::pair{"DIFANO", "lblSumDifAno"}})
            if (e.content.kind == report::Content::Kind::Param && e.content.name == QLatin1String(rotulo)) e.content = report::sum(QString::fromLatin1(campo));
    const report::Document novo = report::layout(imp.front().layout, imp.front().dados);
    const report::Document somado = report::layout(somasDasColunas, imp.front().dados);
    EXPECT_EQ(report::plainText(novo), report::plainText(somado));
    EXPECT_EQ(textOfPages(novo), textOfPages(somado));
    EXPECT_TRUE(report::plainText(novo).contains(QStringLiteral("3.000,00")));
}

// Bimester 1 of a leap year: 2 January to 29 February (the collection of 1 January and of
// 29 February on either side of its start and end).
TEST_F(AnexosReceitaDb, AnnexIIIOfTheFirstBimester)
{
    const AnexoIIICalculado a = calculaAnexoIII(tr, 1, 2016);
    confereLinhas(a.linhas, {"CODRE", "METABIM", "ARRECBIM", "ARRECANO", "DIFBIM"},
                  {
                      {"1000.00.00.00", "2.000,00", "2.200,00", "2.250,00", "200,00"},
                      {"1112.02.00.00", "1.000,00", "700,00", "750,00", "-300,00"},
                      {"1325.01.00.00", "200,00", "0,00", "0,00", "-200,00"},
                      {"1722.01.00.00", "2.000,00", "1.500,00", "1.500,00", "-500,00"},
                      {"1990.99.00.00", "240,00", "", "", "-240,00"},
                  });
    confereLinhas(a.resumo, {"BIMESTRE", "METABIM", "ARRECBIM", "ACUMULADA"}, {{"1º Bimestre", "5.440,00", "2.200,00", "-3.240,00"}});
    EXPECT_EQ(textoDe(a.linhas, 0, "ARRECBIM"), report::formatNumber(std::get<Decimal>(a.resumo.value(0, QStringLiteral("ARRECBIM")))));
}
