#include "sagres/ExecucaoLei4320.h"

#include "base/Configuracao.h"
#include "base/Recusas.h"
#include "platform/dataset/PathNoCase.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "base/FuncoesTce.h"
#include "sagres/GeraArquivoTXT.h"
#include "sagres/Lei4320.h"

#include <QScopeGuard>

namespace sagres {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// A date box holds a date: its text is neither empty nor the empty mask "/  /".
bool preenchida(const QString& data)
{
    const QString t = data.trimmed();
    return !t.isEmpty() && t != u"/  /";
}

}  // namespace

// ---- COP4320.ini

const QString ConfiguracoesLei4320::kSecao = QStringLiteral("COP");

QString ConfiguracoesLei4320::arquivoPadrao()
{
    return pathnocase::resolve(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("COP4320.ini"));
}

ConfiguracoesLei4320 ConfiguracoesLei4320::le(const QString& arquivo)
{
    ConfiguracoesLei4320 c;
    try {
        const IniFile ini(arquivo);
        c.EMPRESA = ini.value(kSecao, QStringLiteral("EMPRESA"));
        c.NOME = ini.value(kSecao, QStringLiteral("NOME"));
        c.REFERENCIA = ini.value(kSecao, QStringLiteral("REFERENCIA"));
        c.CAMINHO = ini.value(kSecao, QStringLiteral("CAMINHO"));
    } catch (const IniError&) {
        // a file that cannot be read gives empty settings, as a missing one
    }
    return c;
}

void ConfiguracoesLei4320::grava(const QString& arquivo) const
{
    IniFile ini(arquivo);
    ini.setValue(kSecao, QStringLiteral("EMPRESA"), EMPRESA);
    ini.setValue(kSecao, QStringLiteral("NOME"), NOME);
    ini.setValue(kSecao, QStringLiteral("REFERENCIA"), REFERENCIA);
    ini.setValue(kSecao, QStringLiteral("CAMINHO"), CAMINHO);
    ini.save();
}

// ---- the period

PeriodoLei4320 periodoLei4320(const QString& referencia, const QString& dataIni, const QString& dataFim, const QString& ano)
{
    PeriodoLei4320 p;
    if (preenchida(dataIni) && preenchida(dataFim)) {
        const QString formato = QStringLiteral("dd/MM/yyyy");
        p.inicio = QDate::fromString(dataIni.trimmed(), formato);
        p.fim = QDate::fromString(dataFim.trimmed(), formato);
        if (!p.inicio.isValid()) {
            p.mensagem = QStringLiteral("Data Inválida! (%1)").arg(dataIni.trimmed());
            p.foco = CampoLei4320::DataIni;
        } else if (!p.fim.isValid()) {
            p.mensagem = QStringLiteral("Data Inválida! (%1)").arg(dataFim.trimmed());
            p.foco = CampoLei4320::DataFim;
        }
        return p;
    }
    bool ok = false;
    const int mes = referencia.left(2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12) {
        p.mensagem = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
        p.foco = CampoLei4320::Referencia;
        return p;
    }
    bool anoOk = false;
    const int y = ano.toInt(&anoOk);
    if (!anoOk || ano.size() != 4) {
        p.mensagem = QStringLiteral("O Exercício (%1) não é Válido!").arg(ano);
        p.foco = CampoLei4320::Referencia;
        return p;
    }
    p.inicio = QDate(y, mes, 1);
    p.fim = QDate(y, mes, tce::UltimoDiaMes(mes, y));
    return p;
}

// ---- the run

ExecucaoLei4320::ExecucaoLei4320(fb::Database& db, ObservadorLei4320* observador)
    : m_db(db), m_obs(observador ? *observador : m_nada), m_hoje([] { return QDate::currentDate(); })
{
}

ExecucaoLei4320::~ExecucaoLei4320() = default;

const ListaStatus& ExecucaoLei4320::status() const
{
    static const ListaStatus vazia;
    return m_gerador ? m_gerador->status() : vazia;
}

ResultadoLei4320 ExecucaoLei4320::recusa(const QString& mensagem, CampoLei4320 foco)
{
    msg::show(kAtencao, mensagem, msg::Icon::Information);
    ResultadoLei4320 r;
    r.foco = foco;
    return r;
}

ResultadoLei4320 ExecucaoLei4320::executa(const PedidoLei4320& pedido)
{
    if (m_emAndamento) return {};
    m_emAndamento = true;
    const auto andamento = qScopeGuard([this] { m_emAndamento = false; });

    // 1. A new status list, the gauges at 0.
    m_gerador.reset();
    m_obs.inicio();

    // 2. The entity: a whole number, bound into every query.
    if (const auto m = app::entidadeInvalida(pedido.empresa, false)) return recusa(*m, CampoLei4320::Empresa);
    const std::optional<int> empresa = numeroEmpresa(pedido.empresa);
    if (!empresa) return recusa(QStringLiteral("Escolha uma Entidade Antes de Continuar!"), CampoLei4320::Empresa);

    // 3. An entity of TABEMPRESA, and the period.
    QString ano = pedido.ano.trimmed();
    {
        fb::Transaction tr = m_db.startTransaction(fb::TransactionOptions{.readOnly = true});
        if (const auto m = app::entidadeNaoCadastrada(tr, *empresa)) return recusa(*m, CampoLei4320::Empresa);
        if (ano.isEmpty()) ano = tr.queryValue(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI")).toString().trimmed();
        tr.commit();
    }
    const PeriodoLei4320 periodo = periodoLei4320(pedido.referencia, pedido.dataIni, pedido.dataFim, ano);
    if (!periodo.aceito()) return recusa(periodo.mensagem, periodo.foco);
    // A typed period in order, with a day in the working year (the open database holds no
    // other): a reversed one would give a file of empty groups, one of another year the same.
    // One that begins or ends in another year runs as typed.
    if (const auto m = app::periodoInvertido(periodo.inicio, periodo.fim)) return recusa(*m, CampoLei4320::DataIni);
    if (const auto m = app::periodoForaDoExercicio(periodo.inicio, periodo.fim, ano.toInt())) return recusa(*m, CampoLei4320::DataIni);

    // 4. Where the file goes.
    if (pedido.caminho.trimmed().isEmpty()) return recusa(QStringLiteral("Informe o Caminho do Arquivo!"), CampoLei4320::Caminho);

    // 5. From here on the gauges and the label are reset however the run ends.
    const auto guarda = qScopeGuard([this] { m_obs.fim(); });

    // 6. The settings, before the file.
    if (!pedido.configuracoes.isEmpty()) {
        ConfiguracoesLei4320 c;
        c.EMPRESA = pedido.empresa;
        c.NOME = pedido.nome;
        c.REFERENCIA = pedido.referencia;
        c.CAMINHO = pedido.caminho;
        c.grava(pedido.configuracoes);
    }

    // 7. The file and its fourteen groups.
    m_ctx = ContextoGeracao();
    m_ctx.hoje = m_hoje;
    m_ctx.empresa = *empresa;
    m_ctx.empresas = {*empresa};
    m_ctx.definePeriodoLivre(periodo.inicio, periodo.fim, ano);
    m_log.limpa();
    m_gerador = std::make_unique<Gerador>(m_db, m_ctx, m_log, &m_obs);
    m_gerador->escreveGrupos(pedido.caminho, lei4320::grupos());

    // 8.
    msg::show(kAtencao, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + pedido.caminho, msg::Icon::Information);
    ResultadoLei4320 r;
    r.gerado = true;
    return r;
}

}  // namespace sagres
