// Data-packet files: the code lists and logs shared with the Windows programs.
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataPacket.h"
#include "platform/text/Cp1252.h"
#include "tests/support/Arquivos.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Tests reading and writing XML data-packet files through ClientDataSet::loadFromFile, saveToFile
// and datapacket::parse, against a fixture from the Windows programs and a saved copy to compare
// with. readBytes, writeBytes and rowsOf let the tests compare file bytes and dataset rows. Each
// failure test first loads the good fixture and moves to its last row. It then checks that a bad
// load throws a File DataSetError and leaves the bad file's bytes and the dataset's fields, rows
// and position as they were. A datapacket::Expected reader names the columns and types a file must
// supply.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that returns a
    // value; on failure the bytes are empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT in a void function returns early, so nothing is written to a file that did not open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Every row of the dataset, each value in its plain form ("<NULL>" for NULL).
QList<QStringList> rowsOf(ClientDataSet& ds)
{
    QList<QStringList> out;
    for (int row = 0; row < ds.recordCount(); ++row) {
        QStringList values;
        for (int f = 0; f < ds.fieldCount(); ++f) {
            const fb::Value v = ds.valueAt(row, f);
            // NULL is shown as "<NULL>" so it stays distinct from an empty string.
            values << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
        }
        out << values;
    }
    return out;
}

const QString kFixture = TestInstall::testsPath("fixtures/datapacket/lista-windows.xml");

TEST(DataPacket, WindowsFileLoadsWithItsTypesAndAccents)
{
    ClientDataSet ds("cdsXML");
    ds.loadFromFile(kFixture);
    // The fixture has ten fields and three rows; each test below relies on those counts.
    ASSERT_EQ(ds.fieldCount(), 10);
    EXPECT_EQ(ds.field("CODIGO").type, FieldType::String);
    EXPECT_EQ(ds.field("CODIGO").size, 10);
    EXPECT_TRUE(ds.field("CODIGO").required);
    EXPECT_EQ(ds.field("TIPO").type, FieldType::FixedChar);
    EXPECT_EQ(ds.field("VALOR").type, FieldType::Decimal);
    EXPECT_EQ(ds.field("VALOR").scale, 2);
    EXPECT_EQ(ds.field("OBS").type, FieldType::Memo);
    ASSERT_EQ(ds.recordCount(), 3);

    EXPECT_EQ(ds.text("DESCRICAO"), QString::fromUtf8("Consignações – ISS"));
    EXPECT_EQ(ds.value("QTDE").toInt(), 12);
    EXPECT_EQ(ds.value("VALOR").toDecimal(), Decimal(123456, 2));
    EXPECT_EQ(ds.value("DATA").toDate(), QDate(2016, 3, 31));
    // The memo keeps its CRLF, quotes, apostrophe, ampersand and angle brackets.
    EXPECT_EQ(ds.value("OBS").toString(), QString::fromUtf8("Linha 1\r\nLinha 2 com \"aspas\" e 'apóstrofo' & <sinais>"));
    EXPECT_TRUE(ds.value("ATIVO").toBool());
    EXPECT_EQ(ds.value("TAXA").toDouble(), 0.5);
    EXPECT_EQ(ds.value("ALTERADO").toDateTime(), QDateTime(QDate(2016, 3, 31), QTime(14, 30, 5)));
    ds.next();
    EXPECT_EQ(ds.value("VALOR").toDecimal().toString(), "-0.10");
    EXPECT_TRUE(ds.isNull("OBS"));
    EXPECT_FALSE(ds.value("ATIVO").toBool());
    ds.next();
    EXPECT_EQ(ds.text("DESCRICAO"), QString::fromUtf8("Ação nº 1 — São João"));
    // The largest amount 15 digits at scale 2 can hold.
    EXPECT_EQ(ds.value("VALOR").toDecimal().toString(), "9999999999999.99");
}

