#pragma once
// The SAGRES generation window: the user picks the reference month, the accounting entity
// (its court unit code comes with it) and the output folder, and presses "Gerar Arquivos";
// each court file shows in the status list as it is written, each data error in the error
// grid below, which "Imprimir Erros" prints.
//
// The main window opens it as a child window (criaFrmGeraArquivoTXT). While a run is active
// the window refuses to close and `execucaoAtiva()` is true: the main window opens nothing
// else meanwhile. "Cancelar" stops the run after the file being written.
//
// What it works out without widgets lives in sagres/GeraArquivoTXT.h, the settings in
// sagres/ParametrosMirov.h, the listings in sagres/RelatorioErros.h and the run itself in
// sagres/GeracaoBasica.h.

#include "platform/report/Layout.h"
#include "sagres/ContextoGeracao.h"
#include "sagres/GeraArquivoTXT.h"
#include "sagres/GeracaoBasica.h"
#include "sagres/Gerador.h"
#include "sagres/LogErros.h"

#include <QDate>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>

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

namespace sagres::ui {

class TfrmGeraArquivoTXT : public QWidget, private ObservadorGeracao {
    Q_OBJECT

public:
    explicit TfrmGeraArquivoTXT(fb::Database& db, QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // A run is active in a generation window: nothing else may open or close it now.
    static bool execucaoAtiva();
    bool emExecucao() const { return m_executando; }

    // ---- the fields every writer reads: the period follows the reference box, the rest is
    // set by the run; ctx.Parar is what "Cancelar" sets.
    ContextoGeracao ctx;
    // The error log of the last run (the grid shows it).
    LogErros log;

    // ---- what the installation gives unless a test says otherwise
    ArquivosGeracao arquivos;            // MIROVPARAM.ini, LOG_ERROS.XML, the element list
    QString arquivoLayoutLeitura;        // the grid's layout file to read when shown
    QString arquivoLayoutGravacao;       // ... and to write when closed
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };
    // Shows a laid-out listing (the preview window by default).
    std::function<void(const report::Document&)> visualizaRelatorio;
    // Starts the text editor on a file (ExecutaPrograma by default).
    std::function<bool(const QString&, const QStringList&)> iniciaEditor;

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
    void execucaoMudou(bool ativa);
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
    ResultadoGeracao executaGeracao(const EscolhasGeracao& escolhas);
    EscolhasGeracao escolhas() const;
    void inicioDaExecucao();
    void fimDaExecucao();
    void abrePainelErros();
    void salvaConfiguracoes();
    QString arquivoParametros() const;
    void mostraEmpresa(const EmpresaGeracao& e, const QString& avisoSemUnidade);
    void mostra(const report::Document& d);

    // ---- what the run shows (ObservadorGeracao)
    void linhaStatus(int indice, const LinhaStatus& linha) override;
    void titulo(const QString& texto) override;
    void progressoArquivo(qint64 registros) override;
    void progressoGeral(int feitos, int total) override;
    void erroRegistrado(const LinhaErro& linha) override;
    void processaEventos() override;

    QWidget* montaEscolhas();
    QWidget* montaStatus();
    QWidget* montaErros();

    fb::Database& m_db;
    bool m_mostrada = false;
    bool m_executando = false;
    bool m_configuracoesSalvas = false;
    QString m_empresaConferida;  // the entity text last looked up, so leaving it again asks nothing
    QElapsedTimer m_pintura;     // the file gauge is repainted a few times a second, not per record
};

// The window's reference while it exists (cleared when it is destroyed).
extern TfrmGeraArquivoTXT* frmGeraArquivoTXT;

// A new generation window on the data module's connection, for the main window to show as a
// child window; it is deleted when it closes.
QWidget* criaFrmGeraArquivoTXT(QWidget* parent = nullptr);

}  // namespace sagres::ui
