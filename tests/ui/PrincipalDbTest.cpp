// The main window started on an installation: its status bar, the corrections it makes when
// first shown, the managers' check before their register, the text editor's window, and
// pictures of both windows for review (build/screenshots).
//
// MIROV_TELA_DEMO=/tmp/x/QORN_8/QORN.INI takes the pictures on that installation (one made
// with `mirov-cli demo /tmp/x`) in place of the test installation.
#include "base/Argumentos.h"
#include "base/Configuracao.h"
#include "base/Globais.h"
#include "app/Principal.h"
#include "app/ui/BarraGrupos.h"
#include "base/ui/Estilo.h"
#include "app/ui/FrmCaminhoNotas.h"
#include "base/ui/FrmFundo.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "app/ui/Inicializacao.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"
#include "tests/ui/PrincipalSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace app::ui;

namespace {

// Seeds correcoes-base.sql, whose rows the first show of the main window is expected to correct.
TestInstallOptions comCorrecoes()
{
    TestInstallOptions o;
    o.yearSeeds << QStringLiteral("correcoes-base.sql");
    return o;
}

// The program started on an installation, as mirov starts it.
class PrincipalDb : public ::testing::Test {
protected:
    // The options reach inst before any test runs, which lets PrincipalCorrecoesDb seed a
    // different year database.
    explicit PrincipalDb(const TestInstallOptions& o = {}) : inst(o) {}
    // The program is released first so its windows close. Then the global INI path and arguments
    // are cleared so the next test starts from nothing.
    void TearDown() override
    {
        programa.reset();
        DefineLocalINI(QString());
        app::defineArgumentos({});
    }
    // Starts the program as its command line would, with --ini pointing at this installation. It
    // throws rather than dereference a program that did not start.
    TFrmPrincipalPE2016& inicia(const QStringList& argumentos = {})
    {
        programa = IniciaPrograma(QStringList{"mirov", "--ini", inst.iniPath()} + argumentos);
        if (!programa) throw std::runtime_error("the program did not start");
        return *programa->principal;
    }
    // Returns the first column of each row as text, with "<null>" for NULL, read on its own
    // transaction and committed afterwards.
    QStringList linhas(const QString& sql)
    {
        QStringList r;
        fb::Transaction tr = programa->dados->Conexao.startTransaction();
        fb::Cursor c = tr.query(sql);
        while (c.next()) r << (c.row()[0].isNull() ? QStringLiteral("<null>") : c.row()[0].toString());
        tr.commit();
        return r;
    }