TEST(DataPacket, SavesToTheHandWrittenFileAndReadsBackTheSameRows)
{
    QTemporaryDir dir;
    ClientDataSet ds("cdsXML");
    ds.loadFromFile(kFixture);
    const QString out = dir.filePath("LISTA.XML");
    ds.saveToFile(out);
    // The bytes must equal the expected file, so any change in attribute order, escaping or line
    // ends fails this test.
    EXPECT_EQ(readBytes(out), readBytes(TestInstall::testsPath("expected/datapacket/lista-salva.xml")));

    ClientDataSet back("cdsXML");
    back.loadFromFile(out);
    // The file saved and read back gives the same rows, NULLs included.
    EXPECT_EQ(rowsOf(back), rowsOf(ds));
    // Only ASCII bytes: a reader taking them as UTF-8 or as Windows-1252 reads the same.
    for (char c : readBytes(out)) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

// The same packet declared and encoded in each way the shared files come.
TEST(DataPacket, ReadsEveryEncodingTheFilesComeIn)
{
    const QString body = QString::fromUtf8(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"60\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW CODIGO=\"22\" DESCRICAO=\"Educação – PDDE\"/></ROWDATA></DATAPACKET>");
    // %1 takes either an encoding attribute with its leading space or nothing.
    const QString decl = QStringLiteral("<?xml version=\"1.0\"%1 standalone=\"yes\"?>");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 declared", (decl.arg(" encoding=\"UTF-8\"") + body).toUtf8()},
        {"UTF-8 undeclared", (decl.arg("") + body).toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + (decl.arg("") + body).toUtf8()},
        {"Windows-1252 declared", cp1252::encode(decl.arg(" encoding=\"windows-1252\"") + body)},
        {"ISO-8859-1 declared", cp1252::encode(decl.arg(" encoding=\"iso-8859-1\"") + body)},
        {"Windows-1252 undeclared", cp1252::encode(decl.arg("") + body)},
        {"references only", (decl.arg("") + body).toUtf8().replace("\xC3\xA7", "&#231;").replace("\xC3\xA3", "&#227;").replace("\xE2\x80\x93", "&#8211;")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const datapacket::Packet p = datapacket::parse(c.bytes, "LISTA.XML");
        ASSERT_EQ(p.rows.size(), 1);
        // Column 1 is DESCRICAO.
        EXPECT_EQ(p.rows[0][1].toString(), QString::fromUtf8("Educação – PDDE"));
    }
}

// A file that cannot be read is refused with a message, the file keeps its bytes and the
// dataset keeps what it held.
TEST(DataPacket, UnreadableFilesAreRefusedAndLeftUntouched)
{
    QTemporaryDir dir;
    const QByteArray good = readBytes(kFixture);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    // Each case gives text that the error message must contain.
    const Case cases[] = {
        {"binary packet", QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x18\x00\x00\x00\x02\x00", 14) + QByteArray(40, '\0'), "binário"},
        {"truncated", good.left(good.size() * 2 / 3), "incompleto"},
        {"cut inside a value", good.left(good.indexOf("Linha 2")), "incompleto"},
        {"not XML", QByteArray("CODIGO;DESCRICAO\r\n01;Um\r\n"), "não é um pacote de dados XML"},
        {"another XML", QByteArray("<?xml version=\"1.0\"?><lista><item/></lista>"), "não é um pacote de dados XML"},
        {"bad date", QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS></METADATA>"
                                "<ROWDATA><ROW D=\"20160231\"/></ROWDATA></DATAPACKET>"),
         "valor inválido no campo D"},
        {"empty", QByteArray(), "vazio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("RUIM.XML");
        writeBytes(path, c.bytes);

        ClientDataSet ds("cdsXML");
        // The good load and the move to the last row give the later checks a state to find
        // unchanged.
        ds.loadFromFile(kFixture);
        ds.last();
        try {
            ds.loadFromFile(path);
            FAIL() << "loaded";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::File);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("RUIM.XML")) << e.message().toStdString();
        }
        // The refused file keeps its bytes.
        EXPECT_EQ(readBytes(path), c.bytes);
        EXPECT_EQ(ds.recordCount(), 3);
        EXPECT_EQ(ds.recNo(), 3);
        EXPECT_EQ(ds.fieldCount(), 10);
    }
}

// What a reader of the fixture reads, and the type each column must take.
datapacket::Expected leitorDaLista()
{
    // The first item is the phrase that ends the missing-column message; TAXA is read as money.
    return {QStringLiteral("da lista de teste"),
            {FieldDef::string("CODIGO", 10), FieldDef::integer("QTDE"), FieldDef::decimal("VALOR", 15, 2), FieldDef::date("DATA"),
             FieldDef::floating("TAXA").asMoney(), FieldDef::timestamp("ALTERADO"), FieldDef::boolean("ATIVO")}};
}

