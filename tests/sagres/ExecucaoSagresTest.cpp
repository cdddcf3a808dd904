// The generation run on a test installation, with probe writers in place of the court
// files: each check with its message, listing, question and whether it stops the run; the
// writers' order; the January stamps (kept only by a run that ends done); the diary lock
// (moved only after a run that wrote every file of its reference); file 46 refused without
// the plan of the client's state; a value that does not fit its field; the cancel.
#include "base/Configuracao.h"
#include "pcasp/PCASP.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Layout.h"
#include "sagres/Arquivos.h"
#include "sagres/ExecucaoSagres.h"
#include "tests/support/Arquivos.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <deque>

using namespace sagres;

namespace {

TestInstallOptions sementes()
{
    TestInstallOptions o;
    // The seed scripts are loaded into the working year in this order, registers before base data.
    // Every fixture install and every fresh install made by a case starts from the data the checks
    // below expect.
    o.yearSeeds << QStringLiteral("sagres-run-cadastros.sql") << QStringLiteral("sagres-run-base.sql");
    return o;
}

// Copies the two court code lists from the fixtures into this install's list folder, where the
// lists' check reads them. The case of a missing list removes one copy after this call, and the
// case of a damaged list overwrites it.
void copiaListas(const TestInstall& install)
{
    for (const char* nome : {"MIROV_ELEMENTODESP_2015.XML", "MIROV_FONTE_RECURSO_2015.XML"})
        QFile::copy(TestInstall::testsPath(QStringLiteral("fixtures/tabdef/") + QString::fromLatin1(nome)),
                    install.layout().tabdefDir() + QString::fromLatin1(nome));
}

// What the run shows, as the window would receive it.
class Observador : public ObservadorExecucao {
public:
    // Counts the files finished so far. Any line whose state is no longer "being filled" sets
    // prontos to its zero-based index plus one. For example, a finished line at index 2 gives
    // prontos = 3, which a cancelarApos of 3 then matches.
    void linhaStatus(int indice, const LinhaStatus& l) override
    {
        if (l.estado != EstadoArquivo::SendoPreenchido) prontos = indice + 1;
    }
    // Only the total is kept, so the tests can check how many files the reference has (44 for
    // February, 6 for reference 13).
    void progressoGeral(int feitos, int total) override { this->total = total; }
    // This is where the cancel is pressed. It happens once prontos reaches cancelarApos, so 0
    // cancels at the first call, before any file is done, and -1 never cancels. It also needs
    // execucao set, which Rodada does and the check cases leave null.
    void processaEventos() override
    {
        if (execucao && cancelarApos >= 0 && prontos >= cancelarApos) execucao->cancela();
    }
    void inicio() override { eventos << QStringLiteral("inicio"); }
    // Lays out each listing's report with its data as a side check, then records it as "name:rows"
    // (for example "problemas-encontrados:1") so a case can compare the whole list of listings.
    void listagem(const Listagem& l) override
    {
        // Every listing lays out with its data.
        EXPECT_GE(report::layout(l.layout, l.dados).pageCount(), 1) << l.nome.toStdString();
        listagens << QStringLiteral("%1:%2").arg(l.nome).arg(l.linhas());
    }
    void instrucoesContaCaixa() override { eventos << QStringLiteral("contaCaixa"); }
    // The outcome is recorded as its integer value, so tests compare against "fim N" built from
    // the same enum and can check that this event comes last.
    void fim(const ResultadoExecucao& r) override { eventos << QStringLiteral("fim %1").arg(int(r.desfecho)); }

    // This is the run that processaEventos cancels; a null value disables cancelling even when
    // cancelarApos is set.
    ExecucaoSagres* execucao = nullptr;
    // -1 disables the cancel; a value n cancels once the nth file is finished, and 0 cancels
    // before the first.
    int cancelarApos = -1;
    int prontos = 0;
    // Stays -1 until the run reports progress, so a run stopped by a check leaves it unchanged.
    int total = -1;
    // Events are kept in the order they arrive: "inicio", "contaCaixa", "fim N".
    QStringList eventos;
    QStringList listagens;
};

// Probe writers for every court file: one line each ("1" when the query has its row), the
// number of each file written kept in the order of the calls.
class Sondas {
public:
    // A probe is built only for numbers that have a writer name. Each probe writes one field N of
    // width 1 from the given query and logs its own number in chamados before running. The default
    // query yields one row; a query ending in WHERE 1 = 0 yields none.
    explicit Sondas(const char* consulta = "SELECT 1 AS N FROM RDB$DATABASE")
    {
        for (int n = 1; n <= 50; ++n) {
            // Numbers such as 9 and 10 have no writer name and get no probe, matching the
            // reference orders checked below.
            if (escritorDoArquivo(n).isEmpty()) continue;
            // The run prefixes this name with the unit, the reference and the year, giving for
            // example "123456022016Sonda1.txt" as checked in the tests below.
            Arquivo a(n, QStringLiteral("Sonda%1.txt").arg(n), QStringLiteral("%1. SONDA").arg(n), n, QStringLiteral("SONDA"), 1);
            const QString sql = QString::fromLatin1(consulta);
            // The SQL is captured by value so the lambda stays valid after the constructor's
            // locals are gone.
            a.consulta = [sql](ContextoGeracao&) { return Sql(sql); };
            // Captures this, so the Sondas object must stay where it was built (as a member of
            // Rodada) for as long as the run can call the probes.
            a.antes = [this, n](Execucao&) { chamados << n; };
            // The field is one position wide, so a value of "12" does not fit; the last engine
            // test relies on this to log an error for file 3.
            a.campos = {{QStringLiteral("N"), 1, [](const Registro& r) { return r["N"]; }}};
            // A deque keeps references to its existing elements valid on push_back. The pointers
            // handed out by escritores() and the references from arquivo() depend on that.
            m_arquivos.push_back(a);
        }
    }
    // Gives the run a lookup from file number to probe: a pointer into m_arquivos, or nullptr for
    // a number without a probe. It captures this, so Sondas must outlive the run's use of it.
    ExecucaoSagres::Escritores escritores()
    {
        return [this](int n) -> const Arquivo* {
            for (const Arquivo& a : m_arquivos)
                if (a.numero == n) return &a;
            return nullptr;
        };
    }
    // Returns a mutable probe so a test can replace its query, its hook, its checks or the whole
    // writer before the run. A number without a probe throws std::out_of_range.
    Arquivo& arquivo(int n)
    {
        for (Arquivo& a : m_arquivos)
            if (a.numero == n) return a;
        throw std::out_of_range("sonda");
    }

    // The file numbers in the order the run called their probes, compared with ordemDaReferencia
    // or with an explicit list.
    QList<int> chamados;

private:
    std::deque<Arquivo> m_arquivos;
};

// A run with probe writers, its boxes recorded and its events observed.
struct Rodada {
    // Members are built in declaration order: sondas and obs exist before run receives &obs, and
    // they are destroyed after run. The optional query is passed to every probe.
    explicit Rodada(fb::Database& db, const char* consulta = "SELECT 1 AS N FROM RDB$DATABASE") : sondas(consulta), run(db, &obs)
    {
        // Lets the observer cancel this very run from processaEventos.
        obs.execucao = &run;
        // Without this call the run would use the program's own writers instead of the probes.
        run.defineEscritores(sondas.escritores());
    }
    Sondas sondas;
    msg::RecordingSink sink;
    Observador obs;
    ExecucaoSagres run;
};

class ExecucaoSagresDb : public ::testing::Test {
protected:
    // Each test gets its own installation, seeded by sementes(), so a test's SQL does not reach
    // the next one.
    ExecucaoSagresDb() : install(sementes()) {}

