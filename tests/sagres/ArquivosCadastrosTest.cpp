// The register files (36 to 39), the transfer files (40, 41) and the resource-source
// relation (42) of the fixture (sagres-cadastros.sql): March byte for byte against files
// written by hand from the record layouts (tests/expected/sagres/cadastros-MM), with the
// error log and the status rows; the registers emptied, in January and in March.
#include "sagres/Arquivos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace sagres;

namespace {

// Seeds the year database with the registers' script alone.
TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-cadastros.sql");
    return o;
}

// The status rows come back in this order, so confereEstados compares them by position.
const int kArquivos[] = {36, 37, 38, 39, 40, 41, 42};

// Solution texts shared by several expected log rows.
const char* const kSolucaoAgente = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS";
const char* const kSolucaoTecnico = "INFORME NESSE MODULO CADASTRO AUXILIARES MENU CADASTRO DO TÉCNICO RESPONSÁVEL";
const char* const kFontes = "RELACIONAMENTO DAS FONTES DE RECURSO";
const char* const kSemFonte = "RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDO OU INVÁLIDO";
const char* const kSolucaoFonte =
    "INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"";

class ArquivosCadastrosDb : public ::testing::Test {
protected:
    ArquivosCadastrosDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // Builds the month's context for company 1 and loads the resource-source codes from the XML
    // list into it before the generator is made. It then writes all seven files in one call and
    // keeps the status list. ctx stays a member so gerado and esperado can use its CaminhoTXT and
    // PREFIXO afterwards.
    void gera(const QString& mes)
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        ctx = contextoDeTeste(db, p);
        ctx.fontesRecurso = codigosDaLista(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/MIROV_FONTE_RECURSO_2015.XML")));
        QList<const Arquivo*> arquivos;
        for (int n : kArquivos) arquivos << arquivoSagres(n);
        Gerador g(db, ctx, log);
        g.escreve(arquivos);
        status = g.status();
    }

    // The generated file is read under its bare name. The expected one sits under the month's
    // folder with PREFIXO in front of the name.
    QByteArray gerado(int numero) const { return bytesDoArquivo(ctx.CaminhoTXT + arquivoSagres(numero)->nome); }
    QByteArray esperado(const char* pastaEsperada, int numero) const
    {
        return esperadoSagres(QString::fromLatin1(pastaEsperada) + u'/' + ctx.PREFIXO + arquivoSagres(numero)->nome);
    }

    // The size is asserted first so that at(i) stays in range. Each failure names the file.
    void confereEstados(const QList<EstadoArquivo>& estados) const
    {
        ASSERT_EQ(status.size(), estados.size());
        for (qsizetype i = 0; i < estados.size(); ++i) EXPECT_EQ(status.at(i).estado, estados.at(i)) << qPrintable(status.at(i).arquivo);
    }

    // Empties the four register tables in one committed transaction.
    void esvaziaRegistros()
    {
        fb::Transaction tr = db.startTransaction();
        for (const char* t : {"QUELT_ORDENADOR", "QUELT_GESTOR", "QUELT_AGENTEPOLITICO", "QUELT_RESPOSANVEL"})
            tr.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        tr.commit();
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
};

}  // namespace

