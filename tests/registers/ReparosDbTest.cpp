// The repairs of the suppliers' reference, the chart's first-sending dates and the court's
// cash account, and the units report, on the fixture reparos.sql: what each filter lists,
// what a save writes or, refused, leaves, and what the report finds.
#include "platform/dataset/ClientDataSet.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/Format.h"
#include "platform/report/Output.h"
#include "registers/Gravacao.h"
#include "registers/RelatorioUnidade.h"
#include "registers/Reparos.h"
#include "base/ParametrosMirov.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test seeds reparos.sql and records the message boxes shown, so a test can check that none
// appeared.
class ReparosDb : public ::testing::Test {
protected:
    ReparosDb() : inst(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("reparos.sql");
        return o;
    }

    void SetUp() override { db.attach(inst.yearParams()); }

    // "a=b" of the first two columns of every row.
    std::string noBanco(const QString& sql)
    {
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) out << c[0].toString() + u'=' + c[1].toString();
        return out.join(u' ').toStdString();
    }

    // Reads the values by position without moving the cursor, so it lists only the rows the
    // current filter leaves.
    static std::string coluna(ClientDataSet& ds, const QString& campo)
    {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i) out << ds.valueAt(i, ds.fieldIndex(campo)).toString();
        return out.join(u' ').toStdString();
    }

    TestInstall inst;
    fb::Database db;
    msg::RecordingSink caixas;
};

TEST_F(ReparosDb, SupplierFiltersAreBoundAndKeepLetterCase)
{
    ClientDataSet ds(QStringLiteral("cdsFOR"));
    reparos::configuraFornecedores(ds, db);
    reparos::abreFornecedores(ds);
    // Opening lists all seven suppliers; each filter call below lists only the five that have a
    // reference, even when both texts are blank.
    EXPECT_EQ(ds.recordCount(), 7) << "every supplier, with or without a reference";
    struct Caso {
        const char* nome;
        const char* documento;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", "123", "12345678000195 12345678909 11123456000100"},  // 55123000000191 has no reference
        {"D'ÁVILA", "", "12345678909"},
        {"Maria", "", "98765432000110"},
        {"maria", "", ""},
        {"LTDA", "1112", "11123456000100"},
        {"  ", "  ", "12345678000195 12345678909 11123456000100 98765432000110 00000000000057"},
        {"x' OR '1'='1", "", ""},
    };
    for (const Caso& c : casos) {
        reparos::filtraFornecedores(ds, QString::fromUtf8(c.nome), QString::fromUtf8(c.documento));
        EXPECT_EQ(coluna(ds, "CPFCNPJ"), c.esperado) << c.nome << "/" << c.documento;
    }
    // One "MM.YYYY" entry for each month of the given year.
    EXPECT_EQ(reparos::referencias("2016").join(u' '),
              "01.2016 02.2016 03.2016 04.2016 05.2016 06.2016 07.2016 08.2016 09.2016 10.2016 11.2016 12.2016");
}

TEST_F(ReparosDb, AllListedSuppliersGetTheReferenceAndARefusalSavesNone)
{
    const QString sql = QStringLiteral("SELECT CPFCNPJ, REF FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ");
    const std::string antes = noBanco(sql);
    ClientDataSet ds(QStringLiteral("cdsFOR"));
    reparos::configuraFornecedores(ds, db);
    reparos::filtraFornecedores(ds, {}, QStringLiteral("123"));
    // Fills REF on the three listed rows only; nothing is written until the save.
    reparos::preencheTodas(ds, QStringLiteral("REF"), QStringLiteral("12.2016"));
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(noBanco(sql), antes) << "nothing before the save";

    QStringList erros;
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    // The fixture refuses 12.2016, so SalvaContando returns a count above zero. The table is
    // untouched, all three changes stay pending, and the error goes to the handler without a
    // message box.
    EXPECT_GT(registros::SalvaContando(ds), 0);
    dataset::setDatabaseErrorHandler({});
    EXPECT_EQ(noBanco(sql), antes);
    EXPECT_EQ(ds.changeCount(), 3) << "every change stays pending";
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(caixas.shown.isEmpty());

    // Overwriting the pending values with an accepted month saves all three rows; the four other
    // suppliers keep their earlier references.
    reparos::preencheTodas(ds, QStringLiteral("REF"), QStringLiteral("05.2016"));
    EXPECT_EQ(registros::SalvaContando(ds), 0);
    EXPECT_EQ(noBanco(sql),
              "00000000000057=03.2016 11123456000100=05.2016 12345678000195=05.2016 12345678909=05.2016 "
              "44000000000144= 55123000000191= 98765432000110=03.2016");
}

