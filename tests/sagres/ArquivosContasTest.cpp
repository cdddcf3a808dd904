// The chart, bank-account and revenue-relation files (6 to 8) and the forecast and budget
// update files (11 to 13) of the fixture (sagres-contas-receitas.sql): the level of a chart
// account and the court's type of a budget update as tables; January with the chart and
// the opening files, and March with the month's defaults, byte for byte against files
// written by hand from the record layouts (tests/expected/sagres/contas-MM), with their
// status rows and the error log; the wait notice; a chart account that fails.
#include "errors/Erros.h"
#include "sagres/Arquivos.h"
#include "sagres/ArquivosContas.h"
#include "sagres/ArquivosOrcamento.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace sagres;

TEST(NivelConta, LevelAndSuperiorAccountOfAChartAccount)
{
    struct Caso {
        const char* digitos;
        int nivel;
        const char* superior;
    };
    const Caso casos[] = {
        {"111110100", 6, "111110000"},  // positions 4 and 5 hold "1": it stays 6
        {"110000000", 2, "100000000"},
        {"213110102", 7, "213110100"},
        {"220100000", 3, "220000000"},  // computed 4, position 3 holds "0"
        {"100000000", 1, "0000000000"},
        {"111010100", 5, "111010000"},  // computed 6, position 4 holds "0"
        {"111120000", 5, "1111000000"},
        {"111100000", 4, "111000000"},
        {"111110001", 7, "111110000"},
        {"111100001", 6, "111100000"},  // computed 7, position 5 holds "0"
        {"210000000", 2, "200000000"},
        {"010000000", 1, "000000000"},  // computed 2, position 1 holds "0"
        // Fewer than nine digits: the digits it has, then zeros; more: the first nine.
        {"71", 2, "700000000"},
        {"1111", 4, "111000000"},
        {"", 0, "0000000000"},
        {"2131101020", 7, "213110100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos);
        const NivelConta n = nivelConta(QString::fromLatin1(c.digitos));
        EXPECT_EQ(n.nivel, c.nivel);
        EXPECT_EQ(n.superior, QString::fromLatin1(c.superior));
    }
}

TEST(TipoAtualizacao, CourtTypeOfEachBudgetChange)
{
    struct Caso {
        bool linhaCriada;
        const char* ie;
        int valor;
        const char* tipo;
    };
    const Caso casos[] = {
        {true, "1", 1000, "8"},   {true, "1", 0, "11"},    {true, "1", -1000, "11"}, {true, "2", 300, "9"},
        {true, "3", -5, "7"},     {true, "4", 5, "6"},     {true, "5", 5, "2"},      {false, "1", 1000, "4"},
        {false, "1", 0, "11"},    {false, "1", -1000, "11"}, {false, "2", -5, "3"},  {false, "3", 5, "2"},
        {false, "4", -700, "1"},  {false, "5", 250, "2"},  {true, "8", 500, "13"},   {false, "8", 500, "13"},
        {true, "9", -80, "12"},   {false, "9", -80, "12"}, {false, "8", -1, "12"},   {true, "9", 1, "13"},
        // No rule: no type, whatever the row before had.
        {false, "7", 200, ""},    {true, "7", -200, ""},   {false, "", 10, ""},      {false, "8", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ie) + " " + std::to_string(c.valor) + (c.linhaCriada ? " criada" : " existente"));
        EXPECT_EQ(tipoAtualizacao(c.linhaCriada, QString::fromLatin1(c.ie), Decimal(c.valor, 0)), QString::fromLatin1(c.tipo));
    }
}

namespace {

TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-orcamento.sql") << QStringLiteral("sagres-contas-receitas.sql");
    return o;
}

const int kArquivos[] = {6, 7, 8, 11, 12, 13};

class Registrador : public ObservadorGeracao {
public:
    void titulo(const QString& t) override { eventos << t; }
    void aguarde(bool mostra) override { eventos << (mostra ? QStringLiteral("aguarde") : QStringLiteral("pronto")); }
    void falhaNoRegistro(const QString& m) override { falhas << m; }

