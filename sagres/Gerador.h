#pragma once
// Writes the SAGRES court files from their declarations (Arquivo), each through the same
// steps:
//
//   1. the file's status row is added in state 2 ("Sendo Preenchido");
//   2. the file is created empty (an old one of the same name is replaced);
//   3. the status title is shown;
//   4. the query runs and its rows are read one at a time (memory does not grow with them);
//      no row: state 3; rows: the run has exported data (ARQUIVOEXPORTAR), unless the
//      declaration says its rows do not count; a declaration may ask for the wait notice
//      while the query opens (the observer's aguarde);
//   5. each row's failed checks are logged once per TIPO and ID (state 0), and its record
//      is made whole and written all the same (a value that does not fit its field is
//      logged too, and a negative amount written without its sign is a notice that leaves
//      the state alone: Arquivo.h), then the file's progress advances; a file with a guard
//      leaves out the record of a row that fails while it is made and tells the observer
//      (falhaNoRegistro), then goes on;
//   6. the file is made whole at its temporary name (CourtFile::finish), the file's
//      transaction (what its hooks wrote to the database) is committed, and only then the
//      file takes its final name; the overall progress advances and the file's status row
//      is completed (lines, date, size, path, state; a file without lines shows state 3);
//   7. pending events are handled and, when the user asked to stop, the run ends here
//      (GeracaoCancelada) with the file just written complete and reported.
//
// Database and file errors are not caught: they end the run with the file's transaction
// rolled back, a file of the same name from an earlier run as it was (the new one is
// discarded) and its status row in state 2. A file refused by its writer
// (Execucao::recusaArquivo) is not written either, and its row ends in state 0.
//
//   Gerador g(db, ctx, log, &observador);
//   g.escreve({&arquivo1, &arquivo2});
//   g.status()   // the status list
//   log.linhas() // the error log
//
// A file made of record groups (the Law 4.320 file) is one file of several declarations,
// one after the other: escreveGrupos creates it once and writes each group through the same
// steps, each with a status row of its own whose "Linhas" counts the rows its query read
// (those its rule leaves out too), state 3 when it read none. Each group's transaction is
// committed when the group is done; the file takes its name once every group is in it
// (a failure in a later group leaves no part of the file).

#include "platform/db/Firebird.h"
#include "sagres/Arquivo.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"

#include <QList>
#include <QString>

#include <any>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace sagres {

// What a run shows while it goes: the generation window, mirov-cli and the tests implement
// what they need; every call does nothing by default.
class ObservadorGeracao {
public:
    virtual ~ObservadorGeracao() = default;
    // A status row was added (state 2) or completed.
    virtual void linhaStatus(int indice, const LinhaStatus& linha) {}
    // The title of the file being written ("3. PROGRAMAS").
    virtual void titulo(const QString& texto) {}
    // Records written so far in the current file (0 when its rows begin).
    virtual void progressoArquivo(qint64 registros) {}
    // Files done of the run's total.
    virtual void progressoGeral(int feitos, int total) {}
    // A row was added to the error log (an error or a notice: LinhaErro::STATUS).
    virtual void erroRegistrado(const LinhaErro& linha) {}
    // Rows of the current query read so far, also those the file leaves out (0 when they begin).
    virtual void linhasLidas(qint64 lidas) {}
    // Handle pending events now: after a status row is added and after each file. A
    // window's Cancel button sets ContextoGeracao::Parar here.
    virtual void processaEventos() {}
    // The wait notice: shown (true) while the query of a file that asks for it opens,
    // closed (false) when its first row comes, it has none, or it fails.
    virtual void aguarde(bool mostra) {}
    // A file's guard left out the record of a row that failed while it was made; the
    // message says which row and why ("Erro na Conta: 111110100" + "\r" + the error). The
    // window shows it in a box, mirov-cli writes it to stderr.
    virtual void falhaNoRegistro(const QString& mensagem) {}
};

// The run was stopped by the user; the files written so far are complete.
class GeracaoCancelada : public std::exception {
public:
    const char* what() const noexcept override { return "Operação Cancelada pelo Usuário!"; }
};

class Gerador;

// One file being written: what the hooks of a declaration work with.
class Execucao {
public:
    Execucao(Gerador& g, const Arquivo& a, fb::Transaction& tr) : m_gerador(g), m_arquivo(a), m_tr(tr) {}

    ContextoGeracao& ctx() const;
    const Arquivo& arquivo() const { return m_arquivo; }
    fb::Transaction& tr() const { return m_tr; }

    // ESCREVE_ERRO, and the file ends in state 0. SEQ and TIPO default to the file's.
    void erro(const QString& id, const QString& erro, const QString& solucao);
    void erro(int seq, const QString& tipo, const QString& id, const QString& erro, const QString& solucao);

    // The position of a column in the file's rows (-1 when it has none): found once per
    // name for all of them, as the declaration's names are the same texts row after row.
    int posicao(const fb::Row& row, const char* coluna);

    // A query of one row through a statement prepared once per file.
    std::optional<fb::Row> consultaLinha(const QString& sql, const fb::Params& parametros = {});

