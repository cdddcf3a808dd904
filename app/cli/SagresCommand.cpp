/*
 * Implements the command-line "sagres" command, which runs a SAGRES generation without the window.
 * leOpcoes turns the parsed command line into an Opcoes value and throws ErroUso for bad use.
 * geraSagres then opens the year's database, builds a PedidoExecucao and runs ExecucaoSagres, with
 * RespostasCli answering the run's message boxes and ObservadorCli printing progress and honouring
 * --cancelar-apos. The file-status table and the error log go to stdout as tab-separated text, and
 * the outcome becomes exit code 0, 1, 2 or 3. RespostasCli replaces the global message sink while
 * it lives, and ObservadorCli needs defineExecucao before it can cancel anything.
 */
#include "app/cli/SagresCommand.h"

#include "base/Configuracao.h"
#include "app/cli/Cli.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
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

// The chart-of-accounts engine of the client's state and working year, made as the data
// module makes it: the current-account balances file asks it for its keys.
std::shared_ptr<pcasp::IPCASP> criaPcasp(fb::Database& db)
{
    // A read-only transaction is enough because only CADCLI is read, and it is committed before
    // the engine is built.
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction tr = db.startTransaction(leitura);
    const std::optional<fb::Row> cliente = tr.queryRow(QStringLiteral("SELECT FIRST 1 EST, MEXER FROM CADCLI"));
    tr.commit();
    // When CADCLI has no row, both the state lookup and the year receive an empty QString rather
    // than failing here.
    return pcasp::cria(pcasp::estadoDoCliente(cliente ? (*cliente)["EST"].toString() : QString()),
                       cliente ? (*cliente)["MEXER"].toString() : QString(),
                       std::make_shared<pcasp::TPCASPDataQORN>(db, &Tdm::ConexaoPCASPBeforeConnect));
}

// A value on one line of the tab-separated output.
QString celula(QString s)
{
    // Tabs and line breaks become spaces so that one value can never split a column or a row. For
    // example, "a\tb\nc" becomes "a b c".
    for (QChar& c : s)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return s;
}

void imprime(QTextStream& out, const sagres::ListaStatus& status, const sagres::LogErros& log)
{
    // The header's six columns match the fields written below. The state is printed as the enum's
    // integer value, which the help epilogue lists with its legend.
    out << "Arquivo Gerado\tLinhas\tData\tTamanho\tArquivo Gerado em...\tEstado\n";
    for (const sagres::LinhaStatus& l : status)
        out << celula(l.arquivo) << '\t' << l.linhas << '\t' << l.data << '\t' << l.tamanho << '\t' << celula(l.caminho)
            << '\t' << static_cast<int>(l.estado) << '\n';
    // A blank line separates the status table from the error-log table, and the second table has
    // its own header.
    out << "\nSEQ\tSTATUS\tTIPO\tCHAVE\tERRO\tSOLUÇÃO\n";
    for (const sagres::LinhaErro& e : log.linhas())
        out << e.SEQ << '\t' << e.STATUS << '\t' << celula(e.TIPO) << '\t' << celula(e.ID) << '\t' << celula(e.ERRO)
            << '\t' << celula(e.SOLUCAO) << '\n';
    out.flush();
}

// Each optional field separates "not given" from a given value, so the run can apply its own
// default when the option is absent.
struct Opcoes {
    QString ini;
    int empresa = 0;
    QString mes;
    QString pasta;
    // When no unidade is given, geraSagres reads the unit from TABEMPRESA for the entity.
    std::optional<QString> unidade;
    QList<int> arquivos;
    // Holds the inverse of --exportar-iniciais, because the request field expects it in that
    // sense.
    std::optional<bool> naoExportarIniciais;
    std::optional<bool> exportarElenco;
    bool somentePrefeitura = false;
    QString logErros;
    // Maps question keys to answers. A key repeated in --responder keeps the last answer, because
    // QHash::insert replaces it.
    QHash<QString, ModalResult> respostas;
    QString listagens;
    // When set, the observer cancels the run once this many file rows are no longer being filled.
    std::optional<int> cancelarApos;
};

