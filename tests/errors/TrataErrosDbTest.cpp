// Real errors of a real Firebird database reach the user as the translators' messages.
#include "app/cli/Cli.h"
#include "base/AppException.h"
#include "base/Configuracao.h"
#include "base/ConexaoPrincipal.h"
#include "base/TrataErrosBanco.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"
#include "tests/errors/ApoioErros.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The sentence both structure boxes share. After it, the column box and the table box end
// differently.
const QString kSite = u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "_s;

// Each test gets a test installation made from the seed script, attaches to its year database, and
// sets a known site and contact. The finalization is replaced by a counter so a deadlock does not
// end the test process.
class TrataErrosDb : public ::testing::Test {
protected:
    // The accounting database with a political agent and an ordering officer of that agent;
    // its CADCLI row is where the maintenance lock is marked.
    TrataErrosDb() : inst(sementes()) {}
    // The seed script is added to the year database's seeds. The tests below rely on the rows it
    // inserts.
    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("erros-cadastros.sql");
        return o;
    }

    void SetUp() override
    {
        // Kept for reattaching and for the separate connections some tests open.
        params = inst.yearParams();
        db.attach(params);
        configuracao = app::configuracaoErros();
        app::setConfiguracaoErros({u"www.exemplo.com.br"_s, u"Fulano"_s});
        // The previous action is kept and restored in TearDown.
        finalizacao = app::setFinalizacao([this] { ++finalizacoes; });
    }
    void TearDown() override
    {
        app::setFinalizacao(finalizacao);
        app::setConfiguracaoErros(configuracao);
    }

    // The error of a statement run in a transaction of its own.
    fb::Error falha(const QString& sql)
    {
        // The statement runs in a transaction of its own and is committed if it succeeds. The
        // error is returned by value, so it can be given to both translators.
        try {
            fb::Transaction tr = db.startTransaction();
            tr.execute(sql);
            tr.commit();
        } catch (const fb::Error& e) {
            return e;
        }
        // A non-fatal failure: the caller gets an error with code 0 and no text, and its checks go
        // on to fail on their own.
        ADD_FAILURE() << "no error: " << sql.toStdString();
        return fb::Error(0, {});
    }

    // The boxes the windows' handler records for this error.
    QList<Caixa> appException(const fb::Error& e)
    {
        msg::RecordingSink sink;
        app::AppException(nullptr, e);
        return caixas(sink);
    }
    // The boxes the database-error translator records for this error; it must report that it
    // handled it.
    QList<Caixa> trataErroBanco(const fb::Error& e)
    {
        msg::RecordingSink sink;
        EXPECT_TRUE(app::TrataErroBanco(e));
        return caixas(sink);
    }
    // Turns the sink's recorded messages into Caixa values so they can be compared field by field.
    static QList<Caixa> caixas(const msg::RecordingSink& sink)
    {
        QList<Caixa> r;
        for (const msg::Message& m : sink.shown) r.append({m.title, m.icon, m.text});
        return r;
    }
    // The sizes are checked first; a mismatch stops this check before the boxes are compared by
    // position.
    static void confere(const QList<Caixa>& vistas, const QList<Caixa>& esperadas)
    {
        ASSERT_EQ(vistas.size(), esperadas.size());
        for (qsizetype i = 0; i < vistas.size(); ++i) {
            EXPECT_EQ(vistas[i].titulo, esperadas[i].titulo) << i;
            EXPECT_EQ(vistas[i].icone, esperadas[i].icone) << i;
            EXPECT_EQ(vistas[i].texto, esperadas[i].texto) << i;
        }
    }

    TestInstall inst;
    fb::ConnectParams params;
    fb::Database db;
    app::ConfiguracaoErros configuracao;
    app::Finalizacao finalizacao;
    int finalizacoes = 0;
};

Caixa atencao(const QString& t)
{
    return {u"Atenção"_s, msg::Icon::Information, t};
}

Caixa erro(const QString& t)
{
    return {u"Erro"_s, msg::Icon::Error, t};
}

// The same server error goes through both translators. The handler picks a short box by the status
// code. The translator quotes the whole server message in upper case, including the key-value
// line.
TEST_F(TrataErrosDb, PrimaryKeyViolation)
{
    const fb::Error e = falha(u"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'OUTRA')"_s);
    confere(appException(e), {atencao(u"Chave Primária já existente. Regitro não pode ser duplicado"_s)});
    confere(trataErroBanco(e),
            {erro(u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"
                  u"VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_QUELT_AGENTEPOLITICO\" ON TABLE \"QUELT_AGENTEPOLITICO\"\n"
                  u"PROBLEMATIC KEY VALUE IS (\"CODIGO\" = 1)"_s)});
}

