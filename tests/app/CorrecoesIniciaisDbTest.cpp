// The main window's start-up corrections and the managers' check, run on a real database
// without the window: each changes exactly the rows it names and nothing else.
#include "app/CorrecoesIniciais.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

namespace {

TestInstallOptions comCorrecoes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("correcoes-base.sql");
    return o;
}

// The rows of a query, one text per row with its columns joined by "|" (NULL shown as "<null>").
QStringList linhas(fb::Database& db, const QString& sql)
{
    QStringList r;
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query(sql);
    while (c.next()) {
        QStringList colunas;
        for (const fb::Value& v : c.row().values()) colunas << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        r << colunas.join(u'|');
    }
    tr.commit();
    return r;
}

const QString kDespesas = QStringLiteral("SELECT FICHA, BALCO, BALCO_TCE, COD_TCE FROM DESDIS ORDER BY FICHA");
const QString kReceitas = QStringLiteral("SELECT FICHA, CODRE, BALCO_TCE, COD_TCE FROM RECDIS ORDER BY FICHA");
const QString kOrdenadores = QStringLiteral("SELECT CODIGO, CODIGO_AG, UNIDADE, DTINI FROM QUELT_ORDENADOR ORDER BY CODIGO");
const QString kGestores = QStringLiteral("SELECT CODIGO, UNIDADE FROM QUELT_GESTOR ORDER BY CODIGO");

const QStringList kDespesasAntes = {"1|5221101|3.3.90.39.00|<null>", "2|5221101|3.1.90.11.00|", "3|3211|<null>|<null>"};
const QStringList kDespesasMovidas = {"1|5221101|<null>|3.3.90.39.00", "2|5221101|<null>|3.1.90.11.00", "3|3211|<null>|<null>"};
const QStringList kReceitasAntes = {"1|1.1.1.2.02.00|1.1.1.2.02|<null>", "2|1.7.2.1.01.02|1.7.2.1.01|<null>"};
const QStringList kReceitasMovidas = {"1|1.1.1.2.02.00|<null>|1.1.1.2.02", "2|1.7.2.1.01.02|<null>|1.7.2.1.01"};

// Each table is decided on its own count of records that already have a court code.
struct CasoMovimento {
    const char* nome;
    const char* preparo;   // SQL run before the corrections (empty: the seed as it is)
    bool despesasMovidas;
    bool receitasMovidas;
};

class CorrecoesIniciaisDb : public ::testing::TestWithParam<CasoMovimento> {};

TEST_P(CorrecoesIniciaisDb, MovesTheCourtCodesOfEachTableOnlyWhenNoneHasOne)
{
    const CasoMovimento& caso = GetParam();
    TestInstall inst(comCorrecoes());
    if (*caso.preparo) inst.execYear(QString::fromUtf8(caso.preparo));
    fb::Database db(inst.yearParams());
    const QStringList despesasAntes = linhas(db, kDespesas);
    const QStringList receitasAntes = linhas(db, kReceitas);
    msg::RecordingSink caixas;

    const auto r = app::CorrecoesIniciais(db).executa();

    EXPECT_EQ(r.codigosDespesaMovidos, caso.despesasMovidas);
    EXPECT_EQ(r.codigosReceitaMovidos, caso.receitasMovidas);
    EXPECT_EQ(linhas(db, kDespesas), caso.despesasMovidas ? kDespesasMovidas : despesasAntes);
    EXPECT_EQ(linhas(db, kReceitas), caso.receitasMovidas ? kReceitasMovidas : receitasAntes);
    EXPECT_TRUE(caixas.shown.isEmpty());

    // Once a table holds court codes its move never runs again.
    const QStringList despesasDepois = linhas(db, kDespesas);
    const QStringList receitasDepois = linhas(db, kReceitas);
    const auto segunda = app::CorrecoesIniciais(db).executa();
    EXPECT_FALSE(segunda.codigosDespesaMovidos);
    EXPECT_FALSE(segunda.codigosReceitaMovidos);
    EXPECT_EQ(linhas(db, kDespesas), despesasDepois);
    EXPECT_EQ(linhas(db, kReceitas), receitasDepois);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelas, CorrecoesIniciaisDb,
    ::testing::Values(CasoMovimento{"BothWithoutCodes", "", true, true},
                      CasoMovimento{"ExpenseAlreadyHasOne", "UPDATE DESDIS SET COD_TCE = '9.9' WHERE FICHA = 3", false, true},
                      CasoMovimento{"RevenueAlreadyHasOne", "UPDATE RECDIS SET COD_TCE = '9.9' WHERE FICHA = 2", true, false}),
    [](const ::testing::TestParamInfo<CasoMovimento>& i) { return std::string(i.param.nome); });