TEST_F(ReparosDb, ChartFiltersAndTheJanuaryCorrection)
{
    ClientDataSet ds(QStringLiteral("cdsConta"));
    reparos::configuraElenco(ds, db);
    reparos::abreElenco(ds);
    // Sorts by CONTA, so coluna gives a fixed order.
    ds.setIndexFieldNames(QStringLiteral("CONTA"));
    EXPECT_EQ(coluna(ds, "CONTA"), "31110101 31110102 31110201 41120101 52110102");
    struct Caso {
        const char* conta;
        QDate depois;
        const char* esperado;
    };
    const Caso casos[] = {
        {"3111", {}, "31110101 31110102 31110201"},
        {"", QDate(2016, 1, 31), "31110102 41120101"},
        {"3111", QDate(2016, 1, 31), "31110102"},
        {" 41 ", QDate(2016, 3, 3), ""},
        {"", {}, "31110101 31110102 31110201 41120101 52110102"},
    };
    for (const Caso& c : casos) {
        ds.setFilter(reparos::filtroElenco(QString::fromUtf8(c.conta), c.depois));
        EXPECT_EQ(coluna(ds, "CONTA"), c.esperado) << c.conta << " " << c.depois.toString().toStdString();
    }

    // corrigeDatas returns the working year. Afterwards 2/521101 still has no date, and the other
    // rows hold the dates listed.
    EXPECT_EQ(reparos::corrigeDatas(db), QStringLiteral("2016"));
    EXPECT_EQ(noBanco("SELECT EMPRESA || '/' || BALCO, COALESCE(CAST(DT_INSERIR AS VARCHAR(10)), 'NULL') FROM CONPLA_QORN ORDER BY 1"),
              "1/311101=2016-01-01 1/311102=2016-01-01 1/411201=2016-03-03 2/311101=2016-02-01 2/521101=NULL");
}

TEST_F(ReparosDb, TheCashAccountWritesThatColumnAloneAndIsRefusedWhenChangedMeanwhile)
{
    const QString cliente = QStringLiteral("SELECT CLNT1, MEXER || '/' || CID || '/' || COALESCE(QUELTCAIXA, '') FROM CADCLI");
    ClientDataSet ds(QStringLiteral("cdsCaixa"));
    reparos::configuraCaixa(ds, db);
    ds.open();
    ds.edit();
    // Only QUELTCAIXA changes; the expected row shows MEXER and CID as they were.
    ds.setValue(QStringLiteral("QUELTCAIXA"), QStringLiteral("31110102"));
    EXPECT_TRUE(registros::Salva(ds));
    EXPECT_EQ(noBanco(cliente), "PREFEITURA MUNICIPAL DE TESTE=2016/Vitória de Santo Antão/31110102");

    // Someone else changes the row after it was read.
    ds.edit();
    ds.setValue(QStringLiteral("QUELTCAIXA"), QString());
    inst.execYear(QStringLiteral("UPDATE CADCLI SET QUELTCAIXA = '31110103'"));
    QStringList erros;
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    // The save is refused with one error, and the other writer's 31110103 stays.
    EXPECT_FALSE(registros::Salva(ds));
    dataset::setDatabaseErrorHandler({});
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(noBanco(cliente), "PREFEITURA MUNICIPAL DE TESTE=2016/Vitória de Santo Antão/31110103");
}

