// The regional menu on a test installation: its rows, the main window opening it, the month
// rules, the annual relations through the window registry (not available until registered,
// then opened modally with tag 99), Table I run through its dialog to the preview, and
// Table III's editing window: created empty, a memo typed with F2 and saved with "&OK", and
// closing with unsaved edits asking first.
#include "base/Configuracao.h"
#include "base/Tdm.h"
#include "app/ui/FrmPrincipalPE2016.h"
#include "base/ui/FuncoesUi.h"
#include "base/ui/RegistroJanelas.h"
#include "platform/dataset/ui/DataSetGrid.h"
#include "platform/messages/Mensagens.h"
#include "platform/report/ui/PreviewWindow.h"
#include "reports/ui/FrmPE_REGIONAIS.h"
#include "reports/ui/FrmTabela_III.h"
#include "reports/ui/FrmTabelas.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using frame_teste::quandoModal;

// Reads a whole file, returning an empty array when it cannot be opened; the tests compare
// contents before and after an edit.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture: a test installation seeded with restos-regionais.sql, its INI made the local one, a
// data module, and the regional menu shown and exposed.
class RegionaisMenuDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The INI is set before the Tdm is created, so the data module is built with the test
        // installation's settings.
        DefineLocalINI(inst.iniPath());
        data = std::make_unique<Tdm>();
        menu = std::make_unique<TfrmPE_REGIONAIS>();
        menu->show();
        // Clicks below need real item rectangles, so the test stops if the menu is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }
    void TearDown() override
    {
        // Reverse of SetUp: the menu goes before the data module, then the local INI is set back.
        menu.reset();
        data.reset();
        DefineLocalINI(QString());
    }

    // Clicks the centre of one top-level row of ListView3 on its viewport, so the menu's own mouse
    // handling runs as for a user.
    void clica(int linha)
    {
        QTreeWidget* l = menu->ListView3;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(linha)).center());
    }

    // The text of the last recorded message, or an empty string when none has been shown.
    QString ultimaMensagem() const { return caixas.shown.isEmpty() ? QString() : caixas.shown.last().text; }

    // An immediately invoked lambda fills the options, so the installation can be built in the
    // member initializer.
    TestInstall inst{[] {
        TestInstallOptions o;
        o.yearSeeds << QStringLiteral("restos-regionais.sql");
        return o;
    }()};
    msg::RecordingSink caixas;
    frame_teste::Vigia vigia;
    std::unique_ptr<Tdm> data;
    std::unique_ptr<TfrmPE_REGIONAIS> menu;
};

}  // namespace

TEST_F(RegionaisMenuDb, ShowsItsRowsAndTheMainWindowOpensIt)
{
    // The global frmPE_REGIONAIS points at the live menu, and is null once that menu is destroyed.
    EXPECT_EQ(frmPE_REGIONAIS, menu.get());
    ASSERT_EQ(menu->ListView3->topLevelItemCount(), 7);
    EXPECT_EQ(menu->ListView3->topLevelItem(3)->text(0), QStringLiteral("ANEXO "));
    EXPECT_EQ(menu->ListView3->topLevelItem(6)->text(1), QStringLiteral("Relação da Despesa"));
    // Thirteen entries in cbMesRef.
    EXPECT_EQ(menu->cbMesRef->count(), 13);
    frame_teste::salvaTela(menu.get(), QStringLiteral("regionais-menu"));

    menu.reset();
    EXPECT_EQ(frmPE_REGIONAIS, nullptr);
    TFrmPrincipalPE2016 principal;
    // With the fixture's menu gone, the main window creates a new one by registry name as its
    // active MDI child.
    ASSERT_TRUE(principal.abreJanela(QStringLiteral("TfrmPE_REGIONAIS")));
    ASSERT_NE(frmPE_REGIONAIS, nullptr);
    EXPECT_EQ(principal.filhaAtiva()->widget(), frmPE_REGIONAIS);
    principal.filhaAtiva()->close();
    // Flushes the deferred delete of the closed child so the global can be seen null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmPE_REGIONAIS, nullptr);
}

