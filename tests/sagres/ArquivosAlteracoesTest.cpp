// The changes of commitments (15, 16, 25) and the liquidations (17, 34, 43, 44): May, June
// and July of the fixture (sagres-alteracoes.sql) byte for byte against files written by hand
// from the record layouts (tests/expected/sagres/alteracoes-MM), each file's status row
// under its own name, and nothing logged.
#include "sagres/Arquivos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace sagres;

namespace {

const int kArquivos[] = {15, 16, 17, 25, 34, 43, 44};

TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-orcamento.sql") << QStringLiteral("sagres-empenhos.sql")
                << QStringLiteral("sagres-alteracoes.sql");
    return o;
}

class ArquivosAlteracoesDb : public ::testing::Test {
protected:
    ArquivosAlteracoesDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // Writes the seven files of the month and compares them; the states in the order of
    // kArquivos.
    QList<EstadoArquivo> gera(const QString& mes)
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        ctx = contextoDeTeste(db, p);
        Gerador g(db, ctx, log);
        QList<EstadoArquivo> estados;
        for (int n : kArquivos) {
            const Arquivo* a = arquivoSagres(n);
            EXPECT_NE(a, nullptr) << n;
            if (!a) continue;
            g.escreve(*a);
            EXPECT_EQ(bytesDoArquivo(ctx.CaminhoTXT + a->nome),
                      esperadoSagres(QStringLiteral("alteracoes-") + mes + u'/' + ctx.PREFIXO + a->nome))
                << qPrintable(a->nome);
            EXPECT_EQ(g.status().last().arquivo, ctx.PREFIXO + a->nome);
            estados << g.status().last().estado;
        }
        EXPECT_TRUE(log.isEmpty());
        return estados;
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
};

constexpr EstadoArquivo kSim = EstadoArquivo::Sucesso;
constexpr EstadoArquivo kNada = EstadoArquivo::NenhumaInformacao;

}  // namespace

// 15: two annulments of a day summed, an unmatched and a missing PKEMPA as zeros, the
// history cut to 150 or "NAO INFORMADO", a restos annulment on a record that is not
// extra-budget (also in 25), the extra-budget one left out; 25: the history cut to 120, the
// missing changed commitment as ten zeros and 1899; 17: the extra-budget liquidation and the
// one without creditor left out; 43: a restos liquidation whatever EXTRA; 34: the annulment
// that two VIEWLIQ rows match counted once; 44 empty beside it.
TEST_F(ArquivosAlteracoesDb, MayWritesEveryKindOfChangeAndLiquidation)
{
    EXPECT_EQ(gera(QStringLiteral("05")), (QList<EstadoArquivo>{kSim, kSim, kSim, kSim, kSim, kSim, kNada}));
}

// The restos liquidation annulled and made again: 44 counts the annulment once.
TEST_F(ArquivosAlteracoesDb, JuneHasOnlyTheRestosLiquidations)
{
    EXPECT_EQ(gera(QStringLiteral("06")), (QList<EstadoArquivo>{kNada, kNada, kNada, kNada, kNada, kSim, kSim}));
}

// Histories with runs of 5, 8 and 17 blanks: cleaned twice in the changes' records (a run
// of 17 comes out as two blanks, the others as one), once in the liquidation's (two, two
// and five).
TEST_F(ArquivosAlteracoesDb, JulyCleansTheChangesHistoriesTwiceAndTheLiquidationsOnce)
{
    EXPECT_EQ(gera(QStringLiteral("07")), (QList<EstadoArquivo>{kSim, kSim, kNada, kSim, kNada, kSim, kNada}));
}
