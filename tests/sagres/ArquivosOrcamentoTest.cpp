// The budget files 1 to 5 of a fixture month, byte for byte against files written by hand
// from the record layouts (tests/expected/sagres/orcamento-MM), with their status rows and
// the error log; the checks of file 1; the entities a run covers; the run's context.
#include "errors/Erros.h"
#include "sagres/Arquivos.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace sagres;

namespace {

// Builds the year database from the budget fixture alone; each fixture and each parameterised case
// below installs a fresh copy from these seeds.
TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-orcamento.sql");
    return o;
}

// Files 1 to 5 in this order, so the status rows follow it too: status.at(0) is file 1, the laws
// file.
QList<const Arquivo*> orcamento()
{
    QList<const Arquivo*> l;
    for (int n = 1; n <= 5; ++n) l << arquivoSagres(n);
    return l;
}

// Each test gets its own install, so rows a test writes or changes never reach another test.
class ArquivosOrcamentoDb : public ::testing::Test {
protected:
    // The install is built here, before SetUp attaches the database to its year parameters.
    ArquivosOrcamentoDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        // The output folder must exist beforehand, because the file writer reports a missing
        // folder instead of creating it.
        QDir().mkpath(pasta);
    }

    // Prepares the run of a month for an entity and writes files 1 to 5.
    void gera(const QString& mes, int empresa = 1, std::optional<bool> chINICIAL = {}, bool somentePrefeitura = false)
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = empresa;
        p.pasta = pasta;
        p.chINICIAL = chINICIAL;
        p.somentePrefeitura = somentePrefeitura;
        // The context is rebuilt on each call, so gerado() after a second gera() reads the files
        // of the latest run, under that run's prefix.
        ctx = contextoDeTeste(db, p);
        Gerador g(db, ctx, log);
        g.escreve(orcamento());
        // One status row per file written, read after escreve() has finished all five.
        status = g.status();
    }

    // CaminhoTXT ends in the run's prefix, so in the January run "Orcamento.txt" reads
    // 123456012016Orcamento.txt in the output folder.
    QByteArray gerado(const QString& nome) const { return bytesDoArquivo(ctx.CaminhoTXT + nome); }
    static QByteArray esperado(const QString& caminho) { return esperadoSagres(caminho); }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
};

// The bare names of files 1 to 5, in the order orcamento() writes them.
const char* const kNomes[] = {"Orcamento.txt", "UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt", "Dotacao.txt"};

}  // namespace