    // Members are destroyed in reverse order, so the program and the recording sink go before the
    // installation.
    frame_teste::Vigia vigia;
    TestInstall inst;
    msg::RecordingSink caixas;
    std::unique_ptr<Programa> programa;
};

TEST_F(PrincipalDb, StatusBarShowsYearEntityArgumentVersionAndCredits)
{
    TFrmPrincipalPE2016& w = inicia({"ARGUMENTO"});
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.windowTitle(), "Tribunal de Contas do Estado de Pernambuco");
    EXPECT_EQ(w.painel(0), "2016");
    EXPECT_EQ(w.painel(1), "PREFEITURA MUNICIPAL DE TESTE");
    EXPECT_EQ(w.painel(2), "ARGUMENTO");
    EXPECT_EQ(w.painel(3), "Versão : " + app::VersaoExecutavel());
    EXPECT_EQ(w.painel(4), app::TextoCredito());
    // Expected widths of the five status panels. Only the entity's panel (index 1) is checked as a
    // minimum.
    const int larguras[5] = {70, 300, 130, 130, 200};
    for (int i = 0; i < 5; ++i) {
        // The entity's panel takes what the others leave, so that its name shows whole.
        if (i == 1) EXPECT_GE(w.Panels[i]->width(), larguras[i]);
        else EXPECT_EQ(w.Panels[i]->width(), larguras[i]) << i;
        EXPECT_EQ(w.Panels[i]->alignment(), Qt::AlignCenter) << i;
    }
    // EntidadeTipo2 is a global set from the entity row when the program starts.
    EXPECT_FALSE(EntidadeTipo2);  // the city hall is of type 1
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(PrincipalDb, WithoutAnArgumentItsPanelIsEmpty)
{
    TFrmPrincipalPE2016& w = inicia();
    EXPECT_EQ(w.painel(0), "2016");
    EXPECT_EQ(w.painel(2), "");
}

TEST_F(PrincipalDb, AnEntityOfTypeTwoIsKeptForTheReports)
{
    // EMPRESA = 2 must set EntidadeTipo2. It is reset to false at the end because the global
    // outlives the test.
    inst.execYear("UPDATE CADCLI SET EMPRESA = 2, CLNT1 = 'CÂMARA MUNICIPAL DE TESTE'");
    TFrmPrincipalPE2016& w = inicia();
    EXPECT_EQ(w.painel(1), "CÂMARA MUNICIPAL DE TESTE");
    EXPECT_TRUE(EntidadeTipo2);
    EntidadeTipo2 = false;
}

class PrincipalCorrecoesDb : public PrincipalDb {
protected:
    PrincipalCorrecoesDb() : PrincipalDb(comCorrecoes()) {}
};

TEST_F(PrincipalCorrecoesDb, FirstShowMakesTheCorrections)
{
    inicia();
    // The expected lists are the seeded rows after the first show, in key order, with "<null>" for
    // a NULL column.
    EXPECT_EQ(linhas("SELECT COALESCE(UNIDADE, '<null>') FROM QUELT_ORDENADOR ORDER BY CODIGO"),
              QStringList({"<null>", "0201001", "<null>", "<null>"}));
    EXPECT_EQ(linhas("SELECT COD_TCE FROM DESDIS ORDER BY FICHA"), QStringList({"3.3.90.39.00", "3.1.90.11.00", "<null>"}));
    EXPECT_EQ(linhas("SELECT COD_TCE FROM RECDIS ORDER BY FICHA"), QStringList({"1.1.1.2.02", "1.7.2.1.01"}));
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(PrincipalCorrecoesDb, ManagersButtonAsksAboutTheRowsWithoutAUnitFirst)
{
    // RegistroTemporario keeps the registry's entry for this name and restores it when the test
    // ends.
    principal_teste::RegistroTemporario registro({"TFrmAgPoliticoGestorUnidade"});
    TFrmPrincipalPE2016& w = inicia();  // registers the program's windows
    // The entry is removed after inicia registers it, so the button ends in the "not available"
    // notice.
    removeJanela("TFrmAgPoliticoGestorUnidade");
    // Yes answers the first question, about the rows without a unit. The check below then finds
    // the gestor rows filled in.
    caixas.answers << ModalResult::Yes;
    w.spUnidadeOrc->click();
    ASSERT_EQ(caixas.shown.size(), 2);
    EXPECT_EQ(caixas.shown[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(caixas.shown[1].text, "Esta janela ainda não está disponível nesta versão.");
    EXPECT_EQ(linhas("SELECT UNIDADE FROM QUELT_GESTOR ORDER BY CODIGO"), QStringList({"0201001", "0301001"}));
}

// ---- the text editor's window ------------------------------------------------------------------

class CaminhoNotasDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test reads and writes the installation's INI, which starts with a saved editor
        // path.
        DefineLocalINI(inst.iniPath());
        IniFile::write(inst.iniPath(), "MIROV_2014", "BLOCO_NOTAS", "/usr/bin/mousepad");
    }
    void TearDown() override { DefineLocalINI(QString()); }

    frame_teste::Vigia vigia;
    TestInstall inst;
    msg::RecordingSink caixas;
};

TEST_F(CaminhoNotasDb, ShowsTheSavedEditorAndSavesTheNewOne)
{
    TfrmCaminhoNotas w;
    EXPECT_EQ(w.windowTitle(), "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");
    EXPECT_EQ(w.Label1->text(),
              "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
              "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
              "Ex: /usr/bin/gedit\n"
              "Sem editor definido, o arquivo abre no programa padrão do sistema.");
    EXPECT_EQ(w.findChild<QGroupBox*>()->title(), " Salvo Arquivos em: ");
    EXPECT_EQ(w.btnSalvar->text(), "&Salvar");
    EXPECT_EQ(w.btnCancelar->text(), "&Cancelar");
    // The window offers no minimise or maximise button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    w.show();
    EXPECT_EQ(w.edCaminho->text(), "/usr/bin/mousepad");

    w.edCaminho->setText("/opt/Editor de Texto/editor");
    w.btnSalvar->click();
    EXPECT_EQ(IniFile(inst.iniPath()).value("MIROV_2014", "BLOCO_NOTAS"), "/opt/Editor de Texto/editor");
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Parâmetro Salvo Com Sucesso!");
    EXPECT_TRUE(w.isVisible());  // it stays until the user closes it

    // Saving an empty field keeps the key with an empty value instead of deleting it.
    w.edCaminho->clear();
    w.btnSalvar->click();
    EXPECT_TRUE(IniFile(inst.iniPath()).contains("MIROV_2014", "BLOCO_NOTAS"));
    EXPECT_EQ(IniFile(inst.iniPath()).value("MIROV_2014", "BLOCO_NOTAS"), "");
}

// "&Cancelar" closes the window and saves nothing typed.
TEST_F(CaminhoNotasDb, CancelClosesWithoutSaving)
{
    TfrmCaminhoNotas w;
    // The handler runs once the window shows inside executa's modal loop. Cancel must return
    // Cancel and leave the INI as it was.
    frame_teste::quandoVisivel(&w, [&] {
        frame_teste::salvaTela(&w, QStringLiteral("caminho-notas"));
        w.edCaminho->setText("/opt/outro/editor");
        w.btnCancelar->click();
    });
    EXPECT_TRUE(w.executa() == ModalResult::Cancel);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(IniFile(inst.iniPath()).value("MIROV_2014", "BLOCO_NOTAS"), "/usr/bin/mousepad");
    EXPECT_TRUE(caixas.shown.isEmpty());
}

TEST_F(CaminhoNotasDb, AFailedSaveSaysSoAndNotThatItSaved)
{
    TfrmCaminhoNotas w;
    w.show();
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QFile::remove(inst.iniPath()));
    ASSERT_TRUE(QDir().mkpath(inst.iniPath() + "/x"));
    w.edCaminho->setText("/usr/bin/gedit");
    w.btnSalvar->click();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_NE(caixas.shown[0].text, "Parâmetro Salvo Com Sucesso!");
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Error);
}

