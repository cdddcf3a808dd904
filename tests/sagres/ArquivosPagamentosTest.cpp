// The payment files (18, 19, 26, 27, 33, 35) and the retention files (20, 28): the item
// number of the restos' items, the retention type and kind of entry, the cash test as
// tables; March of the fixture (sagres-pagamentos.sql) byte for byte against files written
// by hand from the record layouts (tests/expected/sagres/pagamentos-03), with the status
// rows and the error log; the restos' retentions written alone as in the whole run.
#include "sagres/Arquivos.h"
#include "sagres/ArquivosPagamentos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace sagres;

TEST(NumeracaoItens, RestartsWhenTheUnitTheCommitmentOrThePaymentChanges)
{
    struct Linha {
        const char* unidade;
        const char* nempg;
        const char* id;
        int item;
    };
    const Linha linhas[] = {
        {"02001", "10", "5", 1}, {"02001", "10", "5", 2}, {"02001", "10", "5", 3},
        {"02001", "10", "6", 1},   // the next payment
        {"02001", "10", "5", 1},   // back to the first: compared with the row before only
        {"02001", "11", "5", 1},   // another commitment
        {"02002", "11", "5", 1},   // another unit
        {"02002", "11", "5", 2},
        {"", "11", "5", 1},
    };
    NumeracaoItens n;
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.unidade) + " " + l.nempg + " " + l.id);
        EXPECT_EQ(n.proximo(QString::fromLatin1(l.unidade), QString::fromLatin1(l.nempg), QString::fromLatin1(l.id)), l.item);
    }
}

TEST(Retencao, TypeKindOfEntryAndCash)
{
    const std::pair<const char*, const char*> tipos[] = {
        {"1113.05.01", "1"}, {"1113.05", "1"}, {"1112.04.99", "2"}, {"1113.02", "5"},
        {"1113.0", "5"},     {"", "5"},        {"11130501", "5"},   {" 1113.05", "5"},
    };
    for (const auto& [codre, tipo] : tipos) EXPECT_EQ(tipoRetencao(QString::fromLatin1(codre)), QString::fromLatin1(tipo)) << codre;

    EXPECT_EQ(tipoLancamento(Decimal(1, 2)), QStringLiteral("1"));
    EXPECT_EQ(tipoLancamento(Decimal(-3000, 2)), QStringLiteral("2"));
    EXPECT_EQ(tipoLancamento(Decimal(0, 2)), QString());

    EXPECT_TRUE(pagamentoEmCaixa(QStringLiteral("311101")));
    for (const char* balco : {"3111010", "31110", "311101 ", "111111", ""})
        EXPECT_FALSE(pagamentoEmCaixa(QString::fromLatin1(balco))) << balco;
}

namespace {

TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-pagamentos.sql");
    return o;
}

const int kArquivos[] = {18, 19, 20, 26, 27, 28, 33, 35};

class ArquivosPagamentosDb : public ::testing::Test {
protected:
    ArquivosPagamentosDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
        PedidoGeracao p;
        p.mes = QStringLiteral("03");
        p.empresa = 1;
        p.pasta = pasta;
        ctx = contextoDeTeste(db, p);
    }

    ListaStatus gera(const QList<int>& numeros)
    {
        QList<const Arquivo*> arquivos;
        for (int n : numeros) arquivos << arquivoSagres(n);
        Gerador g(db, ctx, log);
        g.escreve(arquivos);
        return g.status();
    }

    QByteArray gerado(int numero) const { return bytesDoArquivo(ctx.CaminhoTXT + arquivoSagres(numero)->nome); }
    QByteArray esperado(int numero) const
    {
        return esperadoSagres(QStringLiteral("pagamentos-03/") + ctx.PREFIXO + arquivoSagres(numero)->nome);
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
};

const char* const kSolucaoUnidade = "INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"";
const char* const kSolucaoVinculo =
    "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"";

}  // namespace

TEST_F(ArquivosPagamentosDb, MarchByteForByte)
{
    const ListaStatus status = gera(QList<int>(std::begin(kArquivos), std::end(kArquivos)));
    for (int n : kArquivos) EXPECT_EQ(gerado(n).toStdString(), esperado(n).toStdString()) << qPrintable(arquivoSagres(n)->nome);

    // The restos payment without unit and link logs the link only (one row per ID), in each
    // file that checks it; the annulment of a link without the court's code.
    confereErros(log, {
        {26, "PAGAMENTOSRESTOS", "EMPENHO: 124", "UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO", kSolucaoUnidade},
        {27, "PAGAMENTOS RESTOS", "EMPENHO: 124", "RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS", kSolucaoVinculo},
        {35, "ESTORNO PAGAMENTOS RESTOS", "EMPENHO: 131", "RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS",
         kSolucaoVinculo},
    });
    const QList<EstadoArquivo> estados = {EstadoArquivo::Sucesso,         EstadoArquivo::Sucesso,
                                          EstadoArquivo::Sucesso,         EstadoArquivo::DadosIncorretos,
                                          EstadoArquivo::DadosIncorretos, EstadoArquivo::Sucesso,
                                          EstadoArquivo::Sucesso,         EstadoArquivo::DadosIncorretos};
    ASSERT_EQ(status.size(), estados.size());
    for (qsizetype i = 0; i < estados.size(); ++i) EXPECT_EQ(status.at(i).estado, estados.at(i)) << qPrintable(status.at(i).arquivo);
}

TEST_F(ArquivosPagamentosDb, RestosRetentionsAloneAsInTheWholeRun)
{
    const ListaStatus status = gera({28});
    EXPECT_EQ(gerado(28), esperado(28));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(status.front().estado, EstadoArquivo::Sucesso);
}

TEST_F(ArquivosPagamentosDb, AMonthWithoutPaymentsGivesEmptyFiles)
{
    PedidoGeracao p;
    p.mes = QStringLiteral("05");
    p.empresa = 1;
    p.pasta = pasta;
    ctx = contextoDeTeste(db, p);
    const ListaStatus status = gera(QList<int>(std::begin(kArquivos), std::end(kArquivos)));
    for (int n : kArquivos) EXPECT_EQ(gerado(n), QByteArray()) << n;
    for (const LinhaStatus& l : status) EXPECT_EQ(l.estado, EstadoArquivo::NenhumaInformacao) << qPrintable(l.arquivo);
}
