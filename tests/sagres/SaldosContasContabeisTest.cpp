// The ledger-account balances file (45) and the annual files (47 to 50) of the fixture
// (sagres-saldos.sql): the balance rule as a table; March and the annual reference byte for
// byte against files written by hand from the record layouts (tests/expected/sagres/
// saldos-MM), with their states and the error log.
#include "sagres/Arquivos.h"
#include "sagres/ArquivosSaldos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace sagres;

TEST(SaldoConfere, ClosingAgainstOpeningMinusCreditsPlusDebitsAtTwoDecimals)
{
    struct Caso {
        const char *inicial, *creditos, *debitos, *final;
        bool confere;
    };
    const Caso casos[] = {
        {"1000.00", "200.10", "500.25", "1300.15", true},
        {"100.00", "20.00", "50.00", "140.00", false},
        {"-5000.00", "3000.00", "1000.00", "-7000.00", true},
        {"100.00", "0", "0", "100.01", false},           // one cent
        {"100.004", "0", "0", "100.00", true},           // beyond the second decimal
        {"100.005", "0", "0", "100.00", false},          // half a cent rounds away from zero
        {"-0.005", "0", "0", "-0.01", true},
        {"0.004", "0", "0.004", "0.01", true},           // the result is rounded, not each amount
        {"10.333", "0.333", "0", "10.0049", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " " + c.creditos + " " + c.debitos + " " + c.final);
        auto d = [](const char* t) { return *Decimal::parse(QString::fromLatin1(t)); };
        EXPECT_EQ(saldoConfere(d(c.inicial), d(c.creditos), d(c.debitos), d(c.final)), c.confere);
    }
    EXPECT_EQ(umaLinha(QStringLiteral("A\r\nB\rC\nD")), QStringLiteral("A B C D"));
}

namespace {

TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-saldos.sql");
    return o;
}

class SaldosContabeisDb : public ::testing::Test {
protected:
    SaldosContabeisDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // Writes the files of the reference for the city hall (with the autarchy of its unit
    // code) and, added to the run, the chamber under its own code.
    void gera(const QString& mes, const QList<int>& numeros)
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        ctx = contextoDeTeste(db, p);
        ASSERT_EQ(ctx.empresas, (QList<int>{1, 4}));
        ctx.empresas = {1, 2, 4};
        QList<const Arquivo*> arquivos;
        for (int n : numeros) arquivos << arquivoSagres(n);
        Gerador g(db, ctx, log);
        g.escreve(arquivos);
        status = g.status();
    }

    QByteArray gerado(int numero) const { return bytesDoArquivo(ctx.CaminhoTXT + arquivoSagres(numero)->nome); }
    QByteArray esperado(const char* pastaEsperada, int numero) const
    {
        return esperadoSagres(QString::fromLatin1(pastaEsperada) + u'/' + ctx.PREFIXO + arquivoSagres(numero)->nome);
    }

    void confereEstados(const QList<EstadoArquivo>& estados) const
    {
        ASSERT_EQ(status.size(), estados.size());
        for (qsizetype i = 0; i < estados.size(); ++i) EXPECT_EQ(status.at(i).estado, estados.at(i)) << qPrintable(status.at(i).arquivo);
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
};

}  // namespace

TEST_F(SaldosContabeisDb, MarchWithABalanceThatDoesNotAgree)
{
    gera(QStringLiteral("03"), {45});
    EXPECT_EQ(gerado(45), esperado("saldos-03", 45));
    // Once for the account, whichever of its court codes fails; its record is written.
    confereErros(log, {{45, "SALDOS DAS CONTAS CONTÁBEIS", "CONTA: 113000000", "SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT",
                        "VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( 1,2,4 )"}});
    confereEstados({EstadoArquivo::DadosIncorretos});
    EXPECT_EQ(status.front().linhas, QStringLiteral("7"));
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);

    // A month without balances: an empty file.
    log.limpa();
    gera(QStringLiteral("05"), {45});
    EXPECT_EQ(gerado(45), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(ctx.CaminhoTXT + QStringLiteral("SaldosContasContabeis.txt")));
    confereEstados({EstadoArquivo::NenhumaInformacao});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SaldosContabeisDb, TheAnnualReference)
{
    gera(QStringLiteral("13"), {45, 47, 48, 49, 50});
    // The closing (month 14) for 123456, the balances before it (13) for 123457 and for
    // the accounts without a closing row.
    EXPECT_EQ(gerado(45), esperado("saldos-13", 45));
    EXPECT_EQ(gerado(49), esperado("saldos-13", 49));
    EXPECT_EQ(gerado(50), esperado("saldos-13", 50));
    for (int n : {47, 48}) {
        EXPECT_TRUE(QFileInfo::exists(ctx.CaminhoTXT + arquivoSagres(n)->nome)) << n;
        EXPECT_EQ(gerado(n), QByteArray()) << n;
    }
    EXPECT_TRUE(log.isEmpty());
    confereEstados({EstadoArquivo::Sucesso, EstadoArquivo::NenhumaInformacao, EstadoArquivo::NenhumaInformacao,
                    EstadoArquivo::Sucesso, EstadoArquivo::Sucesso});
    EXPECT_EQ(status.at(1).arquivo, QStringLiteral("123456132016RemuneracaoAgentesEletivos.txt"));
    EXPECT_EQ(status.at(2).arquivo, QStringLiteral("123456132016ContribuicaoPrevidenciaria.txt"));
}
