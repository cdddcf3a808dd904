/*
 * A frameless "wait" window: two pictures on either side of a large label, with a progress bar
 * under them that shows only when its "tag" property is non-zero at show time. showEvent fits and
 * centres the window, and paintEvent draws a white face with a blue top strip and frame. exibe
 * builds and shows it and flushes pending events, so it appears before the caller's work begins.
 * The window lasts as long as the returned pointer.
 */
#include "base/ui/FrmAguarde.h"

#include "base/ui/DMImg.h"
#include "base/ui/Estilo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace app::ui {

TFrmAguarde::TFrmAguarde(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The program's look is applied first, so the labels and bar are built with its palette and
    // font.
    estilo::aplica();
    setObjectName(QStringLiteral("FrmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    // Showing it does not take the focus from the window that asked for it.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(DMImg::pixmap(QStringLiteral("aguarde"), 48, devicePixelRatioF()));
    Image1->setFixedSize(52, 52);
    Image1->setAlignment(Qt::AlignCenter);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(DMImg::pixmap(QStringLiteral("logo"), 40, devicePixelRatioF()));
    Image2->setFixedSize(52, 52);
    Image2->setAlignment(Qt::AlignCenter);

    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setAlignment(Qt::AlignCenter);
    QFont f = lblAguarde->font();
    f.setPointSizeF(f.pointSizeF() + 5);
    f.setBold(true);
    lblAguarde->setFont(f);
    lblAguarde->setStyleSheet(QStringLiteral("color: %1;").arg(estilo::cor::kDestaque.name()));

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setRange(0, 100);
    PROGRESS->setValue(0);
    PROGRESS->setFormat(QStringLiteral("%p%"));
    PROGRESS->setTextVisible(true);
    // A tag of 0 hides the bar; a caller that sets it non-zero before showing gets the bar.
    PROGRESS->setProperty("tag", 0);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(estilo::kEspaco * 2);
    linha->addWidget(Image1);
    linha->addWidget(lblAguarde, 1);
    linha->addWidget(Image2);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(estilo::kMargem * 2, estilo::kMargem + 6, estilo::kMargem * 2, estilo::kMargem + 6);
    l->setSpacing(estilo::kEspaco + 4);
    l->addLayout(linha);
    l->addWidget(PROGRESS);

    // The width is fixed; adjustSize in showEvent sets only the height.
    setFixedWidth(380);
}

std::unique_ptr<TFrmAguarde> TFrmAguarde::exibe(QWidget* parent)
{
    auto w = std::make_unique<TFrmAguarde>(parent);
    w->show();
    // Mapped and painted before the caller's long work keeps the event loop away.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints at once instead of queuing an update.
    w->repaint();
    return w;
}

void TFrmAguarde::showEvent(QShowEvent* e)
{
    PROGRESS->setVisible(PROGRESS->property("tag").toInt() != 0);
    // Run after the bar is shown or hidden, so the height fits what is visible.
    adjustSize();
    // In the middle of the screen.
    QScreen* tela = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (tela) {
        QRect r = geometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(e);
}

void TFrmAguarde::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), estilo::cor::kBase);
    // A 4-pixel strip across the top, then a 2-pixel frame set 1 pixel in so all of it falls
    // inside the window.
    p.fillRect(QRect(0, 0, width(), 4), estilo::cor::kDestaque);
    p.setPen(QPen(estilo::cor::kDestaque, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace app::ui
