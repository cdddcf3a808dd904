// mirov-cli sagres on a test installation: the files named by unit code, month and year,
// the status list and the error log on stdout, LOG_ERROS.XML, and the stops.
#include "app/Configuracao.h"
#include "app/cli/SagresCommand.h"
#include "platform/dataset/DataPacket.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

class SagresCliDb : public ::testing::Test {
protected:
    SagresCliDb() : install(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("sagres-orcamento.sql");
        return o;
    }

    void SetUp() override
    {
        pasta = install.root() + QStringLiteral("/SAGRES");
        QDir().mkpath(pasta);
        log = install.root() + QStringLiteral("/LOG_ERROS.XML");
    }
    void TearDown() override { DefineLocalINI(QString()); }

    void listaDeElementos() const
    {
        ASSERT_TRUE(QFile::copy(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/MIROV_ELEMENTODESP_2015.XML")),
                                install.layout().tabdefDir() + QStringLiteral("MIROV_ELEMENTODESP_2015.XML")));
    }

    int roda(QStringList args)
    {
        saida.clear();
        erros.clear();
        QTextStream out(&saida);
        QTextStream err(&erros);
        args = QStringList{QStringLiteral("--ini"), install.iniPath()} + args;
        return cli::runSagres(args, out, err);
    }

    TestInstall install;
    QString pasta;
    QString log;
    QString saida;
    QString erros;
};

}  // namespace

TEST_F(SagresCliDb, WritesTheFilesOfTheReferenceAndPrintsStatusAndErrors)
{
    listaDeElementos();
    ASSERT_EQ(roda({"--empresa", "1", "--mes", "01", "--pasta", pasta, "--log-erros", log}), 0) << erros.toStdString();

    for (const char* nome : {"Orcamento.txt", "UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt", "Dotacao.txt"}) {
        const QString arquivo = QStringLiteral("123456012016") + QString::fromLatin1(nome);
        EXPECT_EQ(ler(pasta + u'/' + arquivo), ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-01/") + arquivo)))
            << nome;
    }

    const QStringList linhas = saida.split(u'\n');
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_GE(linhas.size(), 17) << saida.toStdString();
    EXPECT_EQ(linhas.at(0), QStringLiteral("Arquivo Gerado\tLinhas\tData\tTamanho\tArquivo Gerado em...\tEstado"));
    EXPECT_EQ(linhas.at(1), QStringLiteral("123456012016Orcamento.txt\t1\t%1\t0,07 Kb\t%2/123456012016Orcamento.txt\t1").arg(hoje, pasta));
    EXPECT_EQ(linhas.at(5), QStringLiteral("123456012016Dotacao.txt\t7\t%1\t0,75 Kb\t%2/123456012016Dotacao.txt\t0").arg(hoje, pasta));
    // The fixture has no court ledger: the current-account balances file is empty.
    EXPECT_EQ(linhas.at(6), QStringLiteral("123456012016SaldosContasCorrentes.txt\t\t\t\t\t3"));
    EXPECT_EQ(linhas.at(7), QString());
    EXPECT_EQ(linhas.at(8), QStringLiteral("SEQ\tSTATUS\tTIPO\tCHAVE\tERRO\tSOLUÇÃO"));
    EXPECT_EQ(linhas.at(9), QStringLiteral("2\tE\tUNIDADE ORCAMENTARIA\t(03001)\tDENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO\t"
                                           "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    EXPECT_EQ(linhas.at(15), QStringLiteral("6\tE\tDOTAÇÃO\t\"ENTIDADE \"1, \"FICHA. \"8, \"FUNCAO. \"A1\t"
                                            "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE\t"
                                            "INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
    EXPECT_EQ(linhas.size(), 17);  // seven errors, then the final line end
    EXPECT_TRUE(erros.startsWith(QStringLiteral("1. ORCAMENTO\n2. UNIDADE ORCAMENTARIA\n"))) << erros.toStdString();

    // The error log's file holds its structure and no row.
    const datapacket::Packet p = datapacket::read(log);
    EXPECT_EQ(p.fields.size(), 6);
    EXPECT_TRUE(p.rows.isEmpty());
}

TEST_F(SagresCliDb, ChosenFilesOfAMonth)
{
    ASSERT_EQ(roda({"--empresa", "1", "--mes", "3", "--pasta", pasta + u'/', "--arquivos", "4,2", "--log-erros", log}), 0)
        << erros.toStdString();
    // In the run's order, whatever the order asked.
    const QStringList linhas = saida.split(u'\n');
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("123456032016UnidadeOrcamentaria.txt\t2\t")));
    EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("123456032016Acao.txt\t2\t")));
    EXPECT_EQ(linhas.at(3), QString());
    EXPECT_EQ(ler(pasta + QStringLiteral("/123456032016Acao.txt")),
              ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-03/123456032016Acao.txt"))));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/123456032016Programas.txt")));

    // The laws file, asked for outside January with the opening files.
    ASSERT_EQ(roda({"--empresa", "1", "--mes", "03", "--pasta", pasta, "--arquivos", "1", "--exportar-iniciais",
                    "--log-erros", log}),
              0);
    EXPECT_EQ(ler(pasta + QStringLiteral("/123456032016Orcamento.txt")).size(), 67);
}

TEST_F(SagresCliDb, StopsWithAClearMessage)
{
    struct Caso {
        QStringList args;
        int status;
        const char* mensagem;
    };
    const Caso casos[] = {
        // The appropriation file needs the court's element list.
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA"}, 2, "Arquivo XML não encontrado, faça o Download do Módulo:"},
        {{"--empresa", "1", "--mes", "14", "--pasta", "PASTA"}, 1, "Selecione uma Referência Válida!"},
        {{"--empresa", "x", "--mes", "01", "--pasta", "PASTA"}, 1, "Entidade inválida: x"},
        {{"--mes", "01", "--pasta", "PASTA"}, 1, "Entidade Contábil, Não Pode Ficar Vázio!"},
        {{"--empresa", "1", "--mes", "01", "--pasta", "/nao/existe"}, 1, "Caminho Onde Serão Salvos o Arquivos Não Existe"},
        {{"--empresa", "1", "--mes", "13", "--pasta", "PASTA", "--arquivos", "2"}, 1, "O arquivo 2 não é gerado na referência 13."},
        {{"--empresa", "1", "--mes", "02", "--pasta", "PASTA", "--arquivos", "6"}, 1, "O arquivo 6 ainda não é gerado"},
        {{"--empresa", "1", "--mes", "02", "--pasta", "PASTA", "--cancelar"}, 1, "Opção desconhecida: --cancelar"},
    };
    for (const Caso& c : casos) {
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("PASTA"), pasta);
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(roda(args << QStringLiteral("--log-erros") << log), c.status);
        EXPECT_TRUE(erros.startsWith(QString::fromUtf8(c.mensagem))) << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty());
    }
    EXPECT_TRUE(QDir(pasta).isEmpty());
}
