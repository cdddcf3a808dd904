// The files of the period's movements that are not commitments (21 to 23) and of the bank
// accounts (29 to 31) on the fixture sagres-receitas-bancos.sql: the signs, the date and
// kind of a reconciliation item as tables; March byte for byte against files written by
// hand from the record layouts (tests/expected/sagres/receitas-MM), with the status rows
// and the error log; January's opening balances; the court's extra-expense list missing
// or unreadable; an entity with cash accounts only.
#include "errors/Erros.h"
#include "base/ListasTribunal.h"
#include "sagres/Arquivos.h"
#include "sagres/ArquivosMovimento.h"
#include "base/FuncoesTce.h"
#include "sagres/Gerador.h"
#include "sagres/VerificacoesSagres.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ContextoTeste.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace sagres;

// sinalReceitaOrcamentaria: for 1112.02.00.00 a positive amount gives "1", and zero or negative
// gives "2". The 9721 and 9510 codes give "1" even at zero or below, while 9112 at a negative
// gives "2". An empty code with a positive amount gives "1". The extra-budget sign is "1" only for
// a positive amount.
TEST(MovimentoDoPeriodo, SignsOfRevenueAndExtraBudgetAmounts)
{
    struct Caso {
        const char* codigo;
        int centavos;
        const char* sinal;
    };
    const Caso casos[] = {
        {"1112.02.00.00", 15000, "1"}, {"1112.02.00.00", -300, "2"}, {"1112.02.00.00", 0, "2"},
        {"9721.01.02.00", -4000, "1"}, {"9510.1721.01", -1, "1"},    {"9721", 0, "1"},
        {"9112.01.01", -5050, "2"},    {"", 1, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.centavos));
        EXPECT_EQ(sinalReceitaOrcamentaria(QString::fromLatin1(c.codigo), Decimal(c.centavos, 2)), QString::fromLatin1(c.sinal));
    }
    EXPECT_EQ(sinalExtraOrcamentario(Decimal(1, 2)), QStringLiteral("1"));
    EXPECT_EQ(sinalExtraOrcamentario(Decimal(0, 2)), QStringLiteral("2"));
    EXPECT_EQ(sinalExtraOrcamentario(Decimal(-1, 2)), QStringLiteral("2"));
}

// contaTribunalExtra picks the court account from BALCO and RPROC. In these cases 3237 accounts
// map to fixed accounts (451120100 for revenue, 351120100 for expense), and so do 3211 expenses
// with RPROC "S" (532200000) or "N" (531200000). A 21881 account, or an expense 3211 without
// RPROC, takes the first account when present, else the second. A revenue record with no BALCO, or
// with restos, takes 451120100.
TEST(MovimentoDoPeriodo, CourtAccountOfAnExtraBudgetRecord)
{
    struct Caso {
        bool despesa;
        const char* balco;
        const char* rproc;
        const char* primeira;  // 22: the extra item's account; 23: the record's
        const char* segunda;
        const char* conta;
    };
    const Caso casos[] = {
        {false, "32370101", nullptr, "218810100", "218810199", "451120100"},
        {false, "21881", nullptr, "218810101", "218810199", "218810101"},
        {false, "21881", nullptr, nullptr, "218810199", "218810199"},
        {false, nullptr, nullptr, nullptr, nullptr, "451120100"},
        {false, "32110101", "S", nullptr, nullptr, "451120100"},  // restos are the expense's
        {true, "32110101", "S", "218810101", nullptr, "532200000"},
        {true, "32110102", "N", nullptr, "218810199", "531200000"},
        {true, "32110103", nullptr, nullptr, "218810199", "218810199"},
        {true, "32370001", "S", "218810101", nullptr, "351120100"},
        {true, "21881", nullptr, "218810101", "218810199", "218810101"},
        {true, "21881", nullptr, nullptr, "218810199", "218810199"},
        {true, "3211", nullptr, "", "218810199", ""},  // an empty account is one
        {true, nullptr, "S", nullptr, nullptr, "351120100"},
    };
    // nullptr becomes a null QString, kept apart from the empty literal. The "3211" case relies on
    // this, since its empty first account is still taken over the second.
    auto texto = [](const char* v) { return v ? QString::fromLatin1(v) : QString(); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.despesa ? "23 " : "22 ") + (c.balco ? c.balco : "null") + " " + (c.rproc ? c.rproc : "null"));
        EXPECT_EQ(contaTribunalExtra(c.despesa ? contaDespesaExtra() : contaReceitaExtra(), texto(c.balco), texto(c.rproc),
                                     texto(c.primeira), texto(c.segunda)),
                  QString::fromLatin1(c.conta));
    }
}

