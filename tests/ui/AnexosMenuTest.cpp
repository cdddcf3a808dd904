// The annex menu on a test installation: the period it computes from the month or the dates,
// its refusals, the row marks, and a click on the cover letter's row through its dialog to
// the preview (each modal window driven by a timer).
#include "base/Configuracao.h"
#include "base/Globais.h"
#include "base/Tdm.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/MenuAnexos.h"
#include "reports/ui/FrmAnexo_Oficio.h"
#include "reports/ui/FrmPE_ANEXOS.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using frame_teste::quandoModal;

class AnexosMenuDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The INI path is set before the data module is made, and the data module before the menu,
        // so each is built on this test installation's configuration.
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        menu = std::make_unique<TfrmPE_ANEXOS>();
        menu->show();
        // Waiting until the window is exposed lets the later mouse clicks land on rows that are
        // laid out and visible.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the menu goes before the data module it uses, then the INI
        // path is cleared so no later test reads this installation.
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    // Clicks the centre of a top-level row. Scrolling to it first matters for rows below the
    // visible area, whose rectangle would otherwise be off the viewport.
    void clica(int linha)
    {
        QTreeWidget* l = menu->ListView1;
        l->scrollToItem(l->topLevelItem(linha));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(linha)).center());
    }

    // Gives an empty string when no box has been shown, so the comparisons fail on a value instead
    // of reading past an empty list.
    QString ultimaMensagem() const { return caixas.shown.isEmpty() ? QString() : caixas.shown.last().text; }

    // Members are destroyed in reverse order, so the installation outlives the message recorder,
    // the watcher and the windows built on it.
    TestInstall inst;
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<TfrmPE_ANEXOS> menu;
};

}  // namespace

TEST_F(AnexosMenuDb, ShowsTheRowsAndTheMonths)
{
    // The global frmPE_ANEXOS tracks the live menu and goes back to null once it is destroyed.
    EXPECT_EQ(frmPE_ANEXOS, menu.get());
    EXPECT_EQ(menu->ListView1->topLevelItemCount(), 26);
    EXPECT_EQ(menu->ListView1->topLevelItem(18)->text(1), QStringLiteral("OFÍCIO DE ENCAMINHAMENTO"));
    // Thirteen entries: index 0 is the one with no month, as the period test uses it, and indexes
    // 1 to 12 are January to December; nothing is chosen at first.
    EXPECT_EQ(menu->cbMesRef->count(), 13);
    EXPECT_EQ(menu->cbMesRef->currentIndex(), -1);
    frame_teste::salvaTela(menu.get(), QStringLiteral("anexos-menu"));
    menu.reset();
    EXPECT_EQ(frmPE_ANEXOS, nullptr);
}

TEST_F(AnexosMenuDb, TheMainWindowOpensItAsAChildWindow)
{
    menu.reset();
    TFrmPrincipalPE2016 principal;
    ASSERT_TRUE(principal.abreJanela(QStringLiteral("TfrmPE_ANEXOS")));
    ASSERT_NE(frmPE_ANEXOS, nullptr);
    ASSERT_NE(principal.filhaAtiva(), nullptr);
    EXPECT_EQ(principal.filhaAtiva()->widget(), frmPE_ANEXOS);
    principal.filhaAtiva()->close();
    // Closing only schedules the deletion; sending the posted DeferredDelete events runs it now,
    // so the global can be checked as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmPE_ANEXOS, nullptr);  // freed when closed
}

TEST_F(AnexosMenuDb, ComputesThePeriodRefusesWhatItMustAndMarksTheRowsThatRan)
{
    // Nothing chosen.
    clica(0);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!"));
    EXPECT_EQ(caixas.shown.last().title, QStringLiteral("Atenção"));
    EXPECT_TRUE(menu->evDTINI->hasFocus());

    // January: the edits show the month, the reports get it from the 2nd; a separator runs nothing but is marked.
    menu->cbMesRef->setCurrentIndex(1);
    clica(17);
    EXPECT_EQ(menu->evDTINI->text(), QStringLiteral("01/01/2016"));
    EXPECT_EQ(menu->evDTFIM->text(), QStringLiteral("31/01/2016"));
    EXPECT_EQ(PeriodoInicial, QStringLiteral("02.01.2016"));
    EXPECT_EQ(PeriodoFinal, QStringLiteral("31.01.2016"));
    // Row 22 is still unmarked here because only row 17 has been clicked.
    EXPECT_TRUE(menu->linhaMarcada(17));
    EXPECT_FALSE(menu->linhaMarcada(22));

    // A typed period without a month: rows that need a month refuse, focus on the month.
    menu->cbMesRef->setCurrentIndex(0);
    menu->evDTINI->setText(QStringLiteral("05/03/2016"));
    menu->evDTFIM->setText(QStringLiteral("31/03/2016"));
    clica(5);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!"));
    EXPECT_TRUE(menu->cbMesRef->hasFocus());
    EXPECT_FALSE(menu->linhaMarcada(5));
    // The period is taken from the typed dates even though the row then refuses for lack of a
    // month.
    EXPECT_EQ(PeriodoInicial, QStringLiteral("05.03.2016"));

    // A reversed period is refused.
    menu->evDTINI->setText(QStringLiteral("31/03/2016"));
    menu->evDTFIM->setText(QStringLiteral("01/03/2016"));
    clica(22);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("A Data Inicial do Período é Maior que a Data Final!"));
    // A refused row is not marked.
    EXPECT_FALSE(menu->linhaMarcada(22));
}

