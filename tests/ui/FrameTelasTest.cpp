// The program's pictures and the small windows' looks: every icon draws, the wait notice
// shows its bar only when asked, and each window is saved to build/screenshots for review.
#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"
#include "base/ui/FrmAguarde.h"
#include "base/ui/FrmFundo.h"
#include "base/ui/FrmOpenDiretorio.h"
#include "tests/ui/FrameSupport.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace app::ui;

namespace {

// Share of the picture's pixels that are drawn (not transparent).
double cobertura(const QImage& img)
{
    // Counts pixels whose alpha is above zero. For example, 40 drawn pixels in a 16×16 image give
    // 40/256 ≈ 0.156, which passes the 0.10 bar below.
    int desenhados = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) ++desenhados;
    return double(desenhados) / (img.width() * img.height());
}

TEST(FrameImagens, EveryIconTheWindowsNeedDrawsAtEverySize)
{
    // The names the windows ask DMImg for. Each must exist, whatever else is registered.
    const QStringList precisos = {
        "gerar", "relatorios", "cadastros", "relacionamentos", "utilitarios", "sair", "ajuda", "salvar", "cancelar",
        "imprimir", "visualizar", "pesquisar", "novo", "alterar", "excluir", "primeiro", "anterior", "proximo", "ultimo",
        "pasta", "pasta-nova", "pasta-excluir", "arquivo-ok", "arquivo-erro", "arquivo-vazio", "arquivo-executando",
        "ok", "voltar", "aguarde", "entidade", "logo"};
    for (const QString& n : precisos) EXPECT_TRUE(DMImg::existe(n)) << n.toStdString();
    // The registered set may hold more than the windows use, but never fewer.
    EXPECT_GE(DMImg::nomes().size(), precisos.size());
    // Every registered name is checked at the three sizes, not just the required ones.
    for (const QString& n : DMImg::nomes()) {
        for (int tamanho : {16, 24, 48}) {
            const QImage img = DMImg::pixmap(n, tamanho).toImage();
            // A wrong size stops the test at once, because the coverage measure below assumes a
            // square of that side.
            ASSERT_EQ(img.size(), QSize(tamanho, tamanho)) << n.toStdString();
            const double c = cobertura(img);
            EXPECT_GT(c, 0.10) << n.toStdString() << " at " << tamanho << " is (nearly) blank";
        }
    }
    // An unknown name gives a null icon rather than a placeholder picture.
    EXPECT_TRUE(DMImg::icon(QStringLiteral("nao-existe")).isNull());
}

TEST(FrameImagens, ImageListsKeepTheirSizes)
{
    // Each list name paired with the pixel size DMImg must report. Most "26x26" lists report 24;
    // only ImgPneu26x26 reports 26.
    const std::pair<const char*, int> listas[] = {
        {"Img16x16", 16},      {"ImgImpressao", 24},  {"ImgCadastro32x32", 32}, {"Img24x24", 24},
        {"ImgCadastro26x26", 24}, {"ImgGeral32x32", 32}, {"ImgGeral26x26", 24},  {"ImgGeral48x48", 48},
        {"imgTCE", 32},        {"ImgPopMenu", 16},    {"ImgBan16", 16},         {"ImgPneu26x26", 26},
    };
    // Exactly twelve lists are registered, the ones in the table above.
    EXPECT_EQ(DMImg::listas().size(), 12);
    for (const auto& [nome, tamanho] : listas) EXPECT_EQ(DMImg::tamanhoDaLista(QString::fromLatin1(nome)), tamanho) << nome;
    // An unregistered list name reports size 0.
    EXPECT_EQ(DMImg::tamanhoDaLista(QStringLiteral("ImgOutra")), 0);
}

TEST(FrameAguarde, ProgressBarOnlyWhenItsTagIsSet)
{
    {
        // exibe() shows the notice at once and returns an owning pointer. The inner scope destroys
        // it before the second notice is built.
        auto w = TFrmAguarde::exibe();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->lblAguarde->text(), QStringLiteral("Aguarde..."));
        EXPECT_FALSE(w->PROGRESS->isVisible());
        frame_teste::salvaTela(w.get(), QStringLiteral("FrmAguarde"));
    }
    TFrmAguarde w;
    // The "tag" property is set before show(), and that property alone decides whether the bar
    // appears.
    w.PROGRESS->setProperty("tag", 1);
    w.PROGRESS->setValue(42);
    w.show();
    EXPECT_TRUE(w.PROGRESS->isVisible());
    // The bar's text is its value followed by "%", here 42 → "42%".
    EXPECT_EQ(w.PROGRESS->text(), QStringLiteral("42%"));
    frame_teste::salvaTela(&w, QStringLiteral("FrmAguarde-progresso"));
}

TEST(FrameTelas, FolderChooser)
{
    // The temporary directory and the folders made in it are removed when tmp goes out of scope.
    QTemporaryDir tmp;
    // mkpath creates both levels, so SAGRES has a child to list in the tree.
    QDir(tmp.path()).mkpath(QStringLiteral("SAGRES/2016"));
    TfrmOpenDiretorio w;
    w.show();
    // The status text is expected to end in the chosen folder plus a trailing slash.
    w.selecionaPasta(tmp.path() + QStringLiteral("/SAGRES"));
    // The tree fills and sorts itself in the background; let it settle for the picture.
    QTest::qWait(300);
    frame_teste::salvaTela(&w, QStringLiteral("FrmOpenDiretorio"));
    EXPECT_TRUE(w.textoStatus().endsWith(QStringLiteral("/SAGRES/")));
}