    // Points the settings at this install, puts the court lists in place, creates the output
    // folder and attaches the connection the runs use.
    void SetUp() override
    {
        DefineLocalINI(install.iniPath());
        copiaListas(install);
        pasta = install.root() + QStringLiteral("/SAGRES/");
        QDir().mkpath(pasta);
        db.attach(install.yearParams());
    }
    // Clears the settings path so no later test reads this install's settings.
    void TearDown() override { DefineLocalINI(QString()); }

    // Builds a valid request for entity 1 and unit 123456, in February unless a month is given.
    // The folder ends with a separator, and the error log sits at the install root, where tests
    // look for LOG_ERROS.XML.
    PedidoExecucao pedido(const char* mes = "02") const
    {
        PedidoExecucao p;
        p.referencia = QString::fromLatin1(mes);
        p.empresa = QStringLiteral("1");
        p.unidade = QStringLiteral("123456");
        p.pasta = pasta;
        p.logErros = install.root() + QStringLiteral("/LOG_ERROS.XML");
        return p;
    }

    // Opens its own connection and transaction on each call, so it reads what the run has
    // committed, independent of the db connection the run holds.
    fb::Value valor(const QString& sql)
    {
        fb::Database d(install.yearParams());
        fb::Transaction tr = d.startTransaction();
        return tr.queryValue(sql);
    }

    QStringList textos(const msg::RecordingSink& s) const
    {
        QStringList t;
        for (const msg::Message& m : s.shown) t << m.text;
        return t;
    }

    TestInstall install;
    QString pasta;
    fb::Database db;
};

// Records every box and answers the questions (the boxes with a name) from the queue; a
// plain box is answered with its default button.
class Perguntas : public msg::RecordingSink {
public:
    ModalResult show(const msg::Message& m) override
    {
        // Only boxes with an id go to the recording base, which draws on the queued answers. Plain
        // boxes are recorded here and given their default button, so they never use up an answer
        // meant for a question.
        if (!m.id.isEmpty()) return RecordingSink::show(m);
        shown.append(m);
        return msg::defaultAnswer(m);
    }
};

// Checks the texts pairwise: the counts must match and each text must begin with its expected
// start. For example, "Foram encontrados alguns pagamentos sem especificação do empenho!" matches
// the start "Foram encontrados alguns pagamentos sem especificação". Two empty lists match.
bool comeca(const QStringList& textos, const QStringList& inicios)
{
    if (textos.size() != inicios.size()) return false;
    for (qsizetype i = 0; i < textos.size(); ++i)
        if (!textos.at(i).startsWith(inicios.at(i))) return false;
    return true;
}

}  // namespace

// ---- the checks

