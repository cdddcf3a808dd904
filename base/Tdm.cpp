/*
 * Holds the program's globals and the data module that owns three Firebird connections (the
 * working year's database, the previous year's and the plan database) and the datasets bound to
 * them. Each connection gets its parameters from a before-connect rule that reads the
 * installation's INI again and checks the file, showing a message and, for the year's and the plan
 * databases, ending the program when it fails. Construction binds and configures the datasets,
 * registers the module as dm and as main connection, then opens the client record and builds the
 * plan object, undoing the registration if that fails. The destructor undoes it in reverse order.
 */
#include "base/Tdm.h"

#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/TrataErrosBanco.h"
#include "pcasp/PCASP.h"
#include "platform/dataset/DataSetError.h"
#include "platform/messages/Mensagens.h"

// Set by the Tdm constructor, and cleared again when that instance is destroyed or its
// construction throws.
Tdm* dm = nullptr;
// Filled from the client record's year in DataModuleCreate, only after the plan object has been
// built.
QString Exercicio;
QString AnoSAGRES;
QString NomeExe;

namespace {

const QString kTituloErroBanco = QStringLiteral("Erro na Base de Dados");

// Every connection in this file is built with the default WIN1252 character set.
fb::ConnectParams parametros(const QString& local, const QString& charset = QStringLiteral("WIN1252"))
{
    fb::ConnectParams p;
    p.database = local;
    p.charset = charset;
    return p;
}

// QORN.INI as every connection reads it, read again each time: refused, before anything is
// opened, when it leaves out a key the databases are found by.
ConfiguracaoQorn iniDaInstalacao()
{
    ConfiguracaoQorn ini = LeQornIni();
    ini.confereChaves();
    return ini;
}

// The client record of the accounting system: the working year, the entity, the state.
const char* kSqlCliente = "SELECT * FROM CADCLI";

// The officers' and managers' datasets show the unit's name. The windows store the unit's
// full code (TABUNIDADE.CODLO) in UNIDADE, and the join compares that full code.
QString sqlUnidadePorPeriodo(const QString& tabela, const QString& alias)
{
    // %1 is the table and %2 the alias qualifying each column; the LEFT JOIN keeps a row whose
    // UNIDADE matches no unit, with NOME_UNIDADE then null, while the inner join drops a row whose
    // agent is missing.
    return QStringLiteral("SELECT %2.CODIGO, %2.CODIGO_AG, A.CPF, A.NOME, %2.UNIDADE, T.NOME AS NOME_UNIDADE, %2.DTINI, "
                          "%2.DTFIM FROM %1 %2 INNER JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = %2.CODIGO_AG "
                          "LEFT JOIN TABUNIDADE T ON T.CODLO = %2.UNIDADE WHERE %2.CODIGO =:CODIGO")
        .arg(tabela, alias);
}

FieldDefs camposUnidadePorPeriodo()
{
    // CPF, NOME and NOME_UNIDADE are marked read-only because they come from the joined tables,
    // not from the table the dataset writes back to.
    return {FieldDef::integer(QStringLiteral("CODIGO")).asKey(),
            FieldDef::integer(QStringLiteral("CODIGO_AG")),
            FieldDef::string(QStringLiteral("CPF"), 15).asReadOnly(),
            FieldDef::string(QStringLiteral("NOME"), 60).asReadOnly(),
            FieldDef::string(QStringLiteral("UNIDADE"), 10),
            FieldDef::string(QStringLiteral("NOME_UNIDADE"), 60).asReadOnly(),
            FieldDef::date(QStringLiteral("DTINI")),
            FieldDef::date(QStringLiteral("DTFIM"))};
}

// The behaviour the four register datasets share: a new row is inserted with key 0 (the
// database gives it its own); a refused delete comes back; a refused insert or change stays
// pending to be corrected; a failed post is reported and goes on to the code that posted.
void configuraCadastro(ClientDataSet& ds)
{
    ds.onNewRecord = [](ClientDataSet& d) { d.setValue(QStringLiteral("CODIGO"), 0); };
    ds.onPostError = [](ClientDataSet&, const DataSetError& e) { app::TrataErroBanco(e.message()); };
    ds.onReconcileError = [](ClientDataSet&, const ClientDataSet::UpdateError& e) {
        return e.kind == ClientDataSet::UpdateKind::Delete ? ClientDataSet::ReconcileAction::Cancel
                                                           : ClientDataSet::ReconcileAction::KeepPending;
    };
}

}  // namespace

