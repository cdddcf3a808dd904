// The database layer against a real Firebird database (embedded, or the server of
// MIROV_TEST_FB_SERVER).
#include "platform/db/Firebird.h"
#include "platform/db/SqlScript.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh database file in a temporary directory of its own. SetUp creates it with
// four tables, a generator and an insert trigger on PAI, so no test sees rows left by another.
class FirebirdDb : public ::testing::Test {
protected:
    // The script switches the terminator with SET TERM so the semicolon inside the trigger body
    // does not end the statement. Its closing COMMIT makes the tables visible to the transactions
    // the tests start.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
        // Uses the embedded engine or, when testServer() names one, the test server. The database
        // is created rather than attached, so the file must not exist yet.
        db = fb::Database::create(installation::connectParams(dir.path() + "/layer.fdb", testServer()));
        fb::runScript(db, R"(
            CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));
            CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER REFERENCES PAI (ID));
            CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(15,2), Q NUMERIC(18,4), S SMALLINT,
                                  D DATE, TS TIMESTAMP, DBL DOUBLE PRECISION);
            CREATE TABLE TEXTOS (ID INTEGER NOT NULL PRIMARY KEY,
                                 W VARCHAR(40) CHARACTER SET WIN1252,
                                 N VARCHAR(40) CHARACTER SET NONE,
                                 C CHAR(8) CHARACTER SET WIN1252,
                                 B BLOB SUB_TYPE TEXT CHARACTER SET WIN1252,
                                 BN BLOB SUB_TYPE TEXT CHARACTER SET NONE);
            CREATE GENERATOR GEN_PAI;
            SET TERM ^ ;
            CREATE TRIGGER PAI_BI FOR PAI BEFORE INSERT AS
            BEGIN
              IF (NEW.ID = 0) THEN NEW.ID = GEN_ID(GEN_PAI, 1) + 100;
            END^
            SET TERM ; ^
            COMMIT;
        )");
    }

    // Declared before db, and members are destroyed in reverse order, so the database is closed
    // before the temporary directory and its file are removed.
    QTemporaryDir dir;
    fb::Database db;
};

TEST_F(FirebirdDb, NumericValuesRoundTripExactly)
{
    // Each Decimal is units and scale. Decimal(10, 2) is 0.10, Decimal(-1999992, 2) is -19999.92,
    // and Decimal(999999999999999, 2) is 9999999999999.99, the largest value NUMERIC(15,2) holds.
    const Decimal values[] = {Decimal(10, 2), Decimal(-1999992, 2), Decimal(999999999999999, 2), Decimal(0, 2), Decimal(1, 2)};
    fb::Transaction tr = db.startTransaction();
    fb::Statement ins = tr.prepare("INSERT INTO VALORES (ID, V) VALUES (?, ?)");
    int id = 0;
    // The ids run from 1 to 5, so the row with id i holds values[i - 1].
    for (const Decimal& v : values) ins.execute({++id, v});
    // Literals take the same path as parameters.
    tr.execute("INSERT INTO VALORES (ID, V) VALUES (100, -19999.92)");
    tr.commit();

    fb::Transaction rd = db.startTransaction();
    fb::Cursor c = rd.query("SELECT ID, V FROM VALORES ORDER BY ID");
    id = 0;
    // ORDER BY ID puts the literal's row 100 last, so skipping it with continue never shifts the
    // index into values.
    while (c.next()) {
        const fb::Value v = c["V"];
        ASSERT_EQ(v.kind(), fb::Value::Kind::Dec);
        if (c["ID"].toInt() == 100) {
            EXPECT_EQ(v.toDecimal().toString(), "-19999.92");
            continue;
        }
        // Comparing units and scale, rather than text, shows the value came back as the same
        // scaled integer.
        EXPECT_EQ(v.toDecimal().units(), values[id].units());
        EXPECT_EQ(v.toDecimal().scale(), 2);
        ++id;
    }
    // Five parameter rows are counted here; the literal's row is checked on its own and not
    // counted.
    EXPECT_EQ(id, 5);
    // Rows 1 and 2 hold 0.10 and -19999.92, so the sum checked below is -19999.82.
    EXPECT_EQ(rd.queryValue("SELECT V FROM VALORES WHERE ID = 3").toDecimal().toString(), "9999999999999.99");
    // A sum is computed by the server on the scaled integers.
    EXPECT_EQ(rd.queryValue("SELECT SUM(V) FROM VALORES WHERE ID IN (1, 2)").toDecimal().toString(), "-19999.82");
}

