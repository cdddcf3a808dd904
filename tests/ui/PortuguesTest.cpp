// The program speaks Portuguese also where Qt draws for it: a question's buttons read "Sim"
// and "Não", a save dialog "Salvar", "Cancelar" and "Nome do arquivo", and file dialogs open
// in the user's documents folder, then in the folder last chosen, never in the folder the
// program runs from.
#include "app/ui/Aplicacao.h"
#include "platform/dialogos/ui/DialogoArquivo.h"
#include "platform/messages/Mensagens.h"
#include "platform/messages/ui/MessageBoxSink.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

// Removes the & mnemonic markers so button and label texts compare plain. The parameter is taken
// by value, so the caller's string is untouched.
QString semAtalho(QString t)
{
    return t.remove(u'&');
}

TEST(Portugues, QtsOwnTranslationsAreLoaded)
{
    // Fails if the running application is not an app::Aplicacao. traduzida then tells whether Qt's
    // own translation file was loaded.
    auto* a = qobject_cast<app::Aplicacao*>(QCoreApplication::instance());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->traduzida()) << "qtbase_pt_BR.qm (qt6-translations-l10n) not found";
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
}

TEST(Portugues, AQuestionsButtonsReadSimAndNao)
{
    frame_teste::Vigia vigia;
    msg::MessageBoxSink caixas;
    // Swaps in the message-box sink so that msg::ask shows a real QMessageBox. The previous sink
    // is put back below so later tests keep theirs.
    msg::Sink* anterior = msg::setSink(&caixas);
    QStringList botoes;
    // The handler collects the buttons, saves a picture and clicks No, so ask must return false.
    frame_teste::quandoModal<QMessageBox>([&](QMessageBox& m) {
        for (QAbstractButton* b : m.buttons()) botoes << semAtalho(b->text());
        frame_teste::salvaTela(&m, QStringLiteral("pergunta"));
        m.button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(msg::ask(QStringLiteral("TCE-PE"), QStringLiteral("Deseja continuar?")));
    msg::setSink(anterior);
    // The buttons are sorted because their order follows the platform's button-box layout.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
}

// Moves HOME and XDG_CONFIG_HOME into a temporary folder holding Documents, programa and
// relatorios, and makes programa the working folder. A dialog opening in the working folder would
// then be told apart from one opening in Documents.
class DialogoArquivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = qgetenv("HOME");
        xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", casa.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toLocal8Bit());
        QDir(casa.path()).mkpath(QStringLiteral("Documents"));
        QDir(casa.path()).mkpath(QStringLiteral("programa"));
        QDir(casa.path()).mkpath(QStringLiteral("relatorios"));
        cwd = QDir::currentPath();
        QDir::setCurrent(casa.path() + QStringLiteral("/programa"));
        // The remembered folder is cleared in both SetUp and TearDown, so no test depends on the
        // one before.
        dialogos::esquecePasta();
    }
    void TearDown() override
    {
        QDir::setCurrent(cwd);
        qputenv("HOME", home);
        // qgetenv gives an empty value for an unset variable, so in that case it is unset again
        // rather than set empty.
        if (xdg.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", xdg);
        dialogos::esquecePasta();
    }

    QTemporaryDir casa;
    QByteArray home, xdg;
    QString cwd;
};

TEST_F(DialogoArquivo, SaveDialogSpeaksPortugueseAndOpensInTheDocumentsFolder)
{
    const auto d = dialogos::criaDialogoSalvar(nullptr, QStringLiteral("Salvar Relatório"), QStringLiteral("Anexo I.pdf"),
                                               QStringLiteral("Documento PDF (*.pdf)"));
    // The first dialog opens in Documents, not in programa, the working folder.
    EXPECT_EQ(d->directory().absolutePath(), casa.path() + QStringLiteral("/Documents"));
    d->show();
    auto* caixa = d->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(caixa);
    QStringList botoes;
    for (QAbstractButton* b : caixa->buttons()) botoes << semAtalho(b->text());
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Salvar")}));
    QStringList rotulos;
    for (QLabel* l : d->findChildren<QLabel*>()) rotulos << semAtalho(l->text());
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Nome do arquivo:"))) << rotulos.join(u'|').toStdString();
    frame_teste::salvaTela(d.get(), QStringLiteral("dialogo-salvar"));
}

TEST_F(DialogoArquivo, TheNextDialogOpensWhereTheLastFileWasSaved)
{
    frame_teste::Vigia vigia;
    const QString destino = casa.path() + QStringLiteral("/relatorios/anexo.pdf");
    frame_teste::quandoModal<QFileDialog>([&](QFileDialog& d) {
        // Types the full path into the dialog's name field and accepts, as a user saving into
        // relatorios would.
        d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(destino);
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(dialogos::salvarArquivo(nullptr, QStringLiteral("Salvar Relatório"), QStringLiteral("anexo.pdf"),
                                      QStringLiteral("Documento PDF (*.pdf)")),
              destino);
    // After the save, the folder of the saved file becomes the starting folder of the next dialog.
    EXPECT_EQ(dialogos::pastaInicial(), casa.path() + QStringLiteral("/relatorios"));
    const auto d = dialogos::criaDialogoSalvar(nullptr, QStringLiteral("Salvar"), QString(), QString());
    EXPECT_EQ(d->directory().absolutePath(), casa.path() + QStringLiteral("/relatorios"));

    // Without a documents folder, the home folder; never the folder the program runs from.
    dialogos::esquecePasta();
    // With the remembered folder forgotten and Documents gone, the start falls back to the home
    // folder itself.
    QDir(casa.path() + QStringLiteral("/Documents")).removeRecursively();
    EXPECT_EQ(dialogos::pastaInicial(), casa.path());
}

}  // namespace
