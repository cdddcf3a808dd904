// A count on an attachment of its own and a thread of its own, against a real Firebird
// database (embedded, or the server of MIROV_TEST_FB_SERVER): its number, a refused
// attachment, and an interruption that cancels the statement and leaves no attachment behind.
// Nothing here waits on a clock: each test waits for a state the database or the count shows.
#include "platform/db/ContagemAoLado.h"
#include "platform/db/SqlScript.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <thread>

namespace {

class ContagemAoLadoDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile(dir.path()).setPermissions(QFileDevice::Permissions(0x7777));
        db = fb::Database::create(installation::connectParams(dir.path() + "/contagem.fdb", testServer()));
        fb::runScript(db, "CREATE TABLE LINHAS (ID INTEGER NOT NULL PRIMARY KEY); COMMIT;");
        fb::Transaction tr = db.startTransaction();
        fb::Statement insere = tr.prepare("INSERT INTO LINHAS VALUES (?)");
        for (int i = 0; i < 1234; ++i) insere.execute({i});
        tr.commit();
    }

    // The attachments to the database other than the test's own (and the engine's).
    int outrasConexoes()
    {
        fb::Transaction tr = db.startTransaction();
        return tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                            "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
            .toInt();
    }

    // Waits until the count has ended by itself.
    static void esperaFim(const fb::ContagemAoLado& c)
    {
        while (!c.valor() && !c.falhou()) std::this_thread::yield();
    }

    QTemporaryDir dir;
    fb::Database db;
};

}  // namespace

TEST_F(ContagemAoLadoDb, CountsOnASecondAttachmentWhileTheFirstHasATransactionOpen)
{
    fb::Transaction aberta = db.startTransaction();
    aberta.execute("INSERT INTO LINHAS VALUES (-1)");  // not committed: the count does not see it
    const std::thread::id aqui = std::this_thread::get_id();
    std::thread::id contouEm;
    fb::ContagemAoLado c([&] { return fb::Database(db.params()); },
                         [&](fb::Transaction& tr) {
                             contouEm = std::this_thread::get_id();
                             return tr.queryValue("SELECT COUNT(*) FROM LINHAS").toInt();
                         });
    esperaFim(c);
    EXPECT_EQ(c.valor(), 1234);
    EXPECT_FALSE(c.falhou());
    EXPECT_NE(contouEm, aqui);
    c.interrompe();
    EXPECT_EQ(c.valor(), 1234) << "a count that arrived stays";
    aberta.rollback();
    EXPECT_EQ(outrasConexoes(), 0);
}

TEST_F(ContagemAoLadoDb, ARefusedAttachmentOrAFailingStatementIsACountThatNeverArrives)
{
    fb::ConnectParams ausente = db.params();
    ausente.database.replace(QStringLiteral("contagem.fdb"), QStringLiteral("nao-existe.fdb"));
    const struct {
        const char* caso;
        std::function<fb::Database()> anexa;
        const char* sql;
    } casos[] = {
        {"attachment refused", [&] { return fb::Database(ausente); }, "SELECT COUNT(*) FROM LINHAS"},
        {"statement's error", [&] { return fb::Database(db.params()); }, "SELECT COUNT(*) FROM NAO_EXISTE"},
    };
    for (const auto& caso : casos) {
        fb::ContagemAoLado c(caso.anexa, [&](fb::Transaction& tr) { return tr.queryValue(QString::fromLatin1(caso.sql)).toInt(); });
        esperaFim(c);
        EXPECT_TRUE(c.falhou()) << caso.caso;
        EXPECT_EQ(c.valor(), std::nullopt) << caso.caso;
        c.interrompe();
        EXPECT_TRUE(c.falhou()) << caso.caso;
        EXPECT_EQ(outrasConexoes(), 0) << caso.caso;
    }
}

TEST_F(ContagemAoLadoDb, AnInterruptionCancelsTheRunningStatementAndLetsGoOfItsAttachment)
{
    // A count that would not end for hours.
    const QString semFim = QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D, RDB$FIELDS E");
    fb::ContagemAoLado c([&] { return fb::Database(db.params()); }, [&](fb::Transaction& tr) { return tr.queryValue(semFim).toInt(); });
    // Until the monitoring tables show it running.
    for (;;) {
        fb::Transaction tr = db.startTransaction();
        if (tr.queryValue(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                                         "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'RDB$FIELDS E'"))
                .toInt()
            > 0)
            break;
    }
    c.interrompe();
    EXPECT_EQ(c.valor(), std::nullopt);
    EXPECT_FALSE(c.falhou()) << "interrupted, not failed";
    EXPECT_EQ(outrasConexoes(), 0);
}