// dataItemConciliacao writes the date as ddMMyyyy, e.g. 5 March 2016 as "05032016". A null date or
// tce::DataZero gives the period's end instead.
TEST(MovimentoDoPeriodo, DateAndKindOfAReconciliationItem)
{
    const QDate fim(2016, 3, 31);
    EXPECT_EQ(dataItemConciliacao(QDate(2016, 3, 5), fim), QStringLiteral("05032016"));
    // Without a date: the end of the period.
    EXPECT_EQ(dataItemConciliacao(QDate(), fim), QStringLiteral("31032016"));
    EXPECT_EQ(dataItemConciliacao(tce::DataZero(), fim), QStringLiteral("31032016"));

    // tipoMovimentoConciliacao: in these cases a cheque text with a digit gives kind "1", and an
    // empty, blank or digitless text gives "4".
    const std::pair<const char*, const char*> tipos[] = {
        {"000123", "1"}, {"CH 45", "1"}, {"7", "1"}, {"", "4"}, {"   ", "4"}, {"S/N", "4"}, {"DESCONTO", "4"},
    };
    for (const auto& [cheque, tipo] : tipos) EXPECT_EQ(tipoMovimentoConciliacao(QString::fromUtf8(cheque)), QString::fromLatin1(tipo)) << cheque;
}

namespace {

// Only the revenue and bank script is seeded, which holds every record these six files read.
TestInstallOptions sementes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("sagres-receitas-bancos.sql");
    return o;
}

// The order here is the order of the status rows the tests index into, so status.at(3) is file 29.
const QList<int> kArquivos = {21, 22, 23, 29, 30, 31};

class ArquivosMovimentoDb : public ::testing::Test {
protected:
    ArquivosMovimentoDb() : install(sementes()) {}

    // The default extra-expense list is written into tabdef because file 23 needs a court list to
    // check codes against. The last test removes or replaces it per case.
    void SetUp() override
    {
        db.attach(install.yearParams());
        pasta = install.root() + QStringLiteral("/saida/");
        tabdef = install.root() + QStringLiteral("/tabdef/");
        QDir().mkpath(pasta);
        QDir().mkpath(tabdef);
        listas::escreveListaPadrao(listas::ListaPadrao::DespesaExtra, tabdef + listas::kDespesaExtra);
    }

    // empresa is a parameter so that a test can run entity 3. pastaListas is set after the context
    // is built, which makes every run read the lists from tabdef.
    void prepara(const QString& mes, int empresa = 1, std::optional<bool> chINICIAL = {})
    {
        PedidoGeracao p;
        p.mes = mes;
        p.empresa = empresa;
        p.pasta = pasta;
        p.chINICIAL = chINICIAL;
        ctx = contextoDeTeste(db, p);
        ctx.pastaListas = tabdef;
    }

    // One Gerador writes all the requested files, so they share the log and status gets one row
    // per file in the given order.
    void gera(const QList<int>& numeros)
    {
        QList<const Arquivo*> arquivos;
        for (int n : numeros) arquivos << arquivoSagres(n);
        Gerador g(db, ctx, log);
        g.escreve(arquivos);
        status = g.status();
    }

    // As text, so that a failure shows the records that differ.
    std::string gerado(int numero) const { return bytesDoArquivo(ctx.CaminhoTXT + arquivoSagres(numero)->nome).toStdString(); }
    std::string esperado(const char* pastaEsperada, int numero) const
    {
        return esperadoSagres(QString::fromLatin1(pastaEsperada) + u'/' + ctx.PREFIXO + arquivoSagres(numero)->nome).toStdString();
    }

    TestInstall install;
    fb::Database db;
    QString pasta;
    QString tabdef;
    ContextoGeracao ctx;
    LogErros log;
    ListaStatus status;
};

}  // namespace

