// Writing registers through client datasets, against the accounting database's register
// tables.
#include "platform/dataset/ClientDataSet.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>


namespace {

// Fixture for a test install seeded with dataset-registros.sql: it attaches a database to the
// install's year parameters and declares two client datasets. One works on the agent table alone;
// the other reads a join of the officer, agent and unit tables but writes only to QUELT_ORDENADOR.
// Each test opens a dataset, edits, appends or removes rows, and saves with applyUpdates or
// writeUpdates. It then checks the database through agentsInDb and count, each in a transaction of
// its own, and checks the dataset's change log through changeCount and updateStatus. TearDown
// clears the global database-error handler that some tests install, so it cannot carry into the
// next test.
class RegisterDb : public ::testing::Test {
protected:
    // inst is declared before db and both datasets, so it is built first and its seeded options
    // are in place before SetUp attaches db to it.
    RegisterDb() : inst(sementes()) {}

    // Adds the register seed script to the year database, so every test starts from the same
    // agent, officer and unit rows.
    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("dataset-registros.sql");
        return o;
    }

    void SetUp() override
    {
        // db must be attached before the datasets are declared: both keep &db and open and apply
        // through it later.
        db.attach(inst.yearParams());
        declareAgente(agente);
        declareOrdenador(ordenador);
    }

    void TearDown() override { dataset::setDatabaseErrorHandler({}); }

    void declareAgente(ClientDataSet& ds)
    {
        ds.setDatabase(&db);
        // The named parameter :CODIGO becomes a positional ? bound by name, so tests pick one row
        // with setParam("CODIGO", n).
        ds.setCommandText("SELECT * FROM QUELT_AGENTEPOLITICO AG WHERE CODIGO =:CODIGO");
        // The update table is the only table that applyUpdates writes to, whatever the statement
        // joins.
        ds.setUpdateTable("QUELT_AGENTEPOLITICO");
        // CODIGO is the only key field, so updates and deletes find their row by CODIGO alone; the
        // tests show that another agent holding the same values is never touched.
        ds.setFields({FieldDef::integer("CODIGO").asKey(), FieldDef::string("CPF", 15), FieldDef::string("RG", 10),
                      FieldDef::string("ORGAO", 10), FieldDef::string("NOME", 60), FieldDef::string("MUNICIPIO", 60),
                      FieldDef::string("UF", 2), FieldDef::string("EMAIL", 50), FieldDef::string("TIPO", 1), FieldDef::date("DATA")});
        // New rows start with key 0; after a successful save the tests expect each such row to
        // carry the key the database stored, and no row with key 0 to remain.
        ds.onNewRecord = [](ClientDataSet& d) { d.setValue("CODIGO", 0); };
    }

    void declareOrdenador(ClientDataSet& ds)
    {
        ds.setDatabase(&db);
        ds.setCommandText(
            "SELECT O.CODIGO, O.CODIGO_AG, A.CPF, A.NOME, O.UNIDADE, T.NOME AS NOME_UNIDADE, O.DTINI, O.DTFIM "
            "FROM QUELT_ORDENADOR O INNER JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
            "LEFT JOIN TABUNIDADE T ON T.CODLO = O.UNIDADE WHERE O.CODIGO =:CODIGO");
        ds.setUpdateTable("QUELT_ORDENADOR");
        // CPF, NOME and NOME_UNIDADE come from the joined tables and are read-only, so values set
        // in them stay in the dataset and are never written.
        ds.setFields({FieldDef::integer("CODIGO").asKey(), FieldDef::integer("CODIGO_AG"), FieldDef::string("CPF", 15).asReadOnly(),
                      FieldDef::string("NOME", 60).asReadOnly(), FieldDef::string("UNIDADE", 10),
                      FieldDef::string("NOME_UNIDADE", 60).asReadOnly(), FieldDef::date("DTINI"), FieldDef::date("DTFIM")});
        ds.onNewRecord = [](ClientDataSet& d) { d.setValue("CODIGO", 0); };
    }

