// An installation that cannot be opened says why: for each broken configuration or database
// the exact message of the program's start (the data module made as mirov makes it, what
// escapes it shown by the error handler), the same words from mirov-cli, and nothing on disk
// changed.
//
// A database held by another program (the one case that needs no server) and a server that
// refuses the user (the one that needs one) have tests of their own.
#include "base/AppException.h"
#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
#include "base/TrataErrosBanco.h"
#include "app/cli/Cli.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

const QString kNaoAberta = u"Base de Dados do sistema não pôde ser aberta !!! O Sistema será finalizado."_s;
const QString kIncompleto = u"\rO arquivo está incompleto: é menor do que a base de dados que ele deveria conter (uma cópia "
                            u"interrompida ou um disco cheio). Restaure uma cópia de segurança."_s;

// Every file of the installation with the digest of its bytes.
std::map<QString, QByteArray> conteudo(const QString& raiz)
{
    std::map<QString, QByteArray> r;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QCryptographicHash h(QCryptographicHash::Sha1);
        if (f.open(QIODevice::ReadOnly)) h.addData(&f);
        r[f.fileName()] = h.result();
    }
    return r;
}

// What the start shows.
QStringList mensagensDaPartida(const QString& ini)
{
    msg::RecordingSink caixas;
    DefineLocalINI(ini);
    try {
        Tdm dados;
    } catch (const app::FimDoPrograma&) {
        // the reason was shown
    } catch (...) {
        app::AppException(nullptr, std::current_exception());
    }
    DefineLocalINI(QString());
    QStringList r;
    for (const msg::Message& m : caixas.shown) r << m.title + u": "_s + m.text;
    return r;
}

