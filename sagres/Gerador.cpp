/*
 * Writes court files from their declarations. For each file, Gerador opens a CourtFile and a
 * transaction, gives the declaration's hooks an Execucao, and streams the query's rows through
 * checks and field padding into records. It then commits or discards the file, completes its
 * status row and checks for a Cancel. Execucao sends hook errors and notices to Gerador's log
 * methods, which pass each new log row to the observer, and caches prepared statements and column
 * positions for one file. escreveGrupos takes the same registros/linhas path but keeps one
 * CourtFile for every group.
 */
#include "sagres/Gerador.h"

#include "errors/Erros.h"
#include "base/TrataErrosBanco.h"
#include "base/FuncoesTce.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

namespace sagres {

namespace {

// The wait notice of a file that asks for it, closed once, however its query ends.
class Aguarde {
public:
    // The observer is held only when the notice is shown, so fecha and the destructor do nothing
    // for a file that does not ask for it.
    Aguarde(ObservadorGeracao& obs, bool mostra) : m_obs(mostra ? &obs : nullptr)
    {
        if (m_obs) m_obs->aguarde(true);
    }
    ~Aguarde()
    {
        // The destructor can run while a failed query unwinds, so anything the observer throws is
        // swallowed here.
        try {
            fecha();
        } catch (...) {
        }
    }
    Aguarde(const Aguarde&) = delete;
    Aguarde& operator=(const Aguarde&) = delete;

    void fecha()
    {
        // exchange clears the pointer first, so the notice closes once even when fecha runs at the
        // first row and again in the destructor.
        if (ObservadorGeracao* o = std::exchange(m_obs, nullptr)) o->aguarde(false);
    }

private:
    ObservadorGeracao* m_obs;
};

// Digits, with a sign in front and one decimal comma: an amount or a numeric code.
bool numero(const QString& v)
{
    // "-12,50" and "7" pass; "", "-", ",", "1,2,3" and "1.5" fail, since at least one digit and at
    // most one comma are required.
    qsizetype i = v.startsWith(u'-') ? 1 : 0;
    bool digito = false;
    bool virgula = false;
    for (; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c >= u'0' && c <= u'9') {
            digito = true;
        } else if (c == u',' && !virgula) {
            virgula = true;
        } else {
            return false;
        }
    }
    return digito;
}

// The key and the solution of a value its field writes otherwise than it is.
QString idDoCampo(const QString& campo, const QString& valor)
{
    // e.g. "VALOR" and "123456789" give "CAMPO VALOR: 123456789", so the log keeps one row per
    // field and value.
    return QStringLiteral("CAMPO %1: %2").arg(campo, valor);
}

QString solucaoDoCampo()
{
    return QStringLiteral(
        "CONFIRA NO MÓDULO CONTAS O REGISTRO QUE TEM ESSE VALOR: O LEIAUTE DO TRIBUNAL NÃO O COMPORTA COMO ESTÁ");
}

// The text of an error as the user reads it.
QString textoDoErro(const std::exception& x)
{
    // app::Erro keeps its own text, database errors go through TextoErroBanco, anything else falls
    // back to what() as UTF-8.
    if (const auto* a = dynamic_cast<const app::Erro*>(&x)) return a->mensagem();
    if (const auto* f = dynamic_cast<const fb::Error*>(&x)) return app::TextoErroBanco(*f);
    return QString::fromUtf8(x.what());
}

}  // namespace

ContextoGeracao& Execucao::ctx() const
{
    return m_gerador.ctx();
}

void Execucao::erro(const QString& id, const QString& erro, const QString& solucao)
{
    this->erro(m_arquivo.seq, m_arquivo.tipo, id, erro, solucao);
}

void Execucao::erro(int seq, const QString& tipo, const QString& id, const QString& erro, const QString& solucao)
{
    // ESCREVE_ERRO's result is ignored, so the state turns to DadosIncorretos even when the log
    // drops a duplicate row.
    m_gerador.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
    condicao = EstadoArquivo::DadosIncorretos;
}

