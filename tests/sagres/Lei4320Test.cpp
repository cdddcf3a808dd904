// The Law 4.320 file: its fourteen group declarations against the record lengths, the level
// digit and the period; on a test installation, February and January byte for byte against
// files written by hand from the layouts (tests/expected/lei4320), the run's refusals, a
// group without rows, a run that fails part-way or cannot create its file, and mirov-cli.
#include "base/Configuracao.h"
#include "app/cli/Lei4320Command.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "sagres/ExecucaoLei4320.h"
#include "sagres/Lei4320.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace sagres;

namespace {

// Reads a whole file; when it cannot be opened the result is a marker naming the path, so a failed
// byte comparison shows which file was missing instead of matching against empty bytes.
QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

// Loads the hand-written expected output from tests/expected/lei4320; a missing expected file
// yields the marker, which no generated file can equal.
QByteArray esperado(const char* nome)
{
    return ler(TestInstall::testsPath(QStringLiteral("expected/lei4320/") + QLatin1String(nome)));
}

}  // namespace

// ---- the declarations

TEST(Lei4320, FourteenGroupsWhoseFieldsFillTheirRecords)
{
    // The groups come back as a list of fourteen declarations in file order, so index i is the
    // group numbered i + 1.
    const QList<const Arquivo*>& g = lei4320::grupos();
    ASSERT_EQ(g.size(), 14);
    // The type letter of each group by position: the entity group has none, and the last one is
    // "O".
    const char* const tipos[] = {"", "R", "D", "U", "B", "C", "T", "1", "2", "3", "4", "E", "M", "O"};
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(g[i]->nome.toStdString());
        EXPECT_EQ(g[i]->numero, i + 1);
        EXPECT_EQ(g[i]->tipo, QString::fromLatin1(tipos[i]));
        EXPECT_EQ(g[i]->largura, lei4320::comprimentos().at(i));
        // Besides matching the table of lengths, each declaration's fields must add up to its
        // record width, so a field that is widened or dropped shows up here before any run.
        EXPECT_EQ(g[i]->larguraCampos(), g[i]->largura);
    }
    // Record lengths in group order: the entity record is 113 positions and the last group's is
    // 21.
    EXPECT_EQ(lei4320::comprimentos(), (QList<int>{113, 160, 429, 141, 109, 425, 202, 171, 494, 406, 101, 239, 268, 21}));
    EXPECT_EQ(g[0]->nome, QStringLiteral("Identificação da Entidade"));
    EXPECT_EQ(g[0]->titulo, QStringLiteral("Tabela de Identificação da Entidade"));
    EXPECT_EQ(g[3]->nome, QStringLiteral("U - Despesas - Total por Recurso Ordinário/Vinculado"));
    EXPECT_EQ(g[6]->titulo, QStringLiteral("Registro de Contas Contábeis (TC01 Balancete do Razão)"));
    EXPECT_EQ(g[13]->nome, QStringLiteral("O - Registro de Baixa de Empenhos de Restos a Pagar"));
}

TEST(Lei4320, LevelDigitOfEachCase)
{
    // Each case is entity, account, expected digit. For entity 3 the digit falls as trailing zeros
    // grow (123400 gives 4, 120000 gives 2). Entity 0 and a blank entity give 5 for a full
    // six-digit account but still 1 for 100000. Entity 1 gives 6 even for the five- and four-digit
    // accounts.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"3", "123456", "6"}, {"3", "123400", "4"}, {"3", "123000", "3"}, {"3", "120000", "2"},
        {"3", "100000", "1"}, {"0", "123456", "5"}, {"", "123456", "5"},  {"0", "100000", "1"},
        {"1", "12345", "6"},  {"1", "1234", "6"},   {"1", "1234000000", "4"},
    };
    // The entity and account are streamed into a failing expectation, so the case that broke can
    // be read from the output.
    for (const auto& [empresa, balco, nivel] : casos)
        EXPECT_EQ(lei4320::nivelConta(QString::fromLatin1(empresa), QString::fromLatin1(balco)), QString::fromLatin1(nivel))
            << empresa << " " << balco;
}

