// The data module on a real installation: connections by QORN.INI, the client row, the
// engine, the register datasets, and the start that cannot find its database.
#include "base/Configuracao.h"
#include "errors/Erros.h"
#include "base/Tdm.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Checks the data module on a real installation built by TestInstall: before each test the fixture
// points the INI location at that installation, and clears it afterwards. Any message box the
// module raises is read back from the recording sink's shown list. Each test builds its own Tdm,
// which attaches the main connection from the INI settings, loads the client row and the engine,
// and sets the global dm to itself. The tests then reach the previous-year connection,
// reconnection and the register datasets through that object, or remove a database file first to
// see how construction fails.
class TdmDb : public ::testing::Test {
protected:
    void SetUp() override { DefineLocalINI(inst.iniPath()); }
    void TearDown() override { DefineLocalINI(QString()); }

    TestInstall inst;
    msg::RecordingSink boxes;
};

TEST_F(TdmDb, StartsOnTheInstallationAndKeepsOnlyTheMainConnectionOpen)
{
    Tdm data;
    // Building the module is enough to set the global dm to it; the missing-database test checks
    // that dm stays null when construction throws.
    EXPECT_EQ(dm, &data);
    EXPECT_TRUE(data.Conexao.isAttached());
    // The year folder and the file name both follow the installation year, so year 2016 gives a
    // path ending in ARQ2016/QORN2016.FDB.
    EXPECT_TRUE(data.Conexao.params().database.endsWith("ARQ2016/QORN2016.FDB")) << data.Conexao.params().database.toStdString();
    EXPECT_EQ(data.qrCliente.value("MEXER").toString(), "2016");
    // The global Exercicio and the client row's MEXER column both hold the installation year after
    // construction.
    EXPECT_EQ(Exercicio, "2016");
    ASSERT_TRUE(data.PCASP_OBJ);
    EXPECT_EQ(data.PCASP_OBJ->GetUF_PLANO(), "PE");
    // The reference database is reached around each question of the engine only.
    EXPECT_FALSE(data.ConexaoPCASP.isAttached());
    EXPECT_FALSE(data.ConexaoAnt.isAttached());
    EXPECT_TRUE(boxes.shown.isEmpty());
    // TestInstall's year database is expected to hold exactly three TABEMPRESA rows, which the
    // one-value query returns as a count.
    EXPECT_EQ(data.consultaValor("SELECT COUNT(*) FROM TABEMPRESA").toInt(), 3);
}

TEST_F(TdmDb, MissingYearDatabaseShowsOneMessageAndEndsTheProgram)
{
    // Removing the year database before construction makes the constructor show exactly one error
    // box and throw FimDoPrograma.
    ASSERT_TRUE(QFile::remove(inst.layout().yearDb()));
    EXPECT_THROW(Tdm data, app::FimDoPrograma);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, "Erro na Base de Dados");
    // Which file, and why.
    EXPECT_EQ(boxes.shown[0].text, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\rArquivo: "
                                       + inst.yearParams().database + "\rO arquivo não existe.");
    EXPECT_EQ(boxes.shown[0].icon, msg::Icon::Error);
    EXPECT_EQ(dm, nullptr);
}

TEST_F(TdmDb, ReconnectionReadsQornIniAgain)
{
    Tdm data;
    // reconecta reads the INI again, so after Ano is changed to 2015 the main connection moves to
    // ARQ2015/QORN2015.FDB.
    IniFile::write(inst.iniPath(), "QORN", "Ano", "2015");
    data.reconecta();
    EXPECT_TRUE(data.Conexao.params().database.endsWith("ARQ2015/QORN2015.FDB")) << data.Conexao.params().database.toStdString();
}

