// The engine over the real databases of a test installation: the reference database is
// attached for each query only, the state goes in bound, and the code mappings read the
// reference tables.
#include "errors/Erros.h"
#include "pcasp/PCASP.h"
#include "pcasp/TPCASP.h"
#include "tests/pcasp/DadosTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using pcasp::teste::DadosContados;

namespace {

// Wires the engine to a test installation's real databases. The working year's database is reached
// through conexao. The reference database goes through a TPCASPDataQORN whose connector runs on
// each attachment, so conexoesPCASP counts attachments rather than queries. A DadosContados sits
// in front and records every query while passing it on to qorn.
class PCASPDb : public ::testing::Test {
protected:
    // The options reach install, which is declared first and so is built before the connectors
    // that later read its parameters; PCASPMapeamentoDb uses this to add its seed file.
    explicit PCASPDb(TestInstallOptions o = {}) : install(o)
    {
        conexao.setConnector([this] { return install.yearParams(); });
        qorn = std::make_shared<pcasp::TPCASPDataQORN>(conexao, [this] {
            ++conexoesPCASP;
            return install.pcaspParams();
        });
        dados = std::make_shared<DadosContados>(qorn);
    }

    std::shared_ptr<pcasp::IPCASP> cria(const QString& estado, const QString& exercicio)
    {
        return pcasp::cria(estado, exercicio, dados);
    }

