// The net current revenue reads a year's sums by month in one statement, where its earlier
// texts (kept in tests/fixtures/statements/rcl-antes.sql) ran one statement per value line
// and month: every sum the program reads, for every month, is exactly what the kept text
// gives for that month (an empty sum being 0), on the fixture with the edges of the lines'
// conditions (tests/fixtures/data/rcl-bordas.sql: links missing or half-filled, codes that
// almost match, entries without day, record or amount, amounts that cancel out) and on the
// demo, on the working year's database and on the previous year's.
#include "reports/lc101/Rcl.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

using namespace lc101;

namespace {

// The kept texts, in the order of the sums.
const char* const kGuardadas[kSomas] = {
    "rcl.administracao_direta", "rcl.autarquias", "rcl.fundacoes", "rcl.empresas_dependentes",
    "rcl.transferencias_intragovernamentais", "rcl.contribuicao_previdencia", "rcl.compensacao_previdencia",
    "rcl.fundef", "rcl.restos_anulados", "rcl.outras_deducoes", "rcl.fundef_deducoes", "rcl.fundef_receitas",
};

// Compares every sum and month; returns which sums were other than 0 in some month.
std::array<bool, kSomas> mesmasSomas(const fb::ConnectParams& params)
{
    fb::Database db(params);
    fb::Transaction tr = db.startTransaction();
    const SomasDoAno lidas = leSomas(tr);
    std::array<bool, kSomas> alguma{};
    for (int i = 0; i < kSomas; ++i) {
        SCOPED_TRACE(kGuardadas[i]);
        fb::Statement guardada = tr.prepare(programStatement(QString::fromLatin1(kGuardadas[i])));
        for (int mes = 1; mes <= 12; ++mes) {
            fb::Cursor c = guardada.open({mes});
            if (!c.next()) {
                ADD_FAILURE() << "no row for month " << mes;
                continue;
            }
            const Decimal esperada = c[0].isNull() ? Decimal(0, 2) : c[0].toDecimal();
            const Decimal& lida = lidas[static_cast<size_t>(mes - 1)][static_cast<size_t>(i)];
            // The amount and its scale, as the report prints and keeps it.
            EXPECT_EQ(lida.toString(), esperada.toString()) << "mês " << mes;
            alguma[static_cast<size_t>(i)] |= esperada != Decimal(0, 2);
        }
    }
    return alguma;
}

TestInstallOptions comBordas()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("rcl-estrutura.sql") << QStringLiteral("rcl-julho.sql") << QStringLiteral("rcl-bordas.sql");
    o.previousYearSeeds << QStringLiteral("rcl-estrutura.sql") << QStringLiteral("rcl-ano-anterior.sql");
    return o;
}

}  // namespace

TEST(RclLeituraUnicaDb, TheFixtureGivesTheSumsOfTheKeptTexts)
{
    TestInstall install(comBordas());
    const std::array<bool, kSomas> alguma = mesmasSomas(install.yearParams());
    for (int i = 0; i < kSomas; ++i) EXPECT_TRUE(alguma[static_cast<size_t>(i)]) << kGuardadas[i] << " is not 0 in some month";
    mesmasSomas(install.previousYearParams());
}

TEST(RclLeituraUnicaDb, TheDemoGivesTheSumsOfTheKeptTexts)
{
    TestInstall install(demoInstallOptions());
    const std::array<bool, kSomas> alguma = mesmasSomas(install.yearParams());
    EXPECT_TRUE(alguma[static_cast<size_t>(Soma::AdministracaoDireta)]);
    EXPECT_TRUE(alguma[static_cast<size_t>(Soma::DeducoesFundef)]);
    mesmasSomas(install.previousYearParams());
}

TEST(RclLeituraUnicaDb, TheStatementsFolderKeepsTheProgramsStatement)
{
    EXPECT_EQ(programStatement(QStringLiteral("rcl.somas_por_mes")).simplified().remove(u' '), consultaSomas().simplified().remove(u' '));
}
