// Where QORN.INI is found: the program's folder, or each user's copy under terminal services.
#include "base/Configuracao.h"
#include "tests/config/ConfigFixture.h"

#include <QFileInfo>

namespace {

// Runs LocalizaINI against an INI written into the fixture's program folder, with APPDATA,
// XDG_CONFIG_HOME and HOME pointed into the temporary root. The function returns the program's own
// folder unless the file's TERMINAL_SERVICES value, once trimmed, is exactly S. In that case the
// file is copied once into a per-user folder under the first of those variables that is set, and
// that folder is returned. errorOf turns an ErroConfiguracao into its message, so tests can check
// what a failed lookup reports. The plain tests at the end cover reading environment variables and
// starting programs.
class LocalizaIni : public ConfigFixture {
protected:
    // The per-user folder under APPDATA, with the trailing separator that LocalizaINI returns.
    QString userDir() const { return root() + QStringLiteral("/appdata/Morvane/QORN_8/"); }
    QString errorOf()
    {
        try {
            LocalizaINI("QORN.INI");
        } catch (const app::ErroConfiguracao& e) {
            return e.mensagem();
        }
        // An empty string means LocalizaINI returned without throwing.
        return {};
    }
};

TEST_F(LocalizaIni, TheProgramsFolderWithoutTerminalServices)
{
    for (const char* ts : {"TERMINAL_SERVICES=N", ";none", "TERMINAL_SERVICES=s", "TERMINAL_SERVICES=SIM"}) {
        SCOPED_TRACE(ts);
        writeIni({"[QORN]", "Ano=2016", ts});
        EXPECT_EQ(LocalizaINI("QORN.INI"), exeDir());
    }
    // Without terminal services, no per-user folder is created at all.
    EXPECT_FALSE(QFileInfo::exists(root() + "/appdata"));
}

TEST_F(LocalizaIni, PerUserCopyIsMadeOnceAndKeptWhenTheProgramsCopyChanges)
{
    writeIni({"[QORN]", "Ano=2016", "Caminho_Base_Dados=/dados/QORN_8/", "TERMINAL_SERVICES= S "});
    const QByteArray original = readBytes(iniPath());

    EXPECT_EQ(LocalizaINI("QORN.INI"), userDir());
    EXPECT_EQ(readBytes(userDir() + "QORN.INI"), original);
    EXPECT_EQ(QDir(userDir()).entryList(QDir::Files), QStringList({"QORN.INI"}));  // no temporary file left

    // A newer file beside the program does not replace the user's copy.
    writeIni({"[QORN]", "Ano=2015", "Caminho_Base_Dados=/outro/QORN_8/", "TERMINAL_SERVICES=S"});
    // Because the user's copy already exists, the newer program file is ignored, and paths still
    // come from the first copy's year and base path.
    EXPECT_EQ(LocalizaINI("QORN.INI"), userDir());
    EXPECT_EQ(readBytes(userDir() + "QORN.INI"), original);
    EXPECT_EQ(RetornaCaminho("B"), "/dados/QORN_8/ARQ2016/");
    EXPECT_EQ(LeQornIni().arquivo, userDir() + "QORN.INI");
}

TEST_F(LocalizaIni, PerUserFolderWithoutAppdata)
{
    writeIni({"[QORN]", "Ano=2016", "TERMINAL_SERVICES=S"});
    // Without APPDATA the copy goes under XDG_CONFIG_HOME; without that as well, it goes under
    // HOME's .config folder.
    appdata.set(std::nullopt);
    EXPECT_EQ(LocalizaINI("QORN.INI"), root() + "/xdg/Morvane/QORN_8/");
    xdg.set(std::nullopt);
    EnvVar home("HOME", root() + "/casa");
    EXPECT_EQ(LocalizaINI("QORN.INI"), root() + "/casa/.config/Morvane/QORN_8/");
    EXPECT_EQ(readBytes(root() + "/casa/.config/Morvane/QORN_8/QORN.INI"), readBytes(iniPath()));
}

TEST_F(LocalizaIni, AUserFolderThatCannotBeMadeFallsBackToTheProgramsCopy)
{
    writeIni({"[QORN]", "Ano=2016", "TERMINAL_SERVICES=S"});
    // A regular file named appdata blocks creating the user folder, and the lookup falls back to
    // the program's copy instead of failing.
    writeFile(root() + "/appdata", {"não é uma pasta"});
    EXPECT_EQ(LocalizaINI("QORN.INI"), exeDir());
}

TEST_F(LocalizaIni, MissingFileIsAClearError)
{
    const QString m = errorOf();
    EXPECT_TRUE(m.contains("QORN.INI") && m.contains("não foi encontrado") && m.contains(iniPath())) << m.toStdString();
}

TEST_F(LocalizaIni, WithoutAnExplicitFileAnExistingUserCopyIsUsed)
{
    // The test program's folder has no QORN.INI.
    DefineLocalINI(QString());
    // With no explicit location, the error names the per-user copy that was looked for.
    const QString m = errorOf();
    EXPECT_TRUE(m.contains("não foi encontrado") && m.contains(userDir() + "QORN.INI"))
        << m.toStdString();

    ASSERT_TRUE(QDir().mkpath(userDir()));
    writeFile(userDir() + "QORN.INI", {"[QORN]", "Ano=2016"});
    EXPECT_EQ(LocalizaINI("QORN.INI"), userDir());
}

TEST_F(LocalizaIni, AnExplicitFileOrFolder)
{
    writeIni({"[QORN]", "Ano=2016"});
    DefineLocalINI(iniPath());
    EXPECT_EQ(LocalizaINI("QORN.INI"), exeDir());
    DefineLocalINI(root() + "/programa");
    EXPECT_EQ(LocalizaINI("QORN.INI"), exeDir());
    // A path spelt qorn.ini is refused with ErroConfiguracao, even though QORN.INI exists in that
    // folder.
    EXPECT_THROW(DefineLocalINI(root() + "/programa/qorn.ini"), app::ErroConfiguracao);
}

TEST(LeVariavelAmbiente, SetAndUnset)
{
    EnvVar v("MIROV_TESTE_VARIAVEL", QStringLiteral("C:\\QORN_8\\ ç"));
    EXPECT_EQ(LeVariavelAmbiente("MIROV_TESTE_VARIAVEL"), QStringLiteral("C:\\QORN_8\\ ç"));
    v.set(std::nullopt);
    EXPECT_EQ(LeVariavelAmbiente("MIROV_TESTE_VARIAVEL"), QString());
}

TEST(ExecutaPrograma, AnswersWhetherTheProgramStarted)
{
    EXPECT_TRUE(ExecutaPrograma("/bin/true", {"um argumento com espaços"}));
    // A program that cannot be started yields false rather than an exception.
    EXPECT_FALSE(ExecutaPrograma("/nao/existe/editor de texto", {"arquivo.txt"}));
}

}  // namespace
