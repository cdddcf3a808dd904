// The court spreadsheet's window on tests/fixtures/data/planilha.sql, offscreen: the period
// refused, nothing to export, and March written where the scripted save place says, opened
// through a faked desktop (or not), told once with where it was written.
#include "platform/messages/Mensagens.h"
#include "platform/messages/ui/MessageBoxSink.h"
#include "sagres/ui/FrmPlanilhaExecel.h"
#include "tests/support/TestInstall.h"
#include "tests/support/Xlsx.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's own workbooks, with the desktop's opening faked.
class AplicacaoSemAbrir : public planilha::Aplicacao {
public:
    // Each path passed to exibe is recorded and the chosen result is returned, which simulates the
    // desktop opening the file or failing to. Workbooks come from the real xlsx application, so
    // the file really is written.
    AplicacaoSemAbrir(QStringList& abertos, bool abre) : m_abertos(abertos), m_abre(abre) {}
    planilha::Pasta& adicionaPasta() override { return m_real->adicionaPasta(); }
    bool exibe(const QString& caminho) override
    {
        m_abertos << caminho;
        return m_abre;
    }

private:
    std::unique_ptr<planilha::Aplicacao> m_real = planilha::aplicacaoXlsx();
    // This is a reference to the fixture's list, so the list has to outlive every object created
    // by criaAplicacao.
    QStringList& m_abertos;
    bool m_abre;
};

class FrmPlanilhaExecelDb : public ::testing::Test {
protected:
    static TestInstallOptions opcoes()
    {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("planilha.sql");
        return o;
    }
    void SetUp() override
    {
        db.attach(inst.yearParams());
        w = std::make_unique<sagres::ui::TFrmPlanilhaExecel>(db);
        // The lambda records each suggested name and returns the caminho member as it stands at
        // call time. That is why a test can change caminho before clicking.
        w->escolheArquivo = [this](const QString& nome) {
            sugeridos << nome;
            return caminho;
        };
        // desktopAbre is read each time an application is created, so a test that sets it to false
        // before exporting gets the failing desktop.
        w->criaAplicacao = [this] { return std::make_unique<AplicacaoSemAbrir>(abertos, desktopAbre); };
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    TestInstall inst{opcoes()};
    fb::Database db;
    msg::RecordingSink caixas;
    // dir is declared before caminho, and members are initialised in declaration order, so the
    // temporary folder already exists when caminho is built from it.
    QTemporaryDir dir;
    QString caminho = dir.filePath(QStringLiteral("tce.xlsx"));
    QStringList sugeridos, abertos;
    bool desktopAbre = true;
    // w is declared last, so it is destroyed first. The lambdas it holds therefore never outlive
    // the lists and path they refer to.
    std::unique_ptr<sagres::ui::TFrmPlanilhaExecel> w;
};

}  // namespace

TEST_F(FrmPlanilhaExecelDb, WithoutAPeriodItAsksForTheMonth)
{
    EXPECT_EQ(w->mexer, "2016");
    EXPECT_FALSE(w->lblAtencao->isVisible());
    EXPECT_FALSE(w->ProgressBar->isVisible());
    // The click handler is called directly instead of through a button click.
    w->BitPlanilhaClick();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Escolha o Mês de Referência ou Informe um Período !");
    EXPECT_EQ(caixas.shown[0].title, "Atenção");
    EXPECT_TRUE(w->cbMesRef->hasFocus());
    // A refused export never asks for a place to save.
    EXPECT_TRUE(sugeridos.isEmpty());
}

TEST_F(FrmPlanilhaExecelDb, NothingToExportAsksNoPlaceAndWritesNothing)
{
    w->cbMesRef->setCurrentIndex(10);  // November
    w->BitPlanilhaClick();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Sem Dados para Exportar...");
    EXPECT_TRUE(sugeridos.isEmpty());
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST_F(FrmPlanilhaExecelDb, AnEntityNotInTabempresaIsNamedAndNothingIsAsked)
{
    w->cbMesRef->setCurrentIndex(2);
    // 99999 is an entity that the test data does not contain.
    w->edEmpresa->setText(QStringLiteral("99999"));
    w->BitPlanilhaClick();
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, "Entidade Contábil 99999 Não Encontrada!\rEscolha uma das Entidades Contábeis cadastradas.");
    EXPECT_TRUE(w->edEmpresa->hasFocus());
    EXPECT_TRUE(sugeridos.isEmpty());
    EXPECT_FALSE(QFile::exists(caminho));
}

