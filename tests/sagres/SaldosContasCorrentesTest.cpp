// The current-account balances file (46) of the fixture ledger (sagres-contacorrente.sql)
// with the chart-of-accounts engine of Pernambuco: March and the annual reference byte for
// byte against files written by hand from the record layout, January's dates, the slice of
// MIROV_SALDO_CC that replaces the earlier one (and stays when the table refuses a row),
// states and plans that give no key for some types (the file is refused), mirov-cli, and
// the SQL files of the "design" argument.
#include "base/Argumentos.h"
#include "base/Configuracao.h"
#include "app/cli/Cli.h"
#include "app/cli/SagresCommand.h"
#include "pcasp/PCASP.h"
#include "platform/messages/Mensagens.h"
#include "sagres/Arquivos.h"
#include "sagres/Gerador.h"
#include "sagres/SaldosContasCorrentes.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

using namespace sagres;

namespace {

QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

QByteArray esperado(const QString& caminho)
{
    return ler(TestInstall::testsPath(QStringLiteral("expected/sagres/") + caminho));
}

// The records of a file, each with its line end.
QList<QByteArray> registros(const QByteArray& arquivo)
{
    QList<QByteArray> l;
    for (qsizetype i = 0; i < arquivo.size();) {
        const qsizetype fim = arquivo.indexOf("\r\n", i);
        const qsizetype proximo = fim < 0 ? arquivo.size() : fim + 2;
        l << arquivo.mid(i, proximo - i);
        i = proximo;
    }
    return l;
}

QByteArray marco()
{
    return esperado(QStringLiteral("contacorrente-03/123456032016SaldosContasCorrentes.txt"));
}

// The unit's rows of the earlier run, as the seed left them.
const QStringList kMarcoAnterior = {
    QStringLiteral("111110100|ANTIGO|1.00|0|2.00|3.00|0.00|0|0.00|0.00"),
    QStringLiteral("999999999|99|4.00|0|0.00|0.00|4.00|0|0.00|0.00"),
};

class SaldosContasCorrentesDb : public ::testing::Test {
protected:
    void instala(const QStringList& sementes = {})
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("sagres-contacorrente.sql") << sementes;
        install = std::make_unique<TestInstall>(o);
        db.attach(install->yearParams());
        pasta = install->root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // The file of a reference for the city hall, with the engine of the state's plan.
    void gera(const QString& mes, const QString& estado = QStringLiteral("PE"))
    {
        if (!install) instala();
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        {
            fb::Transaction tr = db.startTransaction();
            ctx = preparaGeracao(tr, p);
        }
        ctx.hoje = [] { return QDate(2016, 4, 5); };
        const fb::ConnectParams pcasp = install->pcaspParams();
        ctx.PCASP_OBJ = pcasp::cria(estado, QStringLiteral("2016"),
                                    std::make_shared<pcasp::TPCASPDataQORN>(db, [pcasp] { return pcasp; }));
        log.limpa();
        Gerador g(db, ctx, log);
        g.escreve(*arquivoSagres(46));
        ASSERT_EQ(g.status().size(), 1);
        status = g.status().front();
    }

    QByteArray gerado() const { return ler(ctx.CaminhoTXT + QStringLiteral("SaldosContasCorrentes.txt")); }

    // The rows of a slice of MIROV_SALDO_CC: account, current account (as stored), the
    // balances, debits and credits with their indicators.
    QStringList tabela(int empresa, const char* mes)
    {
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(QStringLiteral(
                                    "SELECT BALCO, CONTACORRENTE, SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, "
                                    "SALDO_FINAL_DC, DEBITO_ENCER, CREDITO_ENCER FROM MIROV_SALDO_CC "
                                    "WHERE EMPRESA = ? AND EXERCICIO = '2016' AND MES = ? ORDER BY BALCO, CONTACORRENTE"),
                                {empresa, QString::fromLatin1(mes)});
        QStringList l;
        while (c.next()) {
            QStringList campos;
            for (int i = 0; i < 10; ++i) campos << c[i].toString();
            l << campos.join(u'|');
        }
        return l;
    }

    msg::RecordingSink caixas;
    std::unique_ptr<TestInstall> install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    LinhaStatus status;
};

}  // namespace