// How a window over the backdrop looks: the program behind, dimmed, and the window on top.
TEST(FrameTelas, WindowOverTheBackdrop)
{
    // Guards the ExibeFundo call below: if aoMostrar never ends the loop, the watchdog closes the
    // window after 60 s.
    frame_teste::Vigia vigia;
    QWidget programa;
    auto* l = new QVBoxLayout(&programa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(estilo::cabecalho(QStringLiteral("Tribunal de Contas do Estado de Pernambuco"), QStringLiteral("logo")));
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(12, 12, 12, 12);
    for (const char* n : {"gerar", "relacionamentos", "cadastros", "utilitarios", "relatorios"}) {
        auto* b = estilo::botao(QString::fromLatin1(n), QString::fromLatin1(n));
        b->setIconSize(QSize(26, 26));
        corpo->addWidget(b);
    }
    l->addLayout(corpo);
    l->addStretch();
    programa.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    programa.show();

    // JanelaRoteiro runs aoMostrar through a zero-delay timer after its show event, so the script
    // runs inside the modal loop, once the backdrop and the window are both up.
    frame_teste::JanelaRoteiro w;
    w.setWindowTitle(QStringLiteral("Janela"));
    auto* wl = new QVBoxLayout(&w);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(estilo::cabecalho(QStringLiteral("Janela sobre o fundo"), QStringLiteral("cadastros")));
    wl->addStretch();
    auto* ok = estilo::botao(QStringLiteral("&Ok"), QStringLiteral("ok"));
    estilo::marcaPrincipal(ok);
    wl->addLayout(estilo::linhaBotoes({}, {ok, estilo::botao(QStringLiteral("&Voltar"), QStringLiteral("voltar"))}));
    w.resize(420, 260);
    QImage tela;
    // The composite is built by hand, because each grab holds only one widget. Offsets are taken
    // from the program's top-left, since the grabs use the program's local coordinates. The
    // backdrop is drawn at its own opacity and the window fully opaque. Setting Ok ends the loop,
    // which is what lets ExibeFundo return.
    w.aoMostrar = [&](frame_teste::JanelaRoteiro& j) {
        tela = programa.grab().toImage();
        QPainter p(&tela);
        // FrmFundo is read only inside this script, while ExibeFundo's loop is running.
        p.setOpacity(FrmFundo->windowOpacity());
        p.drawPixmap(FrmFundo->geometry().topLeft() - programa.geometry().topLeft(), FrmFundo->grab());
        p.setOpacity(1);
        p.drawPixmap(j.geometry().topLeft() - programa.geometry().topLeft(), j.grab());
        j.setModalResult(ModalResult::Ok);
    };
    ASSERT_EQ(ExibeFundo(&w), ModalResult::Ok);
    // The picture is saved after the loop ends, once the script has filled it.
    tela.save(frame_teste::pastaTelas() + QStringLiteral("/FrmFundo.png"));
}

// Every icon at the sizes the windows use, and the buttons of the style, on one sheet.
TEST(FrameTelas, IconSheet)
{
    // The style is applied first so that the buttons on the sheet look as they do in the program.
    estilo::aplica();
    QWidget folha;
    auto* g = new QGridLayout(&folha);
    g->setSpacing(10);
    const QStringList nomes = DMImg::nomes();
    // Three icons per grid row: icon i goes to row i/3, column i%3. For example, icon 7 lands at
    // row 2, column 1.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* cel = new QWidget(&folha);
        auto* l = new QHBoxLayout(cel);
        l->setContentsMargins(2, 2, 2, 2);
        // Each cell shows the icon at all four sizes side by side, then its name.
        for (int t : {16, 24, 32, 48}) {
            auto* img = new QLabel(cel);
            img->setPixmap(DMImg::pixmap(nomes[i], t));
            l->addWidget(img);
        }
        auto* nome = new QLabel(nomes[i], cel);
        l->addWidget(nome);
        l->addStretch();
        g->addWidget(cel, i / 3, i % 3);
    }
    auto* botoes = new QHBoxLayout;
    auto* principal = estilo::botao(QStringLiteral("&Salvar"), QStringLiteral("salvar"));
    estilo::marcaPrincipal(principal);
    auto* perigo = estilo::botao(QStringLiteral("&Excluir"), QStringLiteral("excluir"));
    estilo::marcaPerigo(perigo);
    auto* desligado = estilo::botao(QStringLiteral("&Alterar"), QStringLiteral("alterar"));
    // Disabled, to show the style's look for a button that cannot be pressed.
    desligado->setEnabled(false);
    for (QPushButton* b : {principal, estilo::botao(QStringLiteral("&Cancelar"), QStringLiteral("cancelar")), perigo, desligado,
                           estilo::botao(QStringLiteral("Imprimir"), QStringLiteral("imprimir"))})
        botoes->addWidget(b);
    // nomes.size()/3 + 1 is always past the last icon row. With 7 names the icons fill rows 0 to 2
    // and the buttons go to row 3, spanning all three columns.
    g->addLayout(botoes, nomes.size() / 3 + 1, 0, 1, 3);
    folha.show();
    frame_teste::salvaTela(&folha, QStringLiteral("icones"));
}

}  // namespace
