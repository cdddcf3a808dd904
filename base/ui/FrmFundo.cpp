#include "base/ui/FrmFundo.h"

#include "base/ui/Estilo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace app::ui {

TFrmFundo* FrmFundo = nullptr;
TFrmFundo2* FrmFundo2 = nullptr;
TFrmFundo3* FrmFundo3 = nullptr;
TFrmFundo4* FrmFundo4 = nullptr;
TFrmFundo5* FrmFundo5 = nullptr;

namespace {

// The screen the program works on: the main window's, else the primary one.
QScreen* telaDoPrograma()
{
    QWidget* ref = QApplication::activeWindow();
    if (!ref) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<FundoEscurecido*>(w)) {
                ref = w;
                break;
            }
    }
    QScreen* tela = ref ? ref->screen() : nullptr;
    return tela ? tela : QGuiApplication::primaryScreen();
}

std::unique_ptr<FundoEscurecido> criaFundo(int nivel)
{
    switch (nivel) {
    case 1: { auto f = std::make_unique<TFrmFundo>(); FrmFundo = f.get(); return f; }
    case 2: { auto f = std::make_unique<TFrmFundo2>(); FrmFundo2 = f.get(); return f; }
    case 3: { auto f = std::make_unique<TFrmFundo3>(); FrmFundo3 = f.get(); return f; }
    case 4: { auto f = std::make_unique<TFrmFundo4>(); FrmFundo4 = f.get(); return f; }
    case 5: { auto f = std::make_unique<TFrmFundo5>(); FrmFundo5 = f.get(); return f; }
    }
    return nullptr;
}

}  // namespace

FundoEscurecido* fundoDoNivel(int nivel)
{
    switch (nivel) {
    case 1: return FrmFundo;
    case 2: return FrmFundo2;
    case 3: return FrmFundo3;
    case 4: return FrmFundo4;
    case 5: return FrmFundo5;
    }
    return nullptr;
}

FundoEscurecido::FundoEscurecido(int nivel, int intervaloMs)
    : JanelaModal(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_nivel(nivel), Timer1(new QTimer(this))
{
    setWindowTitle(QStringLiteral("TCE-PE"));
    setWindowOpacity(estilo::cor::kOpacidadeFundo / 255.0);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Timer1->setSingleShot(true);
    Timer1->setInterval(intervaloMs);
    connect(Timer1, &QTimer::timeout, this, &FundoEscurecido::Timer1Timer);

    // The screen's work area (without the task bar); the whole screen when there is none.
    if (QScreen* tela = telaDoPrograma()) {
        QRect area = tela->availableGeometry();
        if (area.isEmpty()) area = tela->geometry();
        setGeometry(area);
    }
}

FundoEscurecido::~FundoEscurecido()
{
    switch (m_nivel) {
    case 1: if (FrmFundo == this) FrmFundo = nullptr; break;
    case 2: if (FrmFundo2 == this) FrmFundo2 = nullptr; break;
    case 3: if (FrmFundo3 == this) FrmFundo3 = nullptr; break;
    case 4: if (FrmFundo4 == this) FrmFundo4 = nullptr; break;
    case 5: if (FrmFundo5 == this) FrmFundo5 = nullptr; break;
    }
}

void FundoEscurecido::showEvent(QShowEvent* e)
{
    JanelaModal::showEvent(e);
    // The window goes on top once this backdrop's modal loop runs.
    Timer1->start();
}

void FundoEscurecido::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), estilo::cor::kFundoEscurecido);
}

void FundoEscurecido::Timer1Timer()
{
    Timer1->stop();
    if (!X) {
        setModalResult(ModalResult::Cancel);
        return;
    }
    ModalResult r = ModalResult::Cancel;
    try {
        // Keep the window above its backdrop and in the middle of the same screen.
        X->winId();
        if (QWindow* w = X->windowHandle()) w->setTransientParent(windowHandle());
        if (!X->testAttribute(Qt::WA_Resized)) X->adjustSize();
        QRect g = X->frameGeometry();
        g.moveCenter(geometry().center());
        X->move(g.topLeft());
        r = resultadoDe(*X, X->exec());
    } catch (...) {
        // Carried out of this modal loop (an exception must not cross Qt's event loop) and
        // thrown again by ExibeFundo once the level is free.
        m_erro = std::current_exception();
        if (X->isVisible()) X->hide();
        r = ModalResult::Cancel;
    }
    if (r == ModalResult::None) r = ModalResult::Cancel;
    setModalResult(r);
}

ModalResult ExibeFundo(QDialog* form)
{
    int nivel = 0;
    for (int n = 1; n <= kNiveisFundo; ++n)
        if (!fundoDoNivel(n)) {
            nivel = n;
            break;
        }
    if (nivel == 0) return ModalResult::None;

    // Destroying the backdrop frees the level, whatever way this function is left.
    std::unique_ptr<FundoEscurecido> fundo = criaFundo(nivel);
    fundo->X = form;
    const ModalResult r = fundo->executa();
    const std::exception_ptr erro = fundo->erro();
    fundo.reset();
    if (erro) std::rethrow_exception(erro);
    return r;
}

}  // namespace app::ui