TEST_F(CaminhoNotasDb, BrowseButtonPicksAProgram)
{
    QTemporaryDir pasta;
    const QString editor = pasta.filePath("meu-editor");
    QFile f(editor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TfrmCaminhoNotas w;
    w.show();
    bool aplicativos = false;
    // btnProcurar's click blocks inside the file dialog's own event loop. The timer, which fires
    // inside that loop every 10 ms, polls for the dialog, records its filter, picks the program
    // and accepts.
    auto escolhe = [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return false;
        aplicativos = d->nameFilters() == QStringList{"Aplicativos (*)"};
        d->setDirectory(pasta.path());
        d->selectFile(editor);
        static_cast<QDialog*>(d)->accept();
        return true;
    };
    // The timer is parented to w, so it is freed with the window.
    auto* t = new QTimer(&w);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, &w, [&, t] {
        if (escolhe()) t->stop();
    });
    t->start();
    w.btnProcurar->click();
    EXPECT_TRUE(aplicativos);
    EXPECT_EQ(w.edCaminho->text(), editor);
}

// The names the chooser's list shows in a folder, once it has read it.
QStringList listados(QFileDialog& d, const QString& pasta, const QString& esperado)
{
    // The list is filled asynchronously after setDirectory. Its names are re-read until the
    // expected one appears or 10 s pass, and the last reading is returned either way.
    d.setDirectory(pasta);
    auto* lista = d.findChild<QListView*>(QStringLiteral("listView"));
    if (!lista) return {};
    QStringList nomes;
    (void)QTest::qWaitFor(
        [&] {
            nomes.clear();
            const QModelIndex raiz = lista->rootIndex();
            for (int i = 0; i < lista->model()->rowCount(raiz); ++i) nomes << lista->model()->index(i, 0, raiz).data().toString();
            return nomes.contains(esperado);
        },
        10000);
    return nomes;
}

