#include "sagres/ExecucaoSagres.h"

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
        if (m_pcasp && std::any_of(arquivos.begin(), arquivos.end(), [](const Arquivo* a) { return a->numero == 46; }))
            m_ctx.PCASP_OBJ = m_pcasp();

        // 28. In January every register row counts as registered at the start of the year.
        if (m_ctx.janeiro()) carimbaJaneiro();

        // 29. The error log's file, empty.
        LogErros::recriaArquivo(pedido.logErros.isEmpty() ? LogErros::caminhoPadrao() : pedido.logErros);

        // 30. A new status list and error log; bank accounts without a court class get 1.
        m_log.limpa();
        m_gerador = std::make_unique<Gerador>(m_db, m_ctx, m_log, &m_obs);
        m_ctx.ARQUIVOEXPORTAR = false;
        m_ctx.Parar = false;
        m_obs.inicio();
        m_db.executeCommitted(QStringLiteral("UPDATE DESCON SET CLASSPI = 1 WHERE CLASSPI IS NULL"));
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

void ExecucaoSagres::carimbaJaneiro()
{
    // One transaction: the five tables are stamped together or not at all.
    const QDate inicio(m_ctx.DtFim.year(), 1, 1);
    fb::Transaction tr = m_db.startTransaction();
    for (const char* tabela : {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_QORN"})
        tr.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = ?").arg(QLatin1String(tabela)), {inicio});
    tr.commit();
}

void ExecucaoSagres::resultado(ResultadoExecucao& r)
{
    r.comErros = m_log.erroGeracao();
    r.exportou = m_ctx.ARQUIVOEXPORTAR;
    if (r.comErros) {
        msg::warning(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    } else if (r.exportou) {
        msg::info(QStringLiteral("Resultado..."), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        r.travaDiario = moveTravaDiario();
    } else {
        msg::warning(QStringLiteral("Resultado"), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    }
}

std::optional<QDate> ExecucaoSagres::moveTravaDiario()
{
    // The lock moves forward to the end of the period, never backwards.
    const QDate fim = m_ctx.dataFim();
    fb::Transaction tr = m_db.startTransaction();
    const QDate atual =
        tr.queryValue(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {m_ctx.empresa}).toDate();
    if (atual.isValid() && atual > fim) {
        tr.commit();
        return std::nullopt;
    }
    tr.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = ? WHERE EMPRESA = ?"), {fim, m_ctx.empresa});
    tr.commit();
    QString data = m_ctx.sDtFim;
    data.replace(u'.', u'/');
    msg::show(QStringLiteral("Informação"), QStringLiteral("Trava Diário adiciona com sucesso! Data(%1).").arg(data),
              msg::Icon::Information, msg::Buttons::Ok);
    return fim;
}

}  // namespace sagres
