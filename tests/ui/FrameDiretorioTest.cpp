// The folder chooser: the chosen folder ends with "/", the messages, and "Nova Pasta".
#include "base/EscolhaDiretorio.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmOpenDiretorio.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace app::ui;

namespace {

// The separator is added only when it is missing, so "/" and "C:\\" stay as they are, and an empty
// path stays empty.
TEST(FrameDiretorio, StatusTextEndsWithOneSeparator)
{
    const std::pair<const char*, const char*> casos[] = {
        {"/home/contador", "/home/contador/"},
        {"/home/contador/", "/home/contador/"},
        {"/", "/"},                 // the root stays the root
        {"C:\\", "C:\\"},          // a folder that already ends with a separator
        {"", ""},                   // nothing chosen
    };
    for (const auto& [caminho, esperado] : casos) EXPECT_EQ(app::diretorio::comSeparador(QString::fromUtf8(caminho)), QString::fromUtf8(esperado)) << caminho;
}

class FrameDiretorioJanela : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    // Resolved with canonicalPath, so it can be compared with the folder the window returns.
    QString raiz() const { return QDir(tmp.path()).canonicalPath(); }
    // Lists the entries without "." and "..". An empty list means nothing was created.
    QStringList conteudo() const { return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir tmp;
    // Records boxes and text prompts. textAnswers answers the prompts in order; with none left,
    // the prompt counts as cancelled.
    msg::RecordingSink mensagens;
    frame_teste::Vigia vigia;
};

// With nothing chosen, "Selecionar" warns, leaves the result at None and keeps the window open.
TEST_F(FrameDiretorioJanela, SelecionarWithoutAFolderSaysSoAndStays)
{
    TfrmOpenDiretorio w;
    EXPECT_EQ(w.textoStatus(), QString());
    w.btnSelecionar->click();
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].text, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
    EXPECT_EQ(mensagens.shown[0].title, QStringLiteral("TCE-PE"));
    EXPECT_EQ(w.modalResult(), ModalResult::None) << "the window stays open";
    EXPECT_TRUE(w.DiretorioSelecionado.isEmpty());
}

TEST_F(FrameDiretorioJanela, ChosenFolderEndsWithSlash)
{
    QDir(raiz()).mkdir(QStringLiteral("ARQUIVOS TCE"));
    TfrmOpenDiretorio w;
    frame_teste::quandoVisivel(&w, [&] {
        ASSERT_TRUE(w.selecionaPasta(raiz() + QStringLiteral("/ARQUIVOS TCE")));
        w.btnSelecionar->click();
    });
    // The chosen folder comes back with the trailing "/", and no message is shown.
    EXPECT_EQ(ExibeFundo(&w), ModalResult::Ok);
    EXPECT_EQ(w.DiretorioSelecionado, raiz() + QStringLiteral("/ARQUIVOS TCE/"));
    EXPECT_TRUE(mensagens.shown.isEmpty());

    // At the root the separator is not doubled: "/" stays "/".
    TfrmOpenDiretorio naRaiz;
    ASSERT_TRUE(naRaiz.selecionaPasta(QStringLiteral("/")));
    EXPECT_EQ(naRaiz.textoStatus(), QStringLiteral("/"));
    naRaiz.btnSelecionar->click();
    EXPECT_EQ(naRaiz.DiretorioSelecionado, QStringLiteral("/"));
}

TEST_F(FrameDiretorioJanela, SairGivesNoFolder)
{
    TfrmOpenDiretorio w;
    frame_teste::quandoVisivel(&w, [&] {
        w.selecionaPasta(raiz());
        w.btnSair->click();
    });
    // "Sair" gives Cancel and no folder, even with one chosen.
    EXPECT_EQ(ExibeFundo(&w), ModalResult::Cancel);
    EXPECT_TRUE(w.DiretorioSelecionado.isEmpty());
}

TEST_F(FrameDiretorioJanela, NovaPasta)
{
    TfrmOpenDiretorio w;
    ASSERT_TRUE(w.selecionaPasta(raiz()));

    // Cancelling the name creates nothing.
    w.btnNovaPasta->click();
    ASSERT_EQ(mensagens.textAsked.size(), 1);
    EXPECT_EQ(mensagens.textAsked[0].title, QStringLiteral("Nova Pasta"));
    EXPECT_EQ(mensagens.textAsked[0].prompt, QStringLiteral("Digite o Nome:"));
    EXPECT_EQ(mensagens.textAsked[0].defaultText, QStringLiteral("Nova Pasta"));
    EXPECT_TRUE(conteudo().isEmpty());
    EXPECT_TRUE(mensagens.shown.isEmpty());

    // A name creates the folder, missing parents too, inside the chosen one.
    mensagens.textAnswers = {QStringLiteral("Nova Pasta"), QStringLiteral("2016/Junho")};
    w.btnNovaPasta->click();
    w.btnNovaPasta->click();
    EXPECT_TRUE(QFileInfo(raiz() + QStringLiteral("/Nova Pasta")).isDir());
    EXPECT_TRUE(QFileInfo(raiz() + QStringLiteral("/2016/Junho")).isDir());
    EXPECT_TRUE(mensagens.shown.isEmpty());

    // The same name again.
    mensagens.textAnswers = {QStringLiteral("Nova Pasta")};
    // A name that already exists warns instead of creating.
    w.btnNovaPasta->click();
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].text, QStringLiteral("Diretório Já Existe!"));
}

TEST_F(FrameDiretorioJanela, NovaPastaNeedsAChosenFolder)
{
    const QString antes = QDir::currentPath();
    // The working folder becomes the temp folder, so anything created relative to it shows in
    // conteudo(). It is restored before the ASSERTs, which may return early.
    QDir::setCurrent(raiz());
    TfrmOpenDiretorio w;
    mensagens.textAnswers = {QStringLiteral("Solta")};
    w.btnNovaPasta->click();
    QDir::setCurrent(antes);
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].text, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
    EXPECT_TRUE(mensagens.textAsked.isEmpty());
    EXPECT_TRUE(conteudo().isEmpty()) << "nothing is created where the program runs";
}

TEST_F(FrameDiretorioJanela, DeletarPastaRemovesOnlyAnEmptyFolder)
{
    QDir(raiz()).mkdir(QStringLiteral("vazia"));
    QDir(raiz()).mkdir(QStringLiteral("cheia"));
    QFile f(raiz() + QStringLiteral("/cheia/ARQUIVO.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    TfrmOpenDiretorio w;
    ASSERT_TRUE(w.selecionaPasta(raiz() + QStringLiteral("/cheia")));
    // A folder with a file stays, without a message. The empty one is removed.
    w.btnDeletarPasta->click();
    EXPECT_TRUE(QFile::exists(raiz() + QStringLiteral("/cheia/ARQUIVO.TXT")));
    ASSERT_TRUE(w.selecionaPasta(raiz() + QStringLiteral("/vazia")));
    w.btnDeletarPasta->click();
    EXPECT_FALSE(QFileInfo::exists(raiz() + QStringLiteral("/vazia")));
    EXPECT_TRUE(mensagens.shown.isEmpty());

    // With nothing chosen, delete gives the same warning as "Selecionar".
    TfrmOpenDiretorio semPasta;
    semPasta.btnDeletarPasta->click();
    ASSERT_EQ(mensagens.shown.size(), 1);
    EXPECT_EQ(mensagens.shown[0].text, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
}

}  // namespace
