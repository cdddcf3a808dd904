#pragma once
// The main window: a banner with "Sair", the side bar whose groups of buttons reach every
// function of the program, three pop-up menus, the work area that holds one child window at
// a time (maximised) and the status bar (working year, entity, the program's argument,
// version, credits).
//
// Windows open by name through the registry (base/ui/RegistroJanelas.h) in one of three ways:
// as the work area's child (the child open before closes first), modal over a dimmed
// backdrop (ExibeFundo), or plain modal. A name not registered in this version tells the user
// so and opens nothing.
//
// When first shown the window reads the installation's entity and makes the fixed corrections
// of app/CorrecoesIniciais.h.

#include "base/ui/ExecucaoLonga.h"

#include <QMainWindow>
#include <QMdiArea>

#include <array>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace app::ui {
class BarraGrupos;
struct JanelaRegistrada;

// The work area: child windows, and behind them the program's name and the installation.
class AreaTrabalho : public QMdiArea {
    Q_OBJECT
public:
    explicit AreaTrabalho(QWidget* parent = nullptr);
    void defineInstalacao(const QString& entidade, const QString& ano);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_entidade;
    QString m_ano;
};

}  // namespace app::ui

class TFrmPrincipalPE2016 : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalPE2016(QWidget* parent = nullptr);
    ~TFrmPrincipalPE2016() override;

    // ---- Banner, side bar and work area ------------------------------------------------
    QToolButton* spSair;
    app::ui::BarraGrupos* barraGrupos;
    QToolButton* spGerar;          // group "S A G R E S"
    QToolButton* spTabelasSAGRES;  // group "Relacionamentos"
    QToolButton* spAgentes;        // group "Cadastros"
    QToolButton* spUnidadeOrc;
    QToolButton* spOrdenadores;
    QToolButton* SpeedButton1;
    QToolButton* spXML;            // group "Utilitários"
    QToolButton* spAnexo;          // group "Outros"
    QToolButton* BitHelp;          // help, hidden
    app::ui::AreaTrabalho* mdiArea;

    // ---- Pop-up menus --------------------------------------------------------------------
    QMenu* popRelacionameto;
    QAction* EntidadesQORNparaUnidadeJurisdicionadadoSagres1;
    QAction* RelacionamentodosVinculosdeAplicao1;
    QAction* RelacionamentodasReceitasdeDeduo2;
    QAction* RelacionamentodasReceitasExtra1;
    QAction* RelacionamentodasDespesasExtra1;
    QMenu* popUtil;
    QAction* AcertarRefernciadeEnviodoFornecedor1;
    QAction* AcertarEnviodasContasCorrentes1;
    QAction* AcertaCadastrosDuplicadorFornecedores1;
    QAction* AcertaInformaesGeraisparaImportao1;
    QAction* RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2;
    QAction* ColetordoSAGRES1;
    QMenu* popAnexos;
    QAction* ANEXOS1;
    QAction* REGIONAIS1;
    QAction* LC1011;
    QAction* PLANILHA1;
    QAction* LAYOUTCOP43201;

    // ---- Status bar ----------------------------------------------------------------------
    // Panel 0 the working year, 1 the entity, 2 the program's first argument, 3 the version,
    // 4 the credits.
    std::array<QLabel*, 5> Panels{};
    QString painel(int i) const;

    // ---- Opening windows -----------------------------------------------------------------
    // Opens the window registered under that name its registered way; false when it did not
    // open (not available in this version, a long run going on, or the open child refused to
    // close).
    bool abreJanela(const QString& nome);
    // The child of the work area that counts as active (the current one), if any.
    QMdiSubWindow* filhaAtiva() const;

    // ---- Handlers ------------------------------------------------------------------------
    void spGerarClick();
    void spTabelasSAGRESClick();
    void spAgentesClick();
    void spUnidadeOrcClick();
    void spOrdenadoresClick();
    void SpeedButton1Click();
    void spXMLClick();
    void spAnexoClick();
    void spSairClick();
    void BitHelpClick();
    void EntidadesQORNparaUnidadeJurisdicionadadoSagres1Click();
    void RelacionamentodosVinculosdeAplicao1Click();
    void RelacionamentodasReceitasdeDeduo2Click();
    void RelacionamentodasReceitasExtra1Click();
    void RelacionamentodasDespesasExtra1Click();
    void AcertarRefernciadeEnviodoFornecedor1Click();
    void AcertarEnviodasContasCorrentes1Click();
    void AcertaCadastrosDuplicadorFornecedores1Click();
    void AcertaInformaesGeraisparaImportao1Click();
    void RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2Click();
    void ColetordoSAGRES1Click();
    void ANEXOS1Click();
    void REGIONAIS1Click();
    void LC1011Click();
    void PLANILHA1Click();
    void LAYOUTCOP43201Click();
    // Windows no button or menu item opens.
    void CdigodoEnteTransferidor1Click();
    void ConfigurarElencoContabilparaasContasCaixa1Click();
    void RelacionamentodaFontedeRecurso1Click();
    void AcertarEnviodoElencoContbil1Click();

    // Turns the side bar, "Sair" and the menus off while a long run goes on (ExecucaoLonga).
    void atualizaExecucao();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    QWidget* montaBanner();
    void montaBarraLateral();
    void montaMenus();
    void montaStatus();
    void abrePopup(QMenu* menu, QToolButton* botao);
    void atualizaDicaSair();
    bool abreFilhaMdi(const app::ui::JanelaRegistrada& janela);
    void abreModal(const app::ui::JanelaRegistrada& janela);

    QWidget* m_areaSair = nullptr;
    bool m_mostrada = false;
};

// The main window, once made.
extern TFrmPrincipalPE2016* FrmPrincipalPE2016;
