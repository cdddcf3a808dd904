#pragma once
// "LAYOUT COP - 4.320": the window that writes the Law 4.320 fixed-layout file for one
// accounting entity and a month or a period of its own. The user picks the month (or types
// both dates, which win), the entity (typed or looked up) and the file, and presses "Gerar
// Arquivos"; each of the file's fourteen groups shows in the status list as it is written.
//
// The main window opens it as a child window (criaFrmCOP, registered as "TfrmCOP"; its menu
// entry is hidden). "Gerar Arquivos" runs sagres::ExecucaoLei4320 on the window's choices and
// shows what the run reports; while it runs the window refuses to close and holds
// app::ui::ExecucaoLonga. The entity, its name and the path come back from COP4320.ini when
// the window is shown.

#include "sagres/ExecucaoLei4320.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace fb {
class Database;
}

namespace sagres::ui {

class PainelStatus;

class TfrmCOP : public QWidget, private ObservadorLei4320 {
    Q_OBJECT

public:
    explicit TfrmCOP(fb::Database& db, QWidget* parent = nullptr);
    ~TfrmCOP() override;

    // A run started from this window has not ended yet.
    bool emExecucao() const { return m_execucao->emAndamento(); }
    const ExecucaoLei4320& execucao() const { return *m_execucao; }

    // ---- what the installation gives unless a test says otherwise
    QString configuracoes;  // COP4320.ini (empty: the installation's, ConfiguracoesLei4320::arquivoPadrao)
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // The save dialog of "..." (btnAbrir), not yet shown.
    QFileDialog* criaDialogoSalvar();

    // ---- controls
    QLabel* lblTitulo;
    QComboBox* cbMesRef;
    QLineEdit* evDataIni;
    QLineEdit* evDataFim;
    QLineEdit* edCaminho;
    QPushButton* btnAbrir;
    QLineEdit* edEmpresa;
    QLabel* lblNome;
    QPushButton* btnEntidade;
    QLabel* lblStatus;
    QTreeWidget* lstStatus;
    QLabel* lblParte;
    QProgressBar* GParte;
    QProgressBar* GTodos;
    QPushButton* btnGeraArq;

    // The working year (CADCLI.MEXER), read when the window is shown.
    QString mexer;

    // The status list's columns.
    enum ColunaStatus { ArquivoGerado, Linhas, Data, Erros };

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // ---- handlers
    void FormShow();
    void btnAbrirClick();
    void btnEntidadeClick();
    void btnGeraArqClick();

    QString arquivoConfiguracoes() const;
    PedidoLei4320 pedido() const;

    // ---- what the run shows (ObservadorLei4320)
    void inicio() override;
    void fim() override;
    void linhaStatus(int indice, const LinhaStatus& linha) override;
    void titulo(const QString& texto) override;
    void linhasLidas(qint64 lidas) override;
    void progressoGeral(int feitos, int total) override;
    void processaEventos() override;

    QWidget* montaEscolhas();
    QWidget* montaStatus();

    fb::Database& m_db;
    std::unique_ptr<ExecucaoLei4320> m_execucao;
    bool m_mostrada = false;
    PainelStatus* m_painel = nullptr;
};

// The window's reference while it exists (cleared when it is destroyed).
extern TfrmCOP* frmCOP;

// A new Law 4.320 window on the data module's connection, for the main window to show as a
// child window; it is deleted when it closes.
QWidget* criaFrmCOP(QWidget* parent = nullptr);

}  // namespace sagres::ui
