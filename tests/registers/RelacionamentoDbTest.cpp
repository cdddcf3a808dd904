// The relationship of the extra-budget records and deductions to the court's codes, on the
// fixture relacionamento.sql: which rows each query lists and under which court account, the
// entity filter, and what a save writes or, refused, leaves.
#include "platform/dataset/ClientDataSet.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "registers/Relacionamento.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

namespace {

using relacionamento::Aba;

// Each test builds its own installation with relacionamento.sql seeded into the year database, and
// SetUp attaches db to it; inst is built in the constructor, so its yearParams() are ready when
// SetUp runs.
class RelacionamentoDb : public ::testing::Test {
protected:
    RelacionamentoDb() : inst(sementes()) {}

    // Static so it can run in the constructor's initializer list, before inst exists.
    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("relacionamento.sql");
        return o;
    }

    void SetUp() override { db.attach(inst.yearParams()); }

    // "FICHA:BALCO_TCE:BALCOEMP" of every row, in the order of the court account (the
    // dataset's order, checked) and, for one account, of the record.
    static std::string linhas(ClientDataSet& ds, const QString& outro = QStringLiteral("BALCOEMP"))
    {
        // The deduction tab has no BALCO_TCE, so its rows are keyed by CODRE_REF instead, and only
        // BALCO_TCE has its order checked.
        const QString conta = ds.fieldIndex("BALCO_TCE") >= 0 ? QStringLiteral("BALCO_TCE") : QStringLiteral("CODRE_REF");
        QList<std::pair<QString, int>> chaves;
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i) {
            ds.moveTo(i);
            // Ties are allowed, so rows within one account may come in any order; a row with no
            // account gives empty text and passes only at the top, as 105 does.
            if (!chaves.isEmpty() && conta == u"BALCO_TCE") EXPECT_LE(chaves.last().first, ds.text(conta)) << "out of order at " << i;
            // The key (account, FICHA) gives each row a unique place, so the sort below is
            // deterministic.
            chaves.append({ds.text(conta), ds.value("FICHA").toInt()});
            out << ds.text("FICHA") + u':' + ds.text(conta) + u':' + ds.text(outro);
        }
        // Sorts positions rather than strings, so that, for example, 101 and 106 (both 218810101)
        // come out as 101 then 106 whatever order the dataset had.
        QList<int> ordem(out.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return chaves[a] < chaves[b]; });
        QStringList ordenadas;
        for (int i : ordem) ordenadas << out[i];
        return ordenadas.join(u' ').toStdString();
    }

    // Each call opens a new transaction and joins the first two columns of every row as "a=b", so
    // a test can compare the committed table before and after a save.
    std::string noBanco(const QString& sql)
    {
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) out << c[0].toString() + u'=' + c[1].toString();
        return out.join(u' ').toStdString();
    }

    TestInstall inst;
    fb::Database db;
};

TEST_F(RelacionamentoDb, ExpenseRowsUnderTheirCourtAccounts)
{
    ClientDataSet ds;
    relacionamento::configura(Aba::Despesa, ds, db);
    relacionamento::abre(Aba::Despesa, ds);
    // 3237 under 351120100, restos by RPROC, the others by their item's account or their own;
    // 105 has neither and is left out at opening.
    EXPECT_EQ(linhas(ds), "101:218810101:21881010100 106:218810101:21881010100 108:218820000:21882000000 "
                          "102:351120100:35112010000 107:351120100:35112010000 104:531200000:53120000000 103:532200000:53220000000");
    // Entity 0 lists every entity, including 105, which opening left out.
    relacionamento::filtra(Aba::Despesa, ds, 0);
    EXPECT_EQ(linhas(ds, "CODLO"), "105::03001 101:218810101:02001 106:218810101:01001 108:218820000:02001 "
                                   "102:351120100:02001 107:351120100:01001 104:531200000:03001 103:532200000:03001")
        << "105 (no court account) first, where NULL sorts";
    // Entity 2 keeps only 106 and 107 of the eight rows above.
    relacionamento::filtra(Aba::Despesa, ds, 2);
    EXPECT_EQ(linhas(ds), "106:218810101:21881010100 107:351120100:35112010000");
    // The fields the grid shows, in its order.
    QStringList titulos;
    // Only visible fields are counted, in the dataset's field order, by their display captions.
    for (const FieldDef& f : ds.fields())
        if (f.visible) titulos << f.displayCaption();
    EXPECT_EQ(titulos.join(u'|'), QStringLiteral("TCE|PLANO TCE [F2]|CONTA|FICHA|NOME|COD DESPESA"));
}

TEST_F(RelacionamentoDb, RevenueAndDeductionRows)
{
    ClientDataSet rec;
    relacionamento::configura(Aba::Receita, rec, db);
    relacionamento::abre(Aba::Receita, rec);
    EXPECT_EQ(linhas(rec), "201:218810101:21881010100 203:218810101:21881010100 202:451120100:45112010000");
    // Entity 1 swaps 203 for 204 and keeps 201 and 202.
    relacionamento::filtra(Aba::Receita, rec, 1);
    EXPECT_EQ(linhas(rec), "201:218810101:21881010100 204:218810101:21881010100 202:451120100:45112010000");

    ClientDataSet ded;
    relacionamento::configura(Aba::Deducao, ded, db);
    relacionamento::abre(Aba::Deducao, ded);
    // Only 9510, valid revenue, records that are not extra-budget; CODRE "9" + characters 2-12.
    EXPECT_EQ(linhas(ded, "CODRE"), "302:9510.1721.01.02:9721.01.02 303:9510.1722.01.01:9722.01.01");
    relacionamento::filtra(Aba::Deducao, ded, 2);
    EXPECT_EQ(linhas(ded, "CODRE"), "303:9510.1722.01.01:9722.01.01");

    // With every revenue code filled in, the count is 0.
    EXPECT_EQ(relacionamento::semCodigo(Aba::Receita, db), 0);
    // Clears the code of one extra-budget record (203) and one budget record (301); only 203 is
    // counted.
    inst.execYear("UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA IN (203, 301)");
    EXPECT_EQ(relacionamento::semCodigo(Aba::Receita, db), 1);  // 301 is a budget record
    EXPECT_FALSE(relacionamento::semCodigo(Aba::Deducao, db));
}

