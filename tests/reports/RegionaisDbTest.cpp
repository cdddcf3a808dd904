// The payables annexes (V-A, V-B, VI) and the regional tables on a small year
// (restos-regionais.sql): what each lists at its cut-off, the sums and how they add up, and
// the pages laid out whole.
#include "base/Configuracao.h"
#include "platform/report/Output.h"
#include "reports/anexos/RestosAPagar.h"
#include "reports/regionais/ProcessoLicitatorio.h"
#include "reports/regionais/Tabelas.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ReportFit.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace relatorios;

namespace {

TestInstallOptions opcoes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("restos-regionais.sql");
    return o;
}

QString texto(const report::Value& v)
{
    return report::toText(v);
}

Decimal dec(const report::Value& v)
{
    return std::holds_alternative<Decimal>(v) ? std::get<Decimal>(v) : Decimal();
}

Decimal soma(const report::Table& t, const QString& coluna)
{
    Decimal s;
    for (int r = 0; r < t.rowCount(); ++r) s += dec(t.value(r, coluna));
    return s;
}

QStringList coluna(const report::Table& t, const QString& nome)
{
    QStringList l;
    for (int r = 0; r < t.rowCount(); ++r) l << texto(t.value(r, nome));
    return l;
}

Decimal reais(const char* s)
{
    return *Decimal::parse(QString::fromLatin1(s));
}

class RegionaisDb : public ::testing::Test {
protected:
    // Points the configuration at this install's INI before attaching the year database. TearDown
    // clears the path, so no later test reads this install's INI.
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
    }
    void TearDown() override { DefineLocalINI(QString()); }

    // Sets the month in Tag, prepares the report and expects exactly one printout. It keeps that
    // printout's params in params for the MesRef and PPMES checks, and returns the table stored
    // under the empty name.
    report::Table roda(Relatorio& r, int mes)
    {
        r.Tag = mes;
        std::vector<Impressao> docs = r.prepara(db);
        EXPECT_EQ(docs.size(), 1u);
        params = docs.front().dados.params;
        return docs.front().dados.tables.value(QString());
    }

    // The install is built with opcoes() each time gtest constructs the fixture, so every test
    // starts from a freshly seeded year.
    TestInstall inst{opcoes()};
    fb::Database db;
    report::Params params;
};

}  // namespace