// A file without a column its reader names, or with a value that column cannot take, is
// refused naming the file, the column and the row (the ROW element's number in ROWDATA);
// the file keeps its bytes and the dataset what it held.
TEST(DataPacket, AFileWithoutAColumnItsReaderNamesOrWithAValueTheColumnCannotTakeIsRefused)
{
    QTemporaryDir dir;
    const QByteArray good = readBytes(kFixture);
    struct Case {
        const char* what;
        Trocas changes;  // made in a copy of the fixture
        const char* says;
    };
    const Case cases[] = {
        {"missing column",
         {{"<FIELD attrname=\"QTDE\" fieldtype=\"i4\"/>", ""}, {" QTDE=\"12\"", ""}, {" QTDE=\"-3\"", ""}, {" QTDE=\"0\"", ""}},
         "está danificado: falta a coluna QTDE da lista de teste."},
        {"renamed column", {{"attrname=\"TAXA\"", "attrname=\"TAXA_\""}, {" TAXA=\"", " TAXA_=\""}},
         "está danificado: falta a coluna TAXA da lista de teste."},
        {"text in a number field", {{"QTDE=\"12\"", "QTDE=\"doze\""}}, "no campo QTDE da linha 1 dos dados: \"doze\""},
        {"text in a column the file keeps as text",
         {{"attrname=\"QTDE\" fieldtype=\"i4\"", "attrname=\"QTDE\" fieldtype=\"string\" WIDTH=\"20\""}, {"QTDE=\"-3\"", "QTDE=\"menos tr&#234;s\""}},
         "no campo QTDE da linha 2 dos dados: \"menos três\"."},
        {"1e300", {{"TAXA=\"0.5\"", "TAXA=\"1e300\""}}, "no campo TAXA da linha 1 dos dados: \"1e300\"."},
        {"not a number", {{"TAXA=\"0.5\"", "TAXA=\"nan\""}}, "no campo TAXA da linha 1 dos dados: \"nan\""},
        {"beyond the precision", {{"VALOR=\"9999999999999.99\"", "VALOR=\"99999999999999.99\""}},
         "no campo VALOR da linha 3 dos dados: \"99999999999999.99\"."},
        {"a whole number beyond its type", {{"QTDE=\"0\"", "QTDE=\"3000000000\""}}, "no campo QTDE da linha 3 dos dados: \"3000000000\""},
        {"a date that does not exist", {{"DATA=\"20160229\"", "DATA=\"20150229\""}}, "no campo DATA da linha 2 dos dados: \"20150229\""},
        {"a date kept as text",
         {{"attrname=\"DATA\" fieldtype=\"date\"", "attrname=\"DATA\" fieldtype=\"string\" WIDTH=\"8\""}, {"DATA=\"20160331\"", "DATA=\"20160431\""}},
         "no campo DATA da linha 1 dos dados: \"20160431\"."},
        {"a change of a row", {{"</ROWDATA>", "<ROW RowState=\"8\" TAXA=\"1e300\"/></ROWDATA>"}}, "no campo TAXA da linha 4 dos dados"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("RUIM.XML");
        writeBytes(path, good);
        // alteraArquivo applies the replacements to the copy and returns its new bytes, which the
        // file must still hold after the refusal.
        const QByteArray bytes = alteraArquivo(path, c.changes);

        ClientDataSet ds("cdsXML");
        // The good fixture loads with the same reader, which shows that only the changes cause the
        // refusals.
        ds.loadFromFile(kFixture, leitorDaLista());
        ds.last();
        try {
            ds.loadFromFile(path, leitorDaLista());
            FAIL() << "loaded";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::File);
            // Every message starts with the quoted path and ends by saying the file was not
            // changed.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo \"%1\" ").arg(path))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(" O arquivo não foi alterado."))) << e.message().toStdString();
        }
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(ds.recordCount(), 3);
        EXPECT_EQ(ds.recNo(), 3);
        EXPECT_EQ(ds.fieldCount(), 10);
        // Without the reader's columns the file reads as its own fields allow.
        if (!QByteArray(c.what).startsWith("text in a number") && QByteArray(c.what) != "a date that does not exist")
            EXPECT_NO_THROW(datapacket::parse(bytes, path));
    }
}