TEST_F(ExecucaoSagresDb, EachCheckWithItsMessageListingQuestionAndStop)
{
    // A case breaks the base data one way (SQL on the working year), answers the questions
    // in order and expects the messages shown (their first words), the listing printed and
    // the step that stops the run (0: it goes on to the files; no writer is built here, so
    // it ends with "Nenhum Arquivo...").
    struct Caso {
        const char* nome;
        const char* sql;
        std::function<void(PedidoExecucao&)> muda;
        QList<ModalResult> respostas;
        // This is the step number the result's stop reports; 0 means no check stopped the run.
        int passo;
        // This is the input field the stop points at, or Nenhum when no field applies.
        CampoFoco foco;
        QStringList mensagens;
        QStringList listagens;
        // An empty string means the case does not check the question's id and buttons.
        const char* pergunta = "";  // the name the first question carries
    };
    // With every writer returning nullptr, a run that passes all checks ends with this message, so
    // it closes the expected messages of every "go on" case.
    const QString nada = QStringLiteral("Nenhum Arquivo para Ser Exportado!");
    // The data shared by both "restos of a unit that no longer exists" cases; the stop case
    // answers Yes and the go-on case answers No.
    const char* restosDeOutraUnidade =
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '02001', 'S', '32110101');"
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT, ANO_RESTO) VALUES (200, 20, 5, '2014-05-02', 300, '09001', '2014');"
        "INSERT INTO FX_CALCULA_APAGAR (ARG_DATA, FICHA, PKEMP, CODIF, VADEM) VALUES ('2016-01-01', 20, 200, 1, 300);";
    // An order dated in the month with no split row, which raises the split question.
    const char* pagamentoSemRateio =
        "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 3, 1, '2016-02-10', 'S');";
    // A split of another entity's commitment that differs from what was paid: every entity counts.
    const char* rateioDiferente =
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, CONTA, CHEQN, ITEM)"
        " VALUES (1, 300, 77, 1, 10, 2, '2016-02-10', 100, '12345-6', '1', '1');"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (300, 1, 90, '2016-02-10');";
    // One commitment of 500 paid by order 10 through two split rows of 250, each from its own
    // account and cheque, with a journal entry on the commitment's date.
    const char* variosCheques =
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (30, 1, '02001', 'N', '52211');"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '000', 'ORDINARIO');"
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO)"
        " VALUES (300, 30, 77, 1, '2016-02-05', 500, '001', '000');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, CONTA, CHEQN, ITEM)"
        " VALUES (1, 300, 77, 1, 10, 1, '2016-02-10', 250, '12345-6', '1', '1');"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, CONTA, CHEQN, ITEM)"
        " VALUES (2, 300, 77, 1, 10, 1, '2016-02-10', 250, '22222-2', '2', '1');"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (300, 1, 500, '2016-02-10');"
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '522920101', '2016-02-05', 5, 500, 0);";
    // Adds a second officer for unit '02001' from 1 February, on top of the seeded one, together
    // with a commitment in the month; the message lists [02001].
    const char* doisOrdenadores =
        "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 1, '02001', '2016-02-01');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (30, 1, '02001', 'N', '52211');"
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (300, 30, 77, '2016-02-05', 500);";
    // A restos commitment of 2015 whose commitment date, 2016-01-15, falls in the current year.
    const char* restosNoAno =
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (20, 1, '02001', 'S', '32110101');"
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, ANO_RESTO) VALUES (200, 20, 5, '2016-01-15', 300, '2015');";
    // One more bank account; the listing counts 2 rows, the new one and the one it is duplicated
    // against.
    const char* contaDuplicada =
        "INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, EMPRESA, BALCO, BALCO_TCE, CLASSPI)"
        " VALUES ('0012345-6', '0012345-6', '237', '0100-1', 'FPM BRADESCO', 1, '311104', '111111900000000000000', '1');";

    // Each case describes one check: the data it breaks, how the request is changed, the answers,
    // and the expected step, field, messages and listings. Stop and go-on variants of one check
    // share their data and differ only in the answer.
    const Caso casos[] = {
        // ---- what the user typed
        {"no reference", "", [](PedidoExecucao& p) { p.referencia.clear(); }, {}, 2, CampoFoco::Referencia,
         {"Escolha o Mês de Referência !"}, {}},
        {"year of two digits", "UPDATE CADCLI SET MEXER = '16';", {}, {}, 3, CampoFoco::Nenhum, {"O Exercício (16) não é Válido!"}, {}},
        {"no entity", "", [](PedidoExecucao& p) { p.empresa = QStringLiteral("  "); }, {}, 4, CampoFoco::Empresa,
         {"Entidade Contábil, Não Pode Ficar Vázio!"}, {}},
        {"separator", "", [](PedidoExecucao& p) { p.referencia = QStringLiteral("=="); }, {}, 5, CampoFoco::Referencia,
         {"Selecione uma Referência Válida!"}, {}},
        {"entity that is no number", "", [](PedidoExecucao& p) { p.empresa = QStringLiteral("1 OR 1=1"); }, {}, 4,
         CampoFoco::Empresa, {"Entidade Contábil Inválida: \"1 OR 1=1\"!"}, {}},
        {"unknown entity", "", [](PedidoExecucao& p) { p.empresa = QStringLiteral("99"); }, {}, 4, CampoFoco::Empresa,
         {"Entidade Contábil 99 Não Encontrada!"}, {}},
        {"annual reference of the chamber", "",
         [](PedidoExecucao& p) {
             // Entity 2 with its own unit code, so the run reaches the annual-reference rule
             // instead of failing the unit check.
             p.referencia = QStringLiteral("13");
             p.empresa = QStringLiteral("2");
             p.unidade = QStringLiteral("123457");
         },
         {}, 6, CampoFoco::Empresa, {"A competência 13 (Final Anual) deverá ser enviada apenas pelas prefeituras"}, {}},
        {"annual reference without the closing entries", "", [](PedidoExecucao& p) { p.referencia = QStringLiteral("13"); }, {},
         7, CampoFoco::Nenhum, {"Efetue a Finalização do Diário antes de efetuar o envio da Referência 13"}, {}},
        {"folder that does not exist, named", "", [](PedidoExecucao& p) { p.pasta += QStringLiteral("NAO/"); }, {}, 8, CampoFoco::Pasta,
         {"Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!\r\r/"}, {}},
        {"unit code not a number", "", [](PedidoExecucao& p) { p.unidade = QStringLiteral("123'456"); }, {}, 8,
         CampoFoco::Unidade, {"Código da Unidade Gestora Inválido: \"123'456\"!"}, {}},
        {"unit code of another entity", "", [](PedidoExecucao& p) { p.unidade = QStringLiteral("123457"); }, {}, 8,
         CampoFoco::Unidade, {"O Código da Unidade Gestora informado (123457) não é o da Entidade Contábil 1 (123456)!"}, {}},
        {"unit code of no entity", "", [](PedidoExecucao& p) { p.unidade = QStringLiteral("999999"); }, {}, 8,
         CampoFoco::Unidade, {"O Código da Unidade Gestora informado (999999) não é o da Entidade Contábil 1 (123456)!"}, {}},
        // An entity that shares the unit code of a city hall or a pension fund is sent with it.
        {"a fund with the city hall's unit code",
         "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, TRAVADIARIO) VALUES (4, 'FUNDO', 4, 123456, '2016-01-31');",
         [](PedidoExecucao& p) { p.empresa = QStringLiteral("4"); }, {}, 8, CampoFoco::Empresa,
         {"A Entidade Contábil 4 usa o Código da Unidade Gestora 123456, que é o da Entidade Contábil 1 - PREFEITURA "
          "MUNICIPAL DE TESTE.\r\rOs dados da Entidade 4 são enviados junto com os da Entidade 1: gere os arquivos pela "
          "Entidade Contábil 1."},
         {}},
        {"a chamber with the pension fund's unit code",
         "UPDATE TABEMPRESA SET CODAUDESP = 123458, TRAVADIARIO = '2016-01-31' WHERE EMPRESA = 2;",
         [](PedidoExecucao& p) {
             // Entity 2 after its code was moved to 123458, which the message says belongs to
             // entity 3.
             p.empresa = QStringLiteral("2");
             p.unidade = QStringLiteral("123458");
         },
         {}, 8, CampoFoco::Empresa, {"A Entidade Contábil 2 usa o Código da Unidade Gestora 123458, que é o da Entidade Contábil 3 - FUNDO DE PREVIDÊNCIA"},
         {}},
        // A city hall and a pension fund of one unit code each gather the code's entities:
        // either one's run goes on.
        {"a city hall sharing its unit code with a pension fund", "UPDATE TABEMPRESA SET CODAUDESP = 123456 WHERE EMPRESA = 3;",
         {}, {}, 0, CampoFoco::Nenhum, {nada}, {}},
        {"a pension fund sharing the city hall's unit code", "UPDATE TABEMPRESA SET CODAUDESP = 123456 WHERE EMPRESA = 3;",
         [](PedidoExecucao& p) {
             // Entity 3 sent under the unit code it now shares with entity 1, and this run goes
             // on.
             p.empresa = QStringLiteral("3");
             p.unidade = QStringLiteral("123456");
         },
         {}, 0, CampoFoco::Nenhum, {nada}, {}},
        // ---- the court's code lists (the files are removed or spoilt below, by name)
        {"resource-source list missing", "", {}, {}, 10, CampoFoco::Nenhum, {"Arquivo XML não encontrado, faça o Download"}, {}},
        {"resource-source list not a data packet", "", {}, {}, 10, CampoFoco::Nenhum, {"O arquivo"}, {}},
        // ---- registers and ledger
        {"restos of a unit that no longer exists: stop", restosDeOutraUnidade, {}, {ModalResult::Yes}, 11, CampoFoco::Nenhum,
         {"Foi Encontrado Problemas nas Undiades Orçamentárias", "Foi Encontrado Problemas nos Códigos de Unidades"},
         {"problemas-encontrados:1"}, "unidades-restos"},
        {"restos of a unit that no longer exists: go on", restosDeOutraUnidade, {}, {ModalResult::No}, 0, CampoFoco::Nenhum,
         {"Foi Encontrado Problemas nas Undiades Orçamentárias", "Foi Encontrado Problemas nos Códigos de Unidades", nada},
         {"problemas-encontrados:1"}},
        {"no political agent",
         "DELETE FROM QUELT_GESTOR; DELETE FROM QUELT_ORDENADOR; DELETE FROM QUELT_AGENTEPOLITICO;", {}, {}, 12,
         CampoFoco::Nenhum, {"Não foi Encontrado Nenhum Agente Político Cadastro"}, {}},
        {"no manager", "DELETE FROM QUELT_GESTOR;", {}, {}, 12, CampoFoco::Nenhum, {"Não foi Encontrado Nenhum Gestor Cadastro"}, {}},
        {"revenue table out of date", "DELETE FROM RECTAB;", {}, {}, 13, CampoFoco::Nenhum,
         {"A tabela da Receita Está DESATUALIZADA!"}, {}},
        {"payment without split: \"Vou efetuar!\"", pagamentoSemRateio, {}, {ModalResult::Yes}, 14, CampoFoco::Nenhum,
         {"Foram encontrados alguns pagamentos sem especificação do empenho!"}, {}, "rateio-pendente"},
        {"payment without split: \"Já efetuei!\" stops too", pagamentoSemRateio, {}, {ModalResult::No}, 14, CampoFoco::Nenhum,
         {"Foram encontrados alguns pagamentos sem especificação",
          "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE PAGAMENTO N.3 ENTIDADE:1!"},
         {}},
        {"payment without split: dialog closed", pagamentoSemRateio, {}, {ModalResult::Cancel}, 0, CampoFoco::Nenhum,
         {"Foram encontrados alguns pagamentos sem especificação", nada}, {}},
        // An order with its split, paid in two sub-entries that add up to the split.
        {"payment split as paid",
         "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 3, 1, '2016-02-10', 'S');"
         "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, ORDPG, EMPRESA, DTLAN, VALOR, CONTA, CHEQN, ITEM)"
         " VALUES (1, 300, 77, 1, 10, 1, '2016-02-10', 100, '12345-6', '1', '1');"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (300, 1, 60, '2016-02-10');"
         "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG) VALUES (300, 2, 40, '2016-02-11');",
         {}, {}, 0, CampoFoco::Nenhum, {nada}, {}},
        {"split that differs from the payment: \"Vou efetuar!\"", rateioDiferente, {}, {ModalResult::Yes}, 15, CampoFoco::Nenhum,
         {"Foram encontrados alguns Empenhos com problemas no rateio de pagamento!"}, {}, "rateio-diferente"},
        {"split that differs from the payment: \"Já efetuei!\" goes on", rateioDiferente, {}, {ModalResult::No}, 0,
         CampoFoco::Nenhum,
         {"Foram encontrados alguns Empenhos com problemas",
          "Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. 77!", nada},
         {}},
        {"entity without type", "UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 1;", {}, {}, 16, CampoFoco::Empresa,
         {"Tipo da Entidade Não Definido!"}, {}},
        {"order paid with two cheques: stop", variosCheques, {}, {ModalResult::Yes}, 18, CampoFoco::Nenhum,
         {"Reveja os pagamentos efetuado com vários cheque", "Deseja interromper a exportação dos Arquivos ?"},
         {"varios-cheques:1"}, "varios-cheques"},
        {"order paid with two cheques: go on", variosCheques, {}, {ModalResult::No}, 0, CampoFoco::Nenhum,
         {"Reveja os pagamentos efetuado com vários cheque", "Deseja interromper a exportação dos Arquivos ?", nada},
         {"varios-cheques:1"}},
        {"no monthly entries: stop", "DELETE FROM CONDIA_TCE WHERE IE < 5;", {}, {ModalResult::No}, 19, CampoFoco::Nenhum,
         {"Não Encontrados os lançamentos iniciais/mensais do Diário"}, {}, "sem-lancamentos"},
        {"no monthly entries: go on", "DELETE FROM CONDIA_TCE WHERE IE < 5;", {}, {ModalResult::Yes}, 0, CampoFoco::Nenhum,
         {"Não Encontrados os lançamentos iniciais/mensais do Diário", nada}, {}},
        {"journal behind the period: stop",
         "UPDATE CONDIA_TCE SET IE = 2 WHERE DATAE = '2016-02-01'; DELETE FROM CONDIA_TCE WHERE DATAE = '2016-02-29';", {},
         {ModalResult::No}, 20, CampoFoco::Nenhum, {"A data final informada para geração dos arquivos é maior"}, {},
         "diario-desatualizado"},
        {"journal behind the period: go on",
         "UPDATE CONDIA_TCE SET IE = 2 WHERE DATAE = '2016-02-01'; DELETE FROM CONDIA_TCE WHERE DATAE = '2016-02-29';", {},
         {ModalResult::Yes}, 0, CampoFoco::Nenhum, {"A data final informada para geração dos arquivos é maior", nada}, {}},
        // The years count: December of the year before is behind January.
        {"journal of the year before behind January",
         "DELETE FROM CONDIA_TCE WHERE IE > 3; INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI)"
         " VALUES (1, '111110100', '2015-12-31', 5, 1, 0);",
         [](PedidoExecucao& p) { p.referencia = QStringLiteral("01"); }, {ModalResult::No}, 20, CampoFoco::Nenhum,
         {"A data final informada para geração dos arquivos é maior"}, {}},
        {"an entity without court code", "UPDATE TABEMPRESA SET CODAUDESP = 0 WHERE EMPRESA = 3;", {}, {}, 21, CampoFoco::Nenhum,
         {"Existem Entidades sem o Relacionamento com os Códigos do SAGRES"}, {}},
        {"officer of the month without unit",
         "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 1, '', '2016-02-01');", {}, {}, 22,
         CampoFoco::Nenhum, {"Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!"}, {}},
        {"two officers for one unit", doisOrdenadores, {}, {}, 23, CampoFoco::Nenhum,
         {"Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\n\r\n[02001] \r\n\r\nCorrija"}, {}},
        {"restos dated in the year: stop", restosNoAno, {}, {ModalResult::Yes}, 24, CampoFoco::Nenhum,
         {"Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!", "Foi Encontrado Problemas nos Restos à Pagar!"},
         {"restos-no-exercicio:1"}, "restos-no-exercicio"},
        {"restos dated in the year: go on", restosNoAno, {}, {ModalResult::No}, 0, CampoFoco::Nenhum,
         {"Existem Restos à Pagar com Data do Empenho", "Foi Encontrado Problemas nos Restos à Pagar!", nada},
         {"restos-no-exercicio:1"}},
        {"revenue of the month not in the journal: a warning only",
         "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (40, 1, 'N');"
         "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (40, '2016-02-10', 1234.56);"
         "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621200000', '2016-02-10', 5, 0, 1234.50);",
         {}, {}, 0, CampoFoco::Nenhum,
         {"Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue novamente no diário razão "
          "os lançamentos de rotina do periodo! \r\r----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r"
          "MÓDULO CONTAS           = 1.234,56\rMÓDULO DIÁRIO-PCASP = 1.234,50\r",
          nada},
         {}},
        {"no trial balance of the month",
         "DELETE FROM CONPLA_TCE_MES WHERE MES = '02';"
         "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'FUNDO', 4, 123456);"
         "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (4, '111110100', '2016-02-10', 5, 1, 0);",
         {}, {}, 26, CampoFoco::Nenhum, {"Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(1, 4)\r\r"}, {}},
        {"two accounts under one court number: stop", contaDuplicada, {}, {ModalResult::Yes}, 27, CampoFoco::Nenhum,
         {"Foram encontrado contas bancárias em duplicidade", "Deseja interromper a exportação dos Arquivos ?"},
         {"contas-duplicadas:2"}, "contas-duplicadas"},
        {"two accounts under one court number: go on", contaDuplicada, {}, {ModalResult::No}, 0, CampoFoco::Nenhum,
         {"Foram encontrado contas bancárias em duplicidade", "Deseja interromper a exportação dos Arquivos ?", nada},
         {"contas-duplicadas:2"}},
    };

    // Each case builds a fresh install, so one case's SQL, a removed list or a written settings
    // file cannot affect the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestInstall inst(sementes());
        // The settings are redirected to the case's install; the fixture's own path is restored
        // after the loop.
        DefineLocalINI(inst.iniPath());
        copiaListas(inst);
        const QString fontes = inst.layout().tabdefDir() + QStringLiteral("MIROV_FONTE_RECURSO_2015.XML");
        // The two list cases are recognised by their names, so renaming either case would silently
        // drop its setup.
        if (QString::fromUtf8(c.nome) == u"resource-source list missing") QFile::remove(fontes);
        if (QString::fromUtf8(c.nome) == u"resource-source list not a data packet") {
            QFile f(fontes);
            // Truncating and writing plain text leaves a list file that exists but is not a data
            // packet.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("isto não é XML");
        }
        // Cases with an empty SQL string keep the seeded data unchanged.
        if (*c.sql) inst.execYear(QString::fromUtf8(c.sql));
        const QString saida = inst.root() + QStringLiteral("/SAGRES/");
        QDir().mkpath(saida);

        // The same request that pedido() builds, but aimed at this case's install and folder.
        PedidoExecucao p;
        p.referencia = QStringLiteral("02");
        p.empresa = QStringLiteral("1");
        p.unidade = QStringLiteral("123456");
        p.pasta = saida;
        p.logErros = inst.root() + QStringLiteral("/LOG_ERROS.XML");
        // Cases without a change leave the request valid, so only their SQL can make a check fail.
        if (c.muda) c.muda(p);

        fb::Database d(inst.yearParams());
        Perguntas sink;
        // The answers are consumed in the order the questions are asked.
        sink.answers = c.respostas;
        Observador obs;
        // obs.execucao is never set here, so processaEventos never cancels.
        ExecucaoSagres run(d, &obs);
        // No file has a writer, so a run that passes every check has nothing to export.
        run.defineEscritores([](int) -> const Arquivo* { return nullptr; });
        const ResultadoExecucao r = run.executa(p);

        EXPECT_EQ(r.parada.passo, c.passo);
        EXPECT_EQ(r.parada.foco, c.foco);
        // No file is written here: a run that goes on ends done, with nothing to export.
        EXPECT_EQ(r.desfecho, c.passo ? Desfecho::Interrompida : Desfecho::Concluida);
        QStringList shown;
        for (const msg::Message& m : sink.shown) shown << m.text;
        // The actual texts are printed joined by " | " when they do not match.
        EXPECT_TRUE(comeca(shown, c.mensagens)) << shown.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(obs.listagens, c.listagens);
        if (*c.pergunta) {
            // The first box with an id is the question, since plain boxes carry no id.
            const auto pergunta = std::find_if(sink.shown.begin(), sink.shown.end(), [](const msg::Message& m) { return !m.id.isEmpty(); });
            ASSERT_NE(pergunta, sink.shown.end());
            EXPECT_EQ(pergunta->id, QString::fromLatin1(c.pergunta));
            EXPECT_EQ(pergunta->buttons, msg::Buttons::YesNo);
        }
        // Each queued answer must have been used, so a case that lists more answers than questions
        // asked fails here.
        EXPECT_TRUE(sink.answers.isEmpty()) << "questions not asked";
        // The end event must come last, even for a run stopped by a check.
        EXPECT_EQ(obs.eventos.last(), QStringLiteral("fim %1").arg(int(r.desfecho)));

        if (c.passo) {
            // A stop writes nothing: no court class, no lock, no error log.
            fb::Transaction tr = d.startTransaction();
            // The seed leaves two bank accounts without a court class. A stopped run must leave
            // them that way, whereas a completed run fills them (see the February test).
            EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CLASSPI IS NULL")).toInt(), 2);
            // Every lock must still be either empty or 31 January 2016.
            EXPECT_EQ(tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS DISTINCT FROM "
                                                   "DATE '2016-01-31' AND TRAVADIARIO IS NOT NULL")).toInt(),
                      0);
            EXPECT_FALSE(QFile::exists(p.logErros));
            // A stopped run never signals its start, since that only comes once the files are
            // about to be written.
            EXPECT_FALSE(obs.eventos.contains(QStringLiteral("inicio")));
        }
        // Both cases that fail step 8 on the entity field are refused before the folder and unit
        // are stored in the settings file.
        if (c.passo == 8 && c.foco == CampoFoco::Empresa) {
            // Refused before the settings file keeps the folder.
            EXPECT_FALSE(QFile::exists(RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini")));
        }
    }
    // Restores the fixture's settings path, which the loop redirected to each case's install.
    DefineLocalINI(install.iniPath());
}

