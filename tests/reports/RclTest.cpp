// The net current revenue without a database: where each month column stands for a month
// chosen, the FUNDEF rule, and the line tables (created, restored, left alone, refused).
#include "platform/dataset/DataSetError.h"
#include "reports/lc101/Rcl.h"
#include "tests/support/Arquivos.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace lc101;

namespace {

// Turns a literal such as "80.00" into the Decimal the cases compare against; every literal passed
// here is a well-formed amount.
Decimal d(const char* t)
{
    return *Decimal::parse(QString::fromLatin1(t));
}

// The whole file's bytes, or an empty array when it cannot be opened, so a file that is missing
// compares equal to an empty one.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open ends only this helper (a fatal gtest assertion returns from the function it is
// in), and the calling test goes on.
void grava(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(Rcl, EachColumnStandsForItsMonth)
{
    // One month asked for: the bimester it falls in, the year and month each of the fourteen
    // columns must hold, the caption and the result file's name.
    struct Caso {
        int mes, bimestre;
        // Year and month of MES, MES1 ... MES13.
        std::array<std::pair<int, int>, kColunas> colunas;
        const char* legenda;
        const char* arquivo;
    };
    // Months 1 and 2 share bimester 1 and the same columns; month 7 puts August 2016 in MES and
    // walks back to July 2015 in MES13; month 12 goes from December 2016 back to November 2015.
    const Caso casos[] = {
        {1, 1, {{{2016, 2}, {2016, 1}, {2015, 12}, {2015, 11}, {2015, 10}, {2015, 9}, {2015, 8}, {2015, 7}, {2015, 6}, {2015, 5}, {2015, 4}, {2015, 3}, {2015, 2}, {2015, 1}}},
         "1º BIMESTRE DE 2016", "LC101_RCL1.XML"},
        {2, 1, {{{2016, 2}, {2016, 1}, {2015, 12}, {2015, 11}, {2015, 10}, {2015, 9}, {2015, 8}, {2015, 7}, {2015, 6}, {2015, 5}, {2015, 4}, {2015, 3}, {2015, 2}, {2015, 1}}},
         "1º BIMESTRE DE 2016", "LC101_RCL1.XML"},
        {7, 4, {{{2016, 8}, {2016, 7}, {2016, 6}, {2016, 5}, {2016, 4}, {2016, 3}, {2016, 2}, {2016, 1}, {2015, 12}, {2015, 11}, {2015, 10}, {2015, 9}, {2015, 8}, {2015, 7}}},
         "4º BIMESTRE DE 2016", "LC101_RCL4.XML"},
        {12, 6, {{{2016, 12}, {2016, 11}, {2016, 10}, {2016, 9}, {2016, 8}, {2016, 7}, {2016, 6}, {2016, 5}, {2016, 4}, {2016, 3}, {2016, 2}, {2016, 1}, {2015, 12}, {2015, 11}}},
         "6º BIMESTRE DE 2016", "LC101_RCL6.XML"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        const MapaRcl m = MapaRcl::doMes(c.mes, 2016);
        EXPECT_EQ(m.bimestre, c.bimestre);
        // The reference month is the bimester's last: July is in bimester 4, so 8, which is also
        // the month column 0 holds.
        EXPECT_EQ(m.mesReferencia, 2 * c.bimestre);
        for (int k = 0; k < kColunas; ++k) {
            EXPECT_EQ(m.colunas[static_cast<size_t>(k)].ano, c.colunas[static_cast<size_t>(k)].first) << qPrintable(colunaValor(k));
            EXPECT_EQ(m.colunas[static_cast<size_t>(k)].mes, c.colunas[static_cast<size_t>(k)].second) << qPrintable(colunaValor(k));
            // doExercicio is expected true exactly for the columns whose year is 2016, the working
            // year passed to doMes.
            EXPECT_EQ(m.doExercicio(k), c.colunas[static_cast<size_t>(k)].first == 2016);
        }
        EXPECT_EQ(m.legenda(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(m.arquivoResultado(), QString::fromLatin1(c.arquivo));
        // The months of the previous year it prints: every one its columns hold, ascending.
        std::vector<int> anteriores;
        // Walking from the oldest column to the newest gives the months ascending: for July, k =
        // 13 (July 2015) up to k = 8 (December 2015) gives 7 ... 12.
        for (int k = kColunas - 1; k >= 0; --k)
            if (c.colunas[static_cast<size_t>(k)].first == 2015) anteriores.push_back(c.colunas[static_cast<size_t>(k)].second);
        EXPECT_EQ(m.mesesAnoAnterior(), anteriores);
    }
    // Three naming schemes: value columns MES, MES1 ...; name columns M ... M13; adjustment
    // columns by the month's name in the line table, 3 being MARCO.
    EXPECT_EQ(colunaValor(0), QStringLiteral("MES"));
    EXPECT_EQ(colunaNome(13), QStringLiteral("M13"));
    EXPECT_EQ(colunaAjuste(3), QStringLiteral("MARCO"));
}

TEST(Rcl, TheFundefLineTakesTheSmallerDeductionOnlyWithReceipts)
{
    // a is the deduction, b the receipts, valor the line's own amount, esperado what deducaoFundef
    // must return.
    struct Caso {
        const char *a, *b, *valor, *esperado;
    } casos[] = {
        {"80.00", "100.00", "60.00", "80.00"},  // B 100, A 80: A
        {"80.00", "50.00", "60.00", "50.00"},   // B 50, A 80: B
        {"80.00", "80.00", "60.00", "80.00"},   // equal
        {"80.00", "0.00", "70.00", "70.00"},    // no receipts: the line's own amount
        {"80.00", "-5.00", "70.00", "70.00"},
    };
    // With receipts above zero the result is the smaller of a and b (80 and 100 give 80); with b
    // at 0 or below it is valor, whatever a is.
    for (const Caso& c : casos)
        EXPECT_EQ(CalculoRcl::deducaoFundef(d(c.a), d(c.b), d(c.valor)), d(c.esperado)) << c.a << " " << c.b;
}

// Each test gets its own temporary directory, removed with the fixture, and works on the 2016 line
// table in it.
class RclLinhas : public ::testing::Test {
protected:
    QString pasta() const { return dir.path() + u'/'; }
    QString arquivo() const { return pasta() + QStringLiteral("LC101_Anexo3_2016.xml"); }
    // A fresh table, its bytes changed as another program or an editor would leave them.
    void tabelaAlterada(const Trocas& trocas)
    {
        QFile::remove(arquivo());
        atualizaTabelaLinhas(pasta(), 2016);
        alteraArquivo(arquivo(), trocas);
    }
    // The refresh of a table it refuses: the message (naming the file), the file untouched.
    QString recusa()
    {
        const QByteArray antes = conteudo(arquivo());
        QString m;
        try {
            atualizaTabelaLinhas(pasta(), 2016);
            ADD_FAILURE() << "no error";
        } catch (const DataSetError& e) {
            EXPECT_EQ(e.kind(), DataSetError::Kind::File);
            m = e.message();
            EXPECT_TRUE(m.contains(QStringLiteral("LC101_Anexo3_2016.xml"))) << m.toStdString();
        }
        EXPECT_EQ(conteudo(arquivo()), antes);
        return m;
    }
    QTemporaryDir dir;
};

// A missing table is written with the fifteen fixed lines in the order of linhasFixas and eighteen
// fields.
TEST_F(RclLinhas, AMissingTableIsCreatedWithTheFifteenLines)
{
    const TabelaLinhas t = atualizaTabelaLinhas(pasta(), 2016);
    EXPECT_TRUE(t.gravada);
    ASSERT_TRUE(QFileInfo::exists(arquivo()));
    ASSERT_EQ(t.linhas.size(), 15u);
    const datapacket::Packet p = datapacket::read(arquivo());
    ASSERT_EQ(p.rows.size(), 15);
    QStringList campos;
    for (const FieldDef& f : p.fields) campos << f.name;
    EXPECT_EQ(campos.join(u','), QStringLiteral("RECEITA,NOME,TIPO,JANEIRO,FEVEREIRO,MARCO,ABRIL,MAIO,JUNHO,JULHO,AGOSTO,SETEMBRO,"
                                                 "OUTUBRO,NOVEMBRO,DEZEMBRO,TITULO,ID,FILTRO"));
    // Field 3 is JANEIRO, the first adjustment column; the checks stand for all twelve month
    // columns.
    EXPECT_EQ(p.fields.at(3).packetType, QStringLiteral("r8"));  // currency, as the other programs keep it
    EXPECT_EQ(p.fields.at(3).packetSubtype, QStringLiteral("Money"));
    for (size_t i = 0; i < 15; ++i) {
        const LinhaFixa& f = linhasFixas()[i];
        EXPECT_EQ(t.linhas[i].RECEITA, f.RECEITA);
        EXPECT_EQ(t.linhas[i].NOME, f.NOME);
        EXPECT_EQ(t.linhas[i].ID, f.ID);
        EXPECT_EQ(t.linhas[i].FILTRO, f.FILTRO);
        // A fresh table holds no adjustment: July is checked, and it reads as zero at two decimal
        // places.
        EXPECT_EQ(t.ajuste(f.RECEITA, 7), Decimal(0, 2));
    }
    EXPECT_EQ(t.linhas[6].NOME, QStringLiteral("(-) DEDUÇÕES"));
    EXPECT_EQ(t.linhas[10].TIPO, QStringLiteral("FU"));
    EXPECT_EQ(t.linhas[14].FILTRO, QStringLiteral("00060+00140-"));
}

// Field indexes in this test: 0 RECEITA, 1 NOME, month m at 2 + m (so 9 is JULHO, 4 FEVEREIRO), 16
// ID, and 18 the OBS field appended here.
TEST_F(RclLinhas, ARefreshRestoresTheFixedColumnsAndKeepsTheRest)
{
    atualizaTabelaLinhas(pasta(), 2016);
    datapacket::Packet p = datapacket::read(arquivo());
    // Another program typed adjustments, an extra row and a field of its own; a line's name
    // was changed and another line lost.
    p.fields.append(FieldDef::string(QStringLiteral("OBS"), 20));
    for (QList<fb::Value>& r : p.rows) r.append(fb::Value());
    p.rows[0][9] = Decimal(1000, 2);  // JULHO of 0100.00.00: 10,00
    p.rows[0][18] = QStringLiteral("digitado");
    p.rows[2][1] = QStringLiteral("  Autarquias e outras");
    p.rows[2][4] = Decimal(-250, 2);   // FEVEREIRO of 0300.00.00: -2,50
    // Row 12 is 2000.00.00, which the refresh must put back at index 12 with its TIPO.
    p.rows.removeAt(12);               // 2000.00.00
    QList<fb::Value> extra(p.fields.size());
    extra[0] = QStringLiteral("9000.00.00");
    extra[1] = QStringLiteral("LINHA DO USUÁRIO");
    extra[16] = QStringLiteral("00900");
    p.rows.append(extra);
    datapacket::save(arquivo(), p);

    const TabelaLinhas t = atualizaTabelaLinhas(pasta(), 2016);
    EXPECT_TRUE(t.gravada);
    // Sixteen lines: the fifteen fixed ones plus the user's 9000.00.00, which stays after them.
    ASSERT_EQ(t.linhas.size(), 16u);
    // NOME is a fixed column, so the typed name goes back to the fixed one; the adjustments typed
    // on other lines stay.
    EXPECT_EQ(t.linhas[2].NOME, QStringLiteral("  Autarquias"));
    EXPECT_EQ(t.ajuste(QStringLiteral("0100.00.00"), 7), Decimal(1000, 2));
    EXPECT_EQ(t.ajuste(QStringLiteral("0300.00.00"), 2), Decimal(-250, 2));
    EXPECT_EQ(t.linhas[12].RECEITA, QStringLiteral("2000.00.00"));  // back in its place
    EXPECT_EQ(t.linhas[12].TIPO, QStringLiteral("OD"));
    EXPECT_EQ(t.linhas[15].RECEITA, QStringLiteral("9000.00.00"));  // after the lines, where it was
    const datapacket::Packet depois = datapacket::read(arquivo());
    // Nineteen fields: the eighteen of the table plus the other program's OBS, kept with its
    // value.
    ASSERT_EQ(depois.fields.size(), 19);
    EXPECT_EQ(depois.rows[0][18].toString(), QStringLiteral("digitado"));
}

TEST_F(RclLinhas, AnUnchangedTableIsLeftByteForByte)
{
    atualizaTabelaLinhas(pasta(), 2016);
    datapacket::Packet p = datapacket::read(arquivo());
    // Field 14 is DEZEMBRO of row 4, 0500.00.00; only a change to the fixed columns makes the
    // refresh rewrite the file.
    p.rows[4][14] = Decimal(12345, 2);  // an adjustment does not call for a rewrite
    datapacket::save(arquivo(), p);
    const QByteArray antes = conteudo(arquivo());
    // Both the bytes and the modification time are compared, so an identical rewrite would also
    // fail.
    const QDateTime quando = QFileInfo(arquivo()).lastModified();
    const TabelaLinhas t = atualizaTabelaLinhas(pasta(), 2016);
    EXPECT_FALSE(t.gravada);
    EXPECT_EQ(conteudo(arquivo()), antes);
    EXPECT_EQ(QFileInfo(arquivo()).lastModified(), quando);
    EXPECT_EQ(t.ajuste(QStringLiteral("0500.00.00"), 12), Decimal(12345, 2));
}

TEST_F(RclLinhas, AFileItCannotReadIsRefusedAndLeftAlone)
{
    // Two contents it cannot read: a binary blob and an XML cut off inside its first FIELD; both
    // must be refused and left as they were.
    const QByteArray binario = QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00\x12\x00\x00\x00", 12) + QByteArray(40, '\0');
    const QByteArray quebrado("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"RECEITA\"");
    for (const QByteArray& bytes : {binario, quebrado}) {
        grava(arquivo(), bytes);
        recusa();
    }
}

TEST_F(RclLinhas, AMissingLineIsPutBackInItsPlace)
{
    // The first line, one in the middle, the last one, and two together.
    const std::vector<std::vector<int>> casos{{0}, {7}, {14}, {3, 4}};
    for (const std::vector<int>& perdidas : casos) {
        SCOPED_TRACE(perdidas.front());
        QFile::remove(arquivo());
        atualizaTabelaLinhas(pasta(), 2016);
        datapacket::Packet p = datapacket::read(arquivo());
        // Field 8 is JUNHO of row 1, 0200.00.00; the typed 2.300.000,00 must survive the lines
        // being put back around it.
        p.rows[1][8] = Decimal(230000000, 2);  // JUNHO of 0200.00.00, typed by the user
        // Removing from the highest index down keeps the lower indexes valid: {3, 4} removes row
        // 4, then row 3.
        for (auto i = perdidas.rbegin(); i != perdidas.rend(); ++i) p.rows.removeAt(*i);
        datapacket::save(arquivo(), p);

        const TabelaLinhas t = atualizaTabelaLinhas(pasta(), 2016);
        EXPECT_TRUE(t.gravada);
        ASSERT_EQ(t.linhas.size(), 15u);
        for (size_t i = 0; i < 15; ++i) {
            EXPECT_EQ(t.linhas[i].RECEITA, linhasFixas()[i].RECEITA) << i;
            EXPECT_EQ(t.linhas[i].ID, linhasFixas()[i].ID) << i;
        }
        EXPECT_EQ(t.ajuste(QStringLiteral("0200.00.00"), 6), Decimal(230000000, 2));
    }
}

TEST_F(RclLinhas, ATableMissingAColumnIsRefusedAsDamagedAndLeftAlone)
{
    for (const char* coluna : {"RECEITA", "JUNHO", "ID"}) {
        SCOPED_TRACE(coluna);
        // The column renamed, as an editor would leave it: its values go with the new name.
        const QByteArray c(coluna);
        Trocas trocas{{"attrname=\"" + c + '"', "attrname=\"" + c + "X\""}};
        if (c != "JUNHO") trocas.push_back({" " + c + "=\"", " " + c + "X=\""});  // a fresh table holds no adjustment
        tabelaAlterada(trocas);
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QStringLiteral("falta a coluna %1").arg(QString::fromLatin1(coluna)))) << m.toStdString();
    }
}

TEST_F(RclLinhas, AnAdjustmentNoAmountCanHoldIsRefusedNamingTheLineAndTheMonth)
{
    const QByteArray linha("<ROW RECEITA=\"0300.00.00\"");
    // Values too large for an amount, not a number, infinite, or not numeric at all; each message
    // names the field, the line and the value written.
    for (const char* valor : {"1e300", "NaN", "inf", "-1e300", "99999999999999999999", "abc"}) {
        SCOPED_TRACE(valor);
        tabelaAlterada({{linha, QByteArray("<ROW JUNHO=\"") + valor + "\" RECEITA=\"0300.00.00\""}});
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QStringLiteral("campo JUNHO da linha 3 "))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromLatin1(valor))) << m.toStdString();
    }
    // Amounts written the other ways a currency field is written still read.
    for (const auto& [texto, esperado] : std::vector<std::pair<const char*, Decimal>>{{"1E3", Decimal(100000, 2)}, {"0.00001", Decimal(0, 2)}}) {
        tabelaAlterada({{linha, QByteArray("<ROW JUNHO=\"") + texto + "\" RECEITA=\"0300.00.00\""}});
        EXPECT_EQ(atualizaTabelaLinhas(pasta(), 2016).ajuste(QStringLiteral("0300.00.00"), 6), esperado) << texto;
    }
}