TEST_F(FirebirdDb, ParametersOfOtherScalesAndKindsAreConvertedByTheServer)
{
    fb::Transaction tr = db.startTransaction();
    // V is NUMERIC(15,2) and receives 12.345 with scale 3. Q is NUMERIC(18,4) and receives the
    // text "7.5", built by swapping a comma for a point, which the server turns into 7.5000. The
    // date is a leap day.
    tr.execute("INSERT INTO VALORES (ID, V, Q, S, D, TS, DBL) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {1, Decimal(12345, 3), QString("7,5").replace(',', '.'), 3, QDate(2016, 2, 29),
                QDateTime(QDate(2016, 12, 31), QTime(23, 59, 58)), 0.5});
    // A default-constructed Value is sent as NULL, which the query by ID = 2 reads back as null.
    tr.execute("INSERT INTO VALORES (ID, V) VALUES (?, ?)", {2, fb::Value()});
    auto r = tr.queryRow("SELECT V, Q, S, D, TS, DBL FROM VALORES WHERE ID = 1");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["V"].toDecimal().toString(), "12.35");  // 12.345 rounded by the server
    EXPECT_EQ((*r)["Q"].toDecimal().toString(), "7.5000");
    // S is a SMALLINT, yet it comes back as Kind::Int.
    EXPECT_EQ((*r)["S"].kind(), fb::Value::Kind::Int);
    EXPECT_EQ((*r)["S"].toInt(), 3);
    EXPECT_EQ((*r)["D"].toDate(), QDate(2016, 2, 29));
    EXPECT_EQ((*r)["TS"].toDateTime(), QDateTime(QDate(2016, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ((*r)["DBL"].toDouble(), 0.5);
    EXPECT_TRUE(tr.queryValue("SELECT V FROM VALORES WHERE ID = 2").isNull());
    // A date bound in a WHERE clause matches the stored date.
    EXPECT_EQ(tr.queryValue("SELECT COUNT(*) FROM VALORES WHERE D = ?", {QDate(2016, 2, 29)}).toInt(), 1);
}

TEST_F(FirebirdDb, Windows1252TextRoundTripsThroughWin1252AndNoneColumns)
{
    const QString text = QString::fromUtf8("Ação €");
    // The 55-character phrase repeated 200 times gives 11000 characters. That is far beyond any
    // VARCHAR(40), so only the text blob column B takes it.
    const QString longText = QString::fromUtf8("Histórico: pagamento de diárias — nº 12, parcela única ").repeated(200);
    fb::Transaction tr = db.startTransaction();
    // The same short text goes into a WIN1252 VARCHAR, a NONE VARCHAR, a WIN1252 CHAR(8) and a
    // NONE blob.
    tr.execute("INSERT INTO TEXTOS (ID, W, N, C, B, BN) VALUES (1, ?, ?, ?, ?, ?)", {text, text, text, longText, text});
    tr.commit();

    fb::Transaction rd = db.startTransaction();
    auto r = rd.queryRow("SELECT W, N, C, B, BN, OCTET_LENGTH(W) AS LW, OCTET_LENGTH(N) AS LN FROM TEXTOS WHERE ID = 1");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["W"].toString(), text);
    EXPECT_EQ((*r)["N"].toString(), text);
    // The text has six characters and CHAR(8) pads it to eight, hence the two blanks.
    EXPECT_EQ((*r)["C"].toString(), text + "  ");  // CHAR keeps its blanks
    EXPECT_EQ((*r)["B"].toString(), longText);
    EXPECT_EQ((*r)["BN"].toString(), text);
    // One byte per character in both columns: the bytes are Windows-1252.
    EXPECT_EQ((*r)["LW"].toInt(), 6);
    EXPECT_EQ((*r)["LN"].toInt(), 6);
    // The bound text must be encoded to the same bytes that were stored in the NONE column, or no
    // row matches.
    EXPECT_EQ(rd.queryValue("SELECT ID FROM TEXTOS WHERE N = ?", {text}).toInt(), 1);
    // The literal is given as raw bytes under the _WIN1252 introducer, so the match depends on the
    // stored bytes themselves and not only on the text read back.
    EXPECT_EQ(rd.queryValue("SELECT ID FROM TEXTOS WHERE N = _WIN1252 x'41E7E36F2080'").toInt(), 1);
}

TEST_F(FirebirdDb, ApostropheInABoundParameterMatches)
{
    fb::Transaction tr = db.startTransaction();
    // The apostrophe goes in as part of a bound value, without doubling. The second row uses a
    // plain literal.
    tr.execute("INSERT INTO PAI (ID, NOME) VALUES (1, ?)", {QString::fromUtf8("JOANA D'ÁVILA")});
    tr.execute("INSERT INTO PAI (ID, NOME) VALUES (2, 'OUTRO')");
    EXPECT_EQ(tr.queryValue("SELECT ID FROM PAI WHERE NOME = ?", {QString::fromUtf8("JOANA D'ÁVILA")}).toInt(), 1);
    // The % wildcards around D' find only the first row.
    EXPECT_EQ(tr.queryValue("SELECT COUNT(*) FROM PAI WHERE NOME LIKE ?", {QString("%D'%")}).toInt(), 1);
}

// One prepared statement run with texts of every length, nulls between them, and a text
// too long for its column: each row keeps its own values.
TEST_F(FirebirdDb, PreparedStatementTakesTextsOfAnyLengthAndNullsInTurn)
{
    // Exactly 40 characters, the width of W, each a non-ASCII letter.
    const QString full = QString(40, u'É');
    struct Row {
        int id;
        QString w, c;  // an empty text stands for NULL
    };
    // W takes lengths 1, 40, null, 2, 1 and 39 in turn, and C a full eight characters between
    // shorter values and nulls. So each row follows one of a different length or a null.
    const Row rows[] = {{1, "A", "X"}, {2, full, ""}, {3, "", "YYYYYYYY"}, {4, "BB", "Z"}, {5, "A", ""}, {6, full.left(39), "Q"}};
    fb::Transaction tr = db.startTransaction();
    fb::Statement st = tr.prepare("INSERT INTO TEXTOS (ID, W, C) VALUES (?, ?, ?)");
    // Maps the empty text to a null Value and binds any other text as it is.
    auto value = [](const QString& s) { return s.isEmpty() ? fb::Value() : fb::Value(s); };
    for (const Row& r : rows) {
        st.execute({r.id, value(r.w), value(r.c)});
        if (r.id == 3) {
            // The row with id 99 is refused and never stored. The same statement then goes on to
            // insert rows 4 to 6.
            EXPECT_THROW(st.execute({99, full + "!", "X"}), fb::Error);  // 41 characters into 40
        }
    }
    tr.commit();
    fb::Transaction rd = db.startTransaction();
    // TRIM removes the blanks that CHAR(8) pads with, so C compares with the texts as given; a
    // null stays null.
    fb::Cursor c = rd.query("SELECT ID, W, TRIM(C) FROM TEXTOS ORDER BY ID");
    int n = 0;
    while (c.next()) {
        // ORDER BY ID returns ids 1 to 6 in the array's order, so the n-th row read pairs with
        // rows[n].
        const Row& r = rows[n++];
        EXPECT_EQ(c[0].toInt(), r.id);
        EXPECT_EQ(c[1].isNull(), r.w.isEmpty()) << r.id;
        // A null is expected to read as an empty text, the same value the row uses for it.
        EXPECT_EQ(c[1].toString(), r.w) << r.id;
        EXPECT_EQ(c[2].toString(), r.c) << r.id;
    }
    EXPECT_EQ(n, 6);
}

TEST_F(FirebirdDb, ReturningGivesTheKeyTheDatabaseChose)
{
    fb::Transaction tr = db.startTransaction();
    // The trigger replaces key 0 with GEN_ID(GEN_PAI, 1) + 100. The new generator's first step
    // gives 1, so the key is 101, and the next insert gets 102.
    fb::Row r = tr.executeReturning("INSERT INTO PAI (ID, NOME) VALUES (0, ?) RETURNING ID", {QString("NOVO")});
    EXPECT_EQ(r["ID"].toInt(), 101);
    fb::Statement st = tr.prepare("INSERT INTO PAI (ID, NOME) VALUES (?, ?) RETURNING ID, NOME");
    // execute returns the number of rows affected, and returned() holds the RETURNING row of the
    // latest execution.
    EXPECT_EQ(st.execute({0, QString("SEGUNDO")}), 1u);
    EXPECT_EQ(st.returned()["ID"].toInt(), 102);
    EXPECT_EQ(st.returned()["NOME"].toString(), "SEGUNDO");
}

TEST_F(FirebirdDb, KeyViolationsCarryTheirStatusCodes)
{
    // Committed on its own so the transaction below sees row 1 and the second insert breaks the
    // primary key.
    db.executeCommitted("INSERT INTO PAI (ID, NOME) VALUES (1, 'A')");
    fb::Transaction tr = db.startTransaction();
    try {
        tr.execute("INSERT INTO PAI (ID, NOME) VALUES (1, 'B')");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kUniqueKeyViolation);
        EXPECT_TRUE(e.message().contains("violation of PRIMARY or UNIQUE KEY constraint")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("PAI")) << e.message().toStdString();
    }
    try {
        // No PAI row has ID 99, so the reference from FILHO fails.
        tr.execute("INSERT INTO FILHO (ID, PAI) VALUES (1, 99)");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kForeignKeyViolation);
        EXPECT_TRUE(e.message().contains("violation of FOREIGN KEY constraint")) << e.message().toStdString();
    }
    try {
        // The unknown column is reported as a DSQL error that carries SQL code -206 besides the
        // status code.
        tr.execute("SELECT NADA FROM PAI");
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kDsqlError);
        EXPECT_TRUE(e.message().contains("Column unknown")) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -206);
    }
    // The failed statements left the transaction usable.
    EXPECT_EQ(tr.queryValue("SELECT COUNT(*) FROM PAI").toInt(), 1);
}