// The ledger's figures are read once for the checks, and again after a question that lets
// the run go on: what the user mended in the journal meanwhile counts.
TEST_F(ExecucaoSagresDb, TheLedgerMendedWhileAQuestionIsOpenCounts)
{
    // Removing the initial and monthly journal entries triggers the "sem-lancamentos" question.
    // The receipt of 1234.56 against a journal credit of 1234.50 triggers the revenue warning that
    // follows it.
    install.execYear(QStringLiteral(
        "DELETE FROM CONDIA_TCE WHERE IE < 5;"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (40, 1, 'N');"
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (40, '2016-02-10', 1234.56);"
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '621200000', '2016-02-10', 5, 0, 1234.50);"));
    // The unmended pass must run first. The second pass writes the mend into the shared install,
    // and that mend persists.
    for (const bool mendado : {false, true}) {
        SCOPED_TRACE(mendado);
        Perguntas sink;
        // Yes lets the run go on past the question about the monthly entries.
        sink.answers = {ModalResult::Yes};
        // While the question about the monthly entries is open, the revenue entry is mended.
        sink.onShow = [&](const msg::Message& m) {
            // The journal is mended through the install, inside the open question, only in the
            // second pass. Once the credit reaches 1234.56, the revenue warning disappears.
            if (mendado && m.id == u"sem-lancamentos")
                install.execYear(QStringLiteral("UPDATE CONDIA_TCE SET CREDI = 1234.56 WHERE BALCO = '621200000';"));
        };
        // No observer and no sink handed in: the boxes reach the Perguntas made above.
        ExecucaoSagres run(db);
        run.defineEscritores([](int) -> const Arquivo* { return nullptr; });
        const ResultadoExecucao r = run.executa(pedido());
        EXPECT_EQ(r.parada.passo, 0);
        QStringList esperado{QStringLiteral("Não Encontrados os lançamentos iniciais/mensais do Diário")};
        // The warning is expected only while the journal still shows 1234.50.
        if (!mendado) esperado << QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas");
        esperado << QStringLiteral("Nenhum Arquivo para Ser Exportado!");
        EXPECT_TRUE(comeca(textos(sink), esperado)) << textos(sink).join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(ExecucaoSagresDb, TheSplitDialogHasItsOwnButtons)
{
    // An order with no split row makes the split question the first box this run shows.
    install.execYear(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, DTPAG, COMP) VALUES (10, 3, 1, '2016-02-10', 'S');"));
    msg::RecordingSink sink;
    ExecucaoSagres run(db);
    // The outcome is not checked; only the first box's layout matters.
    run.executa(pedido());
    ASSERT_FALSE(sink.shown.isEmpty());
    const msg::Message& m = sink.shown.first();
    EXPECT_EQ(m.title, QStringLiteral("DIARIO TCE"));
    EXPECT_EQ(m.icon, msg::Icon::Information);
    // Yes carries "Vou efetuar!" and No carries "Já efetuei!". The check cases answer with these
    // results: for a payment without a split, both of them stop the run.
    EXPECT_EQ(m.captions, (QList<QPair<ModalResult, QString>>{{ModalResult::Yes, QStringLiteral("&Vou efetuar!")},
                                                              {ModalResult::No, QStringLiteral("&Já efetuei!")}}));
}

TEST_F(ExecucaoSagresDb, KeepsTheFolderAndUnitInTheSettingsFile)
{
    const QString ini = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("MIROVPARAM.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A settings file already holds a foreign section and a foreign key inside MIROV_2014;
        // both must survive when the run writes its own keys.
        f.write("[RELACOES]\r\nPASTA=C:\\RELACOES\\\r\n[MIROV_2014]\r\nPNLERRO=60\r\n");
    }
    msg::RecordingSink sink;
    ExecucaoSagres run(db);
    run.defineEscritores([](int) -> const Arquivo* { return nullptr; });
    // Kept also when a later check stops the run.
    install.execYear(QStringLiteral("DELETE FROM RECTAB;"));
    EXPECT_EQ(run.executa(pedido()).parada.passo, 13);
    const IniFile f(ini);
    // The folder is stored exactly as typed, with its final separator.
    EXPECT_EQ(f.value(QStringLiteral("MIROV_2014"), QStringLiteral("CAMINHO")), pasta);
    EXPECT_EQ(f.value(QStringLiteral("MIROV_2014"), QStringLiteral("UNIDADE")), QStringLiteral("123456"));
    // The key written beforehand stays next to the run's keys.
    EXPECT_EQ(f.value(QStringLiteral("MIROV_2014"), QStringLiteral("PNLERRO")), QStringLiteral("60"));
    EXPECT_EQ(f.value(QStringLiteral("RELACOES"), QStringLiteral("PASTA")), QStringLiteral("C:\\RELACOES\\"));
}

// ---- the files

TEST(OrdemDosArquivos, EveryCourtFileByNumberAndWriter)
{
    // The 44 writers of a monthly reference, in the order the run writes them.
    const QStringList nomes = {
        "Orcamento", "UnidadeOrcamentaria", "Programas", "Acao", "Dotacao", "ElencoContas", "CadastroContas",
        "RelacionamentoReceitaOrcamentaria", "PrevisaoReceita", "AtualizacaoOrcamentaria", "NormaAtualizacao", "Empenhos",
        "EmpenhoEstorno", "EmpenhoReforco", "Liquidacao", "Pagamentos", "ItemPagamento", "Retencao", "ReceitaOrcamentaria",
        "ReceitaExtra", "DespesaExtra", "RestosInscritos", "EstornoRestos", "PagamentosRestos", "ItemPagamentosRestos",
        "RetencaoRestos", "ConciliacaoBancaria", "SaldoInicial", "SaldoMensal", "Fornecedores", "PagamentoEstorno",
        "LiquidacaoEstorno", "PagamentoRestoEstorno", "AgentePolitico", "Ordenador", "Gestor", "TecnicoResponsavel",
        "TransferenciaRecebida", "TransferenciaConcedida", "RelacionamentoFonteRecurso", "LiquidacaoRestos",
        "LiquidacaoRestosEstorno", "SaldosContasContabeis", "SaldosContasCorrentes"};
    QStringList mes;
    // Maps each number of February's order to its writer name.
    for (int n : ordemDaReferencia(QStringLiteral("02"))) mes << escritorDoArquivo(n);
    EXPECT_EQ(mes, nomes);
    // Positions 6 to 9 show that the order jumps from 8 to 11.
    EXPECT_EQ(ordemDaReferencia(QStringLiteral("02")).mid(6, 4), (QList<int>{7, 8, 11, 12}));  // no files 9 and 10

    QStringList anual;
    // The annual reference writes only files 45 to 50, listed here by number and writer.
    for (int n : ordemDaReferencia(QStringLiteral("13"))) anual << QStringLiteral("%1 %2").arg(n).arg(escritorDoArquivo(n));
    EXPECT_EQ(anual, (QStringList{"45 SaldosContasContabeis", "46 SaldosContasCorrentes", "47 RemuneracaoAgentesEletivos",
                                  "48 ContribuicaoPrevidenciaria", "49 DividaFundadaOperacaoCredito",
                                  "50 DividaFundadaOutraOperacaoCredito"}));
    // Numbers outside 1 to 50, and the numbers 9 and 10, have no writer.
    for (int n : {0, 9, 10, 51}) EXPECT_TRUE(escritorDoArquivo(n).isEmpty()) << n;
}

TEST_F(ExecucaoSagresDb, WritesEveryBuiltFileInTheOrderOfTheReference)
{
    // February with every file built.
    Rodada t(db);
    // Every probe is built and returns one row, so February must end done.
    ASSERT_EQ(t.run.executa(pedido("02")).desfecho, Desfecho::Concluida);
    EXPECT_EQ(t.sondas.chamados, ordemDaReferencia(QStringLiteral("02")));
    // The observer's total and the status lines both count the 44 files of February.
    EXPECT_EQ(t.obs.total, 44);
    EXPECT_EQ(t.run.status().size(), 44);
    // The written name is the unit 123456, the reference 02 and the year 2016, followed by the
    // probe's name.
    EXPECT_EQ(t.run.status().first().arquivo, QStringLiteral("123456022016Sonda1.txt"));
    // File 46 is a probe here, so it is written without any plan being involved.
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("123456022016Sonda46.txt")));

    // The annual reference: the closing entries, December's journal and trial balance.
    install.execYear(QStringLiteral(
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110100', '2016-12-31', 33, 1, 0);"
        "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110100', '2016-12-31', 4, 1, 0);"
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO) VALUES ('12', 1, '111110100');"));
    // The same Rodada is reused, so the earlier calls are cleared before the annual run.
    t.sondas.chamados.clear();
    ASSERT_EQ(t.run.executa(pedido("13")).desfecho, Desfecho::Concluida);
    // Only 45 to 50 are called, in that order.
    EXPECT_EQ(t.sondas.chamados, (QList<int>{45, 46, 47, 48, 49, 50}));
    EXPECT_EQ(t.obs.total, 6);
    // The reference in the name is now 13.
    EXPECT_EQ(t.run.status().first().arquivo, QStringLiteral("123456132016Sonda45.txt"));

    // Files not built yet are left out; the rest keep their order.
    EXPECT_EQ(t.run.arquivosDaReferencia(QStringLiteral("02"), {5, 46, 1}).size(), 3);
    // A run without defineEscritores uses the program's own writers.
    ExecucaoSagres programa(db);
    QList<int> construidos;
    for (const Arquivo* a : programa.arquivosDaReferencia(QStringLiteral("02"))) construidos << a->numero;
    // Only the first five are checked: files 1 to 5 in that order.
    EXPECT_EQ(construidos.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(ExecucaoSagresDb, AFolderTypedWithoutItsFinalSeparatorIsTheSameFolder)
{
    Rodada t(db);
    PedidoExecucao p = pedido("02");
    // Drops the trailing '/', leaving ".../SAGRES".
    p.pasta.chop(1);
    ASSERT_EQ(t.run.executa(p).desfecho, Desfecho::Concluida);
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("123456022016Sonda1.txt")));
    // Joining the names as typed would give ".../SAGRES123456022016Sonda1.txt", and nothing may be
    // written there.
    EXPECT_FALSE(QFile::exists(p.pasta + QStringLiteral("123456022016Sonda1.txt")));
}

TEST_F(ExecucaoSagresDb, JanuaryStampsTheRegistersOnlyWhenTheRunEndsDone)
{
    // Adds register rows whose DT_INSERIR is another date or empty, across entities 1 and 2.
    install.execYear(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, DT_INSERIR) VALUES (1, 1, '02001', 'N', '2016-03-10');"
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 2, '05001', 'N');"
        "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, DT_INSERIR) VALUES (1, 1, 'N', '2016-05-01');"
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DT_INSERIR) VALUES ('001', '000', '2016-02-01');"
        "INSERT INTO CONPLA_QORN (EMPRESA, BALCO) VALUES (1, '311101');"));
    // Adds up, over the five registers, the rows whose DT_INSERIR is not 1 January 2016 (IS
    // DISTINCT FROM also counts NULL).
    const QString naoCarimbados = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01')"
        " + (SELECT COUNT(*) FROM RECDIS WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01')"
        " + (SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01')"
        " + (SELECT COUNT(*) FROM VINCODIGO WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01')"
        " + (SELECT COUNT(*) FROM CONPLA_QORN WHERE DT_INSERIR IS DISTINCT FROM DATE '2016-01-01') FROM RDB$DATABASE");
    // The seed rows plus the rows inserted above give 8 unstamped rows before any run.
    ASSERT_EQ(valor(naoCarimbados).toInt(), 8);

    // Cancelled before the first file, cancelled after it, failed in the third: every
    // DT_INSERIR as it was. The writers read what is committed: not the stamps.
    struct Caso {
        const char* nome;
        int cancelarApos;
        bool falha;
        Desfecho desfecho;
    };
    const Caso casos[] = {
        {"cancelled before the files", 0, false, Desfecho::Cancelada},
        {"cancelled after the first file", 1, false, Desfecho::Cancelada},
        {"failed in the third file", -1, true, Desfecho::Falhou},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh Rodada for each case, so no cancel value or replaced query carries over.
        Rodada t(db);
        // This stays -1 if file 1's hook never runs.
        int vistosNaPrimeira = -1;
        // The count is read through the run's own transaction while file 1 is being written.
        t.sondas.arquivo(1).antes = [&](Execucao& e) { vistosNaPrimeira = e.tr().queryValue(naoCarimbados).toInt(); };
        // File 3 queries a table that does not exist, so the run fails inside it.
        if (c.falha) t.sondas.arquivo(3).consulta = [](ContextoGeracao&) { return Sql("SELECT N FROM TABELA_QUE_NAO_EXISTE"); };
        t.obs.cancelarApos = c.cancelarApos;
        if (c.falha) {
            // The database error reaches the caller instead of ending in a result.
            EXPECT_THROW(t.run.executa(pedido("01")), fb::Error);
        } else {
            EXPECT_EQ(t.run.executa(pedido("01")).desfecho, c.desfecho);
        }
        // Cancelling at 0 stops before file 1, so the hook never runs and the value is -1. The
        // other cases see all 8 rows still unstamped.
        EXPECT_EQ(vistosNaPrimeira, c.cancelarApos == 0 ? -1 : 8);
        // After each of these runs the committed data still counts 8.
        EXPECT_EQ(valor(naoCarimbados).toInt(), 8);
        // No January reminder after a cancel.
        EXPECT_FALSE(t.obs.eventos.contains(QStringLiteral("contaCaixa")));
    }

    // Done: stamped.
    Rodada t(db);
    EXPECT_EQ(t.run.executa(pedido("01")).desfecho, Desfecho::Concluida);
    // All 8 rows now carry the January stamp.
    EXPECT_EQ(valor(naoCarimbados).toInt(), 0);
    // The January reminder appears only after a completed run.
    EXPECT_TRUE(t.obs.eventos.contains(QStringLiteral("contaCaixa")));
}