// In March chINICIAL is on. File 23 logs an invalid court code and is marked DadosIncorretos. File
// 31's negative balance is only a notice (the final true), so that file stays Sucesso. File 30 has
// no information.
TEST_F(ArquivosMovimentoDb, MarchByteForByte)
{
    prepara(QStringLiteral("03"));
    ASSERT_TRUE(ctx.chINICIAL);
    gera(kArquivos);
    for (int n : kArquivos) EXPECT_EQ(gerado(n), esperado("receitas-03", n)) << n;
    confereErros(log, {
        {23, "DESPESA EXTRA", "CÓDIGO TCE: 20000058", "CÓDIGO TCE INVÁLIDO",
         "INFORME NO MODULO [MIROV] MENU \"Relacionamentos SAGRES\" > \"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O "
         "CÓDIGO TCE"},
        // An overdrawn bank account: the layout has no sign for it, a notice that leaves the
        // file in state 1.
        {31, "SALDO MENSAL", "CAMPO SALDO: -250,75",
         "O VALOR -250,75 DO CAMPO SALDO DO ARQUIVO SaldoMensal.txt É NEGATIVO E FOI GRAVADO SEM O SINAL", nullptr, true},
    });
    EXPECT_TRUE(log.erroGeracao());  // file 23's error
    // The states follow kArquivos: 21, 22, 23, 29, 30, 31.
    const QList<EstadoArquivo> estados = {EstadoArquivo::Sucesso,         EstadoArquivo::Sucesso,           EstadoArquivo::DadosIncorretos,
                                          EstadoArquivo::Sucesso,         EstadoArquivo::NenhumaInformacao, EstadoArquivo::Sucesso};
    ASSERT_EQ(status.size(), estados.size());
    for (qsizetype i = 0; i < estados.size(); ++i) EXPECT_EQ(status.at(i).estado, estados.at(i)) << qPrintable(status.at(i).arquivo);
    // "Não Exportar Arquivos Iniciais": the opening balances file is there, empty.
    EXPECT_TRUE(QFile::exists(ctx.CaminhoTXT + QStringLiteral("SaldoInicial.txt")));
    // The status row names the file with ctx's prefix before the file name.
    EXPECT_EQ(status.at(0).arquivo, QStringLiteral("123456032016ReceitaOrcamentaria.txt"));
    EXPECT_EQ(status.at(3).linhas, QStringLiteral("4"));
}

// In January chINICIAL is off, so file 30 carries the opening balances and matches the January
// expected file.
TEST_F(ArquivosMovimentoDb, JanuarySendsTheOpeningBalances)
{
    prepara(QStringLiteral("01"));
    ASSERT_FALSE(ctx.chINICIAL);
    gera({30});
    EXPECT_EQ(gerado(30), esperado("receitas-01", 30));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(status.front().estado, EstadoArquivo::Sucesso);
}

// Entity 3, unit 123458, has no bank accounts with month-end balances, so file 31 is written empty
// and reported as NenhumaInformacao.
TEST_F(ArquivosMovimentoDb, AnEntityWithCashAccountsOnlyHasNoMonthEndBalances)
{
    prepara(QStringLiteral("03"), 3);
    ASSERT_EQ(ctx.unidade, 123458);
    gera({31});
    EXPECT_EQ(gerado(31), std::string());
    EXPECT_EQ(status.front().estado, EstadoArquivo::NenhumaInformacao);
}

// Each case leaves the extra-expense list absent, non-XML or binary. The run then throws app::Erro
// when it reaches file 23. Only an absent list has a fixed message: kListaNaoEncontrada, two CRs,
// then the list's path. Otherwise only a non-empty message is required.
TEST_F(ArquivosMovimentoDb, TheExtraExpenseListMissingOrUnreadableStopsTheRunBeforeItsFile)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;  // empty: no file
        QString mensagem;
    };
    const QString arquivo = tabdef + listas::kDespesaExtra;
    const Caso casos[] = {
        {"absent", {}, kListaNaoEncontrada + QStringLiteral("\r\r") + arquivo},
        {"not XML", "isto não é uma lista", QString()},
        {"binary", QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x00\x00", 10), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is removed first, so the "absent" case has no file and the others write theirs
        // fresh.
        QFile::remove(arquivo);
        if (!c.conteudo.isEmpty()) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        // The output folder is emptied, so files left by the previous case cannot pass for this
        // run's.
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        prepara(QStringLiteral("03"));
        QString mensagem;
        try {
            gera({21, 22, 23, 29});
            // gera should not return, since the missing or unreadable list must throw.
            ADD_FAILURE() << "the run went on";
        } catch (const app::Erro& e) {
            mensagem = e.mensagem();
        }
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(mensagem, c.mensagem);
        else
            EXPECT_FALSE(mensagem.isEmpty());
        // The files before it are whole; its own and those after it are not written.
        EXPECT_EQ(gerado(21), esperado("receitas-03", 21));
        EXPECT_EQ(gerado(22), esperado("receitas-03", 22));
        EXPECT_FALSE(QFile::exists(ctx.CaminhoTXT + arquivoSagres(23)->nome));
        EXPECT_FALSE(QFile::exists(ctx.CaminhoTXT + arquivoSagres(29)->nome));
    }
}