TEST(Lei4320, PeriodOfTheChoices)
{
    struct Caso {
        const char *referencia, *de, *ate;
        QDate inicio, fim;
        const char* mensagem;
    };
    // The refusal given when neither a month nor a usable pair of dates is chosen.
    const char* semPeriodo = "Escolha o Mês de Referência ou Informe um Período !";
    // Each case is the month combo text, the two masked dates, the dates expected and the message.
    // A mask left as "  /  /    " counts as no date, so January still starts on the 1st. February
    // gives the 29th because 2016 is a leap year. A date that does not exist (31/02) or one typed
    // with a blank (1 /03) is refused with its text quoted.
    const Caso casos[] = {
        {"02 - Fevereiro", "", "", {2016, 2, 1}, {2016, 2, 29}, ""},
        {"01 - Janeiro", "  /  /    ", "  /  /    ", {2016, 1, 1}, {2016, 1, 31}, ""},  // from the 1st
        {"12 - Dezembro", "", "", {2016, 12, 1}, {2016, 12, 31}, ""},
        // both dates win over the month, as typed (their order is not checked)
        {"03 - Março", "10/03/2016", "20/02/2016", {2016, 3, 10}, {2016, 2, 20}, ""},
        {"", "15/01/2016", "29/02/2016", {2016, 1, 15}, {2016, 2, 29}, ""},
        // one date only: the month decides
        {"03 - Março", "10/03/2016", "  /  /    ", {2016, 3, 1}, {2016, 3, 31}, ""},
        {"", "", "20/03/2016", {}, {}, semPeriodo},
        {"", "", "", {}, {}, semPeriodo},
        {" <Escolha o Mês>", "", "", {}, {}, semPeriodo},
        {"", "31/02/2016", "10/03/2016", {}, {}, "Data Inválida! (31/02/2016)"},
        {"02 - Fevereiro", "01/02/2016", "1 /03/2016", {}, {}, "Data Inválida! (1 /03/2016)"},
    };
    for (const Caso& c : casos) {
        const PeriodoLei4320 p = periodoLei4320(QString::fromUtf8(c.referencia), QString::fromLatin1(c.de), QString::fromLatin1(c.ate),
                                                QStringLiteral("2016"));
        SCOPED_TRACE(std::string(c.referencia) + " " + c.de + " " + c.ate);
        EXPECT_EQ(p.mensagem, QString::fromUtf8(c.mensagem));
        // Dates are compared only for accepted cases; a refused case only has its message checked.
        if (!p.aceito()) continue;
        EXPECT_EQ(p.inicio, c.inicio);
        EXPECT_EQ(p.fim, c.fim);
    }
}

// ---- on a test installation

namespace {

// What the window would show.
class Observador : public ObservadorLei4320 {
public:
    // Records what a window would show: the start and end of a run, each group's title, the groups
    // as they begin, and the last overall progress.
    void inicio() override { eventos << QStringLiteral("inicio"); }
    void fim() override { eventos << QStringLiteral("fim"); }
    void titulo(const QString& t) override { titulos << t; }
    void linhaStatus(int indice, const LinhaStatus& l) override
    {
        // Only the being-filled state is recorded, with the 1-based group number, so the list
        // shows each group as it starts and not its later updates.
        if (l.estado == EstadoArquivo::SendoPreenchido) eventos << QStringLiteral("grupo %1").arg(indice + 1);
    }
    // Each call overwrites the pair, so after a run it holds the final count, e.g. 14 of 14.
    void progressoGeral(int feitos, int total) override { geral = {feitos, total}; }
    QStringList eventos;
    QStringList titulos;
    std::pair<int, int> geral;
};

// Each test gets a fresh installation seeded with lei4320.sql, and the output and settings paths
// are set under its root.
class Lei4320Db : public ::testing::Test {
protected:
    // The seed options have to reach TestInstall when it is constructed, which happens before
    // SetUp, so they are passed in the initializer list.
    Lei4320Db() : install(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("lei4320.sql");
        return o;
    }

    void SetUp() override
    {
        db.attach(install.yearParams());
        saida = install.root() + QStringLiteral("/saida/Lei4320.txt");
        // Only the folder is made; the output file is not, so the refusal and failure tests can
        // check that no file appears.
        QDir().mkpath(install.root() + QStringLiteral("/saida"));
        ini = install.root() + QStringLiteral("/COP4320.ini");
    }

