// The personnel expense statement without a database: the months a reference month prints
// and their headings, the period label, the result file's name, which power an entity is,
// and the definition file written afresh.
#include "reports/lc101/Dtp.h"
#include "reports/lc101/LayoutDtp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace lc101;

// For each reference month of 2016, a two-line table goes through dadosDtp; the test then checks
// which VALOR each printed column reads, the month headings, the row total, the period labels, the
// result file's name and the previous year's months.
TEST(Dtp, TheMonthsAReferenceMonthPrintsTheirHeadingsLabelAndResultFile)
{
    struct Caso {
        int mes;
        int primeira;                  // the column of "11º mes"; "Mes" is primeira + 11
        const char *primeiroNome, *ultimoNome;
        const char* legenda;           // the executive's
        const char* arquivo;
    };
    // For month 4, primeira is 5, so column j reads VALOR(16 - j): j = 11 is VALOR5 (May 2015) and
    // j = 0 is VALOR16 (April 2016). The result file is named only for months 4, 8 and 12; the
    // other cases expect an empty name.
    const Caso casos[] = {
        {1, 2, "Fevereiro", "Janeiro", "PODER EXECUTIVO MUNICIPAL - Fevereiro/2015 a Janeiro/2016", ""},
        {4, 5, "Maio", "Abril", "PODER EXECUTIVO MUNICIPAL - Maio/2015 a Abril/2016", "LC101_DP04.XML"},
        {5, 6, "Junho", "Maio", "PODER EXECUTIVO MUNICIPAL - Junho/2015 a Maio/2016", ""},
        {8, 9, "Setembro", "Agosto", "PODER EXECUTIVO MUNICIPAL - Setembro/2015 a Agosto/2016", "LC101_DP08.XML"},
        {12, 13, "Janeiro", "Dezembro", "PODER EXECUTIVO MUNICIPAL - Janeiro/2016 a Dezembro/2016", "LC101_DP12.XML"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        const MapaDtp m{c.mes, 2016};
        // A statement whose every value line holds k in VALORk.
        TabelaDtp t;
        t.mapa = m;
        LinhaDtp l{QStringLiteral("00020"), QStringLiteral("  Despesas com Pessoal Ativo"), QStringLiteral("VA"), 2, {}, {}};
        // VALORk holds k at scale 0, so each printed cell shows which VALOR index the column map
        // picked, and TOTAIS is the sum of twelve consecutive k.
        for (int k = 1; k <= kMesesDtp; ++k) l.VALOR[static_cast<size_t>(k - 1)] = Decimal(k, 0);
        t.linhas.push_back(l);
        // A title line with no values; page two must hold it as its only row, with C0 and TOTAIS
        // null.
        t.linhas.push_back({QStringLiteral("00180"), QStringLiteral("DESPESAS C/ PESSOAL INAT. E PENSIONISTA"), QStringLiteral("TI"), 30, {}, {}});
        const report::Data d = dadosDtp(t, {});
        const report::Table& p1 = d.tables[QStringLiteral("P1")];
        ASSERT_EQ(p1.rowCount(), 1);
        Decimal soma(0, 0);
        // The loop runs from the oldest column to the newest. For month 4 the sum is 5 + 6 + … +
        // 16 = 126, which both the printed TOTAIS and TabelaDtp::total must match.
        for (int j = 11; j >= 0; --j) {
            const int k = c.primeira + 11 - j;
            EXPECT_EQ(m.coluna(j), k) << j;
            EXPECT_EQ(std::get<Decimal>(p1.value(0, QStringLiteral("C%1").arg(j))), Decimal(k, 0)) << j;
            // Column 0's parameter is plain "TMes"; columns 1 to 11 carry their number as a
            // suffix.
            EXPECT_EQ(std::get<QString>(d.params[j ? QStringLiteral("TMes%1").arg(j) : QStringLiteral("TMes")]), nomeMesDtp(k)) << j;
            soma += Decimal(k, 0);
        }
        EXPECT_EQ(std::get<Decimal>(p1.value(0, QStringLiteral("TOTAIS"))), soma);
        EXPECT_EQ(t.total(t.linhas[0]), soma);
        EXPECT_EQ(nomeMesDtp(m.coluna(11)), QString::fromUtf8(c.primeiroNome));
        EXPECT_EQ(nomeMesDtp(m.coluna(0)), QString::fromUtf8(c.ultimoNome));
        EXPECT_EQ(std::get<QString>(d.params[QStringLiteral("peri")]), QString::fromUtf8(c.legenda));
        EXPECT_EQ(std::get<QString>(d.params[QStringLiteral("ppLabel46")]), QString::fromUtf8(c.legenda));
        // The legislative label differs from the executive's only by that one word.
        EXPECT_EQ(m.legenda(true), QString::fromUtf8(c.legenda).replace(QStringLiteral("EXECUTIVO"), QStringLiteral("LEGISLATIVO")));
        EXPECT_EQ(m.arquivoResultado(), QString::fromLatin1(c.arquivo));
        // The months of the previous year it prints: those of the columns up to VALOR12.
        std::vector<int> anteriores;
        // For December primeira is 13, so the expected list is empty; for January, primeira 2
        // gives the eleven months 2 to 12.
        for (int k = c.primeira; k <= 12; ++k) anteriores.push_back(k);
        EXPECT_EQ(m.mesesImpressosAnoAnterior(), anteriores);
        // Page two holds the heading, with no amounts and no total.
        const report::Table& p2 = d.tables[QStringLiteral("P2")];
        ASSERT_EQ(p2.rowCount(), 1);
        EXPECT_TRUE(report::isNull(p2.value(0, QStringLiteral("C0"))));
        EXPECT_TRUE(report::isNull(p2.value(0, QStringLiteral("TOTAIS"))));
    }
    // nomeMesDtp takes an index over the 24 VALOR columns, so 3 and 15 name the same month in
    // consecutive years; heading 0 is the reference month's "Mes".
    EXPECT_EQ(nomeMesDtp(3), QStringLiteral("Março"));
    EXPECT_EQ(nomeMesDtp(15), QStringLiteral("Março"));
    EXPECT_EQ(cabecalhoMesDtp(11), QStringLiteral("11º mes"));
    EXPECT_EQ(cabecalhoMesDtp(1), QStringLiteral("1º mes"));
    EXPECT_EQ(cabecalhoMesDtp(0), QStringLiteral("Mes"));
}

// Accents and letter case do not change the result. CLNT2 is consulted only when CLNT1 is empty or
// blank, as the "  " row shows.
TEST(Dtp, TheChamberIsTheLegislativePowerByItsNameInAnyLetterCase)
{
    struct Caso {
        const char *clnt1, *clnt2;
        bool legislativo;
    } casos[] = {
        {"PREFEITURA MUNICIPAL DE TESTE", "", false},
        {"CÂMARA MUNICIPAL DE TESTE", "", true},
        {"CAMARA MUNICIPAL DE TESTE", "", true},
        {"Câmara Municipal de Teste", "", true},
        {"câmara municipal", "", true},
        {"", "Câmara Municipal de Teste", true},
        {"  ", "CÂMARA MUNICIPAL", true},
        {"PREFEITURA MUNICIPAL", "Câmara Municipal", false},  // CLNT2 only when CLNT1 is empty
        {"FUNDO DE PREVIDÊNCIA", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(poderLegislativo(nomeEntidadeDtp(QString::fromUtf8(c.clnt1), QString::fromUtf8(c.clnt2))), c.legislativo) << c.clnt1 << "|" << c.clnt2;
}

TEST(Dtp, TheDefinitionFileIsWrittenAfreshWithItsTwentyFiveLines)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + u'/';
    // A file left with thirty rows (five of them extra, one line altered, amounts typed in).
    datapacket::Packet velho;
    velho.fields = camposDtp();
    // Rows 0 to 24 carry the definition's IDs and rows 25 to 29 carry extra IDs; for example, i =
    // 25 pads to "0025" and gives "90025". Every row has NOME "ALTERADA" and 123.45 in field 4,
    // which is VALOR1 by the names checked below.
    for (int i = 0; i < 30; ++i) {
        QList<fb::Value> r(velho.fields.size());
        r[0] = i < 25 ? linhasDtp()[static_cast<size_t>(i)].ID : QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0'));
        r[1] = QStringLiteral("ALTERADA");
        r[4] = Decimal(12345, 2);
        velho.rows.append(r);
    }
    datapacket::save(pasta + QStringLiteral("lc101_anx10.xml"), velho);

    const QString arquivo = gravaDefinicao(pasta);
    EXPECT_EQ(arquivo, pasta + QStringLiteral("lc101_anx10.xml"));  // the file there, whatever its letter case
    const datapacket::Packet p = datapacket::read(arquivo);
    // 30 fields: ID, NOME, TITULO and SEQ, then VALOR1 to VALOR24 at indexes 4 to 27, then TOTAL
    // and FILTRO.
    ASSERT_EQ(p.fields.size(), 30);
    const QStringList nomes{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("TITULO"), QStringLiteral("SEQ"), QStringLiteral("VALOR1")};
    for (int i = 0; i < nomes.size(); ++i) EXPECT_EQ(p.fields.at(i).name, nomes.at(i));
    EXPECT_EQ(p.fields.at(27).name, QStringLiteral("VALOR24"));
    EXPECT_EQ(p.fields.at(28).name, QStringLiteral("TOTAL"));
    EXPECT_EQ(p.fields.at(29).name, QStringLiteral("FILTRO"));
    const std::vector<LinhaDtp> lidas = linhasDoPacoteDtp(p);
    // The five extra rows are gone: exactly the 25 lines of linhasDtp() are read back, in its
    // order.
    ASSERT_EQ(lidas.size(), 25u);
    for (size_t i = 0; i < lidas.size(); ++i) {
        const LinhaDefinicao& d = linhasDtp()[i];
        SCOPED_TRACE(d.ID.toStdString());
        EXPECT_EQ(lidas[i].ID, d.ID);
        EXPECT_EQ(lidas[i].NOME, d.NOME);
        EXPECT_EQ(lidas[i].TITULO, d.TITULO);
        EXPECT_EQ(lidas[i].SEQ, d.SEQ);
        EXPECT_EQ(lidas[i].FILTRO, d.FILTRO);
        // None of the typed amounts survive the rewrite: every VALOR is empty.
        for (const std::optional<Decimal>& v : lidas[i].VALOR) EXPECT_FALSE(v.has_value());
    }
    EXPECT_EQ(lidas[21].ID, QStringLiteral("00044"));
    EXPECT_EQ(lidas[21].SEQ, 34);
    EXPECT_EQ(lidas[23].TITULO, QStringLiteral("VC"));
}