TEST_F(ExecucaoSagresDb, ACleanFebruaryMovesTheDiaryLockToTheEndOfTheMonth)
{
    Rodada t(db);
    const ResultadoExecucao r = t.run.executa(pedido("02"));

    EXPECT_EQ(r.desfecho, Desfecho::Concluida);
    EXPECT_FALSE(r.comErros);
    EXPECT_TRUE(r.exportou);
    // 2016 is a leap year, so February ends on the 29th; the result and the table agree.
    EXPECT_EQ(r.travaDiario, QDate(2016, 2, 29));
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 2, 29));
    // Exactly the success box and the lock box are shown, in that order.
    ASSERT_EQ(t.sink.shown.size(), 2);
    EXPECT_EQ(t.sink.shown.at(0).title, QStringLiteral("Resultado..."));
    EXPECT_EQ(t.sink.shown.at(0).text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_EQ(t.sink.shown.at(1).text, QStringLiteral("Trava Diário adiciona com sucesso! Data('29/02/2016')."));
    // February gets no January reminder: the events are only the start and the end.
    EXPECT_EQ(t.obs.eventos, (QStringList{"inicio", QStringLiteral("fim %1").arg(int(Desfecho::Concluida))}));
    // Every bank account has a court class now; the error log's file holds its structure.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE CLASSPI IS NULL")).toInt(), 0);
    // The two seeded accounts receive the classes "1" and "2".
    EXPECT_EQ(valor(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = '12345-6'")).toString(), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = '22222-2'")).toString(), QStringLiteral("2"));
    // The error log file is written even when no error was logged.
    EXPECT_TRUE(QFile::exists(install.root() + QStringLiteral("/LOG_ERROS.XML")));
}