Tdm::Tdm()
    : qrCliente(QStringLiteral("qrCliente")),
      qrAux(QStringLiteral("qrAux")),
      qrAtualiza(QStringLiteral("qrAtualiza")),
      cdsAux(QStringLiteral("cdsAux")),
      cdsAux2(QStringLiteral("cdsAux2")),
      cdsAuxAnt(QStringLiteral("cdsAuxAnt")),
      cdsXML(QStringLiteral("cdsXML")),
      CdsEntidade(QStringLiteral("CdsEntidade")),
      cdsPCASP(QStringLiteral("cdsPCASP")),
      cdsAGENTE(QStringLiteral("cdsAGENTE")),
      cdsORDENADOR(QStringLiteral("cdsORDENADOR")),
      cdsGESTOR(QStringLiteral("cdsGESTOR")),
      cdsRESPO(QStringLiteral("cdsRESPO")),
      cdsCC(QStringLiteral("cdsCC")),
      cdsFORNECEDOR(QStringLiteral("cdsFORNECEDOR"))
{
    // Parameters are asked for at connect time rather than here, so every attach or reattach reads
    // the INI and repeats the checks of its rule.
    Conexao.setConnector(&Tdm::ConexaoBeforeConnect);
    ConexaoAnt.setConnector(&Tdm::ConexaoAntBeforeConnect);
    ConexaoPCASP.setConnector(&Tdm::ConexaoPCASPBeforeConnect);
    // Database errors raised through any dataset are shown by TrataErroBanco.
    dataset::setDatabaseErrorHandler([](const QString& m) { app::TrataErroBanco(m); });
    configuraDatasets();
    // The previous main connection is kept so both the failure path below and the destructor can
    // put it back.
    m_conexaoAnterior = app::setConexaoPrincipal(this);
    dm = this;
    // If opening fails, dm and the main connection are restored before rethrowing, so no global
    // refers to a half-built module; the destructor does not run for an object whose constructor
    // throws.
    try {
        DataModuleCreate();
    } catch (...) {
        dm = nullptr;
        app::setConexaoPrincipal(m_conexaoAnterior);
        throw;
    }
}

Tdm::~Tdm()
{
    // Each global is cleared only if it still points here: a newer Tdm may have replaced this one,
    // and that one must stay registered.
    if (dm == this) dm = nullptr;
    if (app::conexaoPrincipal() == this) app::setConexaoPrincipal(m_conexaoAnterior);
    // The plan object was built over Conexao and ConexaoPCASP, so it is released before those
    // connections close.
    PCASP_OBJ.reset();
    // encerra closes the year's connection without throwing; the previous year's and plan
    // connections are then detached.
    encerra();
    ConexaoAnt.detach();
    ConexaoPCASP.detach();
}

