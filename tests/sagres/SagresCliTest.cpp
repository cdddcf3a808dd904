// mirov-cli sagres on a test installation: the files named by unit code, month and year,
// the status list and the error log on stdout, LOG_ERROS.XML, the stops, the questions
// answered from the command line, the listings, the SQL log, the cancel (the January
// stamps undone), a database or file that refuses the run's writes, and the program
// killed in the middle of a run.
#include "base/Configuracao.h"
#include "app/cli/RegistroSql.h"
#include "app/cli/SagresCommand.h"
#include "platform/dataset/DataPacket.h"
#include "platform/db/SqlScript.h"
#include "base/ListasTribunal.h"
#include "sagres/ExecucaoSagres.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When the file cannot be opened, returns a marker naming the path, so a failed comparison shows
// which file is missing instead of an empty array.
QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

// Each test gets a fresh installation seeded with the budget, register and base scripts, plus a
// SAGRES folder and an error-log path under its root; runs go through cli::runSagres in process,
// with stdout kept in saida and stderr in erros.
class SagresCliDb : public ::testing::Test {
protected:
    // TestInstall takes its options when it is built, so they come from sementes() in the
    // initializer list; SetUp then uses its root.
    SagresCliDb() : install(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("sagres-orcamento.sql") << QStringLiteral("sagres-run-cadastros.sql")
                    << QStringLiteral("sagres-run-base.sql");
        return o;
    }

    void SetUp() override
    {
        pasta = install.root() + QStringLiteral("/SAGRES");
        // The folder starts empty; several tests check that a stopped run leaves it empty.
        QDir().mkpath(pasta);
        log = install.root() + QStringLiteral("/LOG_ERROS.XML");
    }
    // Calls DefineLocalINI with an empty path after each test, so no INI path is left behind for
    // the next one.
    void TearDown() override { DefineLocalINI(QString()); }

