// What the main window shows and starts, without the window: version, caption, month names,
// the text editor's setting and the duplicate-record repair program.
#include "base/Configuracao.h"
#include "app/EditorTexto.h"
#include "base/Globais.h"
#include "app/Principal.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

TEST(PrincipalVersao, FourNumbersWithoutPadding)
{
    // Missing parts are filled with zeros up to four, parts beyond the fourth are dropped, and an
    // empty text gives 0.0.0.0.
    const std::pair<const char*, const char*> casos[] = {
        {"8.21.14.17", "8.21.14.17"}, {"0.1.0", "0.1.0.0"}, {"3", "3.0.0.0"}, {"1.2.3.4.5", "1.2.3.4"}, {"", "0.0.0.0"}};
    for (const auto& [versao, esperada] : casos) EXPECT_EQ(app::VersaoQuatroNumeros(versao), esperada) << versao;
    // The executable's version is the build's version macro in the same four-number form.
    EXPECT_EQ(app::VersaoExecutavel(), app::VersaoQuatroNumeros(MIROV_VERSION));
}

// Creates an empty file, then reopens it read-write so that its modification time can be set.
void criaArquivo(const QString& caminho, const QDateTime& quando)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
}

TEST(PrincipalTitulo, PlainUnlessTheUpdaterKeepsTheFolder)
{
    QTemporaryDir pasta;
    // With no executable in the folder the caption is the plain court name.
    EXPECT_EQ(app::TituloPrincipal(pasta.path()), "Tribunal de Contas do Estado de Pernambuco");

    // An executable in the folder adds its modification time, day/month/year with seconds, and the
    // executable's version to the caption.
    criaArquivo(pasta.filePath("mirov2014.exe"), QDateTime(QDate(2016, 2, 1), QTime(8, 0, 0)));
    EXPECT_EQ(app::TituloPrincipal(pasta.path()),
              "QORN 8.0 - MODULO MIROV - Atualizado dia 01/02/2016 08:00:00   Versão : " + app::VersaoExecutavel());

    // With both files present the expected caption shows the second file's time.
    criaArquivo(pasta.filePath("mirov2015.exe"), QDateTime(QDate(2016, 3, 15), QTime(17, 42, 9)));
    EXPECT_EQ(app::TituloPrincipal(pasta.path()),
              "QORN 8.0 - MODULO MIROV - Atualizado dia 15/03/2016 17:42:09   Versão : " + app::VersaoExecutavel());
}

TEST(PrincipalGlobais, MonthNamesFromOneToTwelve)
{
    // PreencheMeses fills both tables, indexed 1 to 12, and March is the only name that differs
    // without its accent.
    PreencheMeses();
    EXPECT_EQ(Meses[1], "Janeiro");
    EXPECT_EQ(Meses[3], "Março");
    EXPECT_EQ(Meses[12], "Dezembro");
    EXPECT_EQ(MesesSemAcento[3], "Marco");
    for (int m = 1; m <= 12; ++m)
        if (m != 3) EXPECT_EQ(MesesSemAcento[m], Meses[m]) << m;
    // Index 0 and index 13 both throw std::out_of_range, so both tables are range-checked at each
    // end.
    EXPECT_THROW((void)Meses[0], std::out_of_range);
    EXPECT_THROW((void)MesesSemAcento[13], std::out_of_range);
}

TEST(PrincipalGlobais, ShortDateFormatIsDayMonthYear)
{
    // After DefineFormatoData the default locale's short format pads day and month to two digits
    // and reads dates back in the same order, leap day included.
    DefineFormatoData();
    EXPECT_EQ(QLocale().toString(QDate(2016, 3, 5), QLocale::ShortFormat), "05/03/2016");
    EXPECT_EQ(QLocale().toDate("29/02/2016", QLocale::ShortFormat), QDate(2016, 2, 29));
}

// The settings below live in the installation's files.
class PrincipalInstalacao : public ::testing::Test {
protected:
    // Points the settings at this installation's ini file for each test and clears the path
    // afterwards, so later tests do not keep it.
    void SetUp() override { DefineLocalINI(inst.iniPath()); }
    void TearDown() override { DefineLocalINI(QString()); }