void Tdm::configuraDatasets()
{
    // These datasets use the year's connection; cdsAuxAnt reads the previous year's database and
    // cdsPCASP the plan database.
    for (ClientDataSet* ds : {&qrCliente, &qrAux, &qrAtualiza, &cdsAux, &cdsAux2, &CdsEntidade, &cdsAGENTE, &cdsORDENADOR,
                              &cdsGESTOR, &cdsRESPO, &cdsCC, &cdsFORNECEDOR})
        ds->setDatabase(&Conexao);
    cdsAuxAnt.setDatabase(&ConexaoAnt);
    cdsPCASP.setDatabase(&ConexaoPCASP);

    qrCliente.setCommandText(QString::fromLatin1(kSqlCliente));
    CdsEntidade.setCommandText(QStringLiteral("select * from tabempresa order by empresa ascending"));

    cdsAGENTE.setCommandText(QStringLiteral("SELECT * FROM QUELT_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO"));
    cdsAGENTE.setUpdateTable(QStringLiteral("QUELT_AGENTEPOLITICO"));
    cdsAGENTE.setFields({FieldDef::integer(QStringLiteral("CODIGO")).asKey(), FieldDef::string(QStringLiteral("CPF"), 15),
                         FieldDef::string(QStringLiteral("RG"), 10), FieldDef::string(QStringLiteral("ORGAO"), 10),
                         FieldDef::string(QStringLiteral("NOME"), 60), FieldDef::string(QStringLiteral("MUNICIPIO"), 60),
                         FieldDef::string(QStringLiteral("UF"), 2), FieldDef::string(QStringLiteral("EMAIL"), 50),
                         FieldDef::string(QStringLiteral("TIPO"), 1), FieldDef::date(QStringLiteral("DATA"))});

    cdsORDENADOR.setCommandText(sqlUnidadePorPeriodo(QStringLiteral("QUELT_ORDENADOR"), QStringLiteral("O")));
    cdsORDENADOR.setUpdateTable(QStringLiteral("QUELT_ORDENADOR"));
    cdsORDENADOR.setFields(camposUnidadePorPeriodo());

    cdsGESTOR.setCommandText(sqlUnidadePorPeriodo(QStringLiteral("QUELT_GESTOR"), QStringLiteral("G")));
    cdsGESTOR.setUpdateTable(QStringLiteral("QUELT_GESTOR"));
    cdsGESTOR.setFields(camposUnidadePorPeriodo());

    cdsRESPO.setCommandText(QStringLiteral("SELECT * FROM QUELT_RESPOSANVEL WHERE CODIGO =:CODIGO"));
    cdsRESPO.setUpdateTable(QStringLiteral("QUELT_RESPOSANVEL"));
    cdsRESPO.setFields({FieldDef::integer(QStringLiteral("CODIGO")).asKey(),
                        FieldDef::string(QStringLiteral("CPF"), 11),
                        FieldDef::string(QStringLiteral("CRC"), 10),
                        FieldDef::string(QStringLiteral("NOME"), 60),
                        FieldDef::string(QStringLiteral("TIPO"), 1),
                        FieldDef::string(QStringLiteral("RAZAO"), 70),
                        FieldDef::string(QStringLiteral("CNPJ"), 14),
                        FieldDef::string(QStringLiteral("DDDFONE"), 2),
                        FieldDef::string(QStringLiteral("FONE"), 8),
                        FieldDef::string(QStringLiteral("CELULAR"), 8),
                        FieldDef::string(QStringLiteral("EMAIL"), 50),
                        FieldDef::string(QStringLiteral("ENDERECO"), 50),
                        FieldDef::string(QStringLiteral("NUMERO"), 4),
                        FieldDef::string(QStringLiteral("COMPLEMENTO"), 50),
                        FieldDef::string(QStringLiteral("BAIRRO"), 30),
                        FieldDef::string(QStringLiteral("MUNICIPIO"), 60),
                        FieldDef::string(QStringLiteral("ESTADO"), 2),
                        FieldDef::string(QStringLiteral("CEP"), 8),
                        FieldDef::string(QStringLiteral("ATIVO"), 1)});
    // The four register datasets start with parameter CODIGO 0 until a caller sets the record to
    // read, and share the new-row and error handling of configuraCadastro.
    for (ClientDataSet* ds : {&cdsAGENTE, &cdsORDENADOR, &cdsGESTOR, &cdsRESPO}) {
        ds->setParam(QStringLiteral("CODIGO"), 0);
        configuraCadastro(*ds);
    }

    // Opens empty; the current-account balances file appends its rows and applies them.
    cdsCC.setCommandText(QStringLiteral("select * from MIROV_SALDO_CC where empresa is null"));
    cdsCC.setUpdateTable(QStringLiteral("MIROV_SALDO_CC"));
    // The key spans the five columns EMPRESA to CONTACORRENTE, so an applied row with the same
    // five values addresses the same record.
    cdsCC.setFields({FieldDef::integer(QStringLiteral("EMPRESA")).asKey(),
                     FieldDef::string(QStringLiteral("EXERCICIO"), 4).asKey(),
                     FieldDef::string(QStringLiteral("MES"), 10).asKey(),
                     FieldDef::string(QStringLiteral("BALCO"), 21).asKey(),
                     FieldDef::string(QStringLiteral("CONTACORRENTE"), 60).asKey(),
                     FieldDef::decimal(QStringLiteral("SALDO_INICIAL"), 15, 2),
                     FieldDef::string(QStringLiteral("SALDO_INICIAL_DC"), 1),
                     FieldDef::decimal(QStringLiteral("DEBITO"), 15, 2),
                     FieldDef::decimal(QStringLiteral("CREDITO"), 15, 2),
                     FieldDef::decimal(QStringLiteral("SALDO_FINAL"), 15, 2),
                     FieldDef::string(QStringLiteral("SALDO_FINAL_DC"), 1),
                     FieldDef::decimal(QStringLiteral("DEBITO_ENCER"), 15, 2),
                     FieldDef::decimal(QStringLiteral("CREDITO_ENCER"), 15, 2)});

    cdsFORNECEDOR.setCommandText(QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR"));
    cdsFORNECEDOR.setUpdateTable(QStringLiteral("SAGRES_FORNECEDOR"));
    // Rows are keyed by CPFCNPJ, and REF must be filled before a row posts.
    cdsFORNECEDOR.setFields({FieldDef::string(QStringLiteral("CPFCNPJ"), 20).asKey(),
                             FieldDef::string(QStringLiteral("REF"), 10).asRequired(),
                             FieldDef::string(QStringLiteral("NOME"), 80),
                             FieldDef::string(QStringLiteral("ENDERECO"), 120),
                             FieldDef::string(QStringLiteral("NUMERO"), 10),
                             FieldDef::string(QStringLiteral("BAIRRO"), 80),
                             FieldDef::string(QStringLiteral("CEP"), 20),
                             FieldDef::string(QStringLiteral("FONE"), 20),
                             FieldDef::string(QStringLiteral("TIPO"), 10),
                             FieldDef::string(QStringLiteral("UF"), 2),
                             FieldDef::string(QStringLiteral("CIDADE"), 80)});
}

void Tdm::DataModuleCreate()
{
    // The client record is read first: its EST and MEXER columns choose the state's plan and the
    // working year.
    qrCliente.open();
    const QString estado = pcasp::estadoDoCliente(qrCliente.value(QStringLiteral("EST")).toString());
    const QString exercicio = qrCliente.value(QStringLiteral("MEXER")).toString();
    // The plan object reads through both the year's and the plan connections; Exercicio is set
    // only after GetUF_PLANO returns, so a failure leaves the global unchanged.
    PCASP_OBJ = pcasp::cria(estado, exercicio, std::make_shared<pcasp::TPCASPDataQORN>(Conexao, ConexaoPCASP));
    PCASP_OBJ->GetUF_PLANO();
    Exercicio = exercicio;
}

namespace {

// The database a before-connect rule leaves attached when it is given where.
fb::Database abertaPor(fb::ConnectParams (*regra)(fb::Database* aberta))
{
    // The rule is called with the new database so that its check leaves it attached; only that
    // effect is used, and the parameters it returns are dropped.
    fb::Database db;
    regra(&db);
    return db;
}

// The working year's database, checked as the module connects to it; with `aberta`, left
// attached there.
fb::ConnectParams baseDoAno(fb::Database* aberta)
{
    const ConfiguracaoQorn ini = iniDaInstalacao();
    ini.anoNumerico();  // a year that is not four digits is said as such, not as a missing database
    const QString arquivo = QStringLiteral("QORN") + ini.ano + QStringLiteral(".FDB");
    // The module writes to the year's database (its corrections, the generation's stamps):
    // one marked read-only does not do.
    if (const std::optional<FalhaConexao> falha = ProblemaConexao(arquivo, QStringLiteral("D"), true, aberta)) {
        // The first part of the message depends on whether the error reports an absent file or
        // only a failed opening; in both cases the message is shown and FimDoPrograma is thrown.
        const QString inicio = app::ArquivoInexistente(falha->erro)
                                   ? QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")
                                   : QStringLiteral("Base de Dados do sistema não pôde ser aberta !!! O Sistema será finalizado.");
        msg::error(kTituloErroBanco, app::MensagemFalhaAbertura(inicio, falha->local, falha->erro));
        throw app::FimDoPrograma(QStringLiteral("Base de Dados do sistema não aberta: ") + falha->local);
    }
    // The check above uses folder code "D" while the connection path is built with "B" from the
    // same INI.
    return parametros(RetornaCaminho(ini, QStringLiteral("B")) + arquivo);
}

}  // namespace

fb::ConnectParams Tdm::ConexaoBeforeConnect()
{
    return baseDoAno(nullptr);
}

fb::Database Tdm::AbreBaseDoAno()
{
    // Gives a database attached after the same checks as the module's connection, separate from
    // Conexao.
    return abertaPor(&baseDoAno);
}

QString Tdm::BaseDoAno()
{
    const ConfiguracaoQorn ini = iniDaInstalacao();
    // Only builds the path: nothing is checked, opened or shown.
    return parametros(RetornaCaminho(ini, QStringLiteral("B")) + QStringLiteral("QORN") + ini.ano + QStringLiteral(".FDB")).database;
}

namespace {

// The file of the previous year's database ("QORN2015.FDB").
QString arquivoAnterior(const ConfiguracaoQorn& ini)
{
    return QStringLiteral("QORN%1.FDB").arg(ini.anoNumerico() - 1);
}

// Where the previous year's database is reached.
fb::ConnectParams parametrosAnterior(const ConfiguracaoQorn& ini)
{
    return parametros(RetornaCaminho(ini, QStringLiteral("BA")) + arquivoAnterior(ini));
}

// The previous year's database, checked as the module connects to it: a warning when it does
// not open (reports go on without it). With `aberta`, it is left attached there, or the error
// of its attachment is thrown.
fb::ConnectParams baseAnterior(fb::Database* aberta)
{
    const ConfiguracaoQorn ini = iniDaInstalacao();
    const QString arquivo = arquivoAnterior(ini);
    // Folder code "DA" and false here, where the year's database passes true; a failure only
    // warns.
    if (const std::optional<FalhaConexao> falha = ProblemaConexao(arquivo, QStringLiteral("DA"), false, aberta)) {
        msg::warning(QStringLiteral("Atençao"),
                     app::MensagemFalhaAbertura(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns "
                                                               "relatórios ficarão incompletos sem essas informações!"),
                                                falha->local, falha->erro));
        // Without aberta, as when connecting, the parameters are still returned after the warning;
        // with aberta, the attachment error goes to the caller.
        if (aberta) throw falha->erro;
    }
    return parametrosAnterior(ini);
}

}  // namespace