// Rejects any key absent from perguntasDaExecucao. It accepts "sim", "nao" or "não", and accepts
// "fechar" (Cancel) only for keys starting with "rateio-". For example, "rateio-x=fechar" gives
// Cancel, while the same answer on another key throws ErroUso. The caller lowercases the text
// first.
ModalResult resposta(const QString& chave, const QString& texto)
{
    bool conhecida = false;
    for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
        if (p.chave == chave) conhecida = true;
    if (!conhecida) throw ErroUso(QStringLiteral("Pergunta desconhecida em --responder: %1").arg(chave));
    const bool rateio = chave.startsWith(QStringLiteral("rateio-"));
    if (texto == u"sim") return ModalResult::Yes;
    if (texto == u"nao" || texto == u"não") return ModalResult::No;
    if (rateio && texto == u"fechar") return ModalResult::Cancel;
    throw ErroUso(QStringLiteral("Resposta inválida em --responder %1=%2 (use sim ou nao%3).")
                        .arg(chave, texto, rateio ? QStringLiteral(", ou fechar") : QString()));
}

// The options as the run wants them. ErroUso for what is wrong in them.
Opcoes leOpcoes(const LinhaDeComando& l)
{
    Opcoes o;
    o.ini = l.valor(QStringLiteral("ini"));
    bool ok = false;
    o.empresa = l.valor(QStringLiteral("empresa")).toInt(&ok);
    // This rejects a non-numeric value as well as zero and negative entity numbers.
    if (!ok || o.empresa <= 0)
        throw ErroUso(QStringLiteral("Entidade inválida: %1 (use o número da entidade).").arg(l.valor(QStringLiteral("empresa"))));
    const QString m = l.valor(QStringLiteral("mes"));
    const int n = m.toInt(&ok);
    // The length check rejects forms such as "007" that toInt would accept. Valid input is then
    // normalised to two digits, so "3" becomes "03".
    if (!ok || n < 1 || n > 13 || m.size() > 2) throw ErroUso(QStringLiteral("Selecione uma Referência Válida! (%1)").arg(m));
    o.mes = QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
    o.pasta = l.valor(QStringLiteral("pasta"));
    if (l.tem(QStringLiteral("unidade"))) o.unidade = l.valor(QStringLiteral("unidade"));
    if (l.tem(QStringLiteral("arquivos"))) {
        // Empty parts are skipped, so "1,,2" gives [1,2]. A value of only commas leaves the list
        // empty, which the check below rejects.
        for (const QString& p : l.valor(QStringLiteral("arquivos")).split(u',', Qt::SkipEmptyParts)) {
            const int arquivo = p.trimmed().toInt(&ok);
            if (!ok) throw ErroUso(QStringLiteral("Número de arquivo inválido: %1").arg(p));
            o.arquivos << arquivo;
        }
        if (o.arquivos.isEmpty()) throw ErroUso(QStringLiteral("Nenhum arquivo em --arquivos."));
    }
    // Reads a pair of opposite flags as a tri-state: true, false, or nullopt when neither is
    // given. Giving both is an error.
    auto par = [&](const char* sim, const char* nao) -> std::optional<bool> {
        const bool s = l.tem(QString::fromLatin1(sim)), n = l.tem(QString::fromLatin1(nao));
        if (s && n) throw ErroUso(QStringLiteral("Use --%1 ou --%2, não as duas.").arg(QString::fromLatin1(sim), QString::fromLatin1(nao)));
        if (s) return true;
        if (n) return false;
        return std::nullopt;
    };
    // The sense is inverted: --exportar-iniciais stores false, and giving neither flag leaves
    // nullopt.
    if (const std::optional<bool> exportar = par("exportar-iniciais", "nao-exportar-iniciais")) o.naoExportarIniciais = !*exportar;
    o.exportarElenco = par("exportar-elenco", "nao-exportar-elenco");
    o.somentePrefeitura = l.tem(QStringLiteral("somente-prefeitura"));
    o.logErros = l.valor(QStringLiteral("log-erros"));
    for (const QString& r : l.valores(QStringLiteral("responder"))) {
        // An index of -1 (no '=') or 0 (empty key) is rejected. The key is trimmed, and the answer
        // is trimmed and lowercased before resposta checks it.
        const qsizetype igual = r.indexOf(u'=');
        if (igual <= 0) throw ErroUso(QStringLiteral("Use --responder CHAVE=sim|nao (recebido: %1).").arg(r));
        const QString chave = r.left(igual).trimmed();
        o.respostas.insert(chave, resposta(chave, r.mid(igual + 1).trimmed().toLower()));
    }
    o.listagens = l.valor(QStringLiteral("listagens"));
    if (l.tem(QStringLiteral("cancelar-apos"))) {
        const int apos = l.valor(QStringLiteral("cancelar-apos")).toInt(&ok);
        if (!ok || apos < 0)
            throw ErroUso(QStringLiteral("Número inválido em --cancelar-apos: %1").arg(l.valor(QStringLiteral("cancelar-apos"))));
        o.cancelarApos = apos;
    }
    // Only the listings folder is checked for existence here, because PDFs are written straight
    // into it.
    if (!o.listagens.isEmpty() && !QFileInfo(o.listagens).isDir())
        throw ErroUso(QStringLiteral("A pasta das listagens não existe: %1").arg(o.listagens));

    // This runs after the month has been normalised, so the file numbers are checked against that
    // reference's own order.
    const QList<int> ordem = sagres::ordemDaReferencia(o.mes);
    for (int arquivo : o.arquivos)
        if (!ordem.contains(arquivo))
            throw ErroUso(QStringLiteral("O arquivo %1 não é gerado na referência %2.").arg(arquivo).arg(o.mes));
    return o;
}

