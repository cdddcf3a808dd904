// The supplier gathering (SAGRES_FORNECEDOR) and the suppliers file (32) on the creditors
// of sagres-fornecedores.sql: the key and type of a document; January then February, each
// creditor stored once and a reference gathered again replacing only its own rows; March
// without January; the files byte for byte against files written by hand from the record
// layout, with the error log; a creditor the table refuses; a run that fails after the
// deletes; a run without creditors.
#include "sagres/Arquivos.h"
#include "sagres/Fornecedores.h"
#include "sagres/Gerador.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/DiscoPequeno.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace sagres;

namespace {

TEST(Fornecedores, KeyAndTypeOfADocument)
{
    struct Caso {
        const char* insmf;
        const char* codif;
        const char* tipo;
        const char* chave;
        bool invalido;
    };
    const Caso casos[] = {
        {"123.456.789-09", "2", "1", "12345678909", false},
        {"12.345.678/0001-95", "3", "2", "12345678000195", false},
        {"", "57", "3", "00000000000057", false},
        {"   ", "7", "3", "00000000000007", false},
        // Unformatted: an 11-digit CPF reads as a CNPJ without a check (its length is
        // logged by the gathering), a 14-digit CNPJ as a CPF that fails its check.
        {"12345678909", "4", "2", "00012345678909", false},
        {"12345678000195", "4", "1", "12345678000195", true},
        // Wrong check digits; the payroll's creditor (code 0) is not checked.
        {"529.982.247-24", "5", "1", "52998224724", true},
        {"12.345.678/0001-96", "5", "2", "12345678000196", true},
        {"529.982.247-24", "0", "1", "52998224724", false},
        {"529.982.247-25", "5", "1", "52998224725", false},
        {"11.444.777/0001-61", "5", "2", "11444777000161", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.insmf);
        const DocumentoFornecedor d = documentoFornecedor(QString::fromLatin1(c.insmf), QString::fromLatin1(c.codif));
        EXPECT_EQ(d.TIPO, QString::fromLatin1(c.tipo));
        EXPECT_EQ(d.chave, QString::fromLatin1(c.chave));
        EXPECT_EQ(d.digitosInvalidos, c.invalido);
    }
}

// Titles, the gauge's steps and errors as the hooks show them; optionally fails at a step
// of the gathering, as a lost disk or a crash might.
class Observador : public ObservadorGeracao {
public:
    void titulo(const QString& t) override
    {
        titulos << t;
        atual = t;
    }
    void progressoArquivo(qint64 n) override
    {
        if (atual.startsWith(QStringLiteral("10.")) && n == falhaNoPasso) throw std::runtime_error("falha no meio da coleta");
        if (atual.startsWith(QStringLiteral("10."))) passos = std::max(passos, n);
    }

    QStringList titulos;
    QString atual;
    qint64 passos = 0;
    qint64 falhaNoPasso = -1;
};

class FornecedoresDb : public ::testing::Test {
protected:
    void instala(const QStringList& sementes = {})
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("sagres-fornecedores.sql") << sementes;
        install = std::make_unique<TestInstall>(o);
        db.attach(install->yearParams());
        pasta = install->root() + QStringLiteral("/saida/");
        QDir().mkpath(pasta);
    }

    // File 32 of a reference for an entity (the city hall by default).
    void gera(const QString& mes, Observador* obs = nullptr, int empresa = 1)
    {
        if (!install) instala();
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = empresa;
        p.pasta = pasta;
        {
            fb::Transaction tr = db.startTransaction();
            ctx = preparaGeracao(tr, p);
        }
        ctx.hoje = [] { return QDate(2016, 4, 5); };
        log.limpa();
        Gerador g(db, ctx, log, obs);
        g.escreve(*arquivoSagres(32));
        status = g.status().front();
    }

    QByteArray gerado() const { return bytesDoArquivo(ctx.CaminhoTXT + QStringLiteral("Fornecedores.txt")); }

    // The table, one "REF|CPFCNPJ|TIPO|NOME|UF|CIDADE" a row, by key.
    QStringList tabela()
    {
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(QStringLiteral("SELECT REF, CPFCNPJ, TIPO, NOME, UF, CIDADE FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ"));
        QStringList l;
        while (c.next()) {
            QStringList campos;
            for (int i = 0; i < 6; ++i) campos << c[i].toString();
            l << campos.join(u'|');
        }
        return l;
    }

