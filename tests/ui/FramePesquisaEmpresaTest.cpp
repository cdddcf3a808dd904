// The entity look-up on a real accounting database.
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmPesquisaEmpresa.h"
#include "base/ui/GradePesquisa.h"
#include "tests/support/TestInstall.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

using namespace app::ui;

namespace {

// Each test attaches to a year database that holds the installation's entity 1 plus the three rows
// written below. The Vigia lives as long as the test, so a modal loop still open after 60 s is
// closed and the test fails instead of hanging.
class FramePesquisaEmpresaDb : public ::testing::Test {
protected:
    // The rows are committed before attaching, so the window's query sees them. MATCHING (EMPRESA)
    // turns a second run over the same codes into updates instead of duplicate-key errors.
    void SetUp() override
    {
        // Codes out of order and past 9, so that the list must be in numeric code order.
        inst.execYear(QStringLiteral(
            "UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (10, 'FUNDO MUNICIPAL DE SAÚDE', '3', '100010') MATCHING (EMPRESA);\n"
            "UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', '3', '100003') MATCHING (EMPRESA);\n"
            "UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL DE TESTE', '2', '100002') MATCHING (EMPRESA);\n"
            "COMMIT;"));
        db.attach(inst.yearParams());
    }

    // The EMPRESA column as the grid shows it.
    QStringList codigos(const TFrmPesquisaEmpresa& w) const
    {
        // Column 0 of the grid's model, read as text. With codes 1, 2, 3 and 10, numeric order
        // gives "1","2","3","10", while text order would give "1","10","2","3".
        QStringList r;
        for (int i = 0; i < w.cdsLocEmpresa->rowCount(); ++i) r << w.cdsLocEmpresa->index(i, 0).data().toString();
        return r;
    }

    TestInstall inst;
    fb::Database db;
    frame_teste::Vigia vigia;
};

TEST_F(FramePesquisaEmpresaDb, DoubleClickOnARowGivesOkAndThatEntity)
{
    TFrmPesquisaEmpresa w(db);
    QStringList vistos;
    // The lambda runs once, inside the modal loop that ExibeFundo starts. quandoVisivel polls
    // every 5 ms until w is visible, then stops its timer.
    frame_teste::quandoVisivel(&w, [&] {
        vistos = codigos(w);
        // Row 1 in numeric order is entity 2, and column 1 is its name cell.
        const QRect celula = w.gridpesquisa->visualRect(w.cdsLocEmpresa->index(1, 1));
        // The first click of a double click selects the row; the second acts as Ok.
        QTest::mouseClick(w.gridpesquisa->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(w.gridpesquisa->viewport(), Qt::LeftButton, {}, celula.center());
    });
    // ExibeFundo blocks until the window closes. The ASSERT stops the test if Ok was not returned,
    // so escolhida() is never read from a cancelled window.
    ASSERT_EQ(ExibeFundo(&w), ModalResult::Ok);
    EXPECT_EQ(vistos, (QStringList{"1", "2", "3", "10"}));
    const std::optional<app::Empresa> e = w.escolhida();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, (app::Empresa{2, QStringLiteral("CÂMARA MUNICIPAL DE TESTE"), QStringLiteral("100002")}));
}

TEST_F(FramePesquisaEmpresaDb, EnterTakesTheCurrentRowAndVoltarOrClosingGiveCancel)
{
    {
        TFrmPesquisaEmpresa w(db);
        frame_teste::quandoVisivel(&w, [&] {
            // Starting from the first row, three Downs land on row 3, which is code 10 in the 1,
            // 2, 3, 10 order.
            for (int i = 0; i < 3; ++i) QTest::keyClick(w.gridpesquisa, Qt::Key_Down);
            QTest::keyClick(w.gridpesquisa, Qt::Key_Return);
        });
        ASSERT_EQ(ExibeFundo(&w), ModalResult::Ok);
        ASSERT_TRUE(w.escolhida().has_value());
        EXPECT_EQ(w.escolhida()->empresa, 10);
        EXPECT_EQ(w.escolhida()->codaudesp, QStringLiteral("100010"));
    }
    {
        TFrmPesquisaEmpresa w(db);
        frame_teste::quandoVisivel(&w, [&] { QTest::mouseClick(w.btnVoltar, Qt::LeftButton); });
        EXPECT_EQ(ExibeFundo(&w), ModalResult::Cancel);
    }
    {
        TFrmPesquisaEmpresa w(db);
        frame_teste::quandoVisivel(&w, [&] { w.close(); });
        EXPECT_EQ(ExibeFundo(&w), ModalResult::Cancel);
    }
}

// No modal loop is started here: the window is driven directly, without being shown.
TEST_F(FramePesquisaEmpresaDb, OkWaitsForAnEntity)
{
    TFrmPesquisaEmpresa w(db);
    // An empty list has no current row, so Ok stays disabled and nothing is chosen.
    w.cdsLocEmpresa->abre(QList<app::Empresa>{});
    EXPECT_FALSE(w.btnOk->isEnabled());
    EXPECT_FALSE(w.escolhida().has_value());
    w.cdsLocEmpresa->abre(app::LocEmpresaModel::consulta(db));
    // Making row 0 current is what enables Ok; row 0 is entity 1.
    w.gridpesquisa->vaiParaLinha(0);
    EXPECT_TRUE(w.btnOk->isEnabled());
    EXPECT_EQ(w.escolhida()->empresa, 1);
}

// Rows alternate #DADAC5 (first, third...) and #F9F9F7; the selected row is #FFB66C.
TEST_F(FramePesquisaEmpresaDb, GridPaintsTheLookUpColours)
{
    TFrmPesquisaEmpresa w(db);
    // The window is shown without a modal loop. processEvents lets the grid lay out and paint the
    // chosen row before the grab.
    w.show();
    w.gridpesquisa->vaiParaLinha(1);
    QCoreApplication::processEvents();
    const QImage img = w.gridpesquisa->viewport()->grab().toImage();
    frame_teste::salvaTela(&w, QStringLiteral("FrmPesquisaEmpresa"));
    // One expected colour per row; row 1 is the current one.
    const QColor esperadas[] = {QColor(0xDA, 0xDA, 0xC5), QColor(0xFF, 0xB6, 0x6C), QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7)};
    for (int linha = 0; linha < 4; ++linha) {
        // A point of the name cell right of its text.
        const QRect r = w.gridpesquisa->visualRect(w.cdsLocEmpresa->index(linha, 1));
        // Four pixels in from the cell's right edge, so the sample avoids the text and the grid
        // line.
        const QPoint p(r.right() - 4, r.center().y());
        // visualRect is in logical pixels, but the grabbed image is in device pixels, so the point
        // is scaled by the image's ratio.
        EXPECT_EQ(img.pixelColor(p * img.devicePixelRatio()).name(), esperadas[linha].name()) << "row " << linha;
    }
    EXPECT_TRUE(w.gridpesquisa->titulos()->destacada(2));
    EXPECT_EQ(w.cdsLocEmpresa->headerData(2, Qt::Horizontal).toString(), QStringLiteral("SAGRES"));
    EXPECT_EQ(w.gridpesquisa->columnWidth(1), 346);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    w.hide();
}

}  // namespace