TEST_F(FrmPlanilhaExecelDb, MarchIsWrittenWhereAskedThenOpened)
{
    w->cbMesRef->setCurrentIndex(2);
    // With the restos option checked, row 3 carries "R" in column G.
    w->chRestos->setChecked(true);
    frame_teste::salvaTela(w.get(), QStringLiteral("planilha-tribunal"));
    w->BitPlanilhaClick();
    // The suggested file name is built from the period, with its dates written in dd-MM-yyyy form.
    EXPECT_EQ(sugeridos, QStringList{QStringLiteral("Planilha TCE 01-03-2016 a 31-03-2016.xlsx")});
    EXPECT_EQ(abertos, QStringList{caminho});
    // One message, saying where; nobody is asked to save what is saved.
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Fim da Exportação! A planilha foi gravada em \"%1\".").arg(caminho));
    EXPECT_EQ(caixas.shown[0].icon, msg::Icon::Information);
    EXPECT_FALSE(w->ProgressBar->isVisible());
    // The workbook is read back from disk to prove it was really written.
    const xlsx::Sheet s = xlsx::read(caminho);
    EXPECT_EQ(s.at("A2").text, "ENTIDADE: PREFEITURA MUNICIPAL DE TESTE");
    EXPECT_EQ(s.at("A3").text, "3");
    EXPECT_EQ(s.at("G3").text, "R");
}

// The working year's database keeps the restos a pagar with their dates of the year before:
// December of that year lists them.
TEST_F(FrmPlanilhaExecelDb, DecemberOfTheYearBeforeListsItsRestos)
{
    // The period lies in the year before the working year, 2016.
    w->evDataIni->setText(QStringLiteral("01/12/2015"));
    w->evDataFim->setText(QStringLiteral("31/12/2015"));
    w->chRestos->setChecked(true);
    w->BitPlanilhaClick();
    EXPECT_EQ(sugeridos, QStringList{QStringLiteral("Planilha TCE 01-12-2015 a 31-12-2015.xlsx")});
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(caixas.shown[0].text, QStringLiteral("Fim da Exportação! A planilha foi gravada em \"%1\".").arg(caminho));
    const xlsx::Sheet s = xlsx::read(caminho);
    EXPECT_EQ(s.at("A3").text, "4");
    EXPECT_EQ(s.at("G3").text, "R");
}

TEST_F(FrmPlanilhaExecelDb, ADesktopThatCannotOpenItIsToldOnceWithWhereItWasWritten)
{
    // The faked desktop now reports that it could not open the file.
    desktopAbre = false;
    w->cbMesRef->setCurrentIndex(2);
    // The real message box, looked at.
    frame_teste::Vigia vigia;
    msg::MessageBoxSink real;
    // setSink returns the recorder that was in place, so it can be reinstalled later. While the
    // real sink is active, the message appears as a real QMessageBox and the recorder captures
    // nothing.
    msg::Sink* gravador = msg::setSink(&real);
    QStringList textos;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    int caixasAbertas = 0;
    // The handler counts the boxes, keeps each text and icon, and presses OK, which lets the
    // export return.
    std::function<void(QMessageBox&)> responde = [&](QMessageBox& m) {
        ++caixasAbertas;
        textos << m.text();
        icone = m.icon();
        frame_teste::salvaTela(&m, QStringLiteral("planilha-nao-aberta"));
        m.button(QMessageBox::Ok)->click();
    };
    frame_teste::quandoModal<QMessageBox>(responde);
    w->BitPlanilhaClick();
    // The recorder is reinstalled before the checks, so the empty recorder shows that the message
    // went only to the real box.
    msg::setSink(gravador);
    EXPECT_EQ(caixasAbertas, 1);
    EXPECT_EQ(textos, QStringList{QStringLiteral("Fim da Exportação! A planilha foi gravada em \"%1\", mas não foi possível abri-la no programa de planilhas.").arg(caminho)});
    EXPECT_EQ(icone, QMessageBox::Warning);
    EXPECT_TRUE(caixas.shown.isEmpty());
    EXPECT_EQ(xlsx::read(caminho).at("A2").text, "ENTIDADE: PREFEITURA MUNICIPAL DE TESTE");
}

TEST_F(FrmPlanilhaExecelDb, AFolderThatCannotBeWrittenLeavesNoFile)
{
    // The file is to go into folders that do not exist inside the temporary directory.
    caminho = dir.filePath(QStringLiteral("nao/existe/tce.xlsx"));
    w->cbMesRef->setCurrentIndex(2);
    w->BitPlanilhaClick();
    ASSERT_FALSE(caixas.shown.isEmpty());
    EXPECT_TRUE(caixas.shown.last().text.startsWith(QStringLiteral("\\Ocorreu erro ao executar a transferência\\"))) << caixas.shown.last().text.toStdString();
    // A workbook that failed to save is never handed to the desktop.
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(w->lblAtencao->isVisible());
}
