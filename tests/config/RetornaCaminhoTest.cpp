// Folder resolution: every code of the network and local tables, read from QORN.INI files
// written with the key spellings other programs use.
#include "base/Configuracao.h"
#include "tests/config/ConfigFixture.h"

#include <QFileInfo>

namespace {

// Resolves folder codes through RetornaCaminho against INI files written by the fixture, with key
// names spelt in varying case. check writes one INI, then compares the path returned for each Case
// after expanding {T} to the temporary root. It reports an app::Erro as a failure for that code
// alone, and when created is set it asserts the call made that folder on this computer. errorOf
// returns the ErroConfiguracao message for codes expected to fail. In network mode, server codes
// carry the server name and a colon and local codes are built from Diretorio_Servidor; in local
// mode, every code is built from Caminho_Base_Dados.
struct Case {
    const char* code;
    const char* expected;  // "{T}" is the temporary folder
    const char* created = nullptr;  // the folder of this computer that must exist afterwards
};

// The fixture shares its name with the free function, so calls inside it must use ::RetornaCaminho
// to reach the function.
class RetornaCaminho : public ConfigFixture {
protected:
    void check(const QStringList& ini, std::initializer_list<Case> cases)
    {
        writeIni(ini);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            try {
                EXPECT_EQ(::RetornaCaminho(QString::fromLatin1(c.code)), expand(QString::fromLatin1(c.expected)));
            } catch (const app::Erro& e) {
                // An error fails only this code's check, and the loop goes on to the remaining
                // codes.
                ADD_FAILURE() << e.mensagem().toStdString();
            }
            if (c.created) {
                EXPECT_TRUE(QFileInfo(expand(QString::fromLatin1(c.created))).isDir());
            }
        }
    }
    // The message of the ErroConfiguracao a code raises, empty when none.
    QString errorOf(const QString& code)
    {
        try {
            ::RetornaCaminho(code);
        } catch (const app::ErroConfiguracao& e) {
            return e.mensagem();
        }
        return {};
    }
};

// Ano picks the year folder: BA and BAn step back 1 or n years, BS and BSn step forward, and B2A
// to B4A step back as well, so with Ano 2016 BA2 gives ARQ2014, BS2 gives ARQ2018 and B4A gives
// ARQ2012. Codes are matched without regard to case, and an unknown or empty code gives an empty
// string.
TEST_F(RetornaCaminho, NetworkModeWithALinuxServer)
{
    // Keys spelt in lower case; the year's data folder exists, as in an installation.
    ASSERT_TRUE(QDir().mkpath(root() + "/rede/QORN_8/ARQ2016"));
    // BF joins the photo server, the photo path and FOTOS/QORNFOTOS.FDB; BKF is the same path
    // without the server; DF is the FOTOS folder under Diretorio_Servidor.
    check({"[qorn]", "ano=2016", "servidor=srv", "so_servidor=LINUX", "caminho_base_dados=/dados/QORN_8/",
           "diretorio_servidor={T}/rede/QORN_8/", "servidorfotos=fsrv", "caminho_base_fotos=/fotos/"},
          {
              {"B", "srv:/dados/QORN_8/ARQ2016/"},
              {"BA", "srv:/dados/QORN_8/ARQ2015/"},
              {"BA2", "srv:/dados/QORN_8/ARQ2014/"},
              {"BS", "srv:/dados/QORN_8/ARQ2017/"},
              {"BS2", "srv:/dados/QORN_8/ARQ2018/"},
              {"b2a", "srv:/dados/QORN_8/ARQ2014/"},
              {"B3A", "srv:/dados/QORN_8/ARQ2013/"},
              {"B4A", "srv:/dados/QORN_8/ARQ2012/"},
              {"D", "{T}/rede/QORN_8/ARQ2016/"},
              {"DA", "{T}/rede/QORN_8/ARQ2015/"},
              {"da3", "{T}/rede/QORN_8/ARQ2013/"},
              {"DS", "{T}/rede/QORN_8/ARQ2017/"},
              {"DS2", "{T}/rede/QORN_8/ARQ2018/"},
              {"DF", "{T}/rede/QORN_8/FOTOS/"},
              {"BF", "fsrv:/fotos/FOTOS/QORNFOTOS.FDB"},
              {"BKF", "/fotos/FOTOS/QORNFOTOS.FDB"},
              {"TD", "{T}/rede/QORN_8/TABDEF/", "{T}/rede/QORN_8/TABDEF"},
              {"td", "{T}/rede/QORN_8/TABDEF/"},
              {"TB", "srv:/dados/QORN_8/TABDEF/"},
              {"BK", "/dados/QORN_8/ARQ2016/"},
              {"BKA", "/dados/QORN_8/ARQ2015/"},
              {"BKT", "/dados/QORN_8/ARQ2016/TEMP/"},
              {"BKAD", "{T}/rede/QORN_8/ARQ2016/BCK/", "{T}/rede/QORN_8/ARQ2016/BCK"},
              {"AP", "{T}/rede/QORN_8/"},
              {"TPD", "{T}/rede/QORN_8/ARQ2016/TEMP/", "{T}/rede/QORN_8/ARQ2016/TEMP"},
              {"DE", "{T}/rede/QORN_8/ARQ2016/EXPORTA/", "{T}/rede/QORN_8/ARQ2016/EXPORTA"},
              {"DI", "{T}/rede/QORN_8/ARQ2016/IMPORTA/", "{T}/rede/QORN_8/ARQ2016/IMPORTA"},
              {"RTM", "{T}/rede/QORN_8/RTM/", "{T}/rede/QORN_8/RTM"},
              {"EXE", "{T}/rede/QORN_8/"},
              {"XYZ", ""},
              {"", ""},
          });
}

