#pragma once
// Windows shown over a dimmed backdrop.
//
// `ExibeFundo` covers the screen's work area with a dark, half-transparent backdrop and
// shows the window modally on top of it; a window shown this way may show another the same
// way, up to five levels, each with its own backdrop over the one before.
//
//   TFrmAgPolitico w(this);
//   if (ExibeFundo(&w) == ModalResult::Ok) ...    // None: five levels already busy
//
// The caller creates the window before and frees it after; `ExibeFundo` never frees it.

#include "base/ui/JanelaModal.h"

#include <exception>

class QTimer;

namespace app::ui {

// One backdrop level. The five levels are alike but for their timer's interval.
class FundoEscurecido : public JanelaModal {
    Q_OBJECT
public:
    FundoEscurecido(int nivel, int intervaloMs);
    ~FundoEscurecido() override;   // frees its level

    int nivel() const { return m_nivel; }
    // The window shown over this backdrop.
    QDialog* X = nullptr;

    // The exception the shown window raised, if any (ExibeFundo passes it on).
    std::exception_ptr erro() const { return m_erro; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Timer1Timer();

    int m_nivel;
    QTimer* Timer1;
    std::exception_ptr m_erro;
};

template <int Nivel, int IntervaloMs>
class FundoDoNivel final : public FundoEscurecido {
public:
    FundoDoNivel() : FundoEscurecido(Nivel, IntervaloMs) {}
};
using TFrmFundo = FundoDoNivel<1, 100>;
using TFrmFundo2 = FundoDoNivel<2, 100>;
using TFrmFundo3 = FundoDoNivel<3, 100>;
using TFrmFundo4 = FundoDoNivel<4, 50>;
using TFrmFundo5 = FundoDoNivel<5, 50>;

// Each level's backdrop while it is busy, empty while it is free.
extern TFrmFundo* FrmFundo;
extern TFrmFundo2* FrmFundo2;
extern TFrmFundo3* FrmFundo3;
extern TFrmFundo4* FrmFundo4;
extern TFrmFundo5* FrmFundo5;

constexpr int kNiveisFundo = 5;

// The backdrop of a level (1 to 5), empty when the level is free.
FundoEscurecido* fundoDoNivel(int nivel);

// Shows `form` modally over the first free backdrop level and returns how it ended; returns
// None at once, showing nothing, when all five levels are busy. The level is free again when
// this returns, also when the window raised an exception, which then continues to the caller.
ModalResult ExibeFundo(QDialog* form);

}  // namespace app::ui
