/*
 * Holds the "relatorio" command and executaRelatorio, which the "extrato" command also calls. The
 * command line is checked first, before any database is touched: output format, month or period,
 * entity, and each report's own options. Then one of two paths runs. Either relacaoAnual fills an
 * xlsx workbook for one of the annual relations, or a catalog report created by name is given its
 * period and entity, run on the year database, and saved document by document. Wrong use escapes
 * as ErroUso; errors during the run are printed and turned into exit status 1 or 2.
 */
#include "app/cli/RelatorioCommand.h"

#include "base/Configuracao.h"
#include "base/Recusas.h"
#include "app/cli/BaseEmParalelo.h"
#include "app/cli/Cli.h"
#include "base/Tdm.h"
#include "platform/report/Output.h"
#include "reports/Catalogo.h"
#include "reports/MenuAnexos.h"
#include "reports/anuais/RelacoesAnuais.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <optional>

namespace cli {

namespace {

// The files a report's documents go to: the first to ARQUIVO itself, the next ones to
// "BASE_2.ext", "BASE_3.ext"... (an image per page then adds "-N" to each, report/Output.h).
QString arquivoDoDocumento(const QString& saida, int n)
{
    // Example: for saida "out/r.pdf", document 0 goes to out/r.pdf, document 1 to out/r_2.pdf and
    // document 2 to out/r_3.pdf. completeBaseName keeps inner dots, so "a.b.pdf" gives
    // "a.b_2.pdf".
    if (n == 0) return saida;
    const QFileInfo f(saida);
    return f.dir().filePath(QStringLiteral("%1_%2.%3").arg(f.completeBaseName()).arg(n + 1).arg(f.suffix()));
}

// A date of the command line: dd/mm/aaaa, a day that exists. ErroUso otherwise: a date that
// cannot be read is wrong use, not a period the report refuses.
QString data(const LinhaDeComando& l, const QString& opcao)
{
    const QString texto = l.valor(opcao);
    // A missing date is returned empty; the caller decides whether the period is incomplete.
    if (texto.isEmpty()) return texto;
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    // The pattern demands two-digit day and month and a four-digit year, so "1/2/2024" fails. The
    // QDate check then rejects days that do not exist, such as 31/04/2024.
    if (!forma.match(texto).hasMatch() || !QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        throw ErroUso(QStringLiteral("Data inválida em --%1: %2 (use dd/mm/aaaa, uma data que exista).").arg(opcao, texto));
    return texto;
}

// The year's relations: a workbook filled cell by cell for the period as typed (no 2 January
// rule), or for the month of --mes in the working year.
const QMap<QString, anuais::Relacao>& relacoesAnuais()
{
    // Keys are the report names typed as NOME; these three bypass the report catalog.
    static const QMap<QString, anuais::Relacao> m{{QStringLiteral("anuais"), anuais::Relacao::Empenhos},
                                                  {QStringLiteral("anuais2"), anuais::Relacao::Receita},
                                                  {QStringLiteral("anuais3"), anuais::Relacao::Despesa}};
    return m;
}

int relacaoAnual(anuais::Relacao relacao, const LinhaDeComando& l, int mes, const QString& de, const QString& ate, QTextStream& out,
                 QTextStream& err)
{
    anuais::Pedido p;
    p.caminho = l.valor(QStringLiteral("saida"));
    // The relations are always workbooks, so any other extension is wrong use. Nothing has touched
    // the database at this point.
    if (!p.caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        throw ErroUso(QStringLiteral("A relação é gravada em planilha: use --saida ARQUIVO.xlsx."));
    QStringList conhecidas;
    // Only the Empenhos relation knows --tipo and --categoria. The other two relations reject
    // every free option.
    if (relacao == anuais::Relacao::Empenhos) conhecidas << QStringLiteral("tipo") << QStringLiteral("categoria");
    for (const auto& [opcao, valor] : l.livres) {
        if (!conhecidas.contains(opcao))
            throw ErroUso(QStringLiteral("Opção desconhecida: --%1 (o relatório %2 não a tem).").arg(opcao, l.argumentos.at(0)));
        if (opcao == QStringLiteral("categoria")) p.categoria = anuais::categoriaNaMascara(valor);
        if (opcao == QStringLiteral("tipo")) {
            static const QMap<QString, anuais::TipoEmpenho> tipos{{QStringLiteral("orcamentarios"), anuais::TipoEmpenho::Orcamentarios},
                                                                  {QStringLiteral("extra"), anuais::TipoEmpenho::Extra},
                                                                  {QStringLiteral("restos"), anuais::TipoEmpenho::Restos},
                                                                  {QStringLiteral("todos"), anuais::TipoEmpenho::Todos}};
            if (!tipos.contains(valor)) throw ErroUso(QStringLiteral("--tipo inválido: %1 (use orcamentarios, extra, restos ou todos).").arg(valor));
            p.tipo = tipos.value(valor);
        }
    }
    try {
        if (l.tem(QStringLiteral("ini"))) DefineLocalINI(l.valor(QStringLiteral("ini")));
        fb::Database db = Tdm::AbreBaseDoAno();
        fb::Transaction tr = db.startTransaction();
        // With --mes the year is the working year from the client record. Example: mes 2 gives the
        // 1st of February, then addMonths(1) gives the 1st of March, and addDays(-1) gives the
        // last day of February, the 29th in a leap year.
        if (mes) {
            const int ano = relatorios::Cliente::le(tr).MEXER.toInt();
            p.inicio = QDate(ano, mes, 1);
            p.fim = p.inicio.addMonths(1).addDays(-1);
        } else {
            // Both dates already passed data(), so these conversions yield valid dates.
            p.inicio = QDate::fromString(de, QStringLiteral("dd/MM/yyyy"));
            p.fim = QDate::fromString(ate, QStringLiteral("dd/MM/yyyy"));
        }
        // A period the relation refuses ends in 2, with nothing written.
        if (const auto recusa = anuais::confere(p)) {
            err << paraTerminal(recusa->texto) << "\n";
            err.flush();
            return 2;
        }
        const auto app = planilha::aplicacaoXlsx();
        anuais::gera(relacao, tr, p, *app);
        // Committed only after gera returns; an exception from gera reaches the catch, with no
        // commit.
        tr.commit();
        // The path is printed as typed, not made absolute.
        out << p.caminho << "\n";
        out.flush();
        return 0;
    } catch (const app::FimDoPrograma&) {
        return 1;
    } catch (const std::exception& e) {
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

}  // namespace

int executaRelatorio(const LinhaDeComando& l, QTextStream& out, QTextStream& err)
{
    const QString nome = l.argumentos.at(0);
    const QString saida = l.valor(QStringLiteral("saida"));
    // The relations skip this check because relacaoAnual demands .xlsx itself. For every other
    // report the extension must name a known output format.
    if (!relacoesAnuais().contains(nome) && !report::formatForPath(saida))
        throw ErroUso(QStringLiteral("Formato de saída não reconhecido: \"%1\" (use .pdf, .png, .jpg, .txt ou .xlsx).")
                          .arg(QFileInfo(saida).fileName()));
    int mes = 0;
    if (l.tem(QStringLiteral("mes"))) {
        const QString m = l.valor(QStringLiteral("mes"));
        bool ok = false;
        mes = m.toInt(&ok);
        // The length check rejects "012", which toInt would read as 12; "1" and "01" are both
        // accepted.
        if (!ok || mes < 1 || mes > 12 || m.size() > 2)
            throw ErroUso(QStringLiteral("Mês de referência inválido: %1 (use 01 a 12).").arg(m));
    }
    // Both dates are validated before the month-versus-period rules, so an unreadable date is
    // reported first.
    const QString de = data(l, QStringLiteral("de"));
    const QString ate = data(l, QStringLiteral("ate"));
    // --mes and --de/--ate exclude each other, and one of the two forms is required.
    if (mes && (!de.isEmpty() || !ate.isEmpty())) throw ErroUso(QStringLiteral("Use --mes ou --de/--ate, não os dois."));
    if (!mes && (de.isEmpty() || ate.isEmpty()))
        throw ErroUso(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência! (--mes, ou --de e --ate)"));
    if (relacoesAnuais().contains(nome)) {
        // Checked before the period is resolved, so this relation fails as wrong use without
        // opening the database.
        if (l.tem(QStringLiteral("empresa"))) throw ErroUso(QStringLiteral("O relatório %1 não aceita --empresa.").arg(nome));
        return relacaoAnual(relacoesAnuais().value(nome), l, mes, de, ate, out, err);
    }
    std::optional<int> empresa;
    if (l.tem(QStringLiteral("empresa"))) {
        bool ok = false;
        empresa = l.valor(QStringLiteral("empresa")).toInt(&ok);
        // Only a positive integer is accepted, so "0", "-3" and "abc" are all wrong use.
        if (!ok || *empresa <= 0)
            throw ErroUso(QStringLiteral("Entidade inválida: %1 (use o número da entidade).").arg(l.valor(QStringLiteral("empresa"))));
    }

    std::unique_ptr<relatorios::Relatorio> r = relatorios::criaRelatorio(nome);
    if (!r) throw ErroUso(QStringLiteral("Relatório desconhecido: %1 (mirov-cli relatorio --help lista os relatórios).").arg(nome));
    // Consolidated reports cover every entity of the database, so an explicit entity is refused
    // rather than ignored.
    if (empresa && !r->porEntidade())
        throw ErroUso(QStringLiteral("O relatório %1 não aceita --empresa: os seus valores são os consolidados de todas as "
                                     "entidades da base.")
                          .arg(nome));
    // The report's own choices: what a file wants by default, then what was asked.
    QMap<QString, int> conhecidas;  // the option and the most characters its value can have
    // The file defaults are applied first, so any value given on the command line replaces them. A
    // tamanho of 0 means no length limit.
    for (const relatorios::Opcao& op : r->opcoes()) {
        conhecidas.insert(op.nome, op.tamanho);
        if (!op.padraoArquivo.isEmpty()) r->defineOpcao(op.nome, op.padraoArquivo);
    }
    for (const auto& [opcao, valor] : l.livres) {
        if (!conhecidas.contains(opcao))
            throw ErroUso(QStringLiteral("Opção desconhecida: --%1 (o relatório %2 não a tem).").arg(opcao, nome));
        // Length is measured after trimming: " ABC " counts as 3 characters.
        if (const int tamanho = conhecidas.value(opcao); tamanho > 0 && valor.trimmed().size() > tamanho)
            throw ErroUso(QStringLiteral("Valor longo demais em --%1: \"%2\" (no máximo %3 caracteres).").arg(opcao, valor.trimmed()).arg(tamanho));
        try {
            r->defineOpcao(opcao, valor);
        } catch (const relatorios::RelatorioRecusado& e) {
            // A value the report rejects is wrong use (exit 1 through the framework), not a
            // refused period (exit 2).
            throw ErroUso(e.mensagem());
        }
    }

    try {
        // --ini must take effect before the year database is opened.
        if (l.tem(QStringLiteral("ini"))) DefineLocalINI(l.valor(QStringLiteral("ini")));
        fb::Database db = abreBaseDoAnoComFontes();
        relatorios::Cliente cliente;
        {
            // Only read: the start of a transaction that may write costs the database a write
            // of its header page, a forced one (to the disk) on a year's database.
            fb::TransactionOptions leitura;
            leitura.readOnly = true;
            fb::Transaction tr = db.startTransaction(leitura);
            cliente = relatorios::Cliente::le(tr);
            if (empresa)
                if (const auto m = app::entidadeNaoCadastrada(tr, *empresa)) throw app::Erro(*m);
            tr.commit();
        }

        // The period as the report menu computes it.
        relatorios::EscolhaPeriodo escolha;
        escolha.mes = mes;
        escolha.dtIni = de;
        escolha.dtFim = ate;
        escolha.exercicio = cliente.MEXER.toInt();
        // Reports that take the period as typed skip calculaPeriodo. The others may refuse the
        // period, which is thrown as RelatorioRecusado and ends in 2.
        if (r->tomaPeriodoDigitado()) {
            // The period as typed (the report checks it), without the 2 January rule.
            const relatorios::PeriodoDigitado p = relatorios::periodoDigitado(escolha);
            r->DTAINICIO = p.inicial;
            r->DTAFIM = p.final;
        } else {
            const relatorios::ResultadoPeriodo p = relatorios::calculaPeriodo(escolha);
            if (!p.aceito()) throw relatorios::RelatorioRecusado(p.mensagem);
            r->DTAINICIO = p.inicial;
            r->DTAFIM = p.final;
        }
        // Tag holds the month. For an annex line marked by bimester whose name matches this
        // report, compared case-insensitively, it holds the bimester of that month instead.
        r->Tag = mes;
        for (const relatorios::LinhaAnexo& linha : relatorios::linhasAnexos())
            if (linha.porBimestre && linha.relatorio.compare(nome, Qt::CaseInsensitive) == 0) r->Tag = relatorios::bimestre(mes);
        // Without --empresa, a per-entity report uses the client record's entity.
        if (r->porEntidade()) r->empresa = empresa.value_or(cliente.EMPRESA);
        // A file without the months of the previous year it prints is not written: the run is
        // refused, naming the database and the months.
        r->recusaSemAnoAnterior = true;

        // All database reading happens here, before db is moved away below.
        std::vector<report::Document> docs = r->executa(db);
        // What the report reads is read, its transactions over: the database is detached while
        // the files are written.
        const std::future<void> desanexada = desanexaAoLado(std::move(db));
        for (int i = 0; i < static_cast<int>(docs.size()); ++i)
            for (const QString& f : report::save(docs[static_cast<size_t>(i)], arquivoDoDocumento(saida, i))) out << f << "\n";
        // The detach must finish before aposExibir runs and before the function returns.
        desanexada.wait();
        // What the report leaves behind once shown (the LC 101 result files).
        for (const QString& f : r->aposExibir()) out << f << "\n";
        out.flush();
        // A warning is printed to err after the file list, and does not change the exit status of
        // 0.
        if (const QString aviso = relatorios::Relatorio::aviso(docs); !aviso.isEmpty()) {
            err << paraTerminal(aviso) << "\n";
            err.flush();
        }
        if (terminaAoRetornar()) {
            // The process ends now: the pages and the report's data go with it.
            static_cast<void>(new std::vector<report::Document>(std::move(docs)));
            static_cast<void>(r.release());
        }
        return 0;
    } catch (const relatorios::RelatorioRecusado& e) {
        err << paraTerminal(e.mensagem()) << "\n";
        err.flush();
        return 2;
    } catch (const app::FimDoPrograma&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

namespace {

QString relatoriosDisponiveis()
{
    // Each catalog report is created only to ask for its title, month rule, entity rule and
    // options. The annual relations are not in the catalog, so they are described by the fixed
    // text that follows.
    QString t = QStringLiteral("Relatórios (NOME):\n");
    for (const relatorios::EntradaCatalogo& e : relatorios::catalogo()) {
        const std::unique_ptr<relatorios::Relatorio> r = e.cria();
        t += QStringLiteral("  %1  %2%3\n").arg(e.nome, r->titulo(), r->exigeMes() ? QStringLiteral(" (exige --mes)") : QString());
        t += r->porEntidade() ? QStringLiteral("      da entidade de --empresa (padrão: a do cadastro do cliente)\n")
                              : QStringLiteral("      consolidado, de todas as entidades da base (não aceita --empresa)\n");
        for (const relatorios::Opcao& o : r->opcoes()) t += QStringLiteral("      --%1  %2\n").arg(o.nome, o.descricao);
    }
    t += QStringLiteral(
        "  anuais  Relação anual dos empenhos, liquidações e pagamentos, em planilha (--saida ARQUIVO.xlsx)\n"
        "      --tipo  orcamentarios, extra, restos ou todos (padrão: todos)\n"
        "      --categoria  o início da categoria econômica, como 3.1.9 (cada posição não digitada vale qualquer dígito)\n"
        "  anuais2  Relação da Receita, em planilha (--saida ARQUIVO.xlsx)\n"
        "  anuais3  Relação da Despesa, com as retenções, em planilha (--saida ARQUIVO.xlsx)\n"
        "      As relações anuais tomam o período como digitado em --de e --ate (ou o mês de --mes).\n");
    return t;
}

}  // namespace

Comando comandoRelatorio()
{
    Comando c;
    c.nome = QStringLiteral("relatorio");
    c.resumo = QStringLiteral("grava um relatório em arquivo (.pdf .png .jpg .txt .xlsx)");
    c.descricao = QStringLiteral(
        "Roda o relatório NOME no mês ou no período, como o menu dos relatórios o roda, e o grava no formato da\n"
        "extensão de ARQUIVO. As opções próprias de cada relatório vêm depois, como --OPÇÃO VALOR.");
    c.argumentos = {{QStringLiteral("NOME"), QStringLiteral("o relatório (a lista abaixo)")}};
    c.opcoes = {
        opcaoIni(),
        {QStringLiteral("mes"), QStringLiteral("MM"), QStringLiteral("o mês do exercício, 01 a 12 (o período do mês, como no menu dos anexos)")},
        {QStringLiteral("de"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o início do período; em janeiro o relatório começa em 02/01")},
        {QStringLiteral("ate"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("o fim do período")},
        {QStringLiteral("empresa"), QStringLiteral("N"),
         QStringLiteral("a entidade, nos relatórios por entidade (padrão: a do cadastro do cliente);\n"
                        "os relatórios consolidados não a aceitam")},
        {QStringLiteral("saida"), QStringLiteral("ARQUIVO"),
         QStringLiteral(".pdf, .png, .jpg, .txt ou .xlsx. Em imagem, uma por página: um relatório de uma\n"
                        "página vai para ARQUIVO; um de várias grava a página N em BASE-N.png, sendo BASE o\n"
                        "ARQUIVO sem a extensão (BASE-01.png, BASE-02.png... quando são 10 páginas ou mais).\n"
                        "Um relatório de vários documentos grava o segundo em BASE_2, o terceiro em BASE_3..."),
         Opcao::Obrigatoria},
    };
    // Options not declared here pass into l.livres, and executaRelatorio checks them against the
    // chosen report's own options.
    c.opcoesLivres = true;
    c.nomeOpcoesLivres = QStringLiteral("[--OPÇÃO VALOR ...]");
    c.epilogo = [] {
        return relatoriosDisponiveis()
               + QStringLiteral("\nSaída padrão: os arquivos gravados, um por linha.\n"
                                "Situação de saída: 0 gravado, 1 uso errado ou falha, 2 o relatório recusou o mês ou o período.\n");
    };
    c.executa = executaRelatorio;
    return c;
}

// Overload with explicit streams, so a caller can capture stdout and stderr.
int runRelatorio(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return executa(comandoRelatorio(), args, out, err);
}

// Overload that leaves the choice of streams to executa.
int runRelatorio(const QStringList& args)
{
    return executa(comandoRelatorio(), args);
}

}  // namespace cli