TEST_F(SaldosContasCorrentesDb, MarchOfAPernambucoEntity)
{
    gera(QStringLiteral("03"));

    EXPECT_EQ(gerado(), marco());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(status.arquivo, QStringLiteral("123456032016SaldosContasCorrentes.txt"));
    EXPECT_EQ(status.linhas, QStringLiteral("8"));
    EXPECT_EQ(status.estado, EstadoArquivo::Sucesso);
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);

    // The slice of the reference is replaced; the keys are stored as the queries give them
    // (the indicator of types 1 and 6 is two characters wide), the balances signed.
    EXPECT_EQ(tabela(123456, "03"), (QStringList{
                                        "111110100|1 |1200.00|0|0.00|300.50|899.50|0|0.00|0.00",
                                        "111110100|2 |0.00|0|50.25|0.00|50.25|0|0.00|0.00",
                                        "111110200|0010123450000001234561 |10000.00|0|2500.00|0.00|12500.00|0|0.00|0.00",
                                        "211110100|1001|-5000.00|1|6000.00|0.00|1000.00|0|0.00|0.00",
                                        "211110100|99|0.00|1|0.00|120.00|-120.00|1|0.00|0.00",
                                        "311110100|1001|-400.00|1|400.00|0.00|0.00|1|0.00|0.00",
                                        "521110100|99|725.00|0|100.00|30.00|795.00|0|0.00|0.00",
                                        "621110100|041223390391001|0.00|1|0.00|1235.00|-1235.00|1|0.00|0.00",
                                    }));
    // Other months and other units are not touched.
    EXPECT_EQ(tabela(123456, "02"), QStringList{"111110100|1|1000.00|0|200.00|0.00|1200.00|0|0.00|0.00"});
    EXPECT_EQ(tabela(123457, "03"), QStringList{"111110100|1|7.00|0|0.00|0.00|7.00|0|0.00|0.00"});
    EXPECT_TRUE(caixas.shown.isEmpty());

    // A second run gives the same file and the same slice.
    const QStringList primeira = tabela(123456, "03");
    gera(QStringLiteral("03"));
    EXPECT_EQ(gerado(), marco());
    EXPECT_EQ(tabela(123456, "03"), primeira);
}

TEST_F(SaldosContasCorrentesDb, AnnualReferenceTakesTheClosingEntriesAsMonth14)
{
    gera(QStringLiteral("13"));

    EXPECT_EQ(gerado(), esperado(QStringLiteral("contacorrente-13/123456132016SaldosContasCorrentes.txt")));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(tabela(123456, "14"), (QStringList{
                                        "111110100|1 |899.50|0|0.00|899.50|0.00|0|0.00|0.00",
                                        "521110100|99|795.00|0|999.99|0.00|1794.99|0|0.00|0.00",
                                        "621110100|041223390391001|-1235.00|1|1235.00|0.00|0.00|1|0.00|0.00",
                                    }));
    EXPECT_EQ(tabela(123456, "03"), kMarcoAnterior);
}

TEST_F(SaldosContasCorrentesDb, JanuaryMovementStartsOnTheSecond)
{
    gera(QStringLiteral("01"));

    // The entry of 1 January is in the opening balance, the one of the 15th in the movement.
    EXPECT_EQ(gerado(), QByteArray("000000"
                                   "52111010000000000000"
                                   "99                            "
                                   "0000000000005,00"
                                   "0"
                                   "0000000000020,00"
                                   "0000000000000,00"
                                   "0000000000025,00"
                                   "0"
                                   "0000000000000,00"
                                   "0000000000000,00"
                                   "000000\r\n"));
    EXPECT_EQ(tabela(123456, "01"), QStringList{"521110100|99|5.00|0|20.00|0.00|25.00|0|0.00|0.00"});
    // The run's period is what the user chose.
    EXPECT_EQ(ctx.sDtIni, QStringLiteral("'01.01.2016'"));
}

