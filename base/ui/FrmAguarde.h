#pragma once
// The wait notice shown while a long query runs.
//
//   auto aviso = TFrmAguarde::exibe(this);   // shown and painted at once
//   ... the long query ...
//   aviso.reset();                           // gone
//
// Its progress bar shows only when the bar's "tag" property is not 0.

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

namespace app::ui {

class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);

    // Creates the notice, shows it without waiting and paints it at once.
    static std::unique_ptr<TFrmAguarde> exibe(QWidget* parent = nullptr);

    QLabel* lblAguarde;
    QLabel* Image1;
    QLabel* Image2;
    QProgressBar* PROGRESS;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace app::ui