    TestInstall install;
    fb::Database conexao;
    int conexoesPCASP = 0;
    std::shared_ptr<pcasp::TPCASPDataQORN> qorn;
    std::shared_ptr<DadosContados> dados;
};

TEST_F(PCASPDb, PernambucoKeepsItsOwnPlanAndUsesPcasp)
{
    const auto pcasp = cria(u"PE"_s, u"2016"_s);
    EXPECT_EQ(pcasp->GetUF_PLANO(), u"PE"_s);
    EXPECT_EQ(pcasp->GetUF_RECEITA(), u"PE"_s);
    EXPECT_EQ(pcasp->GetUF_DESPESA(), u"PE"_s);
    EXPECT_FALSE(pcasp->GetUtilizaPlanoPadrao());
    // Construction made two queries, one on the accounting database and one for the state row on
    // the reference database. The reference database was attached once for that query and is
    // already let go.
    EXPECT_FALSE(qorn->pcaspConectado());
    EXPECT_EQ(conexoesPCASP, 1);

    // The first call adds one reference query, taking the totals from 2 to 3 queries and from 1 to
    // 2 attachments. The second call and GetUtilizaPcaspEstado reuse the kept answer and add
    // nothing.
    EXPECT_TRUE(pcasp->GetUtilizaPcasp());
    EXPECT_TRUE(pcasp->GetUtilizaPcasp());
    EXPECT_FALSE(pcasp->GetUtilizaPcaspEstado());
    EXPECT_EQ(dados->quantas(), 3);
    // One attachment per query on the reference database, none left open.
    EXPECT_EQ(conexoesPCASP, 2);
    EXPECT_FALSE(qorn->pcaspConectado());
    // The working year's connection stays.
    EXPECT_TRUE(conexao.isAttached());
}

TEST_F(PCASPDb, TheDataModulesOwnReferenceConnectionIsDetachedAfterEachQuery)
{
    // A reference connection built by the test and handed to the other constructor, so its own
    // connector counts the attachments.
    fb::Database conexaoPCASP;
    int conexoes = 0;
    conexaoPCASP.setConnector([&] {
        ++conexoes;
        return install.pcaspParams();
    });
    const auto pcasp = pcasp::cria(u"PE"_s, u"2016"_s, std::make_shared<pcasp::TPCASPDataQORN>(conexao, conexaoPCASP));
    EXPECT_TRUE(pcasp->GetUtilizaPcasp());
    // Two reference queries, the state row and the PCASP use, mean two attachments, each dropped
    // after its query.
    EXPECT_EQ(conexoes, 2);
    EXPECT_FALSE(conexaoPCASP.isAttached());
}

TEST_F(PCASPDb, StateRowsDecideThePlan)
{
    EXPECT_EQ(cria(u"PB"_s, u"2016"_s)->GetUF_PLANO(), u"SP"_s);      // all "S"
    EXPECT_EQ(cria(u"PE"_s, u"2013"_s)->GetUF_PLANO(), u"SP"_s);      // before 2014
    EXPECT_EQ(cria(u"RR"_s, u"2016"_s)->GetUF_DESPESA(), u"RR"_s);
    // The installation's seed has no GO row: the test expects the state's own plan and PCASP in
    // use.
    const auto semLinha = cria(u"GO"_s, u"2016"_s);
    EXPECT_EQ(semLinha->GetUF_PLANO(), u"GO"_s);
    EXPECT_TRUE(semLinha->GetUtilizaPcasp());
    EXPECT_FALSE(cria(u"PE"_s, u"2014"_s)->GetUtilizaPcasp());
}

TEST_F(PCASPDb, AStateWithAQuoteIsBoundNotPasted)
{
    // The doubled quote in the SQL literal stores the state X'. With EXERC_INICIAL 2099, the
    // working year 2016 comes before the first PCASP year. Finding the row gives plan SP and no
    // PCASP, which is only possible if the state was bound as a parameter.
    install.execPcasp(u"INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, UTILIZA_PLANO_PADRAO, EXERC_INICIAL) "
                      "VALUES ('X''', 'S', 'S', 'S', '2099')"_s);
    const auto pcasp = cria(u"X'"_s, u"2016"_s);
    EXPECT_EQ(pcasp->GetUF_PLANO(), u"SP"_s);
    EXPECT_FALSE(pcasp->GetUtilizaPcasp());
    // A state longer than the column finds no row; it is no error.
    EXPECT_EQ(cria(u"P' OR 1=1"_s, u"2016"_s)->GetUF_PLANO(), u"P' OR 1=1"_s);
}

// For Pará in 2014 a client row of 'S' settles PCASP use, so no third query is made and the count
// stays at 2.
TEST_F(PCASPDb, ParaIn2014FollowsTheClientRow)
{
    EXPECT_TRUE(cria(u"PA"_s, u"2014"_s)->GetUtilizaPcasp());
    EXPECT_EQ(dados->quantas(), 2);

    install.execYear(u"UPDATE CADCLI SET PCASP = 'N'"_s);
    EXPECT_FALSE(cria(u"PA"_s, u"2014"_s)->GetUtilizaPcasp());  // PCASP from 2015 in Pará
    // After the update the client row says 'N'. The new engine makes its two construction queries
    // plus one reference query, giving 2 + 3 = 5.
    EXPECT_EQ(dados->quantas(), 5);
}

TEST_F(PCASPDb, MissingReferenceDatabaseFailsAndLeavesNothingAttached)
{
    auto faltando = std::make_shared<pcasp::TPCASPDataQORN>(conexao, [this] {
        fb::ConnectParams p = install.pcaspParams();
        p.database.replace(u"TCE_PCASP.FDB"_s, u"NAO_EXISTE.FDB"_s);
        return p;
    });
    // Only the file name is changed, so attaching fails with fb::Error. That error leaves cria
    // unchanged and leaves no reference attachment open.
    EXPECT_THROW(pcasp::cria(u"PE"_s, u"2016"_s, faltando), fb::Error);
    EXPECT_FALSE(faltando->pcaspConectado());

    // Where the data module's rule finds no file it says so and stops: that reaches the caller.
    auto recusado = std::make_shared<pcasp::TPCASPDataQORN>(conexao, []() -> fb::ConnectParams {
        // A connector that throws instead of returning parameters: the engine does not catch
        // app::FimDoPrograma.
        throw app::FimDoPrograma(u"Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."_s);
    });
    EXPECT_THROW(pcasp::cria(u"PE"_s, u"2016"_s, recusado), app::FimDoPrograma);
}

TEST_F(PCASPDb, AFailedQueryStillDetachesTheReferenceDatabase)
{
    // The column does not exist, so the query fails. The reference database is still detached, and
    // the next query on the same object works.
    EXPECT_THROW(qorn->ConsultaPCASP(u"select nada from ESTADOS_PCASP"_s, {}), fb::Error);
    EXPECT_FALSE(qorn->pcaspConectado());
    EXPECT_EQ(qorn->ConsultaPCASP(u"select uf from ESTADOS_PCASP where uf = ?"_s, {u"PE"_s}).size(), 1);
    EXPECT_FALSE(qorn->pcaspConectado());
}

TEST_F(PCASPDb, RowsAreDetachedCopies)
{
    // The rows are read after ConsultaPCASP has returned and the reference database is let go,
    // both by column name and by position. The seed holds five states, ordered from PA to SP.
    const pcasp::Pacote p = qorn->ConsultaPCASP(u"select uf, exerc_inicial, utiliza_plano_padrao from ESTADOS_PCASP order by uf"_s, {});
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0]["UF"].toString(), u"PA"_s);
    EXPECT_EQ(p[4]["UF"].toString(), u"SP"_s);
    EXPECT_EQ(p[4]["EXERC_INICIAL"].toString(), u"2014"_s);
    EXPECT_EQ(p[1][2].toString(), u"S"_s);  // PB, by position
}