TEST_F(FirebirdDb, RollbackDiscardsAndCursorStreamsManyRows)
{
    {
        fb::Transaction tr = db.startTransaction();
        fb::Statement ins = tr.prepare("INSERT INTO PAI (ID, NOME) VALUES (?, ?)");
        // Five thousand rows go through one prepared statement and are committed together.
        for (int i = 1; i <= 5000; ++i) ins.execute({i, QString("N%1").arg(i)});
        tr.commit();
    }
    {
        fb::Transaction tr = db.startTransaction();
        // Deletes every row inside a transaction that is never committed.
        tr.execute("DELETE FROM PAI");
        // going out of scope rolls back
    }
    fb::Transaction tr = db.startTransaction();
    fb::Cursor c = tr.query("SELECT ID, NOME FROM PAI ORDER BY ID");
    long long sum = 0;
    int n = 0;
    while (c.next()) {
        sum += c[0].toInt64();
        ++n;
    }
    // The rollback left all 5000 rows; their ids 1 to 5000 sum to 5000 × 5001 / 2 = 12502500.
    EXPECT_EQ(n, 5000);
    EXPECT_EQ(sum, 5000LL * 5001 / 2);
    // Reading past the last row closes the cursor.
    EXPECT_FALSE(c.isOpen());
}

