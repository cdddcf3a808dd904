#include "app/cli/SagresCommand.h"

#include "app/Configuracao.h"
#include "app/cli/Cli.h"
#include "app/Erros.h"
#include "app/Tdm.h"
#include "pcasp/PCASP.h"
#include "platform/db/Firebird.h"
#include "sagres/Arquivos.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/CourtFile.h"
#include "sagres/Gerador.h"
#include "platform/dataset/PathNoCase.h"
#include "sagres/LogErros.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace cli {

namespace {

const char* kUso =
    "Uso: mirov-cli sagres --ini QORN.INI --empresa N --mes MM --pasta PASTA [--arquivos 1,2,3]\n"
    "                      [--exportar-iniciais | --nao-exportar-iniciais] [--somente-prefeitura]\n"
    "                      [--log-erros ARQUIVO]\n"
    "  --mes                01 a 12, ou 13 (Final Anual)\n"
    "  --arquivos           os números dos arquivos; sem a opção, todos os da referência\n"
    "  --nao-exportar-iniciais  o padrão fora de janeiro (\"Não Exportar Arquivos Iniciais\")\n"
    "  --somente-prefeitura só os dados da prefeitura (\"Exportar Somente Dados da Prefeitura\")\n"
    "  --log-erros          onde gravar LOG_ERROS.XML (padrão: a pasta do programa)\n";

// The working year's database, found as the data module's main connection finds it.
fb::Database abreBancoDoAno()
{
    return fb::Database(Tdm::ConexaoBeforeConnect());
}

// The chart-of-accounts engine of the client's state and working year, made as the data
// module makes it: the current-account balances file asks it for its keys.
std::shared_ptr<pcasp::IPCASP> criaPcasp(fb::Database& db)
{
    fb::Transaction tr = db.startTransaction();
    const std::optional<fb::Row> cliente = tr.queryRow(QStringLiteral("SELECT FIRST 1 EST, MEXER FROM CADCLI"));
    tr.commit();
    return pcasp::cria(cliente ? (*cliente)["EST"].toString() : QString(), cliente ? (*cliente)["MEXER"].toString() : QString(),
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

class ObservadorCli : public sagres::ObservadorGeracao {
public:
    explicit ObservadorCli(QTextStream& err) : m_err(err) {}
    void titulo(const QString& t) override
    {
        m_err << t << '\n';
        m_err.flush();
    }

private:
    QTextStream& m_err;
};

struct Opcoes {
    QString ini;
    int empresa = 0;
    QString mes;
    QString pasta;
    QList<int> arquivos;
    std::optional<bool> naoExportarIniciais;
    bool somentePrefeitura = false;
    QString logErros;
};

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
        } else if (a == u"--somente-prefeitura") {
            o.somentePrefeitura = true;
        } else if (a == u"--log-erros") {
            o.logErros = valor(i);
        } else {
            throw app::Erro(QStringLiteral("Opção desconhecida: %1").arg(a));
        }
    }
    if (o.empresa == 0) throw app::Erro(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio! (--empresa)"));
    if (o.mes.isEmpty()) throw app::Erro(QStringLiteral("Escolha o Mês de Referência ! (--mes)"));
    if (o.pasta.isEmpty()) throw app::Erro(QStringLiteral("Informe a pasta dos arquivos (--pasta)."));
    return o;
}

// The declarations to write, in the run's order.
QList<const sagres::Arquivo*> escolhidos(const Opcoes& o)
{
    const QList<int> ordem = sagres::ordemDaReferencia(o.mes);
    for (int n : o.arquivos) {
        if (!ordem.contains(n))
            throw app::Erro(QStringLiteral("O arquivo %1 não é gerado na referência %2.").arg(n).arg(o.mes));
        if (!sagres::arquivoSagres(n)) throw app::Erro(QStringLiteral("O arquivo %1 ainda não é gerado por este programa.").arg(n));
    }
    QList<const sagres::Arquivo*> lista;
    for (int n : ordem)
        if (const sagres::Arquivo* a = sagres::arquivoSagres(n); a && (o.arquivos.isEmpty() || o.arquivos.contains(n)))
            lista << a;
    return lista;
}

}  // namespace

int runSagres(const QStringList& args, QTextStream& out, QTextStream& err)
{
    Opcoes o;
    try {
        o = leOpcoes(args);
    } catch (const app::Erro& e) {
        err << e.mensagem() << "\n" << kUso;
        err.flush();
        return 1;
    }

    sagres::LogErros log;
    fb::Database db;
    sagres::ContextoGeracao ctx;
    std::optional<sagres::Gerador> gerador;
    try {
        if (!o.ini.isEmpty()) DefineLocalINI(o.ini);
        const QList<const sagres::Arquivo*> arquivos = escolhidos(o);

        db = abreBancoDoAno();
        sagres::PedidoGeracao pedido;
        pedido.mes = o.mes;
        pedido.empresa = o.empresa;
        pedido.pasta = o.pasta;
        pedido.somentePrefeitura = o.somentePrefeitura;
        pedido.chINICIAL = o.naoExportarIniciais;
        {
            fb::Transaction tr = db.startTransaction();
            ctx = sagres::preparaGeracao(tr, pedido);
            tr.commit();
        }

        // The court's expense elements, for the appropriation file.
        const QString elementos = RetornaCaminho(QStringLiteral("TD")) + QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
        if (!pathnocase::exists(elementos)) {
            if (std::any_of(arquivos.begin(), arquivos.end(), [](const sagres::Arquivo* a) { return a->numero == 5; })) {
                err << paraTerminal(QStringLiteral(
                           "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
                           "Instale a Atualização "))
                    << "\n(" << elementos << ")\n";
                err.flush();
                return 2;
            }
        } else {
            ctx.elementosDespesa = sagres::codigosDaLista(elementos);
        }

        if (std::any_of(arquivos.begin(), arquivos.end(), [](const sagres::Arquivo* a) { return a->numero == 46; }))
            ctx.PCASP_OBJ = criaPcasp(db);

        sagres::LogErros::recriaArquivo(o.logErros.isEmpty() ? sagres::LogErros::caminhoPadrao() : o.logErros);
        ObservadorCli observador(err);
        gerador.emplace(db, ctx, log, &observador);
        gerador->escreve(arquivos);
        imprime(out, gerador->status(), log);
        return 0;
    } catch (const app::FimDoPrograma&) {
        return 1;  // the reason was already shown
    } catch (const sagres::GeracaoCancelada& e) {
        if (gerador) imprime(out, gerador->status(), log);
        err << QString::fromUtf8(e.what()) << "\n";
        err.flush();
        return 3;
    } catch (const std::exception& e) {
        if (gerador) imprime(out, gerador->status(), log);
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