int Execucao::posicao(const fb::Row& row, const char* coluna)
{
    // Positions belong to one columns object shared by rows; a row of another query clears the
    // cache.
    if (row.columnsPtr() != m_colunas) {
        m_posicoes.clear();
        m_colunas = row.columnsPtr();
    }
    if (!m_colunas) return -1;
    const auto it = m_posicoes.find(coluna);
    // Keyed by the name's address; strcmp makes sure a reused address holding another text is
    // searched again.
    if (it != m_posicoes.end() && std::strcmp(it->second.nome.constData(), coluna) == 0) return it->second.indice;
    const int i = m_colunas->indexOf(QString::fromLatin1(coluna));
    // A missing column (-1) is not cached and is searched again on every call.
    if (i >= 0) m_posicoes.insert_or_assign(coluna, Posicao{QByteArray(coluna), i});
    return i;
}

std::optional<fb::Row> Execucao::consultaLinha(const QString& sql, const fb::Params& parametros)
{
    auto it = m_preparadas.find(sql);
    // One prepared statement per SQL text, dropped when registros ends the file; only the first
    // row is read and the cursor closed at once.
    if (it == m_preparadas.end()) it = m_preparadas.emplace(sql, m_tr.prepare(sql)).first;
    fb::Cursor c = it->second.open(parametros);
    if (!c.next()) return std::nullopt;
    fb::Row r = c.row();
    c.close();
    return r;
}

void Execucao::titulo(const QString& texto) const
{
    m_gerador.observador().titulo(texto);
}

void Execucao::progresso(qint64 feitos) const
{
    m_gerador.observador().progressoArquivo(feitos);
}

void Execucao::processaEventos() const
{
    m_gerador.observador().processaEventos();
}

void Execucao::aviso(const QString& id, const QString& aviso, const QString& solucao)
{
    m_gerador.ESCREVE_AVISO(m_arquivo.seq, m_arquivo.tipo, id, aviso, solucao);
}

void Execucao::foraDoCampo(const QString& campo, const QString& valor, const QString& erro)
{
    this->erro(idDoCampo(campo, valor), erro, solucaoDoCampo());
}

void Execucao::semSinal(const QString& campo, const QString& valor, const QString& aviso)
{
    this->aviso(idDoCampo(campo, valor), aviso, solucaoDoCampo());
}

Gerador::Gerador(fb::Database& db, ContextoGeracao& ctx, LogErros& log, ObservadorGeracao* observador)
    : m_db(db), m_ctx(ctx), m_log(log), m_obs(observador ? *observador : m_nada)
{
}

void Gerador::escreve(const QList<const Arquivo*>& arquivos)
{
    m_total = static_cast<int>(arquivos.size());
    m_feitos = 0;
    // escreve(Arquivo) shows max(total, done), so a total set lower by defineTotalArquivos never
    // shows more done than total.
    m_obs.progressoGeral(0, m_total);
    for (const Arquivo* a : arquivos) escreve(*a);
}

void Gerador::confereLargura(const Arquivo& a)
{
    if (a.larguraCampos() != a.largura)
        throw app::Erro(QStringLiteral("Arquivo %1 (%2): os campos somam %3 posições, o registro tem %4.")
                            .arg(a.numero).arg(a.nome).arg(a.larguraCampos()).arg(a.largura));
}

