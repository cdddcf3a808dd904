#include "app/cli/SagresCommand.h"

#include "app/Configuracao.h"
#include "app/cli/Cli.h"
#include "app/Erros.h"
#include "app/Tdm.h"
#include "app/cli/RegistroSql.h"
#include "pcasp/PCASP.h"
#include "platform/db/Firebird.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Output.h"
#include "sagres/Arquivos.h"
#include "sagres/CourtFile.h"
#include "sagres/ExecucaoSagres.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace cli {

namespace {

QString uso()
{
    QString u = QStringLiteral(
        "Uso: mirov-cli sagres --ini QORN.INI --empresa N --mes MM --pasta PASTA [--unidade CODIGO]\n"
        "                      [--arquivos 1,2,3] [--exportar-iniciais | --nao-exportar-iniciais]\n"
        "                      [--exportar-elenco | --nao-exportar-elenco] [--somente-prefeitura]\n"
        "                      [--log-erros ARQUIVO] [--responder CHAVE=sim|nao ...] [--listagens PASTA]\n"
        "                      [--sql-log ARQUIVO] [--cancelar-apos N]\n"
        "  --mes                01 a 12, ou 13 (Final Anual)\n"
        "  --unidade            o código da Unidade Gestora no SAGRES (padrão: o da entidade)\n"
        "  --arquivos           os números dos arquivos; sem a opção, todos os da referência\n"
        "  --nao-exportar-iniciais  \"Não Exportar Arquivos Iniciais\" (padrão fora de janeiro)\n"
        "  --exportar-elenco    \"Exportar Elenco Contábil\" (padrão só em janeiro)\n"
        "  --somente-prefeitura \"Exportar Somente Dados da Prefeitura\"\n"
        "  --log-erros          onde gravar LOG_ERROS.XML (padrão: a pasta do programa)\n"
        "  --listagens          grava em PASTA, em PDF, as listagens de inconsistências das verificações\n"
        "  --sql-log            grava em ARQUIVO cada instrução SQL executada, com os seus valores\n"
        "  --cancelar-apos      cancela a geração depois de N arquivos (0: antes do primeiro)\n"
        "  --responder          a resposta a uma pergunta das verificações; sem a opção, a que\n"
        "                       interrompe a geração (padrão indicado abaixo):\n");
    for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
        u += QStringLiteral("    %1 (passo %2, padrão %3): %4\n")
                 .arg(p.chave)
                 .arg(p.passo)
                 .arg(p.interrompe == ModalResult::Yes ? QStringLiteral("sim") : QStringLiteral("nao"), p.assunto);
    u += QStringLiteral("Saída: 0 concluída, 1 erro, 2 interrompida por uma verificação, 3 cancelada, 4 concluída sem\n"
                        "       todos os arquivos da referência (os que este programa ainda não gera são listados).\n");
    return u;
}

// The chart-of-accounts engine of the client's state and working year, made as the data
// module makes it: the current-account balances file asks it for its keys.
std::shared_ptr<pcasp::IPCASP> criaPcasp(fb::Database& db)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction tr = db.startTransaction(leitura);
    const std::optional<fb::Row> cliente = tr.queryRow(QStringLiteral("SELECT FIRST 1 EST, MEXER FROM CADCLI"));
    tr.commit();
    return pcasp::cria(pcasp::estadoDoCliente(cliente ? (*cliente)["EST"].toString() : QString()),
                       cliente ? (*cliente)["MEXER"].toString() : QString(),
                       std::make_shared<pcasp::TPCASPDataQORN>(db, &Tdm::ConexaoPCASPBeforeConnect));
}