fb::ConnectParams Tdm::ConexaoAntBeforeConnect()
{
    return baseAnterior(nullptr);
}

fb::Database Tdm::AbreBaseAnterior()
{
    return abertaPor(&baseAnterior);
}

QString Tdm::BaseAnterior()
{
    // Only builds the path: no check, message or connection.
    return parametrosAnterior(iniDaInstalacao()).database;
}

fb::ConnectParams Tdm::ConexaoPCASPBeforeConnect()
{
    const ConfiguracaoQorn ini = iniDaInstalacao();
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    // The file name is fixed, not tied to the year; any failure ends the program, as it does for
    // the year's database.
    if (const std::optional<FalhaConexao> falha = ProblemaConexao(arquivo, QStringLiteral("TD"))) {
        const QString inicio = app::ArquivoInexistente(falha->erro)
                                   ? QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo
                                         + QStringLiteral("!!! O Sistema será finalizado.")
                                   : QStringLiteral("Base de Dados do sistema ") + arquivo
                                         + QStringLiteral(" não pôde ser aberta !!! O Sistema será finalizado.");
        msg::error(kTituloErroBanco, app::MensagemFalhaAbertura(inicio, falha->local, falha->erro));
        throw app::FimDoPrograma(QStringLiteral("Base de Dados do sistema não encontrada: ") + arquivo);
    }
    // The path is built with folder code "TB", while the check above used "TD".
    return parametros(RetornaCaminho(ini, QStringLiteral("TB")) + arquivo);
}