// The chooser lists the folders and the programs, which have no extension here (the editors
// of /usr/bin among them), and leaves out the files one cannot run.
TEST_F(CaminhoNotasDb, TheChooserListsTheProgramsWithoutExtension)
{
    QTemporaryDir pasta;
    const auto cria = [&](const QString& nome, QFile::Permissions p) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(p);
    };
    cria("meu-editor", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cria("notas.txt", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir(pasta.path()).mkdir("editores"));

    TfrmCaminhoNotas w;
    w.show();
    std::unique_ptr<QFileDialog> d(w.criaDialogoArquivo());
    d->show();
    QStringList nomes = listados(*d, pasta.path(), "meu-editor");
    nomes.sort();
    // The non-executable notas.txt is left out; ".." and the subfolder are listed with the
    // program.
    EXPECT_EQ(nomes, QStringList({"..", "editores", "meu-editor"}));

    // Where it opens without an editor chosen: every program there that one may run.
    QStringList programas;
    // Counts the executable files in /usr/bin to compare against what the chooser lists.
    for (const QFileInfo& f : QDir("/usr/bin").entryInfoList(QDir::Files | QDir::Executable))
        if (f.isExecutable()) programas << f.fileName();
    ASSERT_TRUE(programas.contains("env"));
    nomes = listados(*d, "/usr/bin", "env");
    EXPECT_TRUE(nomes.contains("env"));
    // At least nine tenths must be listed, in integer arithmetic: for 505 programs, 505 * 9 / 10 =
    // 454.
    EXPECT_GE(nomes.size(), programas.size() * 9 / 10) << nomes.size() << " of " << programas.size();
}

TEST_F(CaminhoNotasDb, TheMainWindowOpensItOverTheBackdrop)
{
    // This main window is built directly, without IniciaPrograma, so the editor path comes from
    // the INI SetUp wrote.
    TFrmPrincipalPE2016 principal;
    principal.show();
    QString mostrado;
    bool comFundo = false;
    auto* t = new QTimer(&principal);
    t->setInterval(10);
    // Polls for the modal editor window, records its field and whether a level-1 backdrop is up,
    // then rejects it to end the modal call.
    QObject::connect(t, &QTimer::timeout, &principal, [&, t] {
        auto* janela = qobject_cast<TfrmCaminhoNotas*>(QApplication::activeModalWidget());
        if (!janela) return;
        t->stop();
        mostrado = janela->edCaminho->text();
        comFundo = fundoDoNivel(1) != nullptr;
        janela->reject();
    });
    t->start();
    principal.ColetordoSAGRES1->trigger();
    EXPECT_EQ(mostrado, "/usr/bin/mousepad");
    EXPECT_TRUE(comFundo);
    // Once the window is closed, the backdrop is gone and the editor window has been freed.
    EXPECT_EQ(fundoDoNivel(1), nullptr);
    EXPECT_TRUE(principal.findChildren<TfrmCaminhoNotas*>().isEmpty());  // freed
}

// ---- pictures for review -------------------------------------------------------------------------

// The installation the pictures are taken on.
QString iniDasTelas(const TestInstall& inst)
{
    // An unset or empty MIROV_TELA_DEMO falls back to the test installation.
    const QString demo = qEnvironmentVariable("MIROV_TELA_DEMO");
    return demo.isEmpty() ? inst.iniPath() : demo;
}