// The delete and the insert fail on the same constraint, so the translator gives them the same
// text. The handler's box for the delete speaks of dependent records instead.
TEST_F(TrataErrosDb, ForeignKeyViolation)
{
    const QString texto = u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                          u"excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_QUELT_ORDENADOR_AGENTE\""_s;
    // Removing an agent an ordering officer points at.
    const fb::Error apaga = falha(u"DELETE FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 1"_s);
    confere(appException(apaga), {atencao(u"Este registro não pode ser excluído porque\rExistem outros que dependem dele "
                                          u"e que não foram excluídos"_s)});
    confere(trataErroBanco(apaga), {erro(texto)});
    // Pointing at an agent that does not exist.
    confere(trataErroBanco(falha(u"INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG) VALUES (2, 99)"_s)), {erro(texto)});
}

// A real server error for an unknown column and one for an unknown table. The names are read from
// the server's message.
TEST_F(TrataErrosDb, UnknownColumnAndTable)
{
    const fb::Error coluna = falha(u"SELECT CPF_ANTIGO FROM QUELT_AGENTEPOLITICO"_s);
    confere(appException(coluna),
            {{u"ERRO DE ESTRUTURA"_s, msg::Icon::Information,
              u"O Campo \"CPF_ANTIGO\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
              u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"_s
                  + kSite + u"através do módulo \"atualizador automático via internet\" ou pelo site "
                            u"\"www.exemplo.com.br\" - \"Downloads\"."_s}});
    confere(trataErroBanco(coluna),
            {erro(u"Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
                  u"Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:"
                  u"DYNAMIC SQL ERROR\nSQL ERROR CODE = -206\nCOLUMN UNKNOWN\nCPF_ANTIGO\nAT LINE 1, COLUMN 8"_s)});

    confere(appException(falha(u"SELECT * FROM MIROV_NOVA"_s)),
            {{u"ERRO DE ESTRUTURA"_s, msg::Icon::Information,
              u"A Tabela \"MIROV_NOVA\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
              u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"_s
                  + kSite + u"pelo atualizador automático ou pela internet no site \"www.exemplo.com.br\" - \"Downloads\". "_s}});
}

// A real connection on db is registered as the main one, so the translator's lock look-up reads
// the name and message stored in CADCLI.
TEST_F(TrataErrosDb, LockedDatabaseNamesWhoLockedItAndWhy)
{
    app::ConexaoBanco conexao(db);
    app::RegistroConexaoPrincipal registro(&conexao);
    db.executeCommitted(u"UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = ?, BLOQMSG = ?"_s,
                        {u"JOSÉ DA SILVA"_s, u"Fechamento do mês: aguarde até as 14h"_s});
    const fb::Error e = falha(u"UPDATE QUELT_AGENTEPOLITICO SET NOME = 'JOANA' WHERE CODIGO = 1"_s);
    ASSERT_TRUE(e.message().contains(u"\nOperação não permitida, banco de dados bloqueado!\n"_s)) << e.message().toStdString();

    // The box names who locked the database and why, then quotes the server message after "Erro:
    // ". The windows' handler knows nothing of the lock.
    confere(trataErroBanco(e),
            {erro(u"Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                  u"A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: JOSÉ DA SILVA\r"
                  u"Mensagem do usuário: Fechamento do mês: aguarde até as 14h\r\rErro: "_s
                  + e.message())});
    confere(appException(e), {atencao(u"Exceção encontrata no banco de dados. "_s + e.message())});

    // Unlocked in the meantime: the look-up finds no lock and the text is shown as it is.
    db.executeCommitted(u"UPDATE CADCLI SET BLOQBANCO = 'N'"_s);
    // Unlike a failed look-up, this gives the text without the "Ocorreram Problemas..." prefix.
    confere(trataErroBanco(e), {erro(e.message())});
}