TEST_F(AnexosMenuDb, LeavingTheStartDateFillsTheEndOfItsMonthInTheWorkingYear)
{
    menu->evDTINI->setFocus();
    // The eight digits fill the date mask as 10/02/2015; the end date uses February of the working
    // year 2016, a leap year, so it is 29/02/2016 and not 28/02/2015.
    QTest::keyClicks(menu->evDTINI, QStringLiteral("10022015"));
    QTest::keyClick(menu->evDTINI, Qt::Key_Return);
    EXPECT_EQ(menu->evDTFIM->text(), QStringLiteral("29/02/2016"));
    EXPECT_TRUE(menu->evDTFIM->hasFocus());
}

TEST_F(AnexosMenuDb, TheCoverLetterRowOpensItsDialogAndThePreview)
{
    // Index 3 is March.
    menu->cbMesRef->setCurrentIndex(3);
    QStringList textos;
    bool timbradoMarcado = false;
    // The handler is registered before the click that opens the dialog, because the dialog's modal
    // loop blocks the click until the dialog closes.
    quandoModal<TFrmAnexo_Oficio>([&](TFrmAnexo_Oficio& d) {
        // The box's state is captured before the handler unchecks it below.
        timbradoMarcado = d.CheckBox1->isChecked();
        EXPECT_EQ(d.MaskEdit1->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // The letter's Tag matches the chosen month index, 3 for March.
        EXPECT_EQ(d.oficio().Tag, 3);
        frame_teste::salvaTela(&d, QStringLiteral("anexos-oficio"));

        // A date that is none stops the print with a message.
        d.MaskEdit1->setText(QStringLiteral("31/02/2016"));
        d.BitBtn1->click();
        EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("'31/02/2016' não é uma data válida."))) << ultimaMensagem().toStdString();

        d.Edit2->setText(QStringLiteral("15/2016"));
        d.MaskEdit1->setText(QStringLiteral("31/03/2016"));
        d.CheckBox1->setChecked(false);
        // Registered before BitBtn1 is clicked, since that click opens the preview modally inside
        // the dialog's own modal loop.
        quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
            textos = p.document().pages.at(0).texts();
            frame_teste::salvaTela(&p, QStringLiteral("anexos-oficio-visualizacao"));
            p.close();
        });
        d.BitBtn1->click();
        // Closing the dialog ends its modal loop and lets clica(18) return.
        d.btnFechar->click();
    });
    clica(18);
    EXPECT_TRUE(timbradoMarcado);
    EXPECT_TRUE(textos.contains(QStringLiteral("Ofício GP Nº 15/2016"))) << textos.join(u'|').toStdString();
    // 31 March 2016 was a Thursday, hence "quinta-feira" in the dated line.
    EXPECT_TRUE(textos.contains(QStringLiteral("Vitória de Santo Antão, quinta-feira, 31 de março de 2016")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Março/2016")));
    EXPECT_TRUE(menu->linhaMarcada(18));
    // Chosen by month, March starts on the 1st, unlike January, which the reports take from the
    // 2nd.
    EXPECT_EQ(PeriodoInicial, QStringLiteral("01.03.2016"));
}

// The rows of the revenue and expense annexes run straight to their previews with March (Annex
// III with its bimester) and are marked.
TEST_F(AnexosMenuDb, TheRevenueAndExpenseAnnexesRunToTheirPreviews)
{
    menu->cbMesRef->setCurrentIndex(3);
    struct Caso {
        int linha;
        const char* anexo;
        const char* referencia;
    };
    // Each case gives the row, the annex title and the reference line expected on page one. TC-03
    // reports by bimester: March falls in months 3 and 4, which form the 2nd bimester.
    for (const Caso& c : {Caso{1, "ANEXO TC-02", "01/03/2016 até 31/03/2016"}, Caso{2, "ANEXO TC-03", "2º Bimestre de 2016"},
                          Caso{4, "ANEXO TC-05", "Março/2016"}, Caso{5, "ANEXO TC-06", "Março/2016"},
                          Caso{7, "ANEXO TC-08", "01/03/2016 até 31/03/2016"}, Caso{10, "ANEXO TC-11", "Março/2016"}}) {
        SCOPED_TRACE(c.anexo);
        QStringList textos;
        // A fresh handler is registered on each pass, before that row's click opens its preview.
        quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
            textos = p.document().pages.at(0).texts();
            if (c.linha == 5) frame_teste::salvaTela(&p, QStringLiteral("anexos-anexo6-visualizacao"));
            p.close();
        });
        clica(c.linha);
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.anexo))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.referencia))) << textos.join(u'|').toStdString();
        EXPECT_TRUE(menu->linhaMarcada(c.linha));
    }
}