TEST_F(RegionaisMenuDb, MonthRulesAndTheAnnualRelationsThroughTheRegistry)
{
    // Rows 0 to 3 need a month. With none chosen, each click shows the month message and leaves
    // the row unmarked.
    for (int linha = 0; linha < 4; ++linha) {
        clica(linha);
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha o Mês de Referência !"));
        EXPECT_FALSE(menu->linhaMarcada(linha));
    }
    // Not registered yet: said, nothing opens.
    app::ui::removeJanela(QStringLiteral("TFRMANEXO_ANUAIS_II"));
    clica(5);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Esta janela ainda não está disponível nesta versão."));
    EXPECT_FALSE(menu->linhaMarcada(5));

    // Registered: opened modally without a month, with tag 99.
    int tag = -1;
    // The test factory makes a dialog-flagged JanelaRoteiro. When shown, it records its kTag
    // property and ends with Cancel.
    app::ui::registraJanela(QStringLiteral("TFRMANEXO_ANUAIS_II"), app::ui::Abertura::Modal, [&](QWidget* pai) {
        auto* w = new frame_teste::JanelaRoteiro;
        w->setParent(pai, Qt::Dialog);
        w->aoMostrar = [&](frame_teste::JanelaRoteiro& j) {
            tag = j.property(funcoes::kTag).toInt();
            j.setModalResult(ModalResult::Cancel);
        };
        return w;
    });
    // Counting boxes before the click shows that opening the registered window adds no message.
    const int caixasAntes = caixas.shown.size();
    clica(5);
    // Removed right after the click, so the test's factory does not stay registered for later
    // tests.
    app::ui::removeJanela(QStringLiteral("TFRMANEXO_ANUAIS_II"));
    EXPECT_EQ(tag, 99);
    EXPECT_EQ(caixas.shown.size(), caixasAntes);
    // The row is marked even though the window ended with Cancel.
    EXPECT_TRUE(menu->linhaMarcada(5));
}