    // The agents as the database holds them: "CODIGO NOME CPF" per row.
    QStringList agentsInDb()
    {
        QStringList out;
        // The read uses a transaction of its own, apart from any the dataset opens for its writes.
        fb::Transaction tr = db.startTransaction();
        fb::Cursor c = tr.query("SELECT CODIGO, NOME, CPF FROM QUELT_AGENTEPOLITICO ORDER BY CODIGO");
        while (c.next()) out << QStringLiteral("%1 %2 %3").arg(c[0].toString(), c[1].toString(), c[2].toString());
        return out;
    }

    int count(const QString& sql)
    {
        fb::Transaction tr = db.startTransaction();
        // The single value of the query is read as an int, so this one helper serves COUNT(*)
        // checks and key lookups such as the 102 expected for a new row.
        return tr.queryValue(sql).toInt();
    }

    // Opens every agent, in key order, through the register's own statement.
    void openAllAgents(ClientDataSet& ds)
    {
        // Replaces the keyed statement with one that has no parameter, so no setParam is needed
        // and the dataset holds all three seeded agents.
        ds.setCommandText("SELECT * FROM QUELT_AGENTEPOLITICO ORDER BY CODIGO");
        ds.open();
    }

    TestInstall inst;
    fb::Database db;
    ClientDataSet agente{"cdsAGENTE"};
    ClientDataSet ordenador{"cdsORDENADOR"};
};

