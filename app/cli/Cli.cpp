#include "app/cli/Cli.h"

#include "app/cli/DemoCommand.h"
#include "app/cli/SagresCommand.h"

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
    {"sagres", "sagres --ini QORN.INI --empresa N --mes MM --pasta PASTA [--arquivos 1,2,3]\n"
               "                            gera os arquivos do SAGRES da referência (sem janela)", &runSagres},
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