TEST_F(RegionaisDb, AnnexVAListsTheYearsPayablesInTheirOrder)
{
    AnexoTC5A a;
    const report::Table t = roda(a, 12);
    // Every budget payable at 31/12, the one whose function and link are missing included;
    // none of the restos record, none of 30/11.
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")),
              QStringList({"103", "101", "102", "106", "104", "105", "107", "108", "109"}));
    // Processed and not-processed amounts are summed apart; the page text below must show the same
    // 995,00 in Brazilian format.
    EXPECT_EQ(soma(t, QStringLiteral("PROCESSADO")), reais("220.00"));
    EXPECT_EQ(soma(t, QStringLiteral("NPROCESSADO")), reais("995.00"));
    // The health part: the fund (TIPO 4) first, then the city hall's own and linked resources.
    EXPECT_EQ(texto(t.value(0, QStringLiteral("TIPO_RECUR"))), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE - Recursos próprios"));
    EXPECT_EQ(texto(t.value(0, QStringLiteral("NOME_FUNCAO"))), QStringLiteral("10 - Saúde"));
    EXPECT_EQ(texto(t.value(1, QStringLiteral("TIPO_RECUR"))), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE - Recursos próprios"));
    EXPECT_EQ(texto(t.value(1, QStringLiteral("DATALIQ"))), QStringLiteral("20/02/2016"));
    EXPECT_EQ(texto(t.value(1, QStringLiteral("NOME_FONTE_TCE"))), QStringLiteral("Recursos Ordinários – (Não vinculados)"));
    EXPECT_EQ(texto(t.value(2, QStringLiteral("TIPO_RECUR"))), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE - Recursos vinculados (SUS, Convênios, etc.)"));
    // Education: own resources (no link TIPO, "Outras Fontes"), then Fundeb 40% and 60%.
    EXPECT_EQ(texto(t.value(3, QStringLiteral("TIPO_RECUR"))), QStringLiteral("Recursos Próprios"));
    EXPECT_EQ(texto(t.value(3, QStringLiteral("NOME_FONTE_TCE"))), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(texto(t.value(4, QStringLiteral("TIPO_RECUR"))), QStringLiteral("Fundeb 40%"));
    EXPECT_EQ(texto(t.value(5, QStringLiteral("TIPO_RECUR"))), QStringLiteral("Fundeb 60%"));
    // The rest: 04 (a court code outside the table: no source name), 09, then function 15
    // that TABFUNCAO lacks, under its code alone.
    EXPECT_EQ(texto(t.value(6, QStringLiteral("NOME_FONTE_TCE"))), QString());
    EXPECT_EQ(texto(t.value(6, QStringLiteral("TIPO_RECUR"))), QStringLiteral("Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)"));
    EXPECT_EQ(texto(t.value(8, QStringLiteral("NOME_FUNCAO"))), QStringLiteral("15 - "));
    EXPECT_EQ(texto(t.value(8, QStringLiteral("NOME_FONTE_TCE"))), QStringLiteral("Outras Fontes"));
    EXPECT_EQ(texto(t.value(8, QStringLiteral("TIPO_RECUR"))), QStringLiteral("Recursos Próprios"));
    // V-A's MesRef is the month's name with the year, unlike Table I's "12/2016".
    EXPECT_EQ(std::get<QString>(params.value(QStringLiteral("MesRef"))), QStringLiteral("Dezembro/2016"));

    // The prepared table has been checked; executa now builds the laid-out document. expectFits
    // asserts on its layout, and textOfPages gives the printed text searched for the subtotal and
    // total labels.
    a.Tag = 12;
    const std::vector<report::Document> docs = a.executa(db);
    ASSERT_EQ(docs.size(), 1u);
    expectFits(docs.front());
    const QString paginas = textOfPages(docs.front());
    EXPECT_TRUE(paginas.contains(QStringLiteral("Subtotal da Função 10 - Saúde")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("Subtotal do Fundeb 40%")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("995,00")));
    EXPECT_EQ(docs.front().pages.size(), 5u);  // one function a page
    // Writes the pages as images under reportOutputDir, named from tc5a.png.
    report::writeImages(docs.front(), reportOutputDir() + QStringLiteral("/tc5a.png"));
}

TEST_F(RegionaisDb, AnnexVBIsThePensionFundsPart)
{
    AnexoTC5B b;
    const report::Table t = roda(b, 12);
    // V-B keeps only payable 108, which is also among V-A's nine rows; its 25.00 processed and
    // 35.00 not processed are its own sums.
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")), QStringList({"108"}));
    EXPECT_EQ(soma(t, QStringLiteral("PROCESSADO")), reais("25.00"));
    EXPECT_EQ(soma(t, QStringLiteral("NPROCESSADO")), reais("35.00"));
    b.Tag = 12;
    expectFits(b.executa(db).front());
}

TEST_F(RegionaisDb, AnnexVIListsRestosPaidOrCancelled)
{
    AnexoTC6 a;
    const report::Table t = roda(a, 12);
    // 204 (nothing happened), 205 (not a 3211 record) and 206 (paid and cancelled, but its
    // record is marked neither processed nor not) are absent.
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")), QStringList({"201", "202", "203"}));
    // Reads one cell of row r as a Decimal. A cell with no Decimal compares equal to Decimal(),
    // which is how a column with no movement is checked.
    auto linha = [&](int r, const char* c) { return dec(t.value(r, QString::fromLatin1(c))); };
    EXPECT_EQ(linha(0, "PAGOPROCESSADO"), reais("250.00"));
    EXPECT_EQ(linha(0, "ANULAPROCESSADO"), reais("20.00"));
    // Row 0 has its amounts only in the processed pair and row 1 only in the not-processed pair;
    // the other pair compares equal to Decimal().
    EXPECT_EQ(linha(0, "PAGONAOPROCESSADO"), Decimal());
    EXPECT_EQ(linha(1, "PAGONAOPROCESSADO"), reais("100.00"));
    EXPECT_EQ(linha(1, "ANULANAOPROCESSADO"), reais("10.00"));
    EXPECT_EQ(linha(1, "PAGOPROCESSADO"), Decimal());
    EXPECT_EQ(linha(2, "ANULANAOPROCESSADO"), reais("5.00"));  // RPROC empty: not processed
    EXPECT_EQ(texto(t.value(0, QStringLiteral("FUNCIONAL"))), QStringLiteral("10.301.0001.2001"));  // the year's classification
    a.Tag = 12;
    const report::Document d = a.executa(db).front();
    expectFits(d);
    EXPECT_TRUE(textOfPages(d).contains(QStringLiteral("Valor cancelado R$")));
    report::writeImages(d, reportOutputDir() + QStringLiteral("/tc6.png"));
}

TEST_F(RegionaisDb, TableIListsSuppliersOncePerProcurementReference)
{
    Tabela_I t1;
    // In March, three suppliers are listed in this order, one row each.
    const report::Table t = roda(t1, 3);
    EXPECT_EQ(coluna(t, QStringLiteral("NOME")), QStringList({"ALFA COMÉRCIO LTDA", "BETA SERVIÇOS ME", "GAMA LTDA"}));
    EXPECT_EQ(coluna(t, QStringLiteral("cpLicitacao")), QStringList({"PREGÃO 001/2016", "não há", "CONVITE 004/2016"}));
    // The third supplier has no street, complement or CEP, so its address begins with the " - "
    // before the city, as cpEndereco does for m = 6 in RegionaisTest.
    EXPECT_EQ(coluna(t, QStringLiteral("cpEndereco")), QStringList({"RUA A, 10 - SALA 2 - RECIFE/PE - 50000-000", "", " - OLINDA/PE"}));
    EXPECT_EQ(std::get<QString>(params.value(QStringLiteral("MesRef"))), QStringLiteral("03/2016"));
    // By December the later commitments count too.
    EXPECT_EQ(roda(t1, 12).rowCount(), 5);
    EXPECT_EQ(std::get<QString>(params.value(QStringLiteral("MesRef"))), QStringLiteral("12/2016"));
}

TEST_F(RegionaisDb, TableIIAmountsAndWholeCommitmentLists)
{
    // A supplier with sixty commitments of March.
    QString sql = QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (4, 'DELTA DISTRIBUIDORA');\n");
    // Each i from 1001 to 1060 is both PKEMP and NEMPG, with a committed value of 1 and nothing
    // liquidated or paid at 2016-03-31. These sixty commitments make DELTA's 60,00 and its
    // sixty-number list.
    for (int i = 1001; i <= 1060; ++i)
        sql += QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, CODIF, DATAE, ELEMENTO) VALUES (%1, 1, %1, 4, '2016-03-01', '30');\n"
                              "INSERT INTO FX_CALCULA_SITUACAO (ARG_DATA, PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VALIQ, VAPAG, ELEMENTO) "
                              "VALUES ('2016-03-31', %1, %1, 1, 4, '2016-03-01', 1, 0, 0, '30');\n")
                   .arg(i);
    // Runs the inserts in the year database before the report reads it.
    inst.execYear(sql);
    Tabela_II t2;
    const report::Table t = roda(t2, 3);
    EXPECT_EQ(coluna(t, QStringLiteral("NOME")), QStringList({"ALFA COMÉRCIO LTDA", "BETA SERVIÇOS ME", "DELTA DISTRIBUIDORA", "GAMA LTDA"}));
    // The columns are compared as formatted text. DELTA gets 60 × 1 = 60,00 committed and nothing
    // in the other two columns.
    EXPECT_EQ(coluna(t, QStringLiteral("EMPENHADO")), QStringList({"600,00", "0,00", "60,00", "70,00"}));
    EXPECT_EQ(coluna(t, QStringLiteral("LIQUIDADO")), QStringList({"200,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(coluna(t, QStringLiteral("PAGO")), QStringList({"400,00", "500,00", "0,00", "0,00"}));
    // The three add up to what was committed (element 44 and restos left out).
    EXPECT_EQ(soma(t, QStringLiteral("EMPENHADO")) + soma(t, QStringLiteral("LIQUIDADO")) + soma(t, QStringLiteral("PAGO")), reais("1830.00"));
    // LISTA joins a supplier's commitment numbers with ", ".
    EXPECT_EQ(texto(t.value(0, QStringLiteral("LISTA"))), QStringLiteral("11, 13"));
    EXPECT_EQ(texto(t.value(1, QStringLiteral("LISTA"))), QStringLiteral("12, 18"));
    // DELTA's list must hold all sixty numbers, 1001 to 1060 in order, with none cut off.
    QStringList sessenta;
    for (int i = 1; i <= 60; ++i) sessenta << QString::number(1000 + i);
    EXPECT_EQ(texto(t.value(2, QStringLiteral("LISTA"))), sessenta.join(QStringLiteral(", ")));
    t2.Tag = 3;
    const report::Document d = t2.executa(db).front();
    expectFits(d);
    // The last of the sixty numbers must reach the printed pages.
    EXPECT_TRUE(textOfPages(d).contains(QStringLiteral("1060")));
}

TEST_F(RegionaisDb, MonthlyAnnexByKindWithDatesWhereSomethingHappened)
{
    AnexoExtra a;
    // This first run uses the object's initial tipo; later runs change tipo and rerun the same
    // object.
    report::Table t = roda(a, 3);
    // Commitment 101 fills two rows. The first shows only its liquidation's date, and the second
    // row's DTPAG is 25/03/2016.
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")), QStringList({"101", "101", "102", "103", "104", "105"}));
    // V, L and P are summed over every row of the March run.
    EXPECT_EQ(soma(t, QStringLiteral("V")), reais("1070.00"));
    EXPECT_EQ(soma(t, QStringLiteral("L")), reais("1100.00"));
    EXPECT_EQ(soma(t, QStringLiteral("P")), reais("900.00"));
    // 101's liquidation: only the liquidation's date; 102's day: all three.
    EXPECT_EQ(texto(t.value(0, QStringLiteral("DTEMP"))), QString());
    EXPECT_EQ(texto(t.value(0, QStringLiteral("DTLIQ"))), QStringLiteral("20/03/2016"));
    EXPECT_EQ(texto(t.value(0, QStringLiteral("DTPAG"))), QString());
    EXPECT_EQ(texto(t.value(1, QStringLiteral("DTPAG"))), QStringLiteral("25/03/2016"));
    EXPECT_EQ(coluna(t, QStringLiteral("DTEMP")).at(2), QStringLiteral("05/03/2016"));
    EXPECT_EQ(coluna(t, QStringLiteral("DTLIQ")).at(2), QStringLiteral("05/03/2016"));
    EXPECT_EQ(texto(t.value(0, QStringLiteral("NOME"))), QStringLiteral("ALFA COMÉRCIO LTDA"));
    EXPECT_EQ(texto(t.value(0, QStringLiteral("PRODU"))), QStringLiteral("Medicamentos"));
    EXPECT_EQ(std::get<QString>(params.value(QStringLiteral("PPMES"))), QStringLiteral("03 - Março"));

    // With tipo set to Restos, only 201 is listed in March; with Extra, only 301.
    a.tipo = TipoEmpenhos::Restos;
    t = roda(a, 3);
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")), QStringList({"201"}));
    a.tipo = TipoEmpenhos::Extra;
    t = roda(a, 3);
    EXPECT_EQ(coluna(t, QStringLiteral("PKEMP")), QStringList({"301"}));

    // January starts on the 2nd.
    a.tipo = TipoEmpenhos::Orcamentarios;
    // January's period begins on the 2nd (see periodoAnexoExtra), and its V sum is 22.00.
    t = roda(a, 1);
    EXPECT_EQ(soma(t, QStringLiteral("V")), reais("22.00"));

    // roda last left Tag at 1, so it is set back to March; tipo stays Orcamentarios.
    a.Tag = 3;
    const report::Document d = a.executa(db).front();
    expectFits(d);
    report::writeImages(d, reportOutputDir() + QStringLiteral("/anexoextra.png"));
}

TEST_F(RegionaisDb, TableIIIFileCreatedEmptyAndReadBack)
{
    const QString arquivo = arquivoProcessos();
    // The fresh install must not have the procurement file yet; opening it below creates it.
    ASSERT_FALSE(QFile::exists(arquivo));
    ClientDataSet cds(QStringLiteral("cdsDados"));
    // Opening a missing file creates it with six fields, no records and nothing marked changed.
    abreProcessos(cds, arquivo);
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(cds.fieldCount(), 6);
    EXPECT_EQ(cds.recordCount(), 0);
    EXPECT_FALSE(processosAlterados(cds));

    // 002/2016 is appended before 001/2016, yet the read-back and the report both give 001/2016
    // first.
    cds.append();
    cds.setValue(QStringLiteral("PROCESSO"), QStringLiteral("002/2016"));
    cds.setValue(QStringLiteral("PARTICIPANTES"), QStringLiteral("Empresa Á\nEmpresa B"));
    cds.setValue(QStringLiteral("INICIAL"), 1234.5);
    cds.append();
    cds.setValue(QStringLiteral("PROCESSO"), QStringLiteral("001/2016"));
    EXPECT_TRUE(processosAlterados(cds));
    // Holds the bytes of the file as it was created, before the first save; only their presence is
    // checked at the end.
    const QByteArray antes = [&] {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Saving clears the changed flag that the two appends set.
    salvaProcessos(cds, arquivo);
    EXPECT_FALSE(processosAlterados(cds));

    ClientDataSet lido(QStringLiteral("cdsDados"));
    abreProcessos(lido, arquivo);
    ASSERT_EQ(lido.recordCount(), 2);
    lido.first();
    // PROCESSO is compared trimmed, so padding on the stored value does not fail the test.
    EXPECT_EQ(lido.value(QStringLiteral("PROCESSO")).toString().trimmed(), QStringLiteral("001/2016"));
    lido.next();
    // The memo's newline and the non-ASCII Á both survive the round trip.
    EXPECT_EQ(lido.value(QStringLiteral("PARTICIPANTES")).toString(), QStringLiteral("Empresa Á\nEmpresa B"));

    // The report prints the file's rows, the memo on its two lines.
    Tabela_III t3;
    const report::Table t = roda(t3, 3);
    EXPECT_EQ(coluna(t, QStringLiteral("PROCESSO")), QStringList({"001/2016", "002/2016"}));
    // 1234.5 prints as "1.234,50", with a dot for thousands and a comma for decimals.
    EXPECT_EQ(coluna(t, QStringLiteral("INICIAL")).at(1), QStringLiteral("1.234,50"));
    t3.Tag = 3;
    const report::Document d = t3.executa(db).front();
    expectFits(d);
    EXPECT_TRUE(textOfPages(d).contains(QStringLiteral("Empresa Á")));
    EXPECT_NE(antes, QByteArray());
}

// A procurement file without a column the table reads, or with an amount the program cannot
// hold, is refused by the window's opening and by the report alike, naming the file, the
// column and the row; the file keeps its bytes.
TEST_F(RegionaisDb, TableIIIRefusesAProcurementFileWithoutAColumnOrWithAnAmountItCannotHold)
{
    // Saves a good file with two rows, each with INICIAL 19257.88 and ADITIVOS 0. Its bytes are
    // kept in salvo, and every case starts from them.
    const QString arquivo = arquivoProcessos();
    {
        ClientDataSet cds(QStringLiteral("cdsDados"));
        abreProcessos(cds, arquivo);
        for (const char* processo : {"001/2016", "002/2016"}) {
            cds.append();
            cds.setValue(QStringLiteral("PROCESSO"), QString::fromLatin1(processo));
            cds.setValue(QStringLiteral("INICIAL"), 19257.88);
            cds.setValue(QStringLiteral("ADITIVOS"), 0.0);
        }
        salvaProcessos(cds, arquivo);
    }
    const QByteArray salvo = bytesDoArquivo(arquivo);
    // trocas are text replacements applied to the saved file; diz is the part of the Portuguese
    // message the case expects.
    struct Caso {
        const char* nome;
        Trocas trocas;
        const char* diz;
    };
    // A renamed column is changed both in its attrname and in each row's attribute. The 1e300 edit
    // matches only the text just before </ROWDATA>, the last row, hence "linha 2". The ADITIVOS
    // edit retypes the field to string and changes the value followed by <ROW, the first row,
    // hence "linha 1".
    const Caso casos[] = {
        {"PROCESSO renamed", {{"attrname=\"PROCESSO\"", "attrname=\"PROCESSOX\""}, {" PROCESSO=\"", " PROCESSOX=\""}},
         "está danificado: falta a coluna PROCESSO da tabela de processos licitatórios."},
        {"INICIAL renamed", {{"attrname=\"INICIAL\"", "attrname=\"INICIAL2\""}, {" INICIAL=\"", " INICIAL2=\""}},
         "está danificado: falta a coluna INICIAL da tabela de processos licitatórios."},
        {"INICIAL 1e300", {{"INICIAL=\"19257.88\" ADITIVOS=\"0\"/></ROWDATA>", "INICIAL=\"1e300\" ADITIVOS=\"0\"/></ROWDATA>"}},
         "tem um valor inválido no campo INICIAL da linha 2 dos dados: \"1e300\""},
        {"ADITIVOS kept as text", {{"attrname=\"ADITIVOS\" fieldtype=\"r8\"", "attrname=\"ADITIVOS\" fieldtype=\"string\" WIDTH=\"20\""},
                                   {"ADITIVOS=\"0\"/><ROW", "ADITIVOS=\"muito\"/><ROW"}},
         "tem um valor inválido no campo ADITIVOS da linha 1 dos dados: \"muito\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the original bytes so each case's replacements apply to the saved text.
        // alteraArquivo returns the altered bytes, which are compared at the end.
        gravaArquivo(arquivo, salvo);
        const QByteArray bytes = alteraArquivo(arquivo, c.trocas);
        // Runs a reader and requires a DataSetError whose Portuguese message starts with the
        // quoted path and contains the case's text; returning normally records a failure.
        const auto recusa = [&](const std::function<void()>& le) {
            try {
                le();
                ADD_FAILURE() << "read";
            } catch (const DataSetError& e) {
                EXPECT_TRUE(e.portuguese().startsWith(QStringLiteral("O arquivo \"%1\" ").arg(arquivo))) << e.portuguese().toStdString();
                EXPECT_TRUE(e.portuguese().contains(QString::fromUtf8(c.diz))) << e.portuguese().toStdString();
            }
        };
        ClientDataSet cds(QStringLiteral("cdsDados"));
        recusa([&] { abreProcessos(cds, arquivo); });
        // A refused open must leave the dataset inactive.
        EXPECT_FALSE(cds.isActive());
        Tabela_III t3;
        t3.Tag = 4;
        // The report path is checked as well, here with month 4.
        recusa([&] { t3.executa(db); });
        // Neither the refused open nor the refused report may change the file: its bytes must
        // still be the altered ones.
        EXPECT_EQ(bytesDoArquivo(arquivo), bytes);
    }
}
