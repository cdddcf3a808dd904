// The "LAYOUT COP - 4.320" window on a test installation: the settings read when shown, the
// entity look-up, the month, the save dialog, a run with its fourteen status rows and its
// closing message, a window that will not close during the run, and a refusal.
#include "base/Configuracao.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "base/ui/GradePesquisa.h"
#include "app/ui/Inicializacao.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/ini/IniFile.h"
#include "platform/messages/Mensagens.h"
#include "sagres/Lei4320.h"
#include "sagres/ui/FrmCOP.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using sagres::ui::TfrmCOP;

namespace {

// If the file cannot be opened, a marker holding the path is returned instead of an empty array.
// That way two missing files never compare equal, and a failure names the file that is absent.
QByteArray ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente: ") + arquivo.toUtf8() + ">";
}

class FrmCOPDb : public ::testing::Test {
protected:
    // The installation is built from sementes(), so the extra year seed is present before any test
    // body runs.
    FrmCOPDb() : inst(sementes()) {}

    static TestInstallOptions sementes()
    {
        TestInstallOptions o;
        // lei4320.sql is added to the working year's seeds, in addition to the defaults.
        o.yearSeeds << QStringLiteral("lei4320.sql");
        return o;
    }

    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        db.attach(inst.yearParams());
        // The ini and the output both live under the installation root, so the tests can check
        // that a refused run created neither file.
        ini = inst.root() + QStringLiteral("/COP4320.ini");
        saida = inst.root() + QStringLiteral("/Lei4320.txt");
    }
    void TearDown() override { DefineLocalINI(QString()); }

    void prepara(TfrmCOP& w)
    {
        // The window reads and writes this ini, not a shared one. "Today" is fixed at 7 March
        // 2016, which is why every status row shows "07/03/2016".
        w.configuracoes = ini;
        w.hoje = [] { return QDate(2016, 3, 7); };
    }
    // Shown, with entity 1 and the path filled: the period is what remains.
    void mostraComEntidadeECaminho(TfrmCOP& w)
    {
        prepara(w);
        // The window is given a fixed size before being shown, so the screenshots and layout stay
        // the same from run to run.
        w.resize(1180, 640);
        w.show();
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edCaminho->setText(saida);
    }

    // The status list as "caption|lines|date|errors|state".
    static QStringList linhas(const TfrmCOP& w)
    {
        QStringList l;
        for (int i = 0; i < w.lstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = w.lstStatus->topLevelItem(i);
            // The four-argument arg fills %1–%4 with the column texts, and the next arg fills the
            // lowest remaining placeholder, %5, with the state held in column 0's UserRole.
            // Example: "Identificação da Entidade|1|07/03/2016|0|1".
            l << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(it->text(0), it->text(1), it->text(2), it->text(3))
                     .arg(it->data(0, Qt::UserRole).toInt());
        }
        return l;
    }

    TestInstall inst;
    fb::Database db;
    QString ini;
    QString saida;
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
};

}  // namespace

