#include "app/cli/Lei4320Command.h"

#include "app/Configuracao.h"
#include "app/Erros.h"
#include "app/Tdm.h"
#include "app/cli/Cli.h"
#include "platform/messages/Mensagens.h"
#include "sagres/ExecucaoLei4320.h"
#include "sagres/GeraArquivoTXT.h"

#include <QFileInfo>

namespace cli {

namespace {

QString uso()
{
    return QStringLiteral(
        "Uso: mirov-cli lei4320 --ini QORN.INI --empresa N (--mes MM | --de dd/mm/aaaa --ate dd/mm/aaaa)\n"
        "                       --saida ARQUIVO\n"
        "  --empresa  a entidade contábil (TABEMPRESA)\n"
        "  --mes      01 a 12: do dia 1º ao último dia do mês do exercício\n"
        "  --de --ate o período, como digitado (sem o mês)\n"
        "  --saida    o arquivo texto do LAYOUT COP - 4.320 (substituído quando existe)\n"
        "Não altera COP4320.ini. A lista de situação sai em stdout (Arquivo Gerado, Linhas lidas,\n"
        "Data, Erros, Estado: 1 gerado, 3 nenhuma informação, 2 interrompido).\n"
        "Saída: 0 arquivo gravado, 1 erro ou recusa.\n");
}

// Throws app::Erro with what is wrong in the command line (empty: --help).
sagres::PedidoLei4320 leOpcoes(const QStringList& args, QString& ini)
{
    sagres::PedidoLei4320 p;
    auto valor = [&](qsizetype& i) {
        if (i + 1 >= args.size()) throw app::Erro(QStringLiteral("Falta o valor de %1.").arg(args.at(i)));
        return args.at(++i);
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--ini") {
            ini = valor(i);
        } else if (a == u"--empresa") {
            p.empresa = valor(i);
        } else if (a == u"--mes") {
            const QString m = valor(i);
            bool ok = false;
            const int n = m.toInt(&ok);
            if (!ok || n < 1 || n > 12 || m.size() > 2)
                throw app::Erro(QStringLiteral("Mês de referência inválido: %1 (use 01 a 12).").arg(m));
            p.referencia = sagres::itensReferencia().at(n - 1);
        } else if (a == u"--de") {
            p.dataIni = valor(i);
        } else if (a == u"--ate") {
            p.dataFim = valor(i);
        } else if (a == u"--saida") {
            p.caminho = valor(i);
        } else if (a == u"--help" || a == u"-h") {
            throw app::Erro(QString());
        } else {
            throw app::Erro(QStringLiteral("Opção desconhecida: %1").arg(a));
        }
    }
    if (!p.referencia.isEmpty() && (!p.dataIni.isEmpty() || !p.dataFim.isEmpty()))
        throw app::Erro(QStringLiteral("Use --mes ou --de/--ate, não os dois."));
    if (p.dataIni.isEmpty() != p.dataFim.isEmpty()) throw app::Erro(QStringLiteral("Informe o período com --de e --ate."));
    if (!p.caminho.isEmpty()) p.caminho = QFileInfo(p.caminho).absoluteFilePath();
    return p;
}

// The run's boxes, on stderr.
class CaixasNoTerminal : public msg::Sink {
public:
    explicit CaixasNoTerminal(QTextStream& err) : m_err(err) { m_anterior = msg::setSink(this); }
    ~CaixasNoTerminal() override { msg::setSink(m_anterior); }
    CaixasNoTerminal(const CaixasNoTerminal&) = delete;
    CaixasNoTerminal& operator=(const CaixasNoTerminal&) = delete;

    ModalResult show(const msg::Message& m) override
    {
        m_err << paraTerminal(m.text) << '\n';
        m_err.flush();
        return msg::defaultAnswer(m);
    }

private:
    QTextStream& m_err;
    msg::Sink* m_anterior = nullptr;
};

void imprime(QTextStream& out, const sagres::ListaStatus& status)
{
    out << "Arquivo Gerado\tLinhas\tData\tErros\tEstado\n";
    for (const sagres::LinhaStatus& l : status)
        out << l.arquivo << '\t' << l.linhas << '\t' << l.data << '\t' << l.erros << '\t' << static_cast<int>(l.estado) << '\n';
    out.flush();
}

}  // namespace

int runLei4320(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString ini;
    sagres::PedidoLei4320 pedido;
    try {
        pedido = leOpcoes(args, ini);
    } catch (const app::Erro& e) {
        if (!e.mensagem().isEmpty()) err << e.mensagem() << "\n";
        err << uso();
        err.flush();
        return e.mensagem().isEmpty() ? 0 : 1;
    }

    std::optional<sagres::ExecucaoLei4320> execucao;
    try {
        if (!ini.isEmpty()) DefineLocalINI(ini);
        fb::Database db(Tdm::ConexaoBeforeConnect());
        CaixasNoTerminal caixas(err);
        execucao.emplace(db);
        const sagres::ResultadoLei4320 r = execucao->executa(pedido);
        if (!execucao->status().isEmpty()) imprime(out, execucao->status());
        return r.gerado ? 0 : 1;
    } catch (const app::FimDoPrograma&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        if (execucao && !execucao->status().isEmpty()) imprime(out, execucao->status());
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

int runLei4320(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runLei4320(args, out, err);
}

}  // namespace cli
