// Annex I's dialog from the annex menu: row 0 opens it (month or period), the radio group
// chooses the kind of sheet, each print shows that sheet in the preview, "Sair" closes it and
// the row is marked. Each modal window is driven by a timer.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/ui/FrmAnexo_I.h"
#include "reports/ui/FrmPE_ANEXOS.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using frame_teste::quandoModal;

// Each test gets a new installation seeded with base-year.sql and anexo1-marco.sql, a message
// recorder, the data module and the annex menu already on screen.
class FrmAnexoIDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ini path is set before Tdm and the menu are built, so both are created with the test
        // installation's settings in place.
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        menu = std::make_unique<TfrmPE_ANEXOS>();
        menu->show();
        // The menu must be exposed and laid out first; otherwise visualItemRect in clicaAnexoI
        // could return an empty rectangle and the click would miss row 0.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    void TearDown() override
    {
        // Teardown runs in reverse order: the menu goes before the data module, and the ini path
        // is cleared last so the next test cannot inherit it.
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    void clicaAnexoI()
    {
        QTreeWidget* l = menu->ListView1;
        // The click opens the dialog modally and returns only after it closes, so the quandoModal
        // handler must be queued before this call.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(0)).center());
    }

    // Prints the kind of sheet chosen in the dialog; the texts of the preview's first page.
    static QStringList imprime(TFrmAnexo_I& d, int tipo, const QString& tela = {})
    {
        // The kind is chosen by button id (0, 1 or 2) before printing, so btnprint prints that
        // kind.
        d.rd->button(tipo)->click();
        QStringList textos;
        // The preview is modal too, so its handler is queued before the print click. It keeps the
        // first page's texts and closes the preview, which lets the click return.
        quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
            EXPECT_EQ(p.pageCount(), 1);
            textos = p.document().pages.at(0).texts();
            // A screenshot is taken only when a name is given; the second print in the first test
            // passes none.
            if (!tela.isEmpty()) frame_teste::salvaTela(&p, tela);
            p.close();
        });
        d.btnprint->click();
        return textos;
    }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexo1-marco.sql")}}};
    // Records every message the code under test shows. The tests expect it to be empty to prove
    // that no box appeared during a run.
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<TfrmPE_ANEXOS> menu;
};

}  // namespace

TEST_F(FrmAnexoIDb, TheMenuRowOpensTheDialogThatPrintsEachKindOfSheet)
{
    // Index 3 produces the dialog Tag of 3 and the March period "01/03/2016 até 31/03/2016"
    // checked below.
    menu->cbMesRef->setCurrentIndex(3);
    QStringList orcamentario, grupo;
    bool aberto = false;
    quandoModal<TFrmAnexo_I>([&](TFrmAnexo_I& d) {
        aberto = true;
        // The dialog opens with the first kind, "Orçamentário", checked.
        EXPECT_EQ(d.rd->checkedId(), 0);
        EXPECT_EQ(d.rd->button(0)->text(), QStringLiteral("Financeiro - Orçamentário"));
        EXPECT_EQ(d.rd->button(1)->text(), QStringLiteral("Financeiro - Função"));
        EXPECT_EQ(d.rd->button(2)->text(), QStringLiteral("Financeiro - Grupo Econ."));
        EXPECT_EQ(d.anexo().Tag, 3);
        frame_teste::salvaTela(&d, QStringLiteral("anexo1-dialogo"));

        orcamentario = imprime(d, 0, QStringLiteral("anexo1-visualizacao"));
        grupo = imprime(d, 2);  // one kind after another in the same dialog
        d.btnSair->click();
    });
    clicaAnexoI();
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(caixas.shown.isEmpty());

    EXPECT_TRUE(orcamentario.contains(QStringLiteral("BALANCETE FINANCEIRO E ORÇAMENTÁRIO")));
    EXPECT_TRUE(orcamentario.contains(QStringLiteral("01/03/2016 até 31/03/2016")));
    // The two kinds differ in layout: this sheet carries six "R$" texts, while the "Grupo Econ."
    // sheet below carries four.
    EXPECT_EQ(orcamentario.count(QStringLiteral("R$")), 6);
    EXPECT_EQ(orcamentario.count(QStringLiteral("53.915,75")), 2);

    EXPECT_TRUE(grupo.contains(QStringLiteral("BALANCETE FINANCEIRO")));
    EXPECT_EQ(grupo.count(QStringLiteral("R$")), 4);
    EXPECT_TRUE(grupo.contains(QStringLiteral("OUTRAS DESPESAS CORRENTES")));
    EXPECT_EQ(grupo.count(QStringLiteral("49.255,75")), 2);
    // The row is marked only after "Sair" has closed the dialog.
    EXPECT_TRUE(menu->linhaMarcada(0));
}

TEST_F(FrmAnexoIDb, ATypedPeriodRunsWithTheNoteOnTheEmpenhosAPagar)
{
    // Both dates are typed and no month is chosen, so the dialog's Tag is checked as at most 0
    // instead of a month number.
    menu->evDTINI->setText(QStringLiteral("01/03/2016"));
    menu->evDTFIM->setText(QStringLiteral("31/03/2016"));
    QStringList textos;
    quandoModal<TFrmAnexo_I>([&](TFrmAnexo_I& d) {
        EXPECT_LE(d.anexo().Tag, 0);
        textos = imprime(d, 0, QStringLiteral("anexo1-visualizacao-sem-mes"));
        d.btnSair->click();
    });
    clicaAnexoI();
    EXPECT_TRUE(caixas.shown.isEmpty());
    // The note appears twice on the first page, as do the totals checked next.
    EXPECT_EQ(textos.count(QStringLiteral("Empenhos a Pagar (*)")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("51.715,75")), 2);
    EXPECT_TRUE(menu->linhaMarcada(0));
}
