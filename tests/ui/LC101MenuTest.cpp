// The LC 101 menu on a test installation: its rows, the main window opening it, the message
// without a month, the net current revenue run through its preview to the result file and its
// row marked, and the personnel expense row still to come.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/ui/FrmPE_LC101.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

namespace {

using frame_teste::quandoModal;

class LC101MenuDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        menu = std::make_unique<TfrmPE_LC101>();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    void TearDown() override
    {
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    void clica(int linha)
    {
        QTreeWidget* l = menu->ListView2;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(linha)).center());
    }

    QString ultimaMensagem() const { return caixas.shown.isEmpty() ? QString() : caixas.shown.last().text; }

    TestInstall inst;
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<TfrmPE_LC101> menu;
};

}  // namespace

TEST_F(LC101MenuDb, ShowsItsRowsAndTheMainWindowOpensIt)
{
    EXPECT_EQ(frmPE_LC101, menu.get());
    ASSERT_EQ(menu->ListView2->topLevelItemCount(), 2);
    EXPECT_EQ(menu->ListView2->headerItem()->text(0), QStringLiteral("ANEXOS"));
    EXPECT_EQ(menu->ListView2->headerItem()->text(1), QStringLiteral("DEMONSTRATIVO"));
    EXPECT_EQ(menu->ListView2->topLevelItem(0)->text(0), QStringLiteral("ANEXO I"));
    EXPECT_EQ(menu->ListView2->topLevelItem(0)->text(1), QStringLiteral("RCL - Receita Corrente Líquida"));
    EXPECT_EQ(menu->ListView2->topLevelItem(1)->text(0), QStringLiteral("ANEXO II"));
    EXPECT_EQ(menu->ListView2->topLevelItem(1)->text(1), QStringLiteral("DTP - Despesa Total com Pessoal"));
    EXPECT_EQ(menu->cbMesRef->count(), 13);
    EXPECT_EQ(menu->cbMesRef->itemText(7), QStringLiteral("07 - Julho"));
    frame_teste::salvaTela(menu.get(), QStringLiteral("lc101-menu"));

    menu.reset();
    EXPECT_EQ(frmPE_LC101, nullptr);
    TFrmPrincipalPE2016 principal;
    ASSERT_TRUE(principal.abreJanela(QStringLiteral("TfrmPE_LC101")));
    ASSERT_NE(frmPE_LC101, nullptr);
    ASSERT_NE(principal.filhaAtiva(), nullptr);
    EXPECT_EQ(principal.filhaAtiva()->widget(), frmPE_LC101);
    principal.filhaAtiva()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmPE_LC101, nullptr);  // freed when closed
}

TEST_F(LC101MenuDb, WithoutAMonthItSaysSoThenTheRowRunsAndIsMarked)
{
    clica(0);
    ASSERT_EQ(caixas.shown.size(), 1);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_EQ(caixas.shown.last().title, QStringLiteral("Atenção"));
    EXPECT_FALSE(menu->linhaMarcada(0));

    const QString resultado = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("LC101_RCL4.XML");
    bool existiaNaVisualizacao = true;
    QStringList textos;
    menu->cbMesRef->setCurrentIndex(7);
    quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
        textos = p.document().pages.at(0).texts();
        existiaNaVisualizacao = QFileInfo::exists(resultado);
        frame_teste::salvaTela(&p, QStringLiteral("lc101-rcl-visualizacao"));
        p.close();
    });
    clica(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("4º BIMESTRE DE 2016"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(existiaNaVisualizacao);          // written once the preview has closed
    EXPECT_TRUE(QFileInfo::exists(resultado));
    EXPECT_TRUE(menu->linhaMarcada(0));
    EXPECT_TRUE(data->ConexaoAnt.isAttached());   // the previous year through the data module

    // The personnel expense report of August: its two pages, its result file once the preview closed.
    const QString dp08 = RetornaCaminho(QStringLiteral("D")) + QStringLiteral("LC101_DP08.XML");
    menu->cbMesRef->setCurrentIndex(8);
    int paginas = 0;
    quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
        textos = p.document().pages.at(0).texts();
        paginas = p.document().pageCount();
        existiaNaVisualizacao = QFileInfo::exists(dp08);
        frame_teste::salvaTela(&p, QStringLiteral("lc101-dtp-visualizacao"));
        p.close();
    });
    clica(1);
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("PODER EXECUTIVO MUNICIPAL - Setembro/2015 a Agosto/2016"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(existiaNaVisualizacao);
    EXPECT_TRUE(QFileInfo::exists(dp08));
    EXPECT_TRUE(menu->linhaMarcada(1));
}
