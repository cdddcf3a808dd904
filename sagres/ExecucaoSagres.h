#pragma once
// The SAGRES generation run: what "Gerar Arquivos" starts. In order:
//
//   1. the checks (VerificacoesSagres): reference, entity and unit code (an entity of
//      another type that shares the unit code of a city hall or pension fund is sent with
//      that entity's run and refused), folder, the court's code lists, the registers, the ledger; a check
//      may stop the run, print an inconsistency listing and ask whether to stop; nothing
//      is written before they pass (but MIROVPARAM.ini, which keeps the folder and unit
//      code);
//   2. bank accounts without a court class get class 1 (DESCON.CLASSPI);
//   3. in January, every row of the registers is stamped as registered on 1 January
//      (DT_INSERIR of DESDIS, RECDIS, DESCON, VINCODIGO, CONPLA_QORN) in a transaction of
//      its own that is committed only when the run ends done: a run that is cancelled,
//      stopped by an error or killed leaves every DT_INSERIR as it was. The writers do not
//      see the stamps (they read committed rows): in January every register row counts as
//      registered in the month (ContextoGeracao::registradosNoMes);
//   4. the error log is created again (LOG_ERROS.XML); the status list and the log are
//      emptied;
//   5. the files of the reference, in the court's fixed order (Arquivos.h), each written
//      whole or not at all (Gerador); Cancel stops the run after the current file, whose
//      status row is complete, and keeps the files written so far;
//   6. the result: with errors logged, "Arquivos Gerados Com Erro..."; with data written
//      and no error (the log's notices, LogErros.h, are none), "Arquivos Gerados Com
//      Sucesso!" and the entity's diary lock date (TABEMPRESA.TRAVADIARIO) moved forward to
//      the end of the period, but only when the run wrote every file of its reference (not
//      after a run of chosen files); otherwise "Nenhum Arquivo para Ser Exportado!"; in
//      January, the reminder about the cash account.
//
// The window, mirov-cli and the tests drive it the same way:
//
//   ExecucaoSagres run(dm->Conexao, &observador);   // observador: status rows, titles,
//                                                   // progress, listings, start and end
//   PedidoExecucao p{"02", "1", "123456", "/home/ana/sagres/"};
//   ResultadoExecucao r = run.executa(p);           // Cancel button: run.cancela()
//   run.status(); run.log();                        // the status list and the error log
//
// Messages and questions go through the message seam (msg::); each question carries its
// name (PerguntaExecucao). Database and file errors are not caught: they propagate after
// the observer's fim(), leaving the files written whole so far and the court classes as
// they are, and the January stamps undone. A write of the run itself (court classes,
// stamps, lock date) that the database refuses ends it with a message naming the table.

#include "platform/db/Firebird.h"
#include "sagres/Arquivo.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/Gerador.h"
#include "sagres/ListaStatus.h"
#include "sagres/ListagensSagres.h"
#include "sagres/LogErros.h"
#include "sagres/VerificacoesSagres.h"

#include <QDate>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace sagres {

enum class Desfecho {
    Concluida,     // the files were written (with or without errors logged)
    Interrompida,  // a check stopped the run before anything was written
    Cancelada,     // the user stopped it: before the first file or after the current one
    Falhou,        // an error reached the caller (only the observer's fim() sees this)
};

struct ResultadoExecucao {
    Desfecho desfecho = Desfecho::Interrompida;
    Parada parada;                     // where a check stopped the run
    bool comErros = false;             // the error log has error rows (notices do not count)
    bool exportou = false;             // some file had rows (ARQUIVOEXPORTAR)
    std::optional<QDate> travaDiario;  // the entity's diary lock date, when moved
    bool todosDaReferencia = false;    // every file of the reference was written
};

// What a run shows while it goes. Every call does nothing by default.
class ObservadorExecucao : public ObservadorGeracao {
public:
    // The files are about to be written: the status list and the error log are emptied,
    // the error panel closes, the progress is at 0, "Imprimir Erros" hides and "Gerar
    // Arquivos" is disabled until fim().
    virtual void inicio() {}
    // A check prints an inconsistency listing: the window previews it (and returns when the
    // preview closes), mirov-cli writes it to a file.
    virtual void listagem(const Listagem& l) {}
    // After the January reminder: the picture of how to relate the cash account.
    virtual void instrucoesContaCaixa() {}
    // The run ended, however it ended: progress back to 0, status title cleared, buttons
    // enabled; "Imprimir Erros" shown when the log has rows (errors or notices).
    virtual void fim(const ResultadoExecucao& r) {}
};

class ExecucaoSagres {
public:
    // The declaration of file `numero` (arquivoSagres); a test's own may give nullptr to
    // leave a file out of the run.
    using Escritores = std::function<const Arquivo*(int numero)>;

    explicit ExecucaoSagres(fb::Database& db, ObservadorExecucao* observador = nullptr);
    ExecucaoSagres(const ExecucaoSagres&) = delete;
    ExecucaoSagres& operator=(const ExecucaoSagres&) = delete;
    ~ExecucaoSagres();

    // Runs the checks, then writes the files. A second call while one runs does nothing.
    ResultadoExecucao executa(const PedidoExecucao& pedido);
    // The Cancel button: the run stops after the file being written (a click before the
    // files begin is forgotten when they begin, as the status list is emptied).
    void cancela();
    bool emAndamento() const { return m_emAndamento; }

    const ContextoGeracao& ctx() const { return m_ctx; }
    const ListaStatus& status() const;
    const LogErros& log() const { return m_log; }

    // The files a run of the reference writes, in order: those of `escolhidos` (every
    // file of the reference when empty).
    QList<const Arquivo*> arquivosDaReferencia(const QString& mes, const QList<int>& escolhidos = {}) const;

    // Makes the chart-of-accounts engine when a run writes the current-account balances
    // (file 46). Without it that file uses the data module's engine.
    void definePcasp(std::function<std::shared_ptr<pcasp::IPCASP>()> fabrica) { m_pcasp = std::move(fabrica); }
    // Writers in place of the program's (tests). Default: arquivoSagres.
    void defineEscritores(Escritores escritores);
    // The day the status list shows (tests).
    void defineHoje(std::function<QDate()> hoje);

private:
    fb::Transaction carimbaJaneiro();
    void resultado(ResultadoExecucao& r);
    std::optional<QDate> moveTravaDiario();

    fb::Database& m_db;
    ObservadorExecucao m_nada;
    ObservadorExecucao& m_obs;
    Escritores m_escritores;
    std::function<std::shared_ptr<pcasp::IPCASP>()> m_pcasp;
    std::function<QDate()> m_hoje;
    ContextoGeracao m_ctx;
    LogErros m_log;
    std::unique_ptr<Gerador> m_gerador;
    bool m_emAndamento = false;
};

}  // namespace sagres
