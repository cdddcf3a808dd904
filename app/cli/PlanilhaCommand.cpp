/*
 * Defines the "planilha" command. It builds a sagres::PedidoPlanilha from the command line, opens
 * the year database, checks the request, reads the expense rows into a new xlsx workbook and saves
 * it to --saida. The check, the reading and the filling all run inside one transaction. The row
 * reader must be released before that transaction commits, and the file is saved only after the
 * commit. Exit status: 0 saved, 1 wrong use, refusal or failure, 2 no rows.
 */
#include "app/cli/PlanilhaCommand.h"

#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
#include "app/cli/Cli.h"
#include "sagres/PlanilhaTribunal.h"

#include <QFileInfo>

namespace cli {

namespace {

sagres::PedidoPlanilha pedidoDe(const LinhaDeComando& l)
{
    sagres::PedidoPlanilha p;
    p.empresa = l.valor(QStringLiteral("empresa"));
    const MesOuPeriodo periodo = mesOuPeriodo(l);
    p.referencia = periodo.referencia;
    p.dataIni = periodo.dataIni;
    p.dataFim = periodo.dataFim;
    // Both are plain flags: only their presence counts.
    p.somentePagamentos = l.tem(QStringLiteral("somente-pagamentos"));
    p.restos = l.tem(QStringLiteral("restos"));
    // Case-insensitive, so ARQUIVO.XLSX is accepted. Because the check is in pedidoDe, a wrong
    // extension fails as wrong use before any database is opened.
    if (!l.valor(QStringLiteral("saida")).endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        throw ErroUso(QStringLiteral("A planilha é gravada em .xlsx: use --saida ARQUIVO.xlsx."));
    return p;
}

int planilhaTribunal(const LinhaDeComando& l, QTextStream& out, QTextStream& err)
{
    sagres::PedidoPlanilha pedido = pedidoDe(l);
    // Resolved against the current directory before --ini is applied and the database is opened.
    const QString saida = QFileInfo(l.valor(QStringLiteral("saida"))).absoluteFilePath();
    // Messages go to err in terminal form and are flushed at once, so they are not held back
    // behind later output.
    auto diz = [&](const QString& texto) {
        err << paraTerminal(texto) << "\n";
        err.flush();
    };
    try {
        if (l.tem(QStringLiteral("ini"))) DefineLocalINI(l.valor(QStringLiteral("ini")));
        fb::Database db = Tdm::AbreBaseDoAno();
        fb::Transaction tr = db.startTransaction();
        // The year comes from the database's client record, not from the command line. It must be
        // set before confere sees the request.
        pedido.ano = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
        // confere returns a refusal or nothing. A refusal is printed and ends in 1 with nothing
        // written.
        if (const auto recusa = sagres::confere(tr, pedido)) {
            diz(recusa->mensagem);
            return 1;
        }
        sagres::DespesasPlanilha linhas = sagres::leDespesas(tr, pedido);
        // Besides testing for data, this call moves the reader onto its first row before
        // preenchePlanilha receives it. With no row the result is 2 and no file is created.
        if (!linhas.next()) {
            diz(sagres::kSemDadosPlanilha);
            return 2;
        }
        // The workbook is added to the application object, so the application has to outlive the
        // workbook; app is declared first so it is destroyed last.
        const auto app = planilha::aplicacaoXlsx();
        planilha::Pasta& pasta = app->adicionaPasta();
        sagres::preenchePlanilha(linhas, pasta);
        linhas = sagres::DespesasPlanilha();  // its reading of the histories ends before the transaction
        // The database work is committed before the file is written. A failure in salvarComo still
        // reaches the catch and ends in 1.
        tr.commit();
        pasta.salvarComo(saida);
        pasta.fechar();
        // The absolute path is printed, whatever form it had on the command line.
        out << saida << "\n";
        out.flush();
        return 0;
    } catch (const app::FimDoPrograma&) {
        return 1;
    } catch (const std::exception& e) {
        diz(mensagemDe(e));
        return 1;
    }
}

}  // namespace

Comando comandoPlanilha()
{
    Comando c;
    c.nome = QStringLiteral("planilha");
    c.resumo = QStringLiteral("grava a planilha da despesa para o Tribunal de Contas (.xlsx)");
    c.descricao = QStringLiteral(
        "Os empenhos, liquidações, pagamentos com os seus descontos e anulações do período, de uma entidade ou de\n"
        "todas, como a janela \"Criar Planilha para Tribunal de Contas\" os grava, sem abrir a planilha.");
    // Only --saida is mandatory. Without --empresa every entity is exported.
    c.opcoes = {
        opcaoIni(),
        {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("a entidade contábil (sem ela, todas as entidades)")},
        {QStringLiteral("mes"), QStringLiteral("MM"), QStringLiteral("01 a 12: do dia 1º ao último dia do mês do exercício")},
        {QStringLiteral("de"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o início do período (sem --mes)")},
        {QStringLiteral("ate"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o fim do período")},
        {QStringLiteral("somente-pagamentos"), QString(), QStringLiteral("só os pagamentos e os seus descontos")},
        {QStringLiteral("restos"), QString(), QStringLiteral("com os empenhos de restos a pagar")},
        {QStringLiteral("saida"), QStringLiteral("ARQUIVO.xlsx"), QStringLiteral("a planilha (substituída quando existe)"), Opcao::Obrigatoria},
    };
    c.epilogo = [] {
        return QStringLiteral(
            "Saída padrão: a planilha gravada.\n"
            "Situação de saída: 0 gravada, 1 uso errado, recusa ou falha, 2 sem dados para exportar (nada gravado).\n");
    };
    c.executa = planilhaTribunal;
    return c;
}

// Overload with explicit streams, so a caller can capture stdout and stderr.
int runPlanilha(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return executa(comandoPlanilha(), args, out, err);
}

// Overload that leaves the choice of streams to executa.
int runPlanilha(const QStringList& args)
{
    return executa(comandoPlanilha(), args);
}

}  // namespace cli
