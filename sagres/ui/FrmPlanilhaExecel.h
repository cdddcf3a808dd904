#pragma once
// "TCE-PE" — "  Criar Planilha para Tribunal de Contas": the court's expenditure spreadsheet
// of a month or a period, for one entity or all of them. "Criar Panilha .xls" reads the rows
// (sagres/PlanilhaTribunal.h), asks where to save the workbook, writes it whole, opens it
// with the desktop's spreadsheet program and says once where it was written (and that it
// could not be opened, when the desktop could not open it).
//
// The main window opens it modally (registered as "TFrmPlanilhaExecel").

#include "base/ui/JanelaModal.h"
#include "platform/planilha/Planilha.h"
#include "sagres/PlanilhaTribunal.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace fb {
class Database;
}

namespace sagres::ui {

class TFrmPlanilhaExecel : public app::ui::JanelaModal {
    Q_OBJECT
public:
    explicit TFrmPlanilhaExecel(fb::Database& db, QWidget* parent = nullptr);

    // Where the workbook goes (the save dialog by default; empty: cancelled) and the
    // spreadsheet application (the program's own by default): the tests put theirs.
    std::function<QString(const QString& nomeSugerido)> escolheArquivo;
    std::function<std::unique_ptr<planilha::Aplicacao>()> criaAplicacao;

    QComboBox* cbMesRef;
    QLineEdit* evDataIni;
    QLineEdit* evDataFim;
    QLineEdit* edEmpresa;
    QLabel* lblNome;
    QPushButton* btnEntidade;
    QCheckBox* chPagamentos;
    QCheckBox* chRestos;
    QLabel* lblAtencao;
    QProgressBar* ProgressBar;
    QPushButton* BitPlanilha;
    QPushButton* BitFechar;

    QString mexer;  // CADCLI.MEXER, read when the window is shown

    void btnEntidadeClick();
    void BitPlanilhaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void foco(CampoLei4320 campo);
    void mostraAndamento(bool sim);

    fb::Database& m_db;
};

}  // namespace sagres::ui