// A value on one line of the tab-separated output.
QString celula(QString s)
{
    for (QChar& c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

void imprime(QTextStream& out, const sagres::ListaStatus& status, const sagres::LogErros& log)
{
    out << "Arquivo Gerado\tLinhas\tData\tTamanho\tArquivo Gerado em...\tEstado\n";
    for (const sagres::LinhaStatus& l : status)
        out << celula(l.arquivo) << '\t' << l.linhas << '\t' << l.data << '\t' << l.tamanho << '\t' << celula(l.caminho)
            << '\t' << static_cast<int>(l.estado) << '\n';
    out << "\nSEQ\tSTATUS\tTIPO\tCHAVE\tERRO\tSOLUÇÃO\n";
    for (const sagres::LinhaErro& e : log.linhas())
        out << e.SEQ << '\t' << e.STATUS << '\t' << celula(e.TIPO) << '\t' << celula(e.ID) << '\t' << celula(e.ERRO)
            << '\t' << celula(e.SOLUCAO) << '\n';
    out.flush();
}

struct Opcoes {
    QString ini;
    int empresa = 0;
    QString mes;
    QString pasta;
    std::optional<QString> unidade;
    QList<int> arquivos;
    std::optional<bool> naoExportarIniciais;
    std::optional<bool> exportarElenco;
    bool somentePrefeitura = false;
    QString logErros;
    QHash<QString, ModalResult> respostas;
    QString listagens;
    QString sqlLog;
    std::optional<int> cancelarApos;
};

ModalResult resposta(const QString& chave, const QString& texto)
{
    bool conhecida = false;
    for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
        if (p.chave == chave) conhecida = true;
    if (!conhecida) throw app::Erro(QStringLiteral("Pergunta desconhecida em --responder: %1").arg(chave));
    const bool rateio = chave.startsWith(QStringLiteral("rateio-"));
    if (texto == u"sim") return ModalResult::Yes;
    if (texto == u"nao" || texto == u"não") return ModalResult::No;
    if (rateio && texto == u"fechar") return ModalResult::Cancel;
    throw app::Erro(QStringLiteral("Resposta inválida em --responder %1=%2 (use sim ou nao%3).")
                        .arg(chave, texto, rateio ? QStringLiteral(", ou fechar") : QString()));
}

// Throws app::Erro with what is wrong in the command line.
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
            o.empresa = valor(i).toInt(&ok);
            if (!ok || o.empresa <= 0) throw app::Erro(QStringLiteral("Entidade inválida: %1 (use o número da entidade).").arg(args.at(i)));
        } else if (a == u"--mes") {
            const QString m = valor(i);
            bool ok = false;
            const int n = m.toInt(&ok);
            if (!ok || n < 1 || n > 13 || m.size() > 2) throw app::Erro(QStringLiteral("Selecione uma Referência Válida! (%1)").arg(m));
            o.mes = QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        } else if (a == u"--pasta") {
            o.pasta = valor(i);
        } else if (a == u"--unidade") {
            o.unidade = valor(i);
        } else if (a == u"--arquivos") {
            for (const QString& p : valor(i).split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = p.trimmed().toInt(&ok);
                if (!ok) throw app::Erro(QStringLiteral("Número de arquivo inválido: %1").arg(p));
                o.arquivos << n;
            }
            if (o.arquivos.isEmpty()) throw app::Erro(QStringLiteral("Nenhum arquivo em --arquivos."));
        } else if (a == u"--exportar-iniciais") {
            o.naoExportarIniciais = false;
        } else if (a == u"--nao-exportar-iniciais") {
            o.naoExportarIniciais = true;
        } else if (a == u"--exportar-elenco") {
            o.exportarElenco = true;
        } else if (a == u"--nao-exportar-elenco") {
            o.exportarElenco = false;
        } else if (a == u"--somente-prefeitura") {
            o.somentePrefeitura = true;
        } else if (a == u"--log-erros") {
            o.logErros = valor(i);
        } else if (a == u"--responder") {
            const QString r = valor(i);
            const qsizetype igual = r.indexOf(u'=');
            if (igual <= 0) throw app::Erro(QStringLiteral("Use --responder CHAVE=sim|nao (recebido: %1).").arg(r));
            const QString chave = r.left(igual).trimmed();
            o.respostas.insert(chave, resposta(chave, r.mid(igual + 1).trimmed().toLower()));
        } else if (a == u"--listagens") {
            o.listagens = valor(i);
        } else if (a == u"--sql-log") {
            o.sqlLog = valor(i);
        } else if (a == u"--cancelar-apos") {
            bool ok = false;
            const int n = valor(i).toInt(&ok);
            if (!ok || n < 0) throw app::Erro(QStringLiteral("Número inválido em --cancelar-apos: %1").arg(args.at(i)));
            o.cancelarApos = n;
        } else if (a == u"--help" || a == u"-h") {
            throw app::Erro(QString());
        } else {
            throw app::Erro(QStringLiteral("Opção desconhecida: %1").arg(a));
        }
    }
    if (o.empresa == 0) throw app::Erro(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio! (--empresa)"));
    if (o.mes.isEmpty()) throw app::Erro(QStringLiteral("Escolha o Mês de Referência ! (--mes)"));
    if (o.pasta.isEmpty()) throw app::Erro(QStringLiteral("Informe a pasta dos arquivos (--pasta)."));
    if (!o.listagens.isEmpty() && !QFileInfo(o.listagens).isDir())
        throw app::Erro(QStringLiteral("A pasta das listagens não existe: %1").arg(o.listagens));

    const QList<int> ordem = sagres::ordemDaReferencia(o.mes);
    for (int n : o.arquivos) {
        if (!ordem.contains(n))
            throw app::Erro(QStringLiteral("O arquivo %1 não é gerado na referência %2.").arg(n).arg(o.mes));
        if (!sagres::arquivoSagres(n)) throw app::Erro(QStringLiteral("O arquivo %1 ainda não é gerado por este programa.").arg(n));
    }
    return o;
}

