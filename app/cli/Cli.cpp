/*
 * Dispatches mirov-cli. run answers the program's own help; otherwise it finds the command named
 * by the first word after the program name and hands the remaining words to executa. Any other
 * first word, or none at all, prints the command list on stderr with status 1. Beside it are
 * helpers the commands share: the process-wide end-on-return flag, terminal line endings, the
 * user's text for an exception, and reading a month or a period.
 */
#include "app/cli/Cli.h"

#include "base/AppException.h"
#include "errors/Erros.h"
#include "app/cli/DemoCommand.h"
#include "app/cli/ExtratoCommand.h"
#include "app/cli/Lei4320Command.h"
#include "app/cli/PlanilhaCommand.h"
#include "app/cli/RelatorioCommand.h"
#include "app/cli/SagresCommand.h"
#include "platform/db/Firebird.h"
#include "platform/report/Errors.h"
#include "sagres/CourtFile.h"
#include "sagres/GeraArquivoTXT.h"

namespace cli {

using namespace Qt::StringLiterals;

const std::vector<Comando>& comandos()
{
    // Built once, on the first call; its order is both the order of the help and the search order
    // of run.
    static const std::vector<Comando> lista{
        comandoDemo(),
        comandoSagres(),
        comandoRelatorio(),
        comandoExtrato(),
        comandoLei4320(),
        comandoPlanilha(),
    };
    return lista;
}

namespace {

QString ajudaDoPrograma()
{
    QString t = u"Uso: mirov-cli COMANDO [opções]\n\n"
                u"O trabalho do programa sem janelas: as mensagens vão para a saída de erros, os resultados para a "
                u"saída padrão, e nada é perguntado.\n\nComandos:\n"_s;
    qsizetype largura = 0;
    for (const Comando& c : comandos()) largura = std::max(largura, c.nome.size());
    // Each name is padded to the longest name plus two, so every summary starts in the same
    // column.
    for (const Comando& c : comandos()) t += u"  "_s + c.nome.leftJustified(largura + 2) + c.resumo + u'\n';
    t += u"\nmirov-cli COMANDO --help mostra o uso e as opções de um comando.\n"_s;
    return t;
}

}  // namespace

QString paraTerminal(QString s)
{
    // CRLF is replaced first: "a\r\nb" becomes "a\nb", whereas replacing lone carriage returns
    // first would give two line feeds.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString mensagemDe(const std::exception& e)
{
    // The first matching type wins; ErroUso and ErroConfiguracao are both app::Erro and stop here.
    if (const auto* a = dynamic_cast<const app::Erro*>(&e)) return a->mensagem();
    if (const auto* f = dynamic_cast<const fb::Error*>(&e)) return app::MensagemExcecao(std::make_exception_ptr(*f));
    if (const auto* c = dynamic_cast<const sagres::CourtFileError*>(&e)) return c->message();
    if (const auto* r = dynamic_cast<const report::Error*>(&e)) return r->message();
    return QString::fromUtf8(e.what());
}

MesOuPeriodo mesOuPeriodo(const LinhaDeComando& l)
{
    MesOuPeriodo p;
    if (l.tem(QStringLiteral("mes"))) {
        const QString m = l.valor(QStringLiteral("mes"));
        bool ok = false;
        const int n = m.toInt(&ok);
        // Example: "3" and "03" are both accepted as month 3; "003" fails the length check and
        // "13" fails the range check.
        if (!ok || n < 1 || n > 12 || m.size() > 2) throw ErroUso(QStringLiteral("Mês de referência inválido: %1 (use 01 a 12).").arg(m));
        // Month n is item n-1 of the reference list.
        p.referencia = sagres::itensReferencia().at(n - 1);
    }
    p.dataIni = l.valor(QStringLiteral("de"));
    p.dataFim = l.valor(QStringLiteral("ate"));
    if (!p.referencia.isEmpty() && (!p.dataIni.isEmpty() || !p.dataFim.isEmpty()))
        throw ErroUso(QStringLiteral("Use --mes ou --de/--ate, não os dois."));
    // When neither way is given, all three texts stay empty.
    if (p.dataIni.isEmpty() != p.dataFim.isEmpty()) throw ErroUso(QStringLiteral("Informe o período com --de e --ate."));
    return p;
}

namespace {
bool g_terminaAoRetornar = false;
}  // namespace

void terminaAoRetornar(bool sim)
{
    g_terminaAoRetornar = sim;
}

bool terminaAoRetornar()
{
    return g_terminaAoRetornar;
}

int run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Only the first word is checked here, so "--help" after a command name goes to that command.
    if (args.size() >= 2 && (args.at(1) == u"--help" || args.at(1) == u"-h")) {
        out << ajudaDoPrograma();
        out.flush();
        return 0;
    }
    if (args.size() >= 2)
        for (const Comando& c : comandos())
            if (args.at(1) == c.nome) return executa(c, args.mid(2), out, err);
    if (args.size() >= 2) err << "Comando desconhecido: " << args.at(1) << "\n\n";
    err << ajudaDoPrograma();
    err.flush();
    return 1;
}

int run(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(args, out, err);
}

}  // namespace cli