void Gerador::escreve(const Arquivo& a)
{
    // Checked before the status row or file exist, so a bad declaration throws app::Erro leaving
    // nothing behind.
    confereLargura(a);

    // The file goes under CaminhoTXT, while ESCREVE_ESTATUS later counts lines at ctx.pasta +
    // PREFIXO + name.
    const QString caminho = m_ctx.CaminhoTXT + a.nome;
    const QString nomeStatus = m_ctx.PREFIXO + a.nome;
    ESCREVE_ESTATUS(nomeStatus, EstadoArquivo::SendoPreenchido);

    CourtFile arquivo(caminho, a.fimDeLinha);
    m_obs.titulo(a.titulo);
    fb::Transaction tr = m_db.startTransaction();
    const Resultado r = registros(a, arquivo, tr);
    // A refused file is discarded and rolled back, and recusado turns its row to state 0.
    if (r.recusado) {
        arquivo.discard();
        tr.rollback();
    } else {
        // Whole at its temporary name, then what goes with it committed, then the final name:
        // a failed commit leaves the old file, a failed file the old rows, and a final name
        // it cannot take (a folder of that name in the way) has the rows put back.
        arquivo.finish();
        tr.commit();
        try {
            // If the final name cannot be taken, desfazer (when a hook set it) puts the committed
            // rows back; the close failure is rethrown, or desfaz throws app::Erro naming both
            // causes.
            arquivo.close();
        } catch (const std::exception& falha) {
            if (r.desfazer) desfaz(r.desfazer, a, falha);
            throw;
        }
    }

    // Reached only once the file is settled; any exception above leaves its row in state 2.
    ++m_feitos;
    m_obs.progressoGeral(m_feitos, std::max(m_total, m_feitos));
    if (r.recusado)
        recusado(nomeStatus);
    else
        ESCREVE_ESTATUS(nomeStatus, r.condicao);
    // The Cancel check comes after the file is complete and reported, so GeracaoCancelada never
    // leaves half a file.
    arquivoFeito();
}

void Gerador::desfaz(const std::function<void(fb::Transaction&)>& desfazer, const Arquivo& a, const std::exception& falha)
{
    try {
        // A transaction of its own, since the file's transaction is already committed.
        fb::Transaction tr = m_db.startTransaction();
        desfazer(tr);
        tr.commit();
    } catch (const std::exception& x) {
        throw app::Erro(textoDoErro(falha) + QStringLiteral("\r\rO que a geração do arquivo %1 (%2) gravou no banco de dados não pôde "
                                                            "ser desfeito: %3\rGere o arquivo novamente.")
                                                 .arg(a.numero)
                                                 .arg(a.nome, textoDoErro(x)));
    }
}

void Gerador::escreveGrupos(const QString& caminho, const QList<const Arquivo*>& grupos)
{
    // Every width is checked before the shared file is created, so a bad group leaves no file.
    for (const Arquivo* a : grupos) confereLargura(*a);
    m_total = static_cast<int>(grupos.size());
    m_feitos = 0;
    m_obs.progressoGeral(0, m_total);

    CourtFile arquivo(caminho);
    for (const Arquivo* a : grupos) {
        novaLinhaStatus(a->nome);
        m_obs.titulo(a->titulo);
        // Errors per group are the log's growth, e.g. 4 rows before and 7 after shows "3".
        const qsizetype errosAntes = m_log.linhas().size();
        fb::Transaction tr = m_db.startTransaction();
        const Resultado r = registros(*a, arquivo, tr);
        // Each group commits alone; a refused group ran no query and so wrote no records.
        if (r.recusado)
            tr.rollback();
        else
            tr.commit();
        arquivo.flush();  // the blocks go out as the groups are done; the name comes at the end

        ++m_feitos;
        m_obs.progressoGeral(m_feitos, std::max(m_total, m_feitos));
        LinhaStatus& l = m_status[m_ilst];
        l.linhas = QString::number(r.lidas);
        l.data = m_ctx.hoje().toString(QStringLiteral("dd/MM/yyyy"));
        l.erros = QString::number(m_log.linhas().size() - errosAntes);
        // Refused: state 0; no rows read: 3; otherwise the group's condition. Lines are rows read,
        // not counted from a file.
        l.estado = r.recusado ? EstadoArquivo::DadosIncorretos : r.linhas ? r.condicao : EstadoArquivo::NenhumaInformacao;
        m_obs.linhaStatus(m_ilst, l);
        arquivoFeito();
    }
    arquivo.close();
}