    // Copies the court's code lists into the tabdef folder (the resource-source list always, the
    // expense-element list unless elementos is false) and writes the default extra-expense list;
    // without them a run stops before any file.
    void listasDoTribunal(bool elementos = true) const
    {
        QStringList nomes{QStringLiteral("MIROV_FONTE_RECURSO_2015.XML")};
        if (elementos) nomes << QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
        // An ASSERT here returns only from this helper; the test goes on, already marked failed.
        for (const QString& n : nomes)
            ASSERT_TRUE(QFile::copy(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/") + n), install.layout().tabdefDir() + n));
        listas::escreveListaPadrao(listas::ListaPadrao::DespesaExtra, install.layout().tabdefDir() + listas::kDespesaExtra);
    }

    // Puts this installation's --ini first and empties both captures before each call. Returns the
    // command's status: in the tests below, 0 for a run done, 1 for bad options or refused writes,
    // 2 for a stop before the files, 3 for a cancel.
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
    listasDoTribunal();
    // The fixture's restos a pagar of units that no longer exist: the run goes on.
    ASSERT_EQ(roda({"--empresa", "1", "--mes", "01", "--pasta", pasta, "--log-erros", log, "--responder", "unidades-restos=nao"}), 0)
        << erros.toStdString();

    for (const char* nome : {"Orcamento.txt", "UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt", "Dotacao.txt"}) {
        // Each name is the unit code, the two-digit month and the year before the file name
        // (123456 + 01 + 2016 + Orcamento.txt), and each file must match its expected copy byte
        // for byte.
        const QString arquivo = QStringLiteral("123456012016") + QString::fromLatin1(nome);
        EXPECT_EQ(ler(pasta + u'/' + arquivo), ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-01/") + arquivo)))
            << nome;
    }

    // stdout holds the status header, one status line per file, a blank line, the error header,
    // and then one line per error.
    const QStringList linhas = saida.split(u'\n');
    // The status lines carry the day of the run, so the expected text is built with today's date.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The status list, a blank line, then the error log.
    const qsizetype cabecalho = linhas.indexOf(QStringLiteral("SEQ\tSTATUS\tTIPO\tCHAVE\tERRO\tSOLUÇÃO"));
    ASSERT_GT(cabecalho, 2) << saida.toStdString();
    EXPECT_EQ(linhas.at(0), QStringLiteral("Arquivo Gerado\tLinhas\tData\tTamanho\tArquivo Gerado em...\tEstado"));
    EXPECT_EQ(linhas.at(cabecalho - 1), QString());
    // Rows 1 up to the blank line, leaving out both the header and the blank line.
    const QStringList status = linhas.mid(1, cabecalho - 2);
    // Matches on the full file name followed by a tab, so a name that is a prefix of another
    // cannot match; gives an empty string when the file has no line.
    auto statusDe = [&status](const char* nome) {
        const QString arquivo = QStringLiteral("123456012016") + QString::fromLatin1(nome) + u'\t';
        for (const QString& l : status)
            if (l.startsWith(arquivo)) return l;
        return QString();
    };
    // The budget law "12/2015" does not fit its field: the budget file ends in state 0.
    EXPECT_EQ(status.front(), QStringLiteral("123456012016Orcamento.txt\t1\t%1\t0,07 Kb\t%2/123456012016Orcamento.txt\t0").arg(hoje, pasta));
    // The status columns are the name, the line count, the date, the size in Kb with a decimal
    // comma, the full path and the state.
    EXPECT_EQ(statusDe("Dotacao.txt"), QStringLiteral("123456012016Dotacao.txt\t7\t%1\t0,75 Kb\t%2/123456012016Dotacao.txt\t0").arg(hoje, pasta));
    // The fixture has no creditor and no court ledger: the suppliers file and the
    // current-account balances file are empty.
    EXPECT_EQ(statusDe("Fornecedores.txt"), QStringLiteral("123456012016Fornecedores.txt\t\t\t\t\t3"));
    EXPECT_EQ(status.back(), QStringLiteral("123456012016SaldosContasCorrentes.txt\t\t\t\t\t3"));
    // Each error line holds the sequence, the status, the type, the key, the error and the
    // solution, separated by tabs.
    const QStringList registrados = linhas.mid(cabecalho + 1);
    EXPECT_TRUE(registrados.first().startsWith(QStringLiteral("1\tE\tPPA/LDO\tCAMPO LEI_ORC: 1220152016\t")))
        << registrados.first().toStdString();
    EXPECT_EQ(registrados.at(1), QStringLiteral("2\tE\tUNIDADE ORCAMENTARIA\t(03001)\tDENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO\t"
                                                  "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    EXPECT_TRUE(registrados.contains(QStringLiteral("6\tE\tDOTAÇÃO\t\"ENTIDADE \"1, \"FICHA. \"8, \"FUNCAO. \"A1\t"
                                                    "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE\t"
                                                    "INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS")));
    EXPECT_EQ(registrados.back(), QString());  // the final line end
    // No entity is registered as a creditor (four errors of file 32).
    int fornecedores = 0;
    // Only the lines of file 32 are counted, and each must name the creditor that is not
    // registered.
    for (const QString& l : registrados) {
        if (!l.startsWith(QStringLiteral("32\tE\tFORNECEDORES\t"))) continue;
        ++fornecedores;
        EXPECT_TRUE(l.contains(QStringLiteral("\tFORNECEDOR NÃO CADASTRADO ["))) << l.toStdString();
    }
    EXPECT_EQ(fornecedores, 4);
    // The answer given on the command line is echoed on stderr under its question.
    EXPECT_TRUE(erros.contains(QStringLiteral("  -> nao (--responder unidades-restos)\n"))) << erros.toStdString();
    // stderr lists the files that were generated with errors, by number and name.
    EXPECT_TRUE(erros.contains(QStringLiteral("1. ORCAMENTO\n2. UNIDADE ORCAMENTARIA\n"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\n")));

    // The error log's file holds its structure and no row.
    const datapacket::Packet p = datapacket::read(log);
    // The error lines above appear only on stdout; the XML file keeps its six fields and no row.
    EXPECT_EQ(p.fields.size(), 6);
    EXPECT_TRUE(p.rows.isEmpty());
}

TEST_F(SagresCliDb, ChosenFilesOfAMonth)
{
    listasDoTribunal();
    // March: the fixture's journal stops in February; both questions answered to go on.
    const QStringList respostas{"--responder", "unidades-restos=nao", "--responder", "sem-lancamentos=sim",
                                "--responder", "diario-desatualizado=sim"};
    // --arquivos takes file numbers in any order, --mes takes 3 without its leading zero (the
    // names still read 03), and the folder may end in a slash.
    ASSERT_EQ(roda(QStringList{"--empresa", "1", "--mes", "3", "--pasta", pasta + u'/', "--arquivos", "4,2", "--log-erros", log}
                   + respostas),
              0)
        << erros.toStdString();
    // In the run's order, whatever the order asked.
    const QStringList linhas = saida.split(u'\n');
    // File 2 comes before file 4 although 4 was asked first; the blank line right after them shows
    // that no other file was written.
    EXPECT_TRUE(linhas.at(1).startsWith(QStringLiteral("123456032016UnidadeOrcamentaria.txt\t2\t")));
    EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("123456032016Acao.txt\t2\t")));
    EXPECT_EQ(linhas.at(3), QString());
    EXPECT_EQ(ler(pasta + QStringLiteral("/123456032016Acao.txt")),
              ler(TestInstall::testsPath(QStringLiteral("expected/sagres/orcamento-03/123456032016Acao.txt"))));
    // A file that was not asked for is not written.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/123456032016Programas.txt")));

    // The laws file, asked for outside January with the opening files.
    ASSERT_EQ(roda(QStringList{"--empresa", "1", "--mes", "03", "--pasta", pasta, "--arquivos", "1", "--exportar-iniciais",
                               "--log-erros", log}
                   + respostas),
              0);
    // 67 bytes, the same size as January's 0,07 Kb status line (67 / 1024 ≈ 0,07).
    EXPECT_EQ(ler(pasta + QStringLiteral("/123456032016Orcamento.txt")).size(), 67);
}

TEST_F(SagresCliDb, StopsWithAClearMessage)
{
    // Each case gives the arguments, the expected exit status and the text that stderr must start
    // with.
    struct Caso {
        QStringList args;
        int status;
        const char* mensagem;
    };
    // No lists are copied in this test, so the first case stops on the missing XML; every other
    // case reports its own message, which shows that its check comes before the check for the
    // lists.
    const Caso casos[] = {
        // The run needs the court's code lists.
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA"}, 2, "Arquivo XML não encontrado, faça o Download do Módulo:"},
        {{"--empresa", "1", "--mes", "14", "--pasta", "PASTA"}, 1, "Selecione uma Referência Válida!"},
        {{"--empresa", "x", "--mes", "01", "--pasta", "PASTA"}, 1, "Entidade inválida: x"},
        {{"--mes", "01", "--pasta", "PASTA"}, 1, "Falta a opção --empresa (N)."},
        {{"--empresa", "1", "--pasta", "PASTA", "--mes"}, 1, "Falta o valor da opção --mes (MM)."},
        {{"--empresa", "--mes", "01", "--pasta", "PASTA"}, 1, "Falta o valor da opção --empresa (N)."},
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA", "--somente-prefeitura=sim"}, 1,
         "A opção --somente-prefeitura não leva valor."},
        {{"--empresa", "1", "--mes", "01", "--pasta", "/nao/existe"}, 2, "Caminho Onde Serão Salvos o Arquivos Não Existe"},
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA", "--unidade", "123457"}, 2,
         "O Código da Unidade Gestora informado (123457) não é o da Entidade Contábil 1 (123456)!"},
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA", "--responder", "rateio=sim"}, 1,
         "Pergunta desconhecida em --responder: rateio"},
        {{"--empresa", "1", "--mes", "01", "--pasta", "PASTA", "--responder", "varios-cheques=talvez"}, 1,
         "Resposta inválida em --responder varios-cheques=talvez (use sim ou nao)."},
        {{"--empresa", "1", "--mes", "13", "--pasta", "PASTA", "--arquivos", "2"}, 1, "O arquivo 2 não é gerado na referência 13."},
        {{"--empresa", "1", "--mes", "02", "--pasta", "PASTA", "--cancelar"}, 1, "Opção desconhecida: --cancelar"},
    };
    for (const Caso& c : casos) {
        QStringList args = c.args;
        args.replaceInStrings(QStringLiteral("PASTA"), pasta);
        SCOPED_TRACE(args.join(u' ').toStdString());
        // Every case also gets --log-erros, and none may write to stdout.
        EXPECT_EQ(roda(args << QStringLiteral("--log-erros") << log), c.status);
        EXPECT_TRUE(erros.startsWith(QString::fromUtf8(c.mensagem))) << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty());
    }
    // No case leaves a file in the output folder.
    EXPECT_TRUE(QDir(pasta).isEmpty());
}

