#pragma once
// The annex menu: the month or the period, and the list of the monthly reports; a click on a
// row computes the period, checks what the row needs and runs its report (reports/MenuAnexos.h
// holds the logic). The main window shows it as a maximised child window:
//
//   QWidget* w = criaFrmPE_ANEXOS();   // frees itself when closed
//   mdiArea->addSubWindow(w)->showMaximized();

#include "reports/Periodo.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;

class TfrmPE_ANEXOS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_ANEXOS(QWidget* parent = nullptr);
    ~TfrmPE_ANEXOS() override;  // clears frmPE_ANEXOS

    QComboBox* cbMesRef;      // " Mês de Referência ": blank, "01 - Janeiro" ... "12 - Dezembro"
    QLineEdit* evDTINI;       // " Filtra por Período "
    QLineEdit* evDTFIM;
    QTreeWidget* ListView1;   // "ANEXOS", "DEMONSTRATIVO"

    // A click on the row (from 0): the period, the row's checks, its report. The row is
    // marked once its report has run.
    void ListView1Click(int linha);
    bool linhaMarcada(int linha) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Leaving the first date: the second becomes the last day of its month.
    void evDTINIExit();
    relatorios::EscolhaPeriodo escolha() const;
    void foca(relatorios::ResultadoPeriodo::Foco foco);
};

// The menu while it is open; empty otherwise.
extern TfrmPE_ANEXOS* frmPE_ANEXOS;

// A new annex menu for the main window's child area; it frees itself when closed.
QWidget* criaFrmPE_ANEXOS(QWidget* parent = nullptr);