// The boxes of the run on stderr; the questions answered from --responder, or with the
// answer that stops the run.
class RespostasCli : public msg::Sink {
public:
    RespostasCli(QTextStream& err, const QHash<QString, ModalResult>& respostas) : m_err(err), m_respostas(respostas)
    {
        m_anterior = msg::setSink(this);
    }
    ~RespostasCli() override { msg::setSink(m_anterior); }
    RespostasCli(const RespostasCli&) = delete;
    RespostasCli& operator=(const RespostasCli&) = delete;

    ModalResult show(const msg::Message& m) override
    {
        m_err << paraTerminal(m.text) << '\n';
        ModalResult r = msg::defaultAnswer(m);
        if (!m.id.isEmpty()) {
            const bool dada = m_respostas.contains(m.id);
            if (dada) {
                r = m_respostas.value(m.id);
            } else {
                for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
                    if (p.chave == m.id) r = p.interrompe;
            }
            const QString texto = r == ModalResult::Yes ? QStringLiteral("sim") : r == ModalResult::No ? QStringLiteral("nao")
                                                                                                          : QStringLiteral("fechar");
            m_err << "  -> " << texto << (dada ? QStringLiteral(" (--responder %1)") : QStringLiteral(" (padrão de %1)")).arg(m.id)
                  << '\n';
        }
        m_err.flush();
        return r;
    }

private:
    QTextStream& m_err;
    QHash<QString, ModalResult> m_respostas;
    msg::Sink* m_anterior = nullptr;
};

class ObservadorCli : public sagres::ObservadorExecucao {
public:
    ObservadorCli(QTextStream& err, const Opcoes& o) : m_err(err), m_o(o) {}
    void defineExecucao(sagres::ExecucaoSagres* e) { m_execucao = e; }