TEST_F(FrmCOPDb, LookUpMonthAndPathWriteTheFileWithFourteenStatusRows)
{
    // The last use's entity, name and path come back; the reference does not.
    IniFile velho(ini);
    velho.setValue(QStringLiteral("COP"), QStringLiteral("EMPRESA"), QStringLiteral("2"));
    velho.setValue(QStringLiteral("COP"), QStringLiteral("NOME"), QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
    velho.setValue(QStringLiteral("COP"), QStringLiteral("REFERENCIA"), QStringLiteral("07 - Julho"));
    velho.setValue(QStringLiteral("COP"), QStringLiteral("CAMINHO"), inst.root() + QStringLiteral("/antigo.txt"));
    // The ini has to be saved before the window is built, so that showing the window reads these
    // values.
    velho.save();

    // As the main window holds it: a maximised child window.
    QMdiArea area;
    area.resize(1180, 640);
    // A QPointer is used because WA_DeleteOnClose deletes the window on its own; the pointer turns
    // null so the test can observe the deletion.
    QPointer<TfrmCOP> w = new TfrmCOP(db);
    prepara(*w);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->showMaximized();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("LAYOUT COP - 4.320"));
    EXPECT_EQ(w->edEmpresa->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL DE TESTE"));
    EXPECT_EQ(w->edCaminho->text(), inst.root() + QStringLiteral("/antigo.txt"));
    // The month is not restored from the ini: no item is selected, and only the placeholder shows.
    EXPECT_EQ(w->cbMesRef->currentIndex(), -1);
    EXPECT_EQ(w->cbMesRef->placeholderText(), QStringLiteral(" <Escolha o Mês>"));
    ASSERT_EQ(w->cbMesRef->count(), 12);
    EXPECT_EQ(w->cbMesRef->itemText(0), QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(w->cbMesRef->itemText(11), QStringLiteral("12 - Dezembro"));
    EXPECT_EQ(w->mexer, QStringLiteral("2016"));
    QStringList colunas;
    // The header texts are collected in column order and compared as one list.
    for (int i = 0; i < w->lstStatus->columnCount(); ++i) colunas << w->lstStatus->headerItem()->text(i);
    EXPECT_EQ(colunas, (QStringList{"Arquivo Gerado", "Linhas", "Data", "Erros"}));

    // The look-up: the city hall, the first row.
    frame_teste::quandoModal<app::ui::TFrmPesquisaEmpresa>([](app::ui::TFrmPesquisaEmpresa& p) {
        // Choosing row 0 and pressing OK returns entity 1, the city hall, to the window.
        p.gridpesquisa->vaiParaLinha(0);
        QTest::mouseClick(p.btnOk, Qt::LeftButton);
    });
    // This click opens the modal look-up, which the handler above answers.
    QTest::mouseClick(w->btnEntidade, Qt::LeftButton);
    EXPECT_EQ(w->edEmpresa->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ D'ÁGUA"));

    // The save dialog gives the path.
    QString tituloDialogo;
    // The file dialog's title is captured to check it, and the output path is selected before the
    // dialog is accepted.
    frame_teste::quandoModal<QFileDialog>([&](QFileDialog& d) {
        tituloDialogo = d.windowTitle();
        d.selectFile(saida);
        static_cast<QDialog&>(d).accept();  // as the "Salvar" button
    });
    QTest::mouseClick(w->btnAbrir, Qt::LeftButton);
    EXPECT_EQ(tituloDialogo, QStringLiteral("Salvando Arquivo Texto"));
    EXPECT_EQ(w->edCaminho->text(), saida);

    // Index 1 is February: the ini afterwards holds "02 - Fevereiro", and the output is compared
    // with fevereiro.txt.
    w->cbMesRef->setCurrentIndex(1);

    // While the groups are written the window will not close.
    bool fechou = true;
    bool ativa = false;
    // The timer is tied to w, so it never fires if w is gone. It runs inside the event loop that
    // keeps turning while the groups are written, checks that the long-run flag and emExecucao are
    // both set, and tries to close the child; a false result means the close was refused.
    QTimer::singleShot(0, w, [&] {
        ativa = app::ui::ExecucaoLonga::ativa() && w->emExecucao();
        fechou = sub->close();
    });
    QTest::mouseClick(w->btnGeraArq, Qt::LeftButton);
    EXPECT_TRUE(ativa);
    EXPECT_FALSE(fechou);
    // The window must still exist before the later lines dereference it.
    ASSERT_FALSE(w.isNull());

    // The output is compared byte for byte with the expected file.
    EXPECT_EQ(ler(saida), ler(TestInstall::testsPath(QStringLiteral("expected/lei4320/fevereiro.txt"))));
    const QStringList vistas = linhas(*w);
    ASSERT_EQ(vistas.size(), 14);
    EXPECT_EQ(vistas[0], QStringLiteral("Identificação da Entidade|1|07/03/2016|0|1"));
    EXPECT_EQ(vistas[2], QStringLiteral("D - Registro de Despesas|4|07/03/2016|0|1"));
    EXPECT_EQ(vistas[13], QStringLiteral("O - Registro de Baixa de Empenhos de Restos a Pagar|1|07/03/2016|0|1"));
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida);
    // The gauges and the label are back at rest.
    EXPECT_EQ(w->GTodos->value(), 0);
    EXPECT_EQ(w->GParte->value(), 0);
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    // The chosen reference is written to the ini only by a completed run; the refusal tests check
    // that no ini appears at all.
    EXPECT_EQ(IniFile(ini).value(QStringLiteral("COP"), QStringLiteral("REFERENCIA")), QStringLiteral("02 - Fevereiro"));
    frame_teste::salvaTela(w, QStringLiteral("FrmCOP"));

    // The global frmCOP points at the live window and must return to nullptr once it is destroyed.
    EXPECT_EQ(sagres::ui::frmCOP, w.data());
    EXPECT_TRUE(sub->close());
    // WA_DeleteOnClose posts a deferred delete. Processing it here destroys the window, which is
    // what nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(sagres::ui::frmCOP, nullptr);
}

TEST_F(FrmCOPDb, WithoutMonthOrPeriodNothingIsWrittenAndTheFocusGoesToTheMonth)
{
    TfrmCOP w(db);
    mostraComEntidadeECaminho(w);
    // With only the start date typed and no month chosen, the run is refused.
    QTest::keyClicks(w.evDataIni, QStringLiteral("01022016"));  // one date only
    QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    EXPECT_FALSE(QFile::exists(saida));
    // A refused run writes neither the output file nor the ini.
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(w.focusWidget(), w.cbMesRef);
    EXPECT_EQ(w.lstStatus->topLevelItemCount(), 0);

    // Both dates typed win over the month (none chosen here).
    caixas.shown.clear();
    // Once the end date is added, the period is complete and the run goes ahead even though no
    // month is chosen.
    QTest::keyClicks(w.evDataFim, QStringLiteral("29022016"));
    QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida);
    EXPECT_EQ(ler(saida), ler(TestInstall::testsPath(QStringLiteral("expected/lei4320/fevereiro.txt"))));
    EXPECT_EQ(w.lstStatus->topLevelItemCount(), 14);
}

TEST_F(FrmCOPDb, ReversedDatesAreRefusedWithTheStartFocusedAndAPeriodAcrossTheYearRuns)
{
    TfrmCOP w(db);
    mostraComEntidadeECaminho(w);
    QTest::keyClicks(w.evDataIni, QStringLiteral("31032016"));
    QTest::keyClicks(w.evDataFim, QStringLiteral("01032016"));
    QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(caixas.shown.size(), 1);
    // The refusal message quotes both dates in dd/MM/yyyy form.
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("A Data Inicial (31/03/2016) é Maior que a Data Final (01/03/2016)!"));
    EXPECT_EQ(w.focusWidget(), w.evDataIni);
    EXPECT_FALSE(QFile::exists(saida));
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(w.lstStatus->topLevelItemCount(), 0);

    caixas.shown.clear();
    // Replacing the start with 15/12/2015 gives a period that crosses the year, and it is
    // accepted.
    w.evDataIni->setText(QStringLiteral("15/12/2015"));
    QTest::mouseClick(w.btnGeraArq, Qt::LeftButton);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Arquivo Gerado Com Sucesso!\r") + saida);
    // Only the first nine bytes of the file's first record are checked.
    EXPECT_EQ(ler(saida).left(9), QByteArray(" 20161203"));
    EXPECT_EQ(w.lstStatus->topLevelItemCount(), 14);
}

