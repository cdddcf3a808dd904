// Annex XVII's dialog from the annex menu: row 16 opens it with "Inscrição e Baixa" chosen;
// "Imprimir" shows the report with the choice and closes the dialog; "Só Inscrição" hides the
// "Baixa" column. Each modal window is driven by a timer.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/ui/FrmAnexo_XVII.h"
#include "reports/ui/FrmPE_ANEXOS.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using frame_teste::quandoModal;

class FrmAnexoXVIIDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        menu = std::make_unique<TfrmPE_ANEXOS>();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    void TearDown() override
    {
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    // Opens the row, chooses `escolha` (0 "Só Inscrição", 1 "Inscrição e Baixa" or -1 the one
    // at start) and prints: the texts of the preview's first page.
    QStringList imprime(int escolha, const QString& tela)
    {
        QStringList textos;
        bool aberto = false;
        quandoModal<TFrmAnexo_XVII>([&](TFrmAnexo_XVII& d) {
            aberto = true;
            EXPECT_EQ(d.RadioGroup1->checkedId(), 1);
            if (escolha >= 0) d.RadioGroup1->button(escolha)->click();
            frame_teste::salvaTela(&d, tela + QStringLiteral("-dialogo"));
            quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
                textos = p.document().pages.at(0).texts();
                frame_teste::salvaTela(&p, tela);
                p.close();
            });
            d.BitImprimir->click();
        });
        QTreeWidget* l = menu->ListView1;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(16)).center());
        EXPECT_TRUE(aberto);
        return textos;
    }

    TestInstall inst{TestInstallOptions{{QStringLiteral("base-year.sql"), QStringLiteral("anexos-tesouraria.sql")}}};
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<TfrmPE_ANEXOS> menu;
};

}  // namespace

TEST_F(FrmAnexoXVIIDb, PrintsWithEachChoice)
{
    menu->cbMesRef->setCurrentIndex(3);
    const QStringList baixa = imprime(-1, QStringLiteral("anexo17-baixa"));
    const QStringList inscricao = imprime(0, QStringLiteral("anexo17-inscricao"));
    EXPECT_TRUE(caixas.shown.isEmpty());
    EXPECT_TRUE(baixa.contains(QStringLiteral("Baixa")));
    EXPECT_TRUE(baixa.contains(QStringLiteral("1.250,00")));  // Mês Atual's total
    EXPECT_FALSE(inscricao.contains(QStringLiteral("Baixa")));
    EXPECT_TRUE(inscricao.contains(QStringLiteral("1.650,00")));
    EXPECT_TRUE(menu->linhaMarcada(16));
}