TEST_F(FirebirdDb, WrongParameterCountIsAnErrorNotACrash)
{
    fb::Transaction tr = db.startTransaction();
    // Two placeholders given a single value must raise fb::Error.
    EXPECT_THROW(tr.execute("INSERT INTO PAI (ID, NOME) VALUES (?, ?)", {1}), fb::Error);
}

TEST(FirebirdAttachDb, MissingDatabaseFileGivesItsStatusCode)
{
    QTemporaryDir dir;
    try {
        // The Database constructor attaches at once. The file was never created in the fresh
        // directory, so the failure is an I/O status whose message names the file.
        fb::Database db(installation::connectParams(dir.path() + "/nao-existe.fdb", testServer()));
        FAIL() << "attached";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kIoError) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("nao-existe.fdb")) << e.message().toStdString();
    }
}

TEST(FirebirdAttachDb, ServerThatDoesNotAnswerFailsWithNetworkError)
{
    fb::ConnectParams p;
    p.database = "127.0.0.1/1:/tmp/nada.fdb";  // nothing listens on port 1
    // Bounds the wait for a server that never answers.
    p.connectTimeoutSeconds = 5;
    try {
        fb::Database db(p);
        FAIL() << "attached";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kNetworkError) << e.message().toStdString();
        // A network status counts as a lost connection.
        EXPECT_TRUE(e.isConnectionLost());
    }
}

TEST(FirebirdAttachDb, WrongPasswordIsRefusedByTheServer)
{
    if (testServer().isEmpty()) GTEST_SKIP() << "only a server checks passwords";
    QTemporaryDir dir;
    QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
    const QString file = dir.path() + "/senha.fdb";
    // Creates the file and detaches, so the attachment below finds an existing database and only
    // the password is wrong.
    fb::Database::create(installation::connectParams(file, testServer())).detach();
    fb::ConnectParams p = installation::connectParams(file, testServer());
    p.password = "errada";
    try {
        fb::Database db(p);
        FAIL() << "attached";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.code(), fb::status::kLoginFailed) << e.message().toStdString();
    }
}