TEST_F(RetornaCaminho, ServerSideFoldersOfNetworkModeAreMadeOnThisComputer)
{
    // BKAB and TPB name the server's folder and make BKAD's and TPD's here.
    ASSERT_TRUE(QDir().mkpath(root() + "/rede/QORN_8/ARQ2016"));
    check({"[QORN]", "Ano=2016", "Servidor=srv", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/QORN_8/",
           "Diretorio_Servidor={T}/rede/QORN_8/"},
          {
              {"BKAB", "/dados/QORN_8/ARQ2016/BCK/", "{T}/rede/QORN_8/ARQ2016/BCK"},
              {"TPB", "/dados/QORN_8/ARQ2016/TEMP/", "{T}/rede/QORN_8/ARQ2016/TEMP"},
          });
}

TEST_F(RetornaCaminho, WindowsServersKeepTheirBackslashes)
{
    // "linux" is not "LINUX": the server separator stays "\"; this computer's stay "/".
    for (const char* so : {"SO_Servidor=linux", "SO_Servidor=WINDOWS", ";SO_Servidor absent"}) {
        SCOPED_TRACE(so);
        check({"[QORN]", "Ano=2016", "Servidor=srv", so, "Caminho_Base_Dados=D:\\QORN_8\\",
               "Diretorio_Servidor={T}/rede/QORN_8/"},
              {
                  {"B", "srv:D:\\QORN_8\\ARQ2016\\"},
                  {"BA2", "srv:D:\\QORN_8\\ARQ2014\\"},
                  {"TB", "srv:D:\\QORN_8\\TABDEF\\"},
                  {"BKT", "D:\\QORN_8\\ARQ2016\\TEMP\\"},
                  // This computer's separator for the backup folder, as the server is told.
                  {"BKAB", "D:\\QORN_8\\ARQ2016/BCK/", "{T}/rede/QORN_8/ARQ2016/BCK"},
                  {"D", "{T}/rede/QORN_8/ARQ2016/"},
              });
    }
}

TEST_F(RetornaCaminho, ServerWithAPortAndTheirOwnTableDefinitionKeys)
{
    // A server with a port is kept as written before the colon. The TABDEF and FOTOS keys override
    // the server, base path and local folder for TB, TD and the photo codes. Caminho_Base_Fotos
    // here ends in a file name, and once its trailing blank is trimmed it is used whole for BF and
    // BKF instead of gaining FOTOS/QORNFOTOS.FDB.
    check({"[QORN]", "Ano=2016", "Servidor=127.0.0.1/3051", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/qorn_8/base/",
           "Diretorio_Servidor={T}/rede/", "ServidorTABDEF=tabsrv/3052", "Caminho_Base_Dados_TABDEF=/tab/",
           "Diretorio_Servidor_TABDEF={T}/tab/qorn_8/sub/", "ServidorFOTOS=fsrv", "Caminho_Base_Fotos=/fotos/QornFotos.fdb ",
           "Diretorio_Servidor_FOTOS={T}/imagens/"},
          {
              {"B", "127.0.0.1/3051:/dados/qorn_8/base/ARQ2016/"},
              {"TB", "tabsrv/3052:/tab/TABDEF/"},
              // Cut after "QORN_8", written in upper case.
              {"TD", "{T}/tab/QORN_8/TABDEF/", "{T}/tab/QORN_8/TABDEF"},
              {"EXE", "{T}/rede/"},
              {"BF", "fsrv:/fotos/QornFotos.fdb"},
              {"BKF", "/fotos/QornFotos.fdb"},
              {"DF", "{T}/imagens/FOTOS/"},
          });
    // Without Caminho_Base_Dados_TABDEF: the base root, cut after "QORN_8".
    check({"[QORN]", "Ano=2016", "Servidor=srv", "SO_Servidor=LINUX", "Caminho_Base_Dados=/dados/qorn_8/base/",
           "Diretorio_Servidor={T}/rede/"},
          {{"TB", "srv:/dados/QORN_8/TABDEF/"}});
}

