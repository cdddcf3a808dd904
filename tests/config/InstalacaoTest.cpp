// The installation tree of the demo and the tests, found through QORN.INI as the program finds
// it, and the test connection on its databases.
#include "base/Configuracao.h"
#include "app/demo/Installation.h"
#include "tests/config/ConfigFixture.h"
#include "tests/support/TestInstall.h"

namespace {

class Instalacao : public ConfigFixture {};

TEST_F(Instalacao, QornIniOfTheTreeLeadsToItsDatabasesInBothModes)
{
    for (const QString& server : {QString(), QStringLiteral("127.0.0.1/3051")}) {
        SCOPED_TRACE(server.toStdString());
        const InstallationLayout l{root() + (server.isEmpty() ? "/local" : "/rede"), 2016};
        ASSERT_TRUE(QDir().mkpath(l.baseDir()));
        installation::writeQornIni(l, server);
        DefineLocalINI(l.iniPath());

        EXPECT_EQ(RetornaCaminho("B") + "QORN2016.FDB", installation::connectParams(l.yearDb(), server).database);
        EXPECT_EQ(RetornaCaminho("BA") + "QORN2015.FDB", installation::connectParams(l.previousYearDb(), server).database);
        EXPECT_EQ(RetornaCaminho("TB") + "TCE_PCASP.FDB", installation::connectParams(l.pcaspDb(), server).database);
        // Folders of this computer.
        EXPECT_EQ(RetornaCaminho("D"), l.yearDir(2016));
        EXPECT_EQ(RetornaCaminho("DA"), l.yearDir(2015));
        EXPECT_EQ(RetornaCaminho("TD"), l.tabdefDir());
        EXPECT_EQ(RetornaCaminho("RTM"), l.baseDir() + "RTM/");
    }
}

class TestaConexaoDb : public ::testing::Test {
protected:
    void TearDown() override { DefineLocalINI(QString()); }
};

TEST_F(TestaConexaoDb, OpensTheDatabasesOfAnInstallationAndAnswersFalseOtherwise)
{
    TestInstall ti;
    DefineLocalINI(ti.iniPath());
    // Through the server when the tests run against one.
    ASSERT_EQ(RetornaCaminho("B") + "QORN2016.FDB", ti.yearParams().database);
    EXPECT_TRUE(TestaConexao("QORN2016.FDB", "D"));
    EXPECT_TRUE(TestaConexao("QORN2015.FDB", "DA"));
    EXPECT_TRUE(TestaConexao("TCE_PCASP.FDB", "TD"));

    EXPECT_FALSE(TestaConexao("QORN2099.FDB", "D"));
    EXPECT_FALSE(TestaConexao("TCE_PCASP.FDB", "D"));
    // A file that is not a database: QORN.INI itself, beside the year folders.
    EXPECT_FALSE(TestaConexao("QORN.INI", "AP"));

    // Nothing found to read: false, never an exception.
    DefineLocalINI(ti.root());
    EXPECT_NO_THROW(EXPECT_FALSE(TestaConexao("QORN2016.FDB", "D")));
}

}  // namespace
