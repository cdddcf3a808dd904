#pragma once
// The Law 4.320 file's run: what "Gerar Arquivos" of the "LAYOUT COP - 4.320" window starts,
// and mirov-cli lei4320 without the window. In order:
//
//   1. the status list is cleared, both gauges go to 0 and the label is cleared;
//   2. the entity must be filled, else "Escolha uma Entidade Antes de Continuar!"; a code
//      that is no whole number is refused naming it, one TABEMPRESA does not hold likewise;
//   3. the period: both dates typed win over the month; the month gives its first to its last
//      day of the working year (January from the 1st); neither: "Escolha o Mês de Referência
//      ou Informe um Período !"; a typed date that does not exist, a start after the end and
//      a period without a day in the working year are refused (one that begins or ends in
//      another year runs as typed);
//   4. the path must be filled, else "Informe o Caminho do Arquivo!" (nothing is written
//      before these checks pass);
//   5. from here on the gauges and the label are reset at the end, also when an error ends
//      the run (the observer's fim());
//   6. the settings are written to COP4320.ini (entity, name, reference, path);
//   7. the file is created at the path, replacing one of that name, and the fourteen groups
//      (sagres/Lei4320.h) are written in order, each with its status row;
//   8. "Arquivo Gerado Com Sucesso!", a carriage return and the path.
//
// Every box is captioned "Atenção" with the information icon (msg::). Database and file
// errors are not caught: they propagate after fim(), with the settings written and the
// records of the groups done so far in the file.
//
//   ExecucaoLei4320 run(dm->Conexao, &observador);
//   PedidoLei4320 p;
//   p.empresa = "1"; p.referencia = "02 - Fevereiro"; p.caminho = "/home/ana/Lei4320.txt";
//   p.configuracoes = ConfiguracoesLei4320::arquivoPadrao();
//   run.executa(p);  run.status();

#include "platform/db/Firebird.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/Gerador.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace sagres {

// COP4320.ini, section [COP]: what the window shows again when it opens (REFERENCIA is
// written, never read). Missing keys read as empty.
struct ConfiguracoesLei4320 {
    static const QString kSecao;  // "COP"

    // In the installation's data folder (folder code "D"); a file of that name in other
    // letters is found as well. app::ErroConfiguracao when the folder is unknown.
    static QString arquivoPadrao();
    // A missing file, or one that cannot be read, gives empty settings.
    static ConfiguracoesLei4320 le(const QString& arquivo);
    // The four keys in one write of the file; IniError when it cannot be written.
    void grava(const QString& arquivo) const;

    QString EMPRESA;
    QString NOME;
    QString REFERENCIA;
    QString CAMINHO;
};

// What the window's controls hold when "Gerar Arquivos" is pressed.
struct PedidoLei4320 {
    QString empresa;           // the entity code field
    QString nome;              // the entity's name as the window shows it
    QString referencia;        // the month box's text ("02 - Fevereiro"); empty for none
    QString dataIni, dataFim;  // the period's dates as typed, "dd/mm/yyyy"; empty or "  /  /    " for none
    QString caminho;           // the file's full path
    QString ano;               // the working year; read from CADCLI when empty
    QString configuracoes;     // COP4320.ini to write first; empty: no settings are written
};

// The control a refusal puts the focus on.
enum class CampoLei4320 { Nenhum, Empresa, Referencia, DataIni, DataFim, Caminho };

struct PeriodoLei4320 {
    QDate inicio, fim;
    QString mensagem;  // refused: the message
    CampoLei4320 foco = CampoLei4320::Nenhum;
    bool aceito() const { return mensagem.isEmpty(); }
};

// The period of the choices: both dates typed (neither empty nor "/  /" once trimmed) give
// that period, as typed (neither its order nor its year is checked here: the court's
// spreadsheet takes any period); otherwise the month of the box's first two characters, in
// the year `ano`, from its 1st to its last day.
PeriodoLei4320 periodoLei4320(const QString& referencia, const QString& dataIni, const QString& dataFim, const QString& ano);

struct ResultadoLei4320 {
    bool gerado = false;                       // the file was written whole
    CampoLei4320 foco = CampoLei4320::Nenhum;  // a refusal's control
};

// What the run shows. Every call does nothing by default.
class ObservadorLei4320 : public ObservadorGeracao {
public:
    // The status list is emptied, both gauges go to 0, the label is cleared.
    virtual void inicio() {}
    // The run ended after its checks passed, however it ended: both gauges to 0, the label
    // cleared.
    virtual void fim() {}
};

class ExecucaoLei4320 {
public:
    explicit ExecucaoLei4320(fb::Database& db, ObservadorLei4320* observador = nullptr);
    ExecucaoLei4320(const ExecucaoLei4320&) = delete;
    ExecucaoLei4320& operator=(const ExecucaoLei4320&) = delete;
    ~ExecucaoLei4320();

    // A second call while one runs does nothing.
    ResultadoLei4320 executa(const PedidoLei4320& pedido);
    bool emAndamento() const { return m_emAndamento; }

    // The last run's status list and its period, entity and year.
    const ListaStatus& status() const;
    const ContextoGeracao& ctx() const { return m_ctx; }

    // The day the status list shows (tests).
    void defineHoje(std::function<QDate()> hoje) { m_hoje = std::move(hoje); }

private:
    ResultadoLei4320 recusa(const QString& mensagem, CampoLei4320 foco);

    fb::Database& m_db;
    ObservadorLei4320 m_nada;
    ObservadorLei4320& m_obs;
    std::function<QDate()> m_hoje;
    ContextoGeracao m_ctx;
    LogErros m_log;
    std::unique_ptr<Gerador> m_gerador;
    bool m_emAndamento = false;
};

}  // namespace sagres
