#include "app/cli/DemoCommand.h"

#include "app/cli/Cli.h"
#include "app/demo/DemoData.h"
#include "app/demo/Installation.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace cli {

namespace {

// A path as a word of the shell, between single quotes.
QString paraShell(QString caminho)
{
    return u'\'' + caminho.replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

InstallationLayout layoutDe(const LinhaDeComando& l)
{
    InstallationLayout layout;
    layout.root = QFileInfo(l.argumentos.at(0)).absoluteFilePath();
    return layout;
}

int demo(const LinhaDeComando& l, QTextStream& out, QTextStream& err)
{
    int escala = 1;
    if (l.tem(QStringLiteral("escala"))) {
        bool ok = false;
        escala = l.valor(QStringLiteral("escala")).toInt(&ok);
        if (!ok || escala < 1 || escala > 1000)
            throw ErroUso(QStringLiteral("Escala inválida: %1 (use um inteiro de 1 a 1000).").arg(l.valor(QStringLiteral("escala"))));
    }
    const InstallationLayout layout = layoutDe(l);
    if (installation::unfinished(layout)) {
        // QORN.INI comes last: without it the making was cut short, and its databases (filled
        // without forced writes) are not to be used.
        const QString pasta = QDir::cleanPath(layout.baseDir());
        err << "A pasta " << pasta << " guarda uma instalação de demonstração inacabada: a sua criação foi interrompida "
            << "antes do fim (falta o QORN.INI, gravado por último) e as suas bases não devem ser usadas. Nada foi alterado.\n"
            << "Remova-a e crie a demonstração de novo:\n"
            << "  rm -rf " << paraShell(pasta) << "\n"
            << "  mirov-cli demo " << paraShell(layout.root) << "\n";
        return 1;
    }
    if (QDir(layout.baseDir()).exists()) {
        err << "A pasta " << layout.baseDir() << " já existe; nada foi alterado.\n";
        return 1;
    }
    err << "Gerando os dados de demonstração (escala " << escala << ") em " << layout.baseDir() << " ...\n";
    err.flush();
    try {
        // Filled without waiting on the disk at each write: nothing is worth keeping until the
        // whole installation is made (a failure removes it). The databases are then as any other.
        installation::createDatabases(layout, {}, false);
        demo::fill(layout, escala);
        installation::setForcedWrites(layout, true);
        installation::writeQornIni(layout);
    } catch (const std::exception& e) {
        // Nothing half-made stays behind: the folder was not there before.
        QDir(layout.baseDir()).removeRecursively();
        err << "Não foi possível criar a instalação de demonstração: " << paraTerminal(mensagemDe(e)) << "\n"
            << "Nada foi criado em " << layout.baseDir() << ".\n";
        return 1;
    }
    out << layout.iniPath() << "\n";
    return 0;
}

}  // namespace

Comando comandoDemo()
{
    Comando c;
    c.nome = QStringLiteral("demo");
    c.resumo = QStringLiteral("cria uma instalação de demonstração em PASTA");
    c.descricao = QStringLiteral(
        "Cria em PASTA a árvore de pastas do sistema de contabilidade (PASTA/QORN_8/QORN.INI, as bases do ano e do\n"
        "ano anterior, TABDEF/TCE_PCASP.FDB) com um ano de dados de um município. A mesma escala dá os mesmos dados.");
    c.argumentos = {{QStringLiteral("PASTA"), QStringLiteral("onde criar a instalação (PASTA/QORN_8 não pode existir)")}};
    c.opcoes = {{QStringLiteral("escala"), QStringLiteral("N"),
                 QStringLiteral("o volume de dados, de 1 a 1000 (padrão 1: cerca de mil empenhos no ano)")}};
    c.epilogo = [] {
        return QStringLiteral("Saída padrão: o caminho do QORN.INI criado.\n"
                              "Situação de saída: 0 criada, 1 uso errado ou falha (nada fica criado), ou PASTA/QORN_8 já\n"
                              "existe (nada é alterado; sem o QORN.INI, que é gravado por último, é uma criação\n"
                              "interrompida: a mensagem diz como removê-la).\n");
    };
    c.executa = demo;
    c.bancoDoRegistro = [](const LinhaDeComando& l) { return layoutDe(l).yearDb(); };
    return c;
}

int runDemo(const QStringList& args)
{
    return executa(comandoDemo(), args);
}

}  // namespace cli