// The boxes of the run on stderr; the questions answered from --responder, or with the
// answer that stops the run.
class RespostasCli : public msg::Sink {
public:
    // Installs itself as the message sink and remembers the previous one, which the destructor
    // restores. Instances must therefore be destroyed in reverse order of creation, and copying is
    // deleted so the old sink cannot be restored twice.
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
        // A message without an id gets the sink's default answer. Otherwise the answer comes from
        // --responder or, failing that, from the question's answer that stops the run.
        ModalResult r = msg::defaultAnswer(m);
        if (!m.id.isEmpty()) {
            const bool dada = m_respostas.contains(m.id);
            if (dada) {
                r = m_respostas.value(m.id);
            } else {
                for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
                    if (p.chave == m.id) r = p.interrompe;
            }
            // Any result other than Yes or No is echoed as "fechar".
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
        // This tracks how many leading rows are finished. For example, when row index 2 leaves
        // SendoPreenchido, m_prontos becomes 3.
        if (l.estado != sagres::EstadoArquivo::SendoPreenchido) m_prontos = indice + 1;
    }
    void processaEventos() override
    {
        // Cancellation is requested only from this event hook, once the count reaches the limit.
        // With --cancelar-apos 0 it fires at the first call, so no file is finished first.
        if (m_execucao && m_o.cancelarApos && m_prontos >= *m_o.cancelarApos) m_execucao->cancela();
    }
    void falhaNoRegistro(const QString& mensagem) override
    {
        m_err << paraTerminal(mensagem) << '\n';
        m_err.flush();
    }
    void listagem(const sagres::Listagem& l) override
    {
        // Without a listings folder, only the title and line count are reported. With one, the
        // listing is written as a PDF named after l.nome.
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
    // This is held by reference, so the Opcoes passed in must outlive the observer.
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
    // The entity number is bound as a parameter. A NULL code yields an empty unit.
    const fb::Value v = tr.queryValue(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    tr.commit();
    return v.isNull() ? QString() : v.toString();
}

int geraSagres(const LinhaDeComando& l, QTextStream& out, QTextStream& err)
{
    // This call sits outside the try, so ErroUso from the options reaches the caller, which
    // answers wrong use.
    const Opcoes o = leOpcoes(l);
    // This is declared before the try so the catch handler can still print whatever status rows
    // the run produced.
    std::optional<sagres::ExecucaoSagres> execucao;
    try {
        // The INI override must take effect before the year's database is opened.
        if (!o.ini.isEmpty()) DefineLocalINI(o.ini);
        fb::Database db = Tdm::AbreBaseDoAno();

        sagres::PedidoExecucao pedido;
        pedido.referencia = o.mes;
        pedido.empresa = QString::number(o.empresa);
        pedido.unidade = o.unidade ? *o.unidade : unidadeDaEntidade(db, o.empresa);
        // A folder named on the command line needs no final separator.
        pedido.pasta = o.pasta.isEmpty() ? o.pasta : QDir(o.pasta).absolutePath();
        // A separator is always appended, because QDir::absolutePath gives none. For example,
        // "saida" run from /tmp becomes "/tmp/saida/".
        if (!pedido.pasta.endsWith(u'/')) pedido.pasta += u'/';
        pedido.somentePrefeitura = o.somentePrefeitura;
        pedido.chINICIAL = o.naoExportarIniciais;
        pedido.chElenco = o.exportarElenco;
        pedido.logErros = o.logErros;
        pedido.arquivos = o.arquivos;

        // This is created before the run so every box shown during it goes through this sink.
        RespostasCli respostas(err, o.respostas);
        ObservadorCli observador(err, o);
        execucao.emplace(db, &observador);
        // The chart-of-accounts engine is built only when the run asks for it, and it reuses the
        // same database.
        execucao->definePcasp([&db] { return criaPcasp(db); });
        // This must follow emplace, since the observer needs the live run to call cancela.
        observador.defineExecucao(&*execucao);
        const sagres::ResultadoExecucao r = execucao->executa(pedido);
        // Both completion and cancellation print the tables. Interruption by a check and failure
        // both fall through to exit code 2.
        switch (r.desfecho) {
        case sagres::Desfecho::Concluida:
            imprime(out, execucao->status(), execucao->log());
            return 0;
        case sagres::Desfecho::Cancelada:
            imprime(out, execucao->status(), execucao->log());
            return 3;
        case sagres::Desfecho::Interrompida:
        case sagres::Desfecho::Falhou: break;
        }
        return 2;
    } catch (const app::FimDoPrograma&) {
        // This case returns 1 without printing anything else.
        return 1;  // the reason was already shown
    } catch (const std::exception& e) {
        // Partial tables are printed only if the run reached the status list, followed by the
        // error message on stderr.
        if (execucao && !execucao->status().isEmpty()) imprime(out, execucao->status(), execucao->log());
        err << paraTerminal(mensagemDe(e)) << "\n";
        err.flush();
        return 1;
    }
}

}  // namespace

Comando comandoSagres()
{
    Comando c;
    c.nome = QStringLiteral("sagres");
    c.resumo = QStringLiteral("verifica os dados e gera os arquivos do SAGRES de uma referência");
    c.descricao = QStringLiteral(
        "Uma geração dos arquivos do SAGRES como a do botão \"Gerar Arquivos\" da janela: primeiro as verificações\n"
        "(referência, entidade, pasta, unidade gestora, listas do tribunal, cadastros, contabilidade), em janeiro as\n"
        "marcas dos cadastros, depois os arquivos da referência na PASTA, com o nome da unidade, do mês e do ano.");
    const QString unidade = QStringLiteral("o código da Unidade Gestora no SAGRES (padrão: o da entidade)");
    c.opcoes = {
        opcaoIni(),
        {QStringLiteral("empresa"), QStringLiteral("N"), QStringLiteral("o número da entidade contábil"), Opcao::Obrigatoria},
        {QStringLiteral("mes"), QStringLiteral("MM"), QStringLiteral("a referência: 01 a 12, ou 13 (Final Anual)"), Opcao::Obrigatoria},
        {QStringLiteral("pasta"), QStringLiteral("PASTA"), QStringLiteral("onde gravar os arquivos"), Opcao::Obrigatoria},
        {QStringLiteral("unidade"), QStringLiteral("CODIGO"), unidade},
        {QStringLiteral("arquivos"), QStringLiteral("1,2,3"), QStringLiteral("os números dos arquivos; sem a opção, todos os da referência")},
        {QStringLiteral("exportar-iniciais"), {}, QStringLiteral("exporta os arquivos iniciais (padrão só em janeiro)")},
        {QStringLiteral("nao-exportar-iniciais"), {}, QStringLiteral("\"Não Exportar Arquivos Iniciais\" (padrão fora de janeiro)")},
        {QStringLiteral("exportar-elenco"), {}, QStringLiteral("\"Exportar Elenco Contábil\" (padrão só em janeiro)")},
        {QStringLiteral("nao-exportar-elenco"), {}, QStringLiteral("o arquivo 6 sai vazio (padrão fora de janeiro)")},
        {QStringLiteral("somente-prefeitura"), {}, QStringLiteral("\"Exportar Somente Dados da Prefeitura\"")},
        {QStringLiteral("log-erros"), QStringLiteral("ARQUIVO"), QStringLiteral("onde gravar LOG_ERROS.XML (padrão: a pasta do programa)")},
        {QStringLiteral("responder"), QStringLiteral("CHAVE=sim|nao"),
         QStringLiteral("a resposta a uma pergunta das verificações (as chaves abaixo)"), Opcao::Repetivel},
        {QStringLiteral("listagens"), QStringLiteral("PASTA"),
         QStringLiteral("grava em PASTA, em PDF, as listagens de inconsistências das verificações")},
        {QStringLiteral("cancelar-apos"), QStringLiteral("N"), QStringLiteral("cancela a geração depois de N arquivos (0: antes do primeiro)")},
    };
    // The epilogue is built when the help is shown, with one line per question from
    // perguntasDaExecucao. Any default other than Yes is printed as "nao".
    c.epilogo = [] {
        QString t = QStringLiteral(
            "Perguntas das verificações: sem --responder, a resposta é a que interrompe a geração (o padrão):\n");
        for (const sagres::PerguntaExecucao& p : sagres::perguntasDaExecucao())
            t += QStringLiteral("  %1 (passo %2, padrão %3): %4\n")
                     .arg(p.chave)
                     .arg(p.passo)
                     .arg(p.interrompe == ModalResult::Yes ? QStringLiteral("sim") : QStringLiteral("nao"), p.assunto);
        t += QStringLiteral(
            "\nSaída padrão, em colunas separadas por tabulação, com uma linha de títulos:\n"
            "  a lista de arquivos, uma linha por arquivo (sem linhas, data, tamanho e caminho quando\n"
            "  a referência não tem dados para ele):\n"
            "    Arquivo Gerado        o nome do arquivo: a unidade, o mês e o ano, e o nome do arquivo\n"
            "    Linhas                as linhas gravadas\n"
            "    Data                  o dia da geração (dd/mm/aaaa)\n"
            "    Tamanho               o tamanho do arquivo (\"1,5 Kb\")\n"
            "    Arquivo Gerado em...  o caminho do arquivo\n"
            "    Estado                ");
        QStringList estados;
        // The codes and legends come from the enum itself, so the help matches the integers that
        // imprime writes.
        for (sagres::EstadoArquivo e : {sagres::EstadoArquivo::DadosIncorretos, sagres::EstadoArquivo::Sucesso,
                                        sagres::EstadoArquivo::SendoPreenchido, sagres::EstadoArquivo::NenhumaInformacao})
            estados << QStringLiteral("%1 %2").arg(static_cast<int>(e)).arg(sagres::legenda(e));
        t += estados.join(QStringLiteral(", ")) + QStringLiteral(
            "\n  depois uma linha em branco e o log de erros, uma linha por erro ou aviso dos dados:\n"
            "    SEQ                   o número do arquivo em que o erro foi encontrado\n"
            "    STATUS                E erro (o arquivo fica com o estado 0 e a Trava do Diário não muda),\n"
            "                          A aviso (um valor negativo gravado sem o sinal, como o leiaute do\n"
            "                          tribunal manda: o arquivo mantém o seu estado)\n"
            "    TIPO, CHAVE           o arquivo ou cadastro e o registro com o erro\n"
            "    ERRO, SOLUÇÃO         o que está errado e onde corrigir\n"
            "\nSituação de saída: 0 concluída (também com erros nos dados, no log), 1 uso errado ou falha,\n"
            "2 interrompida por uma verificação, 3 cancelada (--cancelar-apos).\n");
        return t;
    };
    // Running the command goes through geraSagres with the command line already parsed against the
    // options above.
    c.executa = geraSagres;
    return c;
}

int runSagres(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The first overload writes to the given streams. The second leaves the choice of streams to
    // executa.
    return executa(comandoSagres(), args, out, err);
}

int runSagres(const QStringList& args)
{
    return executa(comandoSagres(), args);
}

}  // namespace cli
