#pragma once
// The regional menu ("Relatórios Regionais"): the month, and the seven reports the court's
// regional office asks for; a click on a row opens its window modally (reports/MenuRegionais.h
// holds the logic). The tables and the monthly annex get the month chosen; the annual
// relations open without one, through the windows registered under their names
// (base/ui/RegistroJanelas.h), with the property "tag" 99. The main window shows the menu as a
// maximised child window:
//
//   QWidget* w = criaFrmPE_REGIONAIS();   // frees itself when closed
//   mdiArea->addSubWindow(w)->showMaximized();

#include <QWidget>

class QComboBox;
class QTreeWidget;

class TfrmPE_REGIONAIS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_REGIONAIS(QWidget* parent = nullptr);
    ~TfrmPE_REGIONAIS() override;  // clears frmPE_REGIONAIS

    QComboBox* cbMesRef;     // " Mês de Referência ": blank, "01 - Janeiro" ... "12 - Dezembro"
    QTreeWidget* ListView3;  // "ANEXOS", "DEMONSTRATIVO"

    // A click on the row (from 0): without a month (rows 0 to 3), the message; else the
    // row's window, and the row is marked once it has closed.
    void ListView3Click(int linha);
    bool linhaMarcada(int linha) const;
};

// The menu while it is open; empty otherwise.
extern TfrmPE_REGIONAIS* frmPE_REGIONAIS;

// A new regional menu for the main window's child area; it frees itself when closed.
QWidget* criaFrmPE_REGIONAIS(QWidget* parent = nullptr);
