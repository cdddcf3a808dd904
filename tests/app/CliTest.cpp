// mirov-cli as users of command-line tools expect: "--help" of the program and of each of its
// commands (those added later too) on stdout with exit status 0; wrong use on stderr with
// exit status 1 and a message that says what is wrong, read from the command's declaration.
// Run as a process of its own, it says what the same command says run inside a test.
#include "app/cli/Cli.h"
#include "app/cli/Comando.h"
#include "base/Configuracao.h"
#include "tests/support/Arquivos.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

struct Execucao {
    int status;
    QString saida;
    QString erros;
};

Execucao roda(const QStringList& args)
{
    Execucao e;
    QTextStream out(&e.saida), err(&e.erros);
    e.status = cli::run(QStringList{u"mirov-cli"_s} + args, out, err);
    DefineLocalINI(QString());
    return e;
}

TEST(CliAjuda, TheProgramsHelpListsEveryCommandOnStdout)
{
    for (const char* pedido : {"--help", "-h"}) {
        const Execucao e = roda({QString::fromLatin1(pedido)});
        EXPECT_EQ(e.status, 0);
        EXPECT_TRUE(e.erros.isEmpty());
        EXPECT_TRUE(e.saida.startsWith(u"Uso: mirov-cli COMANDO"_s)) << e.saida.toStdString();
        for (const cli::Comando& c : cli::comandos()) EXPECT_TRUE(e.saida.contains(u"  "_s + c.nome + u' ')) << c.nome.toStdString();
    }
    // Without a command, or with one it does not know: the same, as wrong use.
    for (const QStringList& args : {QStringList{}, QStringList{u"gerar"_s}}) {
        const Execucao e = roda(args);
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.saida.isEmpty());
        EXPECT_TRUE(e.erros.contains(u"Uso: mirov-cli COMANDO"_s));
    }
    EXPECT_TRUE(roda({u"gerar"_s}).erros.startsWith(u"Comando desconhecido: gerar"_s));
}

TEST(CliAjuda, EachCommandsHelpOnStdoutNamesItsArgumentsAndOptions)
{
    ASSERT_GE(cli::comandos().size(), 3u);
    for (const cli::Comando& c : cli::comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        // Also after other words: the help is asked for, nothing runs.
        for (const QStringList& args : {QStringList{c.nome, u"--help"_s}, QStringList{c.nome, u"x"_s, u"-h"_s}}) {
            const Execucao e = roda(args);
            EXPECT_EQ(e.status, 0);
            EXPECT_TRUE(e.erros.isEmpty()) << e.erros.toStdString();
            EXPECT_TRUE(e.saida.startsWith(u"Uso: "_s + cli::sinopse(c) + u'\n')) << e.saida.toStdString();
            for (const cli::Argumento& a : c.argumentos) EXPECT_TRUE(e.saida.contains(u"  "_s + a.nome)) << a.nome.toStdString();
            for (const cli::Opcao& o : c.opcoes) EXPECT_TRUE(e.saida.contains(u"  --"_s + o.nome)) << o.nome.toStdString();
            EXPECT_TRUE(e.saida.contains(u"Situação de saída"_s));
        }
    }
}

TEST(CliAjuda, TheReportHelpSaysWhichReportsAreConsolidated)
{
    const QString ajuda = roda({u"relatorio"_s, u"--help"_s}).saida;
    EXPECT_TRUE(ajuda.contains(u"  anexo1  Anexo I - Balancete Financeiro\n"
                               u"      consolidado, de todas as entidades da base (não aceita --empresa)\n"_s))
        << ajuda.toStdString();
    // The names of the files of an image per page, as the writer gives them.
    EXPECT_TRUE(ajuda.contains(u"BASE-N.png"_s));
    EXPECT_TRUE(ajuda.contains(u"BASE-01.png, BASE-02.png... quando são 10 páginas ou mais"_s));
}