// The rename is committed between open and apply, so this checks that the UPDATE sets only CPF and
// selects row 3 by its key.
TEST_F(RegisterDb, EditWritesOnlyTheChangedFieldOfThatRowByItsKey)
{
    agente.setParam("CODIGO", 3);
    agente.open();
    ASSERT_EQ(agente.recordCount(), 1);
    EXPECT_EQ(agente.text("NOME"), "MARIA");
    EXPECT_EQ(agente.value("DATA").toDate(), QDate(2016, 1, 1));

    // Meanwhile another user renames the same agent.
    db.executeCommitted("UPDATE QUELT_AGENTEPOLITICO SET NOME = 'MARIA JOSÉ' WHERE CODIGO = 3");

    agente.edit();
    agente.setValue("CPF", "333.333.333-33");
    agente.post();
    // applyUpdates returns the number of changes that failed; 0 here, and the change count of 0
    // afterwards, show that the log was merged.
    ASSERT_EQ(agente.applyUpdates(), 0);

    // Only row 3 was written, only its CPF: the other user's name stands, and agent 1, which
    // held the same values, was not touched.
    EXPECT_EQ(agentsInDb(), (QStringList{"1 MARIA 111.111.111-11", QString::fromUtf8("2 JOSÉ 222.222.222-22"),
                                         QString::fromUtf8("3 MARIA JOSÉ 333.333.333-33")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESCRITAS"), 2);  // the other user's update and ours
    // No other row was written, not even agent 1, which holds the same values as agent 3 did.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESCRITAS WHERE CODIGO <> 3"), 0);
    EXPECT_EQ(agente.changeCount(), 0);
    // After a successful save the row reads as unmodified again.
    EXPECT_EQ(agente.updateStatus(), ClientDataSet::UpdateStatus::Unmodified);
}

// In KeyAndChangedOld mode a change is refused when a column it changes no longer holds the value
// that was read; changes to other columns of the same row still go through.
TEST_F(RegisterDb, KeyAndChangedOldRefusesAColumnAnotherUserChangedMeanwhile)
{
    // The sink records the message boxes instead of showing them; the refusal must produce exactly
    // one.
    msg::RecordingSink caixas;
    agente.setUpdateMode(ClientDataSet::UpdateMode::KeyAndChangedOld);
    openAllAgents(agente);
    db.executeCommitted("UPDATE QUELT_AGENTEPOLITICO SET NOME = 'MARIA JOSÉ' WHERE CODIGO = 3");

    // Another column of the row they changed, and a column that was empty: written.
    agente.locate("CODIGO", 3);
    agente.edit();
    agente.setValue("CPF", "333.333.333-33");
    agente.post();
    agente.locate("CODIGO", 1);
    agente.edit();
    // EMAIL of agent 1 was NULL when read, and the change is still written, so an old NULL
    // compares as matching.
    agente.setValue("EMAIL", "maria@recife.pe.gov.br");
    agente.post();
    ASSERT_EQ(agente.applyUpdates(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 1 AND EMAIL = 'maria@recife.pe.gov.br'"), 1);

    // The column they changed: refused, theirs stands, ours stays pending.
    agente.locate("CODIGO", 3);
    agente.edit();
    agente.setValue("NOME", "MARIA DAS DORES");
    agente.post();
    // The refused NOME change counts as one failure and stays in the log, with the database
    // keeping the other user's name.
    EXPECT_EQ(agente.applyUpdates(), 1);
    EXPECT_EQ(agentsInDb().last(), QString::fromUtf8("3 MARIA JOSÉ 333.333.333-33"));
    EXPECT_EQ(agente.changeCount(), 1);
    EXPECT_EQ(caixas.shown.size(), 1);
}

// Parameter 0 opens an empty dataset because no agent has key 0; the appended rows keep key 0
// until the save hands back the stored keys.
TEST_F(RegisterDb, RowsInsertedWithKeyZeroGetTheirKeysBack)
{
    agente.setParam("CODIGO", 0);
    agente.open();
    EXPECT_EQ(agente.recordCount(), 0);
    for (const char* nome : {"ANTÔNIO", "BEATRIZ"}) {
        agente.append();
        // onNewRecord set the key to 0 before the row is filled.
        EXPECT_EQ(agente.value("CODIGO").toInt(), 0);
        agente.setValue("NOME", QString::fromUtf8(nome));
        // setText parses the Brazilian day/month/year text into the date column; the query further
        // down finds the same date in ISO form.
        agente.setText("DATA", "15/02/2016");
        agente.post();
    }
    ASSERT_EQ(agente.applyUpdates(), 0);

    agente.first();
    // The keys come back in append order: 101 for the first row and 102 for the second, as the
    // seeded database assigns them.
    EXPECT_EQ(agente.value("CODIGO").toInt(), 101);
    agente.next();
    EXPECT_EQ(agente.value("CODIGO").toInt(), 102);
    EXPECT_EQ(agente.changeCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 0"), 0);
    EXPECT_EQ(count("SELECT CODIGO FROM QUELT_AGENTEPOLITICO WHERE NOME = 'BEATRIZ' AND DATA = '2016-02-15'"), 102);

    // The row keeps its key: a later edit updates that row.
    agente.edit();
    agente.setValue("EMAIL", "bia@exemplo.gov.br");
    agente.post();
    ASSERT_EQ(agente.applyUpdates(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 102 AND EMAIL = 'bia@exemplo.gov.br'"), 1);
}

// All the changes of one applyUpdates are written together: the duplicate key fails, the other two
// are rolled back with it, and all three stay pending with their statuses.
TEST_F(RegisterDb, FailedBatchRollsBackAllOfItAndKeepsEveryChangePending)
{
    msg::RecordingSink boxes;
    openAllAgents(agente);
    ASSERT_EQ(agente.recordCount(), 3);
    ASSERT_TRUE(agente.locate("CODIGO", 1));
    agente.edit();
    agente.setValue("NOME", "MARIA DA SILVA");
    agente.post();
    agente.append();
    agente.setValue("NOME", "NOVO");
    agente.post();
    agente.append();
    // Key 2 belongs to an existing agent, so this insert breaks the primary key.
    agente.setValue("CODIGO", 2);  // the key of an agent that exists
    agente.setValue("NOME", "DUPLICADO");
    agente.post();
    ASSERT_EQ(agente.changeCount(), 3);

    // Only one change failed, yet neither of the other two reached the database.
    EXPECT_EQ(agente.applyUpdates(), 1);
    // Reported once, through the stand-in of the database-error translator.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, "Erro");
    EXPECT_TRUE(boxes.shown[0].text.contains("PRIMARY or UNIQUE KEY")) << boxes.shown[0].text.toStdString();
    // Nothing reached the database, nothing is shown as saved.
    EXPECT_EQ(agentsInDb(), (QStringList{"1 MARIA 111.111.111-11", QString::fromUtf8("2 JOSÉ 222.222.222-22"), "3 MARIA 111.111.111-11"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESCRITAS"), 0);
    EXPECT_EQ(agente.changeCount(), 3);
    ASSERT_TRUE(agente.locate("NOME", "NOVO"));
    // The new row keeps key 0, because no key comes back from a batch that was rolled back.
    EXPECT_EQ(agente.value("CODIGO").toInt(), 0);
    EXPECT_EQ(agente.updateStatus(), ClientDataSet::UpdateStatus::Inserted);
    ASSERT_TRUE(agente.locate("CODIGO", 1));
    EXPECT_EQ(agente.updateStatus(), ClientDataSet::UpdateStatus::Modified);

    // The user corrects the third change and saves again: all three are written.
    ASSERT_TRUE(agente.locate("NOME", "DUPLICADO"));
    agente.edit();
    // Key 0 again lets the database assign a key, as it does for the other new row.
    agente.setValue("CODIGO", 0);
    agente.post();
    ASSERT_EQ(agente.applyUpdates(), 0);
    // The successful retry adds no message to the one already shown.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(agente.changeCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 1 AND NOME = 'MARIA DA SILVA'"), 1);
    for (const char* nome : {"NOVO", "DUPLICADO"}) {
        ASSERT_TRUE(agente.locate("NOME", nome));
        const int key = agente.value("CODIGO").toInt();
        // The check is only above 100, since the test does not fix which of the two inserts is
        // written first.
        EXPECT_GT(key, 100) << nome;
        EXPECT_EQ(count(QStringLiteral("SELECT CODIGO FROM QUELT_AGENTEPOLITICO WHERE NOME = '%1'").arg(nome)), key);
    }
}

// The joined dataset writes only QUELT_ORDENADOR; a foreign-key refusal goes to the handler
// installed here and the change stays pending.
TEST_F(RegisterDb, JoinedRegisterWritesOnlyItsOwnTable)
{
    QStringList reported;
    // The handler receives the database error text; TearDown resets it.
    dataset::setDatabaseErrorHandler([&](const QString& m) { reported << m; });
    ordenador.setParam("CODIGO", 1);
    ordenador.open();
    ASSERT_EQ(ordenador.recordCount(), 1);
    EXPECT_EQ(ordenador.text("NOME"), "MARIA");
    EXPECT_EQ(ordenador.text("NOME_UNIDADE"), "GABINETE DO PREFEITO");

    // The window shows the new unit's name and another agent's data; only the unit is written.
    ordenador.edit();
    ordenador.setValue("UNIDADE", "03001");
    // The read-only join columns can still be set in edit state, yet the save leaves them out.
    ordenador.setValue("NOME_UNIDADE", QString::fromUtf8("SECRETARIA DE FINANÇAS"));
    ordenador.setValue("NOME", "OUTRO NOME");
    ordenador.post();
    ASSERT_EQ(ordenador.applyUpdates(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_ORDENADOR WHERE CODIGO = 1 AND UNIDADE = '03001' AND CODIGO_AG = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE NOME = 'OUTRO NOME'"), 0);
    // No write reached the agent table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESCRITAS"), 0);

    // An officer of an agent that does not exist: refused, reported, kept pending.
    ordenador.append();
    // No agent has code 999, so the foreign key refuses the insert.
    ordenador.setValue("CODIGO_AG", 999);
    ordenador.setValue("UNIDADE", "02001");
    ordenador.post();
    EXPECT_EQ(ordenador.applyUpdates(), 1);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("FK_QUELT_ORDENADOR_AGENTE")) << reported[0].toStdString();
    EXPECT_EQ(ordenador.changeCount(), 1);
    // The officer table still holds only its seeded row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_ORDENADOR"), 1);
}

// Deletes go by key alone; a refused delete reaches onReconcileError, and its Cancel answer brings
// the row back and drops the change.
TEST_F(RegisterDb, DeleteByKeyAndAFailedDeleteCancelledByTheReconcileHandler)
{
    QStringList reported;
    dataset::setDatabaseErrorHandler([&](const QString& m) { reported << m; });
    QList<ClientDataSet::UpdateKind> reconciled;
    // The handler records each failing kind, answers Cancel for deletes and KeepPending for any
    // other kind.
    agente.onReconcileError = [&](ClientDataSet&, const ClientDataSet::UpdateError& e) {
        reconciled << e.kind;
        return e.kind == ClientDataSet::UpdateKind::Delete ? ClientDataSet::ReconcileAction::Cancel
                                                           : ClientDataSet::ReconcileAction::KeepPending;
    };
    openAllAgents(agente);

    // Agent 3 holds the same values as agent 1; only the key decides which row goes.
    ASSERT_TRUE(agente.locate("CODIGO", 3));
    agente.remove();
    ASSERT_EQ(agente.applyUpdates(), 0);
    EXPECT_EQ(agentsInDb(), (QStringList{"1 MARIA 111.111.111-11", QString::fromUtf8("2 JOSÉ 222.222.222-22")}));

    // Agent 1 is an ordering officer: the database refuses, and the row comes back.
    ASSERT_TRUE(agente.locate("CODIGO", 1));
    agente.remove();
    // A removed row leaves the dataset at once, even before the save.
    EXPECT_EQ(agente.recordCount(), 1);
    // The database refuses to delete an agent that an officer references; the handler is called
    // once, for the delete.
    EXPECT_EQ(agente.applyUpdates(), 1);
    EXPECT_EQ(reconciled, QList<ClientDataSet::UpdateKind>{ClientDataSet::UpdateKind::Delete});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains("FOREIGN KEY")) << reported[0].toStdString();
    // Cancel restored the row and removed its change: two rows are shown, nothing is pending, and
    // the table still has two agents.
    EXPECT_EQ(agente.recordCount(), 2);
    EXPECT_TRUE(agente.locate("CODIGO", 1));
    EXPECT_EQ(agente.changeCount(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO"), 2);
}

// writeUpdates writes the pending changes in the caller's transaction and leaves the log alone;
// only updatesCommitted, called after the commit, merges the log and takes the new keys.
TEST_F(RegisterDb, ChangesWrittenInTheCallersTransactionAreSavedOnlyWhenItCommits)
{
    openAllAgents(agente);
    agente.edit();
    agente.setValue("UF", "PB");
    // append posts the pending edit first, so two changes are pending.
    agente.append();  // posts the edit first
    agente.setValue("NOME", "NOVA");
    agente.post();

    {
        fb::Transaction tr = db.startTransaction();
        agente.writeUpdates(tr);
        // After the rollback both changes are still pending and the new row still has key 0.
        tr.rollback();
    }
    EXPECT_EQ(agente.changeCount(), 2);
    EXPECT_EQ(agente.value("CODIGO").toInt(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE UF = 'PB' OR NOME = 'NOVA'"), 0);

    fb::Transaction tr = db.startTransaction();
    agente.writeUpdates(tr);
    // Other work in the same transaction is committed together with the dataset's writes.
    tr.execute("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('04001', 'SAÚDE')");
    tr.commit();
    // After this the log is empty and the current row shows its stored key.
    agente.updatesCommitted();
    EXPECT_EQ(agente.changeCount(), 0);
    EXPECT_GT(agente.value("CODIGO").toInt(), 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QUELT_AGENTEPOLITICO WHERE UF = 'PB' OR NOME = 'NOVA'"), 2);
}

// With no setFields, types, widths and read-only flags come from the query; the columns of tables
// other than the update table are read-only.
TEST_F(RegisterDb, FieldsComeFromTheQueryWhenNoneAreDeclared)
{
    ClientDataSet aux("cdsAux");
    aux.setDatabase(&db);
    aux.setCommandText("SELECT O.CODIGO, O.UNIDADE, A.NOME, O.DTINI FROM QUELT_ORDENADOR O "
                       "JOIN QUELT_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG WHERE O.UNIDADE = ?");
    aux.setUpdateTable("QUELT_ORDENADOR");
    // The positional ? is filled from setParams in order.
    aux.setParams({QString("02001")});
    aux.open();
    ASSERT_EQ(aux.recordCount(), 1);
    EXPECT_EQ(aux.field("UNIDADE").type, FieldType::String);
    EXPECT_EQ(aux.field("UNIDADE").size, 10);
    EXPECT_EQ(aux.field("DTINI").type, FieldType::Date);
    EXPECT_TRUE(aux.field("NOME").readOnly);  // another table's column
    EXPECT_FALSE(aux.field("UNIDADE").readOnly);
    // Date text is shown in day/month/year form.
    EXPECT_EQ(aux.text("DTINI"), "01/01/2016");
}

}  // namespace
