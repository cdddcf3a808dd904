// The net current revenue for July (the 4th bimester) on the working year's and the previous
// year's fixtures (tests/fixtures/data/rcl-*.sql): every value line in every month column
// against the sums worked out by hand, the FUNDEF rule, the adjustments of both line tables,
// the totals' identities, an entity of type 2, the previous year out of reach, and the result
// file it leaves once shown.
#include "base/Configuracao.h"
#include "base/Globais.h"
#include "app/cli/RelatorioCommand.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Output.h"
#include "reports/lc101/ImpAnexo3.h"
#include "reports/lc101/LayoutRcl.h"
#include "tests/support/AnoAnteriorIlegivel.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <map>

using namespace lc101;

// PrintTo(const Decimal&) is AnexoIDbTest.cpp's, in the same test program.
void PrintTo(const Decimal& d, std::ostream* os);

namespace {

// Month 07: k = 0 August 2016, 1 July ... 7 January 2016, 8 December 2015 ... 13 July 2015.
using Colunas = std::map<int, const char*>;  // column -> amount; the others are 0

// The value lines as rcl-julho.sql and rcl-ano-anterior.sql make them, with the July
// adjustment of 10,00 on 0100.00.00 (2016's table) and the December one of 5,00 on
// 0300.00.00 (2015's).
const std::map<QString, Colunas>& esperadas()
{
    static const std::map<QString, Colunas> e{
        // August: 1.000 + 200 + 30 (no link) + 50 (FUNDEF, 1724); not 999 (class L), 5.000 (capital).
        // July: 500 + 25 + 40 + 60 + 5 + 70 + 15 + 60 + 40 + 12 = 827, and the adjustment 10.
        // December 2015: 2.000; August 2015: 44 (restos); July 2015: 700 + 90 + 10.
        {QStringLiteral("00010"), {{0, "1280.00"}, {1, "837.00"}, {2, "100.00"}, {7, "11.00"}, {8, "2000.00"}, {12, "44.00"}, {13, "800.00"}}},
        // The transfer of ficha 9 is the autarchy's revenue too; December 2015 with its adjustment 5.
        {QStringLiteral("00030"), {{0, "400.00"}, {1, "150.00"}, {8, "105.00"}}},
        {QStringLiteral("00040"), {{1, "300.00"}}},
        {QStringLiteral("00050"), {{1, "20.00"}}},
        {QStringLiteral("00080"), {{1, "150.00"}}},
        {QStringLiteral("00090"), {{1, "100.00"}}},  // 1210.29.07: 40, CS: 60; not 1210.29.02
        {QStringLiteral("00100"), {{1, "85.00"}}},   // 1210.46: 70, CF: 15
        // August: B 50, A 80 -> 50; July: B 100, A 80 -> 80; June: B 0 -> its own 70;
        // July 2015: B 100, A 30 -> 30.
        {QStringLiteral("00110"), {{0, "50.00"}, {1, "80.00"}, {2, "70.00"}, {13, "30.00"}}},
        {QStringLiteral("00120"), {{1, "12.00"}, {12, "44.00"}}},
        {QStringLiteral("00130"), {{1, "8.00"}}},
    };
    return e;
}

Decimal dec(const char* t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

Decimal valor(const LinhaRcl& l, int k)
{
    return l.MES[static_cast<size_t>(k)].value_or(Decimal(0, 2));
}

// A line table with one adjustment: `receita`'s month `mes`.
void ajusta(const QString& pasta, int ano, const QString& receita, int mes, const Decimal& v)
{
    atualizaTabelaLinhas(pasta, ano);
    const QString arquivo = pasta + arquivoLinhas(ano);
    datapacket::Packet p = datapacket::read(arquivo);
    for (QList<fb::Value>& r : p.rows)
        if (r[0].toString() == receita) r[2 + mes] = v;
    datapacket::save(arquivo, p);
}

// The identities every column keeps, and the two twelve-month sums.
void confereIdentidades(const TabelaRcl& t)
{
    const auto l = [&](const char* id) {
        const LinhaRcl* x = t.linha(QString::fromLatin1(id));
        EXPECT_NE(x, nullptr) << id;
        return x;
    };
    for (int k = 0; k < kColunas; ++k) {
        SCOPED_TRACE(colunaValor(k).toStdString());
        EXPECT_EQ(valor(*l("00020"), k), valor(*l("00030"), k) + valor(*l("00040"), k) + valor(*l("00050"), k));
        EXPECT_EQ(valor(*l("00060"), k), valor(*l("00010"), k) + valor(*l("00020"), k));
        Decimal deducoes(0, 2);
        for (const char* id : {"00080", "00090", "00100", "00110", "00120", "00130"}) deducoes += valor(*l(id), k);
        EXPECT_EQ(valor(*l("00140"), k), deducoes);
        EXPECT_EQ(valor(*l("00300"), k), valor(*l("00060"), k) - valor(*l("00140"), k));
        EXPECT_FALSE(l("00070")->MES[static_cast<size_t>(k)].has_value());
    }
    for (const LinhaRcl& x : t.linhas) {
        SCOPED_TRACE(x.ID.toStdString());
        EXPECT_EQ(x.M[0].isEmpty(), !x.ehValor());  // total lines and 00070 get no month names
        if (x.ID == u"00070") continue;
        Decimal total(0, 2), anterior(0, 2);
        for (int k = 0; k <= 11; ++k) total += valor(x, k);
        for (int k = 2; k <= 13; ++k) anterior += valor(x, k);
        EXPECT_EQ(TabelaRcl::total(x), total);
        EXPECT_EQ(TabelaRcl::bimestreAnterior(x), anterior);
    }
}

// mirov-cli relatorio rcl --mes 07 of the installation into `pdf`: its exit status, stdout and stderr.
struct Execucao {
    int status = -1;
    QString saida, erros;
};

Execucao rodaJulho(const QString& ini, const QString& pdf, const QStringList& mais = {})
{
    QFile::remove(pdf);
    Execucao x;
    QTextStream out(&x.saida), err(&x.erros);
    x.status = cli::runRelatorio(QStringList{QStringLiteral("rcl"), QStringLiteral("--ini"), ini, QStringLiteral("--mes"), QStringLiteral("07"),
                                             QStringLiteral("--saida"), pdf}
                                     + mais,
                                 out, err);
    return x;
}

TestInstallOptions RclDbOpcoes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("rcl-estrutura.sql") << QStringLiteral("rcl-julho.sql");
    o.previousYearSeeds << QStringLiteral("rcl-estrutura.sql") << QStringLiteral("rcl-ano-anterior.sql");
    return o;
}

class RclDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
        pasta = RetornaCaminho(QStringLiteral("D"));
        ajusta(pasta, 2016, QStringLiteral("0100.00.00"), 7, Decimal(1000, 2));
        ajusta(pasta, 2015, QStringLiteral("0300.00.00"), 12, Decimal(500, 2));
        r.Tag = 7;
    }
    void TearDown() override { DefineLocalINI(QString()); }

    TestInstall inst{RclDbOpcoes()};
    fb::Database db;
    QString pasta;
    relatorios::ImpAnexo3 r;
    msg::RecordingSink caixas;
};

}  // namespace