Gerador::Resultado Gerador::registros(const Arquivo& a, CourtFile& f, fb::Transaction& tr)
{
    Execucao e(*this, a, tr);
    // Reset per file so a date filter set by an earlier declaration does not carry over.
    m_ctx.FILTRA_DATA = Sql();
    // A false `gera` skips antes, the query and depois alike; the file ends in state 3.
    if (a.gera && !a.gera(m_ctx)) {
        e.condicao = EstadoArquivo::NenhumaInformacao;
    } else {
        if (a.antes) a.antes(e);
        // antes may call recusaArquivo; then the query, semLinhas and depois are all skipped.
        if (!e.recusado) {
            const Sql q = a.consulta(m_ctx);
            Aguarde aviso(m_obs, a.aguarde);
            fb::Cursor c = tr.query(q.texto(), q.parametros());
            // Each limited column is found by name in the result; one the query lacks is ignored.
            for (const LeituraLimitada& l : a.leiturasLimitadas) {
                const int i = c.columns().indexOf(QString::fromLatin1(l.coluna));
                if (i >= 0) c.limitText(i, l.trecho, l.basta);
            }
            // The wait notice closes at the first fetch, before any record is made.
            linhas(e, f, c, [&aviso] { aviso.fecha(); });
            c.close();
            if (!e.linhas) {
                if (a.semLinhas) a.semLinhas(e);
                e.condicao = EstadoArquivo::NenhumaInformacao;
            }
            if (a.depois) a.depois(e);
        }
    }
    // The prepared statements go while the transaction they came from is still open.
    e.m_preparadas.clear();
    return {e.condicao, e.linhas, e.lidas, e.recusado, std::move(e.desfazer)};
}

void Gerador::arquivoFeito()
{
    m_obs.processaEventos();
    if (m_ctx.Parar) throw GeracaoCancelada();
}

void Gerador::linhas(Execucao& e, CourtFile& f, fb::Cursor& c, const std::function<void()>& aberta)
{
    const Arquivo& a = e.arquivo();
    bool haLinha = c.next();
    // The first next() is where the query's wait ends, so the notice closes right after it, rows
    // or not.
    aberta();  // its first row came, or none
    for (; haLinha; haLinha = c.next()) {
        if (!e.linhas) {
            e.linhas = true;
            // Only a declaration with marcaExportacao marks the run as having exported data; the
            // gauges restart at 0 at the first row.
            if (a.marcaExportacao) m_ctx.ARQUIVOEXPORTAR = true;
            m_obs.progressoArquivo(0);
            m_obs.linhasLidas(0);
        }
        // lidas counts every fetched row, also those pula skips or the guard drops; registros
        // counts only written records.
        m_obs.linhasLidas(++e.lidas);
        Registro r(e, c.row());
        if (a.pula && a.pula(r)) continue;
        QString texto;
        if (!a.guarda) {
            texto = registro(e, r);
        } else {
            try {
                texto = registro(e, r);
            } catch (const std::exception& x) {
                // Even with a guard a lost connection ends the run; any other failure drops this
                // record, reports guard text + "\r" + error, and goes on.
                if (const auto* f = dynamic_cast<const fb::Error*>(&x); f && f->isConnectionLost()) throw;
                m_obs.falhaNoRegistro(a.guarda(r) + u'\r' + textoDoErro(x));
                continue;
            }
        }
        f.write(texto);
        m_obs.progressoArquivo(++e.registros);
        // Stops after the first record written, not the first row read.
        if (a.somentePrimeiraLinha) break;
    }
}

