// The personnel expense statement on the working year's and the previous year's fixtures
// (tests/fixtures/data/dtp-*.sql): every line in every month column against the cases worked
// out by hand, the totals' identities, the power of the entity, the previous year out of
// reach, the files it writes and leaves alone, and the demo's April through mirov-cli.
#include "base/Configuracao.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/dataset/DataSetError.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Output.h"
#include "reports/lc101/ImpAnexo10.h"
#include "tests/support/AnoAnteriorIlegivel.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

using namespace lc101;

// PrintTo(const Decimal&) is AnexoIDbTest.cpp's, in the same test program.
void PrintTo(const Decimal& d, std::ostream* os);

namespace {

Decimal reais(qint64 n)
{
    return Decimal(n * 100, 2);
}

// What each value line sums in March of the working year for the city hall (dtp-marco.sql);
// October of the previous year holds twice as much.
const std::map<QString, qint64>& marco()
{
    static const std::map<QString, qint64> m{
        {QStringLiteral("00020"), 1000 + 7},                      // the payroll, and the record without power
        {QStringLiteral("00030"), 500},
        {QStringLiteral("00040"), 300},
        {QStringLiteral("00050"), 200 + 800},                     // the fund's retirements count here too
        {QStringLiteral("00060"), 150 + 400},
        {QStringLiteral("00070"), 40},
        {QStringLiteral("00080"), 70},                            // .91 of type 'PE'
        {QStringLiteral("00090"), 25 + 12 + 60 + 35 + 45 + 90},   // .92, PASEP of element 47, .94 ID and DV, .91 DJ, .05 PR
        {QStringLiteral("00120"), 60},
        {QStringLiteral("00130"), 35},
        {QStringLiteral("00140"), 45},
        {QStringLiteral("00150"), 800 + 400},
        {QStringLiteral("00190"), 800},
        {QStringLiteral("00200"), 400},
        {QStringLiteral("00210"), 90},
        {QStringLiteral("00240"), 55 + 65 + 5 + 15},
    };
    return m;
}

// The amount expected in VALORk of a value line: March 2016 is VALOR15, October 2015
// VALOR10; one more payroll commitment in April 2016 (VALOR16) and September 2015 (VALOR9).
Decimal esperado(const QString& id, int k, qint64 camara = 0)
{
    const auto it = marco().find(id);
    qint64 v = 0;
    if (it != marco().end()) v = k == 15 ? it->second : k == 10 ? 2 * it->second : 0;
    if (id == u"00020") {
        if (k == 15) v += camara;
        if (k == 10) v += 2 * camara;
        if (k == 16) v += 3;
        if (k == 9) v += 6;
    }
    return reais(v);
}

// The totals of every column, and "Totais" the sum of the twelve months printed.
void confereTotais(const TabelaDtp& t)
{
    const auto v = [&](const char* id, int k) {
        const LinhaDtp* l = t.linha(QString::fromLatin1(id));
        EXPECT_NE(l, nullptr) << id;
        return l ? l->valor(k) : Decimal(0, 2);
    };
    for (int k = 1; k <= kMesesDtp; ++k) {
        SCOPED_TRACE(k);
        Decimal bruto(0, 2), deducoes(0, 2), inativos(0, 2);
        for (const char* id : {"00020", "00030", "00040", "00050", "00060", "00070", "00080", "00090"}) bruto += v(id, k);
        for (const char* id : {"00120", "00130", "00140", "00150"}) deducoes += v(id, k);
        for (const char* id : {"00190", "00200", "00210"}) inativos += v(id, k);
        EXPECT_EQ(v("00100", k), bruto);
        EXPECT_EQ(v("00160", k), deducoes);
        EXPECT_EQ(v("00170", k), bruto - deducoes);
        EXPECT_EQ(v("00044", k), inativos);
        EXPECT_EQ(v("00250", k), inativos - v("00240", k));
    }
    for (const LinhaDtp& l : t.linhas) {
        SCOPED_TRACE(l.ID.toStdString());
        const bool cabecalho = l.ID == u"00010" || l.ID == u"00110" || l.ID == u"00180" || l.ID == u"00230";
        Decimal soma(0, 2);
        for (int j = 11; j >= 0; --j) {
            EXPECT_EQ(l.VALOR[static_cast<size_t>(t.mapa.coluna(j) - 1)].has_value(), !cabecalho);
            soma += l.valor(t.mapa.coluna(j));
        }
        if (cabecalho)
            EXPECT_FALSE(t.total(l).has_value());
        else
            EXPECT_EQ(t.total(l), soma);
    }
}

struct Execucao {
    int status = -1;
    QString saida, erros;
};

Execucao rodaCli(const QString& ini, const QString& mes, const QString& pdf)
{
    QFile::remove(pdf);
    Execucao x;
    QTextStream out(&x.saida), err(&x.erros);
    x.status = cli::runRelatorio({QStringLiteral("dtp"), QStringLiteral("--ini"), ini, QStringLiteral("--mes"), mes, QStringLiteral("--saida"), pdf}, out, err);
    return x;
}

TestInstallOptions DtpDbOpcoes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("dtp-estrutura.sql") << QStringLiteral("dtp-marco.sql");
    o.previousYearSeeds << QStringLiteral("dtp-estrutura.sql") << QStringLiteral("dtp-outubro.sql");
    return o;
}

class DtpDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
        pasta = RetornaCaminho(QStringLiteral("D"));
        r.Tag = 4;
    }
    void TearDown() override { DefineLocalINI(QString()); }

    // Every line in every column, for the city hall (`camara` 0) or the chamber (its payroll).
    void confereMatriz(const TabelaDtp& t, qint64 camara = 0)
    {
        for (const LinhaDtp& l : t.linhas) {
            if (l.ehTitulo()) continue;
            for (int k = 1; k <= kMesesDtp; ++k) EXPECT_EQ(l.valor(k), esperado(l.ID, k, camara)) << l.ID.toStdString() << " VALOR" << k;
        }
        confereTotais(t);
    }

    TestInstall inst{DtpDbOpcoes()};
    fb::Database db;
    QString pasta;
    relatorios::ImpAnexo10 r;
    msg::RecordingSink caixas;
};

}  // namespace

TEST_F(DtpDb, EveryLineInEveryMonthAgainstTheCasesWorkedOutByHand)
{
    const std::vector<report::Document> docs = r.executa(db);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_TRUE(r.tabela());
    const TabelaDtp& t = *r.tabela();
    EXPECT_TRUE(t.semAnoAnterior.isEmpty()) << t.semAnoAnterior.toStdString();
    EXPECT_FALSE(t.legislativo);
    ASSERT_EQ(t.linhas.size(), 25u);
    for (size_t i = 1; i < t.linhas.size(); ++i) EXPECT_LT(t.linhas[i - 1].SEQ, t.linhas[i].SEQ);
    confereMatriz(t);
    // March: 00100 = 3.734, 00160 = 1.340, 00170 = 2.394; 00044 = 1.290, 00250 = 1.150.
    EXPECT_EQ(t.linha(QStringLiteral("00170"))->valor(15), reais(2394));
    EXPECT_EQ(t.linha(QStringLiteral("00250"))->valor(15), reais(1150));
    // "Totais" of April: May 2015 to April 2016.
    EXPECT_EQ(t.total(*t.linha(QStringLiteral("00020"))), reais(2 * 1007 + 6 + 1007 + 3));

    // Two pages: the personnel expense on the first, the inactive on the second with the signatures.
    const report::Document& doc = docs.front();
    ASSERT_EQ(doc.pageCount(), 2);
    expectFits(doc);
    const QString um = doc.pages[0].texts().join(u'\n');
    const QString dois = doc.pages[1].texts().join(u'\n');
    for (const char* texto : {"Página 01 de 02", "Despesas com Pessoal Ativo", "TOTAL", "11º mes", "Maio", "Totais", "2.394,00",
                              "PODER EXECUTIVO MUNICIPAL - Maio/2015 a Abril/2016", "MUNICIPIO: Vitória de Santo Antão"})
        EXPECT_TRUE(um.contains(QString::fromUtf8(texto))) << texto;
    for (const char* texto : {"Página 02 de 02", "TOTAL DAS DESPESAS LÍQUIDAS", "Contribuições de Segurados", "1.150,00", "Mes", "Abril"})
        EXPECT_TRUE(dois.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(um.contains(QStringLiteral("TOTAL DAS DESPESAS LÍQUIDAS")));
    EXPECT_FALSE(um.contains(QStringLiteral("ano anterior")));
    report::writeImages(doc, reportOutputDir() + QStringLiteral("/dtp-abril.png"));
}

TEST_F(DtpDb, TheEntitysNameDecidesThePowerInTheSumsAndTheLabelAlike)
{
    struct Caso {
        const char *clnt1, *clnt2;
        bool legislativo;
    } casos[] = {
        {"PREFEITURA MUNICIPAL DE TESTE", nullptr, false},
        {"CÂMARA MUNICIPAL DE TESTE", nullptr, true},
        {"Câmara Municipal de Teste", nullptr, true},
        {"", "Câmara Municipal de Teste", true},
    };
    fb::Database escrita(inst.yearParams());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clnt1);
        {
            fb::Transaction tr = escrita.startTransaction();
            tr.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?, CLNT2 = ?"),
                       {QString::fromUtf8(c.clnt1), c.clnt2 ? fb::Value(QString::fromUtf8(c.clnt2)) : fb::Value()});
            tr.commit();
        }
        const std::vector<report::Document> docs = r.executa(db);
        const TabelaDtp& t = *r.tabela();
        EXPECT_EQ(t.legislativo, c.legislativo);
        confereMatriz(t, c.legislativo ? 5000 : 0);
        const QString rotulo = c.legislativo ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - Maio/2015 a Abril/2016")
                                             : QStringLiteral("PODER EXECUTIVO MUNICIPAL - Maio/2015 a Abril/2016");
        EXPECT_TRUE(docs.front().pages[0].contains(rotulo));
        EXPECT_TRUE(docs.front().pages[1].contains(rotulo));
    }
}

