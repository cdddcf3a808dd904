#pragma once
// The SAGRES generation window: the user picks the reference month, the accounting entity
// (its court unit code comes with it) and the output folder, and presses "Gerar Arquivos";
// each court file shows in the status list as it is written, each data error in the error
// grid below, which "Imprimir Erros" prints.
//
// The main window opens it as a child window (criaFrmGeraArquivoTXT). "Gerar Arquivos" runs
// sagres::ExecucaoSagres on the window's choices; the window shows what the run reports
// (ObservadorExecucao) and nothing more. While a run is active the window refuses to close
// and holds app::ui::ExecucaoLonga, so the main window opens nothing else meanwhile.
// "Cancelar" stops the run after the file being written.
//
// What it works out without widgets lives in sagres/GeraArquivoTXT.h, the settings in
// base/ParametrosMirov.h, the listings in sagres/RelatorioErros.h and the run in
// sagres/ExecucaoSagres.h.

#include "platform/report/Layout.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/GeraArquivoTXT.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

class ClientDataSet;
class DataSetGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace fb {
class Database;
}

namespace app::ui {
class TFrmAguarde;
}

namespace sagres::ui {

class PainelStatus;

class TfrmGeraArquivoTXT : public QWidget, private ObservadorExecucao {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(fb::Database& db, QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // A run started from this window has not ended yet.
    bool emExecucao() const { return m_execucao->emAndamento(); }

    // The period the reference box shows (DtIni, DtFim, sDtIni, sDtFim) and the switches'
    // defaults for it.
    ContextoGeracao periodo;
    // The run "Gerar Arquivos" starts. Its context, status list and error log stay after it.
    const ExecucaoSagres& execucao() const { return *m_execucao; }
    ExecucaoSagres& execucao() { return *m_execucao; }

    // ---- what the installation gives unless a test says otherwise: where a run keeps
    // MIROVPARAM.ini (parametros) and LOG_ERROS.XML (logErros), where it finds the court's
    // code lists (listas) and which files it writes (arquivos: every file of the reference
    // when empty). The window's choices fill in the rest of each run's request.
    PedidoExecucao base;
    QString arquivoLayoutLeitura;        // the grid's layout file to read when shown
    QString arquivoLayoutGravacao;       // ... and to write when closed
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
    // Shows a laid-out listing (the preview window by default, which returns when closed).
    std::function<void(const report::Document&)> visualizaRelatorio;
    // Starts the text editor on a file (ExecutaPrograma by default).
    std::function<bool(const QString&, const QStringList&)> iniciaEditor;
    // Opens a file with the desktop's default application, without an editor set
    // (QDesktopServices by default); false when nothing opened it.
    std::function<bool(const QString&)> abrePadrao;

    // ---- controls
    QLabel* lblTitulo;
    QComboBox* cboMesSAGRES;
    QLineEdit* edCaminho;
    QPushButton* btnCaminho;
    QLineEdit* edUnidade;
    QLineEdit* edEmpresa;
    QLabel* lblNome;
    QPushButton* btnPesquisaEmpresa;
    QCheckBox* chINICIAL;
    QCheckBox* chElenco;
    QCheckBox* rzChEmpresa;
    QPushButton* BitVerificacao;
    QLabel* lblStatus;
    QTreeWidget* lstStatus;
    QLabel* lblParte;
    QProgressBar* GParte;
    QProgressBar* GTodos;
    QSplitter* RzSplitter1;
    QWidget* pnlErro;
    DataSetGrid* DBGridLog;
    ClientDataSet* cdsXML_Erros;
    QPushButton* BitParar;
    QPushButton* btnGeraArq;
    QPushButton* btnVisualizar;

    // The share of the splitter above the error panel, in percent (100: the panel closed).
    int percentualSuperior() const;
    void definePercentualSuperior(int percentual);

    // The status list's columns.
    enum ColunaStatus { ArquivoGerado, Linhas, Data, Tamanho, ArquivoGeradoEm };

signals:
    // A row of the status list was added or completed.
    void linhaStatusMudou(int indice);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // ---- handlers
    void FormShow();
    void cboMesSAGRESChange();
    void edEmpresaExit();
    void btnPesquisaEmpresaClick();
    void btnCaminhoClick();
    void BitPararClick();
    void btnGeraArqClick();
    void btnVisualizarClick();
    void BitVerificacaoClick();
    void lstStatusDblClick(QTreeWidgetItem* item);

    // ---- the run
    PedidoExecucao pedido() const;
    void focaCampo(CampoFoco campo);
    void zeraProgresso();
    void abrePainelErros();
    void salvaConfiguracoes();
    QString arquivoParametros() const;
    void mostraEmpresa(const EmpresaGeracao& e, const QString& avisoSemUnidade);
    void mostra(const report::Document& d);

    // ---- what the run shows (ObservadorExecucao)
    void inicio() override;
    void linhaStatus(int indice, const LinhaStatus& linha) override;
    void titulo(const QString& texto) override;
    void progressoArquivo(qint64 registros) override;
    void progressoGeral(int feitos, int total) override;
    void erroRegistrado(const LinhaErro& linha) override;
    void processaEventos() override;
    void listagem(const Listagem& l) override;
    void instrucoesContaCaixa() override;
    void fim(const ResultadoExecucao& r) override;
    void aguarde(bool mostra) override;
    void falhaNoRegistro(const QString& mensagem) override;

    QWidget* montaEscolhas();
    QWidget* montaStatus();
    QWidget* montaErros();

    fb::Database& m_db;
    std::unique_ptr<ExecucaoSagres> m_execucao;
    bool m_mostrada = false;
    bool m_configuracoesSalvas = false;
    QString m_empresaConferida;  // the entity text last looked up, so leaving it again asks nothing
    std::unique_ptr<app::ui::TFrmAguarde> m_aguarde;  // the wait notice while a file's query opens
    PainelStatus* m_painel = nullptr;
};

// The window's reference while it exists (cleared when it is destroyed).
extern TfrmGeraArquivoTXT* frmGeraArquivoTXT;

// A new generation window on the data module's connection, for the main window to show as a
// child window; it is deleted when it closes.
QWidget* criaFrmGeraArquivoTXT(QWidget* parent = nullptr);

}  // namespace sagres::ui