TEST_F(SagresCliDb, QuestionsAnsweredToStopByDefaultAndListingsWrittenAsPdf)
{
    listasDoTribunal();
    const QString listagens = install.root() + QStringLiteral("/LISTAGENS");
    QDir().mkpath(listagens);

    // Nobody to ask: the answer that stops the run.
    EXPECT_EQ(roda({"--empresa", "1", "--mes", "02", "--pasta", pasta, "--log-erros", log, "--listagens", listagens}), 2);
    // With no --responder, unidades-restos takes its default, sim, which stops the run with status
    // 2; before asking, the run writes the problems listing as a PDF in the --listagens folder.
    EXPECT_TRUE(erros.startsWith(QStringLiteral("Foi Encontrado Problemas nas Undiades Orçamentárias de Restos a Pagar!\n"
                                                "Listagem \"RELAÇÃO DE PROBLEMAS ENCONTRADOS\" gravada em %1/problemas-encontrados.pdf\n"
                                                "Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a "
                                                "Exportação?\n  -> sim (padrão de unidades-restos)\n")
                                     .arg(listagens)))
        << erros.toStdString();
    EXPECT_TRUE(saida.isEmpty());
    QFile pdf(listagens + QStringLiteral("/problemas-encontrados.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes %PDF-.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(QDir(pasta).isEmpty());

    // Without --listagens the listing is only named.
    EXPECT_EQ(roda({"--empresa", "1", "--mes", "02", "--pasta", pasta, "--log-erros", log}), 2);
    // Without a folder for listings, the listing is reported only by its line count, 2 here.
    EXPECT_TRUE(erros.contains(QStringLiteral("Listagem \"RELAÇÃO DE PROBLEMAS ENCONTRADOS\": 2 linha(s); use --listagens PASTA")))
        << erros.toStdString();

    // The help, on stdout, lists every question with its default.
    EXPECT_EQ(roda({"--help"}), 0);
    // --help writes to stdout and leaves stderr empty.
    EXPECT_TRUE(erros.isEmpty());
    // Each question is listed with its step and its default.
    for (const char* chave : {"unidades-restos (passo 11, padrão sim)", "rateio-pendente (passo 14, padrão sim)",
                              "rateio-diferente (passo 15, padrão sim)", "varios-cheques (passo 18, padrão sim)",
                              "sem-lancamentos (passo 19, padrão nao)", "diario-desatualizado (passo 20, padrão nao)",
                              "restos-no-exercicio (passo 24, padrão sim)", "contas-duplicadas (passo 27, padrão sim)"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(chave))) << chave;
}

TEST_F(SagresCliDb, CancelAfterTwoFilesKeepsThemAndSaysSo)
{
    listasDoTribunal();
    // The run is cancelled after the second file and ends with status 3.
    EXPECT_EQ(roda({"--empresa", "1", "--mes", "02", "--pasta", pasta, "--log-erros", log, "--responder", "unidades-restos=nao",
                    "--cancelar-apos", "2"}),
              3);
    // The two finished files stay under their names, and the third is never written.
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/123456022016Orcamento.txt")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/123456022016UnidadeOrcamentaria.txt")));
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/123456022016Programas.txt")));
    EXPECT_TRUE(erros.endsWith(QStringLiteral("Operação Cancelada pelo Usuário!\n"))) << erros.toStdString();
    const QStringList linhas = saida.split(u'\n');
    ASSERT_GE(linhas.size(), 4);
    // The status list then holds exactly those two files, followed by the blank line.
    EXPECT_TRUE(linhas.at(2).startsWith(QStringLiteral("123456022016UnidadeOrcamentaria.txt\t")));
    EXPECT_EQ(linhas.at(3), QString());
}

