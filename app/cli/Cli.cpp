#include "app/cli/Cli.h"

#include "app/cli/DemoCommand.h"
#include "app/cli/Lei4320Command.h"
#include "app/cli/RelatorioCommand.h"
#include "app/cli/SagresCommand.h"
#include "app/Erros.h"
#include "platform/db/Firebird.h"
#include "platform/report/Errors.h"
#include "sagres/CourtFile.h"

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
    {"sagres", "sagres --ini QORN.INI --empresa N --mes MM --pasta PASTA [--responder CHAVE=sim|nao ...]\n"
               "                            verifica os dados e gera os arquivos do SAGRES da referência (sem janela;\n"
               "                            mirov-cli sagres --help lista as opções)", &runSagres},
    {"relatorio", "relatorio NOME --ini QORN.INI (--mes MM | --de DATA --ate DATA) --saida ARQUIVO\n"
                  "                            grava um relatório em arquivo (.pdf .png .jpg .txt .xlsx)", &runRelatorio},
    {"lei4320", "lei4320 --ini QORN.INI --empresa N (--mes MM | --de DATA --ate DATA) --saida ARQUIVO\n"
                "                            grava o arquivo do LAYOUT COP - 4.320 da entidade", &runLei4320},
};

void usage()
{
    QTextStream err(stderr);
    err << "Uso: mirov-cli COMANDO [opções]\n\nComandos:\n";
    for (const Command& c : kCommands) err << "  " << c.usage << "\n";
}

}  // namespace

QString paraTerminal(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString mensagemDe(const std::exception& e)
{
    if (const auto* a = dynamic_cast<const app::Erro*>(&e)) return a->mensagem();
    if (const auto* f = dynamic_cast<const fb::Error*>(&e)) return f->message();
    if (const auto* c = dynamic_cast<const sagres::CourtFileError*>(&e)) return c->message();
    if (const auto* r = dynamic_cast<const report::Error*>(&e)) return r->message();
    return QString::fromUtf8(e.what());
}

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