// Another program may keep an adjustment column as text: what it holds must still be an
// amount, refused otherwise as a currency column's value is; an amount reads.
TEST_F(RclLinhas, AnAdjustmentKeptAsTextMustStillBeAnAmount)
{
    // JUNHO's field becomes a string of width 20, and 0400.00.00, the fourth row, gets the value
    // written in it.
    const auto comoTexto = [this](const char* valor) {
        tabelaAlterada({{"<FIELD attrname=\"JUNHO\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>", "<FIELD attrname=\"JUNHO\" fieldtype=\"string\" WIDTH=\"20\"/>"},
                        {"<ROW RECEITA=\"0400.00.00\"", QByteArray("<ROW JUNHO=\"") + valor + "\" RECEITA=\"0400.00.00\""}});
    };
    for (const char* valor : {"abc", "1e300", "12,5,0"}) {
        SCOPED_TRACE(valor);
        comoTexto(valor);
        const QString m = recusa();
        EXPECT_TRUE(m.contains(QStringLiteral("campo JUNHO da linha 4 dos dados: \"%1\"").arg(QString::fromLatin1(valor)))) << m.toStdString();
    }
    // A text that is an amount reads like a currency value: -12.5 gives -12,50.
    comoTexto("-12.5");
    EXPECT_EQ(atualizaTabelaLinhas(pasta(), 2016).ajuste(QStringLiteral("0400.00.00"), 6), d("-12.50"));
}