TEST(PrincipalTelasDb, MainWindowAtLaptopSize)
{
    frame_teste::Vigia vigia;
    TestInstall inst;
    msg::RecordingSink caixas;
    auto programa = IniciaPrograma({"mirov", "--ini", iniDasTelas(inst)});
    ASSERT_TRUE(programa);
    TFrmPrincipalPE2016& w = *programa->principal;
    // The window leaves the maximised state so that resize gives the 1366 by 768 picture.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1366, 768);
    QCoreApplication::processEvents();
    frame_teste::salvaTela(&w, "FrmPrincipalPE2016");
    frame_teste::salvaTela(w.statusBar(), "FrmPrincipalPE2016-status");

    // The registers' group open.
    w.barraGrupos->abreGrupo(2);
    QCoreApplication::processEvents();
    frame_teste::salvaTela(&w, "FrmPrincipalPE2016-cadastros");

    // With the utilities menu open over it.
    w.barraGrupos->abreGrupo(3);
    QCoreApplication::processEvents();
    w.spXML->click();
    ASSERT_TRUE(w.popUtil->isVisible());
    // The popup is a separate window that w's grab does not include, so it is painted onto the
    // image at its position mapped into w's coordinates.
    QImage tela = w.grab().toImage();
    {
        QPainter p(&tela);
        p.drawPixmap(w.mapFromGlobal(w.popUtil->pos()), w.popUtil->grab());
    }
    w.popUtil->hide();
    tela.save(frame_teste::pastaTelas() + "/FrmPrincipalPE2016-menu.png");

    // With a child window in its work area.
    principal_teste::RegistroTemporario registro({"TfrmPE_ANEXOS"});
    // Registers a window factory under TfrmPE_ANEXOS, opened as an MDI child and built with
    // montaJanela, so ANEXOS1 has a child to show. The registro above restores the name
    // afterwards.
    registraJanela("TfrmPE_ANEXOS", Abertura::FilhaMdi, [](QWidget*) {
        auto* filha = new QWidget;
        auto* corpo = estilo::montaJanela(filha, "Relatórios [Anexos]", "relatorios");
        corpo->addWidget(new QLabel("Janela filha maximizada na área de trabalho."));
        corpo->addStretch();
        return filha;
    });
    w.ANEXOS1->trigger();
    QCoreApplication::processEvents();
    frame_teste::salvaTela(&w, "FrmPrincipalPE2016-filha");
    EXPECT_TRUE(caixas.shown.isEmpty());
    // The program is released before the INI path is cleared.
    programa.reset();
    DefineLocalINI(QString());
}

TEST(PrincipalTelasDb, TextEditorWindow)
{
    TestInstall inst;
    DefineLocalINI(inst.iniPath());
    IniFile::write(inst.iniPath(), "MIROV_2014", "BLOCO_NOTAS", "/usr/bin/mousepad");
    TfrmCaminhoNotas w;
    w.show();
    QCoreApplication::processEvents();
    frame_teste::salvaTela(&w, "FrmCaminhoNotas");
    DefineLocalINI(QString());
}

}  // namespace

namespace {

TEST_F(PrincipalCorrecoesDb, AFailedCorrectionIsShownAndTheWindowStays)
{
    // The value is longer than the correction can store. The first show must report the "string
    // truncada" error, keep the window open and leave the row as it was.
    inst.execYear("UPDATE DESDIS SET BALCO_TCE = '3.3.90.39.00.01.02.03' WHERE FICHA = 2");
    TFrmPrincipalPE2016& w = inicia();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.painel(0), "2016");
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_TRUE(caixas.shown[0].text.contains("string truncada")) << caixas.shown[0].text.toStdString();
    EXPECT_EQ(linhas("SELECT BALCO_TCE FROM DESDIS ORDER BY FICHA"),
              QStringList({"3.3.90.39.00", "3.3.90.39.00.01.02.03", "<null>"}));
}

}  // namespace
