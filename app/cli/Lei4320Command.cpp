/*
 * Defines the "lei4320" command. It turns the command line into a sagres::PedidoLei4320, opens the
 * working year database and runs an ExecucaoLei4320 on it. The run's status list is printed to
 * stdout as tab-separated rows. The request is built before the try block, so usage errors from
 * the month or period escape as ErroUso to the command framework. Refusals reported in the run's
 * result, and exceptions raised during it, both end in exit status 1.
 */
#include "app/cli/Lei4320Command.h"

#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
#include "app/cli/Cli.h"
#include "sagres/ExecucaoLei4320.h"
#include "sagres/GeraArquivoTXT.h"

#include <QFileInfo>

#include <optional>

namespace cli {

namespace {

// The request as the window would make it. ErroUso for what is wrong in the command line;
// what the run itself refuses (no entity, no period, no file) it says with its own messages.
sagres::PedidoLei4320 pedidoDe(const LinhaDeComando& l)
{
    sagres::PedidoLei4320 p;
    p.empresa = l.valor(QStringLiteral("empresa"));
    // mesOuPeriodo throws ErroUso for a bad or missing month or period. No database has been
    // opened yet at this point.
    const MesOuPeriodo periodo = mesOuPeriodo(l);
    p.referencia = periodo.referencia;
    p.dataIni = periodo.dataIni;
    p.dataFim = periodo.dataFim;
    p.caminho = l.valor(QStringLiteral("saida"));
    // The path is resolved against the current directory at parse time. An empty value stays
    // empty, so the run itself refuses a missing file with its own message.
    if (!p.caminho.isEmpty()) p.caminho = QFileInfo(p.caminho).absoluteFilePath();
    return p;
}

void imprime(QTextStream& out, const sagres::ListaStatus& status)
{
    out << "Arquivo Gerado\tLinhas\tData\tErros\tEstado\n";
    for (const sagres::LinhaStatus& l : status)
        out << l.arquivo << '\t' << l.linhas << '\t' << l.data << '\t' << l.erros << '\t' << static_cast<int>(l.estado) << '\n';
    // Flushed so the list is on stdout before any error message the caller writes to err next.
    out.flush();
}

int lei4320(const LinhaDeComando& l, QTextStream& out, QTextStream& err)
{
    const sagres::PedidoLei4320 pedido = pedidoDe(l);
    // Kept as an optional so the catch can tell whether the run was constructed before the
    // failure, and so print a status list only if one can exist.
    std::optional<sagres::ExecucaoLei4320> execucao;
    try {
        // --ini must be applied before AbreBaseDoAno, which opens the year database of the
        // configuration in force.
        if (l.tem(QStringLiteral("ini"))) DefineLocalINI(l.valor(QStringLiteral("ini")));
        fb::Database db = Tdm::AbreBaseDoAno();
        execucao.emplace(db);
        const sagres::ResultadoLei4320 r = execucao->executa(pedido);
        // An empty status list prints nothing, not even the header row.
        if (!execucao->status().isEmpty()) imprime(out, execucao->status());
        // A run that returns without producing the file is a refusal, and maps to 1 like a
        // failure.
        return r.gerado ? 0 : 1;
    } catch (const app::FimDoPrograma&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        // Whatever status the run had gathered before it threw is printed first, so stdout shows
        // how far it got before the error message.
        if (execucao && !execucao->status().isEmpty()) imprime(out, execucao->status());
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

}  // namespace

Comando comandoLei4320()
{
    Comando c;
    c.nome = QStringLiteral("lei4320");
    c.resumo = QStringLiteral("grava o arquivo do LAYOUT COP - 4.320 da entidade");
    c.descricao = QStringLiteral(
        "O arquivo de layout fixo da Lei 4.320 (\"LAYOUT COP - 4.320\") da entidade no mês ou no período, como a\n"
        "janela o grava, sem a janela e sem alterar COP4320.ini.");
    // No option is marked mandatory here: a missing entity, period or output file is left to the
    // run, which refuses with the window's wording.
    c.opcoes = {
        opcaoIni(),
        {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("a entidade contábil (TABEMPRESA)")},
        {QStringLiteral("mes"), QStringLiteral("MM"), QStringLiteral("01 a 12: do dia 1º ao último dia do mês do exercício")},
        {QStringLiteral("de"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o início do período, como digitado na janela (sem --mes)")},
        {QStringLiteral("ate"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o fim do período")},
        {QStringLiteral("saida"), QStringLiteral("ARQUIVO"), QStringLiteral("o arquivo texto do LAYOUT COP - 4.320 (substituído quando existe)")},
    };
    c.epilogo = [] {
        return QStringLiteral(
            "Sem a entidade, o período ou o arquivo, a geração recusa com a mensagem da janela.\n"
            "\nSaída padrão, em colunas separadas por tabulação, com uma linha de títulos: a lista de situação,\n"
            "uma linha por grupo de registros: Arquivo Gerado (o grupo), Linhas (as lidas), Data, Erros e\n"
            "Estado (1 gerado, 3 nenhuma informação, 2 interrompido).\n"
            "Situação de saída: 0 arquivo gravado, 1 uso errado, recusa ou falha.\n");
    };
    c.executa = lei4320;
    return c;
}

// Overload with explicit streams, so a caller can capture stdout and stderr.
int runLei4320(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return executa(comandoLei4320(), args, out, err);
}

// Overload that leaves the choice of streams to executa.
int runLei4320(const QStringList& args)
{
    return executa(comandoLei4320(), args);
}

}  // namespace cli