TEST_F(RclDb, JulyAgainstTheSumsWorkedOutByHand)
{
    const std::vector<report::Document> docs = r.executa(db);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_TRUE(r.tabela());
    const TabelaRcl& t = *r.tabela();
    EXPECT_TRUE(t.semAnoAnterior.isEmpty()) << t.semAnoAnterior.toStdString();
    ASSERT_EQ(t.linhas.size(), 15u);
    for (const auto& [id, colunas] : esperadas()) {
        const LinhaRcl* l = t.linha(id);
        ASSERT_NE(l, nullptr) << id.toStdString();
        for (int k = 0; k < kColunas; ++k) {
            const auto e = colunas.find(k);
            EXPECT_EQ(valor(*l, k), e == colunas.end() ? Decimal(0, 2) : dec(e->second)) << id.toStdString() << " " << colunaValor(k).toStdString();
        }
        EXPECT_EQ(l->M[0], QStringLiteral("Agosto"));
        EXPECT_EQ(l->M[5], QStringLiteral("Marco"));
        EXPECT_EQ(l->M[13], QStringLiteral("Julho"));
    }
    confereIdentidades(t);
    // July: 00020 = 150 + 300 + 20; 00060 = 837 + 470; 00140 = 150 + 100 + 85 + 80 + 12 + 8; RCL 1.307 - 435.
    EXPECT_EQ(valor(*t.linha(QStringLiteral("00020")), 1), dec("470.00"));
    EXPECT_EQ(valor(*t.linha(QStringLiteral("00300")), 1), dec("872.00"));
    // Total: August 2016 back to September 2015; Bim Anterior: June 2016 back to July 2015.
    EXPECT_EQ(TabelaRcl::total(*t.linha(QStringLiteral("00010"))), dec("4228.00"));
    EXPECT_EQ(TabelaRcl::bimestreAnterior(*t.linha(QStringLiteral("00010"))), dec("2955.00"));

    // The adjustments survive the run's refresh of both tables.
    EXPECT_EQ(atualizaTabelaLinhas(pasta, 2016).ajuste(QStringLiteral("0100.00.00"), 7), Decimal(1000, 2));
    EXPECT_EQ(atualizaTabelaLinhas(pasta, 2015).ajuste(QStringLiteral("0300.00.00"), 12), Decimal(500, 2));

    // The pages: the bimester, the captions, the month names, no note; every text in its box.
    const report::Document& doc = docs.front();
    expectFits(doc);
    const QString texto = textOfPages(doc);
    for (const char* t : {"4º BIMESTRE DE 2016", "MUNICIPIO: Vitória de Santo Antão", "PREFEITURA MUNICIPAL DE TESTE", "Mes ref.", "Apuracao",
                          "Bim Anterior", "Agosto", "Setembro", "Marco", "872,00", "4.228,00", "2.955,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains(QStringLiteral("ano anterior")));
    report::writeImages(doc, reportOutputDir() + QStringLiteral("/rcl-julho.png"));
}

TEST_F(RclDb, ThePreviousYearIsAttachedOnce)
{
    const fb::Database aberta(inst.previousYearParams());  // see ultimaConexao
    const std::int64_t antes = ultimaConexao(inst.previousYearParams());
    r.executa(db);
    ASSERT_TRUE(r.tabela());
    EXPECT_TRUE(r.tabela()->semAnoAnterior.isEmpty());  // it was read
    EXPECT_EQ(ultimaConexao(inst.previousYearParams()) - antes, 2);  // the report's, then the one that asks
}

TEST_F(RclDb, ALineTableWithoutItsFirstLineGivesTheSameTotals)
{
    // The user's table lost its first line (and the adjustment of 10 it held for July).
    const QString arquivo = pasta + arquivoLinhas(2016);
    datapacket::Packet p = datapacket::read(arquivo);
    ASSERT_EQ(p.rows.first().first().toString(), QStringLiteral("0100.00.00"));
    p.rows.removeFirst();
    datapacket::save(arquivo, p);

    r.executa(db);
    ASSERT_TRUE(r.tabela());
    const TabelaRcl& t = *r.tabela();
    ASSERT_EQ(t.linhas.size(), 15u);
    EXPECT_EQ(t.linhas.front().ID, QStringLiteral("00010"));
    confereIdentidades(t);
    EXPECT_EQ(valor(*t.linha(QStringLiteral("00300")), 1), dec("862.00"));
}

TEST_F(RclDb, TheResultFileReadsBackAsTheWorkTable)
{
    r.executa(db);
    const QStringList arquivos = r.aposExibir();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(QFileInfo(arquivos.front()).fileName(), QStringLiteral("LC101_RCL4.XML"));
    const datapacket::Packet p = datapacket::read(pasta + QStringLiteral("LC101_RCL4.XML"));
    ASSERT_EQ(p.fields.size(), 34);
    EXPECT_EQ(p.fields.at(3).name, QStringLiteral("M"));
    EXPECT_EQ(p.fields.at(4).name, QStringLiteral("MES"));
    EXPECT_EQ(p.fields.at(30).name, QStringLiteral("MES13"));
    const std::vector<LinhaRcl> lidas = linhasDoPacote(p);
    const TabelaRcl& t = *r.tabela();
    ASSERT_EQ(lidas.size(), t.linhas.size());
    for (size_t i = 0; i < lidas.size(); ++i) {
        SCOPED_TRACE(t.linhas[i].ID.toStdString());
        EXPECT_EQ(lidas[i].RECEITA, t.linhas[i].RECEITA);
        EXPECT_EQ(lidas[i].NOME, t.linhas[i].NOME);
        EXPECT_EQ(lidas[i].TITULO, t.linhas[i].TITULO);
        EXPECT_EQ(lidas[i].ID, t.linhas[i].ID);
        EXPECT_EQ(lidas[i].M, t.linhas[i].M);
        EXPECT_EQ(lidas[i].MES, t.linhas[i].MES);
    }
    // Running again overwrites it.
    r.Tag = 8;
    r.executa(db);
    r.aposExibir();
    EXPECT_EQ(linhasDoPacote(datapacket::read(pasta + QStringLiteral("LC101_RCL4.XML"))).size(), t.linhas.size());
}

// Every value line shows only its adjustments, but the working year's FUNDEF months still get
// the smaller of the deductions and the receipts when there are receipts: August 50, July 80;
// June (no receipts) keeps its own nothing, and July 2015 (B 100, A 30) stays empty.
TEST_F(RclDb, AnEntityOfType2GetsOnlyTheAdjustmentsAndTheFundefRule)
{
    r.empresa = 2;  // the chamber
    r.executa(db);
    const TabelaRcl& t = *r.tabela();
    for (const LinhaRcl& l : t.linhas) {
        if (!l.ehValor()) continue;
        for (int k = 0; k < kColunas; ++k) {
            Decimal e(0, 2);
            if (l.ID == u"00010" && k == 1) e = dec("10.00");
            if (l.ID == u"00030" && k == 8) e = dec("5.00");
            if (l.ID == u"00110" && k == 0) e = dec("50.00");
            if (l.ID == u"00110" && k == 1) e = dec("80.00");
            EXPECT_EQ(valor(l, k), e) << l.ID.toStdString() << " " << colunaValor(k).toStdString();
        }
    }
    confereIdentidades(t);
}

TEST_F(RclDb, WithoutThePreviousYearItsMonthsHoldTheAdjustmentsAndANoteSaysSo)
{
    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
    gravaArquivo(pasta + QStringLiteral("LC101_RCL4.XML"), resultadoAntigo());
    const std::vector<report::Document> docs = r.executa(db);
    const TabelaRcl& t = *r.tabela();
    EXPECT_FALSE(t.semAnoAnterior.isEmpty());
    // What the window tells before the preview: July to December 2015 (MES8 ... MES13), the
    // database and why; the result file it then keeps as it was.
    EXPECT_EQ(r.faltaAnoAnterior().meses, (std::vector<int>{7, 8, 9, 10, 11, 12}));
    const QString aviso = r.avisoAnoAnterior();
    for (const QString& t : {QStringLiteral("Os valores de julho a dezembro de 2015 sairão somente com os ajustes da tabela de linhas"),
                             inst.layout().previousYearDb(), QStringLiteral("O arquivo não existe."), QStringLiteral("LC101_RCL4.XML")})
        EXPECT_TRUE(aviso.contains(t)) << aviso.toStdString();
    EXPECT_TRUE(r.aposExibir().isEmpty());
    EXPECT_EQ(bytesDoArquivo(pasta + QStringLiteral("LC101_RCL4.XML")), resultadoAntigo());
    ASSERT_FALSE(caixas.shown.isEmpty());  // the data module's own warning
    EXPECT_TRUE(caixas.shown.front().text.contains(QStringLiteral("ano Anterior")));
    // The working year as before; the previous year's months only their adjustments.
    EXPECT_EQ(valor(*t.linha(QStringLiteral("00010")), 1), dec("837.00"));
    EXPECT_EQ(valor(*t.linha(QStringLiteral("00030")), 8), dec("5.00"));
    for (const LinhaRcl& l : t.linhas)
        for (int k = 8; k < kColunas; ++k)
            if (l.ID != u"00030" && l.ID != u"00020" && l.ID != u"00060" && l.ID != u"00300")
                EXPECT_EQ(valor(l, k), Decimal(0, 2)) << l.ID.toStdString() << " " << colunaValor(k).toStdString();
    confereIdentidades(t);
    expectFits(docs.front());
    EXPECT_TRUE(textOfPages(docs.front()).contains(QStringLiteral("Os meses do ano anterior trazem somente os ajustes da tabela de linhas")));
    report::writeImages(docs.front(), reportOutputDir() + QStringLiteral("/rcl-sem-ano-anterior.png"));
}

// mirov-cli without the previous year's database, whatever keeps it from being read: exit 1,
// a message naming the database and the months of it the bimester prints, and nothing
// written: no report, no result file (an earlier one stays), no line table touched.
TEST(RclSemAnoAnteriorDb, MirovCliRefusesNamingTheDatabaseAndTheMonthsAndWritesNothing)
{
    for (const AnoAnteriorIlegivel& modo : modosAnoAnteriorIlegivel()) {
        SCOPED_TRACE(modo.nome);
        msg::RecordingSink caixas;
        TestInstall inst(RclDbOpcoes());
        DefineLocalINI(inst.iniPath());
        const QString pasta = RetornaCaminho(QStringLiteral("D"));
        ajusta(pasta, 2016, QStringLiteral("0100.00.00"), 7, Decimal(1000, 2));
        const QByteArray linhas2016 = bytesDoArquivo(pasta + arquivoLinhas(2016));
        gravaArquivo(pasta + QStringLiteral("LC101_RCL4.XML"), resultadoAntigo());
        modo.estraga(inst);

        const QString pdf = reportOutputDir() + QStringLiteral("/rcl-sem-ano-anterior-cli.pdf");
        const Execucao x = rodaJulho(inst.iniPath(), pdf);
        EXPECT_EQ(x.status, 1);
        for (const QString& t : {QStringLiteral("julho a dezembro de 2015"), inst.layout().previousYearDb(), modo.causa,
                                 QStringLiteral("nada foi gravado")})
            EXPECT_TRUE(x.erros.contains(t)) << x.erros.toStdString();
        EXPECT_TRUE(x.saida.isEmpty()) << x.saida.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(bytesDoArquivo(pasta + QStringLiteral("LC101_RCL4.XML")), resultadoAntigo());
        EXPECT_EQ(bytesDoArquivo(pasta + arquivoLinhas(2016)), linhas2016);
        EXPECT_FALSE(QFileInfo::exists(pasta + arquivoLinhas(2015)));
        DefineLocalINI(QString());
    }
}

// An entity of type 2 shows only the adjustments of the previous year's months: it needs
// nothing of that year's database, and runs and keeps its result without it.
TEST_F(RclDb, AnEntityOfType2RunsWithoutThePreviousYear)
{
    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
    const QString pdf = reportOutputDir() + QStringLiteral("/rcl-tipo2.pdf");
    const Execucao x = rodaJulho(inst.iniPath(), pdf, {QStringLiteral("--empresa"), QStringLiteral("2")});
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    EXPECT_TRUE(x.saida.contains(QStringLiteral("LC101_RCL4.XML"))) << x.saida.toStdString();
    // The previous year's database was not even looked for: no warning, no note.
    EXPECT_TRUE(x.erros.isEmpty()) << x.erros.toStdString();
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("ano anterior")));
}