TEST_F(RetornaCaminho, LocalMode)
{
    ASSERT_TRUE(QDir().mkpath(root() + "/local/QORN_8/ARQ2016"));
    // An empty SERVIDOR selects local mode: B, D and BK then give the same year folder, and the
    // BKAB/BKAD and TPB/TPD pairs each resolve to one shared folder.
    check({"[QORN]", "ANO=2016", "SERVIDOR=", "CAMINHO_BASE_DADOS={T}/local/QORN_8/"},
          {
              {"B", "{T}/local/QORN_8/ARQ2016/"},
              {"D", "{T}/local/QORN_8/ARQ2016/"},
              {"BK", "{T}/local/QORN_8/ARQ2016/"},
              {"BA", "{T}/local/QORN_8/ARQ2015/"},
              {"da", "{T}/local/QORN_8/ARQ2015/"},
              {"BA2", "{T}/local/QORN_8/ARQ2014/"},
              {"DA3", "{T}/local/QORN_8/ARQ2013/"},
              {"B2A", "{T}/local/QORN_8/ARQ2014/"},
              {"B3A", "{T}/local/QORN_8/ARQ2013/"},
              {"B4A", "{T}/local/QORN_8/ARQ2012/"},
              {"AP", "{T}/local/QORN_8/"},
              {"BKAD", "{T}/local/QORN_8/ARQ2016/BCK/", "{T}/local/QORN_8/ARQ2016/BCK"},
              {"BKAB", "{T}/local/QORN_8/ARQ2016/BCK/"},
              {"TPB", "{T}/local/QORN_8/ARQ2016/TEMP/", "{T}/local/QORN_8/ARQ2016/TEMP"},
              {"TPD", "{T}/local/QORN_8/ARQ2016/TEMP/"},
              {"DE", "{T}/local/QORN_8/ARQ2016/EXPORTA/", "{T}/local/QORN_8/ARQ2016/EXPORTA"},
              {"DI", "{T}/local/QORN_8/ARQ2016/IMPORTA/", "{T}/local/QORN_8/ARQ2016/IMPORTA"},
              {"RTM", "{T}/local/QORN_8/RTM/", "{T}/local/QORN_8/RTM"},
              {"EXE", "{T}/local/QORN_8/"},
              // Everything else is the table-definitions folder, made by nobody here.
              {"TD", "{T}/local/QORN_8/TABDEF/"},
              {"td", "{T}/local/QORN_8/TABDEF/"},
              {"TB", "{T}/local/QORN_8/TABDEF/"},
              {"DS", "{T}/local/QORN_8/TABDEF/"},
              {"BS2", "{T}/local/QORN_8/TABDEF/"},
              {"BF", "{T}/local/QORN_8/TABDEF/"},
              {"BKT", "{T}/local/QORN_8/TABDEF/"},
              {"XYZ", "{T}/local/QORN_8/TABDEF/"},
          });
    // In local mode TD returns its path without creating the folder, unlike network mode.
    EXPECT_FALSE(QFileInfo::exists(root() + "/local/QORN_8/TABDEF"));
}

// Only root-based codes such as EXE and TD are cut after QORN_8; D still appends the year folder
// to the full Caminho_Base_Dados, so {T}/contab gives {T}/contabARQ2016/.
TEST_F(RetornaCaminho, LocalRootsAreCutAfterQorn8)
{
    // As written in QORN.INI, "qorn_8" becomes "QORN_8"...
    check({"[QORN]", "Ano=2016", "Caminho_Base_Dados={T}/minusc/qorn_8/dados/"},
          {
              {"D", "{T}/minusc/qorn_8/dados/ARQ2016/"},
              {"EXE", "{T}/minusc/QORN_8/"},
              {"TD", "{T}/minusc/QORN_8/TABDEF/"},
          });
    // ...unless only the folder as written exists here, where names are case-sensitive.
    ASSERT_TRUE(QDir().mkpath(root() + "/existe/qorn_8"));
    check({"[QORN]", "Ano=2016", "Caminho_Base_Dados={T}/existe/qorn_8/dados/"},
          {
              {"EXE", "{T}/existe/qorn_8/"},
              {"TD", "{T}/existe/qorn_8/TABDEF/"},
          });
    // No "QORN_8": the whole value, with a separator added only when missing.
    check({"[QORN]", "Ano=2016", "Caminho_Base_Dados={T}/contab"}, {{"EXE", "{T}/contab/"}, {"D", "{T}/contabARQ2016/"}});
}