TEST(CorrecoesIniciaisOrdenadoresDb, OnlyEmptyUnitCodesBecomeNull)
{
    TestInstall inst(comCorrecoes());
    fb::Database db(inst.yearParams());
    const auto r = app::CorrecoesIniciais(db).executa();
    EXPECT_EQ(r.ordenadoresSemUnidade, 2u);
    EXPECT_EQ(linhas(db, kOrdenadores), QStringList({"1|1|<null>|2016-01-01", "2|2|0201001|2016-01-01",
                                                     "3|3|<null>|2016-01-01", "4|3|<null>|2016-07-01"}));
    // The managers are not the corrections' business.
    EXPECT_EQ(linhas(db, kGestores).size(), 4);
}

// The managers' check: a row without a unit asks; Yes deletes only such rows, No nothing.
class VerificaGestoresDb : public ::testing::Test {
protected:
    TestInstall inst{comCorrecoes()};
    fb::Database db{inst.yearParams()};
    msg::RecordingSink caixas;
};

TEST_F(VerificaGestoresDb, YesDeletesOnlyTheRowsWithoutAUnit)
{
    caixas.answers << ModalResult::Yes;
    EXPECT_EQ(app::CorrecoesIniciais(db).VerificaGestores(), 2u);
    ASSERT_EQ(caixas.shown.size(), 1);
    const msg::Message& m = caixas.shown[0];
    EXPECT_EQ(m.title, "TCE-PE");
    EXPECT_EQ(m.buttons, msg::Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, ModalResult::No);
    EXPECT_EQ(m.text, app::CorrecoesIniciais::perguntaGestores(2));
    EXPECT_TRUE(m.text.startsWith("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r")) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("Existem 2 Gestores sem Unidade Orçamentária.")) << m.text.toStdString();
    EXPECT_EQ(linhas(db, kGestores), QStringList({"1|0201001", "3|0301001"}));
    // Nothing left to ask about.
    EXPECT_EQ(app::CorrecoesIniciais(db).VerificaGestores(), 0u);
    EXPECT_EQ(caixas.shown.size(), 1);
}

TEST_F(VerificaGestoresDb, NoDeletesNothing)
{
    caixas.answers << ModalResult::No;
    EXPECT_EQ(app::CorrecoesIniciais(db).VerificaGestores(), 0u);
    EXPECT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(linhas(db, kGestores), QStringList({"1|0201001", "2|<null>", "3|0301001", "4|"}));
}

TEST_F(VerificaGestoresDb, AllRowsWithAUnitOrNoRowsAskNothing)
{
    inst.execYear(QStringLiteral("DELETE FROM QUELT_GESTOR WHERE CODIGO IN (2, 4)"));
    EXPECT_EQ(app::CorrecoesIniciais(db).VerificaGestores(), 0u);
    EXPECT_EQ(linhas(db, kGestores), QStringList({"1|0201001", "3|0301001"}));
    inst.execYear(QStringLiteral("DELETE FROM QUELT_GESTOR"));
    EXPECT_EQ(app::CorrecoesIniciais(db).VerificaGestores(), 0u);
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST(VerificaGestoresTexto, OneManagerIsSingular)
{
    EXPECT_TRUE(app::CorrecoesIniciais::perguntaGestores(1).contains("Existe 1 Gestor sem Unidade Orçamentária."));
}

}  // namespace

namespace {

// A court code too long for COD_TCE: the move of that table fails whole, nothing is lost.
TEST(CorrecoesIniciaisFalhaDb, AFailedMoveLeavesTheTableAsItWas)
{
    TestInstall inst(comCorrecoes());
    inst.execYear(QStringLiteral("UPDATE DESDIS SET BALCO_TCE = '3.3.90.39.00.01.02.03' WHERE FICHA = 2"));
    fb::Database db(inst.yearParams());
    const QStringList antes = linhas(db, kDespesas);
    EXPECT_THROW(app::CorrecoesIniciais(db).executa(), fb::Error);
    EXPECT_EQ(linhas(db, kDespesas), antes);
}

}  // namespace