TEST_F(ExecucaoSagresDb, TheLockMovesOnlyForwardAndOnlyAfterACleanRunWithData)
{
    // Nada leaves file 3 as a plain probe, Erro adds a check that always fails, and Aviso writes a
    // negative amount.
    enum class Log { Nada, Erro, Aviso };  // what file 3 logs
    struct Caso {
        const char* nome;
        const char* trava;       // TRAVADIARIO before the run
        Log log;
        bool comDados;           // the files have rows
        QDate depois;            // TRAVADIARIO after the run
        QStringList mensagens;
    };
    const QString sucesso = QStringLiteral("Arquivos Gerados Com Sucesso!");
    const QString trava = QStringLiteral("Trava Diário adiciona com sucesso! Data('29/02/2016').");
    // The install is shared across cases, so each case sets its own lock before its run.
    const Caso casos[] = {
        {"no lock yet", "NULL", Log::Nada, true, {2016, 2, 29}, {sucesso, trava}},
        {"lock on the last day already: written again", "'2016-02-29'", Log::Nada, true, {2016, 2, 29}, {sucesso, trava}},
        {"lock ahead of the period", "'2016-03-31'", Log::Nada, true, {2016, 3, 31}, {sucesso}},
        {"errors logged", "'2016-01-31'", Log::Erro, true, {2016, 1, 31},
         {QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")}},
        // A negative amount written without its sign is a notice: the run is clean.
        {"a notice logged", "'2016-01-31'", Log::Aviso, true, {2016, 2, 29}, {sucesso, trava}},
        {"nothing to send", "'2016-01-31'", Log::Nada, false, {2016, 1, 31}, {QStringLiteral("Nenhum Arquivo para Ser Exportado!")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lock text is spliced in as SQL: either NULL or a quoted date.
        install.execYear(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = %1 WHERE EMPRESA = 1;").arg(QLatin1String(c.trava)));
        // Without rows, every file reports no information and the run ends with "Nenhum
        // Arquivo...".
        Rodada t(db, c.comDados ? "SELECT 1 AS N FROM RDB$DATABASE" : "SELECT 1 AS N FROM RDB$DATABASE WHERE 1 = 0");
        Arquivo& terceiro = t.sondas.arquivo(3);
        // The check holds for every row and yields "X", so the one row of file 3 logs one error.
        if (c.log == Log::Erro)
            terceiro.verificacoes = {{[](const Registro&) { return true; }, [](const Registro&) { return QStringLiteral("X"); },
                                      QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")}};
        if (c.log == Log::Aviso) {
            // -5 written in a 16-wide value field logs one notice. The notice does not count as an
            // error, and the lock still moves to 29 February.
            terceiro.consulta = [](ContextoGeracao&) { return Sql("SELECT -5 AS N FROM RDB$DATABASE"); };
            terceiro.largura = 16;
            terceiro.campos = {campoValor("N")};
        }
        const ResultadoExecucao r = t.run.executa(pedido("02"));
        // Every case ends done; only the lock and the messages differ.
        EXPECT_EQ(r.desfecho, Desfecho::Concluida);
        EXPECT_EQ(r.comErros, c.log == Log::Erro);
        EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), c.depois);
        QStringList shown;
        for (const msg::Message& m : t.sink.shown) shown << m.text;
        EXPECT_EQ(shown, c.mensagens);
        // Erro and Aviso each log one line, and Nada logs none.
        EXPECT_EQ(t.run.log().linhas().size(), c.log == Log::Nada ? 0 : 1);
        // Index 2 is file 3's status line: incorrect data with Erro, success when there are rows,
        // and no information without them.
        EXPECT_EQ(t.run.status().at(2).estado, c.log == Log::Erro ? EstadoArquivo::DadosIncorretos
                                               : c.comDados        ? EstadoArquivo::Sucesso
                                                                   : EstadoArquivo::NenhumaInformacao);
    }
}

TEST_F(ExecucaoSagresDb, CancelEndsTheRunAfterTheCurrentFileAndKeepsWhatWasWritten)
{
    Rodada t(db);
    // prontos reaches 3 when the third file is finished, so the cancel comes before file 4 starts.
    t.obs.cancelarApos = 3;
    const ResultadoExecucao r = t.run.executa(pedido("01"));

    EXPECT_EQ(r.desfecho, Desfecho::Cancelada);
    EXPECT_EQ(t.sondas.chamados, (QList<int>{1, 2, 3}));
    // Files already written stay on disk after the cancel.
    for (int n : {1, 2, 3}) EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("123456012016Sonda%1.txt").arg(n))) << n;
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("123456012016Sonda4.txt")));
    // Only the three files started appear in the status.
    ASSERT_EQ(t.run.status().size(), 3);
    EXPECT_EQ(t.run.status().at(2).estado, EstadoArquivo::Sucesso);
    ASSERT_EQ(t.sink.shown.size(), 1);
    EXPECT_EQ(t.sink.shown.first().title, QStringLiteral("Gerando Arquivo"));
    EXPECT_EQ(t.sink.shown.first().text, QStringLiteral("Operação Cancelada pelo Usuário!"));
    EXPECT_EQ(t.sink.shown.first().icon, msg::Icon::Error);
    // A cancelled run leaves the lock on 31 January.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 1, 31));
    EXPECT_EQ(t.obs.eventos.last(), QStringLiteral("fim %1").arg(int(Desfecho::Cancelada)));

    // Cancel pressed before the first file: nothing is written.
    t.sondas.chamados.clear();
    t.sink.shown.clear();
    // With 0, the cancel fires at the first event check, before any file.
    t.obs.cancelarApos = 0;
    EXPECT_EQ(t.run.executa(pedido("02")).desfecho, Desfecho::Cancelada);
    EXPECT_TRUE(t.sondas.chamados.isEmpty());
    ASSERT_EQ(t.sink.shown.size(), 1);
    // This message differs from the one shown after a cancel during the files.
    EXPECT_EQ(t.sink.shown.first().text, QStringLiteral("Operação Cancelada!!"));
}

TEST_F(ExecucaoSagresDb, ADatabaseErrorEndsTheRunAndReachesTheCaller)
{
    Rodada t(db);
    // File 3 queries a table that does not exist; files 1 and 2 are written before it.
    t.sondas.arquivo(3).consulta = [](ContextoGeracao&) { return Sql("SELECT N FROM TABELA_QUE_NAO_EXISTE"); };
    EXPECT_THROW(t.run.executa(pedido("02")), fb::Error);
    // The run no longer counts as in progress after the exception.
    EXPECT_FALSE(t.run.emAndamento());
    EXPECT_EQ(t.obs.eventos.last(), QStringLiteral("fim %1").arg(int(Desfecho::Falhou)));
    // The file written before the failure stays in the folder.
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("123456022016Sonda2.txt")));
    ASSERT_EQ(t.run.status().size(), 3);
    // The failed file's line stays in its "being filled" state.
    EXPECT_EQ(t.run.status().at(2).estado, EstadoArquivo::SendoPreenchido);
    // A failed run leaves the lock on 31 January.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 1, 31));
}