TEST_F(ReparosDb, UnitsReportFindsTheOtherEntitysCommitments)
{
    fb::Transaction tr = db.startTransaction();
    // The unit's code comes from the database; an unknown unit, or one with injected text, gives
    // no value.
    EXPECT_EQ(relatorio_unidade::codigoDaUnidade(tr, QStringLiteral("02001")), 123456);
    EXPECT_EQ(relatorio_unidade::codigoDaUnidade(tr, QStringLiteral("09999")), std::nullopt);
    EXPECT_EQ(relatorio_unidade::codigoDaUnidade(tr, QStringLiteral("02001' OR '1'='1")), std::nullopt);
    // Lists the commitments of unit 02001 whose SAGRES code (123457) differs from the given
    // 123456; unit 03001 has none.
    const report::Table t = relatorio_unidade::empenhos(tr, QStringLiteral("02001"), 123456, QStringLiteral("2016"));
    QStringList linhas;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList l;
        for (const char* c : {"ENTIDADE", "EMPENHO", "PODER", "UNI_ORC", "SAGRES", "NOME", "CPF"}) l << report::toText(t.value(r, QString::fromLatin1(c)));
        linhas << l.join(u'|');
    }
    EXPECT_EQ(linhas.join(u'\n').toStdString(),
              "2|7|02|2001|123457|GABINETE DO PREFEITO|123.456.789-09\n"
              "2|15|02|2001|123457|GABINETE DO PREFEITO|123.456.789-09");
    EXPECT_EQ(relatorio_unidade::empenhos(tr, QStringLiteral("03001"), 123456, QStringLiteral("2016")).rowCount(), 0);
    tr.commit();

    // The messages, and the report printed to a PDF.
    const auto mensagem = [&](const QString& uo) -> std::string {
        try {
            relatorio_unidade::gera(db, uo);
        } catch (const relatorio_unidade::UnidadeRecusada& e) {
            return e.mensagem().toStdString();
        }
        return {};
    };
    EXPECT_EQ(mensagem({}), "Informe o Código da Unidade Orçamentária Conforme SAGRES!");
    EXPECT_EQ(mensagem(QStringLiteral("09999")), "Nenhuma Entidade Localizada para o Código ( 09999 )");
    // A unit with no commitments still gives a single page with the title and no rows.
    const report::Document vazio = relatorio_unidade::gera(db, QStringLiteral("03001"));
    EXPECT_EQ(vazio.pageCount(), 1);
    EXPECT_TRUE(vazio.pages[0].contains(QStringLiteral("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual")));
    EXPECT_TRUE(vazio.pages[0].find(QStringLiteral("GABINETE")).empty());

    const report::Document doc = relatorio_unidade::gera(db, QStringLiteral("02001"));
    EXPECT_EQ(doc.page.paper, report::Paper::Letter);
    EXPECT_EQ(doc.page.orientation, report::Orientation::Landscape);
    // Letter landscape, with every element inside the page, then the PDF's text must hold the
    // title, the column captions and the row's name and CPF.
    expectFits(doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Report.pdf"));
    report::writePdf(doc, pdf);
    const QString texto = pdfText(pdf);
    for (const char* t : {"Empenhos Com Unidade Orçamentária Diferente no Exercício Atual", "Entidadae", "Unidade Orc.", "CPF Agente",
                          "GABINETE DO PREFEITO", "123.456.789-09"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST(ParametrosEnte, SavingKeepsTheRestOfTheFileByteForByte)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("MIROVPARAM.ini"));
    // No file: empty fields, the box unticked; saving creates it.
    sagres::ParametrosMirov p(arquivo);
    const sagres::ParametrosMirov::Ente nada = p.ente();
    EXPECT_TRUE(nada.ENTE_TRANS.isEmpty() && nada.CAM_REC_EXTRA.isEmpty() && nada.CAM_DEP_EXTRA.isEmpty());
    EXPECT_FALSE(nada.LICITACAO);
    p.gravaEnte({QStringLiteral("123457"), QStringLiteral("10000065"), QStringLiteral("20000053"), true});
    EXPECT_EQ(p.ente().ENTE_TRANS, QStringLiteral("123457"));
    EXPECT_TRUE(p.ente().LICITACAO);

    // CRLF line endings, a blank line, a second section and a quoted value with a semicolon, all
    // of which must survive the save.
    const QByteArray antes = "[MIROV_2014]\r\nCAMINHO=C:\\SAGRES\\\r\nUNIDADE=123456\r\nLICITACAO=1\r\n\r\n[OUTRA]\r\nX=\"a;b\"\r\n";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(antes);
    f.close();
    // The file written behind p is read on this call, so ente() does not keep the values p saved
    // earlier.
    EXPECT_TRUE(p.ente().LICITACAO);
    // LICITACAO is rewritten in place as 0, the three missing keys are added at the end of the
    // section before its blank line, and the empty CAM_REC_EXTRA is written as "CAM_REC_EXTRA=".
    // Every other byte is unchanged.
    p.gravaEnte({QStringLiteral("123457"), {}, QStringLiteral("20000053"), false});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray depois = f.readAll();
    EXPECT_EQ(depois.toStdString(),
              "[MIROV_2014]\r\nCAMINHO=C:\\SAGRES\\\r\nUNIDADE=123456\r\nLICITACAO=0\r\nENTE_TRANS=123457\r\nCAM_REC_EXTRA=\r\n"
              "CAM_DEP_EXTRA=20000053\r\n\r\n[OUTRA]\r\nX=\"a;b\"\r\n");
}

}  // namespace