TEST_F(SagresCliDb, TheSqlLogRunsAgainAsItWasRun)
{
    listasDoTribunal();
    // --sql-log writes each statement the run makes, with its values written in and a semicolon at
    // the end.
    const QString registro = install.root() + QStringLiteral("/sagres.sql");
    ASSERT_EQ(roda({"--empresa", "1", "--mes", "02", "--pasta", pasta, "--log-erros", log, "--responder", "unidades-restos=nao",
                    "--sql-log", registro}),
              0)
        << erros.toStdString();
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The parameters appear as literals, e.g. EMPRESA = 1 and DATE '2016-01-01'.
    EXPECT_TRUE(texto.contains(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = 1;\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FROM CALCULA_APAGAR(DATE '2016-01-01') C")));
    EXPECT_TRUE(texto.contains(QStringLiteral("UPDATE DESCON SET CLASSPI = 1 WHERE CLASSPI IS NULL;\n")));

    // Every statement of the log runs on the database as it stands.
    EXPECT_GT(install.replayOnYear(texto), 30);
}

TEST(RegistroSql, ValuesWrittenIntoTheStatement)
{
    // comValores fills each ? outside single and double quotes, in order. Text is quoted with its
    // inner quotes doubled, a date becomes DATE 'yyyy-MM-dd', an integer stays bare, Decimal(150,
    // 2) becomes 1.50, and an empty value becomes NULL.
    EXPECT_EQ(cli::RegistroSql::comValores(QStringLiteral("SELECT '?', \"A?\" FROM T WHERE A = ? AND B = ? AND C IN (?, ?) AND D = ?"),
                                           {QStringLiteral("D'Ávila"), QDate(2016, 2, 29), 12, Decimal(150, 2), fb::Value()}),
              QStringLiteral("SELECT '?', \"A?\" FROM T WHERE A = 'D''Ávila' AND B = DATE '2016-02-29' AND C IN (12, 1.50) AND D = NULL"));
    // More marks than values: the rest stay.
    EXPECT_EQ(cli::RegistroSql::comValores(QStringLiteral("? ?"), {1}), QStringLiteral("1 ?"));
}

namespace {

// What a run must leave as it was when it does not end done: the entity's lock, the
// registers' stamps, a slice of MIROV_SALDO_CC.
struct EstadoDoBanco {
    // The entity's TRAVADIARIO.
    QDate trava;
    // Rows of the five registers whose DT_INSERIR is not 1 January 2016; IS DISTINCT FROM counts
    // the null ones too.
    qint64 naoCarimbados = 0;
    // The unit's MIROV_SALDO_CC rows as MES|BALCO|CONTACORRENTE|SALDO_FINAL, in key order.
    QStringList fatia;
    // The defaulted equality compares all three fields, so one EXPECT_EQ checks the whole state.
    bool operator==(const EstadoDoBanco&) const = default;
};

EstadoDoBanco estadoDoBanco(const fb::ConnectParams& p, int empresa, int unidade)
{
    // Opens its own connection after the run has returned, so it sees only what the run committed.
    fb::Database db(p);
    fb::Transaction tr = db.startTransaction();
    EstadoDoBanco e;
    // The lock is looked up by entity number, while MIROV_SALDO_CC's EMPRESA column is given the
    // unit code (123456 or 108001 in these tests).
    e.trava = tr.queryValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa}).toDate();
    for (const char* t : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_QORN"})
        e.naoCarimbados += tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01'")
                                             .arg(QLatin1String(t)))
                               .toInt64();
    fb::Cursor c = tr.query(QStringLiteral("SELECT MES, BALCO, CONTACORRENTE, SALDO_FINAL FROM MIROV_SALDO_CC WHERE EMPRESA = ? "
                                           "ORDER BY MES, BALCO, CONTACORRENTE"),
                            {unidade});
    while (c.next()) e.fatia << QStringLiteral("%1|%2|%3|%4").arg(c[0].toString(), c[1].toString(), c[2].toString(), c[3].toString());
    return e;
}

}  // namespace