    // The log as "ID|ERRO" rows, sorted (the order of the creditors is the database's).
    QStringList erros() const
    {
        QStringList l;
        for (const LinhaErro& e : log.linhas()) {
            EXPECT_EQ(e.SEQ, 32);
            EXPECT_EQ(e.TIPO, QStringLiteral("FORNECEDORES"));
            l << e.ID + u'|' + e.ERRO;
        }
        l.sort();
        return l;
    }

    std::unique_ptr<TestInstall> install;
    fb::Database db;
    QString pasta;
    ContextoGeracao ctx;
    LogErros log;
    LinhaStatus status;
};

const QStringList kJaneiro = {
    "01.2016|00000000000000|3|FOLHA DE PAGAMENTO|PE|",
    "01.2016|12345678000195|2|COMERCIAL ALFA LTDA|PE|RECIFE",
    "01.2016|12345678909|1|JOSE DA SILVA|PE|VITORIA DE SANTO ANTAO",
    "01.2016|99887766000105|2|CONSTRUTORA EPSILON LTDA|PE|PETROLINA",
};
const QStringList kFevereiro = {
    "02.2016|00000000000057|3|ASSOCIACAO SEM DOCUMENTO|PE|SERRA TALHADA",
    "02.2016|00052998224725|2|MARIA D AVILA|PE|CARUARU",
    "02.2016|52998224724|1|PEDRO SOUZA|PE|OLINDA",
};

QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Sorted by key, as tabela() gives them.
QStringList porChave(const QStringList& linhas)
{
    QStringList l = linhas;
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.section(u'|', 1, 1) < b.section(u'|', 1, 1); });
    return l;
}

}  // namespace

TEST_F(FornecedoresDb, JanuaryThenFebruaryStoreEachCreditorOnce)
{
    gera(QStringLiteral("01"));
    EXPECT_EQ(gerado(), esperadoSagres(QStringLiteral("fornecedores-01/123456012016Fornecedores.txt")));
    EXPECT_EQ(tabela(), kJaneiro);
    EXPECT_EQ(status.linhas, QStringLiteral("4"));
    EXPECT_EQ(status.estado, EstadoArquivo::DadosIncorretos);  // the payroll's creditor, the registers

    // The creditor's address is kept as the register has it.
    {
        fb::Transaction tr = db.startTransaction();
        const std::optional<fb::Row> r = tr.queryRow(QStringLiteral(
            "SELECT ENDERECO, NUMERO, BAIRRO, CEP, FONE FROM SAGRES_FORNECEDOR WHERE CPFCNPJ = '12345678000195'"));
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["ENDERECO"].toString(), QStringLiteral("Rua do Sol"));
        EXPECT_EQ((*r)["NUMERO"].toString(), QStringLiteral("120"));
        EXPECT_EQ((*r)["BAIRRO"].toString(), QStringLiteral("Boa Vista"));
        EXPECT_EQ((*r)["CEP"].toString(), QStringLiteral("50050-000"));
        EXPECT_EQ((*r)["FONE"].toString(), QStringLiteral("(81) 3222-1000"));
    }

    // February sends only the creditors January did not.
    gera(QStringLiteral("02"));
    const QByteArray fevereiro = esperadoSagres(QStringLiteral("fornecedores-02/123456022016Fornecedores.txt"));
    EXPECT_EQ(gerado(), fevereiro);
    EXPECT_EQ(tabela(), porChave(kJaneiro + kFevereiro));

    // February again: its own rows are rebuilt (a stray one goes), the other references'
    // stay.
    install->execYear(QStringLiteral(
        "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, TIPO) VALUES ('11111111111', '02.2016', 'AVULSO', '1');"
        "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME, TIPO) VALUES ('22222222222', '03.2016', 'DE MARCO', '1');"));
    gera(QStringLiteral("02"));
    EXPECT_EQ(gerado(), fevereiro);
    const QString marco = QStringLiteral("03.2016|22222222222|1|DE MARCO||");
    EXPECT_EQ(tabela(), porChave(kJaneiro + kFevereiro + QStringList{marco}));

    // January again starts the year afresh: one set of January's rows, nothing else.
    gera(QStringLiteral("01"));
    EXPECT_EQ(tabela(), kJaneiro);
    EXPECT_EQ(gerado(), esperadoSagres(QStringLiteral("fornecedores-01/123456012016Fornecedores.txt")));
}