// A command declared for the test: one argument, a required option, a switch, a repeatable
// option; it prints what it read.
cli::Comando exemplo(bool livres = false)
{
    cli::Comando c;
    c.nome = u"exemplo"_s;
    c.resumo = u"um exemplo"_s;
    c.argumentos = {{u"PASTA"_s, u"onde"_s}};
    c.opcoes = {{u"mes"_s, u"MM"_s, u"o mês"_s, cli::Opcao::Obrigatoria},
                {u"forcar"_s, {}, u"sem conferir"_s},
                {u"responder"_s, u"CHAVE=sim"_s, u"respostas"_s, cli::Opcao::Repetivel},
                {u"unidade"_s, u"CODIGO"_s, u"a unidade"_s}};
    c.opcoesLivres = livres;
    c.executa = [](const cli::LinhaDeComando& l, QTextStream& out, QTextStream&) {
        out << l.argumentos.join(u',') << '|' << l.valor(u"mes"_s) << '|' << l.tem(u"forcar"_s) << '|'
            << l.valores(u"responder"_s).join(u',');
        for (const auto& [n, v] : l.livres) out << '|' << n << '=' << v;
        return 0;
    };
    return c;
}

TEST(CliLeitura, WrongUseSaysWhatIsWrong)
{
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    const Caso casos[] = {
        {{u"P"_s, u"--mes"_s}, u"Falta o valor da opção --mes (MM)."_s},
        {{u"P"_s, u"--unidade"_s, u"--mes"_s, u"03"_s}, u"Falta o valor da opção --unidade (CODIGO)."_s},
        {{u"P"_s}, u"Falta a opção --mes (MM)."_s},
        {{u"--mes"_s, u"03"_s}, u"Falta o argumento PASTA."_s},
        {{u"P"_s, u"Q"_s, u"--mes"_s, u"03"_s}, u"Argumento a mais: Q"_s},
        {{u"P"_s, u"--mes"_s, u"03"_s, u"--mez"_s, u"04"_s}, u"Opção desconhecida: --mez"_s},
        {{u"P"_s, u"--mes"_s, u"03"_s, u"--forcar=sim"_s}, u"A opção --forcar não leva valor."_s},
        {{u"P"_s, u"--mes"_s, u"03"_s, u"--mes"_s, u"04"_s}, u"A opção --mes foi dada mais de uma vez."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        EXPECT_EQ(cli::executa(exemplo(), c.args, out, err), 1);
        EXPECT_TRUE(saida.isEmpty());
        EXPECT_EQ(erros, c.mensagem + u"\n\nUso: mirov-cli exemplo PASTA --mes MM [opções]\nmirov-cli exemplo --help mostra as opções.\n"_s);
    }
}

// extrato runs the bank statement of relatorio under its own name: what is wrong in its command
// line, seen by either, is answered with extrato's usage.
TEST(CliLeitura, ExtratoAnswersWrongUseWithItsOwnUsage)
{
    const QString uso = u"\n\nUso: mirov-cli extrato --de dd/mm/aaaa --ate dd/mm/aaaa --saida ARQUIVO [opções]\n"
                        u"mirov-cli extrato --help mostra as opções.\n"_s;
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    const Caso casos[] = {
        {{u"--de"_s, u"01/03/2016"_s, u"--saida"_s, u"x.pdf"_s}, u"Falta a opção --ate (dd/mm/aaaa)."_s},
        {{u"--de"_s, u"01/03/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"x.pdf"_s, u"--conta"_s, u"1"_s, u"--banco"_s, u"2"_s},
         u"Use --conta ou --banco, não os dois."_s},
        {{u"--de"_s, u"31/02/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"x.pdf"_s},
         u"Data inválida em --de: 31/02/2016 (use dd/mm/aaaa, uma data que exista)."_s},
        {{u"--de"_s, u"01/03/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"x.doc"_s},
         u"Formato de saída não reconhecido: \"x.doc\" (use .pdf, .png, .jpg, .txt ou .xlsx)."_s},
        {{u"--de"_s, u"01/03/2016"_s, u"--ate"_s, u"31/03/2016"_s, u"--saida"_s, u"x.pdf"_s, u"--ordem"_s, u"data"_s},
         u"Ordem inválida: data (use cheque ou valor)."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Execucao e = roda(QStringList{u"extrato"_s} + c.args);
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.saida.isEmpty());
        EXPECT_EQ(e.erros, c.mensagem + uso);
    }
}

TEST(CliLeitura, OptionsInEitherFormInAnyOrder)
{
    auto le = [](const QStringList& args, bool livres = false) {
        QString saida, erros;
        QTextStream out(&saida), err(&erros);
        EXPECT_EQ(cli::executa(exemplo(livres), args, out, err), 0) << erros.toStdString();
        return saida;
    };
    EXPECT_EQ(le({u"--mes=03"_s, u"P"_s, u"--forcar"_s, u"--responder"_s, u"a=sim"_s, u"--responder=b=nao"_s}), u"P|03|1|a=sim,b=nao"_s);
    // After "--" every word is an argument, also one that starts with dashes.
    EXPECT_EQ(le({u"--mes"_s, u"03"_s, u"--"_s, u"--pasta"_s}), u"--pasta|03|0|"_s);
    // Options only the command knows of, in order.
    EXPECT_EQ(le({u"P"_s, u"--tipo"_s, u"grupo"_s, u"--mes"_s, u"03"_s, u"--copias=2"_s}, true), u"P|03|0||tipo=grupo|copias=2"_s);
}

// "demo DIR" where DIR/QORN_8 is already there touches nothing and fails. Without QORN.INI,
// which the demo maker writes last, and with nothing in it but what the demo maker makes
// there, it is a making cut short: the message says so and how to remove it. Anything else
// is only said to exist.
TEST(CliDemo, AnExistingFolderIsLeftAloneAndAnUnfinishedDemoIsNamedWithHowToRemoveIt)
{
    struct Caso {
        const char* nome;
        QStringList arquivos;  // inside DIR/QORN_8; a name ending in "/" is a folder
        bool inacabada;
    };
    const Caso casos[] = {
        {"killed right after its first folder", {u"ARQ2016/"_s}, true},
        {"killed while filling",
         {u"ARQ2016/QORN2016.FDB"_s, u"ARQ2015/QORN2015.FDB"_s, u"TABDEF/TCE_PCASP.FDB"_s, u"TABDEF/MIROV_FONTE_RECURSO_2015.XML"_s},
         true},
        {"killed while writing QORN.INI", {u"ARQ2016/QORN2016.FDB"_s, u"TABDEF/"_s, u".QORN.INI.aB3xYz.tmp"_s}, true},
        {"a whole demo", {u"QORN.INI"_s, u"ARQ2016/QORN2016.FDB"_s}, false},
        {"a folder of something else", {u"ARQ2016/QORN2016.FDB"_s, u"RTM/"_s}, false},
        {"an empty folder without QORN.INI", {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        const QString raiz = tmp.path() + u"/d'emo"_s;  // a quote the shell command must escape
        const QString base = raiz + u"/QORN_8"_s;
        ASSERT_TRUE(QDir().mkpath(base));
        for (const QString& a : c.arquivos) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(base + u'/' + a).path()));
            if (!a.endsWith(u'/')) gravaArquivo(base + u'/' + a, "conteúdo de " + a.toUtf8());
        }
        QStringList antes;
        QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) antes << it.next() + u' ' + QString::number(it.fileInfo().size());
        antes.sort();

        const Execucao e = roda({u"demo"_s, raiz});
        EXPECT_EQ(e.status, 1);
        EXPECT_TRUE(e.saida.isEmpty()) << e.saida.toStdString();
        if (c.inacabada)
            EXPECT_EQ(e.erros.toStdString(),
                      (u"A pasta "_s + base + u" guarda uma instalação de demonstração inacabada: a sua criação foi "
                       u"interrompida antes do fim (falta o QORN.INI, gravado por último) e as suas bases não devem ser "
                       u"usadas. Nada foi alterado.\nRemova-a e crie a demonstração de novo:\n"
                       u"  rm -rf '"_s + tmp.path() + u"/d'\\''emo/QORN_8'\n  mirov-cli demo '"_s + tmp.path()
                       + u"/d'\\''emo'\n"_s)
                          .toStdString());
        else
            EXPECT_EQ(e.erros.toStdString(), (u"A pasta "_s + base + u"/ já existe; nada foi alterado.\n"_s).toStdString());

        QStringList depois;
        QDirIterator de(raiz, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (de.hasNext()) depois << de.next() + u' ' + QString::number(de.fileInfo().size());
        depois.sort();
        EXPECT_EQ(depois, antes);
    }
}

// The program ends at once after its command, without the teardown of its libraries: a line
// left in a buffer, or a status lost on the way out, would show here, on pipes, as a script
// reads the program.
Execucao processo(const QStringList& args, const QString& pasta)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // A runtime folder of its own, or Qt says on stderr that it has none.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    const QString runtime = pasta + u"/runtime"_s;
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ambiente.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(MIROV_CLI_PROGRAMA), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CliProcessoDb, TheProgramSaysWhatItsCommandSaysWholeWithItsStatus)
{
    struct Caso {
        const char* nome;
        QStringList args;  // "SAIDA" is a file in the installation's folder
        int status;
        bool semBanco = false;  // the year's database taken away first
        const char* processos = nullptr;  // MIROVLICITPROCESSO.XML written with these bytes first
    };
    const Caso casos[] = {
        {"a report written", {u"relatorio"_s, u"oficio"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.pdf"_s}, 0},
        {"a help of many lines", {u"relatorio"_s, u"--help"_s}, 0},
        {"wrong use", {u"relatorio"_s, u"oficio"_s, u"--mes"_s, u"13"_s, u"--saida"_s, u"SAIDA.pdf"_s}, 1},
        {"a period the report refuses",
         {u"relatorio"_s, u"anexo1"_s, u"--de"_s, u"01/03/2015"_s, u"--ate"_s, u"31/03/2015"_s, u"--saida"_s, u"SAIDA.pdf"_s},
         2},
        {"the year's database missing", {u"relatorio"_s, u"oficio"_s, u"--mes"_s, u"03"_s, u"--saida"_s, u"SAIDA.pdf"_s}, 1, true},
        {"a procurement file the report refuses", {u"relatorio"_s, u"tabela3"_s, u"--mes"_s, u"04"_s, u"--saida"_s, u"SAIDA.txt"_s}, 1, false,
         "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD attrname=\"PROCESSO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
         "<FIELD attrname=\"MODALIDADE\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
         "<FIELD attrname=\"PARTICIPANTES\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/><FIELD attrname=\"VENCEDORA\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
         "<FIELD attrname=\"INICIAL\" fieldtype=\"r8\"/><FIELD attrname=\"ADITIVOS\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA>"
         "<ROWDATA><ROW PROCESSO=\"004/2016\" INICIAL=\"1e300\" ADITIVOS=\"0\"/></ROWDATA></DATAPACKET>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestInstall inst(demoInstallOptions());
        if (c.semBanco) ASSERT_TRUE(QFile::remove(inst.layout().yearDb()));
        const QString processos = inst.layout().yearDir(inst.layout().year) + u"MIROVLICITPROCESSO.XML"_s;
        if (c.processos) gravaArquivo(processos, c.processos);
        QStringList args;
        for (const QString& a : c.args) args << QString(a).replace(u"SAIDA"_s, inst.root() + u"/saida"_s);
        args << u"--ini"_s << inst.iniPath();

        const Execucao esperada = roda(args);
        ASSERT_EQ(esperada.status, c.status) << esperada.erros.toStdString();
        const Execucao e = processo(args, inst.root());
        EXPECT_EQ(e.status, esperada.status);
        EXPECT_EQ(e.saida.toStdString(), esperada.saida.toStdString());
        EXPECT_EQ(e.erros.toStdString(), esperada.erros.toStdString());
        if (c.processos) {
            // Refused naming the file, the column and the row; nothing written, the file as it was.
            EXPECT_EQ(e.erros.trimmed(), u"O arquivo \"%1\" tem um valor inválido no campo INICIAL da linha 1 dos dados: \"1e300\". "
                                         u"O arquivo não foi alterado."_s.arg(processos));
            EXPECT_TRUE(e.saida.isEmpty());
            EXPECT_FALSE(QFile::exists(inst.root() + u"/saida.txt"_s));
            EXPECT_EQ(bytesDoArquivo(processos), QByteArray(c.processos));
        }
    }
}

}  // namespace