std::uint64_t Tdm::executa(const QString& sql, const fb::Params& params)
{
    // The command runs and commits through the connection itself, with no transaction held by the
    // caller.
    return Conexao.executeCommitted(sql, params);
}

fb::Value Tdm::consultaValor(const QString& sql, const fb::Params& params)
{
    // A short read-committed, read-only transaction used for this one value and committed as soon
    // as it is read.
    fb::Transaction tr = Conexao.startTransaction({fb::Isolation::ReadCommitted, true, 0, true});
    fb::Value v = tr.queryValue(sql, params);
    tr.commit();
    return v;
}

void Tdm::reconecta()
{
    try {
        // detach throws when the server has dropped the connection; abandon then discards the
        // local handle so that ensureAttached can attach again.
        Conexao.detach();
    } catch (const fb::Error&) {
        Conexao.abandon();  // the server is gone: nothing left to close there
    }
    Conexao.ensureAttached();
}

bool Tdm::conectada() const
{
    return Conexao.isAttached();
}

// noexcept because the destructor calls it: any failure of detach, not only fb::Error, falls
// through to abandon.
void Tdm::encerra() noexcept
{
    try {
        Conexao.detach();
    } catch (...) {
        Conexao.abandon();
    }
}

fb::ConnectParams Tdm::parametrosBancoAno() const
{
    // When attached, the parameters in use; otherwise the path as ConexaoBeforeConnect builds it,
    // but without its checks or messages.
    if (Conexao.isAttached()) return Conexao.params();
    const ConfiguracaoQorn ini = iniDaInstalacao();
    return parametros(RetornaCaminho(ini, QStringLiteral("B")) + QStringLiteral("QORN") + ini.ano + QStringLiteral(".FDB"));
}