TEST_F(FornecedoresDb, MarchWithoutJanuaryGathersJanuaryWithJanuarysPeriod)
{
    gera(QStringLiteral("03"));
    // January's creditors under January; March's under March. Pedro Souza, named by the
    // journal in February only, belongs to neither.
    EXPECT_EQ(tabela(), porChave(kJaneiro + QStringList{
                                               "03.2016|00000000000057|3|ASSOCIACAO SEM DOCUMENTO|PE|SERRA TALHADA",
                                               "03.2016|00052998224725|2|MARIA D AVILA|PE|CARUARU",
                                               "03.2016|55666777000181|2|OFICINA DELTA ME|PE|ARCOVERDE",
                                           }));
    const QList<QByteArray> registros = gerado().split('\n');
    ASSERT_EQ(registros.size(), 4);  // three records and the empty rest
    EXPECT_TRUE(registros.at(0).startsWith("000000" "00000000000057" "ASSOCIACAO"));
    EXPECT_TRUE(registros.at(1).startsWith("000000" "00052998224725" "MARIA"));
    EXPECT_TRUE(registros.at(2).startsWith("000000" "55666777000181" "OFICINA DELTA ME"));
    EXPECT_EQ(status.linhas, QStringLiteral("3"));
}

TEST_F(FornecedoresDb, FebruaryFileAndTheErrorsOfItsGathering)
{
    Observador obs;
    gera(QStringLiteral("02"), &obs);

    EXPECT_EQ(gerado(), esperadoSagres(QStringLiteral("fornecedores-02/123456022016Fornecedores.txt")));
    EXPECT_EQ(status.arquivo, QStringLiteral("123456022016Fornecedores.txt"));
    EXPECT_EQ(status.linhas, QStringLiteral("3"));
    EXPECT_EQ(status.estado, EstadoArquivo::DadosIncorretos);
    EXPECT_TRUE(ctx.ARQUIVOEXPORTAR);

    // January's gathering (it had no row) and February's, each error once.
    EXPECT_EQ(erros(), ordenadas({
                           "10.223.344/0001-13|FORNECEDOR NÃO CADASTRADO [CÂMARA MUNICIPAL DE TESTE]",
                           "11.444.777/0001-61|FORNECEDOR EM DUPLICIDADE",
                           "0|CPF/CNPJ DO FORNECEDOR INVALIDO",
                           "FOLHA (INTERNO)|CIDADE DO FORNECEDOR INVALIDO",
                           "4|CPF/CNPJ DO FORNECEDOR INVALIDO",
                           "5|CPF/CNPJ DO FORNECEDOR INVALIDO",
                           "57|CPF/CNPJ DO FORNECEDOR INVALIDO",
                       }));
    for (const LinhaErro& e : log.linhas()) {
        if (e.ID == u"FOLHA (INTERNO)")
            EXPECT_EQ(e.SOLUCAO, QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE"));
        else if (e.ID == u"11.444.777/0001-61")
            EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
        else if (e.ID.startsWith(u"10."))
            EXPECT_EQ(e.SOLUCAO, QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        else
            EXPECT_EQ(e.SOLUCAO, QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    }

    // The gathering shows its own title and steps (January's four creditors, then
    // February's seven), then the file's title again.
    EXPECT_EQ(obs.titulos, (QStringList{"32. FORNECEDORES", "10. GRAVANDO ... FORNECEDORES", "10. GRAVANDO ... FORNECEDORES",
                                        "32. FORNECEDORES"}));
    EXPECT_EQ(obs.passos, 7);
}

TEST_F(FornecedoresDb, RefusedCreditorIsLoggedAndTheOthersStored)
{
    instala({QStringLiteral("sagres-fornecedores-recusa.sql")});
    gera(QStringLiteral("02"));

    EXPECT_EQ(tabela(), porChave(kJaneiro + QStringList{kFevereiro.at(0), kFevereiro.at(2)}));
    const QList<QByteArray> esperados = esperadoSagres(QStringLiteral("fornecedores-02/123456022016Fornecedores.txt")).split('\n');
    EXPECT_EQ(gerado(), esperados.at(0) + '\n' + esperados.at(2) + '\n');
    EXPECT_EQ(status.estado, EstadoArquivo::DadosIncorretos);
    const auto recusa = std::find_if(log.linhas().begin(), log.linhas().end(),
                                     [](const LinhaErro& e) { return e.ERRO == u"FORNECEDOR NÃO GRAVADO"; });
    ASSERT_NE(recusa, log.linhas().end());
    EXPECT_EQ(recusa->ID, QStringLiteral("00052998224725"));
    EXPECT_TRUE(recusa->SOLUCAO.contains(QStringLiteral("Fornecedor recusado pela regra da tabela"))) << recusa->SOLUCAO.toStdString();
    EXPECT_FALSE(recusa->SOLUCAO.contains(u'\n'));
}

TEST_F(FornecedoresDb, FailureAfterTheDeletesLeavesTheTableAsItWas)
{
    gera(QStringLiteral("01"));
    gera(QStringLiteral("02"));
    const QStringList antes = tabela();

    // February's rows were deleted and two creditors stored again when the run fails.
    Observador falha;
    falha.falhaNoPasso = 2;
    EXPECT_THROW(gera(QStringLiteral("02"), &falha), std::runtime_error);
    EXPECT_EQ(tabela(), antes);

    // January's emptying of the whole table too.
    Observador falhaEmJaneiro;
    falhaEmJaneiro.falhaNoPasso = 3;
    EXPECT_THROW(gera(QStringLiteral("01"), &falhaEmJaneiro), std::runtime_error);
    EXPECT_EQ(tabela(), antes);
}

TEST_F(FornecedoresDb, NoCreditorGivesAnEmptyFile)
{
    // The chamber's only creditor is first committed in March; its February run finds none
    // (and, as every run, reports that the chamber is no creditor).
    gera(QStringLiteral("02"), nullptr, 2);
    EXPECT_EQ(gerado(), QByteArray());
    EXPECT_EQ(status.estado, EstadoArquivo::NenhumaInformacao);
    EXPECT_EQ(erros(), ordenadas({"10.223.344/0001-13|FORNECEDOR NÃO CADASTRADO [CÂMARA MUNICIPAL DE TESTE]",
                                  "11.444.777/0001-61|FORNECEDOR EM DUPLICIDADE"}));
    EXPECT_TRUE(tabela().isEmpty());
}

// The database's own disk full, for real (tests/support/DiscoPequeno.h): the installation on a
// small disk filled to the last byte, the suppliers' table full of rows of another reference
// that are smaller than any the run stores, so that each row the run stores needs a page the
// database cannot have. Each refused creditor is an error-log row that says so in Portuguese
// first, the server's words after it. Never on its own.
TEST_F(FornecedoresDb, DISABLED_DiscoCheioInterno)
{
    const QString disco = pastaDoDiscoPequeno();
    ASSERT_FALSE(disco.isEmpty());
    qputenv("TMPDIR", QFile::encodeName(disco));  // the installation's copy goes there
    instala();
    encheDisco(disco);
    int n = 0;
    for (int lote = 512; lote >= 1; lote = lote == 1 ? 0 : lote / 8) {
        for (bool cabe = true; cabe;) {
            fb::Transaction tr = db.startTransaction();
            try {
                fb::Statement insere = tr.prepare(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES (?, '12.2015')"));
                for (int i = 0; i < lote; ++i) insere.execute({QStringLiteral("P%1").arg(n + i)});
                tr.commit();
                n += lote;
            } catch (const fb::Error& e) {
                ASSERT_TRUE(e.message().contains(QStringLiteral("No space left on device"))) << e.message().toStdString();
                cabe = false;
            }
        }
    }
    ASSERT_GT(n, 0);

    gera(QStringLiteral("02"));
    const QString portugues = QStringLiteral("A base de dados não pôde gravar no arquivo \"%1\". Não há espaço livre no disco. Libere "
                                             "espaço nesse disco e repita a operação. (Firebird: I/O error during \"write\" operation "
                                             "for file \"%1\" Error while trying to write to file No space left on device)")
                                  .arg(install->layout().yearDb());
    int recusados = 0;
    for (const LinhaErro& e : log.linhas()) {
        if (e.ERRO != u"FORNECEDOR NÃO GRAVADO") continue;
        ++recusados;
        EXPECT_EQ(e.SOLUCAO, portugues);
    }
    EXPECT_GT(recusados, 0);
}

TEST(FornecedoresDiscoCheioDb, ARefusedCreditorOfAFullDiskIsSaidInPortuguese)
{
    // A server does not see a disk mounted where only the test's own processes look.
    if (!testServer().isEmpty()) GTEST_SKIP() << "the database must be opened without a server";
    const DiscoPequeno r = rodaEmDiscoPequeno(QStringLiteral("FornecedoresDb.DISABLED_DiscoCheioInterno"), QStringLiteral("64m"));
    if (!r.montado) GTEST_SKIP() << r.saida.toStdString();
    EXPECT_TRUE(r.passou) << r.saida.toStdString();
}
