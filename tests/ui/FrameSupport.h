#pragma once
// Helpers of the frame's window tests: windows that act inside their own modal loop, a
// watchdog that ends a modal loop a broken test left open, and screenshots.

#include "base/ui/JanelaModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace frame_teste {

// A modal window that runs a script once its modal loop is running.
class JanelaRoteiro : public app::ui::JanelaModal {
public:
    std::function<void(JanelaRoteiro&)> aoMostrar;
    int vezesMostrada = 0;

protected:
    void showEvent(QShowEvent* e) override
    {
        JanelaModal::showEvent(e);
        ++vezesMostrada;
        if (aoMostrar) QTimer::singleShot(0, this, [this] { aoMostrar(*this); });
    }
};

// Runs `acao` once `alvo` is shown (inside its modal loop).
inline void quandoVisivel(QWidget* alvo, std::function<void()> acao)
{
    auto* t = new QTimer(alvo);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, alvo, [t, alvo, acao] {
        if (!alvo->isVisible()) return;
        t->stop();
        t->deleteLater();
        acao();
    });
    t->start();
}

// Runs `acao` once a modal window of class W is up (inside its modal loop).
template <class W>
void quandoModal(std::function<void(W&)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        acao(*w);
    });
    t->start();
}

// Ends every modal loop a failing test left open, so that the run does not hang.
class Vigia {
public:
    Vigia()
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(60000);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal window was still open";
            for (int i = 0; i < 20; ++i)
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Where screenshots go: build/screenshots.
inline QString pastaTelas()
{
    const QString p = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(p);
    return QDir::cleanPath(p);
}

inline QString salvaTela(QWidget* w, const QString& nome)
{
    const QString arquivo = pastaTelas() + u'/' + nome + QStringLiteral(".png");
    w->grab().save(arquivo);
    return arquivo;
}

}  // namespace frame_teste