void gfixSomenteLeitura(const QString& local)
{
    QProcess p;
    p.start(u"gfix"_s, {u"-mode"_s, u"read_only"_s, u"-user"_s, u"MVNQORN8"_s, u"-password"_s, u"kdrw"_s, local});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

struct Caso {
    const char* nome;
    // Breaks the installation; returns the message the start must show.
    std::function<QString(TestInstall&)> quebra;
    bool soEmbarcado = false;  // a case of a database opened without a server
};

QString banco(const TestInstall& i)
{
    return i.yearParams().database;
}

// The message of a QORN.INI that leaves out a key the databases are found by.
QString incompleto(const TestInstall& i, const QString& falta)
{
    return u"Atenção: O seguinte erro ocorreu.\rErro:O arquivo de configuração "_s + i.iniPath() + u" está incompleto: "_s + falta;
}

const QString kDiretorioNaRede = u"Com um servidor de banco de dados (Servidor=127.0.0.1/1), Diretorio_Servidor é a pasta dos "
                                 u"dados do sistema como este computador a vê, por exemplo "
                                 u"Diretorio_Servidor=/mnt/qorn/QORN_8/; sem servidor, deixe Servidor vazio."_s;

const Caso kCasos[] = {
    {"a year that is not four digits",
     [](TestInstall& i) {
         IniFile::write(i.iniPath(), "QORN", "Ano", "16");
         return u"Atenção: O seguinte erro ocorreu.\rErro:O ano de trabalho informado no arquivo de configuração "_s + i.iniPath()
                + u" (chave Ano da seção [QORN]) não é válido: \"16\".\nInforme o ano com quatro dígitos, por exemplo Ano=2016."_s;
     }},
    // Without the folder of the databases, or with a server and without the folder of the data as
    // this computer sees it, every location would be taken from the folder the program was
    // started in: refused before anything is opened, naming the keys.
    {"a blank Caminho_Base_Dados",
     [](TestInstall& i) {
         IniFile::write(i.iniPath(), "QORN", "Servidor", "");
         IniFile::write(i.iniPath(), "QORN", "Caminho_Base_Dados", "   ");
         return incompleto(i, u"falta a chave Caminho_Base_Dados da seção [QORN] (ausente ou vazia).\n"
                              u"Caminho_Base_Dados é a pasta que guarda as pastas dos anos (ARQ e o ano), por exemplo "
                              u"Caminho_Base_Dados=/dados/QORN_8/."_s);
     }},
    {"a server without Diretorio_Servidor",
     [](TestInstall& i) {
         // Nothing listens on port 1: a refusal that came only after trying it would say so.
         IniFile::write(i.iniPath(), "QORN", "Servidor", "127.0.0.1/1");
         IniFile::write(i.iniPath(), "QORN", "Diretorio_Servidor", "");
         return incompleto(i, u"falta a chave Diretorio_Servidor da seção [QORN] (ausente ou vazia).\n"_s + kDiretorioNaRede);
     }},
    {"a server without either folder",
     [](TestInstall& i) {
         IniFile::write(i.iniPath(), "QORN", "Servidor", "127.0.0.1/1");
         IniFile::write(i.iniPath(), "QORN", "Caminho_Base_Dados", "");
         IniFile::write(i.iniPath(), "QORN", "Diretorio_Servidor", "");
         return incompleto(i, u"faltam as chaves Caminho_Base_Dados e Diretorio_Servidor da seção [QORN] (ausentes ou "
                              u"vazias).\nCaminho_Base_Dados é a pasta que guarda as pastas dos anos (ARQ e o ano) como o "
                              u"servidor (Servidor=127.0.0.1/1) a vê, por exemplo Caminho_Base_Dados=/dados/QORN_8/.\n"_s
                                  + kDiretorioNaRede);
     }},
    {"the year's database missing",
     [](TestInstall& i) {
         QFile::remove(i.layout().yearDb());
         return u"Erro na Base de Dados: Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\rArquivo: "_s
                + banco(i) + u"\rO arquivo não existe."_s;
     }},
    {"a file that is not a database",
     [](TestInstall& i) {
         QFile f(i.layout().yearDb());
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         for (int n = 0; n < 10000; ++n) f.write("QORN2016 - uma planilha salva com o nome da base de dados\r\n");
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + banco(i)
                + u"\rO arquivo não é uma base de dados do Firebird."_s;
     }},
    {"a database cut short",
     [](TestInstall& i) {
         QFile(i.layout().yearDb()).resize(100000);
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + banco(i) + kIncompleto;
     }},
    // Cut past the pages it opens with: it opens, and would fail at the first missing page.
    {"a database cut short past its first pages",
     [](TestInstall& i) {
         QFile f(i.layout().yearDb());
         f.resize(f.size() * 6 / 10);
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + banco(i) + kIncompleto;
     }},
    // Only the last pages it gave out are missing: fewer than its free pages, so only its page
    // inventory read from the file tells (a server's file is not there to read).
    {"a database without its last pages",
     [](TestInstall& i) {
         QFile f(i.layout().yearDb());
         EXPECT_TRUE(f.open(QIODevice::ReadWrite));
         const QByteArray cabecalho = f.read(32);
         const qint64 tamanhoPagina = qFromLittleEndian<quint16>(cabecalho.constData() + 16);
         EXPECT_TRUE(f.seek(tamanhoPagina));
         const QByteArray inventario = f.read(tamanhoPagina);
         const qint64 dadas = qFromLittleEndian<quint32>(inventario.constData() + 24);
         qint64 livres = 0;  // a set bit is a free page
         for (qint64 p = 0; p < dadas; ++p) livres += (inventario[28 + p / 8] >> (p % 8)) & 1;
         EXPECT_GT(livres, 1);
         f.resize((dadas - 1) * tamanhoPagina);
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + banco(i) + kIncompleto;
     },
     true},
    {"a database marked read-only",
     [](TestInstall& i) {
         gfixSomenteLeitura(banco(i));
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + banco(i)
                + u"\rA base de dados está marcada somente para leitura: nada pode ser gravado nela. O responsável pela base "
                  u"pode liberá-la para gravação (gfix -mode read_write)."_s;
     }},
    {"a server that does not answer",
     [](TestInstall& i) {
         // Nothing listens on port 1.
         installation::writeQornIni(i.layout(), u"127.0.0.1/1"_s);
         return u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: 127.0.0.1/1:"_s + i.layout().yearDb()
                + u"\rO servidor \"127.0.0.1\" não responde: o serviço do Firebird pode estar desligado, ou o endereço e a "
                  u"porta da chave Servidor do QORN.INI não são os dele."_s;
     }},
};

TEST(AberturaBancoDb, EachBrokenInstallationSaysWhyAndChangesNothing)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        TestInstall inst;
        if (c.soEmbarcado && !inst.server().isEmpty()) continue;
        const QString esperada = c.quebra(inst);
        const auto antes = conteudo(inst.root());

        EXPECT_EQ(mensagensDaPartida(inst.iniPath()), QStringList{esperada});

        // mirov-cli says the same (its boxes are lines of stderr).
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        const QString pdf = inst.root() + u"/anexo.pdf"_s;
        EXPECT_EQ(cli::run({u"mirov-cli"_s, u"relatorio"_s, u"anexo1"_s, u"--ini"_s, inst.iniPath(), u"--mes"_s, u"03"_s,
                            u"--saida"_s, pdf},
                           out, err),
                  1);
        DefineLocalINI(QString());
        QString causa = esperada.mid(esperada.indexOf(u": "_s) + 2);
        causa.remove(u"O seguinte erro ocorreu.\rErro:"_s);  // the terminal prints the message itself
        EXPECT_TRUE(erros.contains(cli::paraTerminal(causa))) << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf));

        EXPECT_EQ(conteudo(inst.root()), antes);
    }
}