// ------------------------------------------------------------------ code mappings

class PCASPMapeamentoDb : public PCASPDb {
protected:
    // PCASPDb builds install from its options, so the mapping seed must be added before the base
    // is constructed; a static function supplies them.
    PCASPMapeamentoDb() : PCASPDb(opcoes()) {}
    static TestInstallOptions opcoes()
    {
        TestInstallOptions o;
        o.pcaspSeeds.append(u"pcasp-mapeamento.sql"_s);
        return o;
    }
};

TEST_F(PCASPMapeamentoDb, ExpenseCodeCompletedAndItsFiltersNameBalco)
{
    const auto pcasp = cria(u"PE"_s, u"2016"_s);
    // The expense code is completed before the lookup. The filters come back with BALCO as the
    // column they test.
    const pcasp::PCASPDespesaResult r = pcasp->GetDespesa(u"3.3.90.39.00"_s);
    EXPECT_EQ(r.FiltroDebito, u"BALCO LIKE '3323%' AND BALCO <> '332300000'"_s);
    EXPECT_EQ(r.FiltroCredito, u"/*conta*/ = '213110100'"_s);  // only the marker in capitals
    EXPECT_EQ(r.ContaDebito, u"332390000"_s);
    EXPECT_EQ(r.ContaCredito, u"213110100"_s);
    // Mapping lookups also detach the reference database after each query.
    EXPECT_FALSE(qorn->pcaspConectado());

    // Its own sub-breakdown is kept; null columns read empty.
    EXPECT_EQ(pcasp->GetDespesa(u"3.3.90.39.00.01"_s), (pcasp::PCASPDespesaResult{u"332390001"_s, {}, {}, {}}));
    // Nothing mapped: empty texts; a quote in the code is only a character.
    EXPECT_EQ(pcasp->GetDespesa(u"4.4.90.51"_s), pcasp::PCASPDespesaResult{});
    // Codes that map to nothing, whether because of a quote or because they are longer than CATEC,
    // give an empty result and not an error.
    EXPECT_EQ(pcasp->GetDespesa(u"3.3.90.39.0'0"_s), pcasp::PCASPDespesaResult{});
    EXPECT_EQ(pcasp->GetDespesa(u"3.3.90.39.00.01.02.03.04.05.06.07"_s), pcasp::PCASPDespesaResult{});  // longer than CATEC
    // An empty code is the one input here that throws.
    EXPECT_THROW(pcasp->GetDespesa(QString()), app::Erro);
}

TEST_F(PCASPMapeamentoDb, StandardExpenseMappingLookedUpUnderSP)
{
    // Paraíba takes the standard mappings; its code is completed with its own "00".
    const auto pcasp = cria(u"PB"_s, u"2016"_s);
    // Paraíba's mapping is looked up under SP, the standard state.
    const pcasp::PCASPDespesaResult r = pcasp->GetDespesa(u"3.3.90.39.00"_s);
    EXPECT_EQ(r.ContaDebito, u"333000000"_s);
    EXPECT_EQ(r.FiltroDebito, u"BALCO = '3'"_s);
}

