#include "app/cli/RelatorioCommand.h"

#include "app/Configuracao.h"
#include "app/cli/Cli.h"
#include "app/Tdm.h"
#include "platform/report/Output.h"
#include "reports/Catalogo.h"
#include "reports/MenuAnexos.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <optional>

namespace cli {

namespace {

QString uso()
{
    QString u = QStringLiteral(
        "Uso: mirov-cli relatorio NOME --ini QORN.INI [--empresa N] (--mes MM | --de dd/mm/aaaa --ate dd/mm/aaaa)\n"
        "                         --saida ARQUIVO [--OPÇÃO VALOR ...]\n"
        "  --mes      01 a 12: o mês do exercício (o período do mês, como no menu dos anexos)\n"
        "  --de --ate o período; começando em janeiro, o relatório começa em 02/01\n"
        "  --empresa  a entidade (padrão: a do cadastro do cliente)\n"
        "  --saida    .pdf, .png, .jpg, .txt ou .xlsx; páginas de imagem em ARQUIVO-N.png\n"
        "Relatórios:\n");
    for (const relatorios::EntradaCatalogo& e : relatorios::catalogo()) {
        const std::unique_ptr<relatorios::Relatorio> r = e.cria();
        u += QStringLiteral("  %1  %2%3\n").arg(e.nome, r->titulo(), r->exigeMes() ? QStringLiteral(" (exige --mes)") : QString());
        for (const relatorios::Opcao& o : r->opcoes()) u += QStringLiteral("      --%1  %2\n").arg(o.nome, o.descricao);
    }
    return u;
}

struct Opcoes {
    QString nome;
    QString ini;
    std::optional<int> empresa;
    int mes = 0;
    QString de, ate;
    QString saida;
    QList<std::pair<QString, QString>> doRelatorio;  // in the order given
};

Opcoes leOpcoes(const QStringList& args)
{
    Opcoes o;
    auto valor = [&](qsizetype& i) {
        if (i + 1 >= args.size()) throw app::Erro(QStringLiteral("Falta o valor de %1.").arg(args.at(i)));
        return args.at(++i);
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--ini") {
            o.ini = valor(i);
        } else if (a == u"--empresa") {
            bool ok = false;
            const int n = valor(i).toInt(&ok);
            if (!ok || n <= 0) throw app::Erro(QStringLiteral("Entidade inválida: %1 (use o número da entidade).").arg(args.at(i)));
            o.empresa = n;
        } else if (a == u"--mes") {
            const QString m = valor(i);
            bool ok = false;
            o.mes = m.toInt(&ok);
            if (!ok || o.mes < 1 || o.mes > 12 || m.size() > 2)
                throw app::Erro(QStringLiteral("Mês de referência inválido: %1 (use 01 a 12).").arg(m));
        } else if (a == u"--de") {
            o.de = valor(i);
        } else if (a == u"--ate") {
            o.ate = valor(i);
        } else if (a == u"--saida") {
            o.saida = valor(i);
        } else if (a.startsWith(u"--") && a.size() > 2) {
            const QString nome = a.mid(2);
            o.doRelatorio.append({nome, valor(i)});
        } else if (o.nome.isEmpty()) {
            o.nome = a;
        } else {
            throw app::Erro(QStringLiteral("Argumento a mais: %1").arg(a));
        }
    }
    if (o.nome.isEmpty()) throw app::Erro(QStringLiteral("Informe o relatório."));
    if (o.saida.isEmpty()) throw app::Erro(QStringLiteral("Informe o arquivo de saída (--saida)."));
    if (!report::formatForPath(o.saida))
        throw app::Erro(QStringLiteral("Formato de saída não reconhecido: \"%1\" (use .pdf, .png, .jpg, .txt ou .xlsx).")
                            .arg(QFileInfo(o.saida).fileName()));
    if (o.mes && (!o.de.isEmpty() || !o.ate.isEmpty()))
        throw app::Erro(QStringLiteral("Use --mes ou --de/--ate, não os dois."));
    if (!o.mes && (o.de.isEmpty() || o.ate.isEmpty()))
        throw app::Erro(QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência! (--mes, ou --de e --ate)"));
    return o;
}

// The file of the n-th document (from 0): the path itself, then "name-2.ext", "name-3.ext"...
QString arquivoDoDocumento(const QString& saida, int n)
{
    if (n == 0) return saida;
    const QFileInfo f(saida);
    return f.dir().filePath(QStringLiteral("%1-%2.%3").arg(f.completeBaseName()).arg(n + 1).arg(f.suffix()));
}

}  // namespace

int runRelatorio(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Opcoes o;
    std::unique_ptr<relatorios::Relatorio> r;
    try {
        o = leOpcoes(args);
        r = relatorios::criaRelatorio(o.nome);
        if (!r) throw app::Erro(QStringLiteral("Relatório desconhecido: %1").arg(o.nome));
        // The report's own choices: what a file wants by default, then what was asked.
        QStringList conhecidas;
        for (const relatorios::Opcao& op : r->opcoes()) {
            conhecidas << op.nome;
            if (!op.padraoArquivo.isEmpty()) r->defineOpcao(op.nome, op.padraoArquivo);
        }
        for (const auto& [nome, valor] : o.doRelatorio) {
            if (!conhecidas.contains(nome)) throw app::Erro(QStringLiteral("Opção desconhecida: --%1").arg(nome));
            r->defineOpcao(nome, valor);
        }
    } catch (const app::Erro& e) {
        err << e.mensagem() << "\n\n" << uso();
        err.flush();
        return 1;
    }

    try {
        if (!o.ini.isEmpty()) DefineLocalINI(o.ini);
        fb::Database db(Tdm::ConexaoBeforeConnect());
        relatorios::Cliente cliente;
        {
            fb::Transaction tr = db.startTransaction();
            cliente = relatorios::Cliente::le(tr);
            if (o.empresa && tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA = ?"), {*o.empresa}).toInt() == 0)
                throw app::Erro(QStringLiteral("Entidade %1 não cadastrada (TABEMPRESA).").arg(*o.empresa));
            tr.commit();
        }

        // The period as the report menu computes it.
        relatorios::EscolhaPeriodo escolha;
        escolha.mes = o.mes;
        escolha.dtIni = o.de;
        escolha.dtFim = o.ate;
        escolha.exercicio = cliente.MEXER.toInt();
        const relatorios::ResultadoPeriodo p = relatorios::calculaPeriodo(escolha);
        if (!p.aceito()) throw relatorios::RelatorioRecusado(p.mensagem);
        r->DTAINICIO = p.inicial;
        r->DTAFIM = p.final;
        r->Tag = o.mes;
        for (const relatorios::LinhaAnexo& l : relatorios::linhasAnexos())
            if (l.porBimestre && l.relatorio.compare(o.nome, Qt::CaseInsensitive) == 0) r->Tag = relatorios::bimestre(o.mes);
        r->empresa = o.empresa.value_or(cliente.EMPRESA);

        const std::vector<report::Document> docs = r->executa(db);
        for (int i = 0; i < static_cast<int>(docs.size()); ++i)
            for (const QString& f : report::save(docs[static_cast<size_t>(i)], arquivoDoDocumento(o.saida, i))) out << f << "\n";
        // What the report leaves behind once shown (the LC 101 result files).
        for (const QString& f : r->aposExibir()) out << f << "\n";
        out.flush();
        if (const QString aviso = relatorios::Relatorio::aviso(docs); !aviso.isEmpty()) {
            err << paraTerminal(aviso) << "\n";
            err.flush();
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

int runRelatorio(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runRelatorio(args, out, err);
}

}  // namespace cli
