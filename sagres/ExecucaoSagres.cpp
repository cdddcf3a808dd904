#include "sagres/ExecucaoSagres.h"

#include "base/TrataErrosBanco.h"
#include "errors/Erros.h"
#include "platform/messages/Mensagens.h"
#include "sagres/Arquivos.h"

#include <algorithm>

namespace sagres {

namespace {

// Clears the flag however the run ends.
class EmAndamento {
public:
    explicit EmAndamento(bool& flag) : m_flag(flag) { m_flag = true; }
    ~EmAndamento() { m_flag = false; }
    EmAndamento(const EmAndamento&) = delete;
    EmAndamento& operator=(const EmAndamento&) = delete;

private:
    bool& m_flag;
};

// The reason a database gives for refusing a write, in Portuguese.
QString motivoRecusa(const fb::Error& e)
{
    constexpr std::int64_t kSomenteLeitura = 335544765;    // read-only database
    constexpr std::int64_t kTransacaoLeitura = 335544361;  // update during a read-only transaction
    constexpr std::int64_t kSemPermissao = 335544352;      // no permission
    if (e.hasCode(kSomenteLeitura) || e.hasCode(kTransacaoLeitura))
        return QStringLiteral("O banco de dados está somente para leitura.");
    if (e.hasCode(kSemPermissao)) return QStringLiteral("O usuário do banco de dados não tem permissão para alterá-la.");
    if (e.hasCode(fb::status::kLockConflict) || e.hasCode(fb::status::kDeadlock) || e.hasCode(fb::status::kUpdateConflict))
        return QStringLiteral("Outro usuário está alterando os mesmos registros; tente novamente em seguida.");
    if (const std::optional<QString> causa = app::CausaErroBanco(e)) return *causa;
    QString m = e.message();
    m.replace(u'\n', u' ');
    return QStringLiteral("O banco de dados respondeu: %1").arg(m);
}

// A write of the run itself on `tabela`; when the database refuses it, the run ends with a
// message naming the table (a lost connection goes on to the error handler as it is).
template <class F>
auto gravaNaTabela(const QString& tabela, F&& f)
{
    try {
        return f();
    } catch (const fb::Error& e) {
        if (e.isConnectionLost()) throw;
        throw app::Erro(QStringLiteral("Não foi possível gravar na tabela %1.\n%2\nNada foi alterado nela.").arg(tabela, motivoRecusa(e)));
    }
}

}  // namespace

ExecucaoSagres::ExecucaoSagres(fb::Database& db, ObservadorExecucao* observador)
    : m_db(db), m_obs(observador ? *observador : m_nada), m_escritores(&arquivoSagres), m_hoje([] { return QDate::currentDate(); })
{
}

ExecucaoSagres::~ExecucaoSagres() = default;

const ListaStatus& ExecucaoSagres::status() const
{
    static const ListaStatus vazia;
    return m_gerador ? m_gerador->status() : vazia;
}

void ExecucaoSagres::cancela()
{
    m_ctx.Parar = true;
}

void ExecucaoSagres::defineEscritores(Escritores escritores)
{
    m_escritores = escritores ? std::move(escritores) : Escritores(&arquivoSagres);
}

void ExecucaoSagres::defineHoje(std::function<QDate()> hoje)
{
    m_hoje = std::move(hoje);
}

QList<const Arquivo*> ExecucaoSagres::arquivosDaReferencia(const QString& mes, const QList<int>& escolhidos) const
{
    QList<const Arquivo*> arquivos;
    for (int n : ordemDaReferencia(mes)) {
        if (!escolhidos.isEmpty() && !escolhidos.contains(n)) continue;
        if (const Arquivo* a = m_escritores(n)) arquivos << a;
    }
    return arquivos;
}

ResultadoExecucao ExecucaoSagres::executa(const PedidoExecucao& pedido)
{
    ResultadoExecucao r;
    if (m_emAndamento) return r;
    EmAndamento andamento(m_emAndamento);

    try {
        // Steps 1 to 27: the checks, which only read (and keep the folder in MIROVPARAM.ini).
        m_ctx = ContextoGeracao();
        m_ctx.hoje = m_hoje;
        {
            fb::TransactionOptions leitura;
            leitura.readOnly = true;
            fb::Transaction tr = m_db.startTransaction(leitura);
            VerificacoesSagres verificacoes(tr, m_ctx, [this](const Listagem& l) { m_obs.listagem(l); });
            if (const std::optional<Parada> p = verificacoes.executa(pedido)) {
                r.parada = *p;
                m_obs.fim(r);
                return r;
            }
            tr.commit();
        }
        const QList<const Arquivo*> arquivos = arquivosDaReferencia(m_ctx.mes, pedido.arquivos);
        r.todosDaReferencia = arquivos.size() == ordemDaReferencia(m_ctx.mes).size();
        if (m_pcasp && std::any_of(arquivos.begin(), arquivos.end(), [](const Arquivo* a) { return a->numero == 46; }))
            m_ctx.PCASP_OBJ = m_pcasp();

        // 30 (first). Bank accounts without a court class get 1: committed before the stamps
        // hold the rows of DESCON, and seen by the writers.
        gravaNaTabela(QStringLiteral("DESCON"), [this] {
            return m_db.executeCommitted(QStringLiteral("UPDATE DESCON SET CLASSPI = 1 WHERE CLASSPI IS NULL"));
        });

        // 28. In January every register row counts as registered at the start of the year:
        // the stamps stay pending until the run ends done (a transaction that rolls back
        // when it goes otherwise).
        fb::Transaction carimbos;
        if (m_ctx.janeiro()) carimbos = carimbaJaneiro();

        // 29. The error log's file, empty.
        LogErros::recriaArquivo(pedido.logErros.isEmpty() ? LogErros::caminhoPadrao() : pedido.logErros);

        // 30. A new status list and error log.
        m_log.limpa();
        m_gerador = std::make_unique<Gerador>(m_db, m_ctx, m_log, &m_obs);
        m_ctx.ARQUIVOEXPORTAR = false;
        m_ctx.Parar = false;
        m_obs.inicio();
        m_gerador->defineTotalArquivos(static_cast<int>(arquivos.size()));

        // 31. The names of the files.
        m_ctx.defineNomes(m_ctx.unidade, m_ctx.pasta);

        // 32. A Cancel pressed meanwhile.
        m_obs.processaEventos();
        if (m_ctx.Parar) {
            msg::info(QStringLiteral("Atenção"), QStringLiteral("Operação Cancelada!!"));
            r.desfecho = Desfecho::Cancelada;
            r.parada = Parada{32, CampoFoco::Nenhum};
            m_obs.fim(r);
            return r;
        }

        // 33. The files.
        try {
            m_gerador->escreve(arquivos);
        } catch (const GeracaoCancelada& e) {
            msg::error(QStringLiteral("Gerando Arquivo"), QString::fromUtf8(e.what()));
            r.desfecho = Desfecho::Cancelada;
            r.comErros = m_log.erroGeracao();
            r.exportou = m_ctx.ARQUIVOEXPORTAR;
            m_obs.fim(r);
            return r;
        }

        // The run is done: the January stamps hold.
        if (carimbos.isActive()) {
            gravaNaTabela(QStringLiteral("DESDIS, RECDIS, DESCON, VINCODIGO e CONPLA_QORN (DT_INSERIR)"),
                          [&carimbos] { carimbos.commit(); });
        }

        // 34. The result and the diary lock; 35. the January reminder.
        resultado(r);
        if (m_ctx.mes == u"01") {
            msg::info(QStringLiteral("Instruções"),
                      QStringLiteral("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"));
            m_obs.instrucoesContaCaixa();
        }
        r.desfecho = Desfecho::Concluida;
        m_obs.fim(r);
        return r;
    } catch (...) {
        r.desfecho = Desfecho::Falhou;
        r.comErros = m_log.erroGeracao();
        r.exportou = m_ctx.ARQUIVOEXPORTAR;
        m_obs.fim(r);
        throw;
    }
}

fb::Transaction ExecucaoSagres::carimbaJaneiro()
{
    // One transaction: the five tables are stamped together or not at all, when it commits.
    const QDate inicio(m_ctx.DtFim.year(), 1, 1);
    fb::Transaction tr = m_db.startTransaction();
    for (const char* tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_QORN"}) {
        const QString t = QLatin1String(tabela);
        gravaNaTabela(t, [&] { return tr.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = ?").arg(t), {inicio}); });
    }
    return tr;
}

void ExecucaoSagres::resultado(ResultadoExecucao& r)
{
    r.comErros = m_log.erroGeracao();
    r.exportou = m_ctx.ARQUIVOEXPORTAR;
    if (r.comErros) {
        msg::warning(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    } else if (r.exportou) {
        if (r.todosDaReferencia) {
            msg::info(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"));
            r.travaDiario = moveTravaDiario();
        } else {
            msg::info(QStringLiteral("Resultado..."),
                      QStringLiteral("Arquivos Gerados Com Sucesso!\r\rForam gerados somente os arquivos escolhidos: a Trava do "
                                     "Diário não foi alterada."));
        }
    } else {
        msg::warning(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    }
}

std::optional<QDate> ExecucaoSagres::moveTravaDiario()
{
    // The lock moves forward to the end of the period, never backwards.
    const QDate fim = m_ctx.dataFim();
    const bool moveu = gravaNaTabela(QStringLiteral("TABEMPRESA (TRAVADIARIO)"), [&] {
        fb::Transaction tr = m_db.startTransaction();
        const QDate atual =
            tr.queryValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {m_ctx.empresa}).toDate();
        if (atual.isValid() && atual > fim) {
            tr.commit();
            return false;
        }
        tr.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?"), {fim, m_ctx.empresa});
        tr.commit();
        return true;
    });
    if (!moveu) return std::nullopt;
    QString data = m_ctx.sDtFim;
    data.replace(u'.', u'/');
    msg::show(QStringLiteral("Informação"), QStringLiteral("Trava Diário adiciona com sucesso! Data(%1).").arg(data),
              msg::Icon::Information, msg::Buttons::Ok);
    return fim;
}

}  // namespace sagres