    PedidoLei4320 pedido(const char* referencia) const
    {
        // A valid request for entity 1; the name holds accents and an apostrophe so that both the
        // settings and the entity record have to carry them through. The tests change a single
        // field of it.
        PedidoLei4320 p;
        p.empresa = QStringLiteral("1");
        p.nome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ D'ÁGUA");
        p.referencia = QString::fromUtf8(referencia);
        p.caminho = saida;
        p.configuracoes = ini;
        return p;
    }

    ResultadoLei4320 roda(const PedidoLei4320& p)
    {
        // Each call replaces the previous execution, so status() and ctx() always describe the
        // most recent run.
        execucao = std::make_unique<ExecucaoLei4320>(db, &obs);
        // A fixed today, 07/03/2016, which is the date every status row is expected to carry.
        execucao->defineHoje([] { return QDate(2016, 3, 7); });
        return execucao->executa(p);
    }

    // The status list as "caption|lines|date|errors|state".
    QStringList status() const
    {
        QStringList s;
        for (const LinhaStatus& l : execucao->status())
            s << QStringLiteral("%1|%2|%3|%4|%5").arg(l.arquivo, l.linhas, l.data, l.erros).arg(static_cast<int>(l.estado));
        return s;
    }

    // Builds the expected rows from the lines read per group: zero errors, state 1 when the group
    // read rows and 3 when it read none, so {1, 0} gives states 1 and 3.
    static QStringList statusEsperado(const QList<int>& lidas)
    {
        QStringList s;
        for (qsizetype i = 0; i < lidas.size(); ++i)
            s << QStringLiteral("%1|%2|07/03/2016|0|%3").arg(lei4320::grupos().at(i)->nome).arg(lidas[i]).arg(lidas[i] ? 1 : 3);
        return s;
    }

    TestInstall install;
    fb::Database db;
    QString saida;
    QString ini;
    // Collects the message boxes shown during a run (title, text, icon), so the tests can check
    // that exactly one appears or none does.
    msg::RecordingSink caixas;
    Observador obs;
    std::unique_ptr<ExecucaoLei4320> execucao;
};

}  // namespace

TEST_F(Lei4320Db, FebruaryByteForByteWithItsStatusRowsAndSettings)
{
    const ResultadoLei4320 r = roda(pedido("02 - Fevereiro"));
    ASSERT_TRUE(r.gerado);
    EXPECT_EQ(ler(saida), esperado("fevereiro.txt"));

    // Lines: rows read, also those the group leaves out (3 expense records of 4 have no
    // movement, 1 line of 3 by resource).
    EXPECT_EQ(status(), statusEsperado({1, 2, 4, 3, 3, 5, 5, 4, 4, 2, 2, 1, 5, 1}));
    EXPECT_EQ(obs.titulos.first(), QStringLiteral("Tabela de Identificação da Entidade"));
    EXPECT_EQ(obs.titulos.last(), QStringLiteral("Registro de Baixa de Empenhos de Restos a Pagar"));
    // All fourteen groups are counted by the end of the run.
    EXPECT_EQ(obs.geral, std::make_pair(14, 14));
    EXPECT_EQ(obs.eventos.first(), QStringLiteral("inicio"));
    EXPECT_EQ(obs.eventos.last(), QStringLiteral("fim"));

    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
    // The success text and the output path are separated by a carriage return.
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida);
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);

    // A successful run saves the request's entity, name, month and path to the settings file.
    const ConfiguracoesLei4320 c = ConfiguracoesLei4320::le(ini);
    EXPECT_EQ(c.EMPRESA, QStringLiteral("1"));
    EXPECT_EQ(c.NOME, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ D'ÁGUA"));
    EXPECT_EQ(c.REFERENCIA, QStringLiteral("02 - Fevereiro"));
    EXPECT_EQ(c.CAMINHO, saida);
}

TEST_F(Lei4320Db, JanuarySendsEveryExpenseRecordAndTheChartsSyntheticAccounts)
{
    // An old file of the name is replaced.
    QFile velho(saida);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    // The old file is longer than the new output, so an exact match proves it was replaced and not
    // overwritten in place with its tail left over.
    velho.write(QByteArray(5000, 'x'));
    velho.close();

    ASSERT_TRUE(roda(pedido("01 - Janeiro")).gerado);
    EXPECT_EQ(ler(saida), esperado("janeiro.txt"));
    EXPECT_EQ(status(), statusEsperado({1, 1, 4, 3, 4, 1, 1, 4, 4, 2, 2, 1, 1, 1}));
    // The period reaches the queries as quoted dates in dd.MM.yyyy form.
    EXPECT_EQ(execucao->ctx().sDtIni, QStringLiteral("'01.01.2016'"));
    EXPECT_EQ(execucao->ctx().sDtFim, QStringLiteral("'31.01.2016'"));
}