// A page of the entities' table overwritten in the file, as a damaged disk or copy leaves it:
// the windows' box, the database-error translator and `mirov-cli sagres` say so in Portuguese,
// naming the file and the page.
TEST_F(TrataErrosDb, DamagedPageIsSaidInPortugueseEverywhere)
{
    // The page size and the number of a page of TABEMPRESA, read while still attached. The page
    // starts at pagina * tamanhoPagina: for example, page 200 with 8192-byte pages starts at byte
    // 1638400.
    const qint64 tamanhoPagina = db.startTransaction().queryValue(u"SELECT MON$PAGE_SIZE FROM MON$DATABASE"_s).toInt64();
    const qint64 pagina = db.startTransaction()
                              .queryValue(u"SELECT P.RDB$PAGE_NUMBER FROM RDB$PAGES P JOIN RDB$RELATIONS R ON R.RDB$RELATION_ID = "
                                          u"P.RDB$RELATION_ID WHERE R.RDB$RELATION_NAME = 'TABEMPRESA' AND P.RDB$PAGE_TYPE = 4"_s)
                              .toInt64();
    ASSERT_GT(pagina, 0);
    // Detached before writing, so the file is changed with no attachment open, and attached again
    // after.
    db.detach();
    {
        QFile f(inst.layout().yearDb());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(pagina * tamanhoPagina));
        // The whole page is overwritten with one repeated byte.
        f.write(QByteArray(static_cast<qsizetype>(tamanhoPagina), 'A'));
    }
    db.attach(params);
    const fb::Error e = falha(u"UPDATE TABEMPRESA SET NOME = NOME"_s);
    ASSERT_TRUE(e.message().contains(u"appears corrupt"_s)) << e.message().toStdString();
    // Both translators are expected to name the file and the page read above.
    const QString danificada = u"A base de dados \""_s + inst.layout().yearDb() + u"\" está danificada (a página %1 do arquivo não é o que "
                                                                                   u"deveria ser). Restaure uma cópia de segurança ou peça ao "
                                                                                   u"suporte técnico que a corrija."_s.arg(pagina);
    confere(appException(e), {atencao(danificada)});
    confere(trataErroBanco(e), {erro(u"Ocorreram Problemas...\r"_s + danificada)});
    db.detach();

    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    const QTemporaryDir pasta;
    // The command-line tool, run on the same installation, exits with status 1 and writes the same
    // Portuguese text, plus a newline, to its error stream.
    EXPECT_EQ(cli::run({u"mirov-cli"_s, u"sagres"_s, u"--ini"_s, inst.iniPath(), u"--empresa"_s, u"1"_s, u"--mes"_s, u"03"_s,
                        u"--pasta"_s, pasta.path()},
                       out, err),
              1);
    DefineLocalINI(QString());
    EXPECT_EQ(erros, danificada + u"\n"_s);
}

TEST_F(TrataErrosDb, LockLookUpThatCannotConnectGivesTheGeneralMessage)
{
    // The lock is marked with no name and no message.
    db.executeCommitted(u"UPDATE CADCLI SET BLOQBANCO = 'S'"_s);
    const fb::Error e = falha(u"DELETE FROM QUELT_AGENTEPOLITICO"_s);
    // The main connection's parameters point at another database file under the installation root,
    // so the lock look-up goes there and not to db.
    app::ConexaoBanco conexao(db, [this] { return installation::connectParams(inst.root() + "/QORN2099.FDB", testServer()); });
    app::RegistroConexaoPrincipal registro(&conexao);
    confere(trataErroBanco(e), {erro(u"Ocorreram Problemas...\r"_s + e.message())});
}

TEST_F(TrataErrosDb, DeadlockRollsBackWhatIsOpenAndEndsTheProgram)
{
    // The first transaction changes row 1 and inserts row 2 without committing. The second
    // transaction is started with other options and then updates the same row, which fails with a
    // message that starts with "deadlock".
    app::ConexaoBanco conexao(db);
    app::RegistroConexaoPrincipal registro(&conexao);
    fb::Transaction primeira = db.startTransaction();
    primeira.execute(u"UPDATE QUELT_AGENTEPOLITICO SET NOME = 'PRIMEIRA' WHERE CODIGO = 1"_s);
    primeira.execute(u"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (2, 'PENDENTE')"_s);
    fb::Transaction segunda = db.startTransaction({fb::Isolation::ReadCommitted, false});
    fb::Error e(0, {});
    try {
        segunda.execute(u"UPDATE QUELT_AGENTEPOLITICO SET NOME = 'SEGUNDA' WHERE CODIGO = 1"_s);
        FAIL() << "no conflict";
    } catch (const fb::Error& x) {
        e = x;
    }
    ASSERT_TRUE(e.message().startsWith(u"deadlock\n"_s)) << e.message().toStdString();

    // The message has no other known fragment, so only the deadlock box is shown.
    confere(trataErroBanco(e),
            {{u"Atenção"_s, msg::Icon::Warning,
              u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em "
              u"contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
              u"Descrição do problema: \r"_s
                  + e.message()}});
    EXPECT_EQ(finalizacoes, 1);
    // The translator rolled back the open transaction and detached db. A new attachment then sees
    // the name of row 1 unchanged and the pending insert gone.
    EXPECT_FALSE(primeira.isActive());
    EXPECT_FALSE(db.isAttached());
    fb::Database outra(params);
    fb::Transaction tr = outra.startTransaction();
    EXPECT_EQ(tr.queryValue(u"SELECT NOME FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 1"_s).toString(), u"JOANA D'ARC"_s);
    EXPECT_EQ(tr.queryValue(u"SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO"_s).toInt(), 1);
}