TEST_F(ArquivosCadastrosDb, MarchByteForByte)
{
    gera(QStringLiteral("03"));
    for (int n : kArquivos) EXPECT_EQ(gerado(n), esperado("cadastros-03", n)) << n;
    // Each expected row gives the file's number, the register, the key as written, the error and,
    // where given, the solution.
    confereErros(log, {
        // An agent without TIPO nor e-mail: its first failure only, under the CPF as typed.
        {36, "AGENTE POLITICO", "529.982.247-25", "TIPO INVÁLIDO OU NÃO INFORMADO", kSolucaoAgente},
        {36, "AGENTE POLITICO", "390.533.447-0X", "CPF AGENTE POLITICO INVALIDO", kSolucaoAgente},
        {36, "AGENTE POLITICO", "71460238001", "RG NO CADASTRO INVALIDA", kSolucaoAgente},
        {36, "AGENTE POLITICO", "24843803480", "ORGAO EXPEDITOR NO CADASTRO INVALIDA", kSolucaoAgente},
        // A phone of nine digits is written cut to its field, and said so.
        {39, "TÉCNICO RESPONSÁVEL", "CAMPO FONE: 987654321",
         "O VALOR 987654321 NÃO CABE NAS 8 POSIÇÕES DO CAMPO FONE DO ARQUIVO TecnicoResponsavel.txt E FOI GRAVADO CORTADO"},
        {39, "TÉCNICO RESPONSÁVEL", "98765432100", "TIPO INVÁLIDO OU NÃO INFORMADO", kSolucaoTecnico},
        {39, "TÉCNICO RESPONSÁVEL", "12345678900", "CPF DO TÉCNICO INVALIDO", kSolucaoTecnico},
        {42, kFontes, "DESCRIÇÃO: ABC", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES",
         "INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"6- VINCULOS(CÓDIGO DE APLICAÇÃO)\""},
        // Both links without a source share one row.
        {42, kFontes, "RELACIONAMENTO: VÁZIO", kSemFonte, kSolucaoFonte},
        {42, kFontes, "RELACIONAMENTO: 9999", kSemFonte, kSolucaoFonte},
    });
    confereEstados({EstadoArquivo::DadosIncorretos, EstadoArquivo::Sucesso, EstadoArquivo::Sucesso, EstadoArquivo::DadosIncorretos,
                    EstadoArquivo::Sucesso, EstadoArquivo::Sucesso, EstadoArquivo::DadosIncorretos});
    // Position 3 is file 39. It counts three lines because the deactivated technician is not
    // written.
    EXPECT_EQ(status.at(3).linhas, QStringLiteral("3"));  // the deactivated technician is left out
}

// After emptying, January logs a row for 36 and for 39 and none for 37 or 38. March logs rows only
// for 42, so empty registers are an error in January alone.
TEST_F(ArquivosCadastrosDb, EmptyRegistersAreAnErrorInJanuaryOnly)
{
    esvaziaRegistros();

    gera(QStringLiteral("01"));
    EXPECT_EQ(gerado(42), esperado("cadastros-01", 42));  // every link
    for (int n : {36, 37, 38, 39}) EXPECT_TRUE(gerado(n).isEmpty()) << n;
    // Only 36 and 39 complain about empty registers. The 42 rows are listed here without their
    // solution text.
    confereErros(log, {
        {36, "AGENTE POLITICO", "VÁZIO", "NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!", kSolucaoAgente},
        {39, "TÉCNICO RESPONSÁVEL", "VÁZIO", "NENHUM TÉCNICO RESPONSÁVEL CADASTRADO!", kSolucaoTecnico},
        {42, kFontes, "DESCRIÇÃO: ABC", "NOME DADO AO VINCULO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES"},
        {42, kFontes, "RELACIONAMENTO: VÁZIO", kSemFonte},
        {42, kFontes, "RELACIONAMENTO: 9999", kSemFonte},
    });
    // No transfer in January either.
    confereEstados({EstadoArquivo::NenhumaInformacao, EstadoArquivo::NenhumaInformacao, EstadoArquivo::NenhumaInformacao,
                    EstadoArquivo::NenhumaInformacao, EstadoArquivo::NenhumaInformacao, EstadoArquivo::NenhumaInformacao,
                    EstadoArquivo::DadosIncorretos});

    // Clears the log so that only March's rows are checked. gera replaces ctx and the status list.
    log.limpa();
    gera(QStringLiteral("03"));
    for (int n : {36, 37, 38, 39}) EXPECT_TRUE(gerado(n).isEmpty()) << n;
    EXPECT_EQ(gerado(42), esperado("cadastros-03", 42));  // the month's links
    for (const LinhaErro& l : log.linhas()) EXPECT_EQ(l.SEQ, 42) << qPrintable(l.ERRO);
    EXPECT_EQ(status.at(0).estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_EQ(status.at(3).estado, EstadoArquivo::NenhumaInformacao);
}

TEST_F(ArquivosCadastrosDb, TheSourceRelationCountsAsExportedWithoutLinks)
{
    {
        fb::Transaction tr = db.startTransaction();
        // With links inserted after 31 January deleted, March has no link to write.
        tr.execute(QStringLiteral("DELETE FROM VINCODIGO WHERE DT_INSERIR > '2016-01-31'"));
        tr.commit();
    }
    PedidoGeracao p;
    p.mes = QStringLiteral("03");
    p.empresa = 1;
    p.pasta = pasta;
    ctx = contextoDeTeste(db, p);
    Gerador g(db, ctx, log);
    // Only file 42 is written, through the single-file overload, so its status is the first row.
    g.escreve(*arquivoSagres(42));
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::NenhumaInformacao);
    // Even with nothing to write, the relation marks the run as having a file to export.
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);
}