TEST_F(Lei4320Db, AFreePeriodWinsOverTheMonth)
{
    PedidoLei4320 p = pedido("03 - Março");
    p.dataIni = QStringLiteral("15/01/2016");
    p.dataFim = QStringLiteral("29/02/2016");
    ASSERT_TRUE(roda(p).gerado);
    EXPECT_EQ(execucao->ctx().sDtIni, QStringLiteral("'15.01.2016'"));
    EXPECT_EQ(execucao->ctx().sDtFim, QStringLiteral("'29.02.2016'"));
    // The entity record's first month is the start's, the second the end's; the period starts
    // in January, so the chart's synthetic accounts go.
    const QList<QByteArray> linhas = ler(saida).split('\n');
    // Bytes 5 to 8 of the entity record are the start's month and then the end's month, here 01
    // and 02.
    EXPECT_EQ(linhas[0].mid(5, 4), QByteArray("0102"));
    int sinteticas = 0;
    for (const QByteArray& l : linhas)
        if (l.startsWith("B100000 ")) ++sinteticas;
    EXPECT_EQ(sinteticas, 1);
    // The month is saved as it was chosen, even though the dates decided the period.
    EXPECT_EQ(ConfiguracoesLei4320::le(ini).REFERENCIA, QStringLiteral("03 - Março"));
}

TEST_F(Lei4320Db, RefusalsWriteNothing)
{
    struct Caso {
        const char* nome;
        std::function<void(PedidoLei4320&)> muda;
        const char* mensagem;
        // The request field the refusal points back to, so a window can put the cursor there.
        CampoLei4320 foco;
    };
    const Caso casos[] = {
        {"no entity", [](PedidoLei4320& p) { p.empresa = QStringLiteral("  "); }, "Escolha uma Entidade Antes de Continuar!",
         CampoLei4320::Empresa},
        {"an entity that is no whole number", [](PedidoLei4320& p) { p.empresa = QStringLiteral("1 OR 1=1"); },
         "Entidade Contábil inválida: \"1 OR 1=1\". Informe o código numérico da entidade.", CampoLei4320::Empresa},
        {"no period", [](PedidoLei4320& p) { p.referencia.clear(); }, "Escolha o Mês de Referência ou Informe um Período !",
         CampoLei4320::Referencia},
        {"one date only, no month",
         [](PedidoLei4320& p) {
             p.referencia.clear();
             p.dataIni = QStringLiteral("01/02/2016");
         },
         "Escolha o Mês de Referência ou Informe um Período !", CampoLei4320::Referencia},
        {"an impossible date",
         [](PedidoLei4320& p) {
             p.dataIni = QStringLiteral("30/02/2016");
             p.dataFim = QStringLiteral("31/03/2016");
         },
         "Data Inválida! (30/02/2016)", CampoLei4320::DataIni},
        {"no path", [](PedidoLei4320& p) { p.caminho = QStringLiteral(" "); }, "Informe o Caminho do Arquivo!", CampoLei4320::Caminho},
        {"an entity not in TABEMPRESA", [](PedidoLei4320& p) { p.empresa = QStringLiteral("99999"); },
         "Entidade Contábil 99999 Não Encontrada!\rEscolha uma das Entidades Contábeis cadastradas.", CampoLei4320::Empresa},
        {"entity 0", [](PedidoLei4320& p) { p.empresa = QStringLiteral("0"); },
         "Entidade Contábil 0 Não Encontrada!\rEscolha uma das Entidades Contábeis cadastradas.", CampoLei4320::Empresa},
        {"a period of the year before",
         [](PedidoLei4320& p) {
             p.dataIni = QStringLiteral("01/03/2015");
             p.dataFim = QStringLiteral("31/03/2015");
         },
         "O Período de 01/03/2015 a 31/03/2015 está fora do Exercício de 2016!\rInforme datas de 2016: a base de dados aberta é a do "
         "exercício de 2016.",
         CampoLei4320::DataIni},
        {"a period of the year after",
         [](PedidoLei4320& p) {
             p.dataIni = QStringLiteral("01/01/2017");
             p.dataFim = QStringLiteral("31/01/2017");
         },
         "O Período de 01/01/2017 a 31/01/2017 está fora do Exercício de 2016!\rInforme datas de 2016: a base de dados aberta é a do "
         "exercício de 2016.",
         CampoLei4320::DataIni},
        {"a start after the end",
         [](PedidoLei4320& p) {
             p.dataIni = QStringLiteral("31/03/2016");
             p.dataFim = QStringLiteral("01/03/2016");
         },
         "A Data Inicial (31/03/2016) é Maior que a Data Final (01/03/2016)!", CampoLei4320::DataIni},
        {"a start after the end, across years",
         [](PedidoLei4320& p) {
             p.dataIni = QStringLiteral("15/01/2016");
             p.dataFim = QStringLiteral("15/12/2015");
         },
         "A Data Inicial (15/01/2016) é Maior que a Data Final (15/12/2015)!", CampoLei4320::DataIni},
    };
    // A setting is written before any case runs; comparing the file's bytes afterwards proves that
    // no refusal writes settings.
    IniFile::write(ini, QStringLiteral("COP"), QStringLiteral("EMPRESA"), QStringLiteral("7"));
    const QByteArray iniAntes = ler(ini);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.shown.clear();
        obs.eventos.clear();
        // Each case starts from the valid February request and breaks one thing in it.
        PedidoLei4320 p = pedido("02 - Fevereiro");
        c.muda(p);
        const ResultadoLei4320 r = roda(p);
        EXPECT_FALSE(r.gerado);
        EXPECT_EQ(r.foco, c.foco);
        ASSERT_EQ(caixas.shown.size(), 1);
        EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
        EXPECT_EQ(caixas.shown[0].text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);
        EXPECT_FALSE(QFile::exists(saida));
        EXPECT_EQ(ler(ini), iniAntes);
        EXPECT_TRUE(execucao->status().isEmpty());
        // A refused run reports its start but never its end, and leaves no status rows behind.
        EXPECT_EQ(obs.eventos, QStringList{QStringLiteral("inicio")});
    }
}