TEST_F(ArquivosOrcamentoDb, JanuarySendsEveryRegisterAndLogsEachErrorOnce)
{
    gera(QStringLiteral("01"));
    for (const char* nome : kNomes)
        EXPECT_EQ(gerado(QString::fromLatin1(nome)), esperado(QStringLiteral("orcamento-01/123456012016") + QString::fromLatin1(nome)))
            << nome;

    // Rows are compared in log order: the file number, the type, the ID and the error; file 6 is
    // among the expected rows, and only files 1 to 5 are written here.
    confereErros(log, {
        // The law of the budget, "12/2015", is a number wider than the five digits of its field.
        {1, "PPA/LDO", "CAMPO LEI_ORC: 1220152016",
         "O VALOR 1220152016 NÃO CABE NAS 9 POSIÇÕES DO CAMPO LEI_ORC DO ARQUIVO Orcamento.txt E FOI GRAVADO CORTADO"},
        {2, "UNIDADE ORCAMENTARIA", "(03001)", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"},
        {2, "UNIDADE ORCAMENTARIA", "VÁZIO", "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"},
        {3, "PROGRAMAS", "VÁZIO", "DENOMINACAO DO PROGRAMA INVALIDO"},
        {4, "ACAO", "2004", "DENOMINACAO DA ACAO INVALIDA"},
        {5, "DOTAÇÃO", "CATEC: 3.3.90.35  - UNIDADE: 02001", "ELEMENTO DE DESPESA INVÁLIDO"},
        {6, "DOTAÇÃO", "\"ENTIDADE \"1, \"FICHA. \"7, \"FUNCAO. \"30", "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"},
        {6, "DOTAÇÃO", "\"ENTIDADE \"1, \"FICHA. \"8, \"FUNCAO. \"A1", "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO TCE-PE"},
    });
    // Index 2 is the third row, the unit code missing from the year; index 5 is the row for the
    // invalid element of expense.
    EXPECT_EQ(log.linhas().at(2).SOLUCAO, QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
    EXPECT_EQ(log.linhas().at(5).SOLUCAO, QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
    // After the January run, ARQUIVOEXPORTAR reads true.
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);

    struct Linha {
        const char* arquivo;
        const char* linhas;
        const char* tamanho;
        EstadoArquivo estado;
    };
    // Sizes are in Kb with a decimal comma and two places, and line counts are strings; each file
    // carries an error, so each row reads DadosIncorretos.
    const Linha linhas[] = {
        {"123456012016Orcamento.txt", "1", "0,07 Kb", EstadoArquivo::DadosIncorretos},  // 67 bytes, no line end
        {"123456012016UnidadeOrcamentaria.txt", "6", "0,47 Kb", EstadoArquivo::DadosIncorretos},
        {"123456012016Programas.txt", "5", "1,16 Kb", EstadoArquivo::DadosIncorretos},
        {"123456012016Acao.txt", "6", "0,53 Kb", EstadoArquivo::DadosIncorretos},
        {"123456012016Dotacao.txt", "7", "0,75 Kb", EstadoArquivo::DadosIncorretos},
    };
    // ASSERT rather than EXPECT, since the loop reads five rows by index.
    ASSERT_EQ(status.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(linhas[i].arquivo);
        EXPECT_EQ(status.at(i).arquivo, QString::fromLatin1(linhas[i].arquivo));
        EXPECT_EQ(status.at(i).linhas, QString::fromLatin1(linhas[i].linhas));
        // Every row carries the same date, whatever the file.
        EXPECT_EQ(status.at(i).data, QStringLiteral("05/04/2016"));
        EXPECT_EQ(status.at(i).tamanho, QString::fromLatin1(linhas[i].tamanho));
        // The path is absolute and sits in the output folder, under the prefixed name.
        EXPECT_EQ(status.at(i).caminho, QDir(pasta).absoluteFilePath(QString::fromLatin1(linhas[i].arquivo)));
        EXPECT_EQ(status.at(i).estado, linhas[i].estado);
    }
}

TEST_F(ArquivosOrcamentoDb, MarchSendsOnlyWhatWasRegisteredInMarch)
{
    gera(QStringLiteral("03"));
    for (const char* nome : kNomes)
        EXPECT_EQ(gerado(QString::fromLatin1(nome)), esperado(QStringLiteral("orcamento-03/123456032016") + QString::fromLatin1(nome)))
            << nome;
    // The March fixture rows raise no error in any of the five files.
    EXPECT_TRUE(log.isEmpty());
    // "Não Exportar Arquivos Iniciais" is checked outside January: the laws file is empty.
    EXPECT_EQ(status.at(0).estado, EstadoArquivo::NenhumaInformacao);
    // An empty laws file leaves the line count as an empty string, not "0".
    EXPECT_EQ(status.at(0).linhas, QString());
    for (int i = 1; i < 5; ++i) EXPECT_EQ(status.at(i).estado, EstadoArquivo::Sucesso) << i;
}

TEST_F(ArquivosOrcamentoDb, RecordsAreFramedAndWindows1252)
{
    gera(QStringLiteral("01"));
    for (const char* nome : kNomes) {
        const QByteArray bytes = gerado(QString::fromLatin1(nome));
        SCOPED_TRACE(nome);
        ASSERT_FALSE(bytes.isEmpty());
        // Orcamento.txt is written without a line end, so its one record is the whole file.
        const bool semFimDeLinha = QByteArray(nome) == "Orcamento.txt";
        EXPECT_EQ(bytes.endsWith("\r\n"), !semFimDeLinha);
        // The final CR LF is chopped, then the bytes are split on LF; each piece may keep a CR,
        // which the loop drops.
        const QList<QByteArray> registros = semFimDeLinha ? QList<QByteArray>{bytes} : bytes.chopped(2).split('\n');
        for (QByteArray r : registros) {
            if (r.endsWith('\r')) r.chop(1);
            EXPECT_FALSE(r.contains('\r') || r.contains('\n'));
            // Every record is framed by six zeros at its start and at its end.
            EXPECT_TRUE(r.startsWith("000000")) << r.constData();
            EXPECT_TRUE(r.endsWith("000000")) << r.constData();
        }
        // Bytes above 0x7F are single Windows-1252 characters, never UTF-8 sequences.
        for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes.at(i));
            const auto c = static_cast<unsigned char>(bytes.at(i + 1));
            // Flags a byte from 0xC2 to 0xF4 followed by one from 0x80 to 0xBF, the pattern of a
            // UTF-8 lead and continuation pair.
            EXPECT_FALSE(b >= 0xC2 && b <= 0xF4 && c >= 0x80 && c <= 0xBF) << "UTF-8 at " << i;
        }
    }
    // The programme's name keeps its "º" as the single byte 0xBA.
    EXPECT_TRUE(gerado(QStringLiteral("Programas.txt")).contains("BASICA 1\xBA GRAU"));
}