    TestInstall inst;
    msg::RecordingSink caixas;
};

TEST_F(PrincipalInstalacao, TextEditorIsKeptInQornIni)
{
    IniFile::write(inst.iniPath(), "MIROV_2014", "BLOCO_NOTAS", "/usr/bin/mousepad");
    EXPECT_EQ(app::EditorTexto(), "/usr/bin/mousepad");
    app::GravaEditorTexto("/opt/editor com espaço/bin/editor");
    EXPECT_EQ(IniFile(inst.iniPath()).value("MIROV_2014", "BLOCO_NOTAS"), "/opt/editor com espaço/bin/editor");
    // Writing the editor keeps the file's other keys, such as the year.
    EXPECT_EQ(IniFile(inst.iniPath()).value("QORN", "Ano"), "2016");
    // An empty editor keeps the key present with an empty value.
    app::GravaEditorTexto(QString());
    EXPECT_TRUE(IniFile(inst.iniPath()).contains("MIROV_2014", "BLOCO_NOTAS"));
    EXPECT_EQ(app::EditorTexto(), "");
}

TEST_F(PrincipalInstalacao, MissingRepairProgramSaysWhereToGetIt)
{
    QTemporaryDir programa;
    // With no settings naming a program and an empty folder, the message names the default program
    // and its download address, and gives the folder with a trailing slash as the place to save
    // it.
    app::AcertaCadastrosDuplicados(programa.path());
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, "Atenção");
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);
    EXPECT_EQ(caixas.shown[0].text,
              QString("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\rArquivo: \"%1\"\r\r"
                      "Faça um Donwload do Arquivo em: \"%2\"!\r\rSalve em: %3/")
                  .arg(QString::fromUtf16(app::kProgramaDuplicadosPadrao),
                       QString::fromUtf16(app::kEnderecoDuplicadosPadrao) + QString::fromUtf16(app::kProgramaDuplicadosPadrao),
                       programa.path()));
}

TEST_F(PrincipalInstalacao, RepairProgramNamedInTheSettingsIsStarted)
{
    // The parameters file lives in the folder RetornaCaminho returns for D, and its two keys
    // replace the default program name and address.
    const QString parametros = RetornaCaminho("D") + "MIROVPARAM.ini";
    IniFile::write(parametros, "MIROV_2014", "ACERTA_DUPLICADOS", "acerta.sh");
    IniFile::write(parametros, "MIROV_2014", "ACERTA_DUPLICADOS_URL", "https://exemplo.invalid/acerta.sh");
    QTemporaryDir programa;
    app::AcertaCadastrosDuplicados(programa.path());
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_TRUE(caixas.shown[0].text.contains("Arquivo: \"acerta.sh\"")) << caixas.shown[0].text.toStdString();
    EXPECT_TRUE(caixas.shown[0].text.contains("\"https://exemplo.invalid/acerta.sh\"!")) << caixas.shown[0].text.toStdString();

    // Once the file is there it runs, and nothing is shown.
    const QString script = programa.filePath("acerta.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script marks its own run by creating a file next to it, because the test polls for the
    // result instead of waiting for the process.
    f.write("#!/bin/sh\ntouch \"$0.executado\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    app::AcertaCadastrosDuplicados(programa.path());
    EXPECT_EQ(caixas.shown.size(), 1);
    // Polls for up to ten seconds for the marker file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(script + ".executado"), 10000);
}

TEST_F(PrincipalInstalacao, AnyFailureEndsInTheRepairProgramsMessage)
{
    QTemporaryDir programa;
    QFile f(programa.filePath(QString::fromUtf16(app::kProgramaDuplicadosPadrao)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // there, but it cannot run
    f.close();
    // Without execute permission the start fails, and the message is the generic problem text, not
    // the missing-file one.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    app::AcertaCadastrosDuplicados(programa.path());
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text,
              "Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r               Favor Verificar !!!               ");
}

}  // namespace