TEST_F(Lei4320Db, APeriodWithADayInTheWorkingYearRunsAsTyped)
{
    struct Caso {
        const char *nome, *de, *ate;
        // sDtIni and sDtFim are the dates as the queries get them; meses is the pair of months the
        // entity record carries.
        const char *sDtIni, *sDtFim, *meses;  // the dates in the queries, the entity record's two months
    } casos[] = {
        {"inside the year", "01/02/2016", "29/02/2016", "'01.02.2016'", "'29.02.2016'", "0202"},
        {"straddling its start", "15/12/2015", "15/02/2016", "'15.12.2015'", "'15.02.2016'", "1202"},
        {"straddling its end", "15/12/2016", "15/01/2017", "'15.12.2016'", "'15.01.2017'", "1201"},
        {"one day, its first", "01/01/2016", "01/01/2016", "'01.01.2016'", "'01.01.2016'", "0101"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.shown.clear();
        // The previous case's output is removed so that each case's file is read fresh.
        QFile::remove(saida);
        PedidoLei4320 p = pedido("");
        p.dataIni = QString::fromLatin1(c.de);
        p.dataFim = QString::fromLatin1(c.ate);
        // On failure the text of the refusal box is printed, if one was shown.
        ASSERT_TRUE(roda(p).gerado) << (caixas.shown.isEmpty() ? std::string() : caixas.shown[0].text.toStdString());
        EXPECT_EQ(execucao->ctx().sDtIni, QString::fromLatin1(c.sDtIni));
        EXPECT_EQ(execucao->ctx().sDtFim, QString::fromLatin1(c.sDtFim));
        const QByteArray arquivo = ler(saida);
        // " " type, the working year, the start's month, the end's month.
        EXPECT_EQ(arquivo.left(9), QByteArray(" 2016") + c.meses);
        // A period that only straddles the year still runs all fourteen groups.
        EXPECT_EQ(execucao->status().size(), 14);
    }
}

TEST_F(Lei4320Db, AGroupWithoutRowsShowsZeroAndStateThree)
{
    // Entity 0 is in no register but TABEMPRESA: its groups read nothing; its ledger
    // account gets level 5.
    install.execYear(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (0, 'SEM CADASTROS');"
        "INSERT INTO CONDIA (EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (0, '654321', 'CONTA', '2016-02-10', 1, 0);"));
    // Entity 0 was added to TABEMPRESA just above, so unlike in the refusal case it is found.
    PedidoLei4320 p = pedido("02 - Fevereiro");
    p.empresa = QStringLiteral("0");
    ASSERT_TRUE(roda(p).gerado);
    const QStringList s = status();
    // A group that read no rows shows 0 lines and state 3.
    EXPECT_EQ(s[1], QStringLiteral("R - Registro de Receitas|0|07/03/2016|0|3"));
    EXPECT_EQ(s[5], QStringLiteral("C - Registro Contábeis|1|07/03/2016|0|1"));
    const QList<QByteArray> linhas = ler(saida).split('\n');
    // The entity record carries the year, both months (0202) and the name as stored.
    EXPECT_TRUE(linhas[0].contains("20160202SEM CADASTROS")) << linhas[0].constData();
    // The account's level digit is 5 for entity 0, as in the level-digit cases, followed by nine
    // blanks and its title.
    EXPECT_TRUE(linhas[1].startsWith("C654321" + QByteArray("5") + QByteArray(9, ' ') + "CONTA ")) << linhas[1].constData();
    EXPECT_TRUE(linhas[2].startsWith("T654321" + QByteArray("5") + QByteArray(9, ' '))) << linhas[2].constData();
    EXPECT_TRUE(linhas[3].startsWith("1001  GABINETE")) << linhas[3].constData();
}

