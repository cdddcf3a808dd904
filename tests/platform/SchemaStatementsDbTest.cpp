// The fixture schema against the program's SQL: every statement of
// tests/fixtures/statements prepares on a test installation (it is never executed), and
// the keys, triggers and stand-in procedures behave as the program relies on.
#include "platform/db/Firebird.h"
#include "platform/db/SqlScript.h"
#include "tests/support/Statements.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// One pass over every file: a new file is checked without rebuilding the test.
TEST(SchemaStatementsDb, EveryStatementOfTheProgramPrepares)
{
    // Gives the parameters of two databases: the year's database and the reference database that
    // pcasp.sql runs on.
    TestInstall install;
    fb::Database year(install.yearParams());
    fb::Database pcasp(install.pcaspParams());
    const QStringList files = statementFiles();
    ASSERT_FALSE(files.isEmpty());
    int count = 0;
    QSet<QString> names;
    for (const QString& file : files) {
        QStringList problems;
        const QList<NamedStatement> statements =
            readStatements(TestInstall::fixtureText(QStringLiteral("statements/") + file), problems);
        for (const QString& p : problems) ADD_FAILURE() << qPrintable(file) << ": " << qPrintable(p);
        EXPECT_FALSE(statements.isEmpty()) << qPrintable(file) << " names no statement";
        // The engine's file runs on the reference database, every other on the year's.
        fb::Database& db = file == QStringLiteral("pcasp.sql") ? pcasp : year;
        for (const NamedStatement& s : statements) {
            // Names must be unique across every file, not only within one.
            EXPECT_FALSE(names.contains(s.name)) << qPrintable(file) << ": name repeated: " << qPrintable(s.name);
            names.insert(s.name);
            ++count;
            // Each statement gets its own transaction, rolled back after the prepare whether it
            // failed or not, so a failure cannot carry over to the next statement.
            fb::Transaction tr = db.startTransaction();
            try {
                // Only prepared: the server checks the tables, columns and procedures it names
                // without running it.
                tr.prepare(s.sql);
            } catch (const fb::Error& e) {
                ADD_FAILURE() << qPrintable(file) << ": " << qPrintable(s.name) << " does not prepare:\n"
                              << qPrintable(e.message()) << "\n"
                              << qPrintable(s.sql);
            }
            tr.rollback();
        }
    }
    // Records the number of statements checked as a property of the test in Google Test's output.
    RecordProperty("statements", count);
}

// Upper-cases the ASCII letters only, as the database-error translator does.
QString asciiUpper(const QString& s)
{
    // Only the letters a to z change, so accented letters stay as they are: "Operação" becomes
    // "OPERAçãO".
    QString u = s;
    for (QChar& c : u)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return u;
}

class SchemaDb : public ::testing::Test {
protected:
    // Declared before year, which is initialized from install.yearParams() and so needs install
    // built first.
    TestInstall install;
    fb::Database year{install.yearParams()};
};

TEST_F(SchemaDb, RegisterRowsInsertedWithCodigoZeroGetKeysOfTheirOwn)
{
    fb::Transaction tr = year.startTransaction();
    // CODIGO 0 asks the database for a key; a1 and a2 must be positive and differ.
    const int a1 = tr.executeReturning("INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, ?) RETURNING CODIGO",
                                       {"ANA"})["CODIGO"].toInt();
    const int a2 = tr.executeReturning("INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, ?) RETURNING CODIGO",
                                       {"BRUNO"})["CODIGO"].toInt();
    EXPECT_GT(a1, 0);
    EXPECT_NE(a1, a2);
    // Both tables take the same insert, each row linked through CODIGO_AG to one of the two agents
    // just made.
    for (const char* table : {"QUELT_ORDENADOR", "QUELT_GESTOR"}) {
        const QString sql = QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, ?, ?) RETURNING CODIGO")
                                .arg(QLatin1String(table));
        const int o1 = tr.executeReturning(sql, {a1, "02001"})["CODIGO"].toInt();
        const int o2 = tr.executeReturning(sql, {a2, "02002"})["CODIGO"].toInt();
        EXPECT_GT(o1, 0) << table;
        EXPECT_NE(o1, o2) << table;
    }
    // The statement has no parameters, so executeReturning is called with the SQL alone.
    const fb::Row r = tr.executeReturning("INSERT INTO QUELT_RESPOSANVEL (CODIGO, NOME) VALUES (0, 'CARLA') RETURNING CODIGO");
    EXPECT_GT(r["CODIGO"].toInt(), 0);
    // A key given by the caller is kept.
    EXPECT_EQ(tr.executeReturning("INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (500, 'D') RETURNING CODIGO")["CODIGO"].toInt(),
              500);
    // Rolling back discards every row this test inserted.
    tr.rollback();
}