TEST_F(ArquivosOrcamentoDb, OnlyTheEntitiesOfTheRun)
{
    // The city hall alone: the fund's budget line (unit 02002) stays out.
    gera(QStringLiteral("03"), 1, {}, true);
    // The fund's record is the first 110 bytes of the full March file (record and line end), so
    // the city hall's file is everything after them.
    EXPECT_EQ(gerado(QStringLiteral("Dotacao.txt")),
              esperado(QStringLiteral("orcamento-03/123456032016Dotacao.txt")).mid(110));
    // Unit 02002 appears as the ten-digit field 0000002002 in the unit records.
    EXPECT_FALSE(gerado(QStringLiteral("UnidadeOrcamentaria.txt")).contains("0000002002"));

    // The chamber sends under its own unit code, and only its own rows.
    log.limpa();
    gera(QStringLiteral("01"), 2);
    // The prefix is the unit code, the month and the year: 123457 + 01 + 2016 gives 123457012016,
    // the chamber's own unit code.
    EXPECT_EQ(ctx.PREFIXO, QStringLiteral("123457012016"));
    EXPECT_EQ(gerado(QStringLiteral("UnidadeOrcamentaria.txt")),
              QByteArray("000000" "0000005001" "CAMARA MUNICIPAL                                  " "123457" "000000" "\r\n"));
}

TEST_F(ArquivosOrcamentoDb, RunContextOfACityHallAndOfOtherEntities)
{
    PedidoGeracao p;
    p.mes = QStringLiteral("02");
    p.empresa = 1;
    p.pasta = pasta;
    // The context is built directly from a transaction, without writing any file.
    fb::Transaction tr = db.startTransaction();
    ContextoGeracao c = preparaGeracao(tr, p);
    EXPECT_EQ(c.ANO, QStringLiteral("2016"));
    // For a city hall, entity 1 also covers entity 4, and it takes the rows without an entity.
    EXPECT_EQ(c.empresas, (QList<int>{1, 4}));
    EXPECT_TRUE(c.incluiSemEmpresa);
    EXPECT_EQ(c.PREFIXO, QStringLiteral("123456022016"));
    EXPECT_EQ(c.TipoNEMPG, QStringLiteral("P"));
    // The month's last day as a dotted date in quotes; 2016 is a leap year, so February ends on
    // the 29th.
    EXPECT_EQ(c.sDtFim, QStringLiteral("'29.02.2016'"));
    // Left unset in the request, chINICIAL comes out true for February.
    EXPECT_TRUE(c.chINICIAL);

    // Restricting to the city hall drops entity 4 and the rows without an entity, and an explicit
    // false chINICIAL is kept.
    p.somentePrefeitura = true;
    p.chINICIAL = false;
    c = preparaGeracao(tr, p);
    EXPECT_EQ(c.empresas, (QList<int>{1}));
    EXPECT_FALSE(c.incluiSemEmpresa);
    EXPECT_FALSE(c.chINICIAL);

    // A pension fund (type 8) covers its unit code's entities as a city hall does.
    p.empresa = 3;
    p.somentePrefeitura = false;
    c = preparaGeracao(tr, p);
    EXPECT_EQ(c.empresas, (QList<int>{3}));
    EXPECT_TRUE(c.incluiSemEmpresa);
    p.empresa = 4;  // a fund (type 4): only itself
    c = preparaGeracao(tr, p);
    EXPECT_EQ(c.empresas, (QList<int>{4}));
    EXPECT_FALSE(c.incluiSemEmpresa);
}

// ---- file 1's checks, each case on a fresh copy of the fixture

namespace {

// One case for file 1: its name, the SQL applied to a fresh install, the log rows expected, the
// file's state and whether the file comes out empty.
struct CasoLeis {
    const char* nome;
    const char* sql;
    QList<ErroEsperado> erros;
    EstadoArquivo estado;
    bool vazio;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CasoLeis& c, std::ostream* os)
{
    *os << c.nome;
}

class ArquivoLeisDb : public ::testing::TestWithParam<CasoLeis> {};

const char* const kSolucaoPpa = "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA";

}  // namespace