TEST_F(Lei4320Db, AFailurePartWayKeepsTheSettingsAndTheOldFile)
{
    // The file is whole or not at all: a failure in group 11 leaves the file of an earlier
    // run as it was, and nothing else in the folder.
    {
        QFile velho(saida);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("ANTERIOR\r\n");
    }
    // Dropping a column the fund-group query reads makes the run throw partway through the groups.
    install.execYear(QStringLiteral("ALTER TABLE FONGRUPO DROP FONGRUPODESC;"));
    EXPECT_THROW(roda(pedido("02 - Fevereiro")), fb::Error);
    EXPECT_EQ(ler(saida), QByteArray("ANTERIOR\r\n"));
    // Only the old file remains, so nothing partial is left in the folder.
    EXPECT_EQ(QDir(install.root() + QStringLiteral("/saida")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Lei4320.txt")});
    const QStringList s = status();
    // The status list stops at the group that failed: eleven rows, the last one left in state 2
    // with empty columns.
    ASSERT_EQ(s.size(), 11);
    EXPECT_EQ(s[10], QStringLiteral("4 - Registro Fonte de Recursos||||2"));
    // The end of the run is still reported when it throws.
    EXPECT_EQ(obs.eventos.last(), QStringLiteral("fim"));
    // The settings were saved before the groups ran, so they survive the failure.
    EXPECT_EQ(ConfiguracoesLei4320::le(ini).CAMINHO, saida);
    EXPECT_EQ(ConfiguracoesLei4320::le(ini).REFERENCIA, QStringLiteral("02 - Fevereiro"));
    // The error reaches the caller as an exception and no message box is shown.
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(Lei4320Db, APathThatCannotBeCreatedFailsAfterTheSettings)
{
    PedidoLei4320 p = pedido("02 - Fevereiro");
    // The folder does not exist, so the output file cannot be created.
    p.caminho = install.root() + QStringLiteral("/nao-existe/Lei4320.txt");
    EXPECT_THROW(roda(p), CourtFileError);
    EXPECT_FALSE(QFile::exists(p.caminho));
    EXPECT_TRUE(execucao->status().isEmpty());
    // The run starts and ends without any group rows, and the settings already hold the new path.
    EXPECT_EQ(obs.eventos, (QStringList{QStringLiteral("inicio"), QStringLiteral("fim")}));
    EXPECT_EQ(ConfiguracoesLei4320::le(ini).CAMINHO, p.caminho);
    EXPECT_TRUE(caixas.shown.isEmpty());
}

// ---- mirov-cli lei4320

namespace {

class Lei4320CliDb : public Lei4320Db {
protected:
    // Resets the local INI path to empty after each test; every cli call below passes the
    // installation's ini with --ini.
    void TearDown() override { DefineLocalINI(QString()); }

    int cli(QStringList args)
    {
        out.clear();
        err.clear();
        // The streams write into out and err, and their buffers are flushed there when they go out
        // of scope after the command returns.
        QTextStream o(&out);
        QTextStream e(&err);
        return cli::runLei4320(QStringList{QStringLiteral("--ini"), install.iniPath()} + args, o, e);
    }

    QString out, err;
};

}  // namespace

TEST_F(Lei4320CliDb, WritesTheFileAndPrintsTheStatusRowsLeavingTheSettingsAlone)
{
    ASSERT_EQ(cli({"--empresa", "1", "--mes", "02", "--saida", saida}), 0) << err.toStdString();
    EXPECT_EQ(ler(saida), esperado("fevereiro.txt"));
    const QStringList linhas = out.split(u'\n', Qt::SkipEmptyParts);
    // One header line followed by one tab-separated row for each of the fourteen groups.
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas[0], QStringLiteral("Arquivo Gerado\tLinhas\tData\tErros\tEstado"));
    // Index 3 is the third group, D, with 4 lines, 0 errors and state 1.
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("D - Registro de Despesas\t4\t"))) << linhas[3].toStdString();
    EXPECT_TRUE(linhas[3].endsWith(QStringLiteral("\t0\t1")));
    // The success message goes to err, which leaves out holding only the table.
    EXPECT_TRUE(err.contains(QStringLiteral("Arquivo Gerado Com Sucesso!"))) << err.toStdString();
    // The command line leaves the default settings file unwritten.
    EXPECT_FALSE(QFile::exists(ConfiguracoesLei4320::arquivoPadrao()));

    // Dates in place of a month give the same bytes as the January run.
    ASSERT_EQ(cli({"--empresa", "1", "--de", "01/01/2016", "--ate", "31/01/2016", "--saida", saida}), 0) << err.toStdString();
    EXPECT_EQ(ler(saida), esperado("janeiro.txt"));
}