// The row's checks, then its record, made whole before anything of it is written.
QString Gerador::registro(Execucao& e, Registro& r)
{
    const Arquivo& a = e.arquivo();
    // aoLer runs before the checks and the fields.
    if (a.aoLer) a.aoLer(r);
    for (const Verificacao& v : a.verificacoes) {
        if (!v.falha(r)) continue;
        // A check's own seq and tipo win when set (nonzero, non-empty); otherwise the file's are
        // used.
        e.erro(v.seq ? v.seq : a.seq, v.tipo.isEmpty() ? a.tipo : v.tipo, v.id(r), v.erro(r), v.solucao(r));
    }
    QString texto;
    texto.reserve(a.largura);
    for (const Campo& campo : a.campos) {
        const QString valor = campo.valor(r);
        // e.g. width 5: "12,50" is padded; a longer value without corta is written whole, shifting
        // later fields; with corta it is logged only when exact or numeric.
        if (valor.size() <= campo.largura) {
            texto += tce::EspacosDireita(campo.largura, valor);
        } else if (!campo.corta) {
            texto += valor;  // its file's layout shifts, and its file logs the record
        } else {
            if (campo.exato || numero(valor)) valorNaoCabe(r, campo.nome, campo.largura, valor);
            texto += tce::EspacosDireita(campo.largura, valor);
        }
    }
    return texto;
}

void Gerador::recusado(const QString& ARQ)
{
    // With no status row yet there is nothing to mark.
    if (m_ilst < 0) return;
    LinhaStatus& l = m_status[m_ilst];
    l.arquivo = ARQ;
    l.estado = EstadoArquivo::DadosIncorretos;
    m_obs.linhaStatus(m_ilst, l);
}

void Gerador::novaLinhaStatus(const QString& ARQ)
{
    LinhaStatus l;
    l.arquivo = ARQ;
    m_status.append(l);
    // m_ilst points at the new row, which later status calls update; processaEventos lets the
    // window paint it.
    m_ilst = static_cast<int>(m_status.size()) - 1;
    m_obs.linhaStatus(m_ilst, l);
    m_obs.processaEventos();
}

void Gerador::ESCREVE_ESTATUS(const QString& ARQ, EstadoArquivo CONDICAO)
{
    if (CONDICAO == EstadoArquivo::SendoPreenchido) {
        novaLinhaStatus(ARQ);
        return;
    }
    if (m_ilst < 0) return;
    LinhaStatus& l = m_status[m_ilst];
    const QString caminho = m_ctx.pasta + ARQ;
    // State 3 skips counting; otherwise a file with zero lines also shows state 3 instead of 0 or
    // 1.
    const qint64 n = CONDICAO == EstadoArquivo::NenhumaInformacao ? 0 : ContaLinhas(caminho);
    if (n == 0) {
        l.estado = EstadoArquivo::NenhumaInformacao;
    } else {
        const QFileInfo fi(caminho);
        l.linhas = QString::number(n);
        l.data = m_ctx.hoje().toString(QStringLiteral("dd/MM/yyyy"));
        // "1 Kb" is shown when the file is not found at that path.
        l.tamanho = fi.exists() ? TamanhoKb(fi.size()) : QStringLiteral("1 Kb");
        l.caminho = caminho;
        l.estado = CONDICAO;
    }
    m_obs.linhaStatus(m_ilst, l);
}

bool Gerador::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao)
{
    // The log decides duplicates; only a row it added, its last, goes to the observer.
    if (!m_log.ESCREVE_ERRO(SEQ, TIPO, ID, Erro, Solucao)) return false;
    m_obs.erroRegistrado(m_log.linhas().back());
    return true;
}

bool Gerador::ESCREVE_AVISO(int SEQ, const QString& TIPO, const QString& ID, const QString& Aviso, const QString& Solucao)
{
    if (!m_log.ESCREVE_AVISO(SEQ, TIPO, ID, Aviso, Solucao)) return false;
    m_obs.erroRegistrado(m_log.linhas().back());
    return true;
}

}  // namespace sagres