TEST_F(DtpDb, WithoutThePreviousYearItsMonthsAreZeroAndANoteSaysSo)
{
    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
    gravaArquivo(pasta + QStringLiteral("LC101_DP04.XML"), resultadoAntigo());
    const std::vector<report::Document> docs = r.executa(db);
    const TabelaDtp& t = *r.tabela();
    EXPECT_FALSE(t.semAnoAnterior.isEmpty());
    // What the window tells before the preview: May to December 2015 print as 0, the database
    // and why; April's result file it then keeps as it was.
    EXPECT_EQ(r.faltaAnoAnterior().meses, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    const QString aviso = r.avisoAnoAnterior();
    for (const QString& t : {QStringLiteral("Os valores de maio a dezembro de 2015 sairão zerados"), inst.layout().previousYearDb(),
                             QStringLiteral("O arquivo não existe."), QStringLiteral("LC101_DP04.XML")})
        EXPECT_TRUE(aviso.contains(t)) << aviso.toStdString();
    EXPECT_TRUE(r.aposExibir().isEmpty());
    EXPECT_EQ(bytesDoArquivo(pasta + QStringLiteral("LC101_DP04.XML")), resultadoAntigo());
    for (const LinhaDtp& l : t.linhas) {
        if (l.ehTitulo() && !l.VALOR[0]) continue;
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(l.valor(k), Decimal(0, 2)) << l.ID.toStdString() << " VALOR" << k;
        for (int k = 13; k <= kMesesDtp; ++k)
            if (!l.ehTitulo()) EXPECT_EQ(l.valor(k), esperado(l.ID, k)) << l.ID.toStdString() << " VALOR" << k;
    }
    confereTotais(t);
    expectFits(docs.front());
    EXPECT_TRUE(textOfPages(docs.front()).contains(QStringLiteral("Os meses do ano anterior estão zerados")));
    report::writeImages(docs.front(), reportOutputDir() + QStringLiteral("/dtp-sem-ano-anterior.png"));
}

// mirov-cli without the previous year's database, whatever keeps it from being read: April
// prints May to December of that year, so the run is refused (exit 1, the database and the
// months named) and writes nothing: no report, no result file (an earlier one stays), not
// even the definition file.
TEST(DtpSemAnoAnteriorDb, MirovCliRefusesNamingTheDatabaseAndTheMonthsAndWritesNothing)
{
    for (const AnoAnteriorIlegivel& modo : modosAnoAnteriorIlegivel()) {
        SCOPED_TRACE(modo.nome);
        msg::RecordingSink caixas;
        TestInstall inst(DtpDbOpcoes());
        DefineLocalINI(inst.iniPath());
        const QString pasta = RetornaCaminho(QStringLiteral("D"));
        gravaArquivo(pasta + QStringLiteral("LC101_DP04.XML"), resultadoAntigo());
        gravaArquivo(pasta + arquivoDefinicao(), resultadoAntigo());
        modo.estraga(inst);

        const QString pdf = reportOutputDir() + QStringLiteral("/dtp-sem-ano-anterior-cli.pdf");
        const Execucao x = rodaCli(inst.iniPath(), QStringLiteral("04"), pdf);
        EXPECT_EQ(x.status, 1);
        for (const QString& t : {QStringLiteral("maio a dezembro de 2015"), inst.layout().previousYearDb(), modo.causa,
                                 QStringLiteral("nada foi gravado")})
            EXPECT_TRUE(x.erros.contains(t)) << x.erros.toStdString();
        EXPECT_TRUE(x.saida.isEmpty()) << x.saida.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(bytesDoArquivo(pasta + QStringLiteral("LC101_DP04.XML")), resultadoAntigo());
        EXPECT_EQ(bytesDoArquivo(pasta + arquivoDefinicao()), resultadoAntigo());
        DefineLocalINI(QString());
    }
}

// December prints the twelve months of the working year: without the previous year's
// database it runs and writes its report and its result file as ever (the previous year's
// columns of the file hold 0).
TEST_F(DtpDb, DecemberNeedsNothingOfThePreviousYear)
{
    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
    const QString pdf = reportOutputDir() + QStringLiteral("/dtp-dezembro-sem-ano-anterior.pdf");
    const Execucao x = rodaCli(inst.iniPath(), QStringLiteral("12"), pdf);
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(x.saida.contains(QStringLiteral("LC101_DP12.XML"))) << x.saida.toStdString();
    const std::vector<LinhaDtp> lidas = linhasDoPacoteDtp(datapacket::read(pasta + QStringLiteral("LC101_DP12.XML")));
    ASSERT_EQ(lidas.size(), 25u);
    for (const LinhaDtp& l : lidas) {
        if (l.ehTitulo()) continue;
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(l.valor(k), Decimal(0, 2)) << l.ID.toStdString() << " VALOR" << k;
        for (int k = 13; k <= kMesesDtp; ++k) EXPECT_EQ(l.valor(k), esperado(l.ID, k)) << l.ID.toStdString() << " VALOR" << k;
    }

    r.Tag = 12;
    r.executa(db);
    EXPECT_TRUE(r.tabela()->semAnoAnterior.isEmpty());  // no note of a year it does not print
    EXPECT_TRUE(r.faltaAnoAnterior().vazia());
    EXPECT_TRUE(r.avisoAnoAnterior().isEmpty());  // the window has nothing to tell
}

TEST_F(DtpDb, AprilKeepsItsResultFileAndMayNone)
{
    EXPECT_TRUE(r.aposExibir().isEmpty());  // nothing before a run
    r.executa(db);
    const QStringList arquivos = r.aposExibir();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(QFileInfo(arquivos.front()).fileName(), QStringLiteral("LC101_DP04.XML"));
    const std::vector<LinhaDtp> lidas = linhasDoPacoteDtp(datapacket::read(arquivos.front()));
    const TabelaDtp& t = *r.tabela();
    ASSERT_EQ(lidas.size(), t.linhas.size());
    for (size_t i = 0; i < lidas.size(); ++i) {
        SCOPED_TRACE(t.linhas[i].ID.toStdString());
        EXPECT_EQ(lidas[i].ID, t.linhas[i].ID);
        EXPECT_EQ(lidas[i].NOME, t.linhas[i].NOME);
        EXPECT_EQ(lidas[i].TITULO, t.linhas[i].TITULO);
        EXPECT_EQ(lidas[i].SEQ, t.linhas[i].SEQ);
        EXPECT_EQ(lidas[i].FILTRO, t.linhas[i].FILTRO);
        EXPECT_EQ(lidas[i].VALOR, t.linhas[i].VALOR);
    }

    r.Tag = 5;
    r.executa(db);
    EXPECT_TRUE(r.aposExibir().isEmpty());
    // The data folder holds the definition and April's result: no working copy, nothing of May.
    QStringList lc101 = QDir(pasta).entryList({QStringLiteral("LC101_*")}, QDir::Files);
    lc101.sort();
    EXPECT_EQ(lc101, (QStringList{QStringLiteral("LC101_ANX10.XML"), QStringLiteral("LC101_DP04.XML")}));
    EXPECT_EQ(datapacket::read(pasta + arquivoDefinicao()).rows.size(), 25);
}

TEST_F(DtpDb, WithoutAMonthOrAWritableDefinitionNothingIsWritten)
{
    r.Tag = 0;
    try {
        r.executa(db);
        ADD_FAILURE() << "ran without a month";
    } catch (const relatorios::RelatorioRecusado& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Especifique o Mês!"));
    }
    // A definition file that cannot be replaced (a folder stands in its place): the message
    // names it, and the run stops before any result is written.
    ASSERT_TRUE(QDir(pasta).mkdir(arquivoDefinicao()));
    const Execucao x = rodaCli(inst.iniPath(), QStringLiteral("04"), reportOutputDir() + QStringLiteral("/dtp-recusado.pdf"));
    EXPECT_EQ(x.status, 1);
    EXPECT_TRUE(x.erros.contains(arquivoDefinicao())) << x.erros.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("LC101_DP04.XML")));
    EXPECT_FALSE(QFileInfo::exists(reportOutputDir() + QStringLiteral("/dtp-recusado.pdf")));
}