TEST_F(TdmDb, PreviousYearConnectsOnlyWhenAskedAndWarnsWhenItIsMissing)
{
    Tdm data;
    // Opening cdsAuxAnt is what attaches the previous-year connection, since the constructor
    // leaves ConexaoAnt detached.
    data.cdsAuxAnt.setCommandText("SELECT COUNT(*) AS N FROM TABEMPRESA");
    data.cdsAuxAnt.open();
    EXPECT_TRUE(data.ConexaoAnt.params().database.endsWith("ARQ2015/QORN2015.FDB"));
    data.cdsAuxAnt.close();
    // Detaching makes the next open attach again, so it meets the removed file: one warning box,
    // then fb::Error rather than FimDoPrograma.
    data.ConexaoAnt.detach();
    EXPECT_TRUE(boxes.shown.isEmpty());

    ASSERT_TRUE(QFile::remove(inst.layout().previousYearDb()));
    EXPECT_THROW(data.cdsAuxAnt.open(), fb::Error);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].title, QString::fromUtf8("Atençao"));
    EXPECT_EQ(boxes.shown[0].icon, msg::Icon::Warning);
    EXPECT_EQ(boxes.shown[0].text, "Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão incompletos "
                                   "sem essas informações!\r\rArquivo: "
                                       + inst.previousYearParams().database + "\rO arquivo não existe.");
}

TEST_F(TdmDb, RegisterDatasetInsertsWithKeyZeroAndGetsTheDatabasesKey)
{
    Tdm data;
    data.cdsAGENTE.open();
    // append puts 0 in the key CODIGO; the database assigns the real key when applyUpdates writes
    // the row, and the dataset then holds that key.
    ASSERT_TRUE(data.cdsAGENTE.append());
    EXPECT_EQ(data.cdsAGENTE.value("CODIGO").toInt(), 0);
    // An apostrophe and accented letters in the name check that the value reaches the database
    // unchanged.
    data.cdsAGENTE.setValue("NOME", QString::fromUtf8("JOSÉ D'ÁVILA"));
    data.cdsAGENTE.setValue("CPF", "12345678909");
    data.cdsAGENTE.post();
    ASSERT_EQ(data.cdsAGENTE.applyUpdates(), 0);
    const int codigo = data.cdsAGENTE.value("CODIGO").toInt();
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(data.consultaValor("SELECT NOME FROM QUELT_AGENTEPOLITICO WHERE CODIGO = ?", {codigo}).toString(),
              QString::fromUtf8("JOSÉ D'ÁVILA"));
}

TEST_F(TdmDb, OfficerDatasetShowsTheUnitNameByItsFullCode)
{
    // Both units share PODER and ORGAO and differ only in UNIDADE, so only a match on the full
    // CODLO code 0200101 yields SECRETARIA DE SAÚDE rather than OUTRA. The officer row takes its
    // agent from MAX(CODIGO), which is the agent inserted just before it.
    inst.execYear(R"(
        INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '01', '0200101', 'SECRETARIA DE SAÚDE');
        INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '001', '02', '0200102', 'OUTRA');
        INSERT INTO QUELT_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (0, '11144477735', 'ORDENADORA');
        INSERT INTO QUELT_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI)
          SELECT 0, MAX(CODIGO), '0200101', DATE '2016-01-02' FROM QUELT_AGENTEPOLITICO;
    )");
    Tdm data;
    const int codigo = data.consultaValor("SELECT MAX(CODIGO) FROM QUELT_ORDENADOR").toInt();
    // cdsORDENADOR is filtered by its CODIGO parameter, which has to be set before open.
    data.cdsORDENADOR.setParam("CODIGO", codigo);
    data.cdsORDENADOR.open();
    ASSERT_EQ(data.cdsORDENADOR.recordCount(), 1);
    EXPECT_EQ(data.cdsORDENADOR.value("NOME").toString(), "ORDENADORA");
    EXPECT_EQ(data.cdsORDENADOR.value("NOME_UNIDADE").toString(), QString::fromUtf8("SECRETARIA DE SAÚDE"));
}

}  // namespace
