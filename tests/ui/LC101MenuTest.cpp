// The LC 101 menu on a test installation: its rows, the main window opening it, the message
// without a month, the net current revenue and the personnel expense run through their
// previews to their result files and their rows marked; and, without the previous year's
// database, the box that names the months printed without it before the preview, and the
// result files kept as they were.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/ui/FrmPE_LC101.h"
#include "tests/support/AnoAnteriorIlegivel.h"
#include "tests/support/Arquivos.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

using frame_teste::quandoModal;

void clicaLinha(TfrmPE_LC101& menu, int linha)
{
    QTreeWidget* l = menu.ListView2;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(linha)).center());
}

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

    void clica(int linha) { clicaLinha(*menu, linha); }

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

// Without the previous year's database, whatever keeps it from being read: each run goes on
// and, before its preview, a box names the months of that year it prints without it, the
// database and why, and the result file it leaves as it was. December prints none of them: no
// box of that kind, and its result file is written.
TEST(LC101MenuSemAnoAnteriorDb, TheBoxBeforeThePreviewNamesTheMonthsAndTheResultFilesStay)
{
    for (const AnoAnteriorIlegivel& modo : modosAnoAnteriorIlegivel()) {
        SCOPED_TRACE(modo.nome);
        TestInstall inst;
        DefineLocalINI(inst.iniPath());
        msg::RecordingSink caixas;
        frame_teste::Vigia vigia;
        auto data = std::make_unique<Tdm>();
        auto menu = std::make_unique<TfrmPE_LC101>();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        const QString pasta = RetornaCaminho(QStringLiteral("D"));
        for (const char* f : {"LC101_RCL4.XML", "LC101_DP08.XML"}) gravaArquivo(pasta + QString::fromLatin1(f), resultadoAntigo());
        modo.estraga(inst);

        struct Caso {
            int linha, mes;
            const char* meses;       // the months named; none for December
            const char* comoSaem;
            const char* resultado;
        } casos[] = {
            {0, 7, "julho a dezembro de 2015", "somente com os ajustes da tabela de linhas", "LC101_RCL4.XML"},
            {1, 8, "setembro a dezembro de 2015", "zerados", "LC101_DP08.XML"},
            {1, 12, nullptr, nullptr, "LC101_DP12.XML"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mes);
            caixas.shown.clear();
            menu->cbMesRef->setCurrentIndex(c.mes);
            QList<msg::Message> antes;
            bool visualizou = false;
            quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
                antes = caixas.shown;
                visualizou = true;
                p.close();
            });
            clicaLinha(*menu, c.linha);
            ASSERT_TRUE(visualizou);
            EXPECT_TRUE(menu->linhaMarcada(c.linha));
            EXPECT_EQ(antes.size(), caixas.shown.size());  // nothing after the preview
            const auto nossa = std::find_if(antes.begin(), antes.end(), [](const msg::Message& m) { return m.text.startsWith(u"Os valores de"); });
            if (!c.meses) {
                EXPECT_EQ(nossa, antes.end());
                EXPECT_TRUE(QFileInfo::exists(pasta + QString::fromLatin1(c.resultado)));
                continue;
            }
            ASSERT_NE(nossa, antes.end());
            EXPECT_EQ(nossa->title, QStringLiteral("Atenção"));
            EXPECT_EQ(nossa->icon, msg::Icon::Warning);
            for (const QString& t : {QStringLiteral("Os valores de %1 sairão %2").arg(QString::fromUtf8(c.meses), QString::fromUtf8(c.comoSaem)),
                                     inst.layout().previousYearDb(), modo.causa, QString::fromLatin1(c.resultado)})
                EXPECT_TRUE(nossa->text.contains(t)) << nossa->text.toStdString();
            EXPECT_EQ(bytesDoArquivo(pasta + QString::fromLatin1(c.resultado)), resultadoAntigo());
        }
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }
}