// The main window at 1366x768 opens it by its name, maximised in its work area, with every
// control inside what shows.
TEST_F(FrmCOPDb, TheMainWindowOpensItByItsNameAndItFitsALaptopScreen)
{
    // The whole program is started against the test ini; a null result means start-up failed.
    auto programa = app::ui::IniciaPrograma({"mirov", "--ini", inst.iniPath()});
    ASSERT_TRUE(programa);
    TFrmPrincipalPE2016& principal = *programa->principal;
    // The window leaves the maximised state so that the resize to 1366x768 takes effect.
    principal.setWindowState(Qt::WindowNoState);
    principal.resize(1366, 768);
    // Events are processed so the layout settles before the child window opens.
    QCoreApplication::processEvents();
    ASSERT_TRUE(principal.abreJanela(QStringLiteral("TfrmCOP")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(principal.filhaAtiva());
    auto* w = qobject_cast<TfrmCOP*>(principal.filhaAtiva()->widget());
    ASSERT_TRUE(w);
    // Each control's rectangle is mapped into the MDI viewport's coordinates and must lie wholly
    // inside the visible part of it.
    const QRect visivel = principal.filhaAtiva()->mdiArea()->viewport()->rect();
    for (QWidget* c : QList<QWidget*>{w->cbMesRef, w->evDataIni, w->evDataFim, w->edEmpresa, w->btnEntidade, w->lblNome,
                                      w->edCaminho, w->btnAbrir, w->lstStatus, w->GParte, w->GTodos, w->btnGeraArq}) {
        const QRect r(c->mapTo(principal.filhaAtiva()->mdiArea()->viewport(), QPoint(0, 0)), c->size());
        // The object name is streamed out so a failure names the control that does not fit.
        EXPECT_TRUE(visivel.contains(r)) << c->objectName().toStdString();
    }
    frame_teste::salvaTela(&principal, QStringLiteral("FrmCOP-1366x768"));
    // The program is torn down inside the test, while the installation it uses still exists.
    programa.reset();
}