    QStringList eventos;
    QStringList falhas;
};

class ArquivosContasDb : public ::testing::Test {
protected:
    ArquivosContasDb() : install(sementes()) {}

    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    void prepara(const QString& mes, std::optional<bool> chINICIAL = {}, std::optional<bool> chElenco = {})
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = 1;
        p.pasta = pasta;
        p.chINICIAL = chINICIAL;
        p.chElenco = chElenco;
        ctx = contextoDeTeste(db, p);
    }

    // Writes the six files of the month.
    void gera(const QString& mes, std::optional<bool> chINICIAL = {}, std::optional<bool> chElenco = {})
    {
        prepara(mes, chINICIAL, chElenco);
        QList<const Arquivo*> arquivos;
        for (int n : kArquivos) arquivos << arquivoSagres(n);
        Gerador g(db, ctx, log, &observador);
        g.escreve(arquivos);
        status = g.status();
    }

    QByteArray gerado(const QString& nome) const { return bytesDoArquivo(ctx.CaminhoTXT + nome); }

    void confereArquivos(const char* pastaEsperada)
    {
        for (int n : kArquivos) {
            const QString nome = arquivoSagres(n)->nome;
            EXPECT_EQ(gerado(nome), esperadoSagres(QString::fromLatin1(pastaEsperada) + u'/' + ctx.PREFIXO + nome)) << qPrintable(nome);
        }
    }

    void confereEstados(const QList<EstadoArquivo>& estados) const
    {
        ASSERT_EQ(status.size(), estados.size());
        for (qsizetype i = 0; i < estados.size(); ++i) EXPECT_EQ(status.at(i).estado, estados.at(i)) << qPrintable(status.at(i).arquivo);
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
    Registrador observador;
};

const char* const kConta = "CADASTRO DE CONTA BANCARIA";
const char* const kSolucaoConta = "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO";

}  // namespace

TEST_F(ArquivosContasDb, JanuaryWithTheChartAndTheOpeningFiles)
{
    gera(QStringLiteral("01"));
    EXPECT_TRUE(ctx.chElenco);
    EXPECT_FALSE(ctx.chINICIAL);
    // Every bank account in January, the fund's registered in March too: the run stamps
    // them all with 1 January.
    confereArquivos("contas-01");
    confereErros(log, {
        {7, kConta, "5 ENTIDADE = 1", "NÚMERO DA CONTA INVALIDO 5(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!", kSolucaoConta},
        {7, kConta, "1234567890123-4 ENTIDADE = 1", "NÚMERO DA CONTA MAIOR QUE 12 CARACTERES", kSolucaoConta},
        {7, kConta, "33333-3", "NUMERO DO BANCO INVALIDO", kSolucaoConta},  // its empty agency is not logged
        {7, kConta, "44444-4", "TITULO DA CONTA INVALIDO", kSolucaoConta},
        {7, kConta, "55555-5", "CLASSIF. PE INVÁLIDA", kSolucaoConta},
        {7, kConta, "66666-6", "CLASSIF. PE INVÁLIDA", kSolucaoConta},
        {7, kConta, "77777-7", "CLASSIF. PE NÃO INFORMADA", kSolucaoConta},
        {5, "DOTAÇÃO", "CATEC: 3.3.90.35  - UNIDADE: 02001", "ELEMENTO DE DESPESA INVÁLIDO",
         "INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"},
        {13, "DECRETOS", "17", "NUMERO DA LEI INVALIDO", "INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"},
    });
    confereEstados({EstadoArquivo::Sucesso, EstadoArquivo::DadosIncorretos, EstadoArquivo::Sucesso, EstadoArquivo::Sucesso,
                    EstadoArquivo::DadosIncorretos, EstadoArquivo::DadosIncorretos});
    EXPECT_EQ(status.at(0).linhas, QStringLiteral("8"));
    EXPECT_EQ(status.at(0).tamanho, QStringLiteral("3,7 Kb"));  // 8 x 474 bytes
    // The wait notice while the chart's query opens, and for no other file.
    EXPECT_EQ(observador.eventos.mid(0, 4),
              (QStringList{"6. ELENCO CONTA CONTABIL", "aguarde", "pronto", "7. CADASTRO DE CONTA BANCÁRIA"}));
    EXPECT_EQ(observador.eventos.count(QStringLiteral("aguarde")), 1);
    EXPECT_EQ(observador.eventos.count(QStringLiteral("pronto")), 1);
    EXPECT_TRUE(observador.falhas.isEmpty());

    // Every record of the bank accounts is 120 characters but the long account's, written
    // whole: the court's key by which the run also looks for duplicates.
    for (const QByteArray& r : gerado(QStringLiteral("CadastroContas.txt")).split('\n')) {
        if (r.isEmpty()) continue;
        EXPECT_EQ(r.size(), r.contains("12345678901234") ? 123 : 121) << r.constData();
    }
    EXPECT_EQ(chaveContaBancaria(QStringLiteral("1234-5")), QStringLiteral("000000012345"));
}