TEST_F(RclDb, ALineTableItCannotReadStopsTheRunAndStaysAsItWas)
{
    const QString arquivo = pasta + arquivoLinhas(2015);
    const QByteArray binario = QByteArray("\x96\x19\xE0\xBD", 4) + QByteArray(60, '\x01');
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binario);
    }
    const Execucao x = rodaJulho(inst.iniPath(), reportOutputDir() + QStringLiteral("/rcl-recusado.pdf"));
    EXPECT_EQ(x.status, 1);
    EXPECT_TRUE(x.erros.contains(QStringLiteral("LC101_Anexo3_2015.xml"))) << x.erros.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), binario);
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("LC101_RCL4.XML")));
}

TEST_F(RclDb, MirovCliWritesTheReportAndTheResultFile)
{
    const QString pdf = reportOutputDir() + QStringLiteral("/rcl-cli.pdf");
    const Execucao x = rodaJulho(inst.iniPath(), pdf);
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    EXPECT_TRUE(x.saida.contains(QStringLiteral("LC101_RCL4.XML"))) << x.saida.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("LC101_RCL4.XML")));
    const QString texto = pdfText(pdf, false);
    EXPECT_TRUE(texto.contains(QStringLiteral("4º BIMESTRE DE 2016"))) << texto.toStdString();
}