TEST_F(Lei4320CliDb, RefusalsAndWrongUseExitOne)
{
    EXPECT_EQ(cli({"--empresa", "1", "--saida", saida}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"))) << err.toStdString();
    EXPECT_EQ(cli({"--mes", "02", "--saida", saida}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Escolha uma Entidade Antes de Continuar!")));
    // Month 13 is refused, as is a month given together with dates, and so is a missing --saida.
    EXPECT_EQ(cli({"--empresa", "1", "--mes", "13", "--saida", saida}), 1);
    EXPECT_EQ(cli({"--empresa", "1", "--mes", "02", "--de", "01/02/2016", "--ate", "29/02/2016", "--saida", saida}), 1);
    EXPECT_EQ(cli({"--empresa", "1", "--mes", "02"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Informe o Caminho do Arquivo!")));
    EXPECT_FALSE(QFile::exists(saida));
    // An entity code that is no whole number is named; reversed dates are refused; nothing
    // is written.
    for (const char* empresa : {"abc", "-1", "1.0"}) {
        EXPECT_EQ(cli({"--empresa", empresa, "--mes", "02", "--saida", saida}), 1) << empresa;
        // A refusal prints exactly "Atenção: ", the window's message and a newline, and nothing at
        // all on out.
        EXPECT_EQ(err, QStringLiteral("Atenção: Entidade Contábil inválida: \"%1\". Informe o código numérico da entidade.\n")
                           .arg(QLatin1String(empresa)));
        EXPECT_TRUE(out.isEmpty());
    }
    EXPECT_EQ(cli({"--empresa", "1", "--de", "31/03/2016", "--ate", "01/03/2016", "--saida", saida}), 1);
    EXPECT_EQ(err, QStringLiteral("Atenção: A Data Inicial (31/03/2016) é Maior que a Data Final (01/03/2016)!\n"));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(QFile::exists(saida));
    // --help exits 0 and prints the usage on out.
    EXPECT_EQ(cli({"--help"}), 0);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Uso: mirov-cli lei4320")));
}