    void titulo(const QString& t) override
    {
        m_err << t << '\n';
        m_err.flush();
    }
    void linhaStatus(int indice, const sagres::LinhaStatus& l) override
    {
        if (l.estado != sagres::EstadoArquivo::SendoPreenchido) m_prontos = indice + 1;
    }
    void processaEventos() override
    {
        if (m_execucao && m_o.cancelarApos && m_prontos >= *m_o.cancelarApos) m_execucao->cancela();
    }
    void falhaNoRegistro(const QString& mensagem) override
    {
        m_err << paraTerminal(mensagem) << '\n';
        m_err.flush();
    }
    void listagem(const sagres::Listagem& l) override
    {
        if (m_o.listagens.isEmpty()) {
            m_err << QStringLiteral("Listagem \"%1\": %2 linha(s); use --listagens PASTA para gravá-la em PDF.\n")
                         .arg(l.titulo())
                         .arg(l.linhas());
        } else {
            const QString arquivo = QDir(m_o.listagens).filePath(l.nome + QStringLiteral(".pdf"));
            report::writePdf(report::layout(l.layout, l.dados), arquivo);
            m_err << QStringLiteral("Listagem \"%1\" gravada em %2\n").arg(l.titulo(), arquivo);
        }
        m_err.flush();
    }

private:
    QTextStream& m_err;
    const Opcoes& m_o;
    sagres::ExecucaoSagres* m_execucao = nullptr;
    int m_prontos = 0;
};

// The entity's own unit code, as the window fills it when the entity is chosen.
QString unidadeDaEntidade(fb::Database& db, int empresa)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction tr = db.startTransaction(leitura);
    const fb::Value v = tr.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    tr.commit();
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

int runSagres(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Opcoes o;
    try {
        o = leOpcoes(args);
    } catch (const app::Erro& e) {
        if (!e.mensagem().isEmpty()) err << e.mensagem() << "\n";
        err << uso();
        err.flush();
        return e.mensagem().isEmpty() ? 0 : 1;
    }

    std::optional<sagres::ExecucaoSagres> execucao;
    try {
        if (!o.ini.isEmpty()) DefineLocalINI(o.ini);
        fb::Database db(Tdm::ConexaoBeforeConnect());
        std::optional<RegistroSql> registro;
        if (!o.sqlLog.isEmpty()) registro.emplace(o.sqlLog, db.params().database);

        sagres::PedidoExecucao pedido;
        pedido.referencia = o.mes;
        pedido.empresa = QString::number(o.empresa);
        pedido.unidade = o.unidade ? *o.unidade : unidadeDaEntidade(db, o.empresa);
        // A folder named on the command line needs no final separator.
        pedido.pasta = o.pasta.isEmpty() ? o.pasta : QDir(o.pasta).absolutePath();
        if (!pedido.pasta.endsWith(u'/')) pedido.pasta += u'/';
        pedido.somentePrefeitura = o.somentePrefeitura;
        pedido.chINICIAL = o.naoExportarIniciais;
        pedido.chElenco = o.exportarElenco;
        pedido.logErros = o.logErros;
        pedido.arquivos = o.arquivos;

        RespostasCli respostas(err, o.respostas);
        ObservadorCli observador(err, o);
        execucao.emplace(db, &observador);
        execucao->definePcasp([&db] { return criaPcasp(db); });
        observador.defineExecucao(&*execucao);
        const sagres::ResultadoExecucao r = execucao->executa(pedido);
        switch (r.desfecho) {
        case sagres::Desfecho::Concluida:
            imprime(out, execucao->status(), execucao->log());
            return 0;
        case sagres::Desfecho::Cancelada:
            imprime(out, execucao->status(), execucao->log());
            return 3;
        case sagres::Desfecho::Incompleta:
            imprime(out, execucao->status(), execucao->log());
            return 4;
        case sagres::Desfecho::Interrompida:
        case sagres::Desfecho::Falhou: break;
        }
        return 2;
    } catch (const app::FimDoPrograma&) {
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        if (execucao && !execucao->status().isEmpty()) imprime(out, execucao->status(), execucao->log());
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

int runSagres(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runSagres(args, out, err);
}

}  // namespace cli