// The demo's July through mirov-cli: the PDF holds every caption, the name of each of the
// fourteen months and the bimester; its pages are left in report-out/ to be looked at.
TEST(RclDemoDb, TheDemosJulyThroughMirovCli)
{
    TestInstall inst(demoInstallOptions());
    const QString pdf = reportOutputDir() + QStringLiteral("/rcl-demo-julho.pdf");
    const Execucao x = rodaJulho(inst.iniPath(), pdf);
    ASSERT_EQ(x.status, 0) << x.erros.toStdString();
    EXPECT_TRUE(x.erros.isEmpty()) << x.erros.toStdString();  // every text fits as designed
    const QString texto = pdfText(pdf);  // as laid out: a text at a line's end is not taken for a hyphenated word
    QStringList esperados{QStringLiteral("TRIBUNAL DE CONTAS"), QStringLiteral("ESTADO DE PERNAMBUCO"), QStringLiteral("RECEITA CORRENTE LÍQUIDA"),
                          QStringLiteral("Artigo 2º, Incisos IV e 53, Inciso I da LC. 101/00"), QStringLiteral("ADMINISTRAÇÃO DIRETA, INDIRETA E FUNDACIONAL"),
                          QStringLiteral("- Modelo 3 -"), QStringLiteral("MUNICIPIO: SÃO JOSÉ DO BELMONTE"), QStringLiteral("4º BIMESTRE DE 2016"),
                          QStringLiteral("Receitas Correntes"), QStringLiteral("Mes ref."), QStringLiteral("Apuracao"), QStringLiteral("Total"),
                          QStringLiteral("Bim Anterior")};
    for (const LinhaFixa& l : linhasFixas()) esperados << l.NOME.trimmed();
    const MapaRcl mapa = MapaRcl::doMes(7, 2016);
    for (const MesDaColuna& c : mapa.colunas) esperados << MesesSemAcento[c.mes];
    const QString simples = texto.simplified();
    for (const QString& t : esperados) EXPECT_TRUE(simples.contains(t)) << t.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("ano anterior")));  // both years were read
    ASSERT_TRUE(QFileInfo::exists(inst.layout().yearDir(2016) + QStringLiteral("LC101_RCL4.XML")));
}