TEST_F(ArquivosContasDb, MarchWithTheMonthsDefaults)
{
    gera(QStringLiteral("03"));
    EXPECT_FALSE(ctx.chElenco);
    EXPECT_TRUE(ctx.chINICIAL);
    confereArquivos("contas-03");
    EXPECT_TRUE(log.isEmpty());
    // The chart and the forecast are not sent: empty files, and no wait notice.
    confereEstados({EstadoArquivo::NenhumaInformacao, EstadoArquivo::Sucesso, EstadoArquivo::Sucesso,
                    EstadoArquivo::NenhumaInformacao, EstadoArquivo::Sucesso, EstadoArquivo::Sucesso});
    EXPECT_FALSE(observador.eventos.contains(QStringLiteral("aguarde")));
}

TEST_F(ArquivosContasDb, TheRevenueRelationDoesNotCountAsDataExported)
{
    prepara(QStringLiteral("03"));
    Gerador g(db, ctx, log);
    g.escreve(*arquivoSagres(8));
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::Sucesso);
    EXPECT_FALSE(ctx.ARQUIVOEXPORTAR);
    g.escreve(*arquivoSagres(7));
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);
}

TEST_F(ArquivosContasDb, AChartAccountThatFailsIsLeftOutWhole)
{
    prepara(QStringLiteral("01"));
    // A conversion that fails in the middle of one account's record.
    Arquivo a = ElencoContas();
    auto& titulo = a.campos[3];
    ASSERT_EQ(titulo.nome, QStringLiteral("TITCO"));
    titulo.valor = [antes = titulo.valor](const Registro& r) {
        if (r["BALCO"] == u"213110102") throw app::ErroConversao(QStringLiteral("'Fornecedores' não é um valor válido"));
        return antes(r);
    };
    Gerador g(db, ctx, log, &observador);
    g.escreve(a);

    EXPECT_EQ(observador.falhas, QStringList{QStringLiteral("Erro na Conta: 213110102\r'Fornecedores' não é um valor válido")});
    const QByteArray bytes = gerado(a.nome);
    QByteArray semAConta;
    for (const QByteArray& r : esperadoSagres(QStringLiteral("contas-01/123456012016ElencoContas.txt")).split('\n'))
        if (!r.isEmpty() && !r.contains("2131101020000000")) semAConta += r + '\n';
    EXPECT_EQ(bytes, semAConta);
    EXPECT_EQ(bytes.size(), 7 * 474);
    for (const QByteArray& r : bytes.split('\n'))
        if (!r.isEmpty()) EXPECT_TRUE(r.size() == 473 && r.endsWith('\r')) << r.constData();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(g.status().front().estado, EstadoArquivo::Sucesso);
    EXPECT_EQ(g.status().front().linhas, QStringLiteral("7"));
}