// A command opens the working year's database once: its checks (the database there, not
// marked read-only) are made on the attachment it then works on.
TEST(AberturaBancoDb, EachCommandAttachesTheYearsDatabaseOnce)
{
    TestInstall inst(demoInstallOptions());
    const fb::Database aberta(inst.yearParams());  // see ultimaConexao
    const QList<QStringList> comandos{
        {u"relatorio"_s, u"oficio"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.pdf"_s},
        {u"extrato"_s, u"--de"_s, u"01/03/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"SAIDA.pdf"_s},
        {u"relatorio"_s, u"anuais2"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.xlsx"_s},
        {u"lei4320"_s, u"--empresa"_s, u"1"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.txt"_s},
        {u"planilha"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.xlsx"_s},
    };
    for (const QStringList& comando : comandos) {
        SCOPED_TRACE(comando.join(u' ').toStdString());
        QStringList args{u"mirov-cli"_s};
        for (const QString& a : comando) args << QString(a).replace(u"SAIDA"_s, inst.root() + u"/"_s + comando.at(1));
        args << u"--ini"_s << inst.iniPath();
        const std::int64_t antes = ultimaConexao(inst.yearParams());
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        ASSERT_EQ(cli::run(args, out, err), 0) << erros.toStdString();
        DefineLocalINI(QString());
        EXPECT_EQ(ultimaConexao(inst.yearParams()) - antes, 2);  // the command's, then the one that asks
    }
}

// A database held by another program: a database opened without a server is the program's
// alone.
TEST(AberturaBancoDb, ADatabaseInUseByAnotherProgram)
{
    TestInstall inst;
    if (!inst.server().isEmpty()) GTEST_SKIP() << "through a server a database is shared";
    QProcess outro;
    outro.start(u"isql-fb"_s, {u"-q"_s, u"-user"_s, u"MVNQORN8"_s, inst.layout().yearDb()});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT 'aberta' FROM RDB$DATABASE;\n");
    ASSERT_TRUE(outro.waitForReadyRead(30000));
    EXPECT_EQ(mensagensDaPartida(inst.iniPath()),
              QStringList{u"Erro na Base de Dados: "_s + kNaoAberta + u"\r\rArquivo: "_s + inst.layout().yearDb()
                          + u"\rO arquivo está em uso por outro programa. Sem um servidor, uma base de dados só pode ser aberta "
                            u"por um programa de cada vez: feche o outro programa (o sistema de contabilidade, outra cópia "
                            u"deste) ou use um servidor Firebird (chave Servidor do QORN.INI)."_s});
    // (The other program writes to its database as it pleases: no comparison of the files here.)
    outro.closeWriteChannel();
    outro.waitForFinished(30000);
}

// A server that refuses the user: the message the start would show, from the server's own
// error.
TEST(AberturaBancoDb, WrongPasswordOnTheServer)
{
    TestInstall inst;
    if (inst.server().isEmpty()) GTEST_SKIP() << "needs the test server";
    fb::ConnectParams p = inst.yearParams();
    p.password = u"errada"_s;
    try {
        fb::Database db(p);
        FAIL() << "the server took a wrong password";
    } catch (const fb::Error& e) {
        EXPECT_EQ(app::MensagemFalhaAbertura(kNaoAberta, p.database, e),
                  kNaoAberta + u"\r\rArquivo: "_s + p.database + u"\rO servidor recusou o usuário ou a senha da base de dados."_s);
    }
}

}  // namespace