TEST_F(SaldosContasCorrentesDb, NoMovementEmptiesTheSliceAndWritesNothing)
{
    instala();
    install->execYear(QStringLiteral(
        "INSERT INTO MIROV_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (123456, '2016', '05', '1', '1')"));
    gera(QStringLiteral("05"));

    EXPECT_EQ(gerado(), QByteArray());
    EXPECT_EQ(status.estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_TRUE(tabela(123456, "05").isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SaldosContasCorrentesDb, RefusedRowKeepsThePreviousSliceAndIsLoggedOnce)
{
    // The table refuses the rows of two accounts: the first refusal undoes the whole
    // replacement.
    instala({QStringLiteral("sagres-contacorrente-recusa.sql")});
    gera(QStringLiteral("03"));

    EXPECT_EQ(gerado(), marco());
    EXPECT_EQ(tabela(123456, "03"), kMarcoAnterior);
    EXPECT_EQ(status.estado, EstadoArquivo::DadosIncorretos);
    ASSERT_EQ(log.linhas().size(), 1);
    const LinhaErro& e = log.linhas().front();
    EXPECT_EQ(e.SEQ, 46);
    EXPECT_EQ(e.TIPO, QStringLiteral("SALDOS DAS CONTAS CORRENTES"));
    EXPECT_EQ(e.ID, QStringLiteral("BALCO=211110100, CONTACORRENTE=1001"));
    EXPECT_TRUE(e.ERRO.startsWith(QStringLiteral("OS SALDOS DAS CONTAS CORRENTES NÃO FORAM GRAVADOS NA TABELA MIROV_SALDO_CC: ")))
        << e.ERRO.toStdString();
    EXPECT_TRUE(e.ERRO.contains(QStringLiteral("Saldo recusado pela regra da tabela"))) << e.ERRO.toStdString();
    EXPECT_TRUE(log.erroGeracao());
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(SaldosContasCorrentesDb, AFileThatCannotTakeItsNameLeavesTheSliceAsItWas)
{
    // A folder of the file's name is in the way of the rename, which comes after the commit.
    instala();
    PedidoGeracao p;
    p.mes = QStringLiteral("03");
    p.empresa = 1;
    p.pasta = pasta;
    fb::Transaction tr = db.startTransaction();
    const QString caminho = preparaGeracao(tr, p).CaminhoTXT + QStringLiteral("SaldosContasCorrentes.txt");
    tr.commit();
    ASSERT_TRUE(QDir().mkpath(caminho + QStringLiteral("/dentro")));
    try {
        gera(QStringLiteral("03"));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        const QString m = cli::mensagemDe(e);
        EXPECT_TRUE(m.contains(QStringLiteral("SaldosContasCorrentes.txt"))) << m.toStdString();
    }
    EXPECT_EQ(tabela(123456, "03"), kMarcoAnterior);
    EXPECT_TRUE(QFileInfo(caminho + QStringLiteral("/dentro")).isDir());
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());  // no temporary file left

    // With the folder gone the same run replaces both.
    ASSERT_TRUE(QDir(caminho).removeRecursively());
    gera(QStringLiteral("03"));
    EXPECT_EQ(gerado(), marco());
    EXPECT_NE(tabela(123456, "03"), kMarcoAnterior);
}

TEST_F(SaldosContasCorrentesDb, AStateOrPlanWithoutKeysRefusesTheFile)
{
    // Without the keys of every type the file would send the generic key, or leave accounts
    // out: it is not written, one error says why, and the file and slice of the earlier
    // run stay together.
    struct Caso {
        const char* estado;
        const char* id;
        const char* erro;
    };
    const char* const kSemPlano =
        "NÃO É A SIGLA DE UMA DAS 27 UF: SEM O PLANO DE CONTAS DO ESTADO, O ARQUIVO DOS SALDOS DAS CONTAS CORRENTES NÃO FOI GERADO";
    const Caso casos[] = {
        // Paraíba keeps the standard plan, which gives no key ("G") for any type.
        {"PB", "PLANO SP - TIPOS (1), (2), (3), (4), (5), (6), (7)",
         "O PLANO DE CONTAS SP NÃO DÁ A CHAVE DA CONTA CORRENTE DOS TIPOS (1), (2), (3), (4), (5), (6), (7) QUE ESTA "
         "VERSÃO DO PROGRAMA POSSA MONTAR: O ARQUIVO DOS SALDOS DAS CONTAS CORRENTES NÃO FOI GERADO"},
        // Roraima's plan gives a column list for type 1 and keys this program does not know
        // for the others.
        {"RR", "PLANO RR - TIPOS (1), (2), (3), (4), (5), (6), (7)",
         "O PLANO DE CONTAS RR NÃO DÁ A CHAVE DA CONTA CORRENTE DOS TIPOS (1), (2), (3), (4), (5), (6), (7) QUE ESTA "
         "VERSÃO DO PROGRAMA POSSA MONTAR: O ARQUIVO DOS SALDOS DAS CONTAS CORRENTES NÃO FOI GERADO"},
        // States the engine knows no plan of: it would give every account the generic key.
        {"XX", "ESTADO DO CLIENTE \"XX\"", "O ESTADO DO CLIENTE (\"XX\") "},
        {"", "ESTADO DO CLIENTE \"\"", "O ESTADO DO CLIENTE (\"\") "},
        {"pe", "ESTADO DO CLIENTE \"pe\"", "O ESTADO DO CLIENTE (\"pe\") "},
    };
    instala();
    gera(QStringLiteral("03"));
    ASSERT_EQ(gerado(), marco());
    const QStringList fatia = tabela(123456, "03");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        gera(QStringLiteral("03"), QString::fromLatin1(c.estado));
        EXPECT_EQ(gerado(), marco());
        EXPECT_EQ(tabela(123456, "03"), fatia);
        EXPECT_EQ(status.estado, EstadoArquivo::DadosIncorretos);
        EXPECT_TRUE(status.linhas.isEmpty());
        ASSERT_EQ(log.linhas().size(), 1);
        EXPECT_EQ(log.linhas().front().SEQ, 46);
        EXPECT_EQ(log.linhas().front().ID, QString::fromUtf8(c.id));
        QString erro = QString::fromUtf8(c.erro);
        if (erro.endsWith(u' ')) erro += QString::fromUtf8(kSemPlano);
        EXPECT_EQ(log.linhas().front().ERRO, erro);
    }

    // The client's state as the data module reads it: letter case and blanks do not count.
    for (const char* est : {"pe", " PE ", "Pe"}) {
        SCOPED_TRACE(est);
        QFile::remove(ctx.CaminhoTXT + QStringLiteral("SaldosContasCorrentes.txt"));
        gera(QStringLiteral("03"), pcasp::estadoDoCliente(QString::fromLatin1(est)));
        EXPECT_EQ(gerado(), marco());
        EXPECT_TRUE(log.linhas().isEmpty());
    }
    for (const char* est : {"XX", "", "P E"}) EXPECT_EQ(pcasp::estadoDoCliente(QString::fromLatin1(est)), QString::fromLatin1(est).trimmed());
}

TEST_F(SaldosContasCorrentesDb, MirovCliAsksTheEngineOfTheClientsState)
{
    // What the run's checks ask before any file: the registers, the court's code lists and
    // the month's trial balance; the question about the journal's routine entries is
    // answered to go on.
    instala({QStringLiteral("sagres-run-cadastros.sql")});
    install->execYear(QStringLiteral("INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO) VALUES ('03', 1, '111110100');"));
    for (const char* lista : {"MIROV_ELEMENTODESP_2015.XML", "MIROV_FONTE_RECURSO_2015.XML"})
        QFile::copy(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/") + QLatin1String(lista)),
                    install->layout().tabdefDir() + QLatin1String(lista));
    db.detach();
    QString saida;
    QString erros;
    QTextStream out(&saida);
    QTextStream err(&erros);
    // The client's state as it was typed: in lower case.
    install->execYear(QStringLiteral("UPDATE CADCLI SET EST = 'pe';"));
    const int rc = cli::runSagres({QStringLiteral("--ini"), install->iniPath(), QStringLiteral("--empresa"), QStringLiteral("1"),
                                   QStringLiteral("--mes"), QStringLiteral("03"), QStringLiteral("--pasta"), pasta,
                                   QStringLiteral("--arquivos"), QStringLiteral("46"), QStringLiteral("--log-erros"),
                                   install->root() + QStringLiteral("/LOG_ERROS.XML"), QStringLiteral("--responder"),
                                   QStringLiteral("diario-desatualizado=sim")},
                                  out, err);
    DefineLocalINI(QString());
    ASSERT_EQ(rc, 0) << erros.toStdString();
    EXPECT_EQ(ler(pasta + QStringLiteral("123456032016SaldosContasCorrentes.txt")), marco());
    // A run of chosen files leaves the diary lock where it was.
    EXPECT_TRUE(erros.contains(QStringLiteral("a Trava do Diário não foi alterada"))) << erros.toStdString();
}

TEST_F(SaldosContasCorrentesDb, DesignArgumentSavesBothQueries)
{
    const QString movimento = arquivoSqlMovimento();
    const QString saldos = arquivoSqlSaldos();
    QFile::remove(movimento);
    QFile::remove(saldos);

    app::defineArgumentos({QStringLiteral("mirov"), QStringLiteral("outro")});
    gera(QStringLiteral("03"));
    EXPECT_FALSE(QFile::exists(movimento));
    EXPECT_FALSE(QFile::exists(saldos));

    app::defineArgumentos({QStringLiteral("mirov"), QStringLiteral("design")});
    gera(QStringLiteral("03"));
    app::defineArgumentos({});
    EXPECT_EQ(gerado(), marco());

    // Each file holds the text the database was given, on one line.
    const ConsultasContaCorrente q = consultasContaCorrente(ctx, *ctx.PCASP_OBJ);
    EXPECT_EQ(ler(movimento), q.movimento.texto().toLatin1() + "\r\n");
    EXPECT_EQ(ler(saldos), q.saldos.texto().toLatin1() + "\r\n");
    EXPECT_EQ(ler(movimento).count('\n'), 1);
    // Each reads the ledger once, the account's type picking its key.
    for (const Sql* s : {&q.movimento, &q.saldos}) {
        EXPECT_TRUE(s->texto().startsWith(QStringLiteral("SELECT CONDIA_TCE.BALCO, CASE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) "
                                                         "WHEN '(1)' THEN COALESCE((CASE ")));
        EXPECT_EQ(s->texto().count(QStringLiteral("FROM CONDIA_TCE")), 1);
        EXPECT_FALSE(s->texto().contains(QStringLiteral("UNION")));
    }
    QFile::remove(movimento);
    QFile::remove(saldos);
}