TEST_F(ExecucaoSagresDb, AnEngineWithoutThePlanOrAValueThatDoesNotFitKeepsTheLock)
{
    // Every file a probe but 46, the program's own with the engine of the client's state
    // as the data module reads it; February, the lock on 31 January.
    struct Caso {
        const char* nome;
        const char* estado;  // CADCLI.EST
        const char* numero;  // the probe of file 3 writes this in its one position
        QDate trava;
        QStringList erros;   // SEQ and ID of the rows logged
    };
    // Each case sets the client's state and the value probe 3 writes. It expects the lock after
    // the run and the logged rows as "SEQ ID".
    const Caso casos[] = {
        {"the state in lower case", "'pe'", "1", {2016, 2, 29}, {}},
        {"no state", "NULL", "1", {2016, 1, 31}, {"46 ESTADO DO CLIENTE \"\""}},
        {"a state of no plan", "'XX'", "1", {2016, 1, 31}, {"46 ESTADO DO CLIENTE \"XX\""}},
        {"a number wider than its field", "'PE'", "12", {2016, 1, 31}, {"3 CAMPO N: 12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Also puts the lock back to 31 January, since the install is shared across cases.
        install.execYear(QStringLiteral("UPDATE CADCLI SET EST = %1; UPDATE TABEMPRESA SET TRAVADIARIO = '2016-01-31' WHERE EMPRESA = 1;")
                             .arg(QLatin1String(c.estado)));
        Rodada t(db);
        // Only file 46 uses the program's own writer; every other file stays a probe.
        t.sondas.arquivo(46) = SaldosContasCorrentes();
        const QString numero = QString::fromLatin1(c.numero);
        // "12" does not fit the one-position field of probe 3 and is logged as "3 CAMPO N: 12".
        t.sondas.arquivo(3).consulta = [numero](ContextoGeracao&) { return Sql("SELECT " + numero + " AS N FROM RDB$DATABASE"); };
        // The parameters are copied so the lambda below can keep them by value.
        const fb::ConnectParams pcaspDb = install.pcaspParams();
        // The factory reads EST through the run's connection each time it is called, so it sees
        // the state this case has just set.
        t.run.definePcasp([&] {
            fb::Transaction tr = db.startTransaction();
            const QString est = tr.queryValue(QStringLiteral("SELECT EST FROM CADCLI")).toString();
            tr.commit();
            // A lower-case 'pe' still yields a plan. An empty or unknown state refuses file 46 and
            // logs "46 ESTADO DO CLIENTE" with the value in quotes.
            return pcasp::cria(pcasp::estadoDoCliente(est), QStringLiteral("2016"),
                               std::make_shared<pcasp::TPCASPDataQORN>(db, [pcaspDb] { return pcaspDb; }));
        });
        const ResultadoExecucao r = t.run.executa(pedido("02"));
        EXPECT_EQ(r.desfecho, Desfecho::Concluida);
        QStringList erros;
        // Each logged row is listed as its SEQ and ID, in log order.
        for (const LinhaErro& e : t.run.log().linhas()) erros << QStringLiteral("%1 %2").arg(e.SEQ).arg(e.ID);
        EXPECT_EQ(erros, c.erros);
        // Any logged error keeps the lock on 31 January, while the run still ends done.
        EXPECT_EQ(r.comErros, !c.erros.isEmpty());
        EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), c.trava);
        // A refused file 46 leaves no file of its name.
        const bool recusado = !c.erros.isEmpty() && c.erros.front().startsWith(QStringLiteral("46 "));
        EXPECT_EQ(QFile::exists(pasta + QStringLiteral("123456022016SaldosContasCorrentes.txt")), !recusado);
        // The file is removed so the next case's existence check starts from an empty slot.
        QFile::remove(pasta + QStringLiteral("123456022016SaldosContasCorrentes.txt"));
    }
}