// Another attachment ends the main one, as an administrator or a server shutdown would.
TEST_F(TrataErrosDb, LostConnectionIsShownOnceAndTheNextQueryWorks)
{
    // Counts how often the main connection reads its parameters; reconnecting reads them once.
    int leituras = 0;
    app::ConexaoBanco conexao(db, [&] {
        ++leituras;
        return params;
    });
    app::RegistroConexaoPrincipal registro(&conexao);
    // An insert left uncommitted when the attachment is ended.
    fb::Transaction pendente = db.startTransaction();
    pendente.execute(u"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (2, 'PENDENTE')"_s);

    fb::Database administrador(params);
    // A second attachment deletes every other attachment from the monitoring table, which ends
    // db's.
    administrador.executeCommitted(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"_s);

    msg::RecordingSink sink;
    try {
        fb::Transaction tr = db.startTransaction();
        tr.queryValue(u"SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO"_s);
        FAIL() << "the connection was not lost";
    } catch (...) {
        // The handler receives the current exception, as a catch-all in the application would.
        app::AppException(nullptr, std::current_exception());
    }
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].title, u"Atenção"_s);
    // What happened, in Portuguese, in place of the server's "connection shutdown".
    EXPECT_EQ(sink.shown[0].text, u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r"_s + u"A conexão com a base de dados foi encerrada: o servidor foi desligado ou reiniciado, ou o administrador encerrou a conexão."_s);
    // One reading of the parameters means one reconnection, made while the one box was handled.
    EXPECT_EQ(leituras, 1);

    fb::Transaction tr = db.startTransaction();
    // The reconnected db answers. The insert of the ended attachment was not kept, and no further
    // box appears.
    EXPECT_EQ(tr.queryValue(u"SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO"_s).toInt(), 1);  // the pending row is gone
    EXPECT_EQ(sink.shown.size(), 1);
}

// The server stops and comes back: every failed use shows the message once, and once the
// server is back the main connection works again.
TEST(ErrosServerRestartDb, MainConnectionWorksAgainAfterTheServerIsBack)
{
    // Skipped unless both the test server and a script that stops and starts it are configured.
    const QString ctl = qEnvironmentVariable("MIROV_TEST_FB_SERVER_CTL");
    if (testServer().isEmpty() || ctl.isEmpty()) GTEST_SKIP() << "needs the test server and its control script";
    QTemporaryDir dir;
    QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
    // A new database on the test server, in a temporary folder.
    const fb::ConnectParams params = installation::connectParams(dir.path() + "/QORN2016.FDB", testServer());
    fb::Database::create(params).detach();
    fb::Database db(params);
    app::ConexaoBanco conexao(db);
    app::RegistroConexaoPrincipal registro(&conexao);
    msg::RecordingSink sink;
    auto consulta = [&] {
        fb::Transaction tr = db.startTransaction();
        return tr.queryValue(u"SELECT 1 FROM RDB$DATABASE"_s).toInt();
    };

    // With the server stopped, the query fails and shows one connection-failure box. The
    // reconnection that follows also fails, so db stays detached.
    ASSERT_EQ(QProcess::execute(ctl, {"stop"}), 0);
    try {
        consulta();
        ADD_FAILURE() << "the query ran with the server stopped";
    } catch (...) {
        app::AppException(nullptr, std::current_exception());
    }
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s)) << sink.shown[0].text.toStdString();
    EXPECT_FALSE(db.isAttached());  // the server was still down when it tried again

    // After the start, the first query still fails because the connection is closed, and it shows
    // a second box. The reconnection made at that error succeeds, so the next query returns 1 with
    // no new box.
    ASSERT_EQ(QProcess::execute(ctl, {"start"}), 0);
    try {
        consulta();
        ADD_FAILURE() << "the closed connection answered";
    } catch (...) {
        app::AppException(nullptr, std::current_exception());
    }
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s)) << sink.shown[1].text.toStdString();
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(sink.shown.size(), 2);
}

}  // namespace