TEST_F(SagresCliDb, JanuaryCancelledBeforeTheFilesLeavesTheStampsAndADoneRunKeepsThem)
{
    listasDoTribunal();
    const EstadoDoBanco antes = estadoDoBanco(install.yearParams(), 1, 123456);
    // The fixture must start with unstamped rows, or the comparisons below would prove nothing.
    ASSERT_GT(antes.naoCarimbados, 0);
    const QStringList pedido{"--empresa", "1", "--mes", "01", "--pasta", pasta, "--log-erros", log, "--responder", "unidades-restos=nao"};
    // A cancel before the first file undoes January's stamps, so the state equals the starting
    // one.
    EXPECT_EQ(roda(pedido + QStringList{"--cancelar-apos", "0"}), 3) << erros.toStdString();
    EXPECT_EQ(estadoDoBanco(install.yearParams(), 1, 123456), antes);
    // A cancel after two files also leaves the database as it was.
    EXPECT_EQ(roda(pedido + QStringList{"--cancelar-apos", "2"}), 3) << erros.toStdString();
    EXPECT_EQ(estadoDoBanco(install.yearParams(), 1, 123456), antes);
    // Only a run that ends done keeps the stamps, and then every register row carries 1 January
    // 2016.
    EXPECT_EQ(roda(pedido), 0) << erros.toStdString();
    EXPECT_EQ(estadoDoBanco(install.yearParams(), 1, 123456).naoCarimbados, 0);
}

