#include "app/cli/Cli.h"

#include "app/cli/DemoCommand.h"
#include "app/cli/RelatorioCommand.h"

#include <QTextStream>

#include <cstdio>

namespace cli {

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};

const Command kCommands[] = {
    {"demo", "demo PASTA [--escala N]   cria uma instalação de demonstração em PASTA", &runDemo},
    {"relatorio", "relatorio NOME --ini QORN.INI (--mes MM | --de DATA --ate DATA) --saida ARQUIVO\n"
                  "                            grava um relatório em arquivo (.pdf .png .jpg .txt .xlsx)", &runRelatorio},
};

void usage()
{
    QTextStream err(stderr);
    err << "Uso: mirov-cli COMANDO [opções]\n\nComandos:\n";
    for (const Command& c : kCommands) err << "  " << c.usage << "\n";
}

}  // namespace

int run(const QStringList& args)
{
    if (args.size() < 2 || args.at(1) == u"--help" || args.at(1) == u"-h") {
        usage();
        return args.size() < 2 ? 1 : 0;
    }
    for (const Command& c : kCommands)
        if (args.at(1) == QLatin1String(c.name)) return c.run(args.mid(2));
    QTextStream(stderr) << "Comando desconhecido: " << args.at(1) << "\n";
    usage();
    return 1;
}

}  // namespace cli
