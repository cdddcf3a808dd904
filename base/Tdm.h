#pragma once
// The data module: the three database connections, the shared datasets every window uses,
// the datasets of the module's own register tables and the chart-of-accounts engine.
//
// It is made before any window and connects to the working year's database while it is
// being made, so a program that starts at all has a working connection. Every window
// reaches the databases through it (the global `dm`).
//
//   dm->qrCliente.value("MEXER").toString()      // the working year
//   fb::Transaction tr = dm->Conexao.startTransaction();
//   dm->cdsAux.setCommandText("SELECT ... WHERE EMPRESA = ?"); dm->cdsAux.setParams({n}); dm->cdsAux.open();

#include "base/ConexaoPrincipal.h"
#include "pcasp/IPCASP.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Firebird.h"

#include <QString>

#include <memory>

class Tdm : public app::ConexaoPrincipal {
public:
    // Runs the module's creation: connects, opens qrCliente, makes the chart-of-accounts
    // engine. A configuration or database problem is shown to the user and raised
    // (app::FimDoPrograma when the program must end).
    Tdm();
    ~Tdm() override;
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // ---- Connections: each runs its before-connect rule whenever it connects -------------
    fb::Database Conexao;       // the working year's database, QORN<year>.FDB
    fb::Database ConexaoAnt;    // the previous year's, connected only when a report asks
    fb::Database ConexaoPCASP;  // the reference database TCE_PCASP.FDB, around each engine query

    // ---- Shared datasets -------------------------------------------------------------
    ClientDataSet qrCliente;      // "SELECT * FROM CADCLI": the installation's parameter row
    ClientDataSet qrAux;          // ad hoc queries on the working year
    ClientDataSet qrAtualiza;
    ClientDataSet cdsAux;
    ClientDataSet cdsAux2;
    ClientDataSet cdsAuxAnt;      // ad hoc queries on the previous year
    ClientDataSet cdsXML;         // in-memory table callers define, fill, save or load
    ClientDataSet CdsEntidade;    // the entities, by code
    ClientDataSet cdsPCASP;       // queries of the chart-of-accounts engine on the reference database

    // ---- The module's own tables ------------------------------------------------------
    ClientDataSet cdsAGENTE;
    ClientDataSet cdsORDENADOR;
    ClientDataSet cdsGESTOR;
    ClientDataSet cdsRESPO;
    ClientDataSet cdsCC;          // MIROV_SALDO_CC rows of the current-account balances file
    ClientDataSet cdsFORNECEDOR;  // SAGRES_FORNECEDOR

    // The chart-of-accounts engine for the client's state and the working year.
    std::shared_ptr<pcasp::IPCASP> PCASP_OBJ;

    // Runs one statement on the main connection in a transaction of its own and commits it
    // at once (the fixed corrections and repairs). Returns the rows it changed.
    std::uint64_t executa(const QString& sql, const fb::Params& params = {});
    // The first column of the first row of a query on the main connection.
    fb::Value consultaValor(const QString& sql, const fb::Params& params = {});

    // Closes the main connection (some grid windows start from a fresh one); the next query
    // opens it again.
    void desconecta() noexcept { encerra(); }

    // ---- The main connection, as the error handlers see it -----------------------------
    void reconecta() override;
    bool conectada() const override;
    void encerra() noexcept override;
    fb::ConnectParams parametrosBancoAno() const override;

    // The before-connect rules of the three connections.
    static fb::ConnectParams ConexaoBeforeConnect();
    // The working year's database attached, after ConexaoBeforeConnect's checks (with its
    // messages and its app::FimDoPrograma), on the attachment that is returned: a command
    // that connects once attaches once.
    static fb::Database AbreBaseDoAno();
    // Where the working year's database is, as ConexaoBeforeConnect names it, without
    // opening it or checking it is there.
    static QString BaseDoAno();
    static fb::ConnectParams ConexaoAntBeforeConnect();
    // The previous year's database attached after ConexaoAntBeforeConnect's check (with its
    // warning) on the attachment returned; the attachment's error when it does not open.
    static fb::Database AbreBaseAnterior();
    // Where the previous year's database is, as ConexaoAntBeforeConnect names it, without
    // opening it or checking it is there.
    static QString BaseAnterior();
    static fb::ConnectParams ConexaoPCASPBeforeConnect();

private:
    void configuraDatasets();
    void DataModuleCreate();

    app::ConexaoPrincipal* m_conexaoAnterior = nullptr;
};

// The data module, once made.
extern Tdm* dm;

// The working year as CADCLI.MEXER gave it at start-up.
extern QString Exercicio;
// The year the generation window works in (set when it is shown).
extern QString AnoSAGRES;
// The program name the generation window shows.
extern QString NomeExe;
