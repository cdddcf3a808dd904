// The save protocol and the counted save of the register and grid windows, on the accounting
// database's own tables: what a save commits, what a refusal leaves behind, what the user is
// told.
#include "platform/dataset/ClientDataSet.h"
#include "platform/messages/Mensagens.h"
#include "registers/Gravacao.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

namespace {

const std::string kSalvo = "1 MARIA\n2 JOSÉ DE ARIMATÉIA\n101 ANTÔNIO\n02001 GABINETE\n03001 SECRETARIA DE FINANÇAS";

class GravacaoDb : public ::testing::Test {
protected:
    GravacaoDb() : inst(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("dataset-registros.sql");
        return o;
    }

    void SetUp() override
    {
        db.attach(inst.yearParams());
        agentes.setDatabase(&db);
        agentes.setCommandText("SELECT * FROM QUELT_AGENTEPOLITICO ORDER BY CODIGO");
        agentes.setUpdateTable("QUELT_AGENTEPOLITICO");
        agentes.setFields({FieldDef::integer("CODIGO").asKey(), FieldDef::string("CPF", 15), FieldDef::string("NOME", 60),
                           FieldDef::string("TIPO", 1), FieldDef::date("DATA")});
        agentes.onNewRecord = [](ClientDataSet& d) { d.setValue("CODIGO", 0); };
        unidades.setDatabase(&db);
        unidades.setCommandText("SELECT CODLO, NOME FROM TABUNIDADE ORDER BY CODLO");
        unidades.setUpdateTable("TABUNIDADE");
        unidades.setFields({FieldDef::string("CODLO", 10).asKey(), FieldDef::string("NOME", 80)});
        agentes.open();
        unidades.open();
    }

    // What the database holds: "CODIGO NOME" per agent, then "CODLO NOME" per unit, one a line.
    std::string noBanco()
    {
        QStringList out;
        fb::Transaction tr = db.startTransaction();
        fb::Cursor a = tr.query("SELECT CODIGO, NOME FROM QUELT_AGENTEPOLITICO ORDER BY CODIGO");
        while (a.next()) out << a[0].toString() + u' ' + a[1].toString();
        fb::Cursor u = tr.query("SELECT CODLO, NOME FROM TABUNIDADE ORDER BY CODLO");
        while (u.next()) out << u[0].toString() + u' ' + u[1].toString();
        return out.join(u'\n').toStdString();
    }

    // A change of each kind: agent 2 renamed, agent 3 deleted, one agent added (left in insert
    // state: the save posts it), and a unit renamed.
    void alteraTudo()
    {
        agentes.locate("CODIGO", 2);
        agentes.edit();
        agentes.setValue("NOME", "JOSÉ DE ARIMATÉIA");
        agentes.post();
        agentes.locate("CODIGO", 3);
        agentes.remove();
        agentes.append();
        agentes.setValue("NOME", "ANTÔNIO");
        unidades.first();
        unidades.edit();
        unidades.setValue("NOME", "GABINETE");
        unidades.post();
    }

    TestInstall inst;
    fb::Database db;
    ClientDataSet agentes{"cdsAgentes"};
    ClientDataSet unidades{"cdsUnidades"};
    msg::RecordingSink caixas;
};

TEST_F(GravacaoDb, ACountedSaveWithoutChangesCommitsAndSaysSo)
{
    const std::string antes = noBanco();
    EXPECT_EQ(registros::SalvaContando(agentes), 0);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Informações Salvas Com Sucesso!"));
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);
    EXPECT_EQ(noBanco(), antes);

    // The plain protocol says nothing of its own.
    caixas.shown.clear();
    EXPECT_TRUE(registros::Salva(agentes));
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(GravacaoDb, SavesEveryChangeOfSeveralDatasetsInOneTransaction)
{
    alteraTudo();
    ASSERT_EQ(registros::SalvaContando({&agentes, &unidades}), 0);
    EXPECT_EQ(noBanco(), kSalvo);
    EXPECT_EQ(agentes.changeCount(), 0);
    EXPECT_EQ(unidades.changeCount(), 0);
    // The new agent holds the key the database gave it.
    EXPECT_TRUE(agentes.locate("NOME", QString::fromUtf8("ANTÔNIO")));
    EXPECT_EQ(agentes.value("CODIGO").toInt(), 101);
}

TEST_F(GravacaoDb, ARefusalLeavesTheDatabaseAsItWasAndEveryChangePending)
{
    alteraTudo();
    const std::string antes = noBanco();
    // The accounting system's maintenance lock refuses every change of the registers; the unit,
    // written first in the same transaction, goes back with them.
    db.executeCommitted("UPDATE CADCLI SET BLOQBANCO = 'S'");

    EXPECT_EQ(registros::SalvaContando({&unidades, &agentes}), 4);
    EXPECT_EQ(noBanco(), antes);
    EXPECT_EQ(unidades.changeCount(), 1);
    EXPECT_EQ(agentes.changeCount(), 3);
    // Reported once (by the database-error handler), and no success.
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_NE(caixas.shown[0].text, QStringLiteral("Informações Salvas Com Sucesso!"));
    EXPECT_TRUE(caixas.shown[0].text.contains(QStringLiteral("bloqueado"))) << caixas.shown[0].text.toStdString();

    // Once the lock is lifted the same changes save.
    db.executeCommitted("UPDATE CADCLI SET BLOQBANCO = 'N'");
    caixas.shown.clear();
    EXPECT_TRUE(registros::Salva({&unidades, &agentes}));
    EXPECT_TRUE(caixas.shown.isEmpty());
    EXPECT_EQ(noBanco(), kSalvo);
}

TEST_F(GravacaoDb, WorkOfTheSaveBesidesTheChangesGoesBackWithThem)
{
    unidades.first();
    unidades.edit();
    unidades.setValue("NOME", "GABINETE");
    registros::OpcoesGravacao o;
    o.antes = [](fb::Transaction& tr) { tr.execute("UPDATE TABUNIDADE SET CODTCE = 'X' WHERE CODLO = '03001'"); };
    o.depois = [](fb::Transaction& tr) { tr.execute("UPDATE CADCLI SET BLOQBANCO = 'S'"); };
    agentes.first();
    agentes.edit();
    agentes.setValue("NOME", "MARIA JOSÉ");
    agentes.post();
    // The lock set after the writes does not refuse them: all three are committed together.
    ASSERT_TRUE(registros::Salva({&unidades, &agentes}, o));
    fb::Transaction tr = db.startTransaction();
    EXPECT_EQ(tr.queryValue("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = '03001'").toString(), "X");
    EXPECT_EQ(tr.queryValue("SELECT BLOQBANCO FROM CADCLI").toString(), "S");
    EXPECT_EQ(tr.queryValue("SELECT NOME FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 1").toString(), QString::fromUtf8("MARIA JOSÉ"));
    tr.commit();

    // Now the lock refuses, and the work before the writes goes back too.
    o.antes = [](fb::Transaction& tr) { tr.execute("UPDATE TABUNIDADE SET CODTCE = 'Y' WHERE CODLO = '03001'"); };
    o.depois = {};
    agentes.edit();
    agentes.setValue("NOME", "MARIA");
    EXPECT_FALSE(registros::Salva({&unidades, &agentes}, o));
    fb::Transaction tr2 = db.startTransaction();
    EXPECT_EQ(tr2.queryValue("SELECT CODTCE FROM TABUNIDADE WHERE CODLO = '03001'").toString(), "X");
    EXPECT_EQ(agentes.changeCount(), 1);
}

}  // namespace
