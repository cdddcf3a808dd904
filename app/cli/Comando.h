#pragma once
// A command of mirov-cli is a declaration: its name, a line for the program's help, its
// arguments, its options (with how the help names their values and what they do) and the
// text that ends its help (what it prints, its exit statuses). From the declaration the
// framework reads the command line and answers `mirov-cli COMANDO --help` (on stdout, exit
// status 0); an unknown option, an option without its value, a value given to a switch, an
// argument too many or a required one missing is wrong use: the message says which, then
// how the command is used (on stderr, exit status 1). While the command runs, the messages
// the program would show in a box go to stderr.
//
// A new command: its declaration in a file of its own in app/cli/, and one line in the list
// of app/cli/Cli.cpp.
//
//   Comando comandoExemplo()
//   {
//       Comando c;
//       c.nome = u"exemplo"_s;
//       c.resumo = u"grava um exemplo em PASTA"_s;
//       c.argumentos = {{u"PASTA"_s, u"onde gravar"_s}};
//       c.opcoes = {{u"ini"_s, u"QORN.INI"_s, u"o QORN.INI da instalação"_s},
//                   {u"mes"_s, u"MM"_s, u"o mês, 01 a 12"_s, Opcao::Obrigatoria},
//                   {u"forcar"_s, {}, u"grava sem conferir"_s}};
//       c.epilogo = [] { return u"Saída: 0 gravado, 1 erro.\n"_s; };
//       c.executa = [](const LinhaDeComando& l, QTextStream& out, QTextStream& err) {
//           const QString mes = l.valor(u"mes"_s);     // given: it is required
//           if (l.tem(u"forcar"_s)) ...
//           return 0;
//       };
//       return c;
//   }

#include "errors/Erros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <utility>

namespace cli {

struct Opcao {
    enum Uso { Opcional, Obrigatoria, Repetivel };
    QString nome;       // without the dashes: "mes" is given as "--mes 03" or "--mes=03"
    QString valor;      // how the help names its value ("MM"); empty: a switch, given alone
    QString descricao;  // the help's text; "\n" breaks it into lines
    Uso uso = Opcional; // Obrigatoria: missing is wrong use; Repetivel: may be given again
};

struct Argumento {
    QString nome;       // "PASTA"
    QString descricao;
};

// The command line as the declaration read it.
class LinhaDeComando {
public:
    QStringList argumentos;                        // in order
    QList<std::pair<QString, QString>> opcoes;     // name and value (empty for a switch), in order
    QList<std::pair<QString, QString>> livres;     // undeclared "--nome valor" (Comando::opcoesLivres)

    bool tem(const QString& nome) const;
    // The value given last; empty when the option was not given.
    QString valor(const QString& nome) const;
    // Every value given, in order.
    QStringList valores(const QString& nome) const;
};

struct Comando {
    QString nome;
    QString resumo;                 // its line in "mirov-cli --help"
    QString descricao;              // what it does, under its usage in its own help
    QList<Argumento> argumentos;    // all required, in order
    QList<Opcao> opcoes;
    // Options only known once the command runs (a report's own, "--tipo grupo"): read as
    // "--nome valor" and handed over in LinhaDeComando::livres; the command checks them.
    bool opcoesLivres = false;
    QString nomeOpcoesLivres;       // how its help names them: "[--OPÇÃO VALOR ...]"
    // The end of its help: what it prints, its exit statuses; made when the help is asked
    // for, so that it can list what the program holds then (reports, questions).
    std::function<QString()> epilogo;
    // Runs the command on its read command line; returns the exit status. Wrong use that
    // only the command can see (a month out of range) throws ErroUso.
    std::function<int(const LinhaDeComando&, QTextStream& out, QTextStream& err)> executa;
    // The database whose statements "--sql-log" writes (every command has the option); when
    // not given, the working year's database of the installation the command chose.
    std::function<QString(const LinhaDeComando&)> bancoDoRegistro;
};

// Wrong use of the command line: exit status 1, the message and the command's usage.
class ErroUso : public app::Erro {
public:
    using app::Erro::Erro;
};

// "--ini QORN.INI": the installation a command works on, for every command that reads one
// (the command calls DefineLocalINI with it when given).
Opcao opcaoIni();

// "--sql-log ARQUIVO", declared by the framework for every command: while the command runs,
// each SQL statement on its database goes to ARQUIVO with its values, for isql-fb to run it
// again (RegistroSql.h).
Opcao opcaoSqlLog();

// Reads the command line (the words after the command's name) against the declaration.
// ErroUso with what is wrong.
LinhaDeComando le(const Comando& c, const QStringList& args);

// "mirov-cli sagres --empresa N --mes MM --pasta PASTA [opções]"
QString sinopse(const Comando& c);
// The command's whole help: usage, description, arguments, options, epilogue.
QString ajuda(const Comando& c);

// Runs the command with its command line: the help for "--help" or "-h", the message and
// the usage for wrong use, the command otherwise. Returns the exit status.
int executa(const Comando& c, const QStringList& args, QTextStream& out, QTextStream& err);
// The same on the process's stdout and stderr.
int executa(const Comando& c, const QStringList& args);

}  // namespace cli