TEST_F(SagresCliDb, ADatabaseThatRefusesWritesOrAFileThatCannotBeWrittenEndsTheRunWithItsName)
{
    listasDoTribunal();
    // January: the run stamps the registers before the first file.
    const QStringList pedido{"--empresa", "1", "--mes", "01", "--pasta", pasta, "--responder", "unidades-restos=nao"};
    const EstadoDoBanco antes = estadoDoBanco(install.yearParams(), 1, 123456);

    // The error log's folder is not there: named, with the reason; no court file written.
    EXPECT_EQ(roda(pedido + QStringList{"--log-erros", install.root() + QStringLiteral("/NAO/LOG_ERROS.XML")}), 1);
    // Exit status 1; the message quotes the path and gives the reason on the next line.
    EXPECT_TRUE(erros.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1/NAO/LOG_ERROS.XML\".\nA pasta não existe.")
                                   .arg(install.root())))
        << erros.toStdString();
    // Hidden files are listed too, so a temporary file would also count.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A table that refuses the run's own writes.
    install.execYear(QStringLiteral("CREATE EXCEPTION SEM_GRAVACAO 'Tabela bloqueada pela administração';"
                                    "COMMIT;"
                                    "SET TERM ^;"
                                    "CREATE TRIGGER DESDIS_SEM_GRAVACAO FOR DESDIS BEFORE UPDATE AS BEGIN EXCEPTION SEM_GRAVACAO; END^"
                                    "SET TERM ;^"));
    // The trigger raises the exception on any update of DESDIS, one of the registers January
    // stamps; the run ends with status 1, naming the table and quoting the database's message.
    EXPECT_EQ(roda(pedido + QStringList{"--log-erros", log}), 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("Não foi possível gravar na tabela DESDIS.\nO banco de dados respondeu: ")))
        << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Tabela bloqueada pela administração"))) << erros.toStdString();
    // The refused write leaves the lock, the stamps and the slice as they were.
    EXPECT_EQ(estadoDoBanco(install.yearParams(), 1, 123456), antes);
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The trigger is dropped, so the read-only case fails on the mode alone.
    install.execYear(QStringLiteral("DROP TRIGGER DESDIS_SEM_GRAVACAO;"));

    // A database made read-only (embedded, where gfix can reach the file): refused as it is
    // opened, naming the file and the reason, before anything is written.
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    // This case needs an embedded installation and gfix on the PATH; otherwise the test ends here
    // and passes.
    if (!install.server().isEmpty() || gfix.isEmpty()) return;
    const QString banco = install.yearParams().database;
    ASSERT_EQ(QProcess::execute(gfix, {"-user", "MVNQORN8", "-mode", "read_only", banco}), 0);
    EXPECT_EQ(roda(pedido + QStringList{"--log-erros", log}), 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("Arquivo: ") + banco)) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("A base de dados está marcada somente para leitura"))) << erros.toStdString();
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The database is set back to read_write before the final state check.
    ASSERT_EQ(QProcess::execute(gfix, {"-user", "MVNQORN8", "-mode", "read_write", banco}), 0);
    EXPECT_EQ(estadoDoBanco(install.yearParams(), 1, 123456), antes);
}