TEST_F(PCASPMapeamentoDb, ParanaCompletesWithItsOwnSubBreakdownAndLooksUpUnderSP)
{
    // 3.3.90.39.00 with Paraná's "0000" is 339039000000: the twelve-digit SP row, not the
    // ten-digit one that Paraíba finds.
    const auto pcasp = cria(u"PR"_s, u"2016"_s);
    const pcasp::PCASPDespesaResult r = pcasp->GetDespesa(u"3.3.90.39.00"_s);
    // Paraná's longer completion selects the twelve-digit row, so these accounts and filters
    // differ from Paraíba's for the same code.
    EXPECT_EQ(r.ContaDebito, u"333000012"_s);
    EXPECT_EQ(r.ContaCredito, u"213000012"_s);
    EXPECT_EQ(r.FiltroDebito, u"BALCO = '3.PR'"_s);
    EXPECT_EQ(r.FiltroCredito, u"BALCO = '2.PR'"_s);
    EXPECT_EQ(cria(u"PB"_s, u"2016"_s)->GetDespesa(u"3.3.90.39.00"_s).ContaDebito, u"333000000"_s);
}

TEST_F(PCASPMapeamentoDb, RevenueCodeCutToTheStateLength)
{
    const auto pcasp = cria(u"PE"_s, u"2016"_s);
    // The revenue code is cut to the state's length before the lookup.
    const pcasp::PCASPReceitaResult r = pcasp->GetReceita(u"1.1.1.2.02.00.00"_s);
    EXPECT_EQ(r.CONTA_BALCO_PATRIM_V, u"411200000"_s);
    EXPECT_EQ(r.FILTRO_BALCO_PATRIM_V, u"BALCO LIKE '4112%'"_s);
    EXPECT_EQ(r.CONTA_BALCO_PATRIM_C, u"112100000"_s);
    EXPECT_EQ(r.FILTRO_BALCO_PATRIM_C, u"BALCO LIKE '1121%'"_s);
    // The same code in 2015 gives an empty result, so the lookup depends on the working year.
    EXPECT_EQ(cria(u"PE"_s, u"2015"_s)->GetReceita(u"1.1.1.2.02.00.00"_s), pcasp::PCASPReceitaResult{});
}

TEST_F(PCASPMapeamentoDb, CounterpartInThePreviousYearsClosingEvent)
{
    const auto pcasp = cria(u"PE"_s, u"2016"_s);
    // The counterpart is looked up in the closing event of the year before the working year. For
    // 2016 that is 2015, where 211 pairs with 212.
    EXPECT_EQ(pcasp->GetContrapartida(u"211"_s), u"212"_s);
    EXPECT_EQ(pcasp->GetContrapartida(u"212"_s), QString());  // a credit entry
    EXPECT_EQ(pcasp->GetContrapartida(u"221"_s), QString());  // a debit that closes the event
    EXPECT_EQ(pcasp->GetContrapartida(u"311"_s), QString());  // not of group 2
    EXPECT_EQ(pcasp->GetContrapartida(u"999"_s), QString());
    // For the working year 2017 the previous year is 2016, which has no event.
    EXPECT_EQ(cria(u"PE"_s, u"2017"_s)->GetContrapartida(u"211"_s), QString());  // 2016 has no event
    // TO builds fine with the year "20x6" because its construction never converts the year.
    // GetContrapartida does convert it to reach the previous year, so it throws.
    EXPECT_THROW(cria(u"TO"_s, u"20x6"_s)->GetContrapartida(u"211"_s), app::ErroConversao);
}

TEST_F(PCASPMapeamentoDb, StoredFileLookedUpInCapitals)
{
    const auto pcasp = cria(u"PE"_s, u"2016"_s);
    // The name is looked up in capitals, so both spellings find the same stored content.
    EXPECT_EQ(pcasp->GetArqAux(u"layout.txt"_s), std::optional<QByteArray>("conteudo"));
    EXPECT_EQ(pcasp->GetArqAux(u"LAYOUT.TXT"_s), std::optional<QByteArray>("conteudo"));
    // Names that are not found, hold a quote or are longer than NOMEARQ all give nullopt rather
    // than an error.
    EXPECT_EQ(pcasp->GetArqAux(u"outro.txt"_s), std::nullopt);
    EXPECT_EQ(pcasp->GetArqAux(u"vazio.txt"_s), std::nullopt);
    EXPECT_EQ(pcasp->GetArqAux(u"it's.txt"_s), std::nullopt);
    EXPECT_EQ(pcasp->GetArqAux(QString(120, u'a')), std::nullopt);  // longer than NOMEARQ
}

}  // namespace