TEST_P(ArquivoLeisDb, ChecksOfTheLaws)
{
    const CasoLeis& c = GetParam();
    // A fresh install for each case, so each case's SQL changes only its own copy.
    TestInstall install(sementes());
    // A law number that fits its field (the fixture's "12/2015" does not, and is logged).
    install.execYear(QStringLiteral("UPDATE PARAMORC SET LEI = '12';"));
    // An empty SQL string means the fixture runs as seeded, apart from the law update.
    if (*c.sql) install.execYear(QString::fromLatin1(c.sql));
    fb::Database db(install.yearParams());
    const QString pasta = install.root() + QStringLiteral("/saida/");
    QDir().mkpath(pasta);
    ContextoGeracao ctx;
    {
        fb::Transaction tr = db.startTransaction();
        PedidoGeracao p;
        p.mes = QStringLiteral("01");
        p.empresa = 1;
        p.pasta = pasta;
        ctx = preparaGeracao(tr, p);
    }
    LogErros log;
    Gerador g(db, ctx, log);
    // Only file 1 is written, so its status row is the front one.
    g.escreve(*arquivoSagres(1));

    ASSERT_EQ(log.linhas().size(), c.erros.size());
    for (qsizetype i = 0; i < c.erros.size(); ++i) {
        // Each row is logged under SEQ 1 with the ID "VÁZIO", whatever the case's own ID field
        // holds.
        EXPECT_EQ(log.linhas().at(i).SEQ, 1);
        EXPECT_EQ(log.linhas().at(i).TIPO, QString::fromUtf8(c.erros.at(i).tipo));
        EXPECT_EQ(log.linhas().at(i).ID, QStringLiteral("VÁZIO"));
        EXPECT_EQ(log.linhas().at(i).ERRO, QString::fromUtf8(c.erros.at(i).erro));
    }
    // The solution text is checked only when the first expected error is an invalid PPA date.
    if (!c.erros.isEmpty() && QByteArray(c.erros.front().erro).contains("PPA INVALIDA")) {
        EXPECT_EQ(log.linhas().front().SOLUCAO, QString::fromLatin1(kSolucaoPpa));
    }
    EXPECT_EQ(g.status().front().estado, c.estado);
    const QByteArray bytes = bytesDoArquivo(ctx.CaminhoTXT + QStringLiteral("Orcamento.txt"));
    // Only the case without a PPA leaves the file empty; the others write it in spite of their
    // errors.
    EXPECT_EQ(bytes.isEmpty(), c.vazio);
    if (!c.vazio) {
        EXPECT_EQ(bytes.size(), 67);  // written all the same
    }
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoLeisDb,
    ::testing::Values(
        CasoLeis{"aprovado_no_ano_anterior", "", {}, EstadoArquivo::Sucesso, false},
        CasoLeis{"ppa_de_dois_anos_antes",
                 "UPDATE PPA_CADASTRO SET DTAPROV = '2014-12-31' WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'",
                 {{1, "PPA/LDO", "", "DATA DA APROVAÇÃO DO PPA INVALIDA"}},
                 EstadoArquivo::DadosIncorretos, false},
        // The same TIPO and ID: only the first error of the laws reaches the log.
        CasoLeis{"ppa_invalido_e_ldo_sem_lei",
                 "UPDATE PPA_CADASTRO SET DTAPROV = '2014-12-31' WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV';\n"
                 "UPDATE PPA_CADASTRO SET LEI = '' WHERE MODULO = 'LDO';",
                 {{1, "PPA/LDO", "", "DATA DA APROVAÇÃO DO PPA INVALIDA"}},
                 EstadoArquivo::DadosIncorretos, false},
        CasoLeis{"sem_lei_do_orcamento", "UPDATE PARAMORC SET LEI = NULL",
                 {{1, "ORÇAMENTO", "", "NUMERO DA LEI ORÇAMENTARIA INVALIDO"}},
                 EstadoArquivo::DadosIncorretos, false},
        CasoLeis{"sem_ldo", "DELETE FROM PPA_CADASTRO WHERE MODULO = 'LDO'",
                 {{1, "PPA/LDO", "", "DATA DA APROVAÇÃO DA LDO INVALIDA"}},
                 EstadoArquivo::DadosIncorretos, false},
        // A second parameter row does not stop the run.
        CasoLeis{"dois_parametros", "INSERT INTO PARAMORC (LEI) VALUES ('77')", {}, EstadoArquivo::Sucesso, false},
        CasoLeis{"sem_ppa", "DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'",
                 {{1, "PPA/LDO", "", "CADASTRO NÃO ENCONTRADO"}},
                 EstadoArquivo::NenhumaInformacao, true}),
    [](const ::testing::TestParamInfo<CasoLeis>& i) { return std::string(i.param.nome); });