TEST_F(SchemaDb, KeyViolationsNameTheirConstraints)
{
    struct Case {
        const char* setup;
        const char* statement;
        std::int64_t code;
        const char* fragment;
    };
    // A case with a null fragment must be accepted. Any other must fail with its code and a
    // message naming the constraint. A missing agent 999 fails both foreign keys, and once agent 7
    // exists the ORDENADOR row is accepted. Deleting agent 7 while that row refers to it fails.
    // Two SAGRES_FORNECEDOR rows that differ only in REF still break PK_SAGRES_FORNECEDOR, and a
    // MIROV_SALDO_CC row inserted twice breaks its primary key.
    const Case cases[] = {
        {"", "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG) VALUES (0, 999)", fb::status::kForeignKeyViolation,
         "FK_QUELT_ORDENADOR_AGENTE"},
        {"", "INSERT INTO QUELT_GESTOR (CODIGO, CODIGO_AG) VALUES (0, 999)", fb::status::kForeignKeyViolation,
         "FK_QUELT_GESTOR_AGENTE"},
        {"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (7, 'A')",
         "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG) VALUES (0, 7)", 0, nullptr},
        {"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (7, 'A');"
         "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG) VALUES (0, 7)",
         "DELETE FROM QUELT_AGENTEPOLITICO WHERE CODIGO = 7", fb::status::kForeignKeyViolation,
         "FK_QUELT_ORDENADOR_AGENTE"},
        {"INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678909', '01.2016')",
         "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF) VALUES ('12345678909', '02.2016')",
         fb::status::kUniqueKeyViolation, "PK_SAGRES_FORNECEDOR"},
        {"INSERT INTO MIROV_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (123456, '2016', '02', '1', '99')",
         "INSERT INTO MIROV_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) VALUES (123456, '2016', '02', '1', '99')",
         fb::status::kUniqueKeyViolation, "PK_MIROV_SALDO_CC"},
    };
    for (const Case& c : cases) {
        fb::Transaction tr = year.startTransaction();
        // setup may hold several statements separated by semicolons. splitScript breaks them
        // apart, and each runs in the case's own transaction before the statement under test.
        for (const QString& s : fb::splitScript(QString::fromUtf8(c.setup))) tr.execute(s);
        if (!c.fragment) {
            EXPECT_NO_THROW(tr.execute(c.statement)) << c.statement;
            tr.rollback();
            continue;
        }
        try {
            tr.execute(c.statement);
            ADD_FAILURE() << "accepted: " << c.statement;
        } catch (const fb::Error& e) {
            // hasCode checks that the expected status code is present in the error.
            EXPECT_TRUE(e.hasCode(c.code)) << c.statement << "\n" << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QLatin1String(c.fragment))) << qPrintable(e.message());
        }
        tr.rollback();
    }
}

TEST_F(SchemaDb, MaintenanceLockRefusesRegisterChangesWithTheSystemsMessage)
{
    // Set up and committed before the lock, so the locked delete of QUELT_GESTOR has a row to
    // refuse.
    year.executeCommitted("INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (7, 'A')");
    year.executeCommitted("INSERT INTO QUELT_GESTOR (CODIGO, CODIGO_AG) VALUES (0, 7)");
    // BLOQBANCO = 'S' on every CADCLI row turns the lock on; BLOQNOME is set with it.
    year.executeCommitted("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'SUPORTE'");
    // Inserts, an update and a delete across four register tables must all fail with a user
    // exception.
    for (const char* statement : {"INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'B')",
                                  "INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG) VALUES (0, 7)",
                                  "INSERT INTO QUELT_RESPOSANVEL (CODIGO, NOME) VALUES (0, 'C')",
                                  "UPDATE QUELT_AGENTEPOLITICO SET NOME = 'D'", "DELETE FROM QUELT_GESTOR"}) {
        fb::Transaction tr = year.startTransaction();
        try {
            tr.execute(statement);
            ADD_FAILURE() << "accepted while locked: " << statement;
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.hasCode(fb::status::kUserException)) << qPrintable(e.message());
            // The message is compared after asciiUpper, so its ASCII letters may come in any case
            // while the accented ones must be lower case.
            EXPECT_TRUE(asciiUpper(e.message()).contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")))
                << qPrintable(e.message());
        }
        tr.rollback();
    }
    // Unlocking lets the same delete through.
    year.executeCommitted("UPDATE CADCLI SET BLOQBANCO = 'N'");
    EXPECT_NO_THROW(year.executeCommitted("DELETE FROM QUELT_GESTOR"));
}

