// Windows over the dimmed backdrop: results, nesting up to five levels, and the level freed
// when the shown window raises an exception.
#include "base/ui/FrmFundo.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <stdexcept>

using namespace app::ui;
using frame_teste::JanelaRoteiro;

namespace {

// True when no level from 1 to kNiveisFundo holds a backdrop.
bool todosLivres()
{
    for (int n = 1; n <= kNiveisFundo; ++n)
        if (fundoDoNivel(n)) return false;
    return true;
}

// Test name, the action that closes the window from aoMostrar, and the result ExibeFundo should
// return.
struct ComoFecha {
    const char* nome;
    std::function<void(JanelaRoteiro&)> fecha;
    ModalResult esperado;
};

class FrameFundo : public ::testing::TestWithParam<ComoFecha> {
protected:
    frame_teste::Vigia vigia;
};

TEST_P(FrameFundo, ReturnsHowTheWindowEnded)
{
    JanelaRoteiro w;
    FundoEscurecido* fundo = nullptr;
    // Runs while the window is shown. It keeps the level-1 backdrop, then closes the window the
    // way the case chooses.
    w.aoMostrar = [&](JanelaRoteiro& j) {
        fundo = FrmFundo;
        GetParam().fecha(j);
    };
    EXPECT_EQ(ExibeFundo(&w), GetParam().esperado);
    EXPECT_NE(fundo, nullptr) << "the window was shown over level 1";
    EXPECT_TRUE(todosLivres());
    EXPECT_FALSE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Fechamentos, FrameFundo,
    ::testing::Values(ComoFecha{"Ok", [](JanelaRoteiro& j) { j.setModalResult(ModalResult::Ok); }, ModalResult::Ok},
                      ComoFecha{"Cancel", [](JanelaRoteiro& j) { j.setModalResult(ModalResult::Cancel); }, ModalResult::Cancel},
                      ComoFecha{"Yes", [](JanelaRoteiro& j) { j.setModalResult(ModalResult::Yes); }, ModalResult::Yes},
                      // The title bar's close button.
                      ComoFecha{"CloseButton", [](JanelaRoteiro& j) { j.close(); }, ModalResult::Cancel},
                      ComoFecha{"Escape", [](JanelaRoteiro& j) { QTest::keyClick(&j, Qt::Key_Escape); }, ModalResult::Cancel},
                      ComoFecha{"Hidden", [](JanelaRoteiro& j) { j.hide(); }, ModalResult::Cancel},
                      ComoFecha{"ButtonWithResult",
                                [](JanelaRoteiro& j) {
                                    auto* b = new QPushButton(QStringLiteral("&Ok"), &j);
                                    j.defineResultado(b, ModalResult::Ok);
                                    b->click();
                                },
                                ModalResult::Ok}),
    [](const ::testing::TestParamInfo<ComoFecha>& i) { return std::string(i.param.nome); });

TEST(FrameFundoNiveis, FiveLevelsNestInOrderAndTheSixthShowsNothing)
{
    frame_teste::Vigia vigia;
    JanelaRoteiro janelas[6];
    int niveisVistos[5] = {};
    ModalResult resultados[6] = {};
    for (int i = 0; i < 6; ++i) {
        // Each window opens the next one from aoMostrar, so window i+1 sits on level i+1, with
        // levels 1 to i+1 in use and those above free.
        janelas[i].aoMostrar = [&, i](JanelaRoteiro& j) {
            // Level i + 1 is busy now, and every level below it.
            for (int n = 1; n <= kNiveisFundo; ++n) EXPECT_EQ(fundoDoNivel(n) != nullptr, n <= i + 1) << "window " << i + 1;
            niveisVistos[i] = fundoDoNivel(i + 1) ? fundoDoNivel(i + 1)->nivel() : 0;
            // Window 5 (i = 4) asks for a sixth level while all five are busy. It gets None, and
            // janelas[5] is never shown.
            if (i + 1 < 6) resultados[i + 1] = ExibeFundo(&janelas[i + 1]);
            // Coming back from the level above frees it, and only it.
            EXPECT_EQ(fundoDoNivel(i + 2), nullptr);
            EXPECT_NE(fundoDoNivel(i + 1), nullptr);
            // Each window sets its own result: even i Ok, odd i Cancel. So resultados alternates
            // Ok, Cancel, Ok, Cancel, Ok.
            j.setModalResult(i % 2 == 0 ? ModalResult::Ok : ModalResult::Cancel);
        };
    }
    resultados[0] = ExibeFundo(&janelas[0]);

    EXPECT_EQ(resultados[0], ModalResult::Ok);
    EXPECT_EQ(resultados[1], ModalResult::Cancel);
    EXPECT_EQ(resultados[2], ModalResult::Ok);
    EXPECT_EQ(resultados[3], ModalResult::Cancel);
    EXPECT_EQ(resultados[4], ModalResult::Ok);
    EXPECT_EQ(resultados[5], ModalResult::None) << "all five levels were busy";
    EXPECT_EQ(janelas[5].vezesMostrada, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(niveisVistos[i], i + 1);
    EXPECT_TRUE(todosLivres());
}

class Explode : public JanelaRoteiro {
protected:
    // The base showEvent runs first, so the throw comes after the window has been shown over its
    // level.
    void showEvent(QShowEvent* e) override
    {
        JanelaRoteiro::showEvent(e);
        throw std::runtime_error("falha ao abrir a janela");
    }
};

TEST(FrameFundoErros, AnExceptionFreesTheLevelAndReachesTheCaller)
{
    frame_teste::Vigia vigia;
    Explode ruim;
    try {
        ExibeFundo(&ruim);
        ADD_FAILURE() << "the exception did not reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "falha ao abrir a janela");
    }
    // After the throw, every level is free, the window is hidden and no modal widget is left.
    EXPECT_TRUE(todosLivres());
    EXPECT_FALSE(ruim.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The freed level serves the next window.
    JanelaRoteiro boa;
    boa.aoMostrar = [](JanelaRoteiro& j) {
        EXPECT_NE(FrmFundo, nullptr);
        j.setModalResult(ModalResult::Ok);
    };
    EXPECT_EQ(ExibeFundo(&boa), ModalResult::Ok);
    EXPECT_TRUE(todosLivres());
}

TEST(FrameFundoErros, AnExceptionTwoLevelsUpLeavesTheLowerLevelBusy)
{
    frame_teste::Vigia vigia;
    Explode ruim;
    JanelaRoteiro de_baixo;
    bool pegou = false;
    de_baixo.aoMostrar = [&](JanelaRoteiro& j) {
        try {
            ExibeFundo(&ruim);
        } catch (const std::runtime_error&) {
            pegou = true;
        }
        // The throw on level 2 frees only level 2. Level 1 stays in use until de_baixo ends.
        EXPECT_EQ(FrmFundo2, nullptr);
        EXPECT_NE(FrmFundo, nullptr);
        j.setModalResult(ModalResult::Ok);
    };
    EXPECT_EQ(ExibeFundo(&de_baixo), ModalResult::Ok);
    EXPECT_TRUE(pegou);
    EXPECT_TRUE(todosLivres());
}

TEST(FrameFundoJanela, CoversTheWorkAreaDimmedAndFrameless)
{
    frame_teste::Vigia vigia;
    JanelaRoteiro w;
    QRect area, geometria;
    qreal opacidade = 0;
    Qt::WindowFlags flags;
    QDialog* mostrada = nullptr;
    w.aoMostrar = [&](JanelaRoteiro& j) {
        area = QGuiApplication::primaryScreen()->availableGeometry();
        geometria = FrmFundo->geometry();
        opacidade = FrmFundo->windowOpacity();
        flags = FrmFundo->windowFlags();
        mostrada = FrmFundo->X;
        j.setModalResult(ModalResult::Ok);
    };
    w.resize(300, 200);
    ASSERT_EQ(ExibeFundo(&w), ModalResult::Ok);
    // The backdrop covers the primary screen's available area. Its opacity is 200/255 ≈ 0.78,
    // within 0.01.
    EXPECT_EQ(geometria, area);
    EXPECT_NEAR(opacidade, 200.0 / 255.0, 0.01);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_EQ(mostrada, &w);
    // The shown window keeps its 300×200 size and is centred on that area.
    EXPECT_EQ(w.size(), QSize(300, 200)) << "a window keeps its own size";
    EXPECT_EQ(w.geometry().center(), area.center());
}

TEST(FrameFundoJanela, PlainDialogsGiveOkOrCancel)
{
    frame_teste::Vigia vigia;
    QDialog aceita, recusa;
    frame_teste::quandoVisivel(&aceita, [&] { aceita.accept(); });
    frame_teste::quandoVisivel(&recusa, [&] { recusa.reject(); });
    // A plain QDialog maps accept to Ok and reject to Cancel.
    EXPECT_EQ(ExibeFundo(&aceita), ModalResult::Ok);
    EXPECT_EQ(ExibeFundo(&recusa), ModalResult::Cancel);
}

}  // namespace