    // For a hook with long work of its own before the records (the supplier gathering of
    // file 32): the status title it shows ("10. GRAVANDO ... FORNECEDORES"), the file's
    // gauge counting its own steps (0 when they begin; the records count again from 0
    // when they begin), and pending events handled (a Cancel is still seen only at the end
    // of the file).
    void titulo(const QString& texto) const;
    void progresso(qint64 feitos) const;
    void processaEventos() const;

    // The file is not written (its writer logs why): its query does not run, what its
    // hooks wrote to the database is rolled back, a file of the same name from an earlier
    // run stays as it was, and its status row ends in state 0 without lines. Called from
    // `antes`.
    void recusaArquivo() { recusado = true; }
    // A notice (LogErros.h), with the file's SEQ and TIPO: the file keeps its state.
    void aviso(const QString& id, const QString& aviso, const QString& solucao);
    // A value that does not fit its field (Arquivo.h): logged once per field and value
    // with the file's SEQ and TIPO; the file ends in state 0.
    void foraDoCampo(const QString& campo, const QString& valor, const QString& erro);
    // A negative amount written without its sign in a field that has none (Arquivo.h): a
    // notice, once per field and value; the file keeps its state.
    void semSinal(const QString& campo, const QString& valor, const QString& aviso);

    // The file's condition: 1 written, 0 with errors, 3 nothing found.
    EstadoArquivo condicao = EstadoArquivo::Sucesso;
    bool linhas = false;   // the query returned rows
    qint64 lidas = 0;      // rows read (also those the file leaves out)
    bool recusado = false; // recusaArquivo() was called
    qint64 registros = 0;  // records written
    // What the hooks of a file share while it is written (its `antes` sets it).
    std::any dados;
    // Puts back, in a transaction of its own, what the file's transaction changed in the
    // database, should the file not take its final name once that transaction committed
    // (a hook that replaces rows going with the file sets it).
    std::function<void(fb::Transaction&)> desfazer;

private:
    friend class Gerador;
    Gerador& m_gerador;
    const Arquivo& m_arquivo;
    fb::Transaction& m_tr;
    std::map<QString, fb::Statement> m_preparadas;
    // Positions by the address of the name, each with the name it was found for (a name
    // at an address reused for another text is looked up again).
    struct Posicao {
        QByteArray nome;
        int indice;
    };
    std::shared_ptr<const fb::Columns> m_colunas;  // the columns the positions are of
    std::unordered_map<const char*, Posicao> m_posicoes;
};

class Gerador {
public:
    Gerador(fb::Database& db, ContextoGeracao& ctx, LogErros& log, ObservadorGeracao* observador = nullptr);
    Gerador(const Gerador&) = delete;
    Gerador& operator=(const Gerador&) = delete;

    // Writes the files in order; the overall progress counts them.
    void escreve(const QList<const Arquivo*>& arquivos);
    // Writes one file.
    void escreve(const Arquivo& a);
    // Writes a file of record groups at `caminho`, the groups in order; the overall progress
    // counts them. Every group's width is checked before the file is created.
    void escreveGrupos(const QString& caminho, const QList<const Arquivo*>& grupos);
    // The total the overall progress counts to (escreve(list) sets it to the list's size).
    void defineTotalArquivos(int total) { m_total = total; }

    // Reports ARQ (PREFIXO + name): state 2 adds its row; 3 marks it empty; 0 and 1
    // complete it from the file in the output folder (state 3 when it has no line).
    void ESCREVE_ESTATUS(const QString& ARQ, EstadoArquivo CONDICAO);
    // Logs an error once per TIPO and ID; returns whether a row was added.
    bool ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro, const QString& Solucao);
    // Logs a notice once per TIPO and ID; returns whether a row was added.
    bool ESCREVE_AVISO(int SEQ, const QString& TIPO, const QString& ID, const QString& Aviso, const QString& Solucao);

    const ListaStatus& status() const { return m_status; }
    ContextoGeracao& ctx() const { return m_ctx; }
    LogErros& log() const { return m_log; }
    ObservadorGeracao& observador() const { return m_obs; }

private:
    // What the query of a declaration gave, once its records are in the file.
    struct Resultado {
        EstadoArquivo condicao = EstadoArquivo::Sucesso;
        bool linhas = false;
        qint64 lidas = 0;
        bool recusado = false;
        std::function<void(fb::Transaction&)> desfazer;
    };
    static void confereLargura(const Arquivo& a);
    void novaLinhaStatus(const QString& ARQ);
    // The declaration's records into the file, in the transaction given (not committed).
    Resultado registros(const Arquivo& a, CourtFile& f, fb::Transaction& tr);
    void linhas(Execucao& e, CourtFile& f, fb::Cursor& c, const std::function<void()>& aberta);
    QString registro(Execucao& e, Registro& r);
    void recusado(const QString& ARQ);
    void arquivoFeito();
    // After a file's commit, when the file could not take its name (`falha`): its rows put
    // back; app::Erro with both reasons when they cannot be.
    void desfaz(const std::function<void(fb::Transaction&)>& desfazer, const Arquivo& a, const std::exception& falha);

    fb::Database& m_db;
    ContextoGeracao& m_ctx;
    LogErros& m_log;
    ObservadorGeracao m_nada;
    ObservadorGeracao& m_obs;
    ListaStatus m_status;
    int m_ilst = -1;  // the row of the file being written
    int m_feitos = 0;
    int m_total = 0;
};

}  // namespace sagres