// The demo's April through mirov-cli: two pages holding every caption and the name of each
// month printed; its pages are left in report-out/ to be looked at.
TEST(DtpDemoDb, TheDemosAprilThroughMirovCli)
{
    TestInstall inst(demoInstallOptions());
    const QString pdf = reportOutputDir() + QStringLiteral("/dtp-demo-abril.pdf");
    const Execucao x = rodaCli(inst.iniPath(), QStringLiteral("04"), pdf);
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    EXPECT_TRUE(x.erros.isEmpty()) << x.erros.toStdString();  // every text fits as designed
    EXPECT_TRUE(x.saida.contains(QStringLiteral("LC101_DP04.XML"))) << x.saida.toStdString();
    const QString texto = pdfText(pdf);
    EXPECT_EQ(texto.count(u'\f') + (texto.endsWith(u'\f') ? 0 : 1), 2) << "two pages";
    QStringList esperados{QStringLiteral("TRIBUNAL DE CONTAS"), QStringLiteral("ESTADO DE PERNAMBUCO"),
                          QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS"), QStringLiteral("Anexo I - Modelo 10 - RGF"),
                          QStringLiteral("Página 01 de 02"), QStringLiteral("Página 02 de 02"), QStringLiteral("MUNICIPIO: SÃO JOSÉ DO BELMONTE"),
                          QStringLiteral("PODER EXECUTIVO MUNICIPAL - Maio/2015 a Abril/2016"), QStringLiteral("Lei Complementar 101/00"),
                          QStringLiteral("Totais"), QStringLiteral("Mes")};
    for (int j = 11; j >= 1; --j) esperados << cabecalhoMesDtp(j);
    for (const LinhaDefinicao& l : linhasDtp()) esperados << l.NOME.trimmed();
    for (int k = 5; k <= 16; ++k) esperados << nomeMesDtp(k);
    const QString simples = texto.simplified();
    for (const QString& t : esperados) EXPECT_TRUE(simples.contains(t)) << t.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("ano anterior")));  // both years were read
    ASSERT_TRUE(QFileInfo::exists(inst.layout().yearDir(2016) + QStringLiteral("LC101_DP04.XML")));
}