TEST_F(RelacionamentoDb, ASaveWritesOnlyTheRowsChangedAndARefusalKeepsTheWholeTab)
{
    msg::RecordingSink caixas;
    QStringList erros;
    // Database errors are collected here so the test can count them.
    dataset::setDatabaseErrorHandler([&](const QString& m) { erros << m; });
    // NULL columns become empty text, so a row reads for example "106=20000068/S".
    const QString consulta = QStringLiteral("SELECT FICHA, COALESCE(COD_TCE, '') || '/' || COALESCE(EXP_TCE, '') FROM DESDIS ORDER BY FICHA");
    const std::string antes = noBanco(consulta);

    ClientDataSet ds;
    relacionamento::configura(Aba::Despesa, ds, db);
    relacionamento::filtra(Aba::Despesa, ds, 2);
    // Marking sets EXP_TCE to S: 107 goes from N to S below, and 106 was already S.
    relacionamento::marcaTodos(ds, true);  // entity 2's rows only
    ASSERT_TRUE(ds.locate("FICHA", 106));
    relacionamento::escreveCodigo(ds, QStringLiteral("20000069"));
    ASSERT_TRUE(registros::Salva(ds));
    std::string esperado = antes;
    // 14 is the length of "106=20000068/S". Only these two rows differ from the earlier snapshot,
    // which shows that the other rows were not written.
    esperado.replace(esperado.find("106=20000068/S"), 14, "106=20000069/S");
    esperado.replace(esperado.find("107=20000056/N"), 14, "107=20000056/S");
    EXPECT_EQ(noBanco(consulta), esperado);

    // A row refused: nothing of the tab is written, every change stays pending, told once.
    relacionamento::filtra(Aba::Despesa, ds, 0);
    ASSERT_TRUE(ds.locate("FICHA", 101));
    relacionamento::escreveCodigo(ds, QStringLiteral("20000055"));
    ASSERT_TRUE(ds.locate("FICHA", 106));
    // The fixture refuses this code with E_CODIGO_RECUSADO, so one bad row among three good ones.
    relacionamento::escreveCodigo(ds, QStringLiteral("FAIL"));
    ASSERT_TRUE(ds.locate("FICHA", 108));
    relacionamento::escreveCodigo(ds, QStringLiteral("20000079"));
    // The save fails, the table equals the previous snapshot, all three edits stay pending, and
    // the refusal is reported once.
    EXPECT_FALSE(registros::Salva(ds));
    EXPECT_EQ(noBanco(consulta), esperado);
    EXPECT_EQ(ds.changeCount(), 3);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("E_CODIGO_RECUSADO"))) << erros[0].toStdString();
    // Removes the handler, because it captures the local erros by reference.
    dataset::setDatabaseErrorHandler({});
}

TEST_F(RelacionamentoDb, TheCodeLineAndColourOfACell)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    listas::IndiceLista semLista;
    // The empty folder has no list file yet, so semLista stays without entries.
    semLista.carrega("08", pasta);
    // Writes the default list into the folder, so the second load finds it.
    listas::garanteListaPadrao(listas::ListaPadrao::ReceitaExtra, pasta);
    listas::IndiceLista lista;
    ASSERT_TRUE(lista.carrega("08", pasta));
    // A code missing from the list gets rosa, or vermelho when the cell is selected; std::nullopt
    // means the cell keeps the row's colours.
    const QColor rosa(0xFF, 0x80, 0x80), vermelho(0xFF, 0x00, 0x00);
    struct Caso {
        const listas::IndiceLista* lista;
        const char* codigo;
        std::optional<QColor> cor, selecionada;
    };
    const Caso casos[] = {
        {&lista, "1000.0051", std::nullopt, std::nullopt},  // found by its digits: the row's colours
        {&lista, "10000079", std::nullopt, std::nullopt},
        {&lista, "99999999", rosa, vermelho},
        {&lista, "", rosa, vermelho},
        {&semLista, "10000051", rosa, vermelho},            // the list file missing
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(relacionamento::corDoCodigo(*c.lista, c.codigo, false), c.cor) << c.codigo;
        EXPECT_EQ(relacionamento::corDoCodigo(*c.lista, c.codigo, true), c.selecionada) << c.codigo;
    }
    // The line is 17 spaces, the code's digits, two spaces and its name, so "1000.0051" is found
    // as 10000051.
    EXPECT_EQ(relacionamento::linhaDoCodigo(lista, "1000.0051"), QString(17, u' ') + QStringLiteral("10000051  Serviços da Dívida a Pagar"));
    // An unknown code, or a list that did not load, gives an empty string.
    EXPECT_EQ(relacionamento::linhaDoCodigo(lista, "99999999"), QString());
    EXPECT_EQ(relacionamento::linhaDoCodigo(semLista, "10000051"), QString());
}

}  // namespace
