// The windowed program's start on an installation, and on one without its database.
#include "base/Configuracao.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "app/ui/Inicializacao.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

namespace {

TEST(InicializacaoDb, StartsConnectedWithTheMainWindowShown)
{
    TestInstall inst;
    msg::RecordingSink boxes;
    // An extra argument follows the --ini pair; the start must still succeed and raise no message
    // box.
    auto p = app::ui::IniciaPrograma({"mirov", "--ini", inst.iniPath(), "ARGUMENTO"});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->dados->Conexao.isAttached());
    ASSERT_TRUE(p->principal);
    EXPECT_TRUE(p->principal->isVisible());
    EXPECT_EQ(QApplication::applicationName(), "TCE-PE");
    // The sink records every message box shown while it lives, so an empty list means the start
    // raised none.
    EXPECT_TRUE(boxes.shown.isEmpty());
    // The program is destroyed first, and only then is the INI path cleared, so later tests do not
    // inherit it.
    p.reset();
    DefineLocalINI(QString());
}

TEST(InicializacaoDb, WithoutTheYearDatabaseShowsOneMessageAndDoesNotStart)
{
    TestInstall inst;
    // The assertion makes sure the year database existed and was removed; otherwise the failure
    // below would prove nothing.
    ASSERT_TRUE(QFile::remove(inst.layout().yearDb()));
    msg::RecordingSink boxes;
    auto p = app::ui::IniciaPrograma({"mirov", "--ini", inst.iniPath()});
    EXPECT_FALSE(p);
    ASSERT_EQ(boxes.shown.size(), 1);
    // The parts of the message are joined with carriage returns: the text, the database path from
    // the year's parameters, then the reason.
    EXPECT_EQ(boxes.shown[0].text, "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\rArquivo: "
                                       + inst.yearParams().database + "\rO arquivo não existe.");
    DefineLocalINI(QString());
}

// A QORN.INI without the folder of the databases is refused before any database is opened,
// naming the key and the file: the program does not start.
TEST(InicializacaoDb, WithoutTheDatabaseFolderInQornIniSaysWhichKeyAndDoesNotStart)
{
    TestInstall inst;
    // Both Servidor and Caminho_Base_Dados are written empty into the installation's QORN.INI
    // before the start.
    IniFile::write(inst.iniPath(), "QORN", "Servidor", "");
    IniFile::write(inst.iniPath(), "QORN", "Caminho_Base_Dados", "");
    msg::RecordingSink boxes;
    auto p = app::ui::IniciaPrograma({"mirov", "--ini", inst.iniPath()});
    EXPECT_FALSE(p);
    ASSERT_EQ(boxes.shown.size(), 1);
    // On failure, the streamed text prints the message that was actually shown.
    EXPECT_TRUE(boxes.shown[0].text.contains("falta a chave Caminho_Base_Dados da seção [QORN]")) << boxes.shown[0].text.toStdString();
    EXPECT_TRUE(boxes.shown[0].text.contains(inst.iniPath())) << boxes.shown[0].text.toStdString();
    DefineLocalINI(QString());
}

TEST(InicializacaoDb, WithoutQornIniSaysWhereItLooked)
{
    // No installation is made here: the given path does not exist, and the message must still name
    // QORN.INI.
    msg::RecordingSink boxes;
    auto p = app::ui::IniciaPrograma({"mirov", "--ini", "/nao/existe/QORN.INI"});
    EXPECT_FALSE(p);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains("QORN.INI")) << boxes.shown[0].text.toStdString();
    DefineLocalINI(QString());
}

}  // namespace