TEST(SagresCliProcessoDb, KilledDuringFile46LeavesTheTableTheStampsTheLockAndNoFileOfItsName)
{
    // January of the demo installation, run by mirov-cli as a process of its own. Its SQL
    // log is a pipe the test reads: when the run starts replacing its slice of
    // MIROV_SALDO_CC, the test stops reading (the run soon waits on the full pipe) and
    // kills it.
    TestInstall demo(demoInstallOptions());
    // The demo's unit code for entity 1, which also starts the file names.
    const int unidade = 108001;
    {
        // A committed row of the unit's own, so the slice is not empty and any change to it by the
        // killed run would show.
        fb::Database db(demo.yearParams());
        fb::Transaction tr = db.startTransaction();
        tr.execute(QStringLiteral("INSERT INTO MIROV_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_FINAL) "
                                  "VALUES (?, '2016', '01', 'ANTERIOR', 'ANTERIOR', 1)"),
                   {unidade});
        tr.commit();
    }
    const EstadoDoBanco antes = estadoDoBanco(demo.yearParams(), 1, unidade);
    ASSERT_GT(antes.naoCarimbados, 0);
    ASSERT_EQ(antes.fatia, QStringList{"01|ANTERIOR|ANTERIOR|1.00"});

    const QString pasta = demo.root() + QStringLiteral("/SAGRES/");
    QDir().mkpath(pasta);
    const QString tubo = demo.root() + QStringLiteral("/sql.pipe");
    // The FIFO must exist before the child starts, because the child opens it as its SQL log.
    ASSERT_EQ(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    QProcess cli;
    cli.setProcessChannelMode(QProcess::SeparateChannels);
    cli.start(QStringLiteral(MIROV_CLI_PROGRAMA),
              {"sagres", "--ini", demo.iniPath(), "--empresa", "1", "--mes", "01", "--pasta", pasta, "--log-erros",
               demo.root() + QStringLiteral("/LOG_ERROS.XML"), "--sql-log", tubo});
    ASSERT_TRUE(cli.waitForStarted());
    // Opened without blocking, so the open does not wait for the writer and a read of an empty
    // pipe returns at once.
    const int fd = ::open(QFile::encodeName(tubo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ::fcntl(fd, F_SETPIPE_SZ, 4096);
    QByteArray lido;
    bool viu = false;
    QElapsedTimer relogio;
    relogio.start();
    // Reads whatever has arrived and stops once the log names MIROV_SALDO_CC, once the process
    // ends, or after 240 seconds; when nothing was read, it waits 10 ms on the process.
    while (!viu && cli.state() == QProcess::Running && relogio.elapsed() < 240000) {
        char bloco[1024];
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n > 0) {
            lido.append(bloco, n);
            // The whole text read so far is searched, so a name split across two reads is still
            // found.
            viu = lido.contains("MIROV_SALDO_CC");
            continue;
        }
        cli.waitForFinished(10);
    }
    ASSERT_TRUE(viu) << cli.readAllStandardError().toStdString();
    // The process is killed outright, with no chance to tidy up, so its exit status is a crash.
    cli.kill();
    ASSERT_TRUE(cli.waitForFinished(30000));
    ::close(fd);
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);

    // The files before 46 are whole under their names; 46 is not there (at most its hidden
    // temporary file); the table, the stamps and the lock as they were.
    const QString prefixo = QString::number(unidade) + QStringLiteral("012016");
    // Dotacao, written earlier, is there under its name, while file 46 is not.
    EXPECT_TRUE(QFile::exists(pasta + prefixo + QStringLiteral("Dotacao.txt")));
    EXPECT_FALSE(QFile::exists(pasta + prefixo + QStringLiteral("SaldosContasCorrentes.txt")));
    // Any file whose name contains SaldosContasCorrentes must be hidden, its name starting with a
    // dot.
    for (const QString& f : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(!f.contains(QStringLiteral("SaldosContasCorrentes")) || f.startsWith(u'.')) << f.toStdString();
    // Nothing the run did to the slice, the stamps or the lock survives the kill.
    EXPECT_EQ(estadoDoBanco(demo.yearParams(), 1, unidade), antes);
}