TEST_F(SchemaDb, StandInsReturnTheShadowRowsWhoseArgumentsMatch)
{
    fb::Transaction tr = year.startTransaction();
    // Three shadow rows: ARG_DATA 01.01.2016 for ficha 1, 01.02.2016 for ficha 2, and NULL for
    // ficha 3.
    tr.execute("INSERT INTO FX_CALCULA_APAGAR (ARG_DATA, FICHA, PKEMP, VADEM) VALUES ('01.01.2016', 1, 10, 100.50)");
    tr.execute("INSERT INTO FX_CALCULA_APAGAR (ARG_DATA, FICHA, PKEMP, VADEM) VALUES ('01.02.2016', 2, 20, 7)");
    tr.execute("INSERT INTO FX_CALCULA_APAGAR (ARG_DATA, FICHA, PKEMP, VADEM) VALUES (NULL, 3, 30, 8)");
    // Collects the FICHA column of a query, sorted and joined with commas, so the order the
    // procedure returns rows in does not matter.
    auto fichas = [&](const char* sql, const fb::Params& p) {
        QStringList out;
        fb::Cursor c = tr.query(sql, p);
        while (c.next()) out << c["FICHA"].toString();
        out.sort();
        return out.join(u',');
    };
    // A 'dd.mm.yyyy' text, as the writers put it into their SQL, and a bound date alike.
    EXPECT_EQ(fichas("SELECT FICHA FROM CALCULA_APAGAR('01.01.2016')", {}), "1,3");
    // The row with a null ARG_DATA matches every date, so ficha 3 comes with ficha 1 or 2. It
    // comes alone for 01.03.2016, a date no row names.
    EXPECT_EQ(fichas("SELECT FICHA FROM CALCULA_APAGAR(?)", {QDate(2016, 2, 1)}), "2,3");
    EXPECT_EQ(fichas("SELECT FICHA FROM CALCULA_APAGAR(?)", {QDate(2016, 3, 1)}), "3");
    // VADEM keeps its two decimals, 100.50.
    EXPECT_EQ(tr.queryValue("SELECT VADEM FROM CALCULA_APAGAR('01.01.2016') WHERE FICHA = 1").toDecimal().toString(),
              "100.50");

    tr.execute("INSERT INTO FX_RECEITA_NIVEL (ARG_INICIO, ARG_FIM, FICHA, N7, MES) VALUES ('01.02.2016', '29.02.2016', 5, '1112.02.00', 10)");
    // Both arguments must match. The row's end is 29.02.2016, so asking with 28.02.2016 returns
    // nothing.
    EXPECT_EQ(fichas("SELECT FICHA FROM RECEITA_NIVEL('01.02.2016', '29.02.2016')", {}), "5");
    EXPECT_EQ(fichas("SELECT FICHA FROM RECEITA_NIVEL('01.02.2016', '28.02.2016')", {}), "");

    // VIEWLIQ takes no arguments and returns the shadow row with its accented text and negative
    // value intact.
    tr.execute("INSERT INTO FX_VIEWLIQ (PKEMP, NUMSUB, DATAE, PRODU, VADEM) VALUES (10, 1, '10.02.2016', 'LIQUIDAÇÃO', -3.25)");
    const auto liq = tr.queryRow("SELECT PKEMP, PRODU, VADEM FROM VIEWLIQ");
    ASSERT_TRUE(liq);
    EXPECT_EQ((*liq)["PRODU"].toString(), QStringLiteral("LIQUIDAÇÃO"));
    EXPECT_EQ((*liq)["VADEM"].toDecimal().toString(), "-3.25");
    tr.rollback();
}

}  // namespace
