// Annexes V, VI and XI on the fixture tests/fixtures/data/anexos-receita-despesa.sql: every
// line of March against the values worked out by hand from its rows, month 01, and the
// identities between the three annexes; the laid-out forms' unit and grand totals.
#include "base/Configuracao.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "reports/anexos/AnexosDespesa.h"
#include "tests/support/Linhas.h"
#include "tests/support/ReportFit.h"
#include "tests/reports/AnexosDb.h"

#include <gtest/gtest.h>

using namespace anexos;

namespace {

class AnexosDespesaDb : public AnexosDb {};

QString txt(const Decimal& d)
{
    return report::formatNumber(d);
}

}  // namespace

// One line per unit and category of the allocations (records 14 and 15 together; no line for
// category 3.3.90.36.00, which its unit has no allocation of: that commitment counts on the
// line of record 13, which it was made against); the
// reservation 'RD' and the commitment of its number only under "Valor Reservado", as the
// reservation of no number; a commitment of no kind counted.
TEST_F(AnexosDespesaDb, AnnexVOfMarch)
{
    const report::Table t = linhasAnexoV(tr, 3);
    confereLinhas(t, {"CODLO", "CATEC", "DOTACAOATU", "SUPLEMENTACAO", "EMPMES", "PAGOSMES", "EMPACU", "PAGOSACU", "SALDODISPONIVEL", "EMPRESERVA", "RESTOSPAGAR"},
                  {
                      {"02.001", "3.1.90.11.00", "103.000,00", "-2.000,00", "7.000,00", "8.000,00", "15.000,00", "16.000,00", "88.000,00", "", "-1.000,00"},
                      {"02.001", "3.3.90.30.00", "22.500,00", "3.000,00", "3.000,00", "1.000,00", "3.000,00", "1.000,00", "19.500,00", "100,00", "2.000,00"},
                      {"02.001", "4.4.90.52.00", "50.000,00", "0,00", "", "0,00", "4.000,00", "4.000,00", "46.000,00", "10.000,00", "0,00"},
                      {"02.002", "3.3.90.30.00", "15.000,00", "0,00", "800,00", "1.500,00", "2.300,00", "1.500,00", "12.700,00", "", "800,00"},
                      {"02.002", "3.3.90.39.00", "32.000,00", "0,00", "6.700,00", "2.500,00", "6.700,00", "2.500,00", "25.300,00", "", "4.200,00"},
                  });
    EXPECT_EQ(textoDe(t, 0, "NOMECATEC"), QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"));
    EXPECT_EQ(textoDe(t, 3, "NOMEUNIDADE"), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    EXPECT_EQ(textoDe(t, 3, "NOMEORGAO"), QStringLiteral("SECRETARIA DE SAÚDE"));
    EXPECT_EQ(textoDe(t, 3, "ORGAO"), QStringLiteral("02002"));
}

// Each record: "A Pagar do Mês" 0,00 where nothing (or less) was liquidated in the month
// (records 12 and 14), the annulments apart, the sub-commitments liquidated and paid.
TEST_F(AnexosDespesaDb, AnnexVIOfMarch)
{
    const report::Table t = linhasAnexoVI(tr, 3);
    std::vector<const char*> colunas{"FICHA"};
    for (const QString& c : camposAnexoVI()) colunas.push_back(qstrdup(c.toLatin1().constData()));
    confereLinhas(t, colunas,
                  {
                      {"12", "50.000,00", "", "", "50.000,00", "36.000,00", "12.000,00", "0,00", "-2.000,00", "0,00", "0,00", "16.000,00",
                       "4.000,00", "-2.000,00", "4.000,00", "10.000,00"},
                      {"10", "100.000,00", "", "-2.000,00", "103.000,00", "88.000,00", "8.000,00", "8.000,00", "-1.000,00", "8.000,00", "0,00",
                       "16.000,00", "16.000,00", "-1.000,00", "16.000,00", "-1.000,00"},
                      {"11", "20.000,00", "3.000,00", "", "22.500,00", "19.400,00", "3.100,00", "1.000,00", "", "1.000,00", "0,00", "3.100,00",
                       "1.000,00", "", "1.000,00", "2.100,00"},
                      {"14", "10.000,00", "", "", "10.000,00", "7.700,00", "800,00", "0,00", "", "1.500,00", "0,00", "2.300,00", "1.500,00", "",
                       "1.500,00", "800,00"},
                      {"15", "5.000,00", "", "", "5.000,00", "5.000,00", "", "0,00", "", "0,00", "0,00", "", "0,00", "", "0,00", "0,00"},
                      {"13", "30.000,00", "", "", "32.000,00", "25.300,00", "6.700,00", "6.000,00", "", "2.500,00", "3.500,00", "6.700,00",
                       "6.000,00", "", "2.500,00", "4.200,00"},
                  });
    for (size_t i = 1; i < colunas.size(); ++i) delete[] colunas[i];
    EXPECT_EQ(textoDe(t, 1, "PROJETOATIVIDADE"), QStringLiteral("MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO"));
    EXPECT_EQ(textoDe(t, 1, "CATEGORIA"), QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"));
}

TEST_F(AnexosDespesaDb, AnnexXIOfMarch)
{
    const report::Table t = linhasAnexoXI(tr, 3);
    confereLinhas(t, {"FICHA", "DOTAC", "SUPLEMES", "SUPLEMENTACAOACU", "DOTACAOATU", "EMPMES", "EMPACU", "SALDODISPONIVEL", "PAGOSMES", "PAGOSACU", "RESTOSPAGAR"},
                  {
                      {"12", "50.000,00", "", "0,00", "50.000,00", "10.000,00", "14.000,00", "36.000,00", "", "4.000,00", "10.000,00"},
                      {"10", "100.000,00", "-2.000,00", "3.000,00", "103.000,00", "7.000,00", "15.000,00", "88.000,00", "8.000,00", "16.000,00", "-1.000,00"},
                      {"11", "20.000,00", "3.000,00", "2.500,00", "22.500,00", "3.100,00", "3.100,00", "19.400,00", "1.000,00", "1.000,00", "2.100,00"},
                      {"14", "10.000,00", "", "0,00", "10.000,00", "800,00", "2.300,00", "7.700,00", "1.500,00", "1.500,00", "800,00"},
                      {"15", "5.000,00", "", "0,00", "5.000,00", "", "", "5.000,00", "", "", "0,00"},
                      {"13", "30.000,00", "", "2.000,00", "32.000,00", "6.700,00", "6.700,00", "25.300,00", "2.500,00", "2.500,00", "4.200,00"},
                  });
}

// The three annexes agree: the credits and the commitments and payments of the year, and for each record VI's commitments
// (annulments apart) and payments against XI's.
TEST_F(AnexosDespesaDb, TheThreeAnnexesAgree)
{
    for (int mes : {1, 3, 12}) {
        SCOPED_TRACE(mes);
        const report::Table v = linhasAnexoV(tr, mes), vi = linhasAnexoVI(tr, mes), xi = linhasAnexoXI(tr, mes);
        EXPECT_EQ(somaDe(v, "DOTACAOATU"), somaDe(vi, "TOTALCREDITOS"));
        EXPECT_EQ(somaDe(vi, "TOTALCREDITOS"), somaDe(xi, "DOTACAOATU"));
        // Every commitment of the budget records once: in Annex V, committed or reserved.
        EXPECT_EQ(somaDe(v, "EMPACU") + somaDe(v, "EMPRESERVA"), somaDe(xi, "EMPACU"));
        EXPECT_EQ(somaDe(v, "PAGOSACU"), somaDe(vi, "PAGOSACU"));
        ASSERT_EQ(vi.rowCount(), xi.rowCount());
        for (int i = 0; i < vi.rowCount(); ++i) {
            ASSERT_EQ(textoDe(vi, i, "FICHA"), textoDe(xi, i, "FICHA"));
            const QString ficha = textoDe(vi, i, "FICHA");
            EXPECT_EQ(txt(somaDe(vi, "EMPACU", "FICHA", ficha) + somaDe(vi, "EMPANUACU", "FICHA", ficha)), txt(somaDe(xi, "EMPACU", "FICHA", ficha))) << ficha.toStdString();
            EXPECT_EQ(txt(somaDe(vi, "PAGOSACU", "FICHA", ficha)), txt(somaDe(xi, "PAGOSACU", "FICHA", ficha))) << ficha.toStdString();
        }
    }
}

// January: nothing before the month; the credits are the allocation and the month's changes.
TEST_F(AnexosDespesaDb, January)
{
    const report::Table v = linhasAnexoV(tr, 1);
    confereLinhas(v, {"CATEC", "SUPLEPOSANT", "SUPLENEGANT", "SUPLENEGMES", "DOTACAOATU", "EMPACU"},
                  {{"3.1.90.11.00", "", "", "", "100.000,00", ""},
                   {"3.3.90.30.00", "", "", "-500,00", "19.500,00", ""},
                   {"4.4.90.52.00", "", "", "", "50.000,00", "4.000,00"},
                   {"3.3.90.30.00", "", "", "", "15.000,00", ""},
                   {"3.3.90.39.00", "", "", "", "32.000,00", ""}});
    const report::Table xi = linhasAnexoXI(tr, 1);
    EXPECT_EQ(textoDe(xi, 2, "SUPLEANT"), QString());
    EXPECT_EQ(textoDe(xi, 2, "DOTACAOATU"), QStringLiteral("19.500,00"));
}

// The printed forms: each unit's footer and the grand total hold the sums of the lines, and
// every text fits its box.
TEST_F(AnexosDespesaDb, TheFormsPrintTheUnitAndGrandTotals)
{
    DefineLocalINI(inst.iniPath());
    struct Caso {
        std::unique_ptr<relatorios::Relatorio> r;
        std::vector<const char*> textos;
    };
    std::vector<Caso> casos;
    casos.push_back({std::make_unique<relatorios::AnexoV>(),
                     {"ANEXO TC-05", "Total Unidade", "TOTAL GERAL", "175.500,00", "47.000,00", "222.500,00", "10.100,00", "191.500,00", "31.000,00", "Março/2016"}});
    casos.push_back({std::make_unique<relatorios::AnexoVI>(),
                     {"ANEXO TC-06", "TOTAIS", "TOTAL GERAL", "175.500,00", "47.000,00", "222.500,00", "A Pagar do Mês", "Dotação"}});
    casos.push_back({std::make_unique<relatorios::AnexoXI>(),
                     {"ANEXO TC-11", "TOTAIS", "TOTAL GERAL", "175.500,00", "47.000,00", "222.500,00", "O R Ç A M E N T O", "Vitória de Santo Antão"}});
    for (Caso& c : casos) {
        SCOPED_TRACE(c.r->formulario().toStdString());
        c.r->Tag = 3;
        const std::vector<report::Document> docs = c.r->executa(db);
        ASSERT_EQ(docs.size(), 1u);
        expectFits(docs[0]);
        const QString texto = textOfPages(docs[0]);
        for (const char* t : c.textos) EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        report::writeImages(docs[0], reportOutputDir() + QStringLiteral("/") + c.r->formulario().toLower() + QStringLiteral("-marco.png"));
    }
    DefineLocalINI(QString());
}