TEST(FirebirdAttachDb, ForcedWritesAreSetAtCreationAndByALaterAttachment)
{
    QTemporaryDir dir;
    QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
    fb::ConnectParams p = installation::connectParams(dir.path() + "/escrita.fdb", testServer());
    // Attaches with forcedWrites unset, so the attachment leaves the setting as it was. It then
    // reads the setting from the monitoring table: 1 when on, 0 when off.
    auto forcadas = [&p] {
        fb::ConnectParams sem = p;
        sem.forcedWrites.reset();  // reading them changes nothing
        fb::Database db(sem);
        fb::Transaction tr = db.startTransaction();
        const int v = tr.queryValue("SELECT MON$FORCED_WRITES FROM MON$DATABASE").toInt();
        tr.commit();
        return v;
    };
    p.forcedWrites = false;
    // Off from creation reads 0. An attachment asking for on turns it to 1, and a later one asking
    // for off returns it to 0. Each value is kept after the attachment detaches.
    fb::Database::create(p).detach();
    EXPECT_EQ(forcadas(), 0);
    p.forcedWrites = true;
    fb::Database(p).detach();
    EXPECT_EQ(forcadas(), 1);
    p.forcedWrites = false;
    fb::Database(p).detach();
    EXPECT_EQ(forcadas(), 0);
}

// Stops the test server and starts it again: a statement on the old attachment fails with
// a network status code and a new attachment works.
TEST(FirebirdServerRestartDb, StatementFailsWhileDownAndNewAttachWorksAfter)
{
    // The control script is run with "stop" and "start" and must exit with 0 each time.
    const QString ctl = qEnvironmentVariable("MIROV_TEST_FB_SERVER_CTL");
    if (testServer().isEmpty() || ctl.isEmpty()) GTEST_SKIP() << "needs the test server and its control script";
    QTemporaryDir dir;
    QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
    const auto params = installation::connectParams(dir.path() + "/reinicio.fdb", testServer());
    fb::Database::create(params).detach();
    fb::Database db(params);
    // The attachment works before the server is stopped.
    ASSERT_TRUE(db.ping());

    ASSERT_EQ(QProcess::execute(ctl, {"stop"}), 0);
    try {
        fb::Transaction tr = db.startTransaction();
        tr.queryValue("SELECT 1 FROM RDB$DATABASE");
        FAIL() << "the statement ran with the server stopped";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.code() << " " << e.message().toStdString();
    }
    ASSERT_EQ(QProcess::execute(ctl, {"start"}), 0);
    // The dead attachment is dropped with abandon, then the same Database object attaches again
    // with the same parameters.
    db.abandon();
    db.attach(params);
    EXPECT_TRUE(db.ping());
}

TEST(SqlScriptSplit, TerminatorsCommentsAndQuotes)
{
    // Semicolons inside the line comment, the block comment and the quoted text with its doubled
    // apostrophe split nothing. The SET TERM lines switch the terminator to ^ and back and are not
    // returned, so the procedure keeps its inner semicolon, and four statements remain.
    const QStringList s = fb::splitScript(R"(
        -- a comment; with a semicolon
        CREATE TABLE T (A VARCHAR(10)); /* block; comment */
        INSERT INTO T VALUES ('x;y''z');
        SET TERM ^ ;
        CREATE PROCEDURE P AS BEGIN EXIT; END^
        SET TERM ; ^
        COMMIT;
    )");
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], "CREATE TABLE T (A VARCHAR(10))");
    EXPECT_EQ(s[1], "INSERT INTO T VALUES ('x;y''z')");
    EXPECT_EQ(s[2], "CREATE PROCEDURE P AS BEGIN EXIT; END");
    EXPECT_EQ(s[3], "COMMIT");
}

}  // namespace

namespace {

TEST_F(FirebirdDb, ConnectorAttachesOnFirstUseAndAgainAfterADetach)
{
    // Taken before detach; the connector hands these to the lazy Database.
    const fb::ConnectParams params = db.params();
    db.detach();
    // A default-constructed Database is not attached. With setConnector it attaches when first
    // needed, asking the callback for its parameters.
    fb::Database lazy;
    int calls = 0;
    lazy.setConnector([&] {
        ++calls;
        return params;
    });
    EXPECT_FALSE(lazy.isAttached());
    EXPECT_EQ(calls, 0);
    {
        fb::Transaction tr = lazy.startTransaction();
        // The fixture's tables are there and empty, since the lazy Database attached to the same
        // file.
        EXPECT_EQ(tr.queryValue("SELECT COUNT(*) FROM PAI").toInt(), 0);
    }
    EXPECT_EQ(calls, 1);
    lazy.startTransaction().commit();
    EXPECT_EQ(calls, 1);  // attached: the connector is not asked again
    lazy.detach();
    // After detach the next transaction attaches again, asking the connector a second time.
    lazy.startTransaction().commit();
    EXPECT_EQ(calls, 2);

    fb::Database plain;
    // With neither an attachment nor a connector, starting a transaction throws fb::Error.
    EXPECT_THROW(plain.startTransaction(), fb::Error);
}

}  // namespace