// Amounts the program writes (a double in its shortest form, "1e-05", "1e+15") read back
// into a column that holds money, and give the amount they hold.
TEST(DataPacket, AmountsWrittenInTheExponentFormReadBackAsTheirAmounts)
{
    // Amounts are saved as doubles in shortest form, which can use an exponent, and must read back
    // as exact amounts.
    QTemporaryDir dir;
    const QString path = dir.filePath("PROCESSOS.XML");
    const FieldDefs campos{FieldDef::fixedChar("PROCESSO", 256), FieldDef::floating("INICIAL").asMoney()};
    ClientDataSet ds("cdsDados");
    ds.setFields(campos);
    ds.createDataSet();
    // Each pair gives the double and the plain amount text it must read back as.
    const std::vector<std::pair<double, const char*>> valores{
        {0.00001, "0.00001"}, {1e15, "1000000000000000"}, {-2.5e16, "-25000000000000000"}, {19257.88, "19257.88"}, {0.1, "0.1"}};
    for (const auto& [v, _] : valores) {
        ds.append();
        ds.setValue("PROCESSO", QStringLiteral("001"));
        ds.setValue("INICIAL", v);
        ds.post();
    }
    ds.saveToFile(path);
    // 0.00001 is written as "1e-05".
    EXPECT_TRUE(readBytes(path).contains("INICIAL=\"1e-05\"")) << readBytes(path).toStdString();

    ClientDataSet lido("cdsDados");
    lido.setFields(campos);  // shown as money, as the window declares it
    // The reader's fields match those already set, so the money column takes the exponent forms.
    lido.loadFromFile(path, {QStringLiteral("da tabela de teste"), campos});
    ASSERT_EQ(lido.recordCount(), static_cast<int>(valores.size()));
    for (int i = 0; i < lido.recordCount(); ++i) {
        SCOPED_TRACE(valores[static_cast<size_t>(i)].second);
        // Each value equals the Decimal parsed from its plain text, not an approximation of the
        // double.
        EXPECT_EQ(lido.valueAt(i, 1).toDecimal(), *Decimal::parse(QString::fromLatin1(valores[static_cast<size_t>(i)].second)));
    }
    lido.moveTo(1);
    // moveTo(1) selects the second row, 1e15, which the text shows grouped with two decimals.
    EXPECT_EQ(lido.text("INICIAL"), QStringLiteral("1.000.000.000.000.000,00"));
}

// Paths match whatever the case of their letters, also where the file system tells cases apart.
TEST(DataPacket, FileNamesMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("TABDEF");
    const QString upper = dir.filePath("TABDEF/TABELA.XML");
    QFile::copy(kFixture, upper);

    ClientDataSet ds("cdsXML");
    ds.loadFromFile(dir.filePath("tabdef/Tabela.xml"));
    EXPECT_EQ(ds.recordCount(), 3);

    // Saving under the other spelling replaces that file rather than adding a second one.
    ds.first();
    ds.remove();
    ds.saveToFile(dir.filePath("TabDef/tabela.XML"));
    // The save under the other spelling leaves a single file, with the stored name's case.
    EXPECT_EQ(QDir(dir.filePath("TABDEF")).entryList(QDir::Files), QStringList{"TABELA.XML"});
    ClientDataSet back("cdsXML");
    back.loadFromFile(upper);
    EXPECT_EQ(back.recordCount(), 2);
}

TEST(DataPacket, MissingFileIsAMessageNotACrash)
{
    QTemporaryDir dir;
    ClientDataSet ds("cdsXML");
    try {
        ds.loadFromFile(dir.filePath("MIROV_RECEITAORC_2014.XML"));
        FAIL() << "loaded";
    } catch (const DataSetError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("não foi encontrado"))) << e.message().toStdString();
    }
    // A failed load leaves the dataset inactive.
    EXPECT_FALSE(ds.isActive());
}

// The in-memory table: fields defined by the caller, rows appended, saved and read back.
TEST(DataPacket, InMemoryTableSavesAndLoads)
{
    QTemporaryDir dir;
    ClientDataSet log("cdsXML_Erros");
    // fixedChar widths limit the text each field keeps.
    log.setFields({FieldDef::integer("SEQ"), FieldDef::fixedChar("STATUS", 1), FieldDef::fixedChar("TIPO", 60),
                   FieldDef::fixedChar("ID", 60), FieldDef::fixedChar("ERRO", 256), FieldDef::memo("SOLUCAO")});
    log.createDataSet();
    log.append();
    log.setValue("SEQ", 3);
    log.setValue("STATUS", "E");
    log.setValue("TIPO", "PROGRAMAS");
    log.setValue("ID", QString::fromUtf8("VÁZIO"));
    // The 300 characters are cut to the field's 256, as the file read back shows.
    log.setValue("ERRO", QString(300, u'x'));  // kept to the field's width
    log.setValue("SOLUCAO", QString::fromUtf8("Menu \"Cadastros\"\r\nPrograma: ação"));
    log.post();
    const QString path = dir.filePath("LOG_ERROS.XML");
    log.saveToFile(path);

    ClientDataSet back("cdsXML");
    back.loadFromFile(path);
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.field("ERRO").type, FieldType::FixedChar);
    EXPECT_EQ(back.field("ERRO").size, 256);
    // Read back, ERRO is exactly 256 characters long.
    EXPECT_EQ(back.value("ERRO").toString(), QString(256, u'x'));
    EXPECT_EQ(back.value("ID").toString(), QString::fromUtf8("VÁZIO"));
    EXPECT_EQ(back.value("SOLUCAO").toString(), QString::fromUtf8("Menu \"Cadastros\"\r\nPrograma: ação"));
    EXPECT_EQ(back.value("SEQ").toInt(), 3);
}

}  // namespace