TEST_F(RegionaisMenuDb, TableIPrintsFromItsDialog)
{
    // Index 3 leads to "03/2016" on the printed page checked below.
    menu->cbMesRef->setCurrentIndex(3);
    QStringList textos;
    // The handler is set before the click that opens Tabela I. Inside it, a second handler is
    // installed for the preview that BitBtn1 opens, so both modal runs are answered in order.
    quandoModal<TTabela>([&](TTabela& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Tabela I"));
        frame_teste::salvaTela(&w, QStringLiteral("regionais-tabela1"));
        quandoModal<report::PreviewWindow>([&](report::PreviewWindow& p) {
            // Page texts are captured before the preview closes; the dialog is then ended with
            // Cancel, which returns control to the click.
            textos = p.document().pages.at(0).texts();
            p.close();
            w.setModalResult(ModalResult::Cancel);
        });
        w.BitBtn1->click();
    });
    clica(0);
    // All page texts are joined with '|' into the failure message.
    EXPECT_TRUE(textos.contains(QStringLiteral("TABELA 1 - INFORMAÇÕES GERAIS"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("03/2016")));
    EXPECT_TRUE(textos.contains(QStringLiteral("não há")));
    EXPECT_TRUE(menu->linhaMarcada(0));
}

TEST_F(RegionaisMenuDb, TableIIIEditsSavesAndAsksBeforeLosingEdits)
{
    // The file Tabela III reads and writes. The first window is expected to create it, and the
    // later blocks compare its bytes.
    const QString arquivo = relatorios::arquivoProcessos();
    relatorios::Tabela_III t;
    t.Tag = 3;
    {
        TTabela_III w(t);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(QFile::exists(arquivo));  // created empty
        EXPECT_EQ(w.cdsDados.recordCount(), 0);

        // A new row (down arrow), its process number, and a two-line memo typed with F2.
        w.grid->setFocus();
        // Down arrow in the empty grid starts a new row, putting the dataset into Insert.
        QTest::keyClick(w.grid, Qt::Key_Down);
        ASSERT_EQ(w.cdsDados.state(), ClientDataSet::State::Insert);
        w.cdsDados.setValue(QStringLiteral("PROCESSO"), QStringLiteral("007/2016"));
        // Moves the current cell to VENCEDORA on row 0, so F2 acts on that column.
        w.grid->setCurrentIndex(w.grid->model()->index(0, w.grid->dataSetModel()->columnOfField(QStringLiteral("VENCEDORA"))));
        // The memo dialog is answered before F2 is sent: two lines set, then accepted.
        quandoModal<QDialog>([&](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("Construtora Ávila\nServiços Ômega"));
            d.accept();
        });
        QTest::keyClick(w.grid, Qt::Key_F2);
        EXPECT_EQ(w.cdsDados.value(QStringLiteral("VENCEDORA")).toString(), QStringLiteral("Construtora Ávila\nServiços Ômega"));
        frame_teste::salvaTela(&w, QStringLiteral("regionais-tabela3"));
        w.btnOK->click();
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Dados Salvos !"));
    }
    // Bytes after the save, used to show that answering No later leaves the file untouched.
    const QByteArray salvo = conteudo(arquivo);
    {
        TTabela_III w(t);
        // A fresh window reads back the single saved row with its two-line memo.
        ASSERT_EQ(w.cdsDados.recordCount(), 1);
        EXPECT_EQ(w.cdsDados.value(QStringLiteral("VENCEDORA")).toString(), QStringLiteral("Construtora Ávila\nServiços Ômega"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

        // An edit, then closing: Cancel keeps the window open, No closes and loses it.
        w.cdsDados.edit();
        w.cdsDados.setValue(QStringLiteral("MODALIDADE"), QStringLiteral("PREGÃO"));
        // answers holds the reply the next message box returns. Cancel keeps the window open with
        // the edit pending.
        caixas.answers = {ModalResult::Cancel};
        w.btncancelar->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ultimaMensagem(), QStringLiteral("Os dados foram alterados e não foram salvos. Deseja salvá-los?"));
        caixas.answers = {ModalResult::No};
        w.btncancelar->click();
        EXPECT_FALSE(w.isVisible());
    }
    // No closed without saving, so the file is byte for byte as before.
    EXPECT_EQ(conteudo(arquivo), salvo);
    {
        // Yes saves before closing.
        TTabela_III w(t);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.cdsDados.edit();
        w.cdsDados.setValue(QStringLiteral("MODALIDADE"), QStringLiteral("PREGÃO"));
        caixas.answers = {ModalResult::Yes};
        w.btncancelar->click();
        EXPECT_FALSE(w.isVisible());
    }
    // A separate dataset reads the file back to confirm that Yes saved.
    ClientDataSet lido(QStringLiteral("cdsDados"));
    relatorios::abreProcessos(lido, arquivo);
    // Compared trimmed, so trailing padding in the stored field does not matter.
    EXPECT_EQ(lido.value(QStringLiteral("MODALIDADE")).toString().trimmed(), QStringLiteral("PREGÃO"));
}

TEST_F(RegionaisMenuDb, TableIIIShowsMoneyWholeHeadersAndAPortugueseHint)
{
    // A file with the amounts the grid once showed as "36.238,6625", "18.756,9" and "0".
    const QString arquivo = relatorios::arquivoProcessos();
    {
        // Writes the file straight through a dataset, without the window, with three amounts of
        // different precision.
        ClientDataSet cds(QStringLiteral("cdsDados"));
        relatorios::abreProcessos(cds, arquivo);
        const std::pair<const char*, double> linhas[] = {{"001/2016", 36238.6625}, {"002/2016", 18756.9}, {"003/2016", 0.0}};
        for (const auto& [processo, inicial] : linhas) {
            cds.append();
            cds.setValue(QStringLiteral("PROCESSO"), QString::fromLatin1(processo));
            cds.setValue(QStringLiteral("INICIAL"), fb::Value(inicial));
            cds.setValue(QStringLiteral("ADITIVOS"), fb::Value(-1234.5));
            cds.post();
        }
        relatorios::salvaProcessos(cds, arquivo);
    }
    relatorios::Tabela_III t;
    t.Tag = 3;
    TTabela_III w(t);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int inicial = w.grid->dataSetModel()->columnOfField(QStringLiteral("INICIAL"));
    const int aditivos = w.grid->dataSetModel()->columnOfField(QStringLiteral("ADITIVOS"));
    // Money shows two decimals, a dot between thousands and a comma before decimals. For example,
    // 36238.6625 shows 36.238,66, 18756.9 shows 18.756,90, and -1234.5 shows -1.234,50.
    const QStringList esperado{QStringLiteral("36.238,66"), QStringLiteral("18.756,90"), QStringLiteral("0,00")};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(w.grid->model()->index(r, inicial).data().toString(), esperado[r]) << r;
        EXPECT_EQ(w.grid->model()->index(r, aditivos).data().toString(), QStringLiteral("-1.234,50")) << r;
    }
    // The editor still starts from the whole amount kept.
    EXPECT_EQ(w.grid->model()->index(0, inicial).data(Qt::EditRole).toString(), QStringLiteral("36238,6625"));

    // Every title whole: no column narrower than its title needs.
    QHeaderView* h = w.grid->horizontalHeader();
    for (int c = 0; c < w.grid->model()->columnCount(); ++c) {
        // Each column is at least as wide as its title's size hint and ends inside the viewport,
        // with the column title in the failure message.
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << w.grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), w.grid->viewport()->width()) << c;  // no scrolling to read it
    }
    const auto* dica = w.findChild<QLabel*>(QStringLiteral("lbTeclas"));
    ASSERT_TRUE(dica);
    EXPECT_EQ(dica->text(), QStringLiteral("Setas de Direção = Navegação     Ctrl + Del = Excluir     F2 = Inserir empresas"));
    // The window fits a 1366-pixel-wide screen.
    EXPECT_LE(w.width(), 1366);
    frame_teste::salvaTela(&w, QStringLiteral("regionais-tabela3-valores"));
}
