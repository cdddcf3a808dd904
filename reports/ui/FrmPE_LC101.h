#pragma once
// The LC 101 menu ("Impressão de Relatórios da LC 101"): the month, and the list of the two
// reports of the fiscal-responsibility law; a click on a row runs its report for the month
// chosen (reports/MenuLC101.h holds the logic). The main window shows it as a maximised
// child window:
//
//   QWidget* w = criaFrmPE_LC101();   // frees itself when closed
//   mdiArea->addSubWindow(w)->showMaximized();

#include <QWidget>

class QComboBox;
class QTreeWidget;

class TfrmPE_LC101 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_LC101(QWidget* parent = nullptr);
    ~TfrmPE_LC101() override;  // clears frmPE_LC101

    QComboBox* cbMesRef;     // " Mês de Referência ": blank, "01 - Janeiro" ... "12 - Dezembro"
    QTreeWidget* ListView2;  // "ANEXOS", "DEMONSTRATIVO"

    // A click on the row (from 0): without a month, the message; else the row's report, and
    // the row is marked once it has run.
    void ListView2Click(int linha);
    bool linhaMarcada(int linha) const;
};

// The menu while it is open; empty otherwise.
extern TfrmPE_LC101* frmPE_LC101;

// A new LC 101 menu for the main window's child area; it frees itself when closed.
QWidget* criaFrmPE_LC101(QWidget* parent = nullptr);
