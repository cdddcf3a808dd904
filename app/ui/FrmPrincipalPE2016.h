#pragma once
// The main window.

#include <QMainWindow>

class TFrmPrincipalPE2016 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalPE2016(QWidget* parent = nullptr);
};