// Every file of every reference is written by this program: a run of a reference leaves
// none of its files out.
TEST(OrdemDosArquivos, EveryFileOfEveryReferenceHasItsWriter)
{
    for (int m = 1; m <= 13; ++m) {
        // Pads the month to two digits: 1 becomes "01" and 13 stays "13".
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
        for (int n : ordemDaReferencia(mes)) {
            // This uses the program's own writer lookup, not the probes.
            const Arquivo* a = arquivoSagres(n);
            ASSERT_NE(a, nullptr) << "file " << n << " of reference " << mes.toStdString();
            EXPECT_EQ(a->numero, n);
        }
    }
}

// A run of chosen files ends done, but the lock stays: it moves only after a run of every
// file of its reference.
TEST_F(ExecucaoSagresDb, ChosenFilesEndDoneAndTheLockStays)
{
    Rodada escolhidos(db);
    PedidoExecucao p = pedido("02");
    // Only files 1 and 2 are requested.
    p.arquivos = {1, 2};
    const ResultadoExecucao e = escolhidos.run.executa(p);
    EXPECT_EQ(e.desfecho, Desfecho::Concluida);
    // The result records that not every file of February was written.
    EXPECT_FALSE(e.todosDaReferencia);
    EXPECT_FALSE(e.travaDiario);
    // The lock stays on 31 January.
    EXPECT_EQ(valor(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1")).toDate(), QDate(2016, 1, 31));
}

// A court list the run reads without the column it reads stops the run at the lists' check,
// the message naming the file and the column; the list keeps its bytes, nothing is written.
TEST_F(ExecucaoSagresDb, ACourtListWithoutItsCodeColumnStopsTheRunNamingFileAndColumn)
{
    const QString elementos = install.layout().tabdefDir() + QStringLiteral("MIROV_ELEMENTODESP_2015.XML");
    // Renames the CODIGO column both in the list's field declaration and in every row. The
    // returned bytes are compared at the end with the file's content after the run.
    const QByteArray bytes = alteraArquivo(elementos, {{"attrname=\"CODIGO\"", "attrname=\"COD\""}, {" CODIGO=\"", " COD=\""}});

    Rodada t(db);
    const ResultadoExecucao r = t.run.executa(pedido("02"));
    // The run stops at the lists' check, step 10.
    EXPECT_EQ(r.parada.passo, 10);
    EXPECT_EQ(r.desfecho, Desfecho::Interrompida);
    ASSERT_EQ(t.sink.shown.size(), 1);
    EXPECT_EQ(t.sink.shown.first().text, QStringLiteral("O arquivo \"%1\" está danificado: falta a coluna CODIGO da lista do tribunal. "
                                                         "O arquivo não foi alterado.")
                                             .arg(elementos));
    // No probe is called, so nothing is written.
    EXPECT_TRUE(t.sondas.chamados.isEmpty());
    EXPECT_FALSE(QFile::exists(install.root() + QStringLiteral("/LOG_ERROS.XML")));
    // The run leaves the damaged list exactly as the test left it.
    EXPECT_EQ(bytesDoArquivo(elementos), bytes);
}
