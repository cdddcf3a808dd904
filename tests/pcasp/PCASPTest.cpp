// The engine's settings for a state and year: which plan and mappings apply, whether
// PCASP is in use (asked once), and the per-state numbers.
#include "errors/Erros.h"
#include "pcasp/PCASP.h"
#include "pcasp/TPCASP.h"
#include "tests/pcasp/DadosTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using pcasp::teste::DadosContados;
using pcasp::teste::DadosEmMemoria;

namespace {

// In-memory data behind a counting wrapper. Each test builds its own, so counts start at zero and
// the CADCLI row starts as "S".
struct Montagem {
    std::shared_ptr<DadosEmMemoria> memoria = std::make_shared<DadosEmMemoria>();
    std::shared_ptr<DadosContados> dados = std::make_shared<DadosContados>(memoria);

    std::shared_ptr<pcasp::IPCASP> cria(const QString& estado, const QString& exercicio)
    {
        return pcasp::cria(estado, exercicio, dados);
    }
};

// One case of the table: the state and year, the data given, and the answers expected.
struct CasoEstado {
    const char* nome;
    const char* estado;
    const char* exercicio;
    std::optional<DadosEmMemoria::Estado> linha;  // ESTADOS_PCASP row of the state
    // CADCLI.PCASP; nullopt means CADCLI has no row.
    std::optional<QString> pcaspCadcli;
    // The states expected for the revenue, expense and plan mappings.
    const char* receita;
    const char* despesa;
    const char* plano;
    bool planoPadrao;
    bool utilizaPcasp;
    int consultasAposUtiliza;  // queries after construction and GetUtilizaPcasp
};

// Most cases expect 3 queries: two at construction and one for GetUtilizaPcasp. Take PE2013: the
// year is before 2014, so the plan is SP while the mappings stay PE. EXERC_INICIAL 2015 is after
// 2013, so PCASP is not in use. Only PA2014PcaspNoCliente expects 2, because its client row
// already answers.
const CasoEstado kCasosEstado[] = {
    // Before 2014 Pernambuco took the standard chart, but kept its own mappings.
    {"PE2013PlanoPadraoAntes2014", "PE", "2013", {{"N", "N", "N", "2015"}}, u"S"_s, "PE", "PE", "SP", true, false, 3},
    {"PE2014PlanoProprio", "PE", "2014", {{"N", "N", "N", "2015"}}, u"S"_s, "PE", "PE", "PE", false, false, 3},
    {"PE2015UsaPcasp", "PE", "2015", {{"N", "N", "N", "2015"}}, u"S"_s, "PE", "PE", "PE", false, true, 3},
    {"PE2016PlanoPadraoPelaLinha", "PE", "2016", {{"N", "N", "S", "2015"}}, u"S"_s, "PE", "PE", "SP", true, true, 3},
    // Roraima, Piauí and Paraíba took everything from the standard plan before 2014.
    {"RR2013TudoPadrao", "RR", "2013", {{"N", "N", "N", "2014"}}, u"S"_s, "SP", "SP", "SP", true, false, 3},
    {"RR2016TudoProprio", "RR", "2016", {{"N", "N", "N", "2014"}}, u"S"_s, "RR", "RR", "RR", false, true, 3},
    {"PI2013SemLinha", "PI", "2013", std::nullopt, u"S"_s, "SP", "SP", "SP", true, true, 3},
    {"PB2016TudoPadraoPelaLinha", "PB", "2016", {{"S", "S", "S", "2015"}}, u"S"_s, "SP", "SP", "SP", true, true, 3},
    {"PB2016SoReceitaPadrao", "PB", "2016", {{"S", "N", "N", "2015"}}, u"S"_s, "SP", "PB", "PB", false, true, 3},
    // Only "S" in upper case means the standard plan; states compare exactly.
    {"SMinusculoNaoConta", "MG", "2016", {{"s", "s", "s", "2014"}}, u"S"_s, "MG", "MG", "MG", false, true, 3},
    {"EstadoMinusculoSemRegraAntiga", "pe", "2013", std::nullopt, u"S"_s, "pe", "pe", "pe", false, true, 3},
    // A state without a row keeps its own plan and uses PCASP in every year.
    {"EstadoSemLinha", "TO", "2016", std::nullopt, u"S"_s, "TO", "TO", "TO", false, true, 3},
    // The standard plan's own state: its plan, but not "by the standard".
    {"SaoPauloPlanoProprio", "SP", "2016", {{"N", "N", "N", "2014"}}, u"S"_s, "SP", "SP", "SP", false, true, 3},
    // Pará in 2014: the entity's own flag decides, without asking the reference database.
    {"PA2014PcaspNoCliente", "PA", "2014", {{"N", "N", "N", "2015"}}, u"S"_s, "PA", "PA", "PA", false, true, 2},
    {"PA2014SemPcaspNoCliente", "PA", "2014", {{"N", "N", "N", "2015"}}, u"N"_s, "PA", "PA", "PA", false, false, 3},
    {"PA2014PcaspMinusculo", "PA", "2014", {{"N", "N", "N", "2015"}}, u"s"_s, "PA", "PA", "PA", false, false, 3},
    {"PA2014SemCadcli", "PA", "2014", {{"N", "N", "N", "2015"}}, std::nullopt, "PA", "PA", "PA", false, false, 3},
    {"PA2015OutroAno", "PA", "2015", {{"N", "N", "N", "2016"}}, u"S"_s, "PA", "PA", "PA", false, false, 3},
    // The first PCASP year is compared as text with the working year.
    {"ExercicioInicialIgual", "RR", "2014", {{"N", "N", "N", "2014"}}, u"S"_s, "RR", "RR", "RR", false, true, 3},
};

class PCASPEstado : public ::testing::TestWithParam<CasoEstado> {};

TEST_P(PCASPEstado, PlanoMapeamentosEUsoDoPcasp)
{
    const CasoEstado& c = GetParam();
    Montagem m;
    m.memoria->pcaspCadcli = c.pcaspCadcli;
    if (c.linha) m.memoria->estados.insert(QString::fromLatin1(c.estado), *c.linha);

    const auto pcasp = m.cria(QString::fromLatin1(c.estado), QString::fromLatin1(c.exercicio));
    EXPECT_EQ(pcasp->GetUF_RECEITA(), QString::fromLatin1(c.receita));
    EXPECT_EQ(pcasp->GetUF_DESPESA(), QString::fromLatin1(c.despesa));
    EXPECT_EQ(pcasp->GetUF_PLANO(), QString::fromLatin1(c.plano));
    EXPECT_EQ(pcasp->GetUtilizaPlanoPadrao(), c.planoPadrao);
    // Construction always makes exactly two queries here, whatever the case.
    EXPECT_EQ(m.dados->quantas(), 2);

    EXPECT_EQ(pcasp->GetUtilizaPcasp(), c.utilizaPcasp);
    EXPECT_EQ(m.dados->quantas(), c.consultasAposUtiliza);
    // Asked again, in both forms: the answer is kept.
    EXPECT_EQ(pcasp->GetUtilizaPcasp(), c.utilizaPcasp);
    // Its result is not checked here, only that it makes no query.
    pcasp->GetUtilizaPcaspEstado();
    EXPECT_EQ(m.dados->quantas(), c.consultasAposUtiliza);
}

// Each case is named after its nome, which gtest requires to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, PCASPEstado, ::testing::ValuesIn(kCasosEstado),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(PCASPConstrucao, AsksTheClientRowThenTheStateWithTheStateBound)
{
    Montagem m;
    // The state has no row in memory, which is enough: only the order, the SQL text and the bound
    // parameter are checked.
    m.cria(u"P'E"_s, u"2016"_s);
    ASSERT_EQ(m.dados->quantas(), 2);
    EXPECT_FALSE(m.dados->consultas[0].referencia);
    EXPECT_EQ(m.dados->consultas[0].sql, u"select pcasp from cadcli"_s);
    EXPECT_TRUE(m.dados->consultas[1].referencia);
    EXPECT_TRUE(m.dados->consultas[1].sql.contains(u"ESTADOS_PCASP"_s));
    // The quote must not appear in the SQL text; the state travels only in params.
    EXPECT_FALSE(m.dados->consultas[1].sql.contains(u"P'E"_s));
    EXPECT_EQ(m.dados->consultas[1].params, fb::Params{u"P'E"_s});
}

TEST(PCASPConstrucao, YearIsReadAsANumberOnlyForTheStatesWithTheOldRule)
{
    // These four states convert the year to a number at construction, so "20x6" throws there. TO
    // never converts it and builds normally.
    for (const char* estado : {"RR", "PI", "PB", "PE"}) {
        Montagem m;
        EXPECT_THROW(m.cria(QString::fromLatin1(estado), u"20x6"_s), app::ErroConversao) << estado;
    }
    Montagem m;
    const auto pcasp = m.cria(u"TO"_s, u"20x6"_s);
    EXPECT_EQ(pcasp->GetUF_PLANO(), u"TO"_s);
}

TEST(PCASPConstrucao, QueryErrorsReachTheCaller)
{
    struct Falha : pcasp::IPCASPDataAccess {
        // The reference query fails with a database error. The accounting query returns no row, so
        // construction gets as far as the reference query.
        pcasp::Pacote ConsultaPCASP(const QString&, const fb::Params&) override { throw fb::Error(335544569, u"Dynamic SQL Error"_s); }
        pcasp::Pacote ConsultaContabil(const QString&, const fb::Params&) override { return {}; }
    };
    EXPECT_THROW(pcasp::cria(u"PE"_s, u"2016"_s, std::make_shared<Falha>()), fb::Error);
}

TEST(PCASPUtilizaEstado, OnlyTheStatesWithAPcaspOfTheirOwn)
{
    struct Caso {
        const char* estado;
        const char* inicial;
        bool esperado;
    };
    // A state in the list with an initial year of 2014 is true for 2016. PR with 2017 is false. PE
    // and SP are false even with 2014. Lowercase "pr" is false even though its row is found under
    // the same text.
    const Caso casos[] = {{"PR", "2014", true}, {"PR", "2017", false}, {"TO", "2014", true}, {"RO", "2014", true},
                          {"MT", "2014", true}, {"AL", "2014", true},  {"RS", "2014", true}, {"PA", "2014", true},
                          {"PE", "2014", false}, {"SP", "2014", false}, {"pr", "2014", false}};
    for (const Caso& c : casos) {
        Montagem m;
        m.memoria->estados.insert(QString::fromLatin1(c.estado), {"N", "N", "N", c.inicial});
        EXPECT_EQ(m.cria(QString::fromLatin1(c.estado), u"2016"_s)->GetUtilizaPcaspEstado(), c.esperado) << c.estado;
    }
}

TEST(PCASPNumeroUF, ByTheEntityStateExactly)
{
    // States outside the listed ones give 7, as do lowercase, empty and unknown text.
    const std::pair<const char*, int> casos[] = {{"RO", 10}, {"RS", 10}, {"PR", 9}, {"TO", 11}, {"AL", 11}, {"MT", 8},
                                                 {"PA", 8},  {"AC", 8},  {"PE", 7}, {"SP", 7},  {"ro", 7},  {"", 7}, {"XX", 7}};
    for (const auto& [estado, numero] : casos) {
        Montagem m;
        EXPECT_EQ(m.cria(QString::fromLatin1(estado), u"2016"_s)->GetNumeroUF(), numero) << estado;
    }
}

TEST(PCASPTabelasUF, IndiceUFIgnoresCase)
{
    // Indices run from 0 for AC to 26 for TO, with PE at 15. Case is ignored, but padded, unknown
    // or empty text gives -1.
    EXPECT_EQ(pcasp::IndiceUF(u"PE"_s), pcasp::ufPE);
    EXPECT_EQ(pcasp::IndiceUF(u"pe"_s), 15);
    EXPECT_EQ(pcasp::IndiceUF(u"AC"_s), 0);
    EXPECT_EQ(pcasp::IndiceUF(u"To"_s), 26);
    EXPECT_EQ(pcasp::IndiceUF(u"XX"_s), -1);
    EXPECT_EQ(pcasp::IndiceUF(QString()), -1);
    EXPECT_EQ(pcasp::IndiceUF(u"PE "_s), -1);
}

TEST(PCASPTabelasUF, TamanhoSubdesdobroOfTheStateGiven)
{
    Montagem m;
    const auto pcasp = m.cria(u"PE"_s, u"2016"_s);
    // The state argument decides the result, not the engine's own PE. Case is ignored ("rs" gives
    // 6), and an unknown state throws app::Erro.
    EXPECT_EQ(pcasp->GetTamanhoSubdesdobro(u"TO"_s), 8);
    EXPECT_EQ(pcasp->GetTamanhoSubdesdobro(u"MT"_s), 4);
    EXPECT_EQ(pcasp->GetTamanhoSubdesdobro(u"SP"_s), 2);
    EXPECT_EQ(pcasp->GetTamanhoSubdesdobro(u"rs"_s), 6);
    EXPECT_THROW(pcasp->GetTamanhoSubdesdobro(u"XX"_s), app::Erro);
}

}  // namespace