TEST_F(RetornaCaminho, ABadYearOrCodeIsAClearErrorOnlyWhereItIsUsed)
{
    // Each bad Ano (two digits, a letter O in place of a zero, empty, or absent) must fail only
    // the year-based codes, with a message naming the INI file. TD and AP do not use the year and
    // still resolve.
    for (const char* ano : {"Ano=16", "Ano=2O16", "Ano=", ";no year"}) {
        SCOPED_TRACE(ano);
        writeIni({"[QORN]", ano, "Caminho_Base_Dados={T}/local/QORN_8/"});
        for (const char* code : {"B", "DA", "B2A", "BKAD"}) {
            const QString m = errorOf(QString::fromLatin1(code));
            EXPECT_TRUE(m.contains("quatro dígitos") && m.contains(iniPath())) << code << ": " << m.toStdString();
        }
        EXPECT_EQ(::RetornaCaminho("TD"), expand("{T}/local/QORN_8/TABDEF/"));
        EXPECT_EQ(::RetornaCaminho("AP"), expand("{T}/local/QORN_8/"));
    }
    writeIni({"[QORN]", "Ano=2016", "Caminho_Base_Dados={T}/local/QORN_8/"});
    // BA may be followed only by a number of years, so BAX is rejected with this exact message.
    EXPECT_EQ(errorOf("BAX"), QStringLiteral("Código de pasta inválido: \"BAX\" (depois de BA só pode vir um número de anos)."));
    // Failed codes create nothing, not even the local root.
    EXPECT_FALSE(QFileInfo::exists(root() + "/local"));
}

TEST_F(RetornaCaminho, AFolderThatCannotBeMadeIsAnErrorAndTouchesNothing)
{
    // RTM makes only its own folder: its parent must exist.
    writeIni({"[QORN]", "Ano=2016", "Servidor=srv", "Diretorio_Servidor={T}/naoexiste/"});
    EXPECT_EQ(errorOf("RTM"), expand("Não é possível criar o diretório: {T}/naoexiste/RTM/"));
    // TPB fails on this computer's side as well, since its TEMP folder is made under
    // Diretorio_Servidor even though it returns a server path.
    EXPECT_EQ(errorOf("TPB"), expand("Não é possível criar o diretório: {T}/naoexiste/ARQ2016/TEMP/"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/naoexiste"));

    // A file where a folder should be.
    writeFile(root() + "/arquivo", {"conteúdo"});
    const QByteArray before = readBytes(root() + "/arquivo");
    writeIni({"[QORN]", "Ano=2016", "Caminho_Base_Dados={T}/arquivo/"});
    // DE cannot be created under a regular file, and that file's bytes must stay unchanged
    // afterwards.
    EXPECT_EQ(errorOf("DE"), expand("Não é possível criar o diretório: {T}/arquivo/ARQ2016/EXPORTA/"));
    EXPECT_EQ(readBytes(root() + "/arquivo"), before);

    // A folder relative to wherever the program started is never made.
    writeIni({"[QORN]", "Ano=2016", "Servidor=srv"});
    // With no Diretorio_Servidor, the path is just RTM/, and it appears exactly so in the message.
    EXPECT_EQ(errorOf("RTM"), "Não é possível criar o diretório: RTM/");
}

TEST_F(RetornaCaminho, QornIniWithoutItsSection)
{
    writeIni({"; só comentários", "[OUTRA]", "Ano=2016"});
    const QString m = errorOf("B");
    // An INI that holds only other sections is an error naming the file, not a set of empty paths.
    EXPECT_TRUE(m.contains("não tem a seção [QORN]") && m.contains(iniPath())) << m.toStdString();
}

TEST_F(RetornaCaminho, EachCallReadsQornIniAgain)
{
    writeIni({"[QORN]", "Ano=2016", "Caminho_Base_Dados=/a/"});
    // Nothing is cached between calls: both Ano and Caminho_Base_Dados follow the file, giving
    // /a/ARQ2016/ and then /b/ARQ2015/.
    EXPECT_EQ(::RetornaCaminho("B"), "/a/ARQ2016/");
    writeIni({"[QORN]", "Ano=2015", "Caminho_Base_Dados=/b/"});
    EXPECT_EQ(::RetornaCaminho("B"), "/b/ARQ2015/");
}

}  // namespace
